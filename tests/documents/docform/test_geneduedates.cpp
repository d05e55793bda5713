// The document form's payment terms: due dates laid out from the payment condition and typed by
// hand, a tax row fixed by hand, the currency's parity, and the characteristics of the document.
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/values.h"
#include "documents/characteristicstabs.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneduedates.h"
#include "documents/docform/geneextras.h"
#include "documents/docform/logic/duedateentry.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "support/masterform.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The result of parse is dereferenced unchecked, so the text has to be a valid number. It is
// written with a decimal point ("1234.5"), unlike the cells and boxes of the form, which show a
// decimal comma.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Typed as the keyboard sends it, letters beyond ASCII included.
void typeInto(QWidget* w, const QString& text)
{
    // Qt numbers its letter keys by the capital, so "ñ" goes out with the key code of "Ñ" while
    // the event's text stays "ñ". Any change of case seen in the cell is therefore the grid's
    // work. sendEvent delivers at once, so the cell can be read when the loop ends.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The key rules are checked as plain functions, with no form open. A returned text is what the
// cell holds after the key; nullopt means the key gives the cell no new text, which differs from a
// full cell, where the old text comes back unchanged.
TEST(DueDateEntry, KeysTypedIntoTheCells)
{
    // The cell's text before the key, the key, the width limit and the expected text. The first
    // case appends "5" to "0" and gives "05": completing it to a whole date is not done here but
    // when the cell is left, as RowsTypedByHand shows.
    const struct {
        int column;
        const char* cell;
        const char* typed;
        int width;
        std::optional<QString> result;
    } cases[] = {
        {VencCol::Date, "0", "5", 10, QStringLiteral("05")},
        {VencCol::Note, "PAG", "ñ", 32, QStringLiteral("PAGÑ")}, // every Spanish letter, upper case
        {VencCol::Amount, "12", ",", 20, QStringLiteral("12,")},
        {VencCol::Note, "ABC", "D", 3, QStringLiteral("ABC")}, // full: nothing more
        {VencCol::Note, "AB", "ß", 3, QStringLiteral("ABß")},  // a letter without a capital of its own stays
        {VencCol::Number, "", "1", 10, std::nullopt},
        {VencCol::Term, "", "1", 10, std::nullopt},
        {VencCol::Date, "1", "\t", 10, std::nullopt},
    };
    // Both texts go through fromUtf8 because "ñ" and "ß" take two bytes each; read as Latin-1 they
    // would reach the function as two characters.
    for (const auto& c : cases)
        EXPECT_EQ(Venc_tec(c.column, QString::fromUtf8(c.cell), QString::fromUtf8(c.typed), c.width), c.result)
            << c.column << c.cell;
    // The flag chooses between dropping the last character, "12,5" to "12,", and emptying the
    // cell. The percentage column answers nullopt even when asked to empty it.
    EXPECT_EQ(Venc_bor(VencCol::Amount, QStringLiteral("12,5"), false), QStringLiteral("12,"));
    EXPECT_EQ(Venc_bor(VencCol::Amount, QStringLiteral("12,5"), true), QString());
    EXPECT_EQ(Venc_bor(VencCol::Percentage, QStringLiteral("50"), true), std::nullopt);
}

// The tax is base × rate / 100, so 1000 at 21 gives 210. An unread base comes in as nullopt and
// passes through as nullopt, so an empty box never turns into a proposal of zero.
TEST(DueDateEntry, TaxProposedFromBaseAndRate)
{
    EXPECT_EQ(Impu_prp(Impo_lee(QStringLiteral("1000"), -1), Impo_lee(QStringLiteral("21"), -1)), dec("210"));
    EXPECT_EQ(Impu_prp(Impo_lee(QStringLiteral("1000"), -1), Impo_lee(QStringLiteral("10,5"), -1)), dec("105"));
    // The exact product is 0.0111098889, so the proposal is rounded, though much finer than to
    // cents. Passing -1 lets the four decimals of both figures through, where the value 2 below
    // refuses three.
    EXPECT_EQ(Impu_prp(Impo_lee(QStringLiteral("0,3333"), -1), Impo_lee(QStringLiteral("3,3333"), -1)), dec("0.01111"));
    EXPECT_EQ(Impu_prp(Impo_lee(QString(), -1), Impo_lee(QStringLiteral("21"), -1)), std::nullopt);
    EXPECT_EQ(Impo_lee(QStringLiteral("abc"), -1), std::nullopt);
    // Read whole, with the column's decimals: never a number made of what a text begins with.
    EXPECT_EQ(Impo_lee(QStringLiteral("2A"), 2), std::nullopt);
    EXPECT_EQ(Impo_lee(QStringLiteral("1e5"), 2), std::nullopt);
    // Comma and point are not interchangeable here: "12,345" has three decimals and does not fit a
    // column of two, while "12.345" below is a whole number with its thousands grouped, 12345.
    EXPECT_EQ(Impo_lee(QStringLiteral("12,345"), 2), std::nullopt);
    EXPECT_EQ(Impo_lee(QStringLiteral("12.345"), 2), dec("12345"));
}

// The options chosen on the form's characteristics, as the save reads them: key and text.
QList<std::pair<int, QString>> chosen(const FrmGENE* f)
{
    // Each characteristic has its own strip of options, and an option counts as chosen when its
    // tag is not empty. The key comes from the part of optionKey before the first '#'.
    QList<std::pair<int, QString>> options;
    // The strips are found by name, Scar_tab(1), Scar_tab(2) and so on, and the walk ends at the
    // first number with no strip. The numbering must start at 1 and have no gap, or the strips
    // after it would be left out.
    for (int n = 1; const auto* strip = f->findChild<QTabBar*>(QStringLiteral("Scar_tab(%1)").arg(n)); ++n)
        for (int tab = 0; tab < strip->count(); ++tab)
            if (const QString tag = documents::CharacteristicsTabs::optionTag(strip, tab); !tag.isEmpty())
                options.append(
                    {documents::CharacteristicsTabs::optionKey(strip, tab).section(QLatin1Char('#'), 0, 0).toInt(),
                     tag});
    return options;
}

// Prepares payment conditions, currencies and rates with known keys and dates, then opens the
// document form RAAA over them. The rows have to be in place first, because the form fills its
// lists at load. The tests reach the widgets through the pointers kept here.
class GeneDueDatesForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"CONDPAGO_VENC", "CONDPAGO_PRIN", "PARIDADE_PRIN", "MONEDAS_PRIN"});
        // Copied before the two fields below are overwritten. TearDown puts back just these two,
        // so a further field changed here needs its own line there.
        saved_ = inicio();
        // Amounts are shown with two decimals and grouped thousands, which is why the tests expect
        // texts such as "1.234,50".
        inicio().Fevl_par = QStringLiteral("#,##0.00");
        // 'P' gets no row in PARIDADE_PRIN below, yet the parity test expects 1,000000 for it.
        inicio().Mone_par = QStringLiteral("P");
        savedToday_ = todayProvider();
        // A fixed today makes the completion of typed dates predictable. It lies in another month
        // than the document's date, 15/02/2024, so a typed "5" that becomes 05/03/2024 shows which
        // of the two is used.
        todayProvider() = [] { return QDate(2024, 3, 20); };
        // Removed first so that the insert below leaves a single 'EF' row, whatever the database
        // held before.
        run(QStringLiteral("delete from [TIPOVALO_PRIN] where tval_tvl = 'EF'"));
        run(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl) values ('EF', 'EFECTIVO')"));
        run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES'), "
                           "('E', 'EUROS')"));
        // Two rates for 'D' on either side of the document's date, and none for 'E', let the
        // parity test tell apart the rate in force, a later one and a missing one.
        run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values "
                           "('D', '2024-01-10', 350.5), ('D', '2024-03-01', 400)"));
        thirds_ = condition("TRES", "D", "");
        // Three shares of 33.33 add up to 99.99 on purpose: the sharing of a total has to place
        // the remaining cent somewhere.
        run(QStringLiteral("insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv, obse_cnv) values "
                           "(%1, 1, 30, 33.33, 'PRIMERA'), (%1, 2, 60, 33.33, null), (%1, 3, 90, 33.33, null)")
                .arg(thirds_));
        endOfMonth_ = condition("FMES", "M", "");
        run(QStringLiteral(
                "insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv) values (%1, 1, 30, 100)")
                .arg(endOfMonth_));
        cash_ = condition("CONT", "I", "EF");
        run(QStringLiteral(
                "insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv) values (%1, 1, 0, 100)")
                .arg(cash_));
        // A date in anul marks the condition as cancelled, so the form's list must offer three of
        // the four inserted here.
        run(QStringLiteral("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, anul) "
                           "values ('BAJA', 'BAJA', 'D', now())"));

        // The sales area, every frame of it shown.
        run(QStringLiteral("delete from [AREATCOM_OBJE] where atcm_ato = 'MNV'"));
        run(QStringLiteral("delete from [AREATCOM_PRIN] where atcm_atc = 'MNV'"));
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, clav_atc, pant_atc, acci_atc) values "
                           "('MNV', 'VENTAS', 'TIP,NUM,', 'ART,VEN,DAT,CAR,', 'Nuevo,Abrir,Ver,Anular,Eliminar,')"));
        // Inserted only when no 'MNV' row exists, so the update further down finds its row whether
        // or not one has appeared since the delete.
        run(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) select 'MNV' where not exists "
                           "(select 1 from [AREATCOM_OBJE] where atcm_ato = 'MNV')"));
        // Builds the assignments "a = 1, b = 1" from the table's own column names, so a newly
        // added frame column is covered without touching the test. The underscore is escaped
        // because in LIKE a bare one matches any character.
        const QString shown =
            Rspt_sql(QStringLiteral("select string_agg(column_name || ' = 1', ', ') from information_schema.columns "
                                    "where table_name = 'areatcom_obje' and column_name like '%\\_visi'"));
        // With no matching column the update would have an empty set list. A fatal failure here
        // skips the test's body, but TearDown still runs and restores the parameters and the date.
        ASSERT_FALSE(shown.isEmpty());
        run(QStringLiteral("update [AREATCOM_OBJE] set %1 where atcm_ato = 'MNV'").arg(shown));

        Abre_prs(QStringLiteral("RAAA"));
        pump();
        // The cast is unchecked, so the form opened for this code has to be a FrmGENE. A null
        // result passes through the cast and is caught by the assertion.
        f = static_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
        ASSERT_TRUE(f);
        settle(f);
        section = f->findChild<GeneDueDates*>();
        ASSERT_TRUE(section);
        grid = find<QTableWidget>(f, "Venc_hoj");
        detail = find<QTreeWidget>(f, "Vaco_lvw");
        valueFrame = find<QGroupBox>(f, "Deva_frm");
        // The instalments are counted from this date. 2024 is a leap year, so 30 days after 15
        // February is 16 March and the month ends on the 29th.
        find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2024, 2, 15));
    }
    void TearDown() override
    {
        inicio().Fevl_par = saved_.Fevl_par;
        inicio().Mone_par = saved_.Mone_par;
        todayProvider() = savedToday_;
        FormTest::TearDown();
    }
    // Inserts a payment condition and returns the key the database gave it, which its
    // CONDPAGO_VENC rows and chooseCondition need. The code serves as the name too, and an anul
    // date is not set, so the condition is on offer in the list.
    static int condition(const char* code, const char* kind, const char* valueType)
    {
        return Rspt_sql(QStringLiteral("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, tval_cnd_omis) "
                                       "values (%1, %1, %2, %3) returning cond_rgt")
                            .arg(Lite_txt(QLatin1String(code)), Lite_txt(QLatin1String(kind)),
                                 Lite_txt(QLatin1String(valueType))))
            .toInt();
    }
    // The list is searched by the condition's key written as text, not by its position or its
    // name.
    void chooseCondition(int key) { Sele_cbx(combo(f, "Cond_cbx"), QString::number(key)); }
    QString cell(int row, int column) const { return cellText(grid, row, column); }
    // The due-date tab in front, the data frame open for typing, as while an action is set.
    void openDueDates()
    {
        // The order matters: a widget in a disabled frame or on a hidden tab cannot take the
        // focus, so the frame is enabled and the tab brought forward before the grid is focused.
        f->Datos()->setEnabled(true);
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
        grid->setFocus(Qt::OtherFocusReason);
        pump();
    }

    StartParams saved_;
    std::function<QDate()> savedToday_;
    int thirds_ = 0, endOfMonth_ = 0, cash_ = 0;
    // This pointer and the widgets below belong to the form and are good only while it is open;
    // the fixture frees none of them.
    FrmGENE* f = nullptr;
    GeneDueDates* section = nullptr;
    QTableWidget* grid = nullptr;
    QTreeWidget* detail = nullptr;
    QGroupBox* valueFrame = nullptr;
};

TEST_F(GeneDueDatesForm, ConditionLaysOutItsInstalments)
{
    QComboBox* conditions = combo(f, "Cond_cbx");
    ASSERT_EQ(conditions->count(), 3); // the cancelled one is not offered
    // An entry shows the name, two spaces and the kind in angle brackets.
    EXPECT_NE(conditions->findText(QStringLiteral("CONT  <I>")), -1);
    // Filled at load, nothing chosen: the due dates stay as a new document has them.
    EXPECT_EQ(conditions->currentIndex(), -1);
    EXPECT_EQ(grid->rowCount(), VencSpare - 1);
    EXPECT_FALSE(section->Deve_frm->isHidden());
    EXPECT_EQ(box(f, "Pari_trb")->text(), QString());

    chooseCondition(thirds_);
    // One row for each instalment, with the spare rows for typing by hand after them.
    ASSERT_EQ(grid->rowCount(), 3 + VencSpare);
    // In column order: number, date, amount, note, term and percentage. The term joins the days
    // and the kind of the condition, 30 and D.
    const QStringList first = {"0001", "16/03/2024", "", "PRIMERA", "30D", "33,33"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(cell(0, c), first[c]) << c;
    EXPECT_EQ(cell(1, 1), QStringLiteral("15/04/2024"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("0003"));
    EXPECT_EQ(cell(3, 0), QString());
    EXPECT_FALSE(section->Deve_frm->isHidden());
    EXPECT_TRUE(valueFrame->isHidden());

    // The totals take the shares of the percentages: 100,00 never loses a cent.
    QList<std::optional<Decimal>> shares;
    // The spare rows have no percentage, so the first of them ends the loop and just the three
    // instalments are shared out.
    for (int r = 0; r < grid->rowCount() && !cell(r, VencCol::Percentage).isEmpty(); ++r)
        shares << Decimal::fromVariant(cellValue(grid, r, VencCol::Percentage));
    // 33.33 three times makes 99.99, and the missing cent goes to the first instalment, 33.34.
    EXPECT_EQ(Venc_imp(dec("100"), shares), (QList<Decimal>{dec("33.34"), dec("33.33"), dec("33.33")}));

    // The same condition chosen again from the list lays its due dates out again.
    setCell(grid, 4, VencCol::Date, QStringLiteral("01/06/2024"));
    pump();
    // The index does not change, so currentIndexChanged would stay silent; activated is the signal
    // Qt sends when the user picks an entry, even the same one.
    emit conditions->activated(conditions->currentIndex());
    EXPECT_EQ(cell(4, VencCol::Date), QString());
    EXPECT_EQ(grid->rowCount(), 3 + VencSpare);

    // From the end of the month.
    chooseCondition(endOfMonth_);
    // Kind M counts from the last day of the document's month: 29/02/2024 plus 30 days is
    // 30/03/2024.
    EXPECT_EQ(cell(0, 1), QStringLiteral("30/03/2024"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("30M"));
}

// A condition paid at once swaps the due-date frame for the value detail, and the frame's Tag then
// carries the value type of the condition, 'EF'. Choosing a condition with terms swaps them back.
TEST_F(GeneDueDatesForm, CashConditionShowsTheValueDetail)
{
    auto* line = new QTreeWidgetItem(detail);
    line->setText(0, QStringLiteral("I"));
    chooseCondition(cash_);
    EXPECT_TRUE(section->Deve_frm->isHidden());
    EXPECT_FALSE(valueFrame->isHidden());
    EXPECT_EQ(valueFrame->property("Tag").toString(), QStringLiteral("EF"));
    // While no action is set (a saved document being shown), the value detail stays.
    EXPECT_EQ(detail->topLevelItemCount(), 1);

    // Enabling the data frame stands for an action being set. From here a change of condition
    // empties the value detail, where the same kind of change left it alone above.
    f->Datos()->setEnabled(true);
    chooseCondition(thirds_);
    EXPECT_FALSE(section->Deve_frm->isHidden());
    EXPECT_TRUE(valueFrame->isHidden());
    EXPECT_EQ(detail->topLevelItemCount(), 0); // a term of the total changed: proposed again
}

// The totals share the document's total among the instalments; a tax fixed by hand counts as typed.
TEST_F(GeneDueDatesForm, TotalSharedByTheInstalments)
{
    find<QLineEdit>(f, "Ccte_trb")->setText(QStringLiteral("1"));
    auto* taxes = find<QTreeWidget>(f, "Impu_lvw");
    // The row is ticked before it joins the tree, so the tick sends no change signal and the panel
    // for typing its figures stays closed, as checked below.
    auto* fixed =
        new QTreeWidgetItem(QStringList{QStringLiteral("IVA"), QStringLiteral("IVA 21"), QStringLiteral("476,19"),
                                        QStringLiteral("21,00"), QStringLiteral("100,00")});
    fixed->setCheckState(0, Qt::Checked);
    taxes->addTopLevelItem(fixed);
    Agre_lvw(taxes, {QStringLiteral("PIB"), QStringLiteral("PERCEPCION"), QStringLiteral("50,00"),
                     QStringLiteral("3,00"), QStringLiteral("1,50"), QStringLiteral("1,")});
    f->Datos()->setEnabled(true);
    chooseCondition(thirds_);
    EXPECT_TRUE(find<QGroupBox>(f, "Impu_act")->isHidden());
    // The document has no lines, so its total is the fixed tax alone: 100,00 plus the second tax,
    // which the recomputation brings down from 1,50 to zero. Counting that row as it was added
    // would give 101,50.
    EXPECT_EQ(box(f, "Tota_trb")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(cell(0, VencCol::Amount), QStringLiteral("33,34"));
    EXPECT_EQ(cell(1, VencCol::Amount), QStringLiteral("33,33"));
    EXPECT_EQ(cell(2, VencCol::Amount), QStringLiteral("33,33"));
    EXPECT_EQ(cell(3, VencCol::Amount), QString());
    EXPECT_EQ(fixed->text(4), QStringLiteral("100,00"));             // left alone by the recomputation
    EXPECT_EQ(Valr_mon(taxes->topLevelItem(1)->text(4)), Decimal()); // no line of its category

    // A document type that does not move the current account keeps the dates without amounts.
    find<QLineEdit>(f, "Ccte_trb")->setText(QStringLiteral("0"));
    chooseCondition(thirds_);
    EXPECT_EQ(cell(0, VencCol::Date), QStringLiteral("16/03/2024"));
    EXPECT_EQ(cell(0, VencCol::Amount), QString());
}

// A cell is completed and checked when it is left, not while it is typed into. That is why the
// test moves the current cell before it reads a result, and announces a message before the move
// that raises it.
TEST_F(GeneDueDatesForm, RowsTypedByHand)
{
    chooseCondition(thirds_);
    openDueDates();
    grid->setCurrentCell(4, VencCol::Date);
    QTest::keyClicks(grid, QStringLiteral("5"));
    EXPECT_EQ(cell(4, 0), QStringLiteral("5")); // the plain row number once typed into
    grid->setCurrentCell(4, VencCol::Amount);
    // The typed "5" is taken as a day, and the month and year are filled in from the fixed today.
    EXPECT_EQ(cell(4, 1), QStringLiteral("05/03/2024"));
    QTest::keyClicks(grid, QStringLiteral("1234,5"));
    grid->setCurrentCell(4, VencCol::Note);
    EXPECT_EQ(cell(4, 2), QStringLiteral("1.234,50"));
    // The cell shows the masked text but keeps the number behind it, so the value is compared as
    // well as the text.
    EXPECT_EQ(Decimal::fromVariant(cellValue(grid, 4, 2)), dec("1234.5"));
    // The backspace takes away the apostrophe. Had the cell refused that character, the backspace
    // would have removed the Ú instead, so the result also shows that the apostrophe can be typed.
    typeInto(grid, QStringLiteral("cuota ñandú'"));
    QTest::keyClick(grid, Qt::Key_Backspace);
    grid->setCurrentCell(5, VencCol::Note);
    EXPECT_EQ(cell(4, 3), QStringLiteral("CUOTA ÑANDÚ"));

    // A date that does not read keeps its text, in the error colour, and says so.
    grid->setCurrentCell(5, VencCol::Date);
    QTest::keyClicks(grid, QStringLiteral("32"));
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    grid->setCurrentCell(5, VencCol::Amount);
    EXPECT_TRUE(scriptedUi().allShown());
    // The day 32 is completed like any other, and only the finished date fails to read.
    EXPECT_EQ(cell(5, 1), QStringLiteral("32/03/2024"));
    EXPECT_EQ(systemFromColor(grid->item(5, 1)->background().color()), ErrorColor);

    // An amount that does not read whole stays as typed, told, and the grid refuses the save; one
    // with the decimals its column holds keeps them all, though the mask shows two.
    for (const char* typed : {"2A", "1E5", "1,234.56"}) {
        grid->setCurrentCell(5, VencCol::Amount);
        // Empties what the previous round left in the cell, since the refused text stays there and
        // new keys would be added to it.
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, QLatin1String(typed));
        scriptedUi().expect(QStringLiteral("Importe no es un Número Válido !!"));
        grid->setCurrentCell(5, VencCol::Note);
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(cell(5, 2), QLatin1String(typed));
        EXPECT_FALSE(refusalOf(grid).isEmpty()) << typed;
    }
    grid->setCurrentCell(5, VencCol::Amount);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClicks(grid, QStringLiteral("12,345"));
    grid->setCurrentCell(5, VencCol::Note);
    // Formatting this with the two-decimal mask would show 12,35 or 12,34 and hide what is stored,
    // so the text stays as typed.
    EXPECT_EQ(cell(5, 2), QStringLiteral("12,345"));
    EXPECT_EQ(Decimal::fromVariant(cellValue(grid, 5, 2)), dec("12.345"));
    EXPECT_TRUE(refusalOf(grid).isEmpty());
    grid->setCurrentCell(5, VencCol::Amount);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClicks(grid, QStringLiteral("12.345"));
    grid->setCurrentCell(5, VencCol::Note);
    EXPECT_EQ(Decimal::fromVariant(cellValue(grid, 5, 2)), dec("12345"));

    // Delete empties an amount: the row then has none to save.
    grid->setCurrentCell(0, VencCol::Amount);
    QTest::keyClicks(grid, QStringLiteral("7"));
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->setCurrentCell(0, VencCol::Note);
    EXPECT_EQ(cell(0, 2), QString());
    // The hidden term is not typed into.
    grid->setCurrentCell(0, VencCol::Term);
    // The term comes from the condition, and keys sent to its column leave it as it was laid out.
    QTest::keyClicks(grid, QStringLiteral("9"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("30D"));
}

// Ticking a tax row opens a panel over its figures and locks the list until the panel is confirmed
// or cancelled. The blank lines added to the value detail are markers: their disappearance shows
// that the form has discarded the detail to propose it again.
TEST_F(GeneDueDatesForm, TaxRowFixedByHandKeepsItsFigures)
{
    auto* taxes = find<QTreeWidget>(f, "Impu_lvw");
    Agre_lvw(taxes,
             {QStringLiteral("IVA"), QStringLiteral("IVA 21"), QStringLiteral("1.000,00"), QStringLiteral("21,00"),
              QStringLiteral("210,00"), QStringLiteral("1,"), QString(), QString(), QString()});
    Agre_lvw(taxes, {QStringLiteral("PIB"), QStringLiteral("PERCEPCION"), QStringLiteral("100,00"),
                     QStringLiteral("3,00"), QStringLiteral("3,00")});
    ASSERT_EQ(taxes->topLevelItemCount(), 2);
    QTreeWidgetItem* iva = taxes->topLevelItem(0);
    EXPECT_EQ(iva->checkState(0), Qt::Unchecked);

    f->Datos()->setEnabled(true);
    // The panel's boxes must be on the visible tab and sub-tab, or setFocus would not move the
    // focus and the checks made on leaving a box would not run.
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(3);
    find<QTabWidget>(f, "Detalle_Adicional")->setCurrentIndex(0);
    new QTreeWidgetItem(detail);
    iva->setCheckState(0, Qt::Checked);
    pump();
    auto* panel = find<QGroupBox>(f, "Impu_act");
    ASSERT_FALSE(panel->isHidden());
    EXPECT_FALSE(taxes->isEnabled());
    EXPECT_EQ(box(f, "Impu_dat_impu")->text(), QStringLiteral("IVA"));
    EXPECT_EQ(box(f, "Impu_dat_base")->text(), QStringLiteral("1.000,00"));

    // Typed, a figure's points group thousands, as in every box; one that does not read whole stays
    // as typed, told as it is left and again at the panel's confirmation, which keeps it open.
    const auto typeInto = [this](const char* name, const QString& text) {
        // Replaces the box's text key by key and then moves the focus to the amount, because the
        // box is read and formatted as it is left. Inside this test the lambda hides the function
        // of the same name above.
        QLineEdit* b = box(f, name);
        b->setFocus();
        pump();
        b->selectAll();
        QTest::keyClicks(b, text);
        box(f, "Impu_dat_dete")->setFocus();
        pump();
    };
    typeInto("Impu_dat_base", QStringLiteral("12.345"));
    EXPECT_EQ(box(f, "Impu_dat_base")->text(), QStringLiteral("12.345,00"));
    for (const char* typed : {"2A", "1E5", "12,345"}) {
        SCOPED_TRACE(typed);
        // "12,345" does read as a number but has three decimals where the base takes two, so it
        // has a message of its own.
        const QString told = QLatin1String(typed) == QLatin1String("12,345")
                                 ? QStringLiteral("Base Imp. no Puede Tener Más de 2 Decimales !!")
                                 : QStringLiteral("Base Imp. no es un Número Válido !!");
        scriptedUi().expect(told);
        typeInto("Impu_dat_base", QLatin1String(typed));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box(f, "Impu_dat_base")->text(), QLatin1String(typed));
        // The same message is announced a second time, as confirming checks the box again.
        scriptedUi().expect(told);
        find<QPushButton>(f, "Impu_acc_ok")->click();
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_FALSE(panel->isHidden());
    }

    // A base typed, the amount entered: base × rate proposed over what the box held.
    box(f, "Impu_dat_base")->setFocus();
    pump();
    // setText only changes the text; moving the focus on to the rate is what formats it to
    // "2.000,00".
    box(f, "Impu_dat_base")->setText(QStringLiteral("2000"));
    box(f, "Impu_dat_porc")->setFocus();
    pump();
    EXPECT_EQ(box(f, "Impu_dat_base")->text(), QStringLiteral("2.000,00"));
    box(f, "Impu_dat_porc")->setText(QStringLiteral("10,5"));
    box(f, "Impu_dat_dete")->setFocus();
    pump();
    // 2000 × 10,5 / 100 is 210, which replaces the amount proposed for the earlier base as the
    // focus enters this box.
    EXPECT_EQ(box(f, "Impu_dat_dete")->text(), QStringLiteral("210,00"));
    find<QPushButton>(f, "Impu_acc_ok")->click();
    pump();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(taxes->isEnabled());
    EXPECT_EQ(iva->checkState(0), Qt::Checked);
    EXPECT_EQ(iva->text(2), QStringLiteral("2.000,00"));
    EXPECT_EQ(iva->text(3), QStringLiteral("10,50"));
    EXPECT_EQ(Decimal::fromVariant(cellValue(iva, 4)), dec("210"));
    EXPECT_EQ(detail->topLevelItemCount(), 0);

    // Cancelling a freshly ticked row leaves it ticked with its figures.
    QTreeWidgetItem* pib = taxes->topLevelItem(1);
    // Read at this point, and not taken from the 100,00 it was added with, because the totals have
    // been recomputed since.
    const QString pibBase = pib->text(2); // as the totals left it
    pib->setCheckState(0, Qt::Checked);
    pump();
    // Left unconfirmed, so cancelling must drop it.
    box(f, "Impu_dat_base")->setText(QStringLiteral("999"));
    find<QPushButton>(f, "Impu_acc_nok")->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(pib->checkState(0), Qt::Checked);
    EXPECT_EQ(pib->text(2), pibBase);

    // Unticking gives the row back to the totals at once.
    new QTreeWidgetItem(detail);
    iva->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(detail->topLevelItemCount(), 0);

    // Recomputed meanwhile and ticked again: the panel takes the figures the row shows now.
    iva->setText(4, QStringLiteral("300,00"));
    iva->setCheckState(0, Qt::Checked);
    EXPECT_EQ(box(f, "Impu_dat_dete")->text(), QStringLiteral("300,00"));
    find<QPushButton>(f, "Impu_acc_ok")->click();
    EXPECT_EQ(Decimal::fromVariant(cellValue(iva, 4)), dec("300"));
}

// The parity is the latest rate recorded up to the document's date. Boxes are also checked when
// they are left, and leaving the parity or the currency discards the value detail.
TEST_F(GeneDueDatesForm, ParityOfTheCurrencyAtTheDocumentDate)
{
    QComboBox* currency = combo(f, "Mone_cbx");
    QLineEdit* parity = box(f, "Pari_trb");
    EXPECT_EQ(currency->count(), 3);
    Sele_cbx(currency, QStringLiteral("D"));
    // On 15/02/2024 the rate of 10 January applies, 350.5, shown with six decimals.
    EXPECT_EQ(parity->text(), QStringLiteral("350,500000")); // the rate of March comes later
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2024, 3, 5));
    // Passing through 'P' makes the return to 'D' a real change of currency, so the rate is looked
    // up again at the new date, 05/03/2024, and gives 400.
    Sele_cbx(currency, QStringLiteral("P"));
    EXPECT_EQ(parity->text(), QStringLiteral("1,000000"));
    Sele_cbx(currency, QStringLiteral("D"));
    EXPECT_EQ(parity->text(), QStringLiteral("400,000000"));
    Sele_cbx(currency, QStringLiteral("E"));
    EXPECT_EQ(parity->text(), QString()); // no rate recorded: none, never 0

    GeneExtras* extras = section->extras;
    // The box is empty here because 'E' has no rate, and leaving it so is refused: Pari_sal
    // returns false and colours the box.
    scriptedUi().expect(QStringLiteral("Indique la Paridad !!"));
    EXPECT_FALSE(extras->Pari_sal());
    EXPECT_EQ(backColor(parity), ErrorColor);
    parity->setText(QStringLiteral("abc"));
    scriptedUi().expect(QStringLiteral("Paridad no es un Número Válido !!"));
    EXPECT_FALSE(extras->Pari_sal());
    EXPECT_EQ(parity->text(), QStringLiteral("abc")); // kept as typed
    // The point counts as a decimal mark in this box, so both texts read as 1.25. In the amounts
    // above, the same point would group thousands.
    for (const char* typed : {"1,25", "1.25"}) {
        parity->setText(QLatin1String(typed));
        EXPECT_TRUE(extras->Pari_sal());
        EXPECT_EQ(parity->text(), QStringLiteral("1,250000")) << typed;
    }

    // Leaving the parity proposes the value detail again.
    f->Datos()->setEnabled(true);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(3);
    new QTreeWidgetItem(detail);
    parity->setFocus();
    pump();
    currency->setFocus();
    pump();
    EXPECT_EQ(detail->topLevelItemCount(), 0);
    // And so does leaving the currency, changed or not.
    new QTreeWidgetItem(detail);
    parity->setFocus();
    pump();
    EXPECT_EQ(detail->topLevelItemCount(), 0);
    EXPECT_EQ(parity->text(), QStringLiteral("1,250000"));
}

// The characteristics come from the document's type, and the options chosen from the document
// itself. Type 77 has two characteristics, and document 5001 has chosen one option of the first.
TEST_F(GeneDueDatesForm, CharacteristicsOfTheTypeAndTheDocument)
{
    // Rows that refer to others go first, options before their characteristics, so that no row is
    // left pointing at a deleted one.
    run(QStringLiteral("delete from [COMPROBA_CARA]"));
    run(QStringLiteral("delete from [TIPOCOMP_CARA]"));
    run(QStringLiteral("delete from [CARACTER_SCAR] where cara_rgt in "
                       "(select cara_rgt from [CARACTER_PRIN] where area_car = 'COM')"));
    run(QStringLiteral("delete from [CARACTER_PRIN] where area_car = 'COM'"));
    const int colour = Rspt_sql(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) "
                                               "values ('COL', 'COLOR', 'COM') returning cara_rgt"))
                           .toInt();
    const int size = Rspt_sql(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) "
                                             "values ('TAM', 'TAMAÑO', 'COM') returning cara_rgt"))
                         .toInt();
    const int red = Rspt_sql(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) "
                                            "values (%1, 'ROJO', 1) returning scar_rgt")
                                 .arg(colour))
                        .toInt();
    run(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, 'AZUL', 2)")
            .arg(colour));
    run(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, 'GRANDE', 1)")
            .arg(size));
    run(QStringLiteral("insert into [TIPOCOMP_CARA] (tcom_rgt, cara_rgt) values (77, %1), (77, %2)")
            .arg(colour)
            .arg(size));
    // The document's own text for the option, OSCURO, is what the form shows, not the option's
    // name, ROJO.
    run(QStringLiteral("insert into [COMPROBA_CARA] (comp_rgt, scar_rgt, deta_coz) values (5001, %1, 'OSCURO')")
            .arg(red));

    f->findChild<QLabel*>(QStringLiteral("Pant_fij"))->setText(QStringLiteral("ART,VEN,DAT,CAR,"));
    QLineEdit* type = box(f, "Tcom_rgx");
    // Set before Cara_crg is called: for key 0 there is no document to read from, and the type is
    // what supplies the tabs.
    type->setText(QStringLiteral("77"));
    GeneExtras* extras = section->extras;
    extras->Cara_crg(5001);
    auto* tabs = find<QTabBar>(f, "Cara_tab");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("COLOR"));
    // AZUL belongs to the same characteristic but has no row for this document, so its tag is
    // empty and it is not listed.
    EXPECT_EQ(chosen(f), (QList<std::pair<int, QString>>{{red, QStringLiteral("OSCURO")}}));
    EXPECT_EQ(box(f, "Cara_trb")->text(), QStringLiteral("OSCURO"));

    // A text typed on the second characteristic chooses its option; erasing it un-chooses it.
    tabs->setCurrentIndex(1);
    // setText stands in for typing here: the change of text alone is enough to choose the option,
    // with no need to leave the box.
    box(f, "Cara_trb")->setText(QStringLiteral("XL"));
    EXPECT_EQ(chosen(f).size(), 2);
    box(f, "Cara_trb")->clear();
    EXPECT_EQ(chosen(f).size(), 1);

    // A new document of the type: its characteristics, none chosen.
    extras->Cara_crg(0);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_TRUE(chosen(f).isEmpty());
}

// A note belongs to a document through its area and key together, so two notes with key 5001 are
// stored under different areas and one must appear.
TEST_F(GeneDueDatesForm, NotesOfTheSavedDocument)
{
    // Any existing user will do as sender and receiver; the highest key is simply one that is
    // known to exist.
    const int user = Rspt_sql(QStringLiteral("select max(usua_rgt) from [USUARIOS_PRIN]")).toInt();
    const QDateTime due(QDate(2024, 3, 1), QTime(9, 30));
    ASSERT_NE(Agre_mns(user, due, QStringLiteral("ENTREGA"), QStringLiteral("plain"), QStringLiteral("<b>rica</b>"), 0,
                       QStringLiteral("M"), 0, QDateTime(), user, QStringLiteral("COM"), 5001),
              0);
    // Another area's note of the same key is not the document's.
    Agre_mns(user, due, QStringLiteral("OTRA"), QString(), QString(), 0, QStringLiteral("M"), 0, QDateTime(), user,
             QStringLiteral("ENT"), 5001);
    QLineEdit* key = box(f, "Comp_rgx");
    auto* bar = find<QToolBar>(f, "Mens_bar");
    // Finds the button by the word in its data rather than by its caption. A word that no action
    // carries presses nothing and raises no failure.
    auto press = [bar](const char* word) {
        for (QAction* a : bar->actions())
            if (a->data().toString() == QLatin1String(word))
                a->trigger();
    };
    auto* notes = find<QTreeWidget>(f, "Mens_lvw");
    key->setText(QStringLiteral("5002"));
    press("Actualizar");
    EXPECT_EQ(notes->topLevelItemCount(), 0);
    press("Ver"); // nothing to show, nothing said

    key->setText(QStringLiteral("5001"));
    press("Actualizar");
    ASSERT_EQ(notes->topLevelItemCount(), 1);
    EXPECT_EQ(notes->topLevelItem(0)->text(1), QStringLiteral("ENTREGA"));
    EXPECT_EQ(notes->topLevelItem(0)->text(2), QStringLiteral("01/03/2024 09:30"));
    // The formatted text is shown rather than the plain one. Only the word is looked for, because
    // QTextEdit writes its own markup and the <b> tag would not come back as it was given.
    EXPECT_TRUE(find<QTextEdit>(f, "Mens_trb")->toHtml().contains(QStringLiteral("rica")));
}

} // namespace
} // namespace velmor::test
