// The practice look-up on a text box and on a grid's current cell.
#include "masters/practicelookup.h"

#include "framework/convert.h"
#include "framework/listviews.h"
#include "masters/fixtures.h"
#include "support/formtest.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs Prac_fnc against a small fixed set of practices, once through a text box and once through
// the current cell of a grid. SetUp empties the practice table and stores four rows, so a result
// depends on those rows alone. The case table pairs a flag and a typed text with the returned
// text, the message, the colour and what the field holds afterwards, and the first test walks it
// with one shared box. The second test repeats a found and a missing code in a grid. Expected
// messages are queued before the call that shows them.
class PracticeLookup : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PRACTICA_PRIN]")));
        fixture::practice({.code = QStringLiteral("1.01"),
                           .name = QStringLiteral("HEMOGRAMA COMPLETO"),
                           .alternative = QStringLiteral("101")});
        // Shares the beginning HEMOG with the row above, so only a text from HEMOGL on singles it
        // out. Being cancelled, it is found but gives a message and no name.
        fixture::practice({.code = QStringLiteral("1.02"),
                           .name = QStringLiteral("HEMOGLOBINA"),
                           .alternative = QStringLiteral("102"),
                           .cancelled = true});
        fixture::practice({.code = QStringLiteral("3.30"), .name = QStringLiteral("GLUCEMIA")});
        // Its code comes after GLUCEMIA's, its name before.
        fixture::practice({.code = QStringLiteral("4.40"), .name = QStringLiteral("GLOBULINAS")});
    }
};

struct Case {
    const char* name;
    const char* flag;
    const char* typed;
    const char* result;
    const char* message; // "" for none
    bool error;
    const char* fieldAfter;
};

// An empty flag only checks that there is text: NADA comes back although no practice has it. With
// N an empty box returns "_", with O it fails without a message; other text is looked up under
// both.
const Case cases[] = {
    {"presence check: any text comes back, no read", "", "NADA", "NADA", "", false, "NADA"},
    {"presence check of blanks", "", "   ", "", "Código Incorrecto !!", true, "   "},
    {"optional and empty", "N", "", "_", "", false, ""},
    {"required and empty: no message", "O", "", "", "", true, ""},
    {"by its code", "O", "1.01", "HEMOGRAMA COMPLETO", "", false, "1.01"},
    {"by its dotless code: the field gets the code", "O", "101", "HEMOGRAMA COMPLETO", "", false, "1.01"},
    {"by the beginning of its name", "O", "GLUC", "GLUCEMIA", "", false, "3.30"},
    {"of several names so beginning, the first by name", "O", "GL", "GLOBULINAS", "", false, "4.40"},
    {"cancelled, by its alternative code: the field as typed", "O", "102", "", "Ítem Anulado !!", true, "102"},
    {"cancelled, by its name: the field already holds its code", "O", "HEMOGL", "", "Ítem Anulado !!", true, "1.02"},
    {"missing", "N", "ZZZ", "", "Ítem Inexistente !!", true, "ZZZ"},
    {"a typed % is a letter, not a pattern", "O", "%", "", "Ítem Inexistente !!", true, "%"},
    {"a typed _ is a letter, not a pattern", "O", "_LUCEMIA", "", "Ítem Inexistente !!", true, "_LUCEMIA"},
};

TEST_F(PracticeLookup, TextBoxFollowsTheObligationAndFindsByCodeAlternativeOrName)
{
    QLineEdit box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(QString::fromUtf8(c.typed));
        // Paints the box in a colour other than ErrorColor, so the normal colour after a success
        // must come from Prac_fnc and cannot be left from the case before.
        Colr_fnd(&box, ErrorColor + 1);
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(Prac_fnc(&box, QLatin1String(c.flag)), QString::fromUtf8(c.result));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(backColor(&box), c.error ? ErrorColor : normalColor());
        EXPECT_EQ(box.text(), QString::fromUtf8(c.fieldAfter));
    }
}

TEST_F(PracticeLookup, GridCellIsReadRewrittenAndPainted)
{
    QTableWidget grid(3, 3);
    setCell(&grid, 1, 0, QStringLiteral("101"));
    setCell(&grid, 2, 0, QStringLiteral("ZZZ"));
    // Prac_fnc works on the current cell, so the cell is chosen before the call. The 101 in it is
    // an alternative code and is replaced by 1.01.
    grid.setCurrentCell(1, 0);
    EXPECT_EQ(Prac_fnc(&grid, QStringLiteral("N")), QStringLiteral("HEMOGRAMA COMPLETO"));
    EXPECT_EQ(cellText(&grid, 1, 0), QStringLiteral("1.01"));
    EXPECT_EQ(grid.item(1, 0)->background().color(), colorFromSystem(normalColor()));

    grid.setCurrentCell(2, 0);
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    EXPECT_EQ(Prac_fnc(&grid, QStringLiteral("N")), QString());
    EXPECT_EQ(cellText(&grid, 2, 0), QStringLiteral("ZZZ"));
    EXPECT_EQ(grid.item(2, 0)->background().color(), colorFromSystem(ErrorColor));
    // The other cells are not touched.
    EXPECT_EQ(cellText(&grid, 1, 0), QStringLiteral("1.01"));
    EXPECT_EQ(grid.item(1, 0)->background().color(), colorFromSystem(normalColor()));
}

} // namespace
} // namespace velmor::test
