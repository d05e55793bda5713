// The attention form against the real database: its number, the patient of the day's
// appointments, the default charge, the save with its charges and the refusals before the lock.
#include "clinical/attentions/logic/attentions.h"

#include "admin/dispatch.h"
#include "clinical/atensectionfixtures.h"
#include "clinical/attentions/FrmATEN.h"
#include "clinical/attentions/atenbar.h"
#include "clinical/attentions/atenparameters.h"
#include "clinical/attentions/atentree.h"
#include "clinical/deskfixtures.h"
#include "clinical/opening.h"
#include "core/literals.h"
#include "core/params.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "support/formtest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The number must be given as stored, with its eight digits. Without such an attention the result
// is 0, which the tests use as "not saved".
int Aten_key(const QString& number)
{
    return Rspt_sql(QStringLiteral("select aten_rgt from [ATENCION_PRIN] where aten_ate = '%1'").arg(number)).toInt();
}

// Many checks pack several columns into one text with concat_ws, so that a single comparison
// covers them. concat_ws skips nulls together with their separator, so a missing value shortens
// the text instead of leaving an empty place.
QString one(const QString& sql) { return Rspt_sql(sql); }

TEST(AttentionNumber, LeadingDigitsInEightDigits)
{
    // Outer blanks are dropped and reading stops at the first character that is no digit, so "
    // 15AB" gives 15 and "-3" gives 0. A value too long for eight digits is held at the highest
    // one: 123456789 becomes 99999999 and is not cut to its first digits.
    const QList<QPair<QString, QString>> cases = {
        {"15", "00000015"},       {" 15AB", "00000015"},    {"AB", "00000000"},        {"", "00000000"},
        {"00000007", "00000007"}, {"12345678", "12345678"}, {"123456789", "99999999"}, {"-3", "00000000"},
    };
    for (const auto& [typed, number] : cases)
        EXPECT_EQ(Aten_num(typed), number) << typed.toStdString();
}

// A section of the test's own: it tells what the form asked of it.
class ProbeSection : public AttentionSection {
public:
    void loadAttention(const AttentionContext& c) override { loaded << c.attention; }
    void clearAttention() override {}
    void setEditable(bool) override {}
    bool saveAttention(const AttentionContext& c) override
    {
        // Besides noting the call, the probe writes a real row tied to the attention, so a test
        // can see what becomes of a section's data when the attention is deleted.
        saved << c.attention;
        return Grab_sql(
            QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats) values (%1, 'PRB')").arg(c.attention));
    }
    // The probe reports success without removing the row it wrote, so if that row is gone
    // afterwards, the form's own deletion took it.
    bool deleteAttention(const AttentionContext& c) override
    {
        deleted << c.attention;
        return true;
    }
    // The attention keys are kept in the order of the calls, so a test can tell a call that was
    // not made from one made twice.
    QList<int> loaded, saved, deleted;
};

// Professional PR01 of the logged user, charging attentions with C1 by default; patient 1001 under
// coverage OS1 plan A, arrived for his appointment of today at 09:30.
class AttentionForm : public FormTest {
protected:
    // The order matters here: the plan and the patient need the coverage's key, the professional
    // needs the charge's, and the slot needs both patient and professional.
    void SetUp() override
    {
        FormTest::SetUp();
        coverage = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        fixture::plan(coverage, QStringLiteral("A"));
        patient = fixture::patient({.number = QStringLiteral("1001"),
                                    .name = QStringLiteral("GÓMEZ, ANA"),
                                    .coverage = coverage,
                                    .plan = QStringLiteral("A")});
        c1 = fixture::charge({.code = QStringLiteral("C1"), .name = QStringLiteral("CONSULTA")});
        professional = fixture::bookedProfessional(QStringLiteral("PR01"), QStringLiteral("LÓPEZ, JUAN"));
        // These switches shape the form: aten_prf_carg shows the charges, carg_rgt_aten gives the
        // default one, and turn_prf_pres limits the offer to patients who have arrived. Tests turn
        // them off one at a time to see the other behaviour.
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_libr = 1, aten_prf_carg = 1, turn_prf_pres = 1, "
                                "carg_rgt_aten = %1 where prof_rgt = %2")
                     .arg(c1)
                     .arg(professional));
        const int user = logIn(QStringLiteral("MEDI"), QStringLiteral("9"));
        // With the user linked to a professional, the form fills in the professional's code by
        // itself.
        Grab_sql(
            QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_rgt = %2").arg(professional).arg(user));
        turn = fixture::slot(
            {.professional = professional, .day = day, .time = QStringLiteral("09:30"), .patient = patient});
        // The arrival is ten minutes before the appointment, so a check can tell the two times
        // apart.
        fixture::attended(turn, QStringLiteral("asis"), QDateTime(day, QTime(9, 20)), QStringLiteral("RECEP"));
    }

    // Opens the form through its menu code: "DA" gives the outpatient area and "DC" the inpatient
    // one. The new form is the one at the index that equalled the count before opening. If none
    // was added, value() yields null and so does the cast.
    FrmATEN* attention(const QString& code = QStringLiteral("DA"))
    {
        const int before = int(frame->forms().size());
        Abre_prs(code);
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<FrmATEN*>(frame->forms().value(before));
    }
    // Setting the index from code does not emit activated, the signal a user's own choice gives,
    // so it is emitted by hand for the form to react as it would to the user.
    static void pick(FrmATEN* f, int index)
    {
        auto* combo = find<QComboBox>(f, "Paci_cbx");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        pump();
    }
    static Sheet* charges(FrmATEN* f) { return Sheet::of(find<QTableWidget>(f, "Carg_hoj")); }
    // The seven columns are the line's kind, the charge code and name, the quantity, the
    // coverage's key, the plan and the professional's code. The first charge line is row 1 of the
    // sheet.
    static QStringList row(FrmATEN* f, int r)
    {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << charges(f)->text(r, c);
        return cells;
    }
    // Fills a whole line as the form itself would show it, changing nothing but the quantity, so
    // it can be placed in any row, even after a blank one.
    void chargeLine(FrmATEN* f, int r, const QString& quantity)
    {
        const QStringList cells{QStringLiteral("P"),       QStringLiteral("C1"), QStringLiteral("CONSULTA"), quantity,
                                QString::number(coverage), QStringLiteral("A"),  QStringLiteral("PR01")};
        for (int c = 0; c < cells.size(); ++c)
            charges(f)->setText(r, c, cells.at(c));
    }
    // A new attention of patient 1001 saved with the default charge line of that quantity.
    FrmATEN* saved(const QString& quantity = QStringLiteral("1"))
    {
        // The quantity is set after the patient is picked, because picking is what puts the
        // default charge in row 1.
        FrmATEN* f = attention();
        choose(f, QStringLiteral("Nuevo"));
        pick(f, 0);
        charges(f)->setText(1, 3, quantity);
        choose(f, QStringLiteral("Aceptar"));
        return f;
    }
    // The action comes first, as choosing it proposes a number that the typed one then replaces.
    // Leaving the box with Tab is what opens the attention.
    void openNumber(FrmATEN* f, const QString& action, const QString& number = QStringLiteral("00000001"))
    {
        choose(f, action);
        type(f, QStringLiteral("Aten_trb"), number);
        key(f, Qt::Key_Tab);
    }
    // Gives a fingerprint of the stored data to compare before and after a refused action: numbers
    // with their cancelled mark, line numbers with quantities, and the row counts of details,
    // charge heads and work log. A refusal that wrote so much as a log entry would change it.
    QString state() const
    {
        return one(QStringLiteral(
            "select concat_ws('|', (select string_agg(concat_ws(',', aten_ate, (anul is not null)::int), ';') from "
            "[ATENCION_PRIN]), (select count(*) from [ATENCION_DETA]), (select string_agg(concat_ws(',', secu_arg, "
            "cant_arg), ';') from [ARANCELA_CARG]), (select count(*) from [ARANCELA_PRIN]), "
            "(select count(*) from [TRABAJOS_PRIN]))"));
    }

    // The appointments have to be of the current date, because the form offers those of today.
    const QDate day = QDate::currentDate();
    int coverage = 0, patient = 0, c1 = 0, professional = 0, turn = 0;
};

TEST_F(AttentionForm, NewAttentionFromTheAppointmentWithItsDefaultCharge)
{
    FrmATEN* f = attention();
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLineEdit>(f, "Area_trb")->text(), QStringLiteral("AMB"));
    choose(f, QStringLiteral("Nuevo"));
    // The table holds no attention yet, so the first number is proposed as soon as "Nuevo" is
    // chosen, before anything is saved.
    EXPECT_EQ(find<QLineEdit>(f, "Aten_trb")->text(), QStringLiteral("00000001"));
    auto* patients = find<QComboBox>(f, "Paci_cbx");
    ASSERT_EQ(patients->count(), 1);
    EXPECT_EQ(patients->itemText(0), QStringLiteral("GÓMEZ, ANA   (09:30)"));
    EXPECT_EQ(find<QLineEdit>(f, "Prof_trb")->text(), QStringLiteral("PR01"));
    // Tab 1 holds the practices, and SetUp does not grant them to this professional.
    EXPECT_FALSE(find<QTabWidget>(f, "Detalle")->isTabVisible(1));

    pick(f, 0);
    // Reception sees the patient in attention at once; his arrival stays as it was given.
    EXPECT_EQ(
        one(QStringLiteral(
                "select concat_ws('|', to_char(fech_tur_asis, 'HH24:MI'), "
                "(fech_tur_aten is not null)::int, (fech_tur_sali is null)::int) from [TURNOS_PRIN] where turn_rgt = %1")
                .arg(turn)),
        QStringLiteral("09:20|1|1"));
    // Picking the patient alone has filled row 1: the professional's default charge, quantity 1,
    // under the patient's own coverage and plan.
    EXPECT_EQ(row(f, 1), QStringList({"P", "C1", "CONSULTA", "1", QString::number(coverage), "A", "PR01"}));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Plan_cbx")).text(), QStringLiteral("A"));

    // The clinical text keeps its case, and typing in it is activity.
    inicio().Acti_par = QDateTime();
    // The activity time was blanked just before, so a valid one afterwards can come from this
    // typing alone. The trailing blank is typed on purpose: the stored text must end at "cabeza".
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Dolor de cabeza "));
    EXPECT_TRUE(inicio().Acti_par.isValid());
    // Another line, after a line that is not saved, is numbered next without a gap.
    chargeLine(f, 3, QStringLiteral("2"));
    choose(f, QStringLiteral("Aceptar"));

    EXPECT_TRUE(f->atRest());
    const QString key = one(QStringLiteral("select aten_rgt from [ATENCION_PRIN] where aten_ate = '00000001'"));
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', a.paci_rgt, a.prof_rgt, a.usua_ate, a.altabaja, d.deta_atd) "
                                 "from [ATENCION_PRIN] a inner join [ATENCION_DETA] d on d.aten_rgt = a.aten_rgt")),
              QStringLiteral("%1|%2|MEDI|MEDI|Dolor de cabeza").arg(patient).arg(professional));
    // The head is found through the attention's key in cmpr_rgt, with the kind ATE. The "1" after
    // the user says that it has no admission, as the attention is outpatient. Each line then gives
    // number, charge, quantity, coverage, plan and professional.
    EXPECT_EQ(
        one(QStringLiteral("select concat_ws('|', h.paci_rgt, h.tcmp_ara, h.usua_ara, (h.inte_rgt is null)::int, "
                           "string_agg(concat_ws(',', l.secu_arg, l.carg_rgt, l.cant_arg, l.obra_rgt, l.plan_arg, "
                           "l.prof_rgt), ';' order by l.secu_arg)) from [ARANCELA_PRIN] h inner join "
                           "[ARANCELA_CARG] l on l.aran_rgt = h.aran_rgt where h.cmpr_rgt = %1 "
                           "group by h.paci_rgt, h.tcmp_ara, h.usua_ara, h.inte_rgt")
                .arg(key)),
        QStringLiteral("%1|ATE|MEDI|1|1,%2,1,%3,A,%4;2,%2,2,%3,A,%4")
            .arg(patient)
            .arg(c1)
            .arg(coverage)
            .arg(professional));
    // The exit was still empty after the pick, so it is the save that marks the patient as gone.
    EXPECT_EQ(
        one(QStringLiteral("select (fech_tur_sali is not null)::int from [TURNOS_PRIN] where turn_rgt = %1").arg(turn)),
        QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("select deta_trb from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'")),
              QStringLiteral("00000001 - 1001  GÓMEZ, ANA   (09:30)"));
}

// A professional who attends those present is offered the patients of today's slots who arrived and
// have not left: not one who left already, nor one who has not arrived, nor yesterday's.
TEST_F(AttentionForm, TheOfferIsOfTodaysPatientsArrivedAndNotYetLeft)
{
    // Books a new patient with this professional and returns the slot's key, so that arrival and
    // exit can be marked on it.
    const auto booked = [&](const char* number, const char* name, const QDate& on, const char* time) {
        const int who = fixture::patient({.number = QLatin1String(number), .name = QLatin1String(name)});
        return fixture::slot({.professional = professional, .day = on, .time = QLatin1String(time), .patient = who});
    };
    const int left = booked("1002", "LUNA, EVA", day, "08:00");
    // Each of the three added patients fails one condition: LUNA arrived and left, SOSA is booked
    // for today without an arrival, and VERA arrived yesterday and has no exit marked.
    fixture::attended(left, QStringLiteral("asis"), QDateTime(day, QTime(7, 50)));
    fixture::attended(left, QStringLiteral("sali"), QDateTime(day, QTime(8, 40)));
    booked("1003", "SOSA, LIA", day, "10:00");
    fixture::attended(booked("1004", "VERA, RAUL", day.addDays(-1), "11:00"), QStringLiteral("asis"),
                      QDateTime(day.addDays(-1), QTime(10, 50)));
    FrmATEN* f = attention();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    auto* patients = find<QComboBox>(f, "Paci_cbx");
    QStringList offered;
    for (int i = 0; i < patients->count(); ++i)
        offered << patients->itemText(i);
    // What remains is the patient of SetUp, who arrived at 09:20 and has not left.
    EXPECT_EQ(offered, QStringList{QStringLiteral("GÓMEZ, ANA   (09:30)")});
}

TEST_F(AttentionForm, ProposedNumbersAndTheirEnd)
{
    FrmATEN* f = attention();
    auto* number = find<QLineEdit>(f, "Aten_trb");
    // With no attention stored, "Abrir" and "Ver" propose the highest number, here zero, while
    // "Nuevo" proposes the one after it.
    for (const auto& [action, proposed] :
         {std::pair{"Abrir", "00000000"}, std::pair{"Ver", "00000000"}, std::pair{"Nuevo", "00000001"}}) {
        choose(f, QLatin1String(action));
        EXPECT_EQ(number->text(), QLatin1String(proposed)) << action;
    }
    // With the highest number of eight digits taken there is no next one. The form must say so,
    // leave the number empty and keep the data area closed, so nothing can be entered that could
    // not be saved.
    Grab_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate) values ('99999999')"));
    scriptedUi().expect(QStringLiteral("Se Agotó la Numeración de Atenciones !!"));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_FALSE(find(f, "Datos")->isEnabled());
}

TEST_F(AttentionForm, ANumberTakenMeanwhileGivesTheNextOneAndTheWorkLogNamesIt)
{
    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(find<QLineEdit>(f, "Aten_trb")->text(), QStringLiteral("00000001"));
    pick(f, 0);
    // Another workstation saves its attention first.
    Grab_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate) values ('00000001')"));
    // The form still shows 00000001, now taken, so the save has to give another number without
    // asking.
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_NE(Aten_key(QStringLiteral("00000002")), 0);
    // The log text begins with the number, followed by " - " and the patient. It must name
    // 00000002, the number really stored, and not the one the form first showed.
    EXPECT_EQ(
        one(QStringLiteral("select split_part(deta_trb, ' - ', 1) from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'")),
        QStringLiteral("00000002"));
}

TEST_F(AttentionForm, SectionsAreSavedOnlyWhileTheirTabIsShown)
{
    // The switch aten_prf_esta decides whether the page at index 2 is visible. The first round
    // leaves it hidden and the second shows it.
    for (const bool shown : {false, true}) {
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_esta = %1 where prof_rgt = %2")
                     .arg(int(shown))
                     .arg(professional));
        // The save of the first round marked the patient's exit, and without clearing it he would
        // not be offered in the second.
        Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_sali = Null"));
        FrmATEN* f = attention();
        ProbeSection probe;
        f->addSection(f->Evolucion_page(2), &probe);
        choose(f, QStringLiteral("Nuevo"));
        pick(f, 0);
        choose(f, QStringLiteral("Aceptar"));
        // The number is 00000001 in both rounds, since the first one ends by deleting its
        // attention.
        const int key = Aten_key(QStringLiteral("00000001"));
        ASSERT_NE(key, 0);
        // While the tab is shown the section is saved exactly once; while it is hidden, not at
        // all.
        EXPECT_EQ(probe.saved, shown ? QList<int>{key} : QList<int>{}) << shown;
        openNumber(f, QStringLiteral("Eliminar"));
        EXPECT_EQ(probe.loaded.size(), shown ? 2 : 0);
        choose(f, QStringLiteral("Aceptar"));
        // Deletion reaches the section even when its tab is hidden, unlike loading and saving: an
        // attention may hold data from a time when the tab was shown.
        EXPECT_EQ(probe.deleted, QList<int>{key});
        // The probe did not delete its own row, so in the round that wrote one the form must have
        // removed it.
        EXPECT_EQ(one(QStringLiteral("select count(*) from [ATENCION_ESTA] where aten_rgt = %1").arg(key)),
                  QStringLiteral("0"));
        pump();
    }
}

TEST_F(AttentionForm, LimitsCountTheAttentionsOwnLinesOnce)
{
    // Three things make the limit apply: this switch on the coverage, the monthly maximum of 3 on
    // the charge's price, and an earlier charge of the same month with quantity 2.
    Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set limi_obr_prac = 1 where obra_rgt = %1").arg(coverage));
    fixture::coveragePrice({.charge = c1, .coverage = coverage, .monthly = 3});
    const int earlier = fixture::tariffing(patient, day, QStringLiteral("TUR"), turn);
    fixture::tariffLine({.tariffing = earlier, .charge = c1, .quantity = 2, .coverage = coverage, .plan = "A"});

    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    pick(f, 0);
    // The earlier 2 and these 2 make 4, above the limit of 3, which is the consumption the message
    // must report.
    charges(f)->setText(1, 3, QStringLiteral("2"));
    scriptedUi().expect(QStringLiteral("Excede Límite de Cargos en C1 - CONSULTA\r\nMáximo Mensual Admitido=3\r\n"
                                       "Consumo Mensual Actual =4\r\n !!"));
    choose(f, QStringLiteral("Aceptar"));
    // The refusal leaves the form in its action with nothing stored, so the quantity can be
    // corrected and the save tried again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ATENCION_PRIN]")), QStringLiteral("0"));

    // Within the limit it is saved; saved again unchanged its own line is not counted twice.
    charges(f)->setText(1, 3, QStringLiteral("1"));
    // Now 2 and 1 make 3, which is just allowed. On the second save the stored 1 must be left out
    // of the earlier consumption: counted twice it would make 4 and be refused.
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    openNumber(f, QStringLiteral("Abrir"));
    EXPECT_EQ(row(f, 1), QStringList({"P", "C1", "CONSULTA", "1", QString::number(coverage), "A", "PR01"}));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
}

TEST_F(AttentionForm, LiquidatedChargesRefuseEveryChange)
{
    FrmATEN* f = saved();
    ASSERT_TRUE(f->atRest());
    // A non-null liqu_rgt_obra marks the line as liquidated, and from then on the attention may
    // not be changed, cancelled or deleted.
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 7"));
    const QString before = state();
    for (const QString& action : {QStringLiteral("Abrir"), QStringLiteral("Anular"), QStringLiteral("Eliminar")}) {
        openNumber(f, action);
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_EQ(f->action(), action);
        // The comparison covers the work log too, so a refused action leaves no entry there.
        EXPECT_EQ(state(), before) << action.toStdString();
    }
}

// The request and the prescription the attention raised go with it, charges included; a
// liquidated line among those charges, or a protocol made on the request, refuses the deletion.
TEST_F(AttentionForm, EliminarTakesTheRaisedVouchersWithTheirChargesOrRefuses)
{
    FrmATEN* f = saved();
    ASSERT_TRUE(f->atRest());
    const int key = Aten_key(QStringLiteral("00000001"));
    // The request and the prescription are inserted directly, so the test depends on what the
    // attention form does with them and not on the sections that raise them.
    const int request = Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, aten_rgt, paci_rgt) values "
                                                "('00000001', %1, %2) returning estu_rgt")
                                     .arg(key)
                                     .arg(patient))
                            .toInt();
    // A requirement hangs on the request, to see that its dependent rows go as well.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_REQU] (estu_rgt, requ_esq, text_esq) values (%1, 1, 'AYUNO')")
                 .arg(request));
    const int prescription = Rspt_sql(QStringLiteral("insert into [RECETAS_PRIN] (rece_rec, aten_rgt, paci_rgt) "
                                                     "values ('00000001', %1, %2) returning rece_rgt")
                                          .arg(key)
                                          .arg(patient))
                                 .toInt();
    // Each voucher gets a charge head of its own kind, EST or REC, with one line. Together with
    // the attention's own charge that makes three heads and three lines.
    for (const auto& [origin, voucher] : {std::pair{"EST", request}, std::pair{"REC", prescription}})
        fixture::tariffLine({.tariffing = fixture::tariffing(patient, day, QLatin1String(origin), voucher),
                             .charge = c1,
                             .coverage = coverage,
                             .plan = QStringLiteral("A")});
    // The list of kinds is wrapped in coalesce because concat_ws would skip a null and shift the
    // places after it. An empty list therefore shows as nothing between two bars.
    const auto stored = [] {
        return one(QStringLiteral(
            "select concat_ws('|', (select count(*) from [ATENCION_PRIN]), (select count(*) from [ESTUDIOS_PRIN]), "
            "(select count(*) from [ESTUDIOS_REQU]), (select count(*) from [RECETAS_PRIN]), "
            "coalesce((select string_agg(tcmp_ara, ',' order by tcmp_ara) from [ARANCELA_PRIN]), ''), "
            "(select count(*) from [ARANCELA_CARG]), (select count(*) from [TRABAJOS_PRIN]))"));
    };
    const QString before = stored();
    // One attention, request, requirement and prescription, three kinds of charge, three lines and
    // the single log entry of the save.
    ASSERT_EQ(before, QStringLiteral("1|1|1|1|ATE,EST,REC|3|1"));

    struct Case {
        const char* name;
        QString hold, release; // what refuses the deletion, and its undoing
        QString message;
    };
    // One statement serves to hold and to release: its first value is a liquidation key or Null,
    // and the second is the kind of charge it touches.
    const QString liquidated = QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = %1 where aran_rgt = "
                                              "(select aran_rgt from [ARANCELA_PRIN] where tcmp_ara = '%2')");
    const Case cases[] = {
        {"a liquidated line of the request", liquidated.arg(QStringLiteral("7"), QStringLiteral("EST")),
         liquidated.arg(QStringLiteral("Null"), QStringLiteral("EST")), QStringLiteral("Existen Cargos Liquidados !!")},
        {"a liquidated line of the prescription", liquidated.arg(QStringLiteral("7"), QStringLiteral("REC")),
         liquidated.arg(QStringLiteral("Null"), QStringLiteral("REC")), QStringLiteral("Existen Cargos Liquidados !!")},
        {"a protocol on the request",
         QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt) values ('00000009', %1)").arg(request),
         QStringLiteral("delete from [PROTOCOL_PRIN]"),
         QStringLiteral("La Solicitud 00000001 Tiene el Protocolo 00000009, Elimine Primero el Protocolo !!")},
    };
    // The cases share the same data. Each puts its hold, expects the refusal with nothing changed,
    // and lifts the hold so that the next case is refused by its own reason alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grab_sql(c.hold);
        openNumber(f, QStringLiteral("Eliminar"));
        scriptedUi().expect(c.message);
        choose(f, QStringLiteral("Aceptar"));
        // Without this check a deletion refused silently would look the same as one refused with
        // its message.
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
        EXPECT_EQ(stored(), before);
        Grab_sql(c.release);
    }

    openNumber(f, QStringLiteral("Eliminar"));
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // The attention, the vouchers and all charges are gone. The log holds two entries, the save
    // and this deletion, and none for the three refusals.
    EXPECT_EQ(stored(), QStringLiteral("0|0|0|0||0|2"));
}

TEST_F(AttentionForm, BlankNumberStopsAfterTheMessage)
{
    FrmATEN* f = saved();
    const QString before = state();
    for (const QString& action : {QStringLiteral("Anular"), QStringLiteral("Eliminar"), QStringLiteral("Imprimir")}) {
        // Printing asks for a printer, so an answer is prepared before the action is chosen.
        if (action == QLatin1String("Imprimir"))
            scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
        choose(f, action);
        // Choosing the action has proposed a number, and it is removed so that "Aceptar" meets an
        // empty box.
        find<QLineEdit>(f, "Aten_trb")->clear();
        scriptedUi().expect(QStringLiteral("Código Incorrecto !!"));
        choose(f, QStringLiteral("Aceptar"));
        // After the message the form stays in its action and has touched nothing.
        EXPECT_EQ(f->action(), action);
        EXPECT_EQ(state(), before) << action.toStdString();
    }
}

TEST_F(AttentionForm, AnotherFormOpensTheNumberItGivesNotTheLastOne)
{
    saved();
    // A later attention, so that a proposal of the highest number would show another one.
    Grab_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate, paci_rgt, fech_ate) values ('00000002', %1, now())")
                 .arg(patient));
    // The opener names the control, the value to put in it and the action, and the form must open
    // on that value instead of its own proposal, which would be 00000002.
    Form* f = Abre_frm(QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb"), QStringLiteral("00000001"), Act::Ver);
    ASSERT_TRUE(f);
    settle(frame.get());
    EXPECT_EQ(find<QLineEdit>(f, "Aten_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
}

TEST_F(AttentionForm, ResavingKeepsWhatItDoesNotRewriteAndAnularTogglesItWithItsCharges)
{
    FrmATEN* f = saved();
    const int key = Aten_key(QStringLiteral("00000001"));
    // The request and the image belong to the attention but are not edited here. The image has
    // sequence 2 and no first one, so a save that rebuilt the images could not pass unnoticed.
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, aten_rgt) values ('00000001', %1)").arg(key));
    Grab_sql(
        QStringLiteral("insert into [ATENCION_IMAG] (aten_rgt, secu_ati, nomb_ati) values (%1, 2, 'a.png')").arg(key));
    openNumber(f, QStringLiteral("Abrir"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', (select count(*) from [ESTUDIOS_PRIN] where aten_rgt = %1), "
                                 "(select nomb_ati from [ATENCION_IMAG] where aten_rgt = %1))")
                      .arg(key)),
              QStringLiteral("1|a.png"));
    // The same key means that the save updated the attention's row. A new row would leave whatever
    // points to the old key without its attention.
    EXPECT_EQ(Aten_key(QStringLiteral("00000001")), key);

    // The first "Anular" cancels the attention and the second restores it. The message about a
    // cancelled item appears on opening, so in the second round it is announced before the number
    // is typed.
    for (const char* cancelled : {"1", "0"}) {
        if (QLatin1String(cancelled) == QLatin1String("0"))
            scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openNumber(f, QStringLiteral("Anular"));
        choose(f, QStringLiteral("Aceptar"));
        // Its charges follow it out of billing and back.
        EXPECT_EQ(one(QStringLiteral("select (a.anul is not null)::int || '|' || (h.anul is not null)::int from "
                                     "[ATENCION_PRIN] a join [ARANCELA_PRIN] h on h.cmpr_rgt = a.aten_rgt "
                                     "and h.tcmp_ara = 'ATE'")),
                  QStringLiteral("%1|%1").arg(QLatin1String(cancelled)));
    }
    // Deletion, unlike the save, does take the image, the request and the charges along.
    openNumber(f, QStringLiteral("Eliminar"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', (select count(*) from [ATENCION_PRIN]), (select count(*) from "
                                 "[ATENCION_IMAG]), (select count(*) from [ESTUDIOS_PRIN]), (select count(*) from "
                                 "[ARANCELA_PRIN]), (select count(*) from [ARANCELA_CARG]))")),
              QStringLiteral("0|0|0|0|0"));
}

TEST_F(AttentionForm, InpatientAreaOffersTheAdmittedWithTheirBed)
{
    const int other = fixture::patient({.number = QStringLiteral("1002"), .name = QStringLiteral("ÁLVAREZ, LUIS")});
    fixture::patient({.number = QStringLiteral("1003"), .name = QStringLiteral("BENÍTEZ, EVA")}); // not admitted
    const int bed = Rspt_sql(QStringLiteral("insert into [PLAZAS_PRIN] (plaz_pla, nomb_pla) values ('H1', 'HAB. 1') "
                                            "returning plaz_rgt"))
                        .toInt();
    // A patient counts as admitted when his own record points to a stay, so each stay is created
    // first and its key then written on the patient.
    for (const auto& [who, number] : {std::pair{patient, "00000001"}, std::pair{other, "00000002"}}) {
        const int stay = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('%1', %2) "
                                                 "returning inte_rgt")
                                      .arg(QLatin1String(number))
                                      .arg(who))
                             .toInt();
        Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1 where paci_rgt = %2").arg(stay).arg(who));
    }
    // One of the two admitted gets a bed, to see both forms of the entry in the list.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = %1 where paci_rgt = %2").arg(bed).arg(patient));

    FrmATEN* f = attention(QStringLiteral("DC"));
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLineEdit>(f, "Area_trb")->text(), QStringLiteral("INT"));
    choose(f, QStringLiteral("Nuevo"));
    auto* patients = find<QComboBox>(f, "Paci_cbx");
    QStringList offered;
    for (int i = 0; i < patients->count(); ++i)
        offered << patients->itemText(i);
    // The accented name comes first in the order, the bed is added where there is one, and the
    // third patient is missing because he has no stay.
    EXPECT_EQ(offered, QStringList({"ÁLVAREZ, LUIS", "GÓMEZ, ANA     (HAB. 1)"}));
    // The charges of an admitted patient carry his admission.
    pick(f, 1);
    choose(f, QStringLiteral("Aceptar"));
    // Both stays are compared with the one on the patient's record. As concat_ws skips nulls, a
    // stay missing from the attention or from its charge leaves one value instead of two and fails
    // the check.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', a.inte_rgt, h.inte_rgt) from [ATENCION_PRIN] a inner join "
                                 "[ARANCELA_PRIN] h on h.cmpr_rgt = a.aten_rgt and h.tcmp_ara = 'ATE'")),
              one(QStringLiteral("select concat_ws('|', inte_rgt, inte_rgt) from [PACIENTE_PRIN] where paci_rgt = %1")
                      .arg(patient)));
}

TEST_F(AttentionForm, UserWithoutProfessionalTypesOneAndGetsItsTabs)
{
    // Without a professional tied to the user, the form cannot know at the start whose patients or
    // tabs to show, so the code has to be typed.
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = Null"));
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_prac = 1, aten_prf_carg = 0 where prof_rgt = %1")
                 .arg(professional));
    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    auto* code = find<QLineEdit>(f, "Prof_trb");
    EXPECT_TRUE(code->isEnabled());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_FALSE(find(f, "Paci_trb")->isHidden()); // no appointment list without a professional
    EXPECT_TRUE(find(f, "Paci_cbx")->isHidden());
    auto* tabs = find<QTabWidget>(f, "Detalle");

    struct Case {
        const char* typed;
        const char* kept;
        bool practices;
    };
    // An unknown code is wiped and opens no tab. "pr01" is put in capitals, found, and brings the
    // practices tab of that professional.
    for (const Case& c : {Case{"XX", "", false}, Case{"pr01", "PR01", true}}) {
        type(f, QStringLiteral("Prof_trb"), QString::fromLatin1(c.typed));
        key(f, Qt::Key_Tab);
        EXPECT_EQ(code->text(), QLatin1String(c.kept)) << c.typed;
        EXPECT_EQ(tabs->isTabVisible(1), c.practices) << c.typed;
    }
    // The professional's card has charging switched off, so the charges stay hidden even though
    // his code was accepted.
    EXPECT_TRUE(find(f, "Carg_frm")->isHidden());
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb_prof")->text(), QStringLiteral("LÓPEZ, JUAN"));
}

TEST_F(AttentionForm, PatientTypedByNumberIsChosenAndMarked)
{
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set hist_prf = 1 where prof_rgt = %1").arg(professional));
    // With the arrival cleared the patient is not offered, and the form shows the number box in
    // place of the list.
    Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_asis = Null"));
    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(find(f, "Paci_cbx")->isHidden());
    type(f, QStringLiteral("Paci_trb"), QStringLiteral("1001"));
    key(f, Qt::Key_F5); // takes the number as leaving the box does
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    // The hidden combo still holds the chosen patient, so code that reads the patient from it
    // works for both ways of choosing.
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Paci_cbx")).text(), QStringLiteral("1001"));
    // Nobody had marked the arrival, so choosing the patient has to fill it in together with the
    // start of the attention.
    EXPECT_EQ(
        one(QStringLiteral("select concat_ws('|', (fech_tur_asis is not null)::int, (fech_tur_aten is not null)::int) "
                           "from [TURNOS_PRIN] where turn_rgt = %1")
                .arg(turn)),
        QStringLiteral("1|1"));
    EXPECT_EQ(row(f, 1).value(1), QStringLiteral("C1"));
}

// Of the patient's slots of today not yet left, the earliest is the one marked; the marks are
// kept to the minute, as every writer of the slot's times keeps them.
TEST_F(AttentionForm, TheEarliestSlotNotLeftIsMarkedToTheMinute)
{
    // With this switch off the offer is no longer limited to those who have arrived, so the
    // patient can be picked although his arrival was cleared.
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set turn_prf_pres = 0 where prof_rgt = %1").arg(professional));
    Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_asis = Null"));
    // The same patient now has three slots today: 08:00, already left, 09:30 from SetUp and 11:00.
    // The one to mark is 09:30, the earliest still without an exit.
    const int later =
        fixture::slot({.professional = professional, .day = day, .time = QStringLiteral("11:00"), .patient = patient});
    const int left =
        fixture::slot({.professional = professional, .day = day, .time = QStringLiteral("08:00"), .patient = patient});
    fixture::attended(left, QStringLiteral("sali"), QDateTime(day, QTime(8, 30)));
    // Per slot, its arrival, start and exit: "-" when empty, "m" when to the minute.
    const auto marks = [](int slot) {
        // A stored time equal to itself cut to the minute gives "m", and one with seconds gives
        // "s". The three letters are joined in SQL, so "mm-" means arrival and start marked to the
        // minute and no exit.
        QStringList parts;
        for (const char* column : {"fech_tur_asis", "fech_tur_aten", "fech_tur_sali"})
            parts << QStringLiteral(
                         "case when %1 is null then '-' when date_trunc('minute', %1) = %1 then 'm' else 's' end")
                         .arg(QLatin1String(column));
        return one(QStringLiteral("select %1 from [TURNOS_PRIN] where turn_rgt = %2")
                       .arg(parts.join(QStringLiteral(" || ")))
                       .arg(slot));
    };
    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    pick(f, 0);
    // The arrival was empty and is filled along with the start. The 11:00 slot stays blank, and
    // the 08:00 one keeps the exit it had and gains nothing.
    EXPECT_EQ(marks(turn), QStringLiteral("mm-"));
    EXPECT_EQ(marks(later), QStringLiteral("---"));
    EXPECT_EQ(marks(left), QStringLiteral("--m"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    // The save closes the slot that the pick had marked and does not go on to the next one.
    EXPECT_EQ(marks(turn), QStringLiteral("mmm"));
    EXPECT_EQ(marks(later), QStringLiteral("---"));
}

TEST_F(AttentionForm, AnotherFormShowsOneAttentionReadOnly)
{
    // Quantity 3 tells the stored line from a default charge, which would show 1.
    saved(QStringLiteral("3"));
    auto* f = new FrmATEN;
    // The number is given short, and the form has to bring it to its eight digits to find the
    // attention.
    f->Ver_cod(QStringLiteral("1"));
    settle(f);
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLineEdit>(f, "Aten_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(Text_cbx(find<QComboBox>(f, "Paci_cbx")), QStringLiteral("GÓMEZ, ANA"));
    EXPECT_EQ(row(f, 1), QStringList({"P", "C1", "CONSULTA", "3", QString::number(coverage), "A", "PR01"}));
    EXPECT_EQ(charges(f)->text(2, 1), QString()); // its stored line only: no default charge added
    // In a read-only view "Aceptar" has nothing to accept and is disabled.
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
}

TEST_F(AttentionForm, TabKeysRunTheShownBarsWordsAndEscFoldsTheStructuredEvolution)
{
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_esta = 1, aten_prf_estr = 1 where prof_rgt = %1")
                 .arg(professional));
    // The second parameter differs by its frequency "O", which is what lets one key hide its row
    // and leave the first in view.
    atensections::parameter({.code = "N01", .kind = "N", .order = 1});
    atensections::parameter({.code = "T01", .kind = "T", .order = 2, .frequency = "O"});
    saved();
    FrmATEN* f = attention();
    openNumber(f, QStringLiteral("Ver"));
    ASSERT_EQ(f->action(), QStringLiteral("Ver"));
    auto* detalle = find<QTabWidget>(f, "Detalle");
    auto* evolucion = find<QTabWidget>(f, "Evolucion");
    detalle->setCurrentIndex(0);
    evolucion->setCurrentIndex(2);
    auto* grid = find<QTableWidget>(f, "Esta_hoj");
    ASSERT_EQ(grid->rowCount(), 2);
    // The keys go to the bar that belongs to the page in use, so the focus is put inside the page
    // before each group of keys.
    grid->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_R, Qt::ControlModifier);
    // Ctrl+R leaves N01 and hides T01, and Ctrl+A brings both back.
    EXPECT_EQ(QList<bool>({grid->isRowHidden(0), grid->isRowHidden(1)}), QList<bool>({false, true}));
    key(f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(grid->isRowHidden(1));
    auto* statistics = find<QGroupBox>(f, "Evol_frm");
    key(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(statistics->isHidden());
    // With Alt too it is not the bar's key.
    key(f, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(statistics->isHidden());

    evolucion->setCurrentIndex(3);
    auto* structured = find<QGroupBox>(f, "Evol_frm_estr");
    find(f, "Estr_tvw")->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(structured->isHidden());
    // The height is taken while the evolution is unfolded, to see that folding it does not resize
    // the text area beside it.
    const int height = find(f, "Estr_frm_text")->height();
    // Esc folds the evolution and goes no further: the form viewing an attention stays open.
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(structured->isHidden());
    EXPECT_EQ(find(f, "Estr_frm_text")->height(), height);
    EXPECT_TRUE(f->isVisible());

    // Ctrl+G on the history tab saves its summary, as its button does.
    detalle->setCurrentIndex(3);
    find(f, "Hist_hoj")->setFocus(Qt::OtherFocusReason);
    inicio().Exce_par = true;
    // The save question comes up while the key is handled, so its answer has to be ready
    // beforehand.
    scriptedSeams().expect(QStringLiteral("save"), QString());
    key(f, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(scriptedSeams().allUsed());
    EXPECT_EQ(one(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Guardar'")),
              QStringLiteral("1"));
    // The form closes: it may be gone once the key's events have run.
    const QPointer<FrmATEN> open(f);
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(!open || !open->isVisible());
}

// A clinical text keeps its case: pasted into the structured evolution's text, a box that keeps
// what is typed, it shows and is stored as pasted.
TEST_F(AttentionForm, AClinicalTextPastedIntoTheStructuredEvolutionKeepsItsCase)
{
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_estr = 1 where prof_rgt = %1").arg(professional));
    atensections::parameter({.code = "T01", .kind = "T", .order = 1});
    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    pick(f, 0);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
    find<QTabWidget>(f, "Evolucion")->setCurrentIndex(3);
    auto* tree = find<QTreeWidget>(f, "Estr_tvw");
    // The search goes through all levels of the tree, since the parameter may sit under a group.
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QStringLiteral("PARAM T01"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // Selecting a parameter of kind T is what brings up the text box, which is checked before
    // anything is pasted.
    tree->setCurrentItem(found.first());
    pump();
    auto* text = find<QLineEdit>(f, "Estr_trb_text");
    ASSERT_TRUE(text->isVisible());
    text->setFocus(Qt::OtherFocusReason);
    pump();
    // Mixed case, an accent and a comma: any conversion to capitals on the way would change this
    // text.
    const QString pasted = QStringLiteral("Presión alta, cefalea leve");
    QGuiApplication::clipboard()->setText(pasted);
    // Shift+Insert: Ctrl+V is also the bar's "Ver" on this form.
    QTest::keyClick(text, Qt::Key_Insert, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(text->text(), pasted);
    // The box must keep the focus after pasting, so the user can go on typing.
    EXPECT_EQ(QApplication::focusWidget(), text);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(one(QStringLiteral("select text_ats from [ATENCION_ESTA] where esta_ats = 'T01'")), pasted);
}

// Only the day's outpatient attentions reach the appointment book: its button is set on every
// attention opened, in the inpatient area and in a form another one opened too.
TEST_F(AttentionForm, TheAppointmentsButtonFollowsTheAreaOnEveryAttentionOpened)
{
    saved();
    // The same outpatient attention is opened from both areas, so the button is seen to follow the
    // area of the form.
    for (const auto& [code, enabled] : {std::pair{"DC", false}, std::pair{"DA", true}}) {
        FrmATEN* f = attention(QLatin1String(code));
        QAction* appointments = find<AtenBar>(f, "Acci_bar")->button(2);
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_EQ(appointments->isEnabled(), enabled) << code;
        // The state is checked again after opening by number, because "Nuevo" and opening are
        // different ways for the form to receive an attention.
        openNumber(f, QStringLiteral("Ver"));
        EXPECT_EQ(appointments->isEnabled(), enabled) << code;
        pump();
    }
    // This form is created directly, without the menu code that sets the area, and its button must
    // stay disabled.
    auto* shown = new FrmATEN;
    shown->Ver_cod(QStringLiteral("1"));
    settle(shown);
    EXPECT_FALSE(find<AtenBar>(shown, "Acci_bar")->button(2)->isEnabled());
}

// A professional who may request studies or prescribe sees every kind of the patient's events,
// his own professional known from the form when the tab is shown; the others, attentions only.
TEST_F(AttentionForm, TheHistoryTabShowsEveryKindWhenTheProfessionalRequestsOrPrescribes)
{
    // The admission lies 30 days back and the attention is of today, so with the newest first the
    // history reads "A" and then "I".
    const int stay = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt, prof_rgt, fech_int) "
                                             "values ('00000005', %1, %2, %3) returning inte_rgt")
                                  .arg(patient)
                                  .arg(professional)
                                  .arg(Lite_fhr(QDateTime(day.addDays(-30), QTime(8, 0)))))
                         .toInt();
    Grab_sql(
        QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, diag_itd, deta_itd) values (%1, 'NEUMONIA', 'REPOSO')")
            .arg(stay));
    saved();
    // Saving marked the exit. It is cleared so the patient is offered again for the new attention
    // of each round.
    Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_sali = Null"));
    // The first letter is empty because row 0 is the heading. The third column is the contrast:
    // charging alone does not open the other kinds, so the admission is missing.
    for (const auto& [column, letters] :
         {std::pair{"aten_prf_prac", QStringList{"", "A", "I"}}, std::pair{"aten_prf_medi", QStringList{"", "A", "I"}},
          std::pair{"aten_prf_carg", QStringList{"", "A"}}}) {
        // Both switches are reset first, so that each round shows the effect of one column.
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_prac = 0, aten_prf_medi = 0 where prof_rgt = %1")
                     .arg(professional));
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set %1 = 1 where prof_rgt = %2")
                     .arg(QLatin1String(column))
                     .arg(professional));
        FrmATEN* f = attention();
        choose(f, QStringLiteral("Nuevo"));
        pick(f, 0);
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(3);
        pump();
        auto* grid = find<QTableWidget>(f, "Hist_hoj");
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
        EXPECT_EQ(shown, letters) << column;
        // Row 1 must exist before its cell is read in the next check.
        ASSERT_GE(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, 3)->background().style(), Qt::NoBrush) << "his own attention shaded";
    }
}

// Two attention forms open side by side each keep their own book of parameter values.
TEST_F(AttentionForm, TwoOpenAttentionsKeepTheirOwnParameterValues)
{
    FrmATEN* first = attention();
    FrmATEN* second = attention();
    // The form is the book's parent, so it owns the book and destroys it with itself.
    ParameterBook* book = first->findChild<AtenParameters*>()->book();
    EXPECT_EQ(book->parent(), first);
    EXPECT_NE(second->findChild<AtenParameters*>()->book(), book);
    // Within one form, the parameters grid and the tree work on the same book, so a value entered
    // in one belongs to the other as well.
    EXPECT_EQ(second->findChild<AtenTree*>()->book(), second->findChild<AtenParameters*>()->book());
}

// Entering either tab control gives the keyboard to its current tab's working control.
TEST_F(AttentionForm, EnteringATabControlFocusesItsCurrentTabsWorkingControl)
{
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set aten_prf_prac = 1, aten_prf_medi = 1, aten_prf_esta = 1, "
                            "aten_prf_estr = 1 where prof_rgt = %1")
                 .arg(professional));
    FrmATEN* f = attention();
    choose(f, QStringLiteral("Nuevo"));
    pick(f, 0);
    auto* detalle = find<QTabWidget>(f, "Detalle");
    auto* evolucion = find<QTabWidget>(f, "Evolucion");
    // Where no focused control is named, the focus is expected to stay on the tab bar itself.
    struct Case {
        QTabWidget* tabs;
        int tab;
        const char* inner; // a tab control of the page put on its second tab
        const char* focused;
    };
    const Case cases[] = {
        {detalle, 1, nullptr, "Prac_hoj"},     {detalle, 1, "Practicas", nullptr},  {detalle, 2, nullptr, "Medi_hoj"},
        {detalle, 2, "Medicamentos", nullptr}, {detalle, 3, nullptr, "Hist_hoj"},   {detalle, 4, nullptr, nullptr},
        {detalle, 0, nullptr, nullptr},        {evolucion, 0, nullptr, "Deta_trb"}, {evolucion, 2, nullptr, "Esta_hoj"},
        {evolucion, 3, nullptr, "Estr_tvw"},
    };
    // Every tab control is put in a known position for each case: the one not under test goes to
    // its first tab, and the inner ones to their first unless the case names them.
    for (const Case& c : cases) {
        detalle->setCurrentIndex(c.tabs == detalle ? c.tab : 0);
        evolucion->setCurrentIndex(c.tabs == evolucion ? c.tab : 0);
        for (const char* inner : {"Practicas", "Medicamentos"})
            find<QTabWidget>(f, inner)->setCurrentIndex(c.inner && qstrcmp(inner, c.inner) == 0 ? 1 : 0);
        // The focus is parked on a field outside the tab bars, so that giving it to the bar is a
        // real entry and not a repeat of where the previous case ended.
        find(f, "Diag_trb_pres")->setFocus(Qt::OtherFocusReason);
        pump();
        c.tabs->tabBar()->setFocus(Qt::TabFocusReason);
        pump();
        QWidget* at = QApplication::focusWidget();
        // Names the case in a failure, for example "Detalle1Practicas" for the second tab of the
        // practices page.
        const QString trace = c.tabs->objectName() + QString::number(c.tab) + QLatin1String(c.inner);
        if (c.focused)
            EXPECT_EQ(at ? at->objectName() : QString(), QLatin1String(c.focused)) << trace.toStdString();
        else
            EXPECT_EQ(at, c.tabs->tabBar()) << trace.toStdString();
    }
}

// A card that enables no section says so in the panel instead of leaving it blank.
TEST_F(AttentionForm, ACardWithNoSectionSaysWhereToTickThem)
{
    // Each text goes straight into the update, and its effect lasts into the next case. Charging
    // stays on from SetUp throughout, so the first case also shows that charges do not count as a
    // section.
    const std::pair<const char*, bool> cases[] = {
        {"aten_prf_libr = 0", true}, {"aten_prf_libr = 0, aten_prf_medi = 1", false}, {"aten_prf_libr = 1", false}};
    for (const auto& [boxes, told] : cases) {
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set %1 where prof_rgt = %2")
                     .arg(QLatin1String(boxes))
                     .arg(professional));
        FrmATEN* f = attention();
        choose(f, QStringLiteral("Nuevo"));
        const QWidget* notice = find(f, "Aviso_lbl");
        // isHidden tells whether the notice itself was hidden, whatever the state of the widgets
        // around it. Its text is checked in every case, since it is there even when not displayed.
        EXPECT_EQ(!notice->isHidden(), told) << boxes;
        EXPECT_TRUE(qobject_cast<const QLabel*>(notice)->text().contains(QStringLiteral("\"Atenciones\""))) << boxes;
    }
}

} // namespace
} // namespace velmor::test
