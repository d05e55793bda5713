// The fund movements of a period with their opening balance and totals, and the imputations they
// are booked under.
#include "core/literals.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/sheet.h"
#include "framework/templates.h"
#include "funds/fundvoucher.h"
#include "support/masterform.h"
#include "support/painting.h"
#include "support/workbookrows.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Runs the fund forms from their menu codes over a handful of movements, tickets and budgets, and
// compares what their lists show and what they store. movement() writes rows straight into the
// table, refresh() triggers the form's update action and rows() turns the list into text lines, so
// a query test goes in that order: write, set the period, refresh, compare. The entry forms are
// typed into and accepted, then checked in the database. The voucher tests replace the printer
// with a counter, and put the output hooks back and close the template at their end.
class Funds : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"FONDOS_PRIN", "PRESUPUE_PRIN", "APLICACI_PRIN", "FORMPAGO_PRIN"});
        run(QStringLiteral("insert into [FORMPAGO_PRIN] (fpag_fpg, nomb_fpg) values ('E', 'EFECTIVO'), "
                           "('T', 'TARJETA')"));
        // movi_apl is the direction of the money: 1 for what comes in, -1 for what goes out.
        run(QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, movi_apl) values ('0001', 'COSEGUROS', "
                           "1), ('0002', 'LIMPIEZA', -1)"));
        // The lists show the user's name, not the code the movements are stored with.
        run(QStringLiteral("update [USUARIOS_PRIN] set nomb_usu = 'ADMINISTRADOR' where usua_usu = 'ADMIN'"));
    }
    // A movement of the imputation by the logged user.
    static void movement(const char* number, const char* imputation, const QString& when, int sense, const char* amount,
                         const char* payment = "E", bool cancelled = false)
    {
        // The imputation's key is looked up by its code, so a code that does not exist writes no
        // row and raises no error. The number is used twice, as itself and in the note "MOV
        // 00000001". The values go in through a single arg call, so a percent sign in one of them
        // is not taken for a place to fill.
        run(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, apli_rgt, fech_fnd, movi_fnd, fpag_fnd, impo_fnd, "
                           "usua_fnd, obse_fnd, anul) select %1, apli_rgt, %2, %3, %4, %5, 'ADMIN', 'MOV ' || %1, %6 "
                           "from [APLICACI_PRIN] where apli_apl = %7")
                .arg(Lite_txt(QLatin1String(number)), Lite_txt(when), QString::number(sense),
                     Lite_txt(QLatin1String(payment)), QLatin1String(amount),
                     cancelled ? QStringLiteral("now()") : QStringLiteral("Null"),
                     Lite_txt(QLatin1String(imputation))));
    }
    static void refresh(Form* f)
    {
        // The action is recognised by its data and not by its caption. A bar without it triggers
        // nothing, and the list would stay as it was.
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == Act::Actualizar)
                a->trigger();
        pump();
    }
    static QStringList rows(Form* f)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            // The first nine columns, trimmed, so an empty cell shows as nothing between two bars.
            for (int c = 0; c < 9; ++c)
                cells << list->topLevelItem(i)->text(c).trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(Funds, EveryFormOpensFromItsMenuCode)
{
    const std::pair<const char*, const char*> forms[] = {{"PR", "IMPUTACIONES"},
                                                         {"PA", "MOVIMIENTOS DE FONDOS"},
                                                         {"PC", "PRESUPUESTOS DE MOVIMIENTO DE FONDOS"},
                                                         {"PNAB", "CONSULTA DE MOVIMIENTOS DE FONDOS"},
                                                         {"PNAD", "CONSULTA ANUAL DE MOVIMIENTOS DE FONDOS"},
                                                         {"PND", "CONSULTA COMPARATIVO ANUAL PRESUPUESTADO - REAL"},
                                                         {"PNF", "CONSULTA DE EMISIÓN DE TICKETS"}};
    for (const auto& [code, caption] : forms) {
        SCOPED_TRACE(code);
        Abre_prs(QLatin1String(code));
        pump();
        // The form just opened is the last one. The previous round closed its own, so a code that
        // opens nothing leaves the list without forms and stops the test here.
        Form* f = frame->forms().isEmpty() ? nullptr : frame->forms().last();
        ASSERT_TRUE(f);
        // The caption goes on with the environment in brackets, so the comparison stops at " (".
        EXPECT_EQ(f->title().section(QStringLiteral(" ("), 0, 0), QString::fromUtf8(caption));
        f->Cier_frm();
        pump();
    }
}

TEST_F(Funds, ThePeriodsMovementsCarryTheBalanceAndCancelledOnesMoveNothing)
{
    // The first two movements fall before the period. Number 1 makes the opening balance of
    // 500,00; number 2 is cancelled and takes nothing from it.
    movement("00000001", "0001", QStringLiteral("2026-06-30 10:00"), 1, "500.00");
    movement("00000002", "0002", QStringLiteral("2026-06-30 11:00"), -1, "120.50", "E", true);
    // The ends of the period: midnight of the first day and 23:59 of the last both count, while
    // number 6, on the day after, is left out.
    movement("00000003", "0001", QStringLiteral("2026-07-01 00:00"), 1, "1234.50", "T");
    movement("00000004", "0002", QStringLiteral("2026-07-02 23:59"), -1, "34.50");
    movement("00000005", "0002", QStringLiteral("2026-07-02 09:00"), -1, "10.00", "E", true);
    movement("00000006", "0001", QStringLiteral("2026-07-03 08:00"), 1, "99.00");

    Form* f = openCode("PNAB", "FrmCFND");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title().section(QStringLiteral(" ("), 0, 0), QStringLiteral("CONSULTA DE MOVIMIENTOS DE FONDOS"));
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 7, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 7, 2));
    refresh(f);
    // The balance runs on from the opening one: 500,00 + 1234,50 = 1734,50, less 34,50 = 1700,00.
    // The totals add up the period's two columns without the opening balance and show no balance.
    EXPECT_EQ(rows(f), (QStringList{QStringLiteral("|||Saldo Inicial||||500,00|"),
                                    QStringLiteral("00000003|01/07/2026|ADMINISTRADOR|COSEGUROS|TARJETA|1234,50||"
                                                   "1734,50|MOV 00000003"),
                                    QStringLiteral("00000004|02/07/2026|ADMINISTRADOR|LIMPIEZA|EFECTIVO||34,50|1700,00|"
                                                   "MOV 00000004"),
                                    QStringLiteral("|||T O T A L  E S||1234,50|34,50||")}));

    // The list into the movements' sheet, the period in B above it.
    QTemporaryDir templates;
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FrmCFND"));
    workbook::Workbook out;
    // savedSheet is handed the steps that save from the form and the path of the file; the sheet
    // it returns is checked below. The workbook is declared outside the call because the sheet is
    // read after it.
    workbook::Sheet* s = savedSheet(
        [&] {
            for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
                if (a->data().toString() == Act::Guardar)
                    a->trigger();
            pump();
        },
        templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Movimientos"));
    EXPECT_EQ(s->value(3, 2).text(), QStringLiteral("01/07/2026 - 02/07/2026"));
    // Row 6 holds the list's second line, the first movement, with amounts as the list shows them.
    // Row 8, two lines further on, is the totals line and is underlined across its nine columns.
    EXPECT_EQ(rowTexts(s, 6, 9), (QStringList{"00000003", "01/07/2026", "ADMINISTRADOR", "COSEGUROS", "TARJETA",
                                              "1234,50", "", "1734,50", "MOV 00000003"}));
    EXPECT_EQ(underlinedColumns(s, 8, 9).size(), 9);
    // The hooks are put back and the template closed before the period changes, while the
    // temporary folder still exists.
    resetOutputHooks();
    plantilla().close();

    // An empty period: the opening balance and empty totals.
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 8, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 8, 31));
    refresh(f);
    // By August everything not cancelled has gone into the opening balance: 500,00 + 1234,50 -
    // 34,50 + 99,00 = 1799,00.
    EXPECT_EQ(rows(f),
              (QStringList{QStringLiteral("|||Saldo Inicial||||1799,00|"), QStringLiteral("|||T O T A L  E S|||||")}));

    // Narrowed to some imputations or forms of payment, picked in the painting window: only their
    // movements, from their own opening balance.
    const struct {
        QStringList imputations, payments; // none: all of them
        // The opening balance is narrowed as well. For imputation 0002 it is blank, as its one
        // earlier movement is cancelled, and the balance goes to -34,50. For cash it is 500,00 and
        // ends at 465,50. For 0001 in cash it is 500,00 with no movement, since number 3 was paid
        // by card.
        QStringList shown;
    } narrowed[] = {
        {{"0002"},
         {},
         {"|||Saldo Inicial|||||", "00000004|02/07/2026|ADMINISTRADOR|LIMPIEZA|EFECTIVO||34,50|-34,50|MOV 00000004",
          "|||T O T A L  E S|||34,50||"}},
        {{},
         {"T"},
         {"|||Saldo Inicial|||||", "00000003|01/07/2026|ADMINISTRADOR|COSEGUROS|TARJETA|1234,50||1234,50|MOV 00000003",
          "|||T O T A L  E S||1234,50|||"}},
        {{},
         {"E"},
         {"|||Saldo Inicial||||500,00|",
          "00000004|02/07/2026|ADMINISTRADOR|LIMPIEZA|EFECTIVO||34,50|465,50|MOV 00000004",
          "|||T O T A L  E S|||34,50||"}},
        {{"0001"}, {"E"}, {"|||Saldo Inicial||||500,00|", "|||T O T A L  E S|||||"}},
    };
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 7, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 7, 2));
    for (const auto& n : narrowed) {
        SCOPED_TRACE((n.imputations.join(',') + " / " + n.payments.join(',')).toStdString());
        // Both selections are painted in each round, the empty ones too, because the form is the
        // same throughout and would keep what the round before picked.
        paint(find<QPushButton>(f, "Pint_imp"), n.imputations);
        paint(find<QPushButton>(f, "Pint_fpg"), n.payments);
        EXPECT_TRUE(scriptedSeams().allUsed());
        refresh(f);
        EXPECT_EQ(rows(f), n.shown);
    }
}

TEST_F(Funds, TheYearByMonthListsEveryImputationOnceAndItsTotals)
{
    // An imputation without movements, to see that it is listed with empty cells and not left out.
    run(QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, movi_apl) values ('0003', 'ALQUILER', -1)"));
    movement("00000001", "0001", QStringLiteral("2026-01-10 10:00"), 1, "100.00");
    movement("00000002", "0001", QStringLiteral("2026-03-10 10:00"), 1, "50.00");
    movement("00000003", "0002", QStringLiteral("2026-02-10 10:00"), -1, "30.00");
    // Two that must not count in 2026: a cancelled one in February and one dated the last day of
    // 2025.
    movement("00000004", "0002", QStringLiteral("2026-02-11 10:00"), -1, "99.00", "E", true);
    movement("00000005", "0001", QStringLiteral("2025-12-31 10:00"), 1, "7.00");
    Form* f = openCode("PNAD", "FrmCFND");
    ASSERT_TRUE(f);
    box(f, "Anio_trb")->setText(QStringLiteral("2026"));
    refresh(f);
    QStringList shown;
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        // The code, the name, January to March and, in column 14, the year's total.
        for (int c : {0, 1, 2, 3, 4, 14})
            cells << list->topLevelItem(i)->text(c).trimmed();
        shown << cells.join(u'|');
    }
    // The imputations come by name, so 0003 ALQUILER is ahead of 0001 COSEGUROS. Outflows are
    // negative here, and a blank line parts them from the totals: 100,00 - 30,00 + 50,00 = 120,00.
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("0003|ALQUILER||||"), QStringLiteral("0001|COSEGUROS|100,00||50,00|150,00"),
                           QStringLiteral("0002|LIMPIEZA||-30,00||-30,00"), QStringLiteral("|||||"),
                           QStringLiteral("|TOTALES|100,00|-30,00|50,00|120,00")}));
}

TEST_F(Funds, TheTicketsOfAPeriodLeaveCancelledOnesOutAndCountTheRest)
{
    // The tickets are not among the tables given to start(), so they are emptied here.
    run(QStringLiteral("delete from [TICKETS_PRIN]"));
    const int patient =
        fixture::patient({.number = QStringLiteral("000000000077"), .name = QStringLiteral("PAZ, LUIS")});
    const auto ticket = [&](const char* number, const char* when, int sense, const char* amount,
                            bool cancelled = false) {
        run(QStringLiteral("insert into [TICKETS_PRIN] (tick_tck, paci_rgt, fech_tck, movi_tck, fpag_tck, impo_tck, "
                           "usua_tck, anul) values (%1, %2, %3, %4, 'E', %5, 'ADMIN', %6)")
                .arg(Lite_txt(QLatin1String(number)), QString::number(patient), Lite_txt(QLatin1String(when)),
                     QString::number(sense), QLatin1String(amount),
                     cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
    };
    // Before the period an incoming and an outgoing ticket open the balance at 25,00; the day after
    // it counts nowhere.
    ticket("00000001", "2026-06-30 10:00", 1, "40.00");
    ticket("00000002", "2026-06-30 11:00", 1, "60.00", true);
    ticket("00000005", "2026-06-30 23:59", -1, "15.00");
    ticket("00000003", "2026-07-01 09:00", 1, "25.00");
    ticket("00000004", "2026-07-01 23:59", -1, "5.00");
    ticket("00000006", "2026-07-02 00:00", 1, "70.00");
    Form* f = openCode("PNF", "FrmCFND");
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 7, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 7, 1));
    refresh(f);
    QStringList shown;
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c : {1, 2, 3, 4, 7, 8, 9})
            cells << list->topLevelItem(i)->text(c).trimmed();
        shown << cells.join(u'|');
    }
    // The balance goes 25,00 + 25,00 = 50,00 and then 50,00 - 5,00 = 45,00. In the totals line the
    // last column is no balance: it is the number of tickets listed, two, written as 2,00.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("||SALDO INICIAL||||25,00"),
                                  QStringLiteral("00000003|01/07/2026|ADMINISTRADOR|PAZ, LUIS|25,00||50,00"),
                                  QStringLiteral("00000004|01/07/2026|ADMINISTRADOR|PAZ, LUIS||5,00|45,00"),
                                  QStringLiteral("||TOTALES||25,00|5,00|2,00")}));
}

TEST_F(Funds, BudgetAgainstActualStatesEachInTheImputationsOwnDirection)
{
    // Pairs imputation 0002 with two months, which gives it a budget of 100 in January and another
    // in March.
    run(QStringLiteral("insert into [PRESUPUE_PRIN] (apli_rgt, fech_pmf, impo_pmf) select apli_rgt, m::date, 100 from "
                       "[APLICACI_PRIN], (values ('2026-01-01'), ('2026-03-01')) v(m) where apli_apl = '0002'"));
    movement("00000001", "0002", QStringLiteral("2026-02-10 10:00"), -1, "80.00");
    movement("00000002", "0002", QStringLiteral("2026-03-10 10:00"), -1, "120.00");
    movement("00000003", "0002", QStringLiteral("2026-03-11 10:00"), 1, "20.00");
    Form* f = openCode("PND", "FrmCFND");
    ASSERT_TRUE(f);
    box(f, "Anio_trb")->setText(QStringLiteral("2026"));
    refresh(f);
    QStringList shown;
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        // The name, the letter of the line, January to March and, in column 15, the year's total.
        for (int c : {1, 2, 3, 4, 5, 15})
            cells << list->topLevelItem(i)->text(c).trimmed();
        shown << cells.join(u'|');
    }
    // An outflow of 80 under an outflow imputation is 80, an inflow of 20 under it -20.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("COSEGUROS|P||||"), QStringLiteral("COSEGUROS|R||||"),
                                  QStringLiteral("COSEGUROS|D||||"), QStringLiteral("LIMPIEZA|P|100,00||100,00|200,00"),
                                  QStringLiteral("LIMPIEZA|R||80,00|100,00|180,00"),
                                  QStringLiteral("LIMPIEZA|D|-100,00|80,00||")}));
}

TEST_F(Funds, AnImputationInUseIsNotDeleted)
{
    movement("00000001", "0002", QStringLiteral("2026-06-30 10:00"), -1, "10.00");
    Form* f = openCode("PR", "FrmIMPC");
    ASSERT_TRUE(f);
    // The new imputation gets just a name. It is stored in capitals, and the fields left alone
    // become an outflow, no form of payment and 0 in cont_apl_pres.
    openRecord(f, QStringLiteral("Nuevo"), "Impc_trb", QStringLiteral("0003"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("honorarios"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select nomb_apl || ':' || movi_apl || ':' || coalesce(fpag_apl, 'N') || ':' || "
                               "cont_apl_pres from [APLICACI_PRIN] where apli_apl = '0003'")),
              QStringLiteral("HONORARIOS:-1:N:0"));
    // The texts of the messages are not checked from here on; what counts is which of the two rows
    // is still there.
    scriptedUi().expectAny();
    // 0002 has the movement written above and stays; 0003, just created and never used, goes.
    openRecord(f, QStringLiteral("Eliminar"), "Impc_trb", QStringLiteral("0002"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [APLICACI_PRIN] where apli_apl = '0002'")), QStringLiteral("1"));
    openRecord(f, QStringLiteral("Eliminar"), "Impc_trb", QStringLiteral("0003"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [APLICACI_PRIN] where apli_apl = '0003'")), QStringLiteral("0"));
}

TEST_F(Funds, AMovementTakesItsImputationsDefaultsAndItsNumberInsideTheLock)
{
    // The default form of payment the new movement must take when this imputation is picked.
    run(QStringLiteral("update [APLICACI_PRIN] set fpag_apl = 'T' where apli_apl = '0001'"));
    Form* f = openCode("PA", "FrmFOND");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    // The number is proposed, never typed: the box passes the focus on and the movement opens.
    EXPECT_EQ(box(f, "Fond_trb")->text(), QStringLiteral("00000001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The combo has the focus as soon as the form is ready, with the number already passed over.
    EXPECT_EQ(QApplication::focusWidget(), combo(f, "Impu_cbx"));
    auto* impu = combo(f, "Impu_cbx");
    impu->setCurrentIndex(impu->findText(QStringLiteral("COSEGUROS")));
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // user. It is sent by hand so that the form reacts and brings in the defaults.
    Q_EMIT impu->activated(impu->currentIndex());
    EXPECT_EQ(Codi_cbx(combo(f, "Fpag_cbx")).text(), QStringLiteral("T"));
    // No amount: refused, nothing written.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [FONDOS_PRIN]")), QStringLiteral("0"));
    // Another workstation takes number 1 meanwhile: the save draws the next one.
    movement("00000001", "0002", QStringLiteral("2026-07-01 10:00"), -1, "5.00");
    // The point groups thousands and the comma marks decimals: "1.234,5" is 1234,50 in the box and
    // 1234.50 in the table.
    enter(f, "Impo_trb", QStringLiteral("1.234,5"));
    EXPECT_EQ(box(f, "Impo_trb")->text(), QStringLiteral("1234,50"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The number proposed was 1 and the one saved is 2, so the final number is drawn at the save
    // and not when the form opens. The sense 1 comes from the imputation and T from its default.
    EXPECT_EQ(
        q(QStringLiteral("select f.fond_fnd || ':' || a.apli_apl || ':' || f.movi_fnd || ':' || f.fpag_fnd || ':' "
                         "|| f.impo_fnd || ':' || f.usua_fnd from [FONDOS_PRIN] f join [APLICACI_PRIN] a on "
                         "a.apli_rgt = f.apli_rgt where f.fond_fnd = '00000002'")),
        QStringLiteral("00000002:0001:1:T:1234.50:ADMIN"));

    // Opened again, another imputation keeps the movement's sense and form of payment.
    openRecord(f, QStringLiteral("Abrir"), "Fond_trb", QStringLiteral("2"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    impu->setCurrentIndex(impu->findText(QStringLiteral("LIMPIEZA")));
    Q_EMIT impu->activated(impu->currentIndex());
    EXPECT_EQ(Codi_cbx(combo(f, "Fpag_cbx")).text(), QStringLiteral("T"));
    accept(f);
    // LIMPIEZA is an outflow, yet the movement keeps 1 and T: the defaults are given to a new
    // movement, not to a stored one whose imputation is changed.
    EXPECT_EQ(q(QStringLiteral("select a.apli_apl || ':' || f.movi_fnd || ':' || f.fpag_fnd from [FONDOS_PRIN] f "
                               "join [APLICACI_PRIN] a on a.apli_rgt = f.apli_rgt where f.fond_fnd = '00000002'")),
              QStringLiteral("0002:1:T"));
}

TEST_F(Funds, AYearsBudgetsAreTypedSavedAndReadBack)
{
    // A budget of another year, present in each comparison below: saving 2026 must leave it alone.
    run(QStringLiteral("insert into [PRESUPUE_PRIN] (apli_rgt, fech_pmf, impo_pmf) select apli_rgt, '2025-01-01', 7 "
                       "from [APLICACI_PRIN] where apli_apl = '0001'"));
    Form* f = openCode("PC", "FrmPRMF");
    ASSERT_TRUE(f);
    const auto load = [&](const char* action) {
        choose(f, QLatin1String(action));
        enter(f, "Anio_trb", QStringLiteral("2026"));
    };
    auto* grid = find<QTableWidget>(f, "Conc_hoj");
    // Rows are counted from 1 as in Sheet, so the grid's own row is one less, while the column is
    // the same in both. Delete empties the cell before the text is typed, and moving to column 1
    // afterwards ends the edit; without that move the text could still be in the editor when the
    // form is accepted.
    const auto cell = [&](int row, int column, const QString& text) {
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row - 1, column);
        pump();
        QTest::keyClick(grid, Qt::Key_Delete);
        type(f, QStringLiteral("Conc_hoj"), text);
        grid->setCurrentCell(row - 1, 1);
        pump();
    };
    Sheet* s = Sheet::of(grid);
    // A year with decimals is no year: told, kept as typed, and no year is loaded.
    choose(f, QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("Año no es un Número Válido !!"));
    enter(f, "Anio_trb", QStringLiteral("20,6"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Anio_trb")->text(), QStringLiteral("20,6"));
    EXPECT_EQ(s->lines(), 0);
    load("Nuevo");
    // One line for each of the two imputations, by name, with the name in column 1 and January in
    // column 2.
    ASSERT_EQ(s->lines(), 2);
    EXPECT_EQ(s->text(1, 1), QStringLiteral("COSEGUROS"));
    cell(1, 2, QStringLiteral("1500,5"));
    // Column 4 is March, which is stored below as 2026-03-01.
    cell(2, 4, QStringLiteral("100"));
    EXPECT_EQ(s->text(1, 2), QStringLiteral("1500,50"));
    accept(f);
    // The whole table as one text by month and imputation, so a row added, lost or changed in
    // either year shows.
    const auto stored = [] {
        return q(QStringLiteral("select string_agg(a.apli_apl || ':' || to_char(p.fech_pmf, 'YYYY-MM-DD') || '=' || "
                                "p.impo_pmf, ' ' order by p.fech_pmf, a.apli_apl) from [PRESUPUE_PRIN] p join "
                                "[APLICACI_PRIN] a on a.apli_rgt = p.apli_rgt"));
    };
    EXPECT_EQ(stored(), QStringLiteral("0001:2025-01-01=7.00 0001:2026-01-01=1500.50 0002:2026-03-01=100.00"));

    // Read back, one emptied and one too large for its column: refused, the year as it was.
    load("Abrir");
    EXPECT_EQ(s->text(2, 4), QStringLiteral("100,00"));
    // A valid change and an invalid one together. The refusal must cover both: the emptied March
    // budget is still stored after it.
    cell(2, 4, QString());
    cell(1, 3, QStringLiteral("12345678901"));
    scriptedUi().expect(QStringLiteral("El Importe de COSEGUROS en Feb Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("0001:2025-01-01=7.00 0001:2026-01-01=1500.50 0002:2026-03-01=100.00"));
    // With the oversized amount removed the save goes through, and the emptied March cell deletes
    // its row instead of storing a zero.
    cell(1, 3, QString());
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("0001:2025-01-01=7.00 0001:2026-01-01=1500.50"));

    // "Imprimir" asks for the printer and logs the year; the year's budgets are left as they are.
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    load("Imprimir");
    EXPECT_EQ(s->lines(), 2);
    // A change made while printing: the cell is emptied on the screen, but accepting does not
    // write it, and January's 1500.50 is still stored at the end.
    cell(1, 2, QString());
    accept(f);
    EXPECT_TRUE(scriptedSeams().allUsed());
    EXPECT_EQ(q(QStringLiteral("select string_agg(deta_trb, ',') from [TRABAJOS_PRIN] where acci_trb = 'Imprimir'")),
              QStringLiteral("2026"));
    EXPECT_EQ(stored(), QStringLiteral("0001:2025-01-01=7.00 0001:2026-01-01=1500.50"));
}

TEST_F(Funds, TheVoucherFillsItsDataSheetAndGoesToThePrinter)
{
    movement("00000007", "0002", QStringLiteral("2026-07-03 00:00"), -1, "45.50", "T");
    // The movement's own voucher text, expected in the seventh cell of the data row.
    run(QStringLiteral("update [FONDOS_PRIN] set comp_fnd = 'FC 12' where fond_fnd = '00000007'"));
    QTemporaryDir templates;
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FRMFOND"));
    QStringList row;
    int sheet = 0, printed = 0;
    // Takes the current sheet's number and the twelve cells of the data row on the second sheet.
    // The step refers to variables of this test, so it is replaced with an empty one before they
    // go out of scope.
    registerTemplateStep(QStringLiteral("FRMFOND.ZERN"), [&](workbook::Workbook&) {
        sheet = plantilla().sheet;
        for (int c = 1; c <= 12; ++c)
            row << plantilla().book.sheet(2)->value(2, c).text();
    });
    outputHooks().print = [&](const QString&, const QString&, int, QString*) {
        ++printed;
        return true;
    };
    setTarget(OutputTarget::screen());
    // The declined print comes first: Fond_imp returns false and the counter stays at 0.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Movimiento de Fondos !!"),
                        Answer::Cancel);
    EXPECT_FALSE(Fond_imp(QStringLiteral("00000007")));
    EXPECT_EQ(printed, 0);
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Movimiento de Fondos !!"));
    EXPECT_TRUE(Fond_imp(QStringLiteral("00000007")));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(sheet, 1);
    // The cells are appended on each run of the step, so exactly twelve of them show that the
    // declined print did not fill the sheet. The amount keeps its decimal point and the sense its
    // sign, unlike in the lists.
    EXPECT_EQ(row, (QStringList{"00000007", "03/07/2026", "0002", "LIMPIEZA", "ADMIN", "ADMINISTRADOR", "FC 12", "-1",
                                "T", "TARJETA", "45.50", "MOV 00000007"}));
    // Printing leaves the output target on the screen, as it was before the call.
    EXPECT_EQ(currentTarget().kind, OutputTarget::screen().kind);
    registerTemplateStep(QStringLiteral("FRMFOND.ZERN"), {});
    resetOutputHooks();
    plantilla().close();
}

TEST_F(Funds, PrintingAMovementIsLoggedAndItsVoucherPrintsWhenItsImputationAsks)
{
    movement("00000007", "0002", QStringLiteral("2026-07-03 00:00"), -1, "45.50");
    QTemporaryDir templates;
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FRMFOND"));
    int printed = 0;
    outputHooks().print = [&](const QString&, const QString&, int, QString*) {
        ++printed;
        return true;
    };
    Form* f = openCode("PA", "FrmFOND");
    ASSERT_TRUE(f);
    // The same movement is printed twice, first with an imputation that does not ask for the
    // voucher and then with one that does.
    for (const bool asks : {false, true}) {
        SCOPED_TRACE(asks);
        run(QStringLiteral("update [APLICACI_PRIN] set impr_apl = %1 where apli_apl = '0002'").arg(asks ? 1 : 0));
        // Choosing the printer belongs to the form's own "Imprimir" and is asked in both rounds;
        // the question about the voucher is a second one.
        scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
        openRecord(f, QStringLiteral("Imprimir"), "Fond_trb", QStringLiteral("7"));
        EXPECT_EQ(Text_cbx(combo(f, "Impu_cbx")), QStringLiteral("LIMPIEZA"));
        EXPECT_FALSE(f->Datos()->isEnabled()) << "a movement being printed is not edited";
        if (asks)
            scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Movimiento de Fondos !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        // The counter is not reset between rounds: 0 after the first, 1 after the second.
        EXPECT_EQ(printed, asks ? 1 : 0);
    }
    // Two entries for one voucher: printing is logged whether the imputation asks for the voucher
    // or not. The detail begins with the number and ends with the imputation's name.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Imprimir' and deta_trb like "
                               "'00000007 - %LIMPIEZA'")),
              QStringLiteral("2"));
    // Accepting under "Imprimir" leaves amount and sense as they were and does not cancel the
    // movement.
    EXPECT_EQ(q(QStringLiteral("select impo_fnd || ':' || movi_fnd || ':' || (anul is null) from [FONDOS_PRIN]")),
              QStringLiteral("45.50:-1:true"));
    resetOutputHooks();
    plantilla().close();
}

} // namespace
} // namespace velmor::test
