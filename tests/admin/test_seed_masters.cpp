/*
 * Checks the seeding of templates, coverages, professionals with their users, appointment slots
 * and reports, by running the Inco_ functions and reading the tables back as joined strings. The
 * expected rows come either from the delivered catalogs Zern0 and Zern1 or from small catalogs
 * built inside a test, and Seed_cat must select the catalog before the function that reads it.
 * Slots depend on the professional's timetable, so Inco_prf runs before Inco_tur, and users must
 * exist before Inco_prf can link them. Keys are looked up in the database instead of being
 * assumed, because emptying the tables doesn't restart their numbering.
 */
#include "admin/logic/seed_masters.h"
#include "admin/logic/seed_menu.h"
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "seedcatalog.h"
#include "support/dbtest.h"
#include "support/scriptedseams.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class SeedMasters : public DbTest {
protected:
    void SetUp() override
    {
        // The base class prepares the database first; only then can the tables be emptied. Plans
        // and details of coverages, payments of slots and timetables of professionals are deleted
        // before the main rows they hang on.
        DbTest::SetUp();
        // The tests of one process share its database.
        for (const char* table : {"PLANTILL_PRIN", "OBRASOCI_PLAN", "OBRASOCI_DETA", "OBRASOCI_PRIN", "TURNOS_LIQU",
                                  "TURNOS_PRIN", "PROFESIO_HORA", "PROFESIO_DETA", "PROFESIO_PRIN", "ESPECIAL_PRIN",
                                  "USUARIOS_DETA", "USUARIOS_PRIN", "INFORMES_PRIN", "INFORMES_DETA", "INFORMES_PROC",
                                  "INFORMES_PARA", "INFORMES_USUA", "INFORMES_MACR", "INFORMES_COLU"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table))));
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    // In these strings a Null shows as "~" and a boolean as Verdadero or Falso, which is how the
    // expected rows below are written.
    static QStringList rows(const QString& sql) { return seededRows(sql); }
    // A professional written and removed before, so that the next one's key is not 1.
    static void burnProfessionalKey()
    {
        // Neither row is deleted here. Inco_prf clears the table when it runs, but the keys these
        // two rows used are not given out again.
        ASSERT_TRUE(Grab_sql("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('9999', 'VIEJO')"));
        ASSERT_TRUE(Grab_sql("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('9998', 'VIEJO')"));
    }
};

TEST_F(SeedMasters, TemplatesAreCopiedByteForByteAndThirteenCoveragesMade)
{
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern0")));
    ASSERT_TRUE(Inco_pln());

    const QStringList expected = referenceRows(
        QStringLiteral("Zern0"),
        QStringLiteral("select plnt_pln, nomb_pln, tipo_pln, obse_pln, altabaja, deta_pln from PLANTILL_PRIN "
                       "order by plnt_pln"));
    ASSERT_FALSE(expected.isEmpty());
    // The lists are compared position by position, so both databases must sort alike. The "C"
    // collation orders by bytes instead of by the rules of the database's language.
    const QStringList seeded = rows(QStringLiteral("select plnt_pln, nomb_pln, tipo_pln, obse_pln, altabaja, deta_pln "
                                                   "from [PLANTILL_PRIN] order by plnt_pln collate \"C\""));
    EXPECT_EQ(seeded, expected);

    // The coverages come from the code of Inco_pln, numbered in order with four digits, and not
    // from the catalog.
    EXPECT_EQ(rows("select obra_obr, nomb_obr, aran_obr_plan, aran_obr_auto, limi_obr_prac from [OBRASOCI_PRIN] "
                   "order by obra_obr"),
              (QStringList{"0001|PARTICULAR|0|0|0", "0002|OSDE|0|0|0", "0003|TIM|0|0|0", "0004|STAFF MEDICO|0|0|0",
                           "0005|PAMI|0|0|0", "0006|NUBIAL|0|0|0", "0007|DOCTHOS|0|0|0", "0008|MEDICALS|0|0|0",
                           "0009|MEDICUS|0|0|0", "0010|ACCION MEDICA|0|0|0", "0011|MEDICIEN|0|0|0", "0012|OMINT|0|0|0",
                           "0013|FEMEBA|0|0|0"}));
    // Each has its detail row and its single plan, under its own key.
    EXPECT_EQ(rows("select count(distinct d.obra_rgt), count(distinct p.plan_rgt), min(p.plan_obp), max(p.nomb_obp), "
                   "sum(p.impo_obp), min(p.acti_obp * p.cose_obp), max(p.acti_obp * p.cose_obp) "
                   "from [OBRASOCI_PRIN] o join [OBRASOCI_DETA] d on d.obra_rgt = o.obra_rgt "
                   "join [OBRASOCI_PLAN] p on p.obra_rgt = o.obra_rgt"),
              QStringList{"13|13|UNICO|UNICO|0|1|1"});
    // The join above sees only plans that belong to a coverage; the plain count rules out further
    // ones.
    EXPECT_EQ(q("select count(*) from [OBRASOCI_PLAN]"), "13");
}

TEST_F(SeedMasters, TemplateWithoutBodyAndTextsWithApostrophes)
{
    // A local that has to stay alive until Inco_pln has read the catalog.
    SeedCatalog zern0(QStringLiteral("Zern0"));
    // The length is given because the data holds a zero byte, where a plain C string would end
    // after four bytes. The 0xff, the quote and the backslash are there because text conversion or
    // SQL quoting could alter them.
    const QByteArray body("PK\x03\x04\x00\xff'\\", 8);
    // The :blob suffix gives the column a binary type. The first row has an empty obse_pln and the
    // second a Null nomb_pln; both must arrive as Null.
    zern0.table("PLANTILL_PRIN", "plnt_pln, nomb_pln, tipo_pln, obse_pln, altabaja, deta_pln:blob",
                {{"FrmUNO", "LA PLANILLA D'ANA", "XLT", "", QVariant(), body},
                 {"FrmDOS", QVariant(), "XLT", "NOTA", "ADMIN", QVariant()}});
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern0")));
    ASSERT_TRUE(Inco_pln());
    // Ordered by key, which shows the rows were written in catalog order: by code, FrmDOS would
    // come first.
    EXPECT_EQ(rows("select plnt_pln, nomb_pln, tipo_pln, obse_pln, altabaja, deta_pln is null from [PLANTILL_PRIN] "
                   "order by plnt_rgt"),
              (QStringList{"FrmUNO|LA PLANILLA D'ANA|XLT|~|~|Falso", "FrmDOS|~|XLT|NOTA|ADMIN|Verdadero"}));
    // Read as a field and compared as bytes, since the joined strings could not show a zero byte
    // faithfully.
    Recordset rs = Abre_rst("select deta_pln from [PLANTILL_PRIN] where plnt_pln = 'FrmUNO'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toByteArray(), body);
}

TEST_F(SeedMasters, CoverageCodesFollowTheHighestOne)
{
    ASSERT_TRUE(Alta_obr(QStringLiteral("PRIMERA")));
    // Moves the only coverage to 0041, so that the highest code and the number of rows disagree.
    // The next must be 0042; counting rows would give 0002.
    ASSERT_TRUE(Grab_sql("update [OBRASOCI_PRIN] set obra_obr = '0041'"));
    ASSERT_TRUE(Alta_obr(QStringLiteral("O'HARA")));
    EXPECT_EQ(rows("select obra_obr, nomb_obr from [OBRASOCI_PRIN] order by obra_obr"),
              (QStringList{"0041|PRIMERA", "0042|O'HARA"}));
}

TEST_F(SeedMasters, ProfessionalSchemeAndTheUsersLinkedToHim)
{
    // With the first keys used up, code that linked the users or the timetable to a fixed key 1
    // would fail the checks below.
    burnProfessionalKey();
    // Users come first because Inco_prf is what fills their prof_rgt.
    ASSERT_TRUE(Inco_usu());
    ASSERT_TRUE(Inco_prf());
    const QString key = q("select prof_rgt from [PROFESIO_PRIN] where prof_prf = '0001'");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_NE(key, "1") << "the fixture meant the key not to be 1";
    // Also shows that the two earlier professionals were cleared away.
    EXPECT_EQ(q("select count(*) from [PROFESIO_PRIN]"), "1");
    EXPECT_EQ(
        rows("select prof_prf, nomb_prf, turn_prf, turn_prf_conf, turn_prf_pres, turn_prf_dema, turn_prf_sobr, "
             "turn_prf_carg, obra_prf, hist_prf, titu_prf, espe_prf, aten_prf_libr, aten_prf_stan, aten_prf_esta, "
             "aten_prf_estr, aten_prf_imag, aten_prf_prac, aten_prf_medi, aten_prf_carg, impr_prf_aten, "
             "impr_prf_estu, impr_prf_rece, impr_prf_turn, ingr_prf_estu, ingr_prf_rece from [PROFESIO_PRIN]"),
        QStringList{"0001|VALDEMIRO|1|0|0|0|1|1|1|1|Dr|CM|1|0|0|1|1|1|1|1|0|0|0|0|C|C"});
    // Joining the keys into one text checks number and value together: a second detail row would
    // add a comma and another key.
    EXPECT_EQ(q("select string_agg(prof_rgt::text, ',') from [PROFESIO_DETA]"), key);
    // His title and speciality are there to be named, the latter even without a speciality catalog.
    EXPECT_EQ(rows("select espe_esp, nomb_esp from [ESPECIAL_PRIN]"), QStringList{"CM|CLÍNICA MÉDICA"});

    // 52 times a day, 08:00 to 20:45 every quarter hour, Monday (2) to Friday (6).
    QStringList expected;
    // Five days of 13 hours with four quarters each give 5 x 52 = 260 entries. The loops run in
    // the same order as the query's sorting, by day and then by time, and both numbers of the time
    // are padded to two digits, as in 08:00.
    for (int day = 2; day <= 6; ++day)
        for (int h = 8; h <= 20; ++h)
            for (int m = 0; m < 60; m += 15)
                expected << QStringLiteral("%1|%2|%3:%4")
                                .arg(key)
                                .arg(day)
                                .arg(h, 2, 10, QLatin1Char('0'))
                                .arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(rows("select prof_rgt, dias_prh, hora_prh from [PROFESIO_HORA] order by dias_prh, hora_prh"), expected);
    // Guards the loops themselves, so that a slip in their bounds doesn't pass as an expected
    // result.
    EXPECT_EQ(expected.size(), 260);

    // The first four users have no professional, and the last three carry his key.
    EXPECT_EQ(rows("select usua_usu, coalesce(prof_rgt::text, '~') from [USUARIOS_PRIN] order by usua_rgt"),
              (QStringList{"TODO|~", "PROF|~", "ADMI|~", "ENFE|~", "SUPER|" + key, "DOCTOR|" + key, "USUARIO|" + key}));
}

TEST_F(SeedMasters, ExistingSpecialitiesAreLeftAlone)
{
    // Inco_prf adds CM when there are no specialities at all. With CA present it must add nothing,
    // although the professional himself is given CM.
    ASSERT_TRUE(Grab_sql("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('CA', 'CARDIOLOGÍA')"));
    ASSERT_TRUE(Inco_prf());
    EXPECT_EQ(rows("select espe_esp from [ESPECIAL_PRIN]"), QStringList{"CA"});
}

TEST_F(SeedMasters, FreeSlotsForTwoMonthsFromTheClocksDay)
{
    burnProfessionalKey();
    ASSERT_TRUE(Inco_prf());
    const QString key = q("select prof_rgt from [PROFESIO_PRIN] where prof_prf = '0001'");
    // A Saturday: the slots start on Monday 17 March and end on Thursday 15 May, both included.
    scriptedSeams().fixedNow = QDateTime(QDate(2025, 3, 15), QTime(10, 30));
    // Called without a date, it starts from the fixed clock set above.
    ASSERT_TRUE(Inco_tur());
    // There are 11 weekdays left in March, 22 in April and 11 up to 15 May, which makes 44 days of
    // 52 slots, or 2288. Thursday 1 May is among them, so holidays are not skipped. The last two
    // counts must be 0: no date carries a time of day, and none falls on a weekend.
    EXPECT_EQ(rows("select count(*), count(distinct fech_tur), min(fech_tur::date)::text, max(fech_tur::date)::text, "
                   "count(*) filter (where esta_tur = 'N' and paci_rgt is null and prof_rgt = "
                   + key
                   + "), "
                     "count(*) filter (where fech_tur <> fech_tur::date), "
                     "count(*) filter (where extract(isodow from fech_tur) > 5) from [TURNOS_PRIN]"),
              QStringList{"2288|44|2025-03-17|2025-05-15|2288|0|0"});
    EXPECT_EQ(rows("select min(hora_tur), max(hora_tur), count(distinct hora_tur) from [TURNOS_PRIN]"),
              QStringList{"08:00|20:45|52"});
    // One payment row per slot.
    EXPECT_EQ(rows("select count(*), count(distinct l.turn_rgt), count(t.turn_rgt) from [TURNOS_LIQU] l "
                   "left join [TURNOS_PRIN] t on t.turn_rgt = l.turn_rgt"),
              QStringList{"2288|2288|2288"});
}

TEST_F(SeedMasters, SlotsOfTheLastDayOfTheYearEndInFebruary)
{
    ASSERT_TRUE(Inco_prf());
    // Two months after 31 December would be 31 February, so the end moves back to the 28th. Both
    // ends are weekdays, a Tuesday and a Friday, and so appear as the first and last slot.
    ASSERT_TRUE(Inco_tur(QDate(2024, 12, 31)));
    EXPECT_EQ(rows("select min(fech_tur::date)::text, max(fech_tur::date)::text from [TURNOS_PRIN]"),
              QStringList{"2024-12-31|2025-02-28"});
    // Run again, the earlier slots are replaced.
    ASSERT_TRUE(Inco_tur(QDate(2025, 3, 15)));
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN] where fech_tur < '2025-03-15'"), "0");
    // The payment rows of the replaced slots have to go with them; otherwise the count would
    // exceed the 2288 slots of the new period.
    EXPECT_EQ(q("select count(*) from [TURNOS_LIQU]"), "2288");
}

TEST_F(SeedMasters, TheDeliveredReportsArriveWhole)
{
    // Whatever reports the system is delivered with: every row of the catalogue is copied, none
    // is lost to a part that names no report, and nothing else appears.
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern1")));
    ASSERT_TRUE(Inco_inf());
    // The first two columns of each list must be plain names, because they become the sort order.
    // A coalesce marks a number whose Null the copy turns into 0; applied to both sides, it lets
    // them compare equal.
    const struct {
        const char* table;
        const char* columns;
    } tables[] = {
        {"INFORMES_PRIN", "info_inf, nomb_inf, altabaja"},
        {"INFORMES_PROC", "info_ini, secu_ini, coalesce(hoja_ini, 0), sqls_ini"},
        {"INFORMES_PARA", "info_inp, secu_inp, nomb_inp, cont_inp, tipo_inp, obse_inp, pint_inp_sent, "
                          "pint_inp_pord, pint_inp_sord, pint_inp_titu, busq_inp_tipo, busq_inp_filt"},
        {"INFORMES_USUA", "info_inu, usua_inu"},
        {"INFORMES_MACR", "info_inm, secu_inm, macr_inm"},
        {"INFORMES_COLU", "info_inc, secu_inc, colu_inc, nomb_inc, tipo_inc, alin_inc, coalesce(anch_inc, 0)"},
    };
    for (const auto& t : tables) {
        const QString columns = QLatin1String(t.columns);
        // The split also cuts through the comma inside a coalesce, which does no harm because only
        // the first two pieces are used.
        const QStringList keys = columns.split(QStringLiteral(", ")).mid(0, 2);
        EXPECT_EQ(rows(QStringLiteral("select %1 from [%2] order by %3 collate \"C\", %4 collate \"C\"")
                           .arg(columns, QLatin1String(t.table), keys[0], keys[1])),
                  referenceRows(QStringLiteral("Zern1"),
                                QStringLiteral("select %1 from %2 order by 1, 2").arg(columns, QLatin1String(t.table))))
            << t.table;
    }
    // Each report has its detail row (its trigger writes it); those the catalogue describes
    // carry its values.
    const QStringList details = rows("select info_ind, long_ind_tota, obse_ind, deta_ind from [INFORMES_DETA]");
    // Tests for containment and not equality, because reports the catalogue doesn't describe also
    // have a detail row, which has no counterpart there.
    for (const QString& d :
         referenceRows(QStringLiteral("Zern1"),
                       QStringLiteral("select info_ind, long_ind_tota, obse_ind, deta_ind from INFORMES_DETA")))
        EXPECT_TRUE(details.contains(d)) << d.toStdString();
    EXPECT_EQ(q("select count(*) from [INFORMES_DETA]"), q("select count(*) from [INFORMES_PRIN]"));
}

TEST_F(SeedMasters, ReportsAndTheirPartsTravelByTheReportsCode)
{
    SeedCatalog zern1(QStringLiteral("Zern1"));
    zern1.table("INFORMES_PRIN", "info_inf, nomb_inf, altabaja",
                {{"R001", "VENTAS D'ENERO", "ADMIN"}, {"R002", "", QVariant()}});
    // R009 names no report in INFORMES_PRIN, so its detail must not arrive. The text of R001 has a
    // line break and accents that must survive.
    zern1.table("INFORMES_DETA", "info_ind, long_ind_tota, obse_ind, deta_ind",
                {{"R001", "1", "OBS", "Línea 1\nLínea 2"}, {"R009", "2", "HUÉRFANO", "x"}});
    // Covers a doubled quote inside a statement, a row of R002 with Nulls only, and another orphan
    // of R009.
    zern1.table("INFORMES_PROC", "info_ini, secu_ini, hoja_ini:int, sqls_ini",
                {{"R001", "0001", 2, "select 'a''b' from x"},
                 {"R002", "0001", QVariant(), QVariant()},
                 {"R009", "0001", 1, "huérfano"}});
    zern1.table("INFORMES_PARA",
                "info_inp, secu_inp, nomb_inp, cont_inp, tipo_inp, obse_inp, pint_inp_sent, pint_inp_pord, "
                "pint_inp_sord, pint_inp_titu, busq_inp_tipo, busq_inp_filt",
                {{"R001", "0001", "DESDE", "01/01/2025", "F", "", "fech >= %1", "A", "B", "Desde", "FCH", "filtro"}});
    zern1.table("INFORMES_USUA", "info_inu, usua_inu", {{"R001", "SUPER"}, {"R002", "USUARIO"}});
    zern1.table("INFORMES_MACR", "info_inm, secu_inm, macr_inm", {{"R002", "0001", "Macro1"}});
    zern1.table("INFORMES_COLU", "info_inc, secu_inc, colu_inc, nomb_inc, tipo_inc, alin_inc, anch_inc:int",
                {{"R001", "0001", "A", "FECHA", "F", "C", 12}, {"R001", "0002", "B", "IMPORTE", "N", "D", QVariant()}});
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern1")));
    ASSERT_TRUE(Inco_inf());

    // The empty name of R002 arrives as Null, just like its missing altabaja.
    EXPECT_EQ(rows("select info_inf, nomb_inf, altabaja from [INFORMES_PRIN] order by info_inf"),
              (QStringList{"R001|VENTAS D'ENERO|ADMIN", "R002|~|~"}));
    // R002 has no detail in the catalog, yet its row exists with Nulls, written together with the
    // report.
    EXPECT_EQ(rows("select info_ind, long_ind_tota, obse_ind, deta_ind from [INFORMES_DETA] order by info_ind"),
              (QStringList{"R001|1|OBS|Línea 1\nLínea 2", "R002|~|~|~"}));
    // The missing hoja_ini becomes 0, the missing statement stays Null, and the doubled quotes are
    // neither reduced nor doubled again.
    EXPECT_EQ(rows("select info_ini, secu_ini, hoja_ini, sqls_ini from [INFORMES_PROC] order by info_ini"),
              (QStringList{"R001|0001|2|select 'a''b' from x", "R002|0001|0|~"}));
    // The %1 in pint_inp_sent is part of the data. It must come through literally and not be taken
    // for a placeholder while the insert is put together.
    EXPECT_EQ(rows("select info_inp, secu_inp, nomb_inp, cont_inp, tipo_inp, obse_inp, pint_inp_sent, pint_inp_pord, "
                   "pint_inp_sord, pint_inp_titu, busq_inp_tipo, busq_inp_filt from [INFORMES_PARA]"),
              QStringList{"R001|0001|DESDE|01/01/2025|F|~|fech >= %1|A|B|Desde|FCH|filtro"});
    EXPECT_EQ(rows("select info_inu, usua_inu from [INFORMES_USUA] order by info_inu"),
              (QStringList{"R001|SUPER", "R002|USUARIO"}));
    EXPECT_EQ(rows("select info_inm, secu_inm, macr_inm from [INFORMES_MACR]"), QStringList{"R002|0001|Macro1"});
    // The second column has no anch_inc in the catalog and receives 0.
    EXPECT_EQ(rows("select info_inc, secu_inc, colu_inc, nomb_inc, tipo_inc, alin_inc, anch_inc from [INFORMES_COLU] "
                   "order by secu_inc"),
              (QStringList{"R001|0001|A|FECHA|F|C|12", "R001|0002|B|IMPORTE|N|D|0"}));
}

} // namespace
} // namespace velmor::test
