// The general tariff contracts screen opened for real: the round trip of its lines, the code it
// proposes and stores, its line tools and its deletion.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "fixtures.h"
#include "framework/convert.h"
#include "masters/logic/tariff.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Works the contract form FrmCONT through its boxes, grids and toolbar and compares what it stores
// with one string per contract. The constants are grid columns shared by the typing and reading
// helpers. A test chooses an action, enters a code so that the contract is read, changes cells or
// runs a tool, confirms, and then checks stored() or reopens the contract. Price and co-payment
// are also followed into the look-up functions, where an empty cell and a zero must lead to
// different results.
constexpr int Price = 3, Monthly = 4, Yearly = 5, Copayment = 6, Mark = 8;

// The practices P1, P2 and P3 are data rows 1, 2 and 3 of grid 1, and the tests address them by
// those numbers. M1 is the single row of grid 2 and O1 of grid 3.
class Contract : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The form proposes the next code and lists the charges from these tables, so both the
        // expected 0001 and the row numbers depend on their being empty at the start.
        for (const char* t :
             {"TRABAJOS_PRIN", "CONTRATO_CARG", "CONTRATO_DETA", "CONTRATO_PRIN", "CARGOS_ESTR", "UNIDCARG_PRIN",
              "CARGOS_DETA", "CARGOS_PRIN", "OBRASOCI_PLAN", "OBRASOCI_DETA", "OBRASOCI_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        p1 = fixture::charge({.code = QStringLiteral("P1"), .name = QStringLiteral("CONSULTA")});
        p2 = fixture::charge({.code = QStringLiteral("P2"), .name = QStringLiteral("CURACION")});
        p3 = fixture::charge({.code = QStringLiteral("P3"), .name = QStringLiteral("SUTURA")});
        fixture::charge(
            {.code = QStringLiteral("M1"), .name = QStringLiteral("AMOXICILINA"), .type = QStringLiteral("M")});
        fixture::charge(
            {.code = QStringLiteral("O1"), .name = QStringLiteral("TRASLADO"), .type = QStringLiteral("O")});
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }

    // A fatal assertion cannot be used in a function that returns a value, so a missing form is
    // recorded here and returned as null. Each caller has to stop on it.
    Form* openForm()
    {
        Abre_prs(QStringLiteral("LPB"));
        pump();
        Form* f = currentForm(QStringLiteral("FrmCONT"));
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    static QLineEdit* box(Form* f, const char* name) { return find<QLineEdit>(f, QLatin1String(name)); }
    static QTableWidget* grid(Form* f, int i) { return find<QTableWidget>(f, QStringLiteral("Carg_hoj(%1)").arg(i)); }
    // Types a code over what the box holds and leaves it: the contract is read.
    void enter(Form* f, const QString& code)
    {
        box(f, "Cont_trb")->setFocus(Qt::OtherFocusReason);
        box(f, "Cont_trb")->clear();
        type(f, QStringLiteral("Cont_trb"), code);
        key(f, Qt::Key_Return);
        pump();
    }
    // Types over a cell of a grid (1-based data row) and leaves it; nothing typed empties it.
    void cell(Form* f, int g, int row, int column, const QString& text)
    {
        QTableWidget* t = grid(f, g);
        t->setFocus(Qt::OtherFocusReason);
        t->setCurrentCell(row - 1, column);
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, text);
        // The value is checked and formatted when the current cell moves. From the co-payment the
        // move goes back to the price instead of on to column 7.
        t->setCurrentCell(row - 1, column == Copayment ? Price : column + 1);
        pump();
    }
    static QString text(Form* f, int g, int row, int column)
    {
        // A cell without an item reads as empty, the same as one that was cleared.
        const QTableWidgetItem* i = grid(f, g)->item(row - 1, column);
        return i ? i->text() : QString();
    }
    // The column of every data row of the grid, joined by "|".
    static QString column(Form* f, int g, int c)
    {
        QStringList out;
        for (int r = 1; r <= grid(f, g)->rowCount(); ++r)
            out << text(f, g, r, c);
        return out.join(QLatin1Char('|'));
    }
    // Also checks that the messages announced with expect() really appeared, so a refusal that
    // does not happen fails the test at this point.
    void accept(Form* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    static void tool(Form* f, const char* word)
    {
        // Actions are found by the word in their data and not by their caption. An unknown word
        // fails the test without triggering anything.
        for (QAction* a : find<QToolBar>(f, QStringLiteral("Carg_bar"))->actions())
            if (a->data().toString() == QLatin1String(word)) {
                a->trigger();
                pump();
                return;
            }
        ADD_FAILURE() << "no tool " << word;
    }
    // Selects the data rows from..to of the practices grid.
    static void select(Form* f, int from, int to)
    {
        QTableWidget* t = grid(f, 1);
        t->setCurrentCell(from - 1, Price);
        t->setRangeSelected(QTableWidgetSelectionRange(from - 1, 0, to - 1, t->columnCount() - 1), true);
    }
    // Each stored line reads number:code:price:copayment:monthly:yearly:mark. An empty price or
    // co-payment shows as null, an empty maximum as 0.
    static QString stored(const char* contract) { return fixture::contractLines(QLatin1String(contract)); }
    int p1 = 0, p2 = 0, p3 = 0;
};

TEST_F(Contract, LinesOfEveryTypeAreSavedAndShownAgain)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().left(32), QStringLiteral("CONTRATOS ARANCELARIOS GENERALES"));
    choose(f, QStringLiteral("Nuevo"));
    // With no contract in the table the first code proposed is 0001.
    EXPECT_EQ(box(f, "Cont_trb")->text(), QStringLiteral("0001"));
    enter(f, QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Every active charge is listed in its type's grid, with nothing typed.
    EXPECT_EQ(column(f, 1, 1), QStringLiteral("P1|P2|P3"));
    EXPECT_EQ(column(f, 2, 1), QStringLiteral("M1"));
    EXPECT_EQ(column(f, 3, 2), QStringLiteral("TRASLADO"));
    EXPECT_EQ(column(f, 1, Price), QStringLiteral("||"));

    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("convenio general"));
    // Each of the first and third practices gets two of the four values, so a value saved under
    // the wrong column or row shows in the stored line.
    cell(f, 1, 1, Price, QStringLiteral("1234,5"));
    cell(f, 1, 1, Monthly, QStringLiteral("4"));
    cell(f, 1, 3, Yearly, QStringLiteral("12"));
    // A point is accepted as the decimal sign as well: 7.25 is stored as such and later shown as
    // 7,25.
    cell(f, 1, 3, Copayment, QStringLiteral("7.25"));
    // No number: refused, kept as typed, and then emptied so that the line is not stored.
    scriptedUi().expect(QStringLiteral("Importe no es un Número Válido !!"));
    cell(f, 1, 2, Price, QStringLiteral("ABC"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(text(f, 1, 2, Price), QStringLiteral("ABC"));
    cell(f, 1, 2, Price, QString());
    EXPECT_EQ(text(f, 1, 1, Price), QStringLiteral("1234,50"));
    EXPECT_EQ(text(f, 1, 2, Price), QString());
    find<QTabBar>(f, QStringLiteral("Detalle"))->setCurrentIndex(1);
    EXPECT_TRUE(grid(f, 2)->isVisible());
    EXPECT_FALSE(grid(f, 1)->isVisible());
    // The tools work on the practices grid, and their bar goes away with it when another tab is
    // shown.
    EXPECT_FALSE(find<QToolBar>(f, QStringLiteral("Carg_bar"))->isVisible());
    cell(f, 2, 1, Copayment, QStringLiteral("3,10"));
    // A price typed without leaving the cell counts too.
    find<QTabBar>(f, QStringLiteral("Detalle"))->setCurrentIndex(2);
    // The current cell is not moved after typing, so the editor is still open when Aceptar runs
    // and the form has to take the 80 from it.
    QTableWidget* other = grid(f, 3);
    other->setFocus(Qt::OtherFocusReason);
    other->setCurrentCell(0, Price);
    QTest::keyClicks(other, QStringLiteral("80"));
    accept(f);

    // P2 ended up with nothing and has no line. The numbers run without a gap across the three
    // grids, practices first: P1, P3, M1, O1.
    EXPECT_EQ(stored("0001"), QStringLiteral("1:P1:1234.50:null:4:0:0 2:P3:null:7.25:0:12:0 3:M1:null:3.10:0:0:0 "
                                             "4:O1:80.00:null:0:0:0"));
    EXPECT_EQ(q(QStringLiteral("select nomb_con || '|' || usua_con || '|' || altabaja from [CONTRATO_PRIN]")),
              QStringLiteral("CONVENIO GENERAL|ADMIN|ADMIN"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(cont_cod, ',') from [CONTRATO_DETA]")), QStringLiteral("0001"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|0001 - CONVENIO GENERAL"));

    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Cont_trb")->text(), QStringLiteral("0001"));
    enter(f, QStringLiteral("0001"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("CONVENIO GENERAL"));
    EXPECT_EQ(column(f, 1, Price), QStringLiteral("1234,50||"));
    EXPECT_EQ(column(f, 1, Monthly), QStringLiteral("4||"));
    EXPECT_EQ(column(f, 1, Yearly), QStringLiteral("||12"));
    EXPECT_EQ(column(f, 1, Copayment), QStringLiteral("||7,25"));
    EXPECT_EQ(column(f, 2, Copayment), QStringLiteral("3,10"));
    EXPECT_EQ(column(f, 3, Price), QStringLiteral("80,00"));

    // Emptied lines go; a cleared price on a line that keeps its maximum is stored Null.
    cell(f, 1, 1, Price, QString());
    cell(f, 1, 3, Yearly, QString());
    cell(f, 1, 3, Copayment, QString());
    accept(f);
    EXPECT_EQ(stored("0001"), QStringLiteral("1:P1:null:null:4:0:0 2:M1:null:3.10:0:0:0 3:O1:80.00:null:0:0:0"));
}

TEST_F(Contract, AZeroPriceOrCopaymentIsStoredAndDecidesTheLookUps)
{
    // The plan's contract comes before the coverage's, which has a price and a co-payment.
    fixture::contract(QStringLiteral("0001"), QStringLiteral("PLAN"));
    fixture::contract(QStringLiteral("0002"), QStringLiteral("COBERTURA"));
    // The plan's contract gives P1 a price but no co-payment. The price therefore comes from 0001
    // and the co-payment, at first, from 0002.
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = p1, .price = QStringLiteral("10.00")});
    fixture::contractLine({.contract = QStringLiteral("0002"),
                           .charge = p1,
                           .price = QStringLiteral("80.00"),
                           .copayment = QStringLiteral("9.00")});
    const int coverage = fixture::coverage({.code = QStringLiteral("OS1"), .contract = QStringLiteral("0002")});
    fixture::plan(coverage, QStringLiteral("A"), QStringLiteral("0001"));
    // Both look-ups are run again at each call, so they follow the contract as it is stored at
    // that moment.
    const auto price = [&] { return Aran_fnc(QStringLiteral("OBR"), p1, QStringLiteral("OS1"), QStringLiteral("A")); };
    const auto copayment = [&] {
        return Cose_fnc(
            {{QStringLiteral("P1"), QStringLiteral("CONSULTA"), QStringLiteral("1"), coverage, QStringLiteral("A")}});
    };
    // Checked before the form is touched: the empty co-payment in 0001 lets the search go on to
    // the 9 of 0002. Without this, the zero found later would prove little.
    ASSERT_EQ(copayment(), Decimal(9));

    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("0001"));
    cell(f, 1, 1, Price, QStringLiteral("0"));
    cell(f, 1, 1, Copayment, QStringLiteral("0,00"));
    cell(f, 1, 2, Price, QStringLiteral("0"));
    accept(f);
    // P2 had no line and gets one for its zero alone, so a zero counts as a value when the form
    // decides which lines to store.
    EXPECT_EQ(stored("0001"), QStringLiteral("1:P1:0.00:0.00:0:0:0 2:P2:0.00:null:0:0:0"));
    EXPECT_TRUE(price().isZero());
    EXPECT_TRUE(copayment().isZero());

    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("0001"));
    // The zeros come back as 0,00 while P3 stays blank. Showing them blank would lose them at the
    // next confirmation.
    EXPECT_EQ(column(f, 1, Price), QStringLiteral("0,00|0,00|"));
    EXPECT_EQ(column(f, 1, Copayment), QStringLiteral("0,00||"));
    // Only emptied cells are no price: the coverage's contract decides again.
    cell(f, 1, 1, Price, QString());
    cell(f, 1, 1, Copayment, QString());
    accept(f);
    // P1 has nothing left and its line goes, which opens the way to 80 and 9 in the coverage's
    // contract. P2 keeps its zero, as its cell was not touched.
    EXPECT_EQ(stored("0001"), QStringLiteral("1:P2:0.00:null:0:0:0"));
    EXPECT_EQ(price(), Decimal(80));
    EXPECT_EQ(copayment(), Decimal(9));
}

TEST_F(Contract, ATypedCodeIsStoredAsItsFourDigits)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, QStringLiteral("12"));
    // The short code is filled with zeros to four digits when the box is left.
    EXPECT_EQ(box(f, "Cont_trb")->text(), QStringLiteral("0012"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("primero"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(cont_con, ',') from [CONTRATO_PRIN]")), QStringLiteral("0012"));

    // Typed again into the box of the contract shown, and confirmed without leaving it.
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("0012"));
    box(f, "Nomb_trb")->setText(QStringLiteral("SEGUNDO"));
    cell(f, 1, 2, Price, QStringLiteral("15"));
    // The focus remains in the code box up to the confirmation, so the form has to complete the 12
    // to 0012 by itself. Storing it as typed would make a second contract or leave lines under
    // another code.
    box(f, "Cont_trb")->setFocus(Qt::OtherFocusReason);
    box(f, "Cont_trb")->clear();
    type(f, QStringLiteral("Cont_trb"), QStringLiteral("12"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(cont_con || ' ' || nomb_con, ',') from [CONTRATO_PRIN]")),
              QStringLiteral("0012 SEGUNDO"));
    EXPECT_EQ(stored("0012"), QStringLiteral("1:P2:15.00:null:0:0:0"));
    // Counts lines filed under any other code, which the reading of 0012 above would not show.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CONTRATO_CARG] where cont_cog <> '0012'")), QStringLiteral("0"));
}

TEST_F(Contract, ARefusedSaveChangesNothing)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, QStringLiteral("0001"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("tarde"));
    cell(f, 1, 1, Price, QStringLiteral("10"));
    // The first practice is valid and the second holds a yearly maximum that is out of range. The
    // message names the column and the charge, and neither the heading nor the good line may be
    // stored.
    cell(f, 1, 2, Yearly, QStringLiteral("40000"));
    scriptedUi().expect(QStringLiteral("El Valor de Max.Anl. para P2 Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CONTRATO_PRIN]")), QStringLiteral("0"));

    // Another workstation took the code meanwhile: told, and its contract kept as it was.
    cell(f, 1, 2, Yearly, QStringLiteral("40"));
    // The contract is inserted behind the open form, after the code was found free. The clash can
    // therefore only be noticed at the confirmation.
    fixture::contract(QStringLiteral("0001"), QStringLiteral("PRIMERO"));
    scriptedUi().expect(QStringLiteral("Contrato Arancelario Existente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The form stays in Nuevo with the typed price, so the user can go on without typing
    // everything again.
    EXPECT_EQ(text(f, 1, 1, Price), QStringLiteral("10,00"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(nomb_con, ',') from [CONTRATO_PRIN]")), QStringLiteral("PRIMERO"));
    // No line and no log entry may be left from the refused save, since the lines would attach
    // themselves to the other workstation's contract.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CONTRATO_CARG]")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

TEST_F(Contract, TheToolsChangeThePricesOfTheSelectedPractices)
{
    fixture::contract(QStringLiteral("0001"), QStringLiteral("PROPIO"));
    fixture::contract(QStringLiteral("0002"), QStringLiteral("OTRO"));
    fixture::contract(QStringLiteral("0003"), QStringLiteral("ANULADO"), true);
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = p1, .price = QStringLiteral("100.00")});
    // The monthly maximum on P3 is there to show that the tools leave the other columns alone.
    fixture::contractLine(
        {.contract = QStringLiteral("0001"), .charge = p3, .price = QStringLiteral("50.00"), .monthly = 3});
    fixture::contractLine({.contract = QStringLiteral("0002"), .charge = p1, .price = QStringLiteral("70.00")});
    fixture::contractLine({.contract = QStringLiteral("0002"), .charge = p2, .price = QStringLiteral("65.50")});
    // The fee is the product of these figures: 2 by 3 at 1.5 a unit gives the 9,00 expected for
    // P1. The other practices have no structure.
    fixture::chargeUnit(QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("1.5"));
    fixture::feeStructure(p1, QStringLiteral("GAS"), QStringLiteral("2"), 3, QStringLiteral("G"));

    // Each case starts from 100, nothing and 50. Ten per cent makes 110 and 55, minus ten 90 and
    // 45, and an empty price stays empty. Pasting overwrites the whole selection: a selected
    // practice for which the source has no price is emptied, as P3 is when contract 0002 is pasted
    // over all three. Rows outside the selection keep their price.
    struct Case {
        const char* name;
        const char* word;
        const char* input; // the percentage, or the contract pasted from
        int from, to;      // the practices selected
        const char* prices;
    } const cases[] = {
        {"raised by ten per cent", "Calcular", "10", 1, 3, "110,00||55,00"},
        {"lowered by ten per cent", "Calcular", "-10", 1, 3, "90,00||45,00"},
        {"only the selected", "Calcular", "10", 2, 3, "100,00||55,00"},
        {"from the fee structure", "PegarExistencias", "", 1, 3, "9,00||"},
        {"from another contract", "Pegar", "0002", 1, 3, "70,00|65,50|"},
        {"from another contract, one line", "Pegar", "0002", 2, 2, "100,00|65,50|50,00"},
    };
    Form* f = openForm();
    ASSERT_TRUE(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is confirmed between cases, so reading the contract again is what brings back
        // the starting prices.
        choose(f, QStringLiteral("Abrir"));
        enter(f, QStringLiteral("0001"));
        select(f, c.from, c.to);
        tool(f, c.word);
        if (QLatin1String(c.word) == QLatin1String("Calcular")) {
            EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Calc_frm"))->isVisible());
            // The grid is locked while the percentage is asked for, and is expected to be free
            // again once the frame closes.
            EXPECT_FALSE(grid(f, 1)->isEnabled());
            box(f, "Porc_trb")->setText(QLatin1String(c.input));
            find<QPushButton>(f, QStringLiteral("Calc_acc(0)"))->click();
        } else if (QLatin1String(c.word) == QLatin1String("Pegar")) {
            // Of the three contracts 0001 is the one being edited and 0003 is cancelled, which
            // leaves 0002 as the single entry at index 0.
            auto* contracts = find<QComboBox>(f, QStringLiteral("Cont_cbx"));
            // Neither the contract itself nor a cancelled one is offered.
            EXPECT_EQ(contracts->count(), 1);
            contracts->setCurrentIndex(0);
            find<QPushButton>(f, QStringLiteral("Pega_acc(0)"))->click();
        }
        pump();
        EXPECT_EQ(column(f, 1, Price), QLatin1String(c.prices));
        EXPECT_EQ(column(f, 1, Monthly), QStringLiteral("||3")); // only the price changes
        EXPECT_TRUE(grid(f, 1)->isEnabled());
        EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Calc_frm"))->isVisible());
        EXPECT_FALSE(find<QGroupBox>(f, QStringLiteral("Pega_frm"))->isVisible());
        EXPECT_TRUE(find<QToolBar>(f, QStringLiteral("Carg_bar"))->isEnabled());
    }
    // A percentage that is no number written whole changes no price and keeps the frame open.
    select(f, 1, 3);
    tool(f, "Calcular");
    // A general number parser would read 1e5 as 100000, and one that stops at the first letter
    // would read 2A as 2. Both must be refused like plain letters.
    for (const char* typed : {"1e5", "abc", "2A"}) {
        scriptedUi().expect(QStringLiteral("Porcentaje no es un Número Válido !!"));
        box(f, "Porc_trb")->setText(QLatin1String(typed));
        find<QPushButton>(f, QStringLiteral("Calc_acc(0)"))->click();
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        // These are the prices the last case left on the grid: only P2 had been pasted over.
        EXPECT_EQ(column(f, 1, Price), QStringLiteral("100,00|65,50|50,00")) << typed;
        EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Calc_frm"))->isVisible()) << typed;
        EXPECT_EQ(box(f, "Porc_trb")->text(), QLatin1String(typed));
    }
    box(f, "Porc_trb")->clear();
    // The second button closes the frame without calculating. The frame has to go before the
    // contract can be confirmed.
    find<QPushButton>(f, QStringLiteral("Calc_acc(1)"))->click();
    pump();
    // What the tools wrote is what is stored.
    accept(f);
    EXPECT_EQ(stored("0001"), QStringLiteral("1:P1:100.00:null:0:0:0 2:P2:65.50:null:0:0:0 3:P3:50.00:null:3:0:0"));
}

// A marked line with no price still has to be stored, and hiding lines must not drop them from
// what is saved.
TEST_F(Contract, MarksAndTheValuedViewKeepEveryLine)
{
    fixture::contract(QStringLiteral("0001"), QStringLiteral("PROPIO"));
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = p1, .price = QStringLiteral("100.00")});
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("0001"));
    select(f, 2, 3);
    tool(f, "Autorizar");
    // The mark is a 1 in its own column together with a background colour on the row, and the two
    // have to agree after every tool and after reading the contract again.
    EXPECT_EQ(column(f, 1, Mark), QStringLiteral("|1|1"));
    EXPECT_EQ(systemFromColor(grid(f, 1)->item(1, 2)->background().color()), 12648384);
    select(f, 3, 3);
    tool(f, "Prohibir");
    EXPECT_EQ(column(f, 1, Mark), QStringLiteral("|1|"));
    // Taking the mark away also has to remove the brush completely, leaving the cell with no fill
    // of its own.
    EXPECT_EQ(grid(f, 1)->item(2, 2)->background().style(), Qt::NoBrush);

    tool(f, "AltoRed");
    EXPECT_FALSE(grid(f, 1)->isRowHidden(0));
    // The reduced view goes by price alone: P2 carries a mark and is hidden all the same.
    EXPECT_TRUE(grid(f, 1)->isRowHidden(1));
    EXPECT_TRUE(grid(f, 1)->isRowHidden(2));
    accept(f); // hidden lines are stored like the others
    // P2 is stored for its mark, with every other value empty. P3 lost its mark, has nothing else,
    // and gets no line.
    EXPECT_EQ(stored("0001"), QStringLiteral("1:P1:100.00:null:0:0:0 2:P2:null:null:0:0:1"));

    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("0001"));
    EXPECT_EQ(column(f, 1, Mark), QStringLiteral("|1|"));
    EXPECT_EQ(systemFromColor(grid(f, 1)->item(1, 2)->background().color()), 12648384);
    // The view is narrowed first so that the second tool has a hidden row to bring back.
    tool(f, "AltoRed");
    tool(f, "AltoAmp");
    EXPECT_FALSE(grid(f, 1)->isRowHidden(1));
}

TEST_F(Contract, EliminarTakesTheDetailAndTheLines)
{
    fixture::contract(QStringLiteral("0001"), QStringLiteral("LIBRE"));
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = p1, .price = QStringLiteral("10.00")});
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Eliminar"));
    enter(f, QStringLiteral("0001"));
    accept(f);
    // Each text ends with the code column of its table, which has a different name in all three,
    // and the query adds the comparison with 0001.
    for (const char* where :
         {"[CONTRATO_PRIN] where cont_con", "[CONTRATO_DETA] where cont_cod", "[CONTRATO_CARG] where cont_cog"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from %1 = '0001'").arg(QLatin1String(where))), QStringLiteral("0"))
            << where;
}

} // namespace
} // namespace velmor::test
