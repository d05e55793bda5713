// The charge look-up every charge field and charges grid calls: by code, by the beginning of
// the name, within a type, under the three obligation flags, on a text box or a grid's cell.
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "masters/chargelookup.h"
#include "masters/fixtures.h"
#include "support/formtest.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class ChargeLookup : public FormTest {
protected:
    // Starts from empty charge tables, so these five rows are all a search can meet. They overlap
    // on purpose: CONS is the code of ZETA and also the beginning of two names, so a result of
    // ZETA proves that the code was tried first.
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [CARGOS_DETA]")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [CARGOS_PRIN]")));
        fixture::chargeType(QStringLiteral("P"), QStringLiteral("PRACTICA"), false);
        fixture::charge({.code = "CONS", .name = "ZETA"});
        fixture::charge({.code = "P02", .name = "CONSULTA MEDICA"});
        fixture::charge({.code = "M01", .name = "CONSULTA FARMACEUTICA", .type = "M"});
        fixture::charge({.code = "VIEJO", .name = "VIEJA PRACTICA", .cancelled = true});
        fixture::charge({.code = "D'A", .name = "D'ALESSANDRO"});
    }
    // A cell that has no item gives -1 instead of dereferencing a null pointer.
    static int cellColor(const QTableWidget& grid, int row, int column)
    {
        const QTableWidgetItem* cell = grid.item(row, column);
        return cell ? systemFromColor(cell->background().color()) : -1;
    }
};

struct Case {
    const char* name;
    const char* typed;
    const char* type;
    const char* obligation;
    const char* result;
    const char* fieldAfter;
    const char* message; // "" for none
    bool error;
    // The table expects 0 where the text is empty or goes unchecked, 1 where the code alone
    // settles the answer and 2 where a further statement has to follow it.
    int reads; // statements run
};

// The obligation decides what an empty field means: "O" refuses it, "N" accepts it and gives "_",
// and an empty obligation hands back the typed text without looking it up. Traced: "consulta m" is
// no code, so a second statement searches the names, finds CONSULTA MEDICA and writes P02 into the
// field. CONSULTA alone matches two names, and FARMACEUTICA sorts before MEDICA, hence M01.
const Case Cases[] = {
    {"an exact code wins over a name that begins alike", "CONS", "", "O", "ZETA", "CONS", "", false, 1},
    {"the beginning of a name: its code written back", "consulta m", "", "N", "CONSULTA MEDICA", "P02", "", false, 2},
    {"several names begin alike: the first by name", "CONSULTA", "", "N", "CONSULTA FARMACEUTICA", "M01", "", false, 2},
    {"the type restricts the name search", "CONSULTA", "P", "N", "CONSULTA MEDICA", "P02", "", false, 2},
    {"a code of another type is told so", "M01", "P", "N", "", "M01", "El Cargo Debe Ser de Tipo PRACTICA !!", true, 2},
    {"a code of the type given is found by its code", "M01", "M", "N", "CONSULTA FARMACEUTICA", "M01", "", false, 1},
    {"no charge by code nor name", "NADA", "", "O", "", "NADA", "Ítem Inexistente !!", true, 2},
    {"a cancelled charge by its code", "VIEJO", "", "O", "", "VIEJO", "Ítem Anulado !!", true, 1},
    {"a cancelled charge by its name keeps its code written", "VIEJA", "", "N", "", "VIEJO", "Ítem Anulado !!", true,
     2},
    {"a typed % is itself, not any text", "%", "", "N", "", "%", "Ítem Inexistente !!", true, 2},
    {"a typed _ is itself, not any letter", "C_NS", "", "N", "", "C_NS", "Ítem Inexistente !!", true, 2},
    {"an apostrophe is part of the name", "D'AL", "", "N", "D'ALESSANDRO", "D'A", "", false, 2},
    {"a name holding the text further on is not found", "MEDICA", "", "N", "", "MEDICA", "Ítem Inexistente !!", true,
     2},
    {"empty obligation: the text as typed, nothing read", "nada ", "", "", "nada ", "nada ", "", false, 0},
    {"empty obligation, blank field", "  ", "", "", "", "  ", "Código Incorrecto !!", true, 0},
    {"optional field left empty", "", "", "N", "_", "", "", false, 0},
    {"required field left empty: no message", "", "", "O", "", "", "", true, 0},
};

TEST_F(ChargeLookup, TextBoxFollowsCodeNameTypeAndObligation)
{
    QLineEdit box;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        box.setText(QString::fromUtf8(c.typed));
        // The box starts in the colour opposite to the expected one, because one box serves all
        // the cases: a look-up that painted nothing would fail the last check.
        Colr_fnd(&box, c.error ? normalColor() : ErrorColor); // the look-up repaints either way
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        // Cant_sql is a running count, so the cost of one look-up is the difference around the
        // call. No other statement may run between the two readings.
        const qint64 before = Cant_sql;
        EXPECT_EQ(Carg_fnc(&box, QString::fromUtf8(c.type), QString::fromUtf8(c.obligation)),
                  QString::fromUtf8(c.result));
        EXPECT_EQ(Cant_sql - before, c.reads);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box.text(), QString::fromUtf8(c.fieldAfter));
        EXPECT_EQ(backColor(&box), c.error ? ErrorColor : normalColor());
    }
}

TEST_F(ChargeLookup, GridReadsRewritesAndPaintsOnlyItsCurrentCell)
{
    // A new grid has no items in its cells, so each cell the test uses gets its own first.
    QTableWidget grid(3, 3);
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("CONS")));
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("consulta m")));
    // The look-up receives the grid alone and takes its cell from the current one, so this has to
    // be set before each call.
    grid.setCurrentCell(1, 1);
    EXPECT_EQ(Carg_fnc(&grid, QString(), QStringLiteral("N")), QStringLiteral("CONSULTA MEDICA"));
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("P02"));
    EXPECT_EQ(cellColor(grid, 1, 1), normalColor());

    grid.setCurrentCell(2, 1);
    grid.setItem(2, 1, new QTableWidgetItem(QStringLiteral("NADA")));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    EXPECT_EQ(Carg_fnc(&grid, QStringLiteral("P"), QStringLiteral("N")), QString());
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(cellColor(grid, 2, 1), ErrorColor);
    // The other cells keep their text and their colour.
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("CONS"));
    // Cell (0, 1) was never current, so it still has its default brush. It is compared with a
    // fresh item because that brush need not have the colour of normalColor().
    EXPECT_EQ(cellColor(grid, 0, 1), systemFromColor(QTableWidgetItem().background().color()));
    EXPECT_EQ(cellColor(grid, 1, 1), normalColor());

    // An empty cell of an optional line is accepted and repainted normal.
    grid.setItem(2, 2, new QTableWidgetItem);
    // Painted as an error first, so that the normal colour found afterwards can only come from the
    // look-up.
    grid.item(2, 2)->setBackground(colorFromSystem(ErrorColor));
    grid.setCurrentCell(2, 2);
    EXPECT_EQ(Carg_fnc(&grid, QString(), QStringLiteral("N")), QStringLiteral("_"));
    EXPECT_EQ(cellColor(grid, 2, 2), normalColor());
}

} // namespace
} // namespace velmor::test
