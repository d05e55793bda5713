// The journal-entry form: number proposals, the balance check, the save with its numbering,
// conversion and closing-and-opening pair, re-saves and cancellation.
#include "accounting/logic/entries.h"
#include "framework/output.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "support/masterform.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace velmor::test {
namespace {

using namespace accounting;

TEST(EntryArithmetic, TheBalanceIsOfTheLinesAsStoredAndConversionStaysBalanced)
{
    const auto dec = [](const char* t) { return *Decimal::parse(QString::fromLatin1(t)); };
    struct Case {
        const char *debit, *credit, *gap;
    };
    // Each line counts at the cents it is stored with: 10,005 is stored 10,01.
    for (const Case& c : {Case{"100", "99.99", "0.01"},
                          {"10.005", "10", "0.01"},
                          {"10.015", "10", "0.02"},
                          {"0.025", "0.02", "0.01"},
                          {"5", "5", "0"}}) {
        SCOPED_TRACE(c.debit);
        EXPECT_EQ(Bala_dif(QList<TypedLine>{{dec(c.debit), {}}, {{}, dec(c.credit)}}), dec(c.gap));
    }
    // Ten debits of 0,005 are stored 0,10 against a credit of 0,05: not balanced.
    QList<TypedLine> tenths(10, TypedLine{dec("0.005"), {}});
    tenths << TypedLine{{}, dec("0.05")};
    EXPECT_EQ(Bala_dif(tenths), dec("0.05"));
    // Three thirds at a rate that rounds them short of the whole: the last line takes the cent,
    // on its own side, whichever side that is.
    const struct {
        const char* last;
        QList<TypedLine> typed;
        const char *first, *closing;
    } conversions[] = {
        {"credit", {{dec("10"), {}}, {{}, dec("3.33")}, {{}, dec("3.33")}, {{}, dec("3.34")}}, "10.02", "3.36"},
        {"debit", {{{}, dec("10")}, {dec("3.33"), {}}, {dec("3.33"), {}}, {dec("3.34"), {}}}, "-10.02", "3.36"},
    };
    for (const auto& c : conversions) {
        SCOPED_TRACE(c.last);
        const QList<StoredLine> lines = Conv_lin(c.typed, dec("1.0015"), false);
        Decimal debits, credits;
        for (const StoredLine& l : lines) {
            debits = debits + l.debit;
            credits = credits + l.credit;
        }
        EXPECT_EQ(debits, credits);
        EXPECT_EQ(lines[0].debit - lines[0].credit, dec(c.first));
        EXPECT_EQ(lines[3].debit + lines[3].credit, dec(c.closing));
        EXPECT_EQ(lines[0].amount.abs(), dec("10"));
    }
    // The opening entry swaps the sides and the sign of the amount in the entry's currency.
    const QList<StoredLine> opening = Conv_lin(QList<TypedLine>{{dec("500"), {}}, {{}, dec("500")}}, dec("1"), true);
    EXPECT_EQ(opening[0].credit, dec("500"));
    EXPECT_EQ(opening[0].amount, dec("-500"));
    EXPECT_EQ(Nume_fmt(QStringLiteral("12")), QStringLiteral("00000012"));
    EXPECT_EQ(Nume_fmt(QStringLiteral("AB")), QStringLiteral("AB"));
}

class Entries : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ASIENTOS_PRIN", "ASIENTOS_DETA", "ASIENTOS_CUEN", "ASIENTOS_PARI", "ASIENTOS_OBSE", "ASIENTOS_RELA",
               "TIPOASIE_PRIN", "NUMERADO_PRIN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN", "MERCADOS_PRIN",
               "MONEDAS_PRIN", "PARIDADE_PRIN", "PARAMETR_PRIN", "COMPROBA_PRIN", "ASIEMODE_PRIN", "ASIEMODE_CUEN"});
        for (const char* sql : {
                 "insert into [PARAMETR_PRIN] (usua_rgt, mone_par, fech_par_infe, fech_par_supe) values (0, 'P', "
                 "'2026-01-01', '2026-12-31')",
                 "insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES')",
                 "insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', '2026-01-01', 2)",
                 "insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0001', 'ASIENTOS', 41)",
                 "insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('DIA', 'DIARIO', 'D'), "
                 "('CIE', 'CIERRE', 'D'), ('PRE', 'PRESUPUESTADO', 'P')",
                 "insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas, nume_tas) values ('NUM', 'NUMERADO', 'D', "
                 "'0001')",
                 "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1100000000', 'CAJA', 'F'), "
                 "('4100000000', 'VENTAS', 'F')",
                 "insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL')",
                 "insert into [MERCADOS_PRIN] (merc_mer, nomb_mer) values ('M', 'LOCAL')",
             })
            run(QLatin1String(sql));
        inicio().Mone_par = QStringLiteral("P");
        inicio().Sucu_par = QStringLiteral("A");
        inicio().Fevl_par = QStringLiteral("###,###,##0.00");
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    }
    Form* diary() { return openCode("RFAA", "FrmASIE"); }
    // A confirmation that saves: the printout is offered, and declined here.
    void confirm(Form* f)
    {
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), Answer::Cancel);
        const QString target = inicio().Sali_par;
        accept(f);
        EXPECT_EQ(inicio().Sali_par, target);
    }
    static void tool(Form* f, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Cuen_bar")->actions())
            if (a->data().toString() == word) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no tool " << word.toStdString();
    }
    static QTableWidget* lines(Form* f) { return find<QTableWidget>(f, "Cuen_hoj"); }
    // Types into a cell of the lines and leaves it.
    void cell(Form* f, int row, int column, const QString& text)
    {
        QTableWidget* g = lines(f);
        g->setFocus();
        g->setCurrentCell(row, column);
        QTest::keyClicks(g, text);
        g->setCurrentCell(row, column == 0 ? 3 : 0);
        pump();
    }
    // "Nuevo" of the type: the number proposed, then left.
    void begin(Form* f, const char* type, const QString& action = QStringLiteral("Nuevo"))
    {
        choose(f, action);
        Sele_cbx(combo(f, "Tasi_cbx"), QLatin1String(type));
        box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
        pump();
    }
    // The number is left for the type: the data frame opens only once the number is read.
    void leaveNumber(Form* f)
    {
        combo(f, "Tasi_cbx")->setFocus(Qt::TabFocusReason);
        pump();
    }
    void header(Form* f)
    {
        Sele_cbx(combo(f, "Afec_cbx"), q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
        Sele_cbx(combo(f, "Merc_cbx"), q(QStringLiteral("select merc_rgt from [MERCADOS_PRIN]")));
    }
    void sale(Form* f, const QString& debit, const QString& credit)
    {
        cell(f, 0, 0, QStringLiteral("11"));
        cell(f, 0, 3, debit);
        cell(f, 1, 0, QStringLiteral("41"));
        cell(f, 1, 4, credit);
    }
    // A new diary entry, its header given and a balanced sale typed on its first two lines.
    void newSale(Form* f)
    {
        begin(f, "DIA");
        leaveNumber(f);
        header(f);
        sale(f, QStringLiteral("100"), QStringLiteral("100"));
    }
    static QString stored()
    {
        return q(QStringLiteral("select string_agg(a.asie_asi || ' ' || to_char(a.fech_asi, 'DD/MM') || ' ' || "
                                "c.cuen_cta || ' ' || l.debe_asc || ' ' || l.habe_asc || ' ' || l.impo_asc, ', ' order "
                                "by a.asie_asi, l.item_asc) from [ASIENTOS_PRIN] a join [ASIENTOS_CUEN] l on "
                                "l.asie_rgt = a.asie_rgt join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt"));
    }
};

TEST_F(Entries, NumbersAreProposedFromTheNumeratorOrTheEntriesOfTheBranch)
{
    run(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi) select 'A', "
                       "'DIA00000007', tasi_rgt, '00000007' from [TIPOASIE_PRIN] where tasi_tas = 'DIA'"));
    Form* f = diary();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("ASIENTOS DE DIARIO")));
    begin(f, "NUM");
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000042"));
    EXPECT_TRUE(box(f, "Nume_trb")->isReadOnly());
    begin(f, "DIA");
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000008"));
    EXPECT_FALSE(box(f, "Nume_trb")->isReadOnly());
    begin(f, "CIE");
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000001"));
    box(f, "Nume_trb")->clear();
    begin(f, "NUM", QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000041"));
    // A number typed short is written with eight digits; one of zero is refused.
    begin(f, "DIA", QStringLiteral("Nuevo"));
    box(f, "Nume_trb")->setText(QStringLiteral("12"));
    leaveNumber(f);
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000012"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(lines(f)->rowCount(), 32);
}

TEST_F(Entries, ANumberTakenMeanwhileByAnotherWorkstationGivesWayToTheNextOne)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "NUM");
    ASSERT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000042"));
    // Another workstation saves the number proposed here, and then one more.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 43 where nume_num = '0001'"));
    run(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi) select 'A', "
                       "'NUM' || n, tasi_rgt, n from [TIPOASIE_PRIN], (values ('00000042'), ('00000043')) v(n) "
                       "where tasi_tas = 'NUM'"));
    leaveNumber(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000044"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    header(f);
    sale(f, QStringLiteral("10"), QStringLiteral("10"));
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(asie_asi, ',' order by asie_asi) from [ASIENTOS_PRIN] where "
                               "tasi_rgt = (select tasi_rgt from [TIPOASIE_PRIN] where tasi_tas = 'NUM')")),
              QStringLiteral("NUM00000042,NUM00000043,NUM00000044"));
}

// A type without a numerator proposes the branch's next number. When another workstation stores it
// first, the save takes the next one free inside its lock and tells which; a number the user typed
// is refused as it stands, and typing another one keeps the lines already typed.
TEST_F(Entries, AProposalTakenMeanwhileIsDrawnAgainAndTypedLinesSurviveANewNumber)
{
    const auto other = [](const char* number) {
        run(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi) select 'A', 'DIA' || "
                           "'%1', tasi_rgt, '%1' from [TIPOASIE_PRIN] where tasi_tas = 'DIA'")
                .arg(QLatin1String(number)));
    };
    const auto numbers = [] {
        return q(QStringLiteral("select string_agg(a.asie_asi || ':' || (select count(*) from [ASIENTOS_CUEN] l where "
                                "l.asie_rgt = a.asie_rgt), ' ' order by a.asie_asi) from [ASIENTOS_PRIN] a"));
    };
    other("00000007");
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    ASSERT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000008"));
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("10"), QStringLiteral("10"));
    other("00000008"); // the other workstation saves first
    scriptedUi().expect(QStringLiteral(
        "El Número 00000008 Fue Tomado por Otra Estación de Trabajo, se Grabó con el Número 00000009 !!"));
    confirm(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(numbers(), QStringLiteral("DIA00000007:0 DIA00000008:0 DIA00000009:2"));

    // A number typed over the proposal is the user's: refused as it stands, the form kept.
    begin(f, "DIA");
    ASSERT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000010"));
    box(f, "Nume_trb")->setText(QStringLiteral("00000020"));
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("30"), QStringLiteral("30"));
    other("00000020");
    scriptedUi().expect(QStringLiteral("Asiento Contable Existente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000020"));
    // Another number: the lines typed stay and are saved under it.
    box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
    pump();
    box(f, "Nume_trb")->setText(QStringLiteral("21"));
    leaveNumber(f);
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("00000021"));
    EXPECT_EQ(lines(f)->item(0, 2)->text(), QStringLiteral("CAJA"));
    confirm(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(numbers(), QStringLiteral("DIA00000007:0 DIA00000008:0 DIA00000009:2 DIA00000020:0 DIA00000021:2"));
}

TEST_F(Entries, AnUnbalancedEntryIsRefusedWithItsDifference)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("100"), QStringLiteral("99,99"));
    EXPECT_EQ(box(f, "Impo_trb")->text(), QStringLiteral("0,01"));
    scriptedUi().expect(QStringLiteral("El Asiento No Balancea, Existe Una Diferencia De 0,01 Entre Debe y Haber !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// A line holds cents: a third decimal is refused as the cell is left and at the confirmation,
// never rounded into a balance; the entry is saved once it is typed as it will be stored.
TEST_F(Entries, AThirdDecimalIsRefusedNotRoundedIntoTheBalance)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    const QString third = QStringLiteral("Importe no Puede Tener Más de 2 Decimales !!");
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    scriptedUi().expect(third);
    sale(f, QStringLiteral("0,025"), QStringLiteral("0,02"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(lines(f)->item(0, 3)->text(), QStringLiteral("0,025"));
    scriptedUi().expect(third);
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // Typed again at cents, the same amounts balance and are stored as typed.
    lines(f)->setCurrentCell(0, 3);
    QTest::keyClick(lines(f), Qt::Key_Delete);
    cell(f, 0, 3, QStringLiteral("0,02"));
    confirm(f);
    EXPECT_EQ(stored().section(QLatin1Char(' '), 2), QStringLiteral("1100000000 0.02 0.00 0.02, DIA00000001 10/03 "
                                                                    "4100000000 0.00 0.02 -0.02"));
}

TEST_F(Entries, AnAmountOrARateItsColumnCannotHoldIsToldBeforeTheSave)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    struct Case {
        const char* currency;
        const char* amount;
        const char* rate; // typed as another currency's rate of the day; null keeps it
        const char* told;
    };
    // Dollars are stored converted at 2: what fits as typed may not fit stored.
    const Case cases[] = {
        {"P", "99999999999", nullptr, "El Importe del Renglón 1 Está Fuera de Rango !!"},
        {"D", "6000000000", nullptr, "El Importe del Renglón 1 Está Fuera de Rango !!"},
        {"P", "10", "99999", "La Paridad de D Está Fuera de Rango !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        begin(f, "DIA");
        leaveNumber(f);
        header(f);
        Sele_cbx(combo(f, "Mone_cbx"), QLatin1String(c.currency));
        sale(f, QLatin1String(c.amount), QLatin1String(c.amount));
        if (c.rate) {
            auto* rates = find<QTableWidget>(f, "Pari_hoj");
            ASSERT_EQ(rates->rowCount(), 1);
            rates->setCurrentCell(0, 2);
            QTest::keyClick(rates, Qt::Key_Delete);
            QTest::keyClicks(rates, QLatin1String(c.rate));
            rates->setCurrentCell(0, 1);
        }
        scriptedUi().expect(QString::fromUtf8(c.told));
        accept(f);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    }
}

// An amount of a line that does not read, is below zero or does not fit its column is refused as
// it is left, stays as typed, and the entry is not saved with it.
TEST_F(Entries, ALineAmountThatDoesNotReadOrFitIsRefusedAndNeverSaved)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    const struct {
        const char* typed;
        const char* left; // what the left cell shows; the amount is refused unless it is "100,00"
    } cases[] = {{"-5", "-5"}, {"abc", "ABC"},   {"1,234.56", "1,234.56"}, {"1e5", "1E5"}, {"12345678901", nullptr},
                 {"", ""},     {"100", "100,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        begin(f, "DIA");
        leaveNumber(f);
        header(f);
        const bool blank = !*c.typed;
        const bool readable = blank || !c.left || QLatin1String(c.left) == QLatin1String("100,00");
        if (!readable)
            scriptedUi().expect(QStringLiteral("Importe Incorrecto !!"));
        cell(f, 0, 0, QStringLiteral("11"));
        cell(f, 0, 3, QLatin1String(c.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        if (c.left) {
            EXPECT_EQ(lines(f)->item(0, 3)->text(), QLatin1String(c.left));
        }
        cell(f, 1, 0, QStringLiteral("41"));
        cell(f, 1, 4, QStringLiteral("100"));
        if (QLatin1String(c.typed) == QLatin1String("100")) {
            confirm(f);
            EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("1"));
            continue;
        }
        scriptedUi().expect(blank    ? QStringLiteral("El Renglón 1 del Asiento no Tiene Importe !!")
                            : c.left ? QStringLiteral("Importe Incorrecto !!")
                                     : QStringLiteral("El Importe del Renglón 1 Está Fuera de Rango !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    }
}

// A line text takes every Spanish letter, shown and stored upper-cased; one longer than its
// column is refused as its cell is left and at "Aceptar", kept whole as typed, and never cut.
TEST_F(Entries, ALineTextTakesEverySpanishLetterAndOneLongerThanItsColumnIsRefusedNotCut)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    QTableWidget* g = lines(f);
    const auto lineText = [&](int row, const QString& text) {
        g->setFocus();
        g->setCurrentCell(row, 5);
        type(f, QStringLiteral("Cuen_hoj"), text);
        g->setCurrentCell(row, 0);
        pump();
    };
    const QString words = QStringLiteral("ACCIÓN ÚNICA PINGÜINO ÑANDÚ ÁÉÍÓÚÜÑ");
    lineText(0, QStringLiteral("acción única pingüino ñandú ÁÉÍÓÚÜÑ"));
    EXPECT_EQ(g->item(0, 5)->text(), words);

    const QString refusal = QStringLiteral("Detalle Adicional no Puede Tener Más de 64 Caracteres !!");
    const QString longer = QString(64, u'Ñ') + QStringLiteral("X");
    scriptedUi().expect(refusal);
    lineText(1, longer);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(g->item(1, 5)->text(), longer) << "the text is kept as typed";
    scriptedUi().expect(refusal);
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(g->item(1, 5)->text(), longer);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));

    // Shortened by the user to what the column holds, the line is stored as it stands.
    g->setFocus();
    g->setCurrentCell(1, 5);
    QTest::keyClick(g, Qt::Key_Backspace);
    g->setCurrentCell(1, 0);
    pump();
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(obse_asc, '|' order by item_asc) from [ASIENTOS_CUEN]")),
              words + QLatin1Char('|') + QString(64, u'Ñ'));
}

// A line text longer than its column, opened in the line panel, shows whole there: " V" refuses
// it with the house message and writes nothing back, and "Aceptar" refuses the entry. Shortened
// in the panel to what the column holds, the line is written and stored as it stands.
TEST_F(Entries, ALineTextLongerThanItsColumnOpenedInThePanelIsRefusedNotCut)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    const QString refusal = QStringLiteral("Detalle Adicional no Puede Tener Más de 64 Caracteres !!");
    QTableWidget* g = lines(f);
    auto* text = box(f, "Cuen_dat(5)");
    const auto panelOk = [&] {
        QTest::mouseClick(find<QPushButton>(f, "Cuen_acc_ok"), Qt::LeftButton);
        pump();
    };
    for (const int size : {65, 200}) {
        SCOPED_TRACE(size);
        run(QStringLiteral("delete from [ASIENTOS_CUEN]"));
        run(QStringLiteral("delete from [ASIENTOS_DETA]"));
        run(QStringLiteral("delete from [ASIENTOS_PRIN]"));
        newSale(f);
        const QString longer = QString(size - 1, u'Ñ') + QStringLiteral("X");
        scriptedUi().expect(refusal);
        g->setFocus();
        g->setCurrentCell(1, 5);
        type(f, QStringLiteral("Cuen_hoj"), longer);
        g->setCurrentCell(1, 0);
        pump();
        ASSERT_TRUE(scriptedUi().allShown());

        tool(f, QStringLiteral("Abrir"));
        pump();
        EXPECT_EQ(text->text(), longer) << "the panel shows the line's text whole";
        scriptedUi().expect(refusal);
        panelOk();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_TRUE(find<QGroupBox>(f, "Cuen_act")->isVisible()) << "the refused line stays in the panel";
        EXPECT_EQ(g->item(1, 5)->text(), longer) << "nothing is written back";
        EXPECT_EQ(text->text(), longer);
        QTest::mouseClick(find<QPushButton>(f, "Cuen_acc_nok"), Qt::LeftButton);
        pump();

        scriptedUi().expect(refusal);
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));

        // Shortened in the panel to what the column holds, the box takes no more than that again.
        g->setCurrentCell(1, 0);
        tool(f, QStringLiteral("Abrir"));
        pump();
        text->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(text, Qt::Key_End);
        for (int i = 64; i < size; ++i)
            QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClicks(text, QStringLiteral("Z"));
        EXPECT_EQ(text->text(), QString(64, u'Ñ'));
        panelOk();
        EXPECT_FALSE(find<QGroupBox>(f, "Cuen_act")->isVisible());
        EXPECT_EQ(g->item(1, 5)->text(), QString(64, u'Ñ'));
        confirm(f);
        EXPECT_EQ(q(QStringLiteral("select string_agg(coalesce(obse_asc, '-'), '|' order by item_asc) from "
                                   "[ASIENTOS_CUEN]")),
                  QStringLiteral("-|") + QString(64, u'Ñ'));
    }
}

// A line of any amount its column holds, shown through the amount mask longer than the amount
// boxes take, opens whole in the line panel: " V" at once takes it unchanged, and it is edited
// there (an amount retyped, a text added); the entry is stored with what was typed.
TEST_F(Entries, ALineOfAnyAmountItsColumnHoldsIsTakenUnchangedAndEditedInThePanel)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    const QString grouped = QStringLiteral("###,###,##0.00");
    const struct {
        QString mask;
        const char *typed, *shown, *stored;
    } cases[] = {
        {grouped, "1234567,89", "1.234.567,89", "1234567.89"},
        {grouped, "12345678,90", "12.345.678,90", "12345678.90"},
        {grouped, "9999999999,99", "9.999.999.999,99", "9999999999.99"},
        // A new environment's mask does not group: eleven characters.
        {QStringLiteral("########0.00"), "12345678,90", "12345678,90", "12345678.90"},
    };
    QTableWidget* g = lines(f);
    auto* panel = find<QGroupBox>(f, "Cuen_act");
    const auto panelOk = [&] {
        QTest::mouseClick(find<QPushButton>(f, "Cuen_acc_ok"), Qt::LeftButton);
        pump();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const char* table : {"ASIENTOS_CUEN", "ASIENTOS_DETA", "ASIENTOS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
        inicio().Fevl_par = c.mask;
        const QString shown = QLatin1String(c.shown);
        begin(f, "DIA");
        leaveNumber(f);
        header(f);
        sale(f, QLatin1String(c.typed), QLatin1String(c.typed));
        ASSERT_EQ(g->item(0, 3)->text(), shown);
        ASSERT_EQ(g->item(1, 4)->text(), shown);

        g->setCurrentCell(0, 0);
        tool(f, QStringLiteral("Abrir"));
        pump();
        EXPECT_EQ(box(f, "Cuen_dat(3)")->text(), shown);
        panelOk();
        EXPECT_FALSE(panel->isVisible()) << "the line is taken as it was opened";
        EXPECT_EQ(g->item(0, 3)->text(), shown);

        g->setCurrentCell(1, 0);
        tool(f, QStringLiteral("Abrir"));
        pump();
        QLineEdit* credit = box(f, "Cuen_dat(4)");
        credit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(credit, Qt::Key_End);
        QTest::keyClick(credit, Qt::Key_Backspace);
        QTest::keyClicks(credit, shown.right(1));
        type(f, QStringLiteral("Cuen_dat(5)"), QStringLiteral("cobro"));
        panelOk();
        EXPECT_FALSE(panel->isVisible()) << "the line is taken as it was edited";
        EXPECT_EQ(g->item(1, 4)->text(), shown);
        EXPECT_EQ(g->item(1, 5)->text(), QStringLiteral("COBRO"));

        confirm(f);
        const QString v = QLatin1String(c.stored);
        EXPECT_EQ(stored(), QStringLiteral("DIA00000001 10/03 1100000000 %1 0.00 %1, DIA00000001 10/03 4100000000 0.00 "
                                           "%1 -%1")
                                .arg(v));
        EXPECT_EQ(q(QStringLiteral("select string_agg(coalesce(obse_asc, '-'), '|' order by item_asc) from "
                                   "[ASIENTOS_CUEN]")),
                  QStringLiteral("-|COBRO"));
    }
}

// A text pasted into the line panel in lower case shows upper-cased, as it is stored.
TEST_F(Entries, ALineTextPastedInThePanelShowsWhatIsStored)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    newSale(f);
    lines(f)->setCurrentCell(0, 0);
    tool(f, QStringLiteral("Abrir"));
    pump();
    auto* text = box(f, "Cuen_dat(5)");
    text->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("pago en señal, ñandú"));
    QTest::keySequence(text, QKeySequence::Paste);
    pump();
    EXPECT_EQ(text->text(), QStringLiteral("PAGO EN SEÑAL, ÑANDÚ"));
    QTest::mouseClick(find<QPushButton>(f, "Cuen_acc_ok"), Qt::LeftButton);
    pump();
    EXPECT_EQ(lines(f)->item(0, 5)->text(), QStringLiteral("PAGO EN SEÑAL, ÑANDÚ"));
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select obse_asc from [ASIENTOS_CUEN] where item_asc = 1")),
              QStringLiteral("PAGO EN SEÑAL, ÑANDÚ"));
}

// A line text is upper-cased letter by letter in the line panel: a letter without a capital of
// its own ("ß") stays, so that a text that fills its column is accepted and stored as it shows,
// never refused as longer than it is.
TEST_F(Entries, ALineTextIsStoredAsItShowsWithALetterWithoutACapital)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    newSale(f);
    QTableWidget* g = lines(f);
    auto* text = box(f, "Cuen_dat(5)");
    const auto panelText = [&](int row, const QString& typed) {
        g->setCurrentCell(row, 0);
        tool(f, QStringLiteral("Abrir"));
        pump();
        type(f, QStringLiteral("Cuen_dat(5)"), typed);
        const QString shown = text->text();
        QTest::mouseClick(find<QPushButton>(f, "Cuen_acc_ok"), Qt::LeftButton);
        pump();
        EXPECT_FALSE(find<QGroupBox>(f, "Cuen_act")->isVisible());
        return shown;
    };
    EXPECT_EQ(panelText(0, QStringLiteral("straße")), QStringLiteral("STRAßE"));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("STRAßE"));
    const QString full = QString(63, u'A') + QStringLiteral("ß");
    EXPECT_EQ(panelText(1, QString(63, u'a') + QStringLiteral("ß")), full);
    EXPECT_EQ(g->item(1, 5)->text(), full);
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(obse_asc, '|' order by item_asc) from [ASIENTOS_CUEN]")),
              QStringLiteral("STRAßE|") + full);
}

// A reopened entry whose last line is given a text longer than its column, the cell not left,
// is refused with the house message before the save: the server's refusal is never reached.
TEST_F(Entries, AReopenedEntrysLastLineLongerThanItsColumnIsRefusedBeforeTheSave)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    newSale(f);
    confirm(f);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN]")), QStringLiteral("2"));

    begin(f, "DIA", QStringLiteral("Abrir"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(f);
    QTableWidget* g = lines(f);
    ASSERT_EQ(g->rowCount(), 2);
    g->setFocus();
    g->setCurrentCell(g->rowCount() - 1, 5);
    type(f, QStringLiteral("Cuen_hoj"), QString(65, u'Q'));
    scriptedUi().expect(QStringLiteral("Detalle Adicional no Puede Tener Más de 64 Caracteres !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN] where obse_asc is not null")),
              QStringLiteral("0"));
}

TEST_F(Entries, ANumberedTypeDrawsItsNumberInsideTheSave)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "NUM");
    leaveNumber(f);
    header(f);
    // Amounts of a thousand and more read back whole.
    sale(f, QStringLiteral("1.234,50"), QStringLiteral("1234,5"));
    EXPECT_EQ(lines(f)->item(0, 3)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(lines(f)->item(0, 2)->text(), QStringLiteral("CAJA"));
    // Meanwhile another workstation took 42: the save draws 43.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 42"));
    confirm(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(),
              QStringLiteral("NUM00000043 10/03 1100000000 1234.50 0.00 1234.50, NUM00000043 10/03 4100000000 "
                             "0.00 1234.50 -1234.50"));
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN]")), QStringLiteral("43"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|NUM - 00000043"));
}

TEST_F(Entries, AForeignEntryIsConvertedOnceAndAZeroRateIsRefused)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("D"));
    EXPECT_EQ(box(f, "Pari_trb")->text(), QStringLiteral("2,000000"));
    sale(f, QStringLiteral("10"), QStringLiteral("10"));
    // The rates of the other currencies are typed in their column and kept with the entry.
    auto* rates = find<QTableWidget>(f, "Pari_hoj");
    ASSERT_EQ(rates->rowCount(), 1);
    rates->setCurrentCell(0, 2);
    QTest::keyClick(rates, Qt::Key_Delete);
    QTest::keyClicks(rates, QStringLiteral("3,5"));
    rates->setCurrentCell(0, 1);
    EXPECT_EQ(rates->item(0, 2)->text(), QStringLiteral("3,500000"));
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(mone_asp || pari_asp, ',' order by mone_asp) from [ASIENTOS_PARI]")),
              QStringLiteral("D3.500000,P1.000000"));
    const QString once = QStringLiteral("DIA00000001 10/03 1100000000 20.00 0.00 10.00, DIA00000001 10/03 4100000000 "
                                        "0.00 20.00 -10.00");
    EXPECT_EQ(stored(), once);

    // Opened again it shows its own currency's amounts, and saving it keeps them.
    begin(f, "DIA", QStringLiteral("Abrir"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(f);
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(lines(f)->item(0, 3)->text(), QStringLiteral("10,00"));
    confirm(f);
    EXPECT_EQ(stored(), once);

    // Without a rate on its date the entry would be stored as zeros; the other currency's rate of 0
    // shows empty.
    run(QStringLiteral("delete from [PARIDADE_PRIN]"));
    begin(f, "DIA");
    leaveNumber(f);
    ASSERT_EQ(rates->rowCount(), 1);
    EXPECT_EQ(rates->item(0, 2)->text(), QString());
    header(f);
    Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("D"));
    sale(f, QStringLiteral("10"), QStringLiteral("10"));
    scriptedUi().expect(QStringLiteral("Paridad Incorrecta, la Moneda del Asiento no Tiene Cotización a su Fecha !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("1"));

    // A rate past its column is told before the save, not by the server.
    box(f, "Pari_trb")->setText(QStringLiteral("99999"));
    scriptedUi().expect(QStringLiteral("La Paridad Está Fuera de Rango !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("1"));

    // A rate that is no number written whole stays as typed when it is left and stops the save.
    const QString told = QStringLiteral("Paridad no es un Número Válido !!");
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        box(f, "Pari_trb")->setFocus(Qt::TabFocusReason);
        box(f, "Pari_trb")->clear();
        type(f, QStringLiteral("Pari_trb"), QLatin1String(typed));
        scriptedUi().expect(told);
        key(f, Qt::Key_Tab);
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(box(f, "Pari_trb")->text(), QString::fromLatin1(typed).toUpper());
        scriptedUi().expect(told);
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("1"));
    }
    box(f, "Pari_trb")->setText(QStringLiteral("2"));
}

TEST_F(Entries, AClosingBringsItsOpeningOnTheNextDayWithTheSidesSwapped)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("10"), QStringLiteral("10"));
    confirm(f);
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    begin(f, "CIE");
    leaveNumber(f);
    header(f);
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2026, 6, 30));
    sale(f, QStringLiteral("500"), QStringLiteral("500"));
    find<QCheckBox>(f, "Cier_trb")->setChecked(true);
    // Both entries carry the related entries: the opening's links are not a second gathering.
    auto* related = find<QTableWidget>(f, "Rela_hoj");
    related->insertRow(0);
    related->setItem(0, 0, new QTableWidgetItem(QStringLiteral("DIA")));
    related->setItem(0, 1, new QTableWidgetItem(QStringLiteral("00000001")));
    confirm(f);
    EXPECT_EQ(stored(), QStringLiteral("CIE00000001 30/06 1100000000 500.00 0.00 500.00, CIE00000001 30/06 4100000000 "
                                       "0.00 500.00 -500.00, CIE00000002 01/07 1100000000 0.00 500.00 -500.00, "
                                       "CIE00000002 01/07 4100000000 500.00 0.00 500.00, DIA00000001 10/03 1100000000 "
                                       "10.00 0.00 10.00, DIA00000001 10/03 4100000000 0.00 10.00 -10.00"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(a.asie_asi || '>' || b.asie_asi, ',' order by a.asie_asi) from "
                               "[ASIENTOS_RELA] r join [ASIENTOS_PRIN] a on a.asie_rgt = r.asie_rgt join "
                               "[ASIENTOS_PRIN] b on b.asie_rgt = r.asie_rgt_rela")),
              QStringLiteral("CIE00000001>DIA00000001,CIE00000002>DIA00000001"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(deta_trb, ',' order by deta_trb) from [TRABAJOS_PRIN]")),
              QStringLiteral("CIE - 00000001,CIE - 00000002"));
}

TEST_F(Entries, TheDateWindowAndTheTicksAndCancellation)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2027, 1, 1));
    scriptedUi().expect(QStringLiteral("Fecha Fuera del Rango Permitido !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("0"));
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2026, 12, 31));
    confirm(f);
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN]")), QStringLiteral("2"));

    // A tick stays through a re-save.
    run(QStringLiteral("update [ASIENTOS_CUEN] set fech_asc_conc = '2026-03-01 10:00' where item_asc = 1"));
    begin(f, "DIA", QStringLiteral("Abrir"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(f);
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN] where fech_asc_conc is not null")),
              QStringLiteral("1"));

    // Cancelled, the entry stays with its detail (queries show it cancelled) and loses its lines.
    begin(f, "DIA", QStringLiteral("Anular"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(f);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_VIEW] where anul is not null")), QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN]")), QStringLiteral("0"));

    // Opened again, given lines and confirmed, the cancelled entry takes none back and logs nothing.
    const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
    begin(f, "DIA", QStringLiteral("Abrir"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    leaveNumber(f);
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    scriptedUi().expect(QStringLiteral("El Asiento Está Anulado, No es Posible Modificarlo !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN]")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

// A cancelled entry is told when its number is left in the related entries' panel, shows nothing
// to take and is not related.
TEST_F(Entries, ACancelledEntryIsNotTakenAsARelatedEntry)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    confirm(f);
    run(QStringLiteral("update [ASIENTOS_PRIN] set anul = now()"));
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
    for (QAction* a : find<QToolBar>(f, "Rela_bar")->actions())
        if (a->data().toString() == Act::Nuevo)
            a->trigger();
    pump();
    ASSERT_TRUE(find<QWidget>(f, "Rela_act")->isVisible());
    enter(f, "Rela_dat(0)", QStringLiteral("DIA"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    enter(f, "Rela_dat(1)", QStringLiteral("1"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Rela_dat(2)")->text().isEmpty());
    find<QPushButton>(f, "Rela_acc_ok")->click();
    pump();
    EXPECT_EQ(find<QTableWidget>(f, "Rela_hoj")->rowCount(), 0);
}

// An entry a document posted is changed through its document only: "Abrir" of it here is refused
// and nothing is written or logged.
TEST_F(Entries, AnEntryPostedFromADocumentIsNotOpenedForChanges)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    confirm(f);
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, asie_rgt) select sucu_asi, "
                       "'FAA0001-00000001', asie_rgt from [ASIENTOS_PRIN]"));
    const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
    begin(f, "DIA", QStringLiteral("Abrir"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(f);
    scriptedUi().expect(QStringLiteral(
        "Asiento Generado por el Sistema, Sólo es Posible Abrir Aquellos Incorporados en Forma Manual !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN]")), QStringLiteral("2"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

TEST_F(Entries, ThePrinterIsAskedForBeforeTheConfirmationIsTold)
{
    inicio().Exit_par = true;
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), Answer::Cancel);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN]")), QStringLiteral("1"));

    // A cancellation prints nothing: only the confirmation is told.
    begin(f, "DIA", QStringLiteral("Anular"));
    box(f, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(f);
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN] where anul is not null")), QStringLiteral("1"));
}

TEST_F(Entries, PastesOfBalancesAndOfAModel)
{
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    sale(f, QStringLiteral("150"), QStringLiteral("150"));
    confirm(f);

    // The closing proposal leaves every account at zero and ticks the opening.
    begin(f, "CIE");
    leaveNumber(f);
    header(f);
    tool(f, QStringLiteral("CerrarAbrir"));
    QTableWidget* g = lines(f);
    EXPECT_TRUE(find<QCheckBox>(f, "Cier_trb")->isChecked());
    ASSERT_GE(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text() + QLatin1Char('|') + g->item(0, 3)->text() + QLatin1Char('|')
                  + g->item(0, 4)->text(),
              QStringLiteral("1100000000||150,00"));
    EXPECT_EQ(g->item(1, 0)->text() + QLatin1Char('|') + g->item(1, 3)->text() + QLatin1Char('|')
                  + g->item(1, 4)->text(),
              QStringLiteral("4100000000|150,00|"));
    tool(f, QStringLiteral("Pegar"));
    EXPECT_FALSE(find<QCheckBox>(f, "Cier_trb")->isChecked());

    // A model longer than the grid keeps every line and gives its assignment to an entry without one.
    run(QStringLiteral("insert into [ASIEMODE_PRIN] (asmo_asm, nomb_asm, afec_rgt) select '0001', 'VENTA', afec_rgt "
                       "from [AFECTACI_PRIN]"));
    run(QStringLiteral("insert into [ASIEMODE_CUEN] (asmo_rgt, item_amc, cuen_rgt) select m.asmo_rgt, row_number() "
                       "over (order by c.cuen_cta), c.cuen_rgt from [ASIEMODE_PRIN] m, [CUENTAS_PRIN] c"));
    combo(f, "Afec_cbx")->setCurrentIndex(-1);
    g->setRowCount(1);
    tool(f, QStringLiteral("PegarExistencias"));
    Sele_cbx(combo(f, "Asmo_cbx"), QStringLiteral("0001"));
    find<QPushButton>(f, "Asmo_acc_ok")->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("VENTAS"));
    EXPECT_EQ(Codi_cbx(combo(f, "Afec_cbx")).text(), q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
}

TEST_F(Entries, TheSavedEntryIsPrintedFromWhatWasStored)
{
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmASIE"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    QByteArray printed;
    QString printer;
    registerTemplateStep(QStringLiteral("ZERN"),
                         [&](workbook::Workbook& b) { printed = b.saveBytes().value_or(QByteArray()); });
    outputHooks().convert = [](const QString& input, Office::Kind, const QString& out, QString*) {
        QDir().mkpath(out);
        const QString file = out + QStringLiteral("/") + QFileInfo(input).fileName();
        QFile::remove(file);
        QFile::copy(input, file);
        return file;
    };
    outputHooks().print = [&](const QString&, const QString&, int, QString*) {
        printer = QStringLiteral("printed");
        return true;
    };
    inicio().Sali_par = QStringLiteral("PANTALLA");
    Form* f = diary();
    ASSERT_TRUE(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    box(f, "Refe_trb")->setText(QStringLiteral("apertura"));
    cell(f, 0, 0, QStringLiteral("41"));
    cell(f, 0, 4, QStringLiteral("100"));
    cell(f, 1, 0, QStringLiteral("11"));
    cell(f, 1, 3, QStringLiteral("100"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), Answer::Ok);
    accept(f);
    registerTemplateStep(QStringLiteral("ZERN"), {});
    resetOutputHooks();
    EXPECT_EQ(printer, QStringLiteral("printed"));
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("PANTALLA"));
    workbook::Workbook b;
    ASSERT_TRUE(b.loadBytes(printed));
    // The debit line first, whatever the grid's order.
    EXPECT_EQ(rowTexts(b.sheet(1), 5, 2), (QStringList{QStringLiteral("1100000000"), QStringLiteral("CAJA")}));
    EXPECT_EQ(rowTexts(b.sheet(1), 6, 2), (QStringList{QStringLiteral("4100000000"), QStringLiteral("VENTAS")}));
    EXPECT_EQ(underlinedColumns(b.sheet(1), 6, 4), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(rowTexts(b.sheet(2), 1, 3),
              (QStringList{QStringLiteral("A"), QStringLiteral("DIA00000001"), QStringLiteral("DIA")}));
    EXPECT_EQ(rowTexts(b.sheet(2), 3, 1), QStringList{QStringLiteral("APERTURA")});
}

TEST_F(Entries, ASummaryGathersItsBaseEntriesOnceWithTheirTotalsPerAccount)
{
    run(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('RES', 'RESUMEN', 'R')"));
    Form* f = diary();
    ASSERT_TRUE(f);
    // The base entries lie on the summary's first and last days.
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2026, 3, 1));
    sale(f, QStringLiteral("100"), QStringLiteral("100"));
    confirm(f);
    begin(f, "DIA");
    leaveNumber(f);
    header(f);
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2026, 3, 31));
    cell(f, 0, 0, QStringLiteral("41"));
    cell(f, 0, 3, QStringLiteral("50"));
    cell(f, 1, 0, QStringLiteral("11"));
    cell(f, 1, 4, QStringLiteral("50"));
    confirm(f);
    f->close();
    pump();

    Form* r = openCode("RFAC", "FrmASIE");
    ASSERT_TRUE(r);
    EXPECT_TRUE(find<QGroupBox>(r, "Peri_frm")->isVisibleTo(r));
    begin(r, "RES");
    leaveNumber(r);
    header(r);
    box(r, "Fini_trb")->setText(QStringLiteral("01/03/2026"));
    box(r, "Ffin_trb")->setText(QStringLiteral("31/03/2026"));
    Sele_cbx(combo(r, "Tasr_cbx"), QStringLiteral("DIA"));
    combo(r, "Tasr_cbx")->setFocus(Qt::TabFocusReason);
    box(r, "Refe_trb")->setFocus(Qt::TabFocusReason);
    pump();
    auto* related = find<QTableWidget>(r, "Rela_hoj");
    ASSERT_EQ(related->rowCount(), 2);
    QTableWidget* g = lines(r);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text() + QLatin1Char('|') + g->item(0, 3)->text() + QLatin1Char('|')
                  + g->item(0, 4)->text(),
              QStringLiteral("1100000000|100,00|50,00"));
    EXPECT_EQ(g->item(1, 0)->text() + QLatin1Char('|') + g->item(1, 3)->text() + QLatin1Char('|')
                  + g->item(1, 4)->text(),
              QStringLiteral("4100000000|50,00|100,00"));
    confirm(r);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_RELA]")), QStringLiteral("2"));
    EXPECT_EQ(q(QStringLiteral("select to_char(fech_asd_inic, 'DD/MM') || '-' || to_char(fech_asd_fina, 'DD/MM') from "
                               "[ASIENTOS_DETA] d join [ASIENTOS_PRIN] a on a.asie_rgt = d.asie_rgt where a.asie_asi = "
                               "'RES00000001'")),
              QStringLiteral("01/03-31/03"));

    // Gathered once: a second summary finds nothing left.
    begin(r, "RES");
    leaveNumber(r);
    header(r);
    box(r, "Fini_trb")->setText(QStringLiteral("01/03/2026"));
    box(r, "Ffin_trb")->setText(QStringLiteral("31/03/2026"));
    Sele_cbx(combo(r, "Tasr_cbx"), QStringLiteral("DIA"));
    combo(r, "Tasr_cbx")->setFocus(Qt::TabFocusReason);
    box(r, "Refe_trb")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(related->rowCount(), 0);

    // Nor can another entry link to one already gathered.
    related->insertRow(0);
    related->setItem(0, 0, new QTableWidgetItem(QStringLiteral("DIA")));
    related->setItem(0, 1, new QTableWidgetItem(QStringLiteral("00000001")));
    scriptedUi().expect(QStringLiteral("El Asiento DIA00000001 ya Está Relacionado con Otro Asiento !!"));
    accept(r);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN] where asie_asi = 'RES00000002'")),
              QStringLiteral("0"));
    EXPECT_EQ(r->action(), QStringLiteral("Nuevo"));

    // A gathered entry saved again keeps its link, and its summary follows its new amounts.
    Form* d = diary();
    ASSERT_TRUE(d);
    begin(d, "DIA", QStringLiteral("Abrir"));
    box(d, "Nume_trb")->setText(QStringLiteral("1"));
    leaveNumber(d);
    ASSERT_TRUE(d->Datos()->isEnabled());
    QTableWidget* dl = lines(d);
    for (int row : {0, 1}) {
        dl->setFocus();
        dl->setCurrentCell(row, row == 0 ? 3 : 4);
        QTest::keyClick(dl, Qt::Key_Delete);
        QTest::keyClicks(dl, QStringLiteral("150"));
    }
    dl->setCurrentCell(0, 0);
    pump();
    confirm(d);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_RELA]")), QStringLiteral("2"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(c.cuen_cta || ' ' || l.debe_asc || ' ' || l.habe_asc, ', ' order by "
                               "c.cuen_cta) from [ASIENTOS_CUEN] l join [ASIENTOS_PRIN] a on a.asie_rgt = l.asie_rgt "
                               "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where a.asie_asi = 'RES00000001'")),
              QStringLiteral("1100000000 150.00 50.00, 4100000000 50.00 150.00"));
}

} // namespace
} // namespace velmor::test
