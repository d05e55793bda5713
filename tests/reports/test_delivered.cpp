// The special reports delivered with the system (data/reference/Zern1): each one, as the
// seeding leaves it, is offered to the work group TODO and runs into its laid-out workbook.
#include "admin/dispatch.h"
#include "admin/logic/seeding.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/startparams.h"
#include "reportfixtures.h"
#include "reports/FrmLINF.h"
#include "schema/environment.h"
#include "support/fixtures.h"
#include "support/formtest.h"
#include "support/sandbox.h"
#include "support/scriptedseams.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace velmor::test {
namespace {

// Finds the catalogue from the place of this source file, so the test needs the source tree at the
// path it was compiled from, not a particular working directory.
QString catalogue()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data/reference/Zern1");
}

// The rows of a catalogue file, the columns named by its first line that is not a comment.
QList<QHash<QString, QString>> tsv(const QString& table)
{
    QFile f(QDir(catalogue()).filePath(table + QStringLiteral(".tsv")));
    // EXPECT, because an ASSERT cannot be used in a function that returns a value. If the file
    // does not open, the failure is recorded, the read gives nothing and the list returned is
    // empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << table.toStdString();
    QStringList names;
    QList<QHash<QString, QString>> rows;
    // The empty piece after the final line break is dropped by the isEmpty test below, so it does
    // not become a row.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (names.isEmpty()) {
            // Only the part before the first colon names the column: a heading "a:b" gives the key
            // "a". A heading without a colon is taken whole.
            for (const QString& n : fields)
                names << n.section(QLatin1Char(':'), 0, 0);
            continue;
        }
        QHash<QString, QString> row;
        // A line shorter than the heading leaves its last columns out of the hash, and fields
        // beyond the heading are ignored. The callers read the rows as const, so a missing column
        // gives a null string and adds no key.
        for (int i = 0; i < names.size() && i < fields.size(); ++i)
            row.insert(names[i], fields[i]);
        rows << row;
    }
    return rows;
}

// Loads the catalogue files into the test environment with plain inserts, so each test starts with
// the delivered definitions and no other report. A test then opens FrmLINF, picks a report by its
// code, sets its dates and saves the workbook into the temporary directory.
class Delivered : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(templates.isValid());
        // The trailing slash is added here because QTemporaryDir::path() comes without one.
        par().Plan_par = templates.path() + QLatin1Char('/');
        // Reports and users are emptied before anything is loaded, so what an earlier test left
        // cannot add to the list that is counted below.
        report::clear();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN]")));
        fixture::group(QStringLiteral("TODO"));
        logIn(QStringLiteral("ANA"), QStringLiteral("3"), QStringLiteral("TODO"));
        // As the seeding copies them: no accessibility, the plain help only.
        for (const auto& r : tsv(QStringLiteral("INFORMES_PRIN")))
            ASSERT_TRUE(Grab_prm(
                QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf, altabaja) values ($1, $2, $3)"),
                {r[QStringLiteral("info_inf")], r[QStringLiteral("nomb_inf")], r[QStringLiteral("altabaja")]}));
        // The headers must be loaded before this loop: it only updates, and a detail row has to be
        // there for its code.
        for (const auto& r : tsv(QStringLiteral("INFORMES_DETA")))
            ASSERT_TRUE(
                Grab_prm(QStringLiteral("update [INFORMES_DETA] set long_ind_tota = $2, obse_ind = $3, deta_ind = $4 "
                                        "where info_ind = $1"),
                         {r[QStringLiteral("info_ind")], r[QStringLiteral("long_ind_tota")],
                          r[QStringLiteral("obse_ind")], r[QStringLiteral("deta_ind")]}));
        // The catalogue gives every field as text, hence the cast of the sheet number to smallint.
        for (const auto& r : tsv(QStringLiteral("INFORMES_PROC")))
            ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_PROC] (info_ini, secu_ini, hoja_ini, sqls_ini) "
                                                "values ($1, $2, $3::smallint, $4)"),
                                 {r[QStringLiteral("info_ini")], r[QStringLiteral("secu_ini")],
                                  r[QStringLiteral("hoja_ini")], r[QStringLiteral("sqls_ini")]}));
        for (const auto& r : tsv(QStringLiteral("INFORMES_PARA")))
            ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_PARA] (info_inp, secu_inp, nomb_inp, tipo_inp) "
                                                "values ($1, $2, $3, $4)"),
                                 {r[QStringLiteral("info_inp")], r[QStringLiteral("secu_inp")],
                                  r[QStringLiteral("nomb_inp")], r[QStringLiteral("tipo_inp")]}));
        for (const auto& r : tsv(QStringLiteral("INFORMES_USUA")))
            ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ($1, $2)"),
                                 {r[QStringLiteral("info_inu")], r[QStringLiteral("usua_inu")]}));
    }
    // Serves both as the directory in Plan_par and as the place where the saved workbooks go. It
    // is deleted with the fixture object.
    QTemporaryDir templates;
};

// Runs each report of the catalogue in turn through one open form. It proves that each can be
// chosen and saved, not what it contains: no cell is read, and no rows are prepared for the date
// used. The contents are checked in the tests further down.
TEST_F(Delivered, EveryDeliveredReportIsOfferedAndRuns)
{
    const auto reports = tsv(QStringLiteral("INFORMES_PRIN"));
    ASSERT_FALSE(reports.isEmpty());
    Abre_prs(QStringLiteral("TG"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    auto* list = find<QComboBox>(f, "Info_cbx");
    // Checked against the catalogue itself, so a report added to the files without a grant that
    // reaches this user fails here.
    ASSERT_EQ(list->count(), reports.size());
    inicio().Exit_par = true;
    for (const auto& r : reports) {
        // Adds the report's code to any failure in this pass, since the same assertions run for
        // each of them.
        SCOPED_TRACE(r[QStringLiteral("info_inf")].toStdString());
        Sele_cbx(list, r[QStringLiteral("info_inf")]);
        f->Most_par();
        // Both dates are set whichever report is chosen. The byte array behind constData() lives
        // until the end of the statement, so the pointer is still good while find uses it.
        for (int i = 1; i <= 2; ++i)
            find<QDateEdit>(f, QStringLiteral("Fech_trb(%1)").arg(i).toUtf8().constData())->setDate(QDate(2025, 3, 5));
        // The message is announced before the save that brings it up; allShown() below then
        // confirms that it did appear.
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        // Declared outside the savedSheet call, so that the workbook is still alive while the
        // sheet pointer is used.
        workbook::Workbook book;
        workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                        templates.filePath(QStringLiteral("informe.xlsx")), book);
        ASSERT_TRUE(s);
        EXPECT_TRUE(scriptedUi().allShown());
    }
}

// Report 0001 for 5 March 2025 with three slots stored: one taken that day, one taken the day
// after and one that day without a patient. Only the first may come out. Exit_par is not set here
// and no confirmation is scripted, unlike in the test above.
TEST_F(Delivered, TheDaysAppointmentsPerProfessional)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [TURNOS_PRIN]")));
    const int patient = fixture::patient({.number = "H1", .name = "GOMEZ LUISA"});
    const QString prof =
        Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('Z9', 'DRA. ZETA') "
                                "returning prof_rgt"));
    // An insert that fails would leave no key, and the statement below could not be built from it.
    ASSERT_FALSE(prof.isEmpty());
    // Each arg call fills every occurrence of its marker, so the professional's key goes into all
    // three rows and the patient's into the two taken slots. The third slot keeps a Null patient
    // and state N.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, paci_rgt, esta_tur) values "
                                "(%1, '2025-03-05', '09:30', %2, 'O'), (%1, '2025-03-06', '10:00', %2, 'O'), "
                                "(%1, '2025-03-05', '10:00', Null, 'N')")
                     .arg(prof)
                     .arg(patient)));
    Abre_prs(QStringLiteral("TG"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    Sele_cbx(find<QComboBox>(f, "Info_cbx"), QStringLiteral("0001"));
    f->Most_par();
    find<QDateEdit>(f, "Fech_trb(1)")->setDate(QDate(2025, 3, 5));
    workbook::Workbook book;
    workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                    templates.filePath(QStringLiteral("turnos.xlsx")), book);
    ASSERT_TRUE(s);
    // The layout being checked: the date in row 1, the headings in row 2 and the data from row 3.
    // With one appointment row 4 is empty and the print area ends at row 3.
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(rowTexts(s, 3, 5), (QStringList{"DRA. ZETA", "09:30", "H1", "GOMEZ LUISA", "O"}));
    EXPECT_TRUE(s->value(4, 1).isEmpty());
    EXPECT_EQ(s->printArea(), QStringLiteral("$1:$3"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// Report 0005 over March 2025: debits and credits added up by account, with the balance as debit
// less credit. Cancelled entries and those outside the period must not count.
TEST_F(Delivered, TheTrialBalanceOfThePeriod)
{
    // Entry lines go first, then the entries and accounts whose keys they hold.
    for (const char* t : {"ASIENTOS_CUEN", "ASIENTOS_PRIN", "CUENTAS_PRIN"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    const QString caja =
        Rspt_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('1.1', 'CAJA') "
                                "returning cuen_rgt"));
    const QString ventas =
        Rspt_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('4.1', 'VENTAS') "
                                "returning cuen_rgt"));
    int number = 0;
    // Adds one entry and returns its key. The cancelled argument goes in unquoted because it is an
    // SQL expression, either Null or now(). The number comes from the captured counter, so each
    // call gets a new one.
    const auto entry = [&number](const QString& date, const QString& cancelled) {
        ++number;
        return Rspt_sql(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, nume_asi, fech_asi, anul) "
                                       "values ('A', '%3', '%3', '%1', %2) returning asie_rgt")
                            .arg(date, cancelled, QString::number(number)));
    };
    // The braced list is evaluated left to right, so the entries are numbered 1 to 4. The first
    // two count; the third is cancelled and the fourth falls one day after the period. Each one
    // moves 100.10 from VENTAS to CAJA.
    for (const QString& a : {entry(QStringLiteral("2025-03-05"), QStringLiteral("Null")),
                             entry(QStringLiteral("2025-03-20"), QStringLiteral("Null")),
                             entry(QStringLiteral("2025-03-21"), QStringLiteral("now()")),
                             entry(QStringLiteral("2025-04-01"), QStringLiteral("Null"))})
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) "
                                    "values (%1, 1, %2, 100.10, 0), (%1, 2, %3, 0, 100.10)")
                         .arg(a, caja, ventas)));
    Abre_prs(QStringLiteral("TG"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    Sele_cbx(find<QComboBox>(f, "Info_cbx"), QStringLiteral("0005"));
    f->Most_par();
    find<QDateEdit>(f, "Fech_trb(1)")->setDate(QDate(2025, 3, 1));
    find<QDateEdit>(f, "Fech_trb(2)")->setDate(QDate(2025, 3, 31));
    workbook::Workbook book;
    workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                    templates.filePath(QStringLiteral("balance.xlsx")), book);
    ASSERT_TRUE(s);
    // Two entries of 100.10 make 200.20. Counting the cancelled one as well would give 300.30, and
    // counting all four 400.40.
    EXPECT_EQ(rowTexts(s, 3, 5), (QStringList{"1.1", "CAJA", "200.20", "0.00", "200.20"}));
    // A credit account comes out negative: 0.00 less 200.20.
    EXPECT_EQ(rowTexts(s, 4, 5), (QStringList{"4.1", "VENTAS", "0.00", "200.20", "-200.20"}));
    EXPECT_TRUE(s->value(5, 1).isEmpty());
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// A new environment as the generation leaves it, with nothing but its demonstration data, and its
// built-in user SUPER logged in: what an installation runs the delivered reports on first.
class OnAGeneratedEnvironment : public FormTest {
protected:
    // Builds a whole environment for each test and connects to it, then fills the session values
    // by hand instead of calling logIn.
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(templates.isValid());
        // The clock is fixed before the generation, so data dated from it does not change from one
        // day to the next. The documents added in the test below carry this same date.
        scriptedSeams().fixedNow = QDateTime(QDate(2025, 3, 3), QTime(9, 0));
        // The process number keeps test processes running at the same time on one server from
        // sharing a database.
        name = QStringLiteral("REPGEN_%1").arg(getpid());
        // Removes what an interrupted run with the same process number may have left, which would
        // get in the way of the creation.
        drop();
        QString error;
        ASSERT_TRUE(createEnvironment(name, &error)) << error.toStdString();
        ASSERT_TRUE(Abre_cnx(Cnx_prin, name));
        seedInitialPassword() = QStringLiteral("Inicial1");
        // The generation asks this question, so the answer has to be scripted beforehand. The
        // allShown() check after it proves the question was really put.
        scriptedUi().expect(QStringLiteral("Desea Incorporar los Códigos Postales ?"), Answer::Cancel);
        ASSERT_TRUE(generateEnvironment(name, [] { return Gene_ent(); }));
        ASSERT_TRUE(scriptedUi().allShown());
        par().Plan_par = templates.path() + QLatin1Char('/');
        // The key is read from the new environment, since it is assigned there; the check at the
        // end catches a generation that left no SUPER.
        par().Urgt_par = Rspt_sql(QStringLiteral("select usua_rgt from [USUARIOS_PRIN] where usua_usu = 'SUPER'"));
        par().Usua_par = QStringLiteral("SUPER");
        par().Acce_par = QStringLiteral("8");
        ASSERT_FALSE(par().Urgt_par.isEmpty());
    }
    // Google Test calls this even when SetUp stopped at a failed assertion, so a half-built
    // environment is removed too. The base class finishes first, while the databases still exist.
    void TearDown() override
    {
        FormTest::TearDown();
        drop();
    }
    // Covers the environment and the two other names derived from it. SetUp calls it before
    // anything is created, so it has to accept names that do not exist.
    void drop() const { dropDatabases({name, buildDatabaseName(name), name + QStringLiteral("##")}); }
    // Runs the report into a saved workbook, its dates as given, and reads its one sheet back.
    workbook::Sheet* run(FrmLINF* f, const QString& code, const QDate& from, const QDate& to, workbook::Workbook& book)
    {
        Sele_cbx(find<QComboBox>(f, "Info_cbx"), code);
        f->Most_par();
        for (int i = 1; i <= 2; ++i)
            find<QDateEdit>(f, QStringLiteral("Fech_trb(%1)").arg(i).toUtf8().constData())->setDate(i == 1 ? from : to);
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        // The code is part of the file name, so each report of a test writes its own file. The
        // sheet returned may be null, which the caller checks, and the caller's book must outlive
        // it.
        workbook::Sheet* s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                                        templates.filePath(QStringLiteral("informe%1.xlsx").arg(code)), book);
        EXPECT_TRUE(scriptedUi().allShown());
        return s;
    }

    QString name;
    QTemporaryDir templates;
};

// Gives each delivered report at least one row to show, with a cancelled record beside the valid
// one for the liquidations and the invoices. All the reports are then run for the same two days
// and compared with one table of expected results.
TEST_F(OnAGeneratedEnvironment, EachDeliveredReportRunsOnTheDemonstrationData)
{
    // The demonstration professional's first free slot is given to a patient of a delivered
    // coverage, who is attended that day; an article of the delivered store runs short.
    const QString slot = Rspt_sql(QStringLiteral("select min(turn_rgt) from [TURNOS_PRIN]"));
    ASSERT_FALSE(slot.isEmpty());
    // The date of the slot comes from the generated data, so it is read back and not assumed. It
    // becomes the start of the period for every report.
    const QDate day = QDate::fromString(
        Rspt_sql(
            QStringLiteral("select to_char(fech_tur, 'YYYY-MM-DD') from [TURNOS_PRIN] where turn_rgt = %1").arg(slot)),
        Qt::ISODate);
    ASSERT_TRUE(day.isValid());
    const int coverage = Rspt_sql(QStringLiteral("select min(obra_rgt) from [OBRASOCI_PRIN]")).toInt();
    const QString coverageName =
        Rspt_sql(QStringLiteral("select nomb_obr from [OBRASOCI_PRIN] where obra_rgt = %1").arg(coverage));
    const int patient = fixture::patient({.number = "H1", .name = "GOMEZ LUISA", .coverage = coverage});
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = %1, esta_tur = 'O' where turn_rgt = %2")
                             .arg(patient)
                             .arg(slot)));
    // Professional and date are copied from the slot, so the attendance falls inside the period.
    // It is the single one that report 0002 counts for the coverage.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate, paci_rgt, prof_rgt, fech_ate) "
                                        "select '00000001', %1, prof_rgt, fech_tur from [TURNOS_PRIN] "
                                        "where turn_rgt = %2")
                             .arg(patient)
                             .arg(slot)));
    // A stock of 2.5 against a minimum of 10 puts the article on report 0003. The lowest article
    // key is used, the same article that the expected row looks up below.
    ASSERT_TRUE(Grab_sql(
        QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, mini_exi) "
                       "select (select min(alma_rgt) from [ALMACENE_PRIN]), min(arti_rgt), (select min(eexi_rgt) from "
                       "[ESTAEXIS_PRIN]), 2.5, 10 from [ARTICULO_PRIN]")));

    // A liquidation still waiting for its document, beside a cancelled one; a customer's invoice
    // partly paid by a receipt, beside a cancelled invoice.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, obra_rgt, prof_rgt, "
                                "impo_liq, anul) select '0000000' || n, 'OBR', t.fech_tur, %1, t.prof_rgt, "
                                "1234.50, case n when 2 then now() end from [TURNOS_PRIN] t, "
                                "generate_series(1, 2) n where t.turn_rgt = %2")
                     .arg(coverage)
                     .arg(slot)));
    // Adds a document of the given type for the customer, with its whole amount pending. The
    // customer subquery must find a single CLI entity, as PostgreSQL rejects a second row there.
    // An assertion that fails here leaves only the lambda; the test goes on.
    const auto document = [](const char* type, const char* amount, bool cancelled) {
        const QString key = Rspt_sql(
            QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, fech_com, enti_rgt, "
                           "anul) select 'A', %1 || '00000001', tcom_rgt, tcom_tcm, '2025-03-03', "
                           "(select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI'), %2 from [TIPOCOMP_PRIN] "
                           "where tcom_tcm = %1 returning comp_rgt")
                .arg(Lite_txt(QLatin1String(type)), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
        // The insert takes its row from the document types, so an unknown type adds nothing and
        // returns no key.
        ASSERT_FALSE(key.isEmpty());
        // Its detail and amounts rows come from the environment's own trigger.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc) "
                                            "values (%1, 1, %2, %2)")
                                 .arg(key, QLatin1String(amount))));
    };
    // These three give the balance of report 0006: 100.10 less the 40.00 received is 60.10. The
    // receipt is stored as a positive amount, and the cancelled 500 would raise the result to
    // 560.10 if it were counted.
    document("FAA", "100.10", false);
    document("REC", "40.00", false);
    document("FAB", "500", true);
    // The chart of accounts is the installation's own: two accounts and one entry of the day.
    const QString cash =
        Rspt_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('1.1', 'CAJA') "
                                "returning cuen_rgt"));
    const QString sales =
        Rspt_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('4.1', 'VENTAS') "
                                "returning cuen_rgt"));
    const QString entry =
        Rspt_sql(QStringLiteral("insert into [ASIENTOS_PRIN] (sucu_asi, asie_asi, nume_asi, fech_asi) "
                                "values ('A', '1', '1', %1) returning asie_rgt")
                     .arg(Lite_txt(day.toString(Qt::ISODate))));
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) "
                                "values (%1, 1, %2, 100.10, 0), (%1, 2, %3, 0, 100.10)")
                     .arg(entry, cash, sales)));

    Abre_prs(QStringLiteral("RBBT"));
    pump();
    auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
    ASSERT_TRUE(f);
    // One for each row of the cases table below; a new delivered report needs this number raised
    // and a row added there.
    ASSERT_EQ(find<QComboBox>(f, "Info_cbx")->count(), 6);
    inicio().Exit_par = true;
    // Names and hours that come from the generated data are read from it, so the expected rows
    // follow any change in the demonstration data.
    const QString professional = Rspt_sql(
        QStringLiteral(
            "select nomb_prf from [PROFESIO_PRIN] p inner join [TURNOS_PRIN] t on t.prof_rgt = p.prof_rgt where turn_rgt = %1")
            .arg(slot));
    const QString hour = Rspt_sql(QStringLiteral("select hora_tur from [TURNOS_PRIN] where turn_rgt = %1").arg(slot));
    const QStringList article = {
        Rspt_sql(QStringLiteral("select nomb_alm from [ALMACENE_PRIN]")),
        Rspt_sql(QStringLiteral("select arti_art from [ARTICULO_PRIN] order by arti_rgt limit 1")),
        Rspt_sql(QStringLiteral("select nomb_art from [ARTICULO_PRIN] order by arti_rgt limit 1")), "2.5000", "10.00"};
    // The headings are looked for in row 2 and firstRow in row 3. The rows member is how many data
    // rows the report has, 1 unless given; only 0005 has 2, one for each account.
    const struct {
        const char* code;
        QStringList headings;
        QStringList firstRow;
        int rows = 1;
    } cases[] = {
        {"0001",
         {"PROFESIONAL", "HORA", "PACIENTE", "NOMBRE", "ESTADO"},
         {professional, hour, "H1", "GOMEZ LUISA", "O"}},
        {"0002", {"COBERTURA", "MES", "ATENCIONES"}, {coverageName, day.toString(QStringLiteral("yyyy-MM")), "1"}},
        {"0003", {"ALMACÉN", "ARTÍCULO", "DESCRIPCIÓN", "EXISTENCIA", "MÍNIMO"}, article},
        {"0004",
         {"LIQUIDACIÓN", "FECHA", "COBERTURA", "PROFESIONAL", "IMPORTE"},
         {"00000001", day.toString(Qt::ISODate), coverageName, professional, "1234.50"}},
        {"0005", {"CUENTA", "DESCRIPCIÓN", "DEBE", "HABER", "SALDO"}, {"1.1", "CAJA", "100.10", "0.00", "100.10"}, 2},
        {"0006", {"ENTIDAD", "NOMBRE", "SALDO"}, {"0001", "CLIENTES VARIOS", "60.1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        workbook::Workbook book;
        // The period ends the day after the slot, and the single-row reports must still show one
        // row.
        workbook::Sheet* s = run(f, QLatin1String(c.code), day, day.addDays(1), book);
        ASSERT_TRUE(s);
        const int columns = int(c.firstRow.size());
        EXPECT_EQ(rowTexts(s, 2, columns), c.headings);
        EXPECT_EQ(rowTexts(s, 3, columns), c.firstRow);
        for (int k = 1; k <= columns; ++k)
            EXPECT_GT(s->columnWidth(k), 0) << k;
        // A count, a quantity or an amount stays a number of the workbook, exact as read and
        // shown with its decimals.
        const workbook::Value last = s->value(3, columns);
        // Only report 0001 ends in a text, the state O; the last column of the others must be a
        // real number and not text that looks like one.
        EXPECT_EQ(last.kind(), c.firstRow.last() == QLatin1String("O") ? workbook::Value::Kind::Text
                                                                       : workbook::Value::Kind::Number);
        // A format of "0" would show the balance 60.1000 as 60.
        EXPECT_NE(s->format(3, columns).numberFormat, QStringLiteral("0"));
        // The row after the last must be empty, and the print area must stop at the last. For
        // 0005, with two rows, that is row 5 empty and an area of $1:$4.
        EXPECT_TRUE(s->value(3 + c.rows, 1).isEmpty());
        EXPECT_EQ(s->printArea(), QStringLiteral("$1:$%1").arg(2 + c.rows));
        // The expected row compares this date as ISO text, which a plain string would also
        // satisfy. These checks make sure the cell holds a real date, displayed with the day
        // first.
        if (QLatin1String(c.code) == QLatin1String("0004")) {
            EXPECT_EQ(s->value(3, 2).kind(), workbook::Value::Kind::Date);
            EXPECT_EQ(s->format(3, 2).numberFormat, QStringLiteral("dd/mm/yyyy"));
        }
    }
}

} // namespace
} // namespace velmor::test
