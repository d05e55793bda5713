// The attendance desk: what a visit costs the patient, the arrival with its payment, fund income
// and "TUR" charges, and its undo, against the real database; then the desk's window.
#include "clinical/appointments/logic/attendance.h"

#include "admin/dispatch.h"
#include "clinical/appointments/FrmATUR.h"
#include "clinical/deskfixtures.h"
#include "core/recordset.h"
#include "framework/listviews.h"
#include "support/dbtest.h"
#include "support/formtest.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Returns the query's single value as text. Most queries here fold a whole row into it with
// concat_ws, which leaves out null columns together with their separator, so a null shortens the
// text instead of leaving an empty field.
QString one(const QString& sql) { return Rspt_sql(sql); }

// A coverage OS1 with plan A whose imputation prints vouchers, a patient under it, professional
// PR01 whose default charge is C1, charges C1 and C2 with patient prices 120.00 and 30.50.
class DeskData {
protected:
    // The order follows the keys: the plan and the patient need the coverage, the prices need
    // charge, coverage and plan, and the slot comes last because it takes both professional and
    // patient. Each key is kept in a member for the tests to compare with.
    void build()
    {
        imputation = fixture::imputation(QStringLiteral("CAJ"), QStringLiteral("CAJA"));
        // This flag is what the full arrival test relies on when it expects printVoucher to be
        // true.
        Grab_sql(QStringLiteral("update [APLICACI_PRIN] set impr_apl = 1 where apli_rgt = %1").arg(imputation));
        coverage = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        // The link lets visitCoverage() find the imputation from the slot alone, by way of the
        // patient's coverage.
        Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set apli_rgt = %1 where obra_rgt = %2")
                     .arg(imputation)
                     .arg(coverage));
        fixture::plan(coverage, QStringLiteral("A"));
        patient = fixture::patient({.number = QStringLiteral("1001"),
                                    .name = QStringLiteral("GÓMEZ, ANA"),
                                    .coverage = coverage,
                                    .plan = QStringLiteral("A")});
        c1 = fixture::charge({.code = QStringLiteral("C1"), .name = QStringLiteral("CONSULTA")});
        c2 = fixture::charge({.code = QStringLiteral("C2"), .name = QStringLiteral("CURACIÓN")});
        fixture::copayment(c1, coverage, QStringLiteral("A"), QStringLiteral("120.00"));
        fixture::copayment(c2, coverage, QStringLiteral("A"), QStringLiteral("30.50"));
        professional = fixture::bookedProfessional(QStringLiteral("PR01"), QStringLiteral("LÓPEZ, JUAN"));
        // The default charge matters when a visit has neither booked nor recorded charges: the
        // desk then opens with C1, once.
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set carg_rgt_turn = %1 where prof_rgt = %2")
                     .arg(c1)
                     .arg(professional));
        // The slot is for today because the desk refuses to record or undo an arrival when the
        // listed day is another one.
        turn = fixture::slot(
            {.professional = professional, .day = day, .time = QStringLiteral("09:30"), .patient = patient});
    }

    // Stores the professional's own amount for plan A. The text goes into the statement unquoted,
    // so "500.00" becomes a number and "NULL" a real null. Each call adds a row, so a caller that
    // wants to change the amount must delete the old one first.
    void fixedAmount(const QString& amount)
    {
        Grab_sql(QStringLiteral("insert into [PROFESIO_PLAN] (prof_rgt, obra_rgt, plan_prp, impo_prp_paci) "
                                "values (%1, %2, 'A', %3)")
                     .arg(professional)
                     .arg(coverage)
                     .arg(amount));
    }

    // Builds a complete arrival for the slot of build(), as user RECEP. The amount is read with a
    // decimal point, and it is independent of the lines: nothing here makes it match their prices.
    Arrival arrival(const QString& amount, QList<ChargeLine> lines = {}) const
    {
        return Arrival{.turn = turn,
                       .user = QStringLiteral("RECEP"),
                       .payForm = QStringLiteral("E"),
                       .amount = Decimal::read(amount),
                       .imputation = imputation,
                       .professional = QStringLiteral("PR01"),
                       .patient = QStringLiteral("1001"),
                       .patientName = QStringLiteral("GÓMEZ, ANA"),
                       .day = day,
                       .time = QStringLiteral("09:30"),
                       .lines = std::move(lines)};
    }

    // The code is taken as it is, even empty, which is how a test passes a blank grid row.
    // Coverage and plan are always those of the patient.
    ChargeLine line(const QString& code, const QString& name, const QString& quantity) const
    {
        return ChargeLine{code, name, quantity, coverage, QStringLiteral("A")};
    }

    // Everything an arrival writes, as one text, to compare before and after.
    QString state() const
    {
        // The three counts run over whole tables, so a row added by the test itself between two
        // calls changes the text too and has to be removed before comparing. The slot is read
        // joined to its payment row; without that row the result would be empty.
        return one(QStringLiteral("select concat_ws('|', t.usua_tur_asis, t.fech_tur_asis, l.fpag_tuq, l.impo_tuq, "
                                  "l.fond_rgt, (select count(*) from [FONDOS_PRIN]), "
                                  "(select count(*) from [ARANCELA_PRIN]), (select count(*) from [ARANCELA_CARG])) "
                                  "from [TURNOS_PRIN] t inner join [TURNOS_LIQU] l on l.turn_rgt = t.turn_rgt "
                                  "where t.turn_rgt = %1")
                       .arg(turn));
    }

    // Read once per fixture object, so the slot, the arrival and the expected texts of one test
    // share the same date.
    const QDate day = QDate::currentDate();
    int imputation = 0, coverage = 0, patient = 0, c1 = 0, c2 = 0, professional = 0, turn = 0;
};

// Exercises the operations directly, with no window. The base class has to prepare the database
// before build() can write its rows.
class Desk : public DbTest, public DeskData {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        build();
    }
};

TEST_F(Desk, CopaymentIsTheFixedAmountElseThePatientPrices)
{
    // One row per situation: the professional's fixed amount, the charges as code and quantity,
    // and the co-payment that must come out.
    struct Case {
        const char* fixed; // nullptr: no row for the plan
        QList<QPair<QString, QString>> lines;
        const char* expected;
    };
    // A fixed amount above zero wins, with or without lines. Without one, the patient prices are
    // added up: 2 x 120.00 + 30.50 = 270.50. A stored 0.00 or null counts as no fixed amount, so
    // three C2 give 3 x 30.50 = 91.50. With neither amount nor lines the result is 0.
    const QList<Case> cases = {
        {nullptr, {{"C1", "2"}, {"C2", "1"}}, "270.50"},
        {"500.00", {{"C1", "2"}, {"C2", "1"}}, "500.00"},
        {"500.00", {}, "500.00"},
        {"0.00", {{"C2", "3"}}, "91.50"},
        {"NULL", {{"C1", "1"}}, "120.00"},
        {nullptr, {}, "0"},
    };
    for (const Case& c : cases) {
        // Each case starts without a row; otherwise the 500.00 of an earlier case would still
        // decide the later ones.
        Grab_sql(QStringLiteral("delete from [PROFESIO_PLAN]"));
        // A null pointer inserts nothing, while the text "NULL" inserts a row whose amount is
        // null. Both must lead to the patient prices, by different ways.
        if (c.fixed)
            fixedAmount(QString::fromLatin1(c.fixed));
        QList<ChargeLine> lines;
        for (const auto& [code, quantity] : c.lines)
            lines << line(code, QStringLiteral("X"), quantity);
        // The name "X" matches no charge, which shows that the prices are looked up by code. The
        // trailing text tells which case failed.
        EXPECT_EQ(Cose_cal(QStringLiteral("PR01"), coverage, QStringLiteral("A"), lines),
                  Decimal::read(QString::fromLatin1(c.expected)))
            << (c.fixed ? c.fixed : "none") << " with " << lines.size() << " lines";
    }
}

TEST_F(Desk, TheVisitStartsFromBookedElseRecordedElseTheDefaultCharge)
{
    // Reads the visit's lines again at every call, so the same lambda shows the effect of rows
    // added in between. A line prints as type, code, quantity and professional: "PC1x1/PR01" is
    // type P, charge C1, once, by PR01.
    const auto codes = [&] {
        QStringList out;
        for (const VisitLine& l : visitLines(turn, QStringLiteral("C1"), coverage, QStringLiteral("A"), "PR01"))
            out << l.type + l.code + QLatin1Char('x') + l.quantity + QLatin1Char('/') + l.professional;
        return out.join(QLatin1Char(' '));
    };
    // Nothing is booked or recorded yet, so the default charge passed in appears once, under the
    // professional passed in.
    EXPECT_EQ(codes(), QStringLiteral("PC1x1/PR01"));

    // A recorded "TUR" charge tied to the slot replaces the default one. Its line was stored
    // without a professional, and nothing follows the slash: PR01 is not filled in for recorded
    // charges.
    const int tariffing = fixture::tariffing(patient, day, QStringLiteral("TUR"), turn);
    fixture::tariffLine({.tariffing = tariffing, .charge = c2, .quantity = 4, .coverage = coverage});
    EXPECT_EQ(codes(), QStringLiteral("PC2x4/"));

    // Booked charges take precedence although the recorded C2 x 4 is still in the database. The
    // numbers 1 and 3 leave a gap, which must neither cut the list short nor add an empty line.
    fixture::bookedCharge(turn, 1, c1, 2);
    fixture::bookedCharge(turn, 3, c2, 1);
    EXPECT_EQ(codes(), QStringLiteral("PC1x2/PR01 PC2x1/PR01"));

    // The slot's key is the only input; coverage, plan, imputation and default charge are all
    // reached from it through the patient and the professional.
    const VisitCoverage v = visitCoverage(turn);
    EXPECT_TRUE(v.found);
    EXPECT_EQ(v.coverage, coverage);
    EXPECT_EQ(v.plan, QStringLiteral("A"));
    EXPECT_EQ(v.imputation, imputation);
    EXPECT_EQ(v.defaultCharge, QStringLiteral("C1"));
}

TEST_F(Desk, ArrivalWritesPaymentFundIncomeAndChargesThenUndoRestoresAll)
{
    // A movement that exists already fixes the next number, 00000042, and gives the undo an
    // unrelated row that it must leave in place.
    Grab_sql(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, comp_fnd) values ('00000041', 'OTRO')"));
    const QString before = state();

    const ArrivalDone done =
        Asis_grb(nullptr, arrival(QStringLiteral("350.00"),
                                  {line("C1", "CONSULTA", "2"), line("", "", ""), line("C2", "CURACIÓN", "1")}));
    // Stops the test here on failure, since everything below reads rows that only a completed
    // arrival writes.
    ASSERT_EQ(done.result, DeskResult::Done);
    // The number follows the highest stored one, 41, and keeps its eight digits with leading
    // zeros.
    EXPECT_EQ(done.fund, QStringLiteral("00000042"));
    EXPECT_TRUE(done.printVoucher);
    EXPECT_EQ(done.professional, professional);

    EXPECT_EQ(arrivalUser(turn), QStringLiteral("RECEP"));
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', fpag_tuq, impo_tuq) from [TURNOS_LIQU] where turn_rgt = %1")
                      .arg(turn)),
              QStringLiteral("E|350.00"));
    // The movement's voucher text is the professional's code, the date and the time run together:
    // 4 + 10 + 5 = 19 characters.
    const QString voucher =
        QStringLiteral("PR01") + day.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("09:30");
    EXPECT_EQ(voucher.size(), 19);
    // The movement is reached through the key kept in the payment row, so a missing or wrong link
    // fails as well as a wrong column. The income is 350.00 although the charges add up to 270.50:
    // the amount given at the desk is stored, not worked out again.
    EXPECT_EQ(
        one(QStringLiteral("select concat_ws('|', f.fond_fnd, f.fech_fnd::date = %1, f.apli_rgt = %2, f.comp_fnd, "
                           "f.movi_fnd, f.fpag_fnd, f.impo_fnd, f.usua_fnd, f.obse_fnd, f.altabaja) "
                           "from [FONDOS_PRIN] f inner join [TURNOS_LIQU] l on l.fond_rgt = f.fond_rgt "
                           "where l.turn_rgt = %3")
                .arg(Lite_fch(day))
                .arg(imputation)
                .arg(turn)),
        QStringLiteral("00000042|t|t|") + voucher + QStringLiteral("|1|E|350.00|RECEP|GÓMEZ, ANA|RECEP"));
    // The charge header points back to the slot through cmpr_rgt, and its type "TUR" is the one
    // visitLines() finds as recorded charges.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', paci_rgt = %1, fech_ara::date = %2, usua_ara, tcmp_ara, "
                                 "inte_rgt is null) from [ARANCELA_PRIN] where cmpr_rgt = %3")
                      .arg(patient)
                      .arg(Lite_fch(day))
                      .arg(turn)),
              QStringLiteral("t|t|RECEP|TUR|t"));
    // Ordering by sequence makes the joined text stable. The professional's key is present on both
    // lines although line() names no professional: it comes from the arrival as a whole.
    EXPECT_EQ(
        one(QStringLiteral("select string_agg(concat_ws(':', c.secu_arg, g.carg_crg, c.cant_arg, c.obra_rgt = %1, "
                           "c.plan_arg, c.prof_rgt = %2), ' ' order by c.secu_arg) from [ARANCELA_CARG] c "
                           "inner join [CARGOS_PRIN] g on g.carg_rgt = c.carg_rgt")
                .arg(coverage)
                .arg(professional)),
        QStringLiteral("1:C1:2:t:A:t 2:C2:1:t:A:t"));

    // A second desk that opened the panel meanwhile is told, and writes nothing.
    const QString after = state();
    // The different amount, 10.00, makes any overwriting visible in the comparison that follows.
    EXPECT_EQ(Asis_grb(nullptr, arrival(QStringLiteral("10.00"))).result, DeskResult::AlreadyRecorded);
    EXPECT_EQ(state(), after);

    // Another user cannot undo it; the one who recorded it can, and only his movement goes, even
    // beside another with the same voucher text.
    Grab_sql(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, comp_fnd) values ('00000043', %1)")
                 .arg(Lite_txt(voucher)));
    EXPECT_EQ(Asis_anu(nullptr, turn, QStringLiteral("OTRO")), DeskResult::OtherUser);
    EXPECT_EQ(Asis_anu(nullptr, turn, QStringLiteral("RECEP")), DeskResult::Done);
    // state() counts every fund movement, so the row added by hand has to go before the text can
    // equal the one taken at the start.
    Grab_sql(QStringLiteral("delete from [FONDOS_PRIN] where fond_fnd = '00000043'"));
    // Equality here covers the user and time of arrival, the payment, its fund link and the counts
    // of movements, headers and charges.
    EXPECT_EQ(state(), before);
}

TEST_F(Desk, ArrivalWithoutAmountOrLinesWritesNeitherFundNorHeader)
{
    // With an amount of zero no movement is created and no number comes back, but the charge is
    // still recorded.
    ArrivalDone done = Asis_grb(nullptr, arrival(QStringLiteral("0"), {line("C1", "CONSULTA", "1")}));
    ASSERT_EQ(done.result, DeskResult::Done);
    EXPECT_TRUE(done.fund.isEmpty());
    // coalesce turns a missing fund key into 0; left null, concat_ws would drop it and the text
    // would be just "0.00".
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', impo_tuq, coalesce(fond_rgt, 0)) from [TURNOS_LIQU] "
                                 "where turn_rgt = %1")
                      .arg(turn)),
              QStringLiteral("0.00|0"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [FONDOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARANCELA_CARG]")), QStringLiteral("1"));

    // The undo also has to work with no movement to delete. It frees the slot too: without it the
    // next arrival would answer AlreadyRecorded.
    ASSERT_EQ(Asis_anu(nullptr, turn, QStringLiteral("RECEP")), DeskResult::Done);
    // This arrival has money but no lines, the opposite of the first one, so no charge header may
    // be written.
    Arrival bare = arrival(QStringLiteral("25.00"));
    bare.imputation = 0; // a coverage without imputation books no income
    done = Asis_grb(nullptr, bare);
    ASSERT_EQ(done.result, DeskResult::Done);
    EXPECT_EQ(one(QStringLiteral("select count(*) from [FONDOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ARANCELA_PRIN]")), QStringLiteral("0"));
}

TEST_F(Desk, AnArrivalThatFailsHalfwayLeavesNothingWritten)
{
    // An unrelated movement gives the rollback a count of 1 to come back to, not an empty table.
    Grab_sql(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd) values ('00000007')"));
    const QString before = state();
    // The second line's quantity does not fit its column: the charges are refused after the slot,
    // its payment row and the fund movement were written.
    scriptedUi().expect("Cantidad Fuera de Rango en el Cargo C2 (Máximo 32767) !!");
    // C1 with quantity 1 is acceptable, so the refusal comes at the second line, when part of the
    // work is already done. The message has to be announced beforehand because it is shown during
    // this call.
    const ArrivalDone done = Asis_grb(
        nullptr, arrival(QStringLiteral("50.00"), {line("C1", "CONSULTA", "1"), line("C2", "CURACIÓN", "70000")}));
    EXPECT_EQ(done.result, DeskResult::Failed);
    EXPECT_TRUE(done.fund.isEmpty());
    EXPECT_EQ(state(), before);
    // An empty user means the slot is not taken as arrived, so the desk could try again.
    EXPECT_EQ(arrivalUser(turn), QString());
}

TEST_F(Desk, UndoIsRefusedWhileAChargeIsLiquidated)
{
    ASSERT_EQ(Asis_grb(nullptr, arrival(QStringLiteral("120.00"), {line("C1", "CONSULTA", "1")})).result,
              DeskResult::Done);
    // No condition is needed, as the arrival's charge is the only row in the table. Any text
    // compared later must therefore be taken after this update.
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_prof = 7"));
    const QString liquidated = state();
    // The user is the one who recorded the arrival, so the refusal can come only from the
    // liquidated charge and not from the check on users.
    EXPECT_EQ(Asis_anu(nullptr, turn, QStringLiteral("RECEP")), DeskResult::Liquidated);
    EXPECT_EQ(state(), liquidated);
}

// ---- the desk's window, opened from its menu code

class DeskForm : public FormTest, public DeskData {
protected:
    // The login is RECEP because the form records arrivals under the user logged in, and the undo
    // compares against that same name.
    void SetUp() override
    {
        FormTest::SetUp();
        build();
        logIn(QStringLiteral("RECEP"), QStringLiteral("9"));
        Grab_sql(QStringLiteral("insert into [FORMPAGO_PRIN] (fpag_fpg, nomb_fpg) values ('E', 'EFECTIVO')"));
    }

    // Opens the desk through its menu code and returns the form added at the end of the list. The
    // result is null if no form was added or it is of another class, so callers assert it before
    // use.
    FrmATUR* desk()
    {
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("AB"));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<FrmATUR*>(frame->forms().value(before));
    }
    // Triggers a toolbar action by its object name and then lets pending events run. A failed
    // assertion leaves only this function; the test that called it goes on.
    static void press(FrmATUR* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QString::fromLatin1(word));
        ASSERT_TRUE(a && a->isEnabled()) << word;
        a->trigger();
        pump();
    }
    // Gives each row as its cells joined with "|", leaving out column 0. Empty cells keep their
    // place, so section n of a row is column n + 1 of the list: section 7 holds the arrival time
    // and section 8 its user.
    static QStringList listed(FrmATUR* f)
    {
        QStringList out;
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 1; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QString text(FrmATUR* f, const char* name) { return find<QLineEdit>(f, name)->text(); }
};

TEST_F(DeskForm, ArrivalFromThePanelAndItsUndo)
{
    // Tomorrow's slot for the same patient must stay out of the list, which shows a single day.
    fixture::slot(
        {.professional = professional, .day = day.addDays(1), .time = QStringLiteral("08:00"), .patient = patient});
    FrmATUR* f = desk();
    ASSERT_TRUE(f);
    EXPECT_TRUE(find<QRadioButton>(f, "Esta_trb(0)")->isChecked()); // "Ausentes" at opening
    // A row has eleven fields. The last five are empty while the patient has not arrived.
    EXPECT_EQ(listed(f), QStringList({"09:30|N|1001|GÓMEZ, ANA|PR01|LÓPEZ, JUAN|||||"}));

    // No row is selected by the test: the action works on the one that is current when the list is
    // filled.
    press(f, "Autorizar");
    auto* panel = find<QGroupBox>(f, "Atur_frm");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("CONFIRMACIÓN DE ASISTENCIA"));
    // The filters are locked while the panel is open, so the list cannot change under the visit
    // being confirmed.
    EXPECT_FALSE(find(f, "Parametros")->isEnabled());
    EXPECT_EQ(text(f, "Ftua_trb"), day.toString(QStringLiteral("dd/MM/yyyy")));
    auto* grid = find<QTableWidget>(f, "Carg_hoj");
    EXPECT_EQ(grid->rowCount(), 17); // the default charge and the entry rows
    // Column 4 is left out of the comparison. The others are type, code, name, quantity, plan and
    // professional, as visitLines() gives them for a visit with only its default charge.
    EXPECT_EQ(QStringList({cellText(grid, 0, 0), cellText(grid, 0, 1), cellText(grid, 0, 2), cellText(grid, 0, 3),
                           cellText(grid, 0, 5), cellText(grid, 0, 6)}),
              QStringList({"P", "C1", "CONSULTA", "1", "A", "PR01"}));
    // One C1 at 120.00. The box shows a decimal comma, while the database text further down has a
    // point.
    EXPECT_EQ(text(f, "Impo_trb"), QStringLiteral("120,00"));
    // The charge's requirements show as they were typed, quotes and apostrophes kept.
    Grab_sql(QStringLiteral("update [CARGOS_DETA] set requ_crd_rtfs = '<p style=\"font-family:''Sans''\">Orden "
                            "\"médica\" d''Ar</p>' where carg_rgt = %1")
                 .arg(c1));
    find<QPushButton>(f, "Requ_acc")->click();
    // The requirement was changed after the grid had been filled. Going to another cell and back
    // makes the current cell really change; setting the cell that is already current would signal
    // nothing.
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    grid->setCurrentCell(0, 1);
    pump();
    // The doubled apostrophes are SQL quoting and the backslashes are C++ quoting; neither belongs
    // to the stored text. Reading it as plain text also drops the paragraph and its style.
    EXPECT_EQ(find<QTextEdit>(f, "Requ_trb_gene")->toPlainText(), QStringLiteral("Orden \"médica\" d'Ar"));

    // The professional's users who take messages are told; one without messaging is not.
    for (const auto& [code, messaging] : {std::pair{"DRLOPEZ", 1}, {"SECRE", 0}}) {
        const int u = fixture::user({.code = QString::fromLatin1(code)});
        Grab_sql(
            QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_rgt = %2").arg(professional).arg(u));
        // Both users belong to the same professional, so this flag is the only thing that
        // separates who is told from who is not.
        Grab_sql(QStringLiteral("update [USUARIOS_DETA] set mens_usd = %1 where usua_rgt = %2").arg(messaging).arg(u));
    }
    find<QCheckBox>(f, "Avis_trb")->setChecked(true);
    find<QPushButton>(f, "Atur_acc(0)")->click();
    pump();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(listed(f).isEmpty()); // arrived: no longer absent
    // All messages are joined with ";", so one sent to SECRE as well would lengthen the text and
    // fail. The body is the patient's name and the time on two lines.
    EXPECT_EQ(
        Rspt_sql(QStringLiteral("select string_agg(concat_ws('|', u.usua_usu, m.asun_mns, m.deta_mns, m.tipo_mns, "
                                "m.prio_mns, m.area_mns, m.regi_rgt), ';') from [MENSAJES_PRIN] m "
                                "inner join [USUARIOS_PRIN] u on u.usua_rgt = m.usua_rgt_dest")),
        QStringLiteral("DRLOPEZ|Asistencia de Paciente|GÓMEZ, ANA\r\n09:30|S|1|1|1"));
    // The inner joins yield a row only if the slot, its payment and its movement are linked, and
    // the amount must be the same in the last two.
    EXPECT_EQ(
        Rspt_sql(QStringLiteral("select concat_ws('|', usua_tur_asis, l.impo_tuq, f.impo_fnd) from [TURNOS_PRIN] t "
                                "inner join [TURNOS_LIQU] l on l.turn_rgt = t.turn_rgt "
                                "inner join [FONDOS_PRIN] f on f.fond_rgt = l.fond_rgt where t.turn_rgt = %1")
                     .arg(turn)),
        QStringLiteral("RECEP|120.00|120.00"));

    find<QRadioButton>(f, "Esta_trb(1)")->click();
    pump();
    ASSERT_EQ(listed(f).size(), 1);
    EXPECT_FALSE(listed(f)[0].section(QLatin1Char('|'), 7, 7).isEmpty()); // the arrival time
    EXPECT_EQ(listed(f)[0].section(QLatin1Char('|'), 8, 8), QStringLiteral("RECEP"));

    // Enter on an arrived appointment asks for its undo.
    find<QTreeWidget>(f, "Anal_lvw")->setFocus();
    // The key does what depends on the row: here it opens the panel for cancelling, since the
    // arrival is already recorded.
    key(f, Qt::Key_Return);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("CANCELACIÓN DE ASISTENCIA"));
    // A cancellation asks for no payment, so that group is hidden.
    EXPECT_FALSE(find(f, "Impo_frm")->isVisibleTo(f));
    scriptedUi().expect("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!");
    // An open panel counts as work in progress: the form refuses to close and keeps the panel,
    // which the next click then uses.
    EXPECT_FALSE(f->Cier_frm(CloseReason::User));
    // The same button confirms both arrival and cancellation; what it does depends on how the
    // panel was opened.
    find<QPushButton>(f, "Atur_acc(0)")->click();
    pump();
    EXPECT_EQ(arrivalUser(turn), QString());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [FONDOS_PRIN]")), QStringLiteral("0"));
}

// A requirement shows as the charge master stored it; a co-payment beyond its column is told
// before anything is written, and the panel keeps it for another try.
TEST_F(DeskForm, RequirementsShowAsStoredAndACopaymentOutOfRangeIsRefusedBeforeTheSave)
{
    Grab_sql(QStringLiteral("update [CARGOS_DETA] set requ_crd_rtfs = '<p>Traer la \"orden\" y el carnet "
                            "d''afiliado</p>' where carg_rgt = %1")
                 .arg(c2));
    FrmATUR* f = desk();
    ASSERT_TRUE(f);
    press(f, "Autorizar");
    find<QPushButton>(f, "Requ_acc")->click();
    auto* grid = find<QTableWidget>(f, "Carg_hoj");
    grid->setFocus(Qt::OtherFocusReason);
    // Row 0 holds the default charge, so row 1 is the first free one for typing another code.
    grid->setCurrentCell(1, 1);
    type(f, QStringLiteral("Carg_hoj"), QStringLiteral("C2"));
    // Leaving the row ends the entry of C2, and the requirement checked below is the one of the
    // code just typed.
    grid->setCurrentCell(2, 1);
    pump();
    EXPECT_EQ(find<QTextEdit>(f, "Requ_trb_gene")->toPlainText(),
              QStringLiteral("Traer la \"orden\" y el carnet d'afiliado"));

    const QString before = state();
    auto* amount = find<QLineEdit>(f, "Impo_trb");
    // decimal (12,2) holds ten whole digits.
    amount->setText(QStringLiteral("12345678901,50"));
    scriptedUi().expect(QStringLiteral("Coseguro Está Fuera de Rango !!"));
    find<QPushButton>(f, "Atur_acc(0)")->click();
    pump();
    // Confirms that the announced message really appeared; the panel staying open would not prove
    // which reason stopped the save.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(find<QGroupBox>(f, "Atur_frm")->isVisible());
    EXPECT_EQ(state(), before);

    // A co-payment that does not read whole is refused as it stands, and nothing is saved.
    for (const char* typed : {"1,234.56", "1E5", "2A"}) {
        SCOPED_TRACE(typed);
        // The comma is the decimal separator here, so "1,234.56" has two separators, "1E5" an
        // exponent and "2A" a stray letter. None may be cut down to its readable part, such as 1
        // or 2.
        amount->setText(QLatin1String(typed));
        scriptedUi().expect(QStringLiteral("Coseguro no es un Número Válido !!"));
        find<QPushButton>(f, "Atur_acc(0)")->click();
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        // The box must keep the text exactly as typed, so the user can correct it.
        EXPECT_EQ(amount->text(), QLatin1String(typed));
        EXPECT_TRUE(find<QGroupBox>(f, "Atur_frm")->isVisible());
        EXPECT_EQ(state(), before);
    }

    // The largest amount that fits: ten whole digits and two decimals. Saving it from the same
    // panel also shows that the earlier refusals left it usable.
    amount->setText(QStringLiteral("9999999999,99"));
    find<QPushButton>(f, "Atur_acc(0)")->click();
    pump();
    EXPECT_FALSE(find<QGroupBox>(f, "Atur_frm")->isVisible());
    EXPECT_EQ(one(QStringLiteral("select impo_tuq::text from [TURNOS_LIQU] where turn_rgt = %1").arg(turn)),
              QStringLiteral("9999999999.99"));
}

TEST_F(DeskForm, TheDayCheckedIsTheListedOneAndAnotherUsersArrivalIsNotUndone)
{
    // The arrival is written straight into the slot under another user's name, before the desk
    // opens and fills its list.
    Grab_sql(QStringLiteral("update [TURNOS_PRIN] set usua_tur_asis = 'OTRO', fech_tur_asis = localtimestamp "
                            "where turn_rgt = %1")
                 .arg(turn));
    FrmATUR* f = desk();
    ASSERT_TRUE(f);
    find<QRadioButton>(f, "Esta_trb(1)")->click();
    pump();
    // A date changed without refilling leaves the list, and its day, as they were.
    find<QDateEdit>(f, "Fech_trb")->setDate(day.addDays(-1));
    // The list still shows today's row, so the answer is about the user. Had the form used the
    // date box, it would have complained of the date.
    scriptedUi().expect("Asistencia Dada por Otro Usuario !!");
    press(f, "Prohibir");
    scriptedUi().expect("Asistencia ya Informada !!");
    press(f, "Autorizar");

    // This slot has no arrival, yet it is listed below with the second radio button still chosen.
    // That choice is therefore not limited to patients who have arrived.
    fixture::slot(
        {.professional = professional, .day = day.addDays(-1), .time = QStringLiteral("09:30"), .patient = patient});
    // Refilling is what makes the changed date count: the listed day becomes yesterday, and both
    // actions are refused from here on.
    press(f, "Actualizar");
    ASSERT_EQ(listed(f).size(), 1);
    scriptedUi().expect("Fecha Distinta a la Actual !!");
    press(f, "Autorizar");
    // The two actions word the refusal differently, "a la" when confirming and "de la" when
    // cancelling, so the expected texts cannot be swapped.
    scriptedUi().expect("Fecha Distinta de la Actual !!");
    press(f, "Prohibir");

    // No slot exists thirty days back. The day is not today's either, but the empty list is what
    // gets reported.
    find<QDateEdit>(f, "Fech_trb")->setDate(day.addDays(-30));
    press(f, "Actualizar");
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Autorizar");
}

} // namespace
} // namespace velmor::test
