/*
 * Runs the menu, master and user seeding against a test database and reads the results back with
 * SQL. The menu tests open the reference Zern0 with Seed_cat before calling Inco_prs, while the
 * user tests call Inco_usu without opening one. Copied menu rows are compared with the reference,
 * default masters and users with literal rows. The initial password is state held outside the
 * fixture: a test sets it before Inco_usu, then logs in through IngresoUsuario to see the effect.
 */
#include "admin/logic/seed_masters.h"
#include "admin/logic/seed_menu.h"
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "seedcatalog.h"
#include "support/dbtest.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class SeedMenu : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The initial password outlives a test, so a value left by an earlier one would give the
        // users a password where a later test expects none.
        seedInitialPassword().clear();
    }
    void TearDown() override
    {
        // GoogleTest runs this after a failed ASSERT too, so a test that stops halfway does not
        // pass its password on.
        seedInitialPassword().clear();
        DbTest::TearDown();
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    static QStringList rows(const QString& sql) { return seededRows(sql); }
    struct Login {
        bool found;
        QString camb;
        QString error;
    };
    // The password is a QVariant so that a caller can pass Null as well as text.
    static Login login(const QString& user, const QVariant& password)
    {
        Recordset rs =
            Ejec_rst(QStringLiteral("IngresoUsuario"), {user, password, QDate::currentDate().toString(Qt::ISODate)});
        EXPECT_TRUE(rs.isOpen() && !rs.eof());
        // A refused login still gives a row, so acceptance is read from usua_rgt being filled, not
        // from the row being there.
        return {!rs.field("usua_rgt").isNull(), rs.text("camb_usu"), rs.text("erro_cnt")};
    }
};

TEST_F(SeedMenu, MenuTreeIsCopiedWholeAndNothingIsGranted)
{
    // What an earlier menu left is gone.
    ASSERT_TRUE(Grab_sql("insert into [PRESTACI_PRIN] (pres_prs, nomb_prs) values ('ZZZ', 'VIEJO')"));
    // A grant made beforehand, so that the count of 0 below proves old grants are removed and not
    // merely that none were added.
    ASSERT_TRUE(Grab_sql("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) values ('ZZZ', 1)"));
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern0")));
    ASSERT_TRUE(Inco_prs());

    const QStringList expected = referenceRows(
        QStringLiteral("Zern0"),
        QStringLiteral("select pres_prs, pres_prs_madr, nomb_prs, orde_prs, tipo_prs, esta_prs from PRESTACI_PRIN "
                       "order by pres_prs"));
    // A floor on the size keeps the comparison from passing on two empty lists.
    ASSERT_GT(expected.size(), 300);
    // The lists are compared place by place, so both must sort alike: collate "C" orders by byte
    // value, where a language collation could order the codes differently.
    EXPECT_EQ(rows("select pres_prs, pres_prs_madr, nomb_prs, orde_prs, tipo_prs, esta_prs from [PRESTACI_PRIN] "
                   "order by pres_prs collate \"C\""),
              expected);
    EXPECT_EQ(q("select count(*) from [PRESTACI_USUA]"), "0");
    // Every parent named is an item of the tree.
    EXPECT_EQ(q("select count(*) from [PRESTACI_PRIN] p where p.pres_prs_madr is not null and not exists "
                "(select 1 from [PRESTACI_PRIN] m where m.pres_prs = p.pres_prs_madr)"),
              "0");
}

TEST_F(SeedMenu, BlankOrderIsNullAndTextsKeepTheirApostrophes)
{
    // The small catalog must exist before Seed_cat, which then opens it in place of the shipped
    // one.
    SeedCatalog zern0(QStringLiteral("Zern0"));
    zern0.table("PRESTACI_PRIN", "pres_prs, pres_prs_madr, nomb_prs, orde_prs, tipo_prs, esta_prs",
                {{"X", QVariant(), "MENÚ D'ANA", "", "C", "A"}, {"XA", "X", "ÍTEM", "7", "P", "A"}});
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern0")));
    ASSERT_TRUE(Inco_prs());
    // A Null reads as ~ here: X has no parent and its blank order became Null, while XA keeps
    // parent X and order 7.
    EXPECT_EQ(rows("select pres_prs, pres_prs_madr, nomb_prs, orde_prs, tipo_prs, esta_prs from [PRESTACI_PRIN] "
                   "order by pres_prs"),
              (QStringList{"X|~|MENÚ D'ANA|~|C|A", "XA|X|ÍTEM|7|P|A"}));
}

TEST_F(SeedMenu, MissingReferenceColumnStopsNamingTableAndColumn)
{
    SeedCatalog zern0(QStringLiteral("Zern0"));
    // Every column but orde_prs, and no rows: the missing column stops the copy even when there is
    // nothing to copy.
    zern0.table("PRESTACI_PRIN", "pres_prs, pres_prs_madr, nomb_prs, tipo_prs, esta_prs", {});
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern0")));
    scriptedUi().expect(QStringLiteral("La Tabla PRESTACI_PRIN de la Base de Referencia Zern0 No Tiene la Columna "
                                       "orde_prs, No es Posible Continuar con la Generación !!"),
                        Answer::Ok);
    EXPECT_FALSE(Inco_prs());
}

TEST_F(SeedMenu, DefaultMastersAndProductParameters)
{
    ASSERT_TRUE(Seed_cat(QStringLiteral("Zern0")));
    // Inco_prs fills the masters and parameters below as well as the menu; no other seeding call
    // is made here.
    ASSERT_TRUE(Inco_prs());
    // Each entry is a query without its leading "select" and the rows it must give. Sectors and
    // services are ordered by key, so their insertion order is checked too: CN, TR, AN is not
    // alphabetical.
    struct Table {
        const char* select;
        QStringList rows;
    } tables[] = {
        {"sect_sec, nomb_sec, soli_sec from [SECTORES_PRIN] order by sect_rgt",
         {"CN|CONSULTORIOS|1", "TR|TURNOS|1", "AN|ANÁLISIS|1"}},
        {"serv_srv, nomb_srv, hoja_srv, exte_srv from [SERVICIO_PRIN] order by serv_rgt",
         {"H|HEMOTERÁPIA|1|1", "L|LABORATORIO|1|1", "R|RADIOLOGÍA|1|1", "M|MEDICINA NUCLEAR|1|1"}},
        {"titu_tit, nomb_tit from [TITULOS_PRIN] order by titu_tit",
         {"Dr|DOCTOR", "Dra|DOCTORA", "Lic|LICENCIADO/A", "Sr|SEÑOR", "Sra|SEÑORA"}},
        {"tord_tor, nomb_tor from [TIPORDEN_PRIN] order by tord_tor",
         {"I|INTERCONSULTA", "L|LABORATORIO", "O|OTROS", "R|RADIOLOGÍA"}},
        {"comp_cmp, nomb_cmp from [COMPLEJI_PRIN] order by comp_cmp", {"A|ALTA", "B|BAJA", "M|MEDIANA"}},
        {"mctu_mct, nomb_mct from [MOTICATU_PRIN] order by mctu_mct",
         {"CH|CAMBIO DE HORARIO", "EO|ERROR DE OPERACIÓN", "IA|IMPOSIBILIDAD DE ASISTENCIA",
          "IP|INASISTENCIA DEL PROFESIONAL", "SM|SIN MOTIVO"}},
        {"mdpl_mdp, nomb_mdp from [MOTIDPLA_PRIN] order by mdpl_mdp",
         {"CT|CUARENTENA", "LM|LIMPIEZA", "RP|REPARACIÓN", "TM|TAREAS DE MANTENIMIENTO"}},
        {"tdoc_tdc, nomb_tdc from [TIPODOCU_PRIN] order by tdoc_tdc",
         {"CI|CÉDULA DE IDENTIDAD", "DU|DOCUMENTO ÚNICO", "LC|LIBRETA CÍVICA", "LE|LIBRETA ENROLAMIENTO",
          "PS|PASAPORTE"}},
        {"esta_civ, nomb_civ from [ESTCIVIL_PRIN] order by esta_civ",
         {"B|CONCUBINATO", "C|CASADO/A", "D|DIVORCIADO/A", "S|SOLTERO/A", "V|VIUDO/A"}},
        {"fpag_fpg, nomb_fpg from [FORMPAGO_PRIN] order by fpag_fpg", {"B|BONO", "E|EFECTIVO"}},
        {"usua_pax, vers_pax, nume_pax_paci, bloq_pax, mens_pax from [PARAMETR_VELM]", {"GENERALES|1.00|A|1|1"}},
        {"tcrg_tcr, nomb_tcr, exis_tcr from [TIPOCARG_PRIN] order by tcrg_tcr",
         {"M|MEDICAMENTO|1", "O|OTROS|0", "P|PRACTICA|0"}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.select);
        EXPECT_EQ(rows(QStringLiteral("select ") + QString::fromUtf8(t.select)), t.rows);
    }
}

TEST_F(SeedMenu, GroupsAndUsersWithTheirLevelsGroupAndValidity)
{
    // All three users get this same password, so the three distinct values counted further down
    // can come only from separate salts.
    seedInitialPassword() = QStringLiteral("Inic1al-Prueba");
    ASSERT_TRUE(Inco_usu());
    EXPECT_EQ(rows("select usua_usu, nomb_usu, tipo_usu, acce_usu, coalesce(usua_usu_grup, '~'), "
                   "case when usua_rgt_grup = (select usua_rgt from [USUARIOS_PRIN] where usua_usu = 'TODO') "
                   "then 'TODO' else coalesce(usua_rgt_grup::text, '~') end, "
                   "case when clav_usu is null then '~' when clav_usu like '$2_$%' then 'hash' else clav_usu end "
                   "from [USUARIOS_PRIN] order by usua_rgt"),
              (QStringList{"TODO|TODOS LOS USUARIOS|G|0|~|~|~", "PROF|PROFESIONALES|G|0|~|~|~",
                           "ADMI|ADMINISTRACIÓN|G|0|~|~|~", "ENFE|ENFERMERÍA|G|0|~|~|~",
                           "SUPER|SUPER USUARIO|U|8|TODO|TODO|hash", "DOCTOR|PROFESIONAL MÉDICO|U|8|TODO|TODO|hash",
                           "USUARIO|USUARIO NORMAL|U|6|TODO|TODO|hash"}));
    // Each hash has a salt of its own.
    EXPECT_EQ(q("select count(distinct clav_usu) from [USUARIOS_PRIN] where tipo_usu = 'U'"), "3");
    // One validity window for everybody, from the server's yesterday to 3650 days on.
    EXPECT_EQ(rows("select distinct vali_usu_inic::date - current_date, vali_usu_fina::date - current_date "
                   "from [USUARIOS_PRIN]"),
              QStringList{"-1|3650"});
    // Seven detail rows are four groups plus three users; ucla_usd is filled in three of them, as
    // many as there are users with a password.
    EXPECT_EQ(rows("select count(*), min(cone_usd), max(cone_usd + mens_usd + audi_usd + barr_usd), "
                   "count(*) filter (where ucla_usd is not null) from [USUARIOS_DETA] d join [USUARIOS_PRIN] u "
                   "on u.usua_rgt = d.usua_rgt"),
              QStringList{"7|0|0|3"});
}

TEST_F(SeedMenu, InitialPasswordLetsInOnceToBeChangedAndIsNeverWrittenInClear)
{
    // The clock part, 0 to 99999, varies the password between runs, and the mixed case makes its
    // typed and normalized forms differ, so both can be searched for.
    const QString initial = QStringLiteral("Qz7-Seed-%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    seedInitialPassword() = initial;
    par().Acce_par = QStringLiteral("9"); // every statement traced
    ASSERT_TRUE(Inco_usu());
    par().Acce_par.clear();
    QFile trace(traceFilePath());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traced = trace.readAll();
    // Finding the hashing call with its placeholder proves the trace was written; without it the
    // two absence checks below would pass on an empty file.
    EXPECT_TRUE(traced.contains("ClaveUsuario($1)"));
    EXPECT_FALSE(traced.contains(initial.toUtf8()));
    EXPECT_FALSE(traced.contains(Norm_txt(initial).toUtf8()));
    EXPECT_EQ(q("select count(*) from [USUARIOS_PRIN] where clav_usu like " + Lite_txt("%" + initial + "%")), "0");

    for (const char* user : {"SUPER", "DOCTOR", "USUARIO"}) {
        SCOPED_TRACE(user);
        // The login box sends what is typed in upper case.
        const Login first = login(user, Norm_txt(initial));
        EXPECT_TRUE(first.found);
        EXPECT_EQ(first.camb, "1");
        EXPECT_EQ(first.error, "");
        EXPECT_FALSE(login(user, QStringLiteral("OTRA")).found);
    }
    // The order is user, current password, new password.
    QStringList change{QStringLiteral("SUPER"), Norm_txt(initial), QStringLiteral("PROPIA1")};
    ASSERT_EQ(Ejec_ret(QStringLiteral("CambioClave"), change), "1");
    const Login next = login(QStringLiteral("SUPER"), QStringLiteral("PROPIA1"));
    EXPECT_TRUE(next.found);
    EXPECT_EQ(next.camb, "");
    EXPECT_EQ(next.error, "");
    EXPECT_FALSE(login(QStringLiteral("SUPER"), Norm_txt(initial)).found);
    EXPECT_EQ(login(QStringLiteral("DOCTOR"), Norm_txt(initial)).camb, "1") << "the others still have to change theirs";

    // However many changes later, the initial password counts as used.
    change = QStringList{QStringLiteral("SUPER"), QStringLiteral("PROPIA1"), QStringLiteral("PROPIA2")};
    // SUPER has now gone from the initial password to PROPIA1 to PROPIA2, so looking only at the
    // password just replaced would miss the initial one.
    ASSERT_EQ(Ejec_ret(QStringLiteral("CambioClave"), change), "1");
    QStringList used{QStringLiteral("SUPER"), Norm_txt(initial)};
    EXPECT_EQ(Ejec_ret(QStringLiteral("ClaveUtilizada"), used), "1");
    used = QStringList{QStringLiteral("SUPER"), QStringLiteral("PROPIA3")};
    EXPECT_EQ(Ejec_ret(QStringLiteral("ClaveUtilizada"), used), "0");
}

TEST_F(SeedMenu, NoInitialPasswordLeavesTheUsersWithout)
{
    ASSERT_TRUE(Inco_usu());
    // Four groups and three users: with no initial password the users are stored with Null, like
    // the groups, not with the hash of an empty text.
    EXPECT_EQ(q("select count(*) from [USUARIOS_PRIN] where clav_usu is null"), "7");
    // The login then sends them to set one.
    const Login l = login(QStringLiteral("SUPER"), QVariant());
    EXPECT_EQ(l.camb, "1");
}

} // namespace
} // namespace velmor::test
