// The study request form against the real database: its numbers, the load of a request, the save
// with its lines, answers and charges, re-saving, authorising, cancelling and deleting.
#include "clinical/studies/FrmESTU.h"
#include "clinical/studies/estulookup.h"

#include "admin/dispatch.h"
#include "clinical/deskfixtures.h"
#include "clinical/fixtures.h"
#include "clinical/opening.h"
#include "clinical/studies/studyfixtures.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/output.h"
#include "framework/sheet.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Reads a single value as text. The tests fold several columns or rows into it with concat_ws and
// string_agg, so one comparison covers them all.
QString one(const QString& sql) { return Rspt_sql(sql); }

// The logged user MEDI is professional PR01; patient 1001 under coverage OS1 plan A with an
// episode; two services (so the service is chosen), LABORATORIO asking for fasting; practices P1
// and P2, charge C1.
class RequestForm : public FormTest {
protected:
    void SetUp() override
    {
        // The base comes first because it sets up the database and the frame that form() uses.
        FormTest::SetUp();
        // The coverage is stored before the plan and the patient, which both need its key.
        coverage = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        fixture::plan(coverage, QStringLiteral("A"));
        patient = fixture::patient({.number = QStringLiteral("1001"),
                                    .name = QStringLiteral("GÓMEZ, ANA"),
                                    .coverage = coverage,
                                    .plan = QStringLiteral("A")});
        episode = fixture::episode(patient, QStringLiteral("EMBARAZO"));
        fixture::practice(QStringLiteral("P1"), QStringLiteral("HEMOGRAMA"));
        fixture::practice(QStringLiteral("P2"), QStringLiteral("GLUCEMIA"));
        // Requirement 7 is the sole one, so the first row of the answers grid takes an answer and
        // the second does not.
        lab = fixture::service(QStringLiteral("LABORATORIO"), 1, {{7, QStringLiteral("AYUNO")}});
        fixture::service(QStringLiteral("RAYOS"), 2);
        institution =
            Rspt_sql(QStringLiteral("insert into [INSTITUC_PRIN] (inst_ins, nomb_ins) values ('0001', 'CLÍNICA SUR') "
                                    "returning inst_rgt"))
                .toInt();
        c1 = fixture::charge({.code = QStringLiteral("C1"), .name = QStringLiteral("CONSULTA")});
        professional = fixture::professional(QStringLiteral("PR01"), QStringLiteral("LÓPEZ, JUAN"));
        const int user = logIn(QStringLiteral("MEDI"), QStringLiteral("9"));
        // Ties the user to the professional. It must be in place before a form opens for PR01 to
        // be filled in; a test that needs a user without a professional clears it first.
        Grab_sql(
            QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_rgt = %2").arg(professional).arg(user));
    }

    // Opens the request form by its menu code and returns it. The count taken before is also the
    // index of the new form. The cast gives null for a form of another class, and EXPECT_EQ is
    // used because ASSERT would not compile in a function returning a value.
    FrmESTU* form()
    {
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("GA"));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<FrmESTU*>(frame->forms().value(before));
    }
    // Chooses an entry as a user would. Qt emits activated for user choices but not for a
    // selection made in code, so it is emitted by hand for the form to react.
    static void pick(FrmESTU* f, const char* combo, const QString& code)
    {
        auto* c = find<QComboBox>(f, combo);
        Sele_cbx(c, code);
        emit c->activated(c->currentIndex());
        pump();
    }
    static Sheet* sheet(FrmESTU* f, const char* grid) { return Sheet::of(find<QTableWidget>(f, grid)); }
    // Writes straight into the sheet, with rows from 1 and columns from 0. Nothing is typed, so
    // the caller supplies the names along with the codes.
    static void cells(FrmESTU* f, const char* grid, int row, const QStringList& values)
    {
        for (int c = 0; c < values.size(); ++c)
            sheet(f, grid)->setText(row, c, values.at(c));
    }
    // The Tab matters: the patient is looked up when the box is left, not while the number is
    // typed.
    static void patientTyped(FrmESTU* f, const QString& number = QStringLiteral("1001"))
    {
        type(f, QStringLiteral("Paci_trb"), number);
        key(f, Qt::Key_Tab);
        pump();
    }
    // The action is chosen before the number because the number is judged by it: Nuevo wants a
    // free one, Abrir a stored one.
    void openNumber(FrmESTU* f, const QString& action, const QString& number = QStringLiteral("00000001"))
    {
        choose(f, action);
        type(f, QStringLiteral("Estu_trb"), number);
        key(f, Qt::Key_Tab);
        pump();
    }
    // A new request of patient 1001 for LABORATORIO: practice P1, the fasting answered, one charge.
    void newRequest(FrmESTU* f)
    {
        choose(f, QStringLiteral("Nuevo"));
        patientTyped(f);
        // The service comes before the answers, since choosing another one drops those already
        // typed.
        pick(f, "Serv_cbx", QString::number(lab));
        cells(f, "Prac_hoj", 1, {"P1", "", "HEMOGRAMA"});
        cells(f, "Requ_hoj", 1, {"7", "AYUNO", "SI"});
        // The charge row holds the quantity in column 3, the key of the coverage in 4, the plan in
        // 5 and the code of the professional in 6.
        cells(f, "Carg_hoj", 1, {"P", "C1", "CONSULTA", "2", QString::number(coverage), "A", "PR01"});
    }
    // Sums up a stored request in one line, ending with the authorised and cancelled flags as 1 or
    // 0. concat_ws skips Null columns, so a request without institution or episode has fewer
    // fields. Tests that look at the flags therefore count from the end.
    QString request(const QString& number = QStringLiteral("00000001")) const
    {
        return one(QStringLiteral("select concat_ws('|', paci_rgt, prof_rgt, serv_rgt, inst_rgt, epis_rgt, usua_est, "
                                  "(fech_est_auto is not null)::int, (anul is not null)::int) from [ESTUDIOS_PRIN] "
                                  "where estu_est = %1")
                       .arg(Lite_txt(number)));
    }

    int coverage = 0, patient = 0, episode = 0, lab = 0, institution = 0, c1 = 0, professional = 0;
};

TEST_F(RequestForm, TwoNewRequestsProposedTheSameNumberAreStoredUnderTwo)
{
    // Both forms open before either saves, so both are offered the first free number.
    FrmESTU* first = form();
    FrmESTU* second = form();
    ASSERT_TRUE(first && second);
    for (FrmESTU* f : {first, second}) {
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text(), QStringLiteral("00000001"));
        EXPECT_TRUE(find(f, "Datos")->isEnabled());
        // A patient is needed for the save to go through.
        patientTyped(f);
    }
    choose(first, QStringLiteral("Aceptar"));
    EXPECT_TRUE(first->atRest());
    // By now 00000001 is taken by the first form, although this one still shows it; the save has
    // to move on to 00000002.
    choose(second, QStringLiteral("Aceptar"));
    EXPECT_TRUE(second->atRest());
    EXPECT_EQ(one(QStringLiteral("select string_agg(estu_est || ':' || paci_rgt, ',' order by estu_est) "
                                 "from [ESTUDIOS_PRIN]")),
              QStringLiteral("00000001:%1,00000002:%1").arg(patient));
    // The log must name the number stored in the end, 00000002 for the second request, not the one
    // proposed.
    EXPECT_EQ(one(QStringLiteral("select string_agg(deta_trb, ',' order by trab_trb) from [TRABAJOS_PRIN] "
                                 "where acci_trb = 'Nuevo'")),
              QStringLiteral("00000001 - 1001  GÓMEZ, ANA,00000002 - 1001  GÓMEZ, ANA"));
}

// Saves one request with something in each part of the form and then reads the tables back part by
// part.
TEST_F(RequestForm, ANewRequestWritesItsLinesAnswersAndCharges)
{
    FrmESTU* f = form();
    newRequest(f);
    EXPECT_EQ(find<QLineEdit>(f, "Prof_trb")->text(), QStringLiteral("PR01"));
    // The professional comes from the logged user and cannot be changed.
    EXPECT_FALSE(find(f, "Prof_trb")->isEnabled());
    pick(f, "Epis_cbx", QString::number(episode));
    // The apostrophes check that the text survives the trip into SQL unharmed.
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Traer 'estudios' previos"));
    // The request's own column keeps it normalised, the patient's as it was typed.
    type(f, QStringLiteral("Diag_trb_pres"), QStringLiteral("anemia d'oído  "));
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // No institution was chosen, so its field is missing and the episode follows the service
    // directly.
    EXPECT_EQ(request(), QStringLiteral("%1|%2|%3|%4|MEDI|0|0").arg(patient).arg(professional).arg(lab).arg(episode));
    // The detail is stored twice, as plain text and in a second column that is searched for one of
    // its words. Both diagnosis columns are in capitals, but the patient's keeps the two trailing
    // spaces that the request's loses.
    EXPECT_EQ(
        one(QStringLiteral("select concat_ws('|', d.deta_esd, (d.deta_esd_rtfs like '%estudios%')::int, "
                           "e.diag_est_pres, p.diag_pac_pres) from [ESTUDIOS_PRIN] e inner join [ESTUDIOS_DETA] d "
                           "on d.estu_rgt = e.estu_rgt inner join [PACIENTE_PRIN] p on p.paci_rgt = e.paci_rgt")),
        QStringLiteral("Traer 'estudios' previos|1|ANEMIA D'OÍDO|ANEMIA D'OÍDO  "));
    // Row number and practice code run together, 1 and P1, as do requirement and answer, 7 and SI.
    EXPECT_EQ(
        one(QStringLiteral("select concat_ws('|', (select string_agg(secu_esp || prac_esp, ',') from "
                           "[ESTUDIOS_PRAC]), (select string_agg(requ_esq || text_esq, ',') from [ESTUDIOS_REQU]))")),
        QStringLiteral("1P1|7SI"));
    // The charges hang from a header marked EST that points to the request's key. The grid held
    // the code PR01, while the stored line holds the professional's key.
    EXPECT_EQ(
        one(QStringLiteral("select concat_ws('|', h.tcmp_ara, h.usua_ara, string_agg(concat_ws(',', l.secu_arg, "
                           "l.carg_rgt, l.cant_arg, l.obra_rgt, l.plan_arg, l.prof_rgt), ';')) from "
                           "[ARANCELA_PRIN] h inner join [ARANCELA_CARG] l on l.aran_rgt = h.aran_rgt "
                           "inner join [ESTUDIOS_PRIN] e on e.estu_rgt = h.cmpr_rgt group by h.tcmp_ara, h.usua_ara")),
        QStringLiteral("EST|MEDI|1,%1,2,%2,A,%3").arg(c1).arg(coverage).arg(professional));
}

// Saves a request, changes the data around it behind the form's back, then saves again to see that
// what the form does not edit is left as it was.
TEST_F(RequestForm, ResavingKeepsResultsInstitutionEpisodeAndTheLinesCoverage)
{
    // Done before the form opens, so that it finds a user without a professional and leaves the
    // box open for typing.
    Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = Null"));
    FrmESTU* f = form();
    newRequest(f);
    // A user who is not a professional names the professional and the institution.
    ASSERT_TRUE(find(f, "Prof_trb")->isEnabled());
    // A code in small letters finds PR01 too.
    type(f, QStringLiteral("Prof_trb"), QStringLiteral("pr01"));
    key(f, Qt::Key_Tab);
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb_prof")->text(), QStringLiteral("LÓPEZ, JUAN"));
    pick(f, "Inst_cbx", QString::number(institution));
    pick(f, "Epis_cbx", QString::number(episode));
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // Kept to show later that saving again updates the same row instead of replacing it, which
    // would cut off whatever refers to the key.
    const QString key1 = one(QStringLiteral("select estu_rgt from [ESTUDIOS_PRIN]"));
    // Results are written here directly, as if entered elsewhere. A save that deleted and inserted
    // the lines again without them would lose NORMAL.
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'NORMAL'"));
    Grab_sql(
        QStringLiteral("insert into [ESTUDIOS_RESU] (estu_rgt, mres_esr, para_esr) values (%1, 'M', 'A')").arg(key1));
    // The patient's coverage changed since: the stored line keeps the one it was saved with.
    const int other = fixture::coverage({.code = QStringLiteral("OS2"), .name = QStringLiteral("OBRA DOS")});
    // The plan is cleared as well, because plan A was stored for the first coverage and not for
    // the new one.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set obra_rgt = %1, plan_pac = Null").arg(other));

    openNumber(f, QStringLiteral("Abrir"));
    ASSERT_TRUE(find(f, "Datos")->isEnabled());
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Inst_cbx")).text(), QString::number(institution));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Epis_cbx")).text(), QString::number(episode));
    EXPECT_EQ(sheet(f, "Requ_hoj")->text(1, 2), QStringLiteral("SI"));
    key(f, Qt::Key_Tab); // leaves the patient box unchanged
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Epis_cbx")).text(), QString::number(episode));
    // Column 4 must still show the first coverage, although the patient now has the other.
    EXPECT_EQ(sheet(f, "Carg_hoj")->text(1, 4), QString::number(coverage));
    // A second line gives the save something to write next to the line that must stay.
    cells(f, "Prac_hoj", 2, {"P2", "", "GLUCEMIA"});
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(one(QStringLiteral("select estu_rgt from [ESTUDIOS_PRIN]")), key1);
    EXPECT_EQ(request(), QStringLiteral("%1|%2|%3|%4|%5|MEDI|0|0")
                             .arg(patient)
                             .arg(professional)
                             .arg(lab)
                             .arg(institution)
                             .arg(episode));
    // P2 has no result, and concat_ws leaves the Null out, so its entry ends after the code. The
    // counts of 1 show that the results were kept and that the charges got no second header.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', (select string_agg(concat_ws(',', secu_esp, prac_esp, "
                                 "resu_esp), ';' order by secu_esp) from [ESTUDIOS_PRAC]), (select count(*) from "
                                 "[ESTUDIOS_RESU]), (select string_agg(obra_rgt::text, ',') from [ARANCELA_CARG]), "
                                 "(select count(*) from [ARANCELA_PRIN]))")),
              QStringLiteral("1,P1,NORMAL;2,P2|1|%1|1").arg(coverage));
}

// Goes through the ways a number can be read and refused, using one form whose action changes
// along the way.
TEST_F(RequestForm, NumbersAreReadAsTypedAndJudgedByTheAction)
{
    FrmESTU* f = form();
    choose(f, QStringLiteral("Abrir"));
    // Abrir starts from zeros, whereas Nuevo proposes the next free number.
    EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text(), QStringLiteral("00000000"));
    fixture::request({.number = QStringLiteral("00000123"), .patient = patient});
    // The leading digits count and are padded to eight: 123 and 123AB both become 00000123.
    for (const char* typed : {"123", "123AB"}) {
        openNumber(f, QStringLiteral("Ver"), QLatin1String(typed));
        EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text(), QStringLiteral("00000123"));
        EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    }
    scriptedUi().expect(QStringLiteral("Solicitud de Estudio Inexistente !!"));
    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("5"));
    // A refused number is removed from the box and the data stay closed, so nothing can be entered
    // for a missing request.
    EXPECT_TRUE(find<QLineEdit>(f, "Estu_trb")->text().isEmpty());
    EXPECT_FALSE(find(f, "Datos")->isEnabled());
    scriptedUi().expect(QStringLiteral("Solicitud de Estudio Existente !!"));
    openNumber(f, QStringLiteral("Nuevo"), QStringLiteral("123"));
    EXPECT_FALSE(find(f, "Datos")->isEnabled());
    // A request whose patient is gone counts as missing.
    Grab_sql(QStringLiteral("delete from [PACIENTE_PRIN]"));
    scriptedUi().expect(QStringLiteral("Solicitud de Estudio Inexistente !!"));
    openNumber(f, QStringLiteral("Abrir"), QStringLiteral("123"));
}

TEST_F(RequestForm, AuthorisedAtOnceByAUserOfTheServiceOrByTheAction)
{
    // Must be stored before the save, which authorises the request at once when the user is listed
    // for its service.
    fixture::authoriser(lab, QStringLiteral("MEDI"));
    FrmESTU* f = form();
    newRequest(f);
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(one(QStringLiteral("select usua_est_auto from [ESTUDIOS_PRIN]")), QStringLiteral("MEDI"));

    // Takes the user off the service and clears the authorisation, so the second half starts from
    // a request that is not authorised.
    Grab_sql(QStringLiteral("delete from [SERVICIO_AUTO]"));
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set usua_est_auto = Null, fech_est_auto = Null"));
    openNumber(f, QStringLiteral("Autorizar"));
    // Authorising changes no data, so the fields stay closed.
    EXPECT_FALSE(find(f, "Datos")->isEnabled());
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // The last field but one is the authorised flag.
    EXPECT_EQ(request().section(QLatin1Char('|'), -2, -2), QStringLiteral("1"));
}

// Cancels and restores a request, then marks its charge as liquidated to see the changes refused,
// and finally frees and deletes it.
TEST_F(RequestForm, AnularTogglesEliminarRemovesAndLiquidatedChargesRefuseBoth)
{
    FrmESTU* f = form();
    newRequest(f);
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // The first round cancels and the second restores. In the second the request is already
    // cancelled when its number is entered, hence the extra message.
    for (const char* cancelled : {"1", "0"}) {
        if (QLatin1String(cancelled) == QLatin1String("0"))
            scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openNumber(f, QStringLiteral("Anular"));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(f->atRest());
        EXPECT_EQ(request().section(QLatin1Char('|'), -1), QLatin1String(cancelled));
    }

    // A value in this column marks the charge as liquidated; setting it back to Null further down
    // lifts the block.
    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 7"));
    for (const QString& action : {QStringLiteral("Anular"), QStringLiteral("Eliminar"), QStringLiteral("Abrir")}) {
        openNumber(f, action);
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        choose(f, QStringLiteral("Aceptar"));
        // After a refusal the form stays in the same action instead of going to rest.
        EXPECT_EQ(f->action(), action);
        EXPECT_EQ(request().section(QLatin1Char('|'), -1), QStringLiteral("0"));
    }
    // The two rounds of Anular are logged; the three refused attempts add nothing.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb <> 'Nuevo'")),
              QStringLiteral("2"));

    Grab_sql(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = Null"));
    openNumber(f, QStringLiteral("Eliminar"));
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // Counts cannot be negative, so a sum of 0 means that each table is empty and no line or
    // charge is left behind.
    EXPECT_EQ(one(QStringLiteral("select (select count(*) from [ESTUDIOS_PRIN]) + (select count(*) from "
                                 "[ESTUDIOS_DETA]) + (select count(*) from [ESTUDIOS_PRAC]) + (select count(*) from "
                                 "[ESTUDIOS_REQU]) + (select count(*) from [ARANCELA_PRIN]) + (select count(*) from "
                                 "[ARANCELA_CARG])")),
              QStringLiteral("0"));
}

TEST_F(RequestForm, EliminarIsRefusedWhileAProtocolIsMadeOnTheRequest)
{
    FrmESTU* f = form();
    newRequest(f);
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // The select takes the key of the sole stored request, so the protocol is tied to it.
    const int protocol = Rspt_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, estu_rgt) select "
                                                 "'00000004', estu_rgt from [ESTUDIOS_PRIN] returning prot_rgt"))
                             .toInt();
    // Gives the protocol charges of its own under the mark PRT, next to the EST ones of the
    // request, so a deletion reaching too far would show.
    fixture::tariffLine(
        {.tariffing = fixture::tariffing(patient, QDate::currentDate(), QStringLiteral("PRT"), protocol),
         .charge = c1});
    // A snapshot taken before and after the refusal. The coalesce keeps an empty field when no
    // header is left; concat_ws would otherwise drop it and shift the rest.
    const auto stored = [] {
        return one(QStringLiteral(
            "select concat_ws('|', (select count(*) from [ESTUDIOS_PRIN]), (select count(*) from [PROTOCOL_PRIN]), "
            "coalesce((select string_agg(tcmp_ara, ',' order by tcmp_ara) from [ARANCELA_PRIN]), ''), "
            "(select count(*) from [TRABAJOS_PRIN]))"));
    };
    const QString before = stored();
    // The single log entry is that of Nuevo. Checking it here makes sure the later comparison does
    // not rest on a wrong start.
    ASSERT_EQ(before, QStringLiteral("1|1|EST,PRT|1"));

    openNumber(f, QStringLiteral("Eliminar"));
    scriptedUi().expect(
        QStringLiteral("La Solicitud 00000001 Tiene el Protocolo 00000004, Elimine Primero el Protocolo !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(stored(), before);

    // Without its protocol the request goes.
    Grab_sql(QStringLiteral("delete from [ARANCELA_CARG] where aran_rgt in (select aran_rgt from [ARANCELA_PRIN] "
                            "where tcmp_ara = 'PRT')"));
    // The header goes after its lines, because the statement before finds the lines through it.
    Grab_sql(QStringLiteral("delete from [ARANCELA_PRIN] where tcmp_ara = 'PRT'"));
    Grab_sql(QStringLiteral("delete from [PROTOCOL_PRIN]"));
    // The form still holds the request under Eliminar, so accepting again is enough.
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // Two log entries remain, for Nuevo and for the deletion that went through; the refused one
    // left none.
    EXPECT_EQ(stored(), QStringLiteral("0|0||2"));
}

TEST_F(RequestForm, ARefusedSaveWritesNothingAndKeepsTheAction)
{
    FrmESTU* f = form();
    choose(f, QStringLiteral("Nuevo"));
    // No patient has been entered yet, so the save stops at the missing data.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // Chooses Nuevo again on the same form and fills in what was missing, so that just the
    // quantity can be refused.
    newRequest(f);
    // 40000 is above 32767, the largest value of a signed 16-bit integer.
    cells(f, "Carg_hoj", 1, {"P", "C1", "CONSULTA", "40000", QString::number(coverage), "A", "PR01"});
    scriptedUi().expect(QStringLiteral("Cantidad Fuera de Rango en el Cargo C1 (Máximo 32767) !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The charge is refused, yet the request is not stored either: the save goes through whole or
    // not at all.
    EXPECT_EQ(one(QStringLiteral("select count(*) from [ESTUDIOS_PRIN]")), QStringLiteral("0"));
}

// Types into a cell of the grid and leaves it for the cell beside, as the user does.
void typeCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setFocus();
    // Qt counts rows from 0 and the sheet from 1, hence the row less one.
    grid->setCurrentCell(row - 1, column);
    QTest::keyClicks(grid, text);
    // Leaving the cell makes the grid take the text. Column 0 has no left neighbour, so from there
    // the move goes to the right.
    grid->setCurrentCell(row - 1, column == 0 ? 1 : column - 1);
}

// Types codes as a user would, wrong ones included, then checks that the save takes the recognised
// rows alone.
TEST_F(RequestForm, PracticesAreLookedUpAndExpandedAndAnswersNeedARequirement)
{
    fixture::practice(QStringLiteral("PERF"), QStringLiteral("PERFIL"));
    fixture::practice(QStringLiteral("P3"), QStringLiteral("UREA"));
    // Stored out of order on purpose: the expansion must follow the sequence 1, 2, 3 and not the
    // order of insertion.
    Grab_sql(QStringLiteral("insert into [PRACTICA_ESTR] (prac_prx, secu_prx, prac_prx_rela) values "
                            "('PERF', 2, 'P2'), ('PERF', 1, 'P1'), ('PERF', 3, 'P3')"));
    FrmESTU* f = form();
    choose(f, QStringLiteral("Nuevo"));
    patientTyped(f);
    auto* grid = find<QTableWidget>(f, "Prac_hoj");
    // Column 1 is the free text, which this professional does not use.
    ASSERT_TRUE(grid->isColumnHidden(1));
    // A tenth character of a code is not taken.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    typeCell(grid, 2, 0, QStringLiteral("ABCDEFGHIJK"));
    // Of the eleven letters typed nine remain. The unknown code stays in its cell after the
    // message.
    EXPECT_EQ(sheet(f, "Prac_hoj")->text(2, 0), QStringLiteral("ABCDEFGHI"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    typeCell(grid, 3, 0, QStringLiteral("NADA"));
    // The description stays empty, which tells an unknown code from a recognised one.
    EXPECT_TRUE(sheet(f, "Prac_hoj")->text(3, 2).isEmpty());
    // The beginning of a name finds the practice; a composed one fills its rows from its own down.
    typeCell(grid, 1, 0, QStringLiteral("gluc"));
    // The letters match GLUCEMIA, and the cell then shows its code instead of what was typed.
    EXPECT_EQ(sheet(f, "Prac_hoj")->text(1, 0), QStringLiteral("P2"));
    // The typed code is replaced by the first component, and the others fill the two rows below.
    typeCell(grid, 16, 0, QStringLiteral("PERF"));
    QStringList expanded;
    for (int r = 16; r <= 18; ++r)
        expanded << sheet(f, "Prac_hoj")->text(r, 0) + QLatin1Char('=') + sheet(f, "Prac_hoj")->text(r, 2);
    EXPECT_EQ(expanded, (QStringList{"P1=HEMOGRAMA", "P2=GLUCEMIA", "P3=UREA"}));
    // The last filled row is 18: row 16 plus the two that follow for the three components.
    EXPECT_EQ(sheet(f, "Prac_hoj")->lines(), 18);

    // Another service drops the answers typed; rows without a requirement take none.
    pick(f, "Serv_cbx", QString::number(lab));
    auto* answers = find<QTableWidget>(f, "Requ_hoj");
    typeCell(answers, 1, 2, QStringLiteral("si"));
    // The service has a single requirement, so this answer has nothing to belong to and is
    // dropped.
    typeCell(answers, 2, 2, QStringLiteral("NO"));
    EXPECT_EQ(sheet(f, "Requ_hoj")->text(1, 2), QStringLiteral("SI"));
    EXPECT_TRUE(sheet(f, "Requ_hoj")->text(2, 2).isEmpty());
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // Each line keeps its grid row as its number, so the gap between 1 and 16 remains. The unknown
    // codes of rows 2 and 3 are not stored.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', (select string_agg(secu_esp || '=' || prac_esp, ',' order by "
                                 "secu_esp) from [ESTUDIOS_PRAC]), (select string_agg(requ_esq || text_esq, ',') "
                                 "from [ESTUDIOS_REQU]))")),
              QStringLiteral("1=P2,16=P1,17=P2,18=P3|7SI"));
}

TEST_F(RequestForm, AProfessionalWhoWritesFreelySeesOnlyTheTextColumn)
{
    // The mark L on the professional makes the form ask for free text; it is set before the form
    // opens.
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set ingr_prf_estu = 'L'"));
    FrmESTU* f = form();
    choose(f, QStringLiteral("Nuevo"));
    patientTyped(f);
    auto* grid = find<QTableWidget>(f, "Prac_hoj");
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_FALSE(grid->isColumnHidden(1));
    typeCell(grid, 1, 1, QStringLiteral("Rx de torax"));
    choose(f, QStringLiteral("Aceptar"));
    ASSERT_TRUE(f->atRest());
    // The row number is followed directly by the text: the practice code is Null and concat_ws
    // skips it. The text is stored in capitals.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', secu_esp, prac_esp, deta_esp) from [ESTUDIOS_PRAC]")),
              QStringLiteral("1|RX DE TORAX"));
}

// Opens the form from outside, by class name, with the box to fill, the number and the action
// handed over.
TEST_F(RequestForm, OtherFormsShowARequestByItsNumber)
{
    fixture::request({.number = QStringLiteral("00000042"),
                      .patient = patient,
                      .professional = professional,
                      .practices = {{"P1", ""}}});
    fixture::request({.number = QStringLiteral("00000050"), .patient = patient});
    Form* f = Abre_frm(QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb"), QStringLiteral("00000042"),
                       QStringLiteral("Ver"));
    ASSERT_TRUE(f);
    settle(f);
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text(), QStringLiteral("00000042"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    // The stored line holds the code and an empty text, so the name shown is looked up from the
    // practice.
    EXPECT_EQ(Sheet::of(find<QTableWidget>(f, "Prac_hoj"))->text(1, 2), QStringLiteral("HEMOGRAMA"));
    EXPECT_EQ(find<QTableWidget>(f, "Prac_hoj_hist")->rowCount(), 1);
}

// Stores a request and a hospital stay for the same patient, so the history has rows of two kinds,
// E and I, which must be treated differently.
TEST_F(RequestForm, TheHistoryTabIsBuiltOnceShownAndOpensTheRequestOfARow)
{
    fixture::request({.number = QStringLiteral("00000042"),
                      .patient = patient,
                      .professional = professional,
                      .when = QDateTime(QDate(2031, 3, 10), QTime(9, 0)),
                      .practices = {{"P1", ""}}});
    const int stay = one(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt, fech_int) values "
                                        "('00000005', %1, %2) returning inte_rgt")
                             .arg(patient)
                             .arg(Lite_fhr(QDateTime(QDate(2031, 2, 1), QTime(8, 0)))))
                         .toInt();
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt) values (%1)").arg(stay));
    FrmESTU* f = form();
    openNumber(f, QStringLiteral("Ver"), QStringLiteral("42"));
    auto* grid = find<QTableWidget>(f, "Hist_hoj");
    // Still empty after the request has loaded: the history is not read until its tab is shown.
    EXPECT_EQ(grid->rowCount(), 0);
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    pump();
    int row = -1;
    // Finds the request's row by its mark in the first column and stops at the first match. The
    // row is used again for the workbook and for opening the request.
    for (int r = 0; r < grid->rowCount() && row < 0; ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == QLatin1String("E"))
            row = r;
    ASSERT_GE(row, 0);
    auto* bar = find<QToolBar>(f, "Hist_bar");
    QAction* word = bar->findChild<QAction*>(QStringLiteral("Word"));
    ASSERT_TRUE(word);
    // Works as a switch: the first press disables printing and the second enables it again,
    // leaving the bar as it was for the export.
    word->trigger();
    EXPECT_FALSE(bar->findChild<QAction*>(QStringLiteral("Imprimir"))->isEnabled());
    word->trigger();
    EXPECT_TRUE(bar->findChild<QAction*>(QStringLiteral("Imprimir"))->isEnabled());
    EXPECT_EQ(word->toolTip(), QStringLiteral("Ver en Formato Word"));

    // "Guardar" sends the grid to the history template under the request's patient.
    QTemporaryDir folder;
    deliverTemplate(folder.path(), QStringLiteral("FrmHIST"));
    // Declared after the folder, so it runs first: the template is closed before its folder is
    // deleted, even when an assertion ends the test early.
    const auto closing = qScopeGuard([] { plantilla().close(); });
    // The folder is set with a slash at its end, as the path used for the template.
    par().Plan_par = folder.path() + QLatin1Char('/');
    workbook::Workbook saved;
    workbook::Sheet* out = savedSheet([bar] { bar->findChild<QAction*>(QStringLiteral("Guardar"))->trigger(); },
                                      folder.filePath(QStringLiteral("historia.xlsx")), saved);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->value(3, 2).text(), QStringLiteral("GÓMEZ, ANA"));
    // Grid rows count from 0 and start on row 5 of the sheet, so the request's row is found by
    // adding its index.
    EXPECT_EQ(out->value(5 + row, 2).text(), QStringLiteral("10/03/2031"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Guardar'")),
              QStringLiteral("1"));
    // Exporting the history leaves the action of the request form alone.
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));

    const int before = int(frame->forms().size());
    // An admission is not opened from a request's history: its form is not even asked for.
    static int admissionsAsked = 0;
    registerForm(QStringLiteral("FrmADMI"), []() -> Form* {
        ++admissionsAsked;
        return nullptr;
    });
    const auto admission = grid->findItems(QStringLiteral("I"), Qt::MatchExactly);
    // Without an admission in the grid the check below would pass for nothing.
    ASSERT_FALSE(admission.isEmpty());
    grid->setCurrentCell(admission.first()->row(), 0);
    bar->findChild<QAction*>(QStringLiteral("Ver"))->trigger();
    settle(frame.get());
    EXPECT_EQ(admissionsAsked, 0);
    EXPECT_EQ(frame->forms().size(), before);
    // Back to the request's row: the same button now opens a second request form and leaves the
    // first one in its action.
    grid->setCurrentCell(row, 0);
    bar->findChild<QAction*>(QStringLiteral("Ver"))->trigger();
    settle(frame.get());
    ASSERT_EQ(frame->forms().size(), before + 1);
    Form* shown = frame->forms().last();
    EXPECT_EQ(shown->objectName(), QStringLiteral("FrmESTU"));
    EXPECT_EQ(find<QLineEdit>(shown, "Estu_trb")->text(), QStringLiteral("00000042"));
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
}

TEST_F(RequestForm, ImprimirPrintsTheRequestToThePrinterChosen)
{
    QTemporaryDir templates;
    deliverTemplate(templates.path(), QStringLiteral("FRMESTU"));
    par().Plan_par = templates.path() + QLatin1Char('/');
    // The hooks and the step are global and refer to variables of this test. They must be removed
    // before it ends, or a later test would call them with those variables gone.
    const auto restore = qScopeGuard([] {
        registerTemplateStep(QStringLiteral("FRMESTU.ZERN"), {});
        resetOutputHooks();
        plantilla().close();
    });
    QStringList printed;
    // Stands in for the printer: it notes the name and returns true, as for a successful print.
    outputHooks().print = [&printed](const QString&, const QString& printer, int, QString*) {
        printed << printer;
        return true;
    };
    // Replaces the conversion by a plain copy into the target folder, so no office program is
    // needed. The old copy is removed first because QFile::copy does not overwrite.
    outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
        QDir().mkpath(dir);
        const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
        QFile::remove(out);
        QFile::copy(input, out);
        return out;
    };
    QString number;
    // Looks into the workbook while it is being produced and keeps the number written there, to be
    // compared after the print.
    registerTemplateStep(QStringLiteral("FRMESTU.ZERN"),
                         [&number](workbook::Workbook& b) { number = b.sheet(6)->value(2, 1).text(); });
    fixture::request({.number = QStringLiteral("00000042"), .patient = patient, .service = lab});
    FrmESTU* f = form();
    // Answers the question for a printer; the name must reach the print hook unchanged.
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    openNumber(f, QStringLiteral("Imprimir"), QStringLiteral("42"));
    // Printing edits nothing, so the data stay closed.
    EXPECT_FALSE(find(f, "Datos")->isEnabled());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(number, QStringLiteral("00000042"));
    EXPECT_EQ(printed, QStringList{QStringLiteral("Laser2")});
}

TEST_F(RequestForm, TheAppointmentBookOpensOncePerClearingForThePatient)
{
    FrmESTU* f = form();
    choose(f, QStringLiteral("Nuevo"));
    patientTyped(f);
    auto* bar = find<QToolBar>(f, "Acci_bar");
    // The action is found by its object name, which differs from the text shown on the button.
    QAction* turnos = bar->findChild<QAction*>(QStringLiteral("Vencimiento"));
    ASSERT_TRUE(turnos);
    EXPECT_EQ(turnos->text(), QStringLiteral("Turnos"));
    const int before = int(frame->forms().size());
    turnos->trigger();
    settle(frame.get());
    ASSERT_EQ(frame->forms().size(), before + 1);
    Form* book = frame->forms().last();
    EXPECT_EQ(book->objectName(), QStringLiteral("FrmTURN"));
    EXPECT_EQ(find<QLineEdit>(book, "Paci_trb")->text(), QStringLiteral("1001"));
    // The patient is handed over by the request and cannot be changed in the book.
    EXPECT_FALSE(find(book, "Paci_frm")->isEnabled());
    // Disabled once used, so a second book cannot be opened for the same request; choosing Nuevo
    // clears the form and gives it back.
    EXPECT_FALSE(turnos->isEnabled());
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(turnos->isEnabled());
}

TEST_F(RequestForm, AnOpenerStartsANewRequestForItsPatient)
{
    // With 00000009 stored, the new request must be offered 00000010.
    fixture::request({.number = QStringLiteral("00000009"), .patient = patient});
    // No box or number is handed over; the opener just names the action.
    Form* f = Abre_frm(QStringLiteral("FrmESTU"), QString(), QString(), QStringLiteral("Nuevo"), true);
    ASSERT_TRUE(f);
    settle(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text(), QStringLiteral("00000010"));
    auto* box = find<QLineEdit>(f, "Paci_trb");
    // The focus is needed for Tab to count as leaving the box. The text is set by code and the box
    // locked, and the patient must load all the same.
    box->setFocus();
    box->setText(QStringLiteral("1001"));
    box->setReadOnly(true);
    QTest::keyClick(box, Qt::Key_Tab);
    pump();
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    // The plan comes from the patient's own record.
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Plan_cbx")).text(), QStringLiteral("A"));
}

// Calls the look-up directly on a bare text box, without a form, for each kind of obligation.
TEST_F(RequestForm, TheNumberLookUpByObligation)
{
    // A valid date with no valid time becomes midnight in Qt, hence the 00:00 in the expected
    // result.
    fixture::request(
        {.number = QStringLiteral("00000005"), .patient = patient, .when = QDateTime(QDate(2031, 3, 10), {})});
    const int cancelled = fixture::request({.number = QStringLiteral("00000006"), .patient = patient});
    Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set anul = now() where estu_rgt = %1").arg(cancelled));
    struct Case {
        const char* text;
        const char* obligation;
        const char* message;
        const char* result;
        bool error;
    };
    // Without obligation the number 00000099 is returned without being found in the database,
    // while O demands a stored request that is not cancelled and gives its date. An empty box is
    // an error under O, but under N it is accepted and answered with an underscore.
    const Case cases[] = {
        {"   ", "", "Número Incorrecto !!", "", true},
        {"00000099", "", nullptr, "00000099", false},
        {"", "O", nullptr, "", true},
        {"", "N", nullptr, "_", false},
        {"00000006", "O", "Ítem Anulado !!", "", true},
        {"00000099", "O", "Ítem Inexistente !!", "", true},
        {"00000005", "O", nullptr, "10/03/2031 00:00", false},
    };
    QLineEdit box;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + c.obligation);
        box.setText(QLatin1String(c.text));
        // A null message means that the look-up must stay silent.
        if (c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(Estu_fnc(&box, QLatin1String(c.obligation)), QString::fromUtf8(c.result));
        // The box is painted in the error colour exactly in the failing cases. One box serves them
        // all, so a success must also remove the colour left by a failure.
        EXPECT_EQ(backColor(&box) == ErrorColor, c.error);
        // The look-up judges the text but does not alter it, not even the blanks of the first
        // case.
        EXPECT_EQ(box.text(), QLatin1String(c.text));
    }
}

} // namespace
} // namespace velmor::test
