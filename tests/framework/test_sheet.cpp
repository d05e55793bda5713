// The typed-into grid: keys edit the current cell, a left cell is rewritten through its mask,
// and the exact value of a cell never comes from the text the mask shows.
#include "framework/sheet.h"

#include "core/values.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"
#include "support/casenames.h"
#include "support/formtest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTest>

#include <utility>

namespace velmor::test {
namespace {

enum Col { Code, Name, Price, Count, Tariff };

// Code is fixed, Name text of up to five characters, Price an amount, Count a whole number,
// Tariff an amount where 0 is a value.
void declare(Sheet& sheet)
{
    sheet.setColumn(Name, {SheetColumn::Text, 5, QString()});
    sheet.setColumn(Price, {SheetColumn::Amount, 0, QStringLiteral("#####0.00")});
    sheet.setColumn(Count, {SheetColumn::Whole, 0, QStringLiteral("0000")});
    sheet.setColumn(Tariff, {SheetColumn::Amount, 0, QStringLiteral("#####0.00"), true});
}

void send(QWidget* to, Qt::Key k, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

// Each character with its own text, as a keyboard sends it.
void typeText(QWidget* to, const QString& text)
{
    for (const QChar c : text)
        send(to, Qt::Key(c.toUpper().unicode()), QString(c));
}

class Typing : public testing::Test {
protected:
    void SetUp() override
    {
        Form_hoj(&grid, QStringLiteral("Código|Nombre   |>Precio  |>Cant|>Tarifa"));
        declare(sheet);
        sheet.addLine({QStringLiteral("A1")});
        sheet.addLine({QStringLiteral("A2")});
    }
    // Types into the cell, leaves it for the next row's and gives the text it shows.
    QString typeAndLeave(int row, int column, const QString& typed)
    {
        at(row, column);
        typeText(&grid, typed);
        send(&grid, row < sheet.lines() ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(grid.currentRow(), row - 1) << "the arrow moves as the grid always did";
        return sheet.text(row, column);
    }
    void at(int row, int column) { grid.setCurrentCell(row - 1, column); }

    QTableWidget grid{0, 5};
    Sheet& sheet = *new Sheet(&grid);
};

TEST_F(Typing, CharactersGoOnlyWhereTheColumnTakesThemUpToItsCap)
{
    at(1, Name);
    typeText(&grid, QStringLiteral("ÑANDÚ Ó"));
    EXPECT_EQ(sheet.text(1, Name), QStringLiteral("ÑANDÚ")) << "five characters at most";

    // A fixed cell keeps its text, and a typed letter does not move the current cell the way
    // the grid's own search by letter would.
    at(2, Code);
    typeText(&grid, QStringLiteral("A1"));
    EXPECT_EQ(sheet.text(2, Code), QStringLiteral("A2"));
    EXPECT_EQ(grid.currentRow(), 1);
    send(&grid, Qt::Key_Delete);
    send(&grid, Qt::Key_Backspace);
    EXPECT_EQ(sheet.text(2, Code), QStringLiteral("A2"));

    // Every Spanish capital and sign; a character past them is ignored.
    at(1, Price);
    typeText(&grid, QStringLiteral("ÁÉÍÓÚÜÑ¿¡º€"));
    EXPECT_EQ(sheet.text(1, Price), QStringLiteral("ÁÉÍÓÚÜÑ¿¡º"));
}

TEST_F(Typing, BackspaceTakesTheLastCharacterAndDeleteEmptiesTheCell)
{
    at(1, Name);
    typeText(&grid, QStringLiteral("ABC"));
    send(&grid, Qt::Key_Backspace);
    EXPECT_EQ(sheet.text(1, Name), QStringLiteral("AB"));
    typeText(&grid, QStringLiteral("D"));
    EXPECT_EQ(sheet.text(1, Name), QStringLiteral("ABD"));
    send(&grid, Qt::Key_Delete);
    EXPECT_TRUE(sheet.isBlank(1, Name));
    send(&grid, Qt::Key_Backspace);
    EXPECT_TRUE(sheet.isBlank(1, Name));

    // A loaded amount shortened by Backspace is read again from what is left.
    sheet.setAmount(1, Price, Decimal::read(u"12.555"));
    at(1, Price);
    send(&grid, Qt::Key_Backspace);
    send(&grid, Qt::Key_Right);
    EXPECT_EQ(sheet.text(1, Price), QStringLiteral("12,50"));
    EXPECT_EQ(sheet.amount(1, Price), Decimal::read(u"12.5"));
}

struct LeaveCase {
    int column;
    QString typed;
    QString shown;
    const char* value;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.column << ' ' << c.typed.toStdString(); }

class Leaving : public Typing, public testing::WithParamInterface<LeaveCase> {};

// A cell left is rewritten as its number read whole; a text that is no number written whole
// (value null) stays as typed, is told, and stops the confirmation.
TEST_P(Leaving, ACellLeftIsRewrittenAsItsNumberOrRefused)
{
    const LeaveCase& c = GetParam();
    const char* headers[] = {"Código", "Nombre", "Precio", "Cant", "Tarifa"};
    if (!c.value)
        scriptedUi().expect(QLatin1String(headers[c.column]) + QStringLiteral(" no es un Número Válido !!"));
    EXPECT_EQ(typeAndLeave(1, c.column, c.typed), c.shown);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(sheet.amount(1, c.column), Decimal::read(QString::fromLatin1(c.value ? c.value : "0")));
    EXPECT_EQ(sheet.refusal().isEmpty(), c.value != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Leaving,
    testing::Values(LeaveCase{Price, QStringLiteral("12,5"), QStringLiteral("12,50"), "12.5"},
                    LeaveCase{Price, QStringLiteral("12.5"), QStringLiteral("12,50"), "12.5"},
                    LeaveCase{Price, QStringLiteral("1.234,5"), QStringLiteral("1234,50"), "1234.5"},
                    LeaveCase{Price, QStringLiteral("-3"), QStringLiteral("-3,00"), "-3"},
                    LeaveCase{Price, QStringLiteral("0,00"), QString(), "0"},
                    LeaveCase{Price, QStringLiteral("ABC"), QStringLiteral("ABC"), nullptr},
                    LeaveCase{Price, QStringLiteral("1,234.56"), QStringLiteral("1,234.56"), nullptr},
                    LeaveCase{Price, QStringLiteral("1E5"), QStringLiteral("1E5"), nullptr},
                    LeaveCase{Count, QStringLiteral("12"), QStringLiteral("0012"), "12"},
                    LeaveCase{Count, QStringLiteral("1.234"), QStringLiteral("1234"), "1234"},
                    LeaveCase{Count, QStringLiteral("12AB"), QStringLiteral("12AB"), nullptr},
                    LeaveCase{Count, QStringLiteral("7,6"), QStringLiteral("0008"), "8"},
                    LeaveCase{Count, QStringLiteral("X"), QStringLiteral("X"), nullptr},
                    LeaveCase{Name, QStringLiteral("12,5"), QStringLiteral("12,5"), "12.5"},
                    LeaveCase{Tariff, QStringLiteral("0"), QStringLiteral("0,00"), "0"},
                    LeaveCase{Tariff, QStringLiteral("0,00"), QStringLiteral("0,00"), "0"},
                    LeaveCase{Tariff, QStringLiteral("ABC"), QStringLiteral("ABC"), nullptr},
                    LeaveCase{Tariff, QStringLiteral("7,5"), QStringLiteral("7,50"), "7.5"}),
    ReadableName());

TEST_F(Typing, TheMaskShapesTheTextButNeverTheValue)
{
    sheet.setAmount(1, Price, Decimal::read(u"12.555"));
    EXPECT_EQ(sheet.text(1, Price), QStringLiteral("12,56"));
    // Entered and left again, and again after the grid lost the focus: still the given value.
    at(1, Price);
    send(&grid, Qt::Key_Right);
    sheet.commit();
    at(1, Price);
    sheet.commit();
    EXPECT_EQ(sheet.amount(1, Price), Decimal::read(u"12.555"));
    EXPECT_EQ(Valr_dbl(cellValue(&grid, 0, Price)), Decimal::read(u"12.555")) << "the grid's totals agree";

    // Typed decimals past the mask are refused, kept as typed: shown rounded they would be stored so.
    scriptedUi().expect(QStringLiteral("Precio no Puede Tener Más de 2 Decimales !!"));
    EXPECT_EQ(typeAndLeave(2, Price, QStringLiteral("0,125")), QStringLiteral("0,125"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(sheet.refusal(2, Price), QStringLiteral("Precio no Puede Tener Más de 2 Decimales !!"));
    at(2, Price);
    send(&grid, Qt::Key_Delete);
    EXPECT_EQ(typeAndLeave(2, Price, QStringLiteral("0,12")), QStringLiteral("0,12"));
    EXPECT_EQ(sheet.amount(2, Price), Decimal::read(u"0.12"));
    // Before it is left, the cell already counts as what leaving will make of it.
    at(2, Count);
    typeText(&grid, QStringLiteral("7"));
    EXPECT_EQ(sheet.amount(2, Count), Decimal(7));

    // setText reads a number into a numeric column at once; 0 leaves it empty.
    sheet.setText(2, Price, QStringLiteral("3,5"));
    EXPECT_EQ(sheet.text(2, Price), QStringLiteral("3,50"));
    sheet.setAmount(2, Price, Decimal());
    EXPECT_TRUE(sheet.isBlank(2, Price));
}

TEST_F(Typing, WhereZeroIsAValueOnlyAnEmptiedCellIsBlank)
{
    // Given 0 it shows 0, even through a mask that has no fixed digit.
    sheet.setAmount(1, Tariff, Decimal());
    EXPECT_EQ(sheet.text(1, Tariff), QStringLiteral("0,00"));
    sheet.setColumn(Tariff, {SheetColumn::Amount, 0, QStringLiteral("#########.##"), true});
    sheet.setAmount(2, Tariff, Decimal());
    EXPECT_FALSE(sheet.isBlank(2, Tariff));
    EXPECT_EQ(sheet.amount(2, Tariff), Decimal());

    // Emptied by Delete, or by Backspace down to nothing, it is blank once left.
    at(2, Tariff);
    send(&grid, Qt::Key_Delete);
    send(&grid, Qt::Key_Up);
    EXPECT_TRUE(sheet.isBlank(2, Tariff));
    at(1, Tariff);
    for (int i = 0; i < 4; ++i)
        send(&grid, Qt::Key_Backspace);
    send(&grid, Qt::Key_Down);
    EXPECT_TRUE(sheet.isBlank(1, Tariff));
    sheet.setAmount(2, Tariff, Decimal(3));
    sheet.setText(2, Tariff, QString());
    EXPECT_TRUE(sheet.isBlank(2, Tariff));
}

TEST_F(Typing, TheFormsRulesComeFirst)
{
    // Maxima only where the row allows them: not typed elsewhere, but still shortened and emptied.
    sheet.setAdmits([](int row, int column) { return !(row == 2 && column == Count); });
    sheet.setAmount(2, Count, Decimal(123));
    at(2, Count);
    typeText(&grid, QStringLiteral("4"));
    EXPECT_EQ(sheet.text(2, Count), QStringLiteral("0123"));
    send(&grid, Qt::Key_Backspace);
    EXPECT_EQ(sheet.text(2, Count), QStringLiteral("012"));
    send(&grid, Qt::Key_Delete);
    EXPECT_TRUE(sheet.isBlank(2, Count));

    // The form's keys before the sheet's: what it takes never reaches the cell.
    QList<int> taken;
    sheet.onKey([&](QKeyEvent* k) {
        const bool mine = k->key() == Qt::Key_Insert || k->text() == QLatin1String("+");
        if (mine)
            taken.append(k->key());
        return mine;
    });
    at(1, Name);
    typeText(&grid, QStringLiteral("A+B"));
    send(&grid, Qt::Key_Insert);
    EXPECT_EQ(sheet.text(1, Name), QStringLiteral("AB"));
    EXPECT_EQ(taken, (QList<int>{Qt::Key_Plus, Qt::Key_Insert}));

    // Input cells are painted, the others are not.
    sheet.paint();
    const QColor normal = colorFromSystem(normalColor());
    EXPECT_EQ(grid.item(0, Count)->background().color(), normal);
    EXPECT_EQ(grid.item(0, Name)->background().color(), normal);
    EXPECT_EQ(grid.item(1, Count)->background().style(), Qt::NoBrush);
    EXPECT_EQ(grid.item(0, Code)->background().style(), Qt::NoBrush);
}

TEST_F(Typing, ACellIsLeftOnceAndOnlyInAnEnabledGrid)
{
    QList<QPair<int, int>> left;
    sheet.onLeave([&](int row, int column) {
        left.append({row, column});
        EXPECT_EQ(sheet.text(row, column), QStringLiteral("5,00")) << "called after the rewrite";
        // A look-up of the grid's current cell reads the cell left.
        EXPECT_EQ(std::pair(grid.currentRow() + 1, grid.currentColumn()), std::pair(row, column));
    });
    at(1, Price);
    typeText(&grid, QStringLiteral("5"));
    sheet.commit(); // the save's neutral step
    EXPECT_EQ(sheet.text(1, Price), QStringLiteral("5,00"));
    EXPECT_EQ(grid.currentColumn(), Price) << "commit does not move";
    send(&grid, Qt::Key_Down); // then leaving it for another cell rewrites nothing twice
    EXPECT_EQ(left, (QList<QPair<int, int>>{{1, Price}}));
    typeText(&grid, QStringLiteral("5"));
    send(&grid, Qt::Key_Up);
    ASSERT_FALSE(left.isEmpty());
    EXPECT_EQ(left.last(), std::pair(2, int(Price)));
    EXPECT_EQ(std::pair(grid.currentRow(), grid.currentColumn()), std::pair(0, int(Price))) << "the cell entered";

    grid.setEnabled(false);
    at(1, Price);
    sheet.setText(1, Price, QString());
    grid.item(0, Price)->setText(QStringLiteral("7"));
    sheet.commit();
    EXPECT_EQ(sheet.text(1, Price), QStringLiteral("7"));
    EXPECT_EQ(left.size(), 2);
}

TEST(SheetColumns, ColumnsSetFromOneOnIncludeTheColumnsAddedLater)
{
    // A price grid has a column per plan, known only once the plans are read.
    QTableWidget grid(0, 2);
    Sheet sheet(&grid);
    sheet.setColumns(1, {SheetColumn::Amount, 0, QStringLiteral("#####0.00")});
    grid.setColumnCount(5);
    sheet.setColumn(4, {});
    sheet.addLine({QStringLiteral("A1")});
    grid.setCurrentCell(0, 3);
    typeText(&grid, QStringLiteral("4"));
    sheet.commit();
    EXPECT_EQ(sheet.text(1, 3), QStringLiteral("4,00"));
    grid.setCurrentCell(0, 4);
    typeText(&grid, QStringLiteral("4"));
    EXPECT_TRUE(sheet.isBlank(1, 4));
}

TEST_F(Typing, LinesAreNumberedFromOneUnderTheHeading)
{
    EXPECT_EQ(sheet.lines(), 2);
    EXPECT_EQ(sheet.addLine({QStringLiteral("A3"), QStringLiteral("X"), QStringLiteral("2,5")}), 3);
    EXPECT_EQ(sheet.text(3, Name), QStringLiteral("X"));
    EXPECT_EQ(sheet.amount(3, Price), Decimal::read(u"2.5"));
    sheet.removeLine(1);
    EXPECT_EQ(sheet.text(1, Code), QStringLiteral("A2"));
    EXPECT_EQ(sheet.lines(), 2);
    sheet.clearLines();
    EXPECT_EQ(sheet.lines(), 0);
    EXPECT_EQ(Sheet::of(&grid), &sheet);
}

// In a real form: the key preview upper-cases what reaches the cell, and the confirmation's
// neutral focus step rewrites the cell being typed into.
class FrmHOJA final : public Form {
public:
    FrmHOJA() : Form(QStringLiteral("FrmHOJA"), QStringLiteral("HOJA"))
    {
        Arma_bar({QStringLiteral("ABM")});
        auto* grid = Ctrl_new<QTableWidget>(Datos(), QStringLiteral("Prec_hoj"));
        Form_hoj(grid, QStringLiteral("Código|Nombre   |>Precio  |>Cant"));
        sheet = new Sheet(grid);
        declare(*sheet);
        sheet->addLine({QStringLiteral("A1")});
    }
    Sheet* sheet;
};

class SheetInForm : public FormTest {};

TEST_F(SheetInForm, TypedLettersArriveUpperCasedAndTheConfirmationRewritesTheCell)
{
    FrmHOJA* f = open(new FrmHOJA);
    f->Datos()->setEnabled(true); // as under an action
    QTableWidget* grid = f->sheet->grid();
    grid->setCurrentCell(0, Name);
    type(f, QStringLiteral("Prec_hoj"), QStringLiteral("ñuñoa"));
    EXPECT_EQ(f->sheet->text(1, Name), QStringLiteral("ÑUÑOA"));
    grid->setCurrentCell(0, Price);
    type(f, QStringLiteral("Prec_hoj"), QStringLiteral("7,5"));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    Foco_cnf(f, QString());
    EXPECT_EQ(f->sheet->text(1, Price), QStringLiteral("7,50"));
    EXPECT_EQ(f->sheet->amount(1, Price), Decimal::read(u"7.5"));

    // A number that does not read is told as the confirmation leaves the cell, once, and stops it.
    grid->setCurrentCell(0, Price);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    type(f, QStringLiteral("Prec_hoj"), QStringLiteral("1e5"));
    scriptedUi().expect(QStringLiteral("Precio no es un Número Válido !!"));
    EXPECT_TRUE(Foco_cnf(f, QStringLiteral("Nuevo")));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->sheet->text(1, Price), QStringLiteral("1E5"));
    // Asked again, the confirmation tells it again.
    scriptedUi().expect(QStringLiteral("Precio no es un Número Válido !!"));
    EXPECT_TRUE(Foco_cnf(f, QStringLiteral("Nuevo")));
    EXPECT_TRUE(scriptedUi().allShown());
}

} // namespace
} // namespace velmor::test
