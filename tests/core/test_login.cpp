/*
 * Exercises the steps of a login against a test database: ordering version texts, reading the
 * environment's version, offering an upgrade, checking user and password, recording the entry and
 * listing the server's environments. The version comparisons need no database, while the other
 * tests start from emptied tables and a single parameter row at 2.05. Dialogs are scripted, so
 * each expected text and its answer is queued before the call that shows it.
 */
#include "core/literals.h"
#include "core/login.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "support/dbtest.h"

#include <QDate>

using namespace velmor;

namespace {

// Users as the password change stores them: a bcrypt hash made by the server.
class Login : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests of one process share its database.
        for (const char* table : {"TRABAJOS_PRIN", "ACCESOS_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN", "PARAMETR_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table))));
        // The tests count on this row: 2.05 is the version at which Vers_chk asks nothing, and key
        // 0 leaves 1 and up free for the rows they add.
        ASSERT_TRUE(Grab_sql("insert into [PARAMETR_PRIN] (usua_rgt, vers_par) values (0, '2.05')"));
    }
    // Has no where clause, so every parameter row takes the version; otherwise a higher one left
    // in another row would still win. A failed assertion here leaves only this helper, not the
    // test that called it.
    static void setVersion(const QString& v)
    {
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [PARAMETR_PRIN] set vers_par = %1").arg(Lite_txt(v))));
    }
    // Fixed so that the outcomes do not depend on the day of the run: CARLA's 2024-01-31 is past
    // and BETO's 2099-12-31 is still ahead.
    const QDate today{2024, 3, 1};
};

TEST(Versions, AreComparedAsTextsWithTheirWholeNumberByValue)
{
    // The whole number counts by value, so 10.00 is above 2.05 although its text sorts lower. The
    // rest counts as text, so 2.1 is above 2.05 because '1' sorts after '0'. Surrounding blanks do
    // not matter.
    struct Case {
        const char* program;
        const char* environment;
        VersionOrder order;
    } cases[] = {
        {"2.05", "2.05", VersionOrder::Same},
        {"2.05", "1.04a", VersionOrder::ProgramNewer},
        {"2.05", "1.03k", VersionOrder::ProgramNewer},
        {"2.05", "2.04", VersionOrder::ProgramNewer},
        {"2.05", "", VersionOrder::ProgramNewer},
        {"2.04", "2.05", VersionOrder::ProgramOlder},
        // Versions the program does not know are placed by their text: only a really newer one
        // is above the program.
        {"2.05", "2.1", VersionOrder::ProgramOlder},
        {"2.05", "2.06", VersionOrder::ProgramOlder},
        {"2.05", "10.00", VersionOrder::ProgramOlder},
        {"2.05", "1.02", VersionOrder::ProgramNewer},
        {"2.05", "1.03j", VersionOrder::ProgramNewer},
        {"2.05", "1.03K", VersionOrder::ProgramNewer},
        {"2.05", "1.04b", VersionOrder::ProgramNewer},
        {"2.05", " 2.05 ", VersionOrder::Same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " / " + c.environment);
        EXPECT_EQ(compareVersions(c.program, c.environment), c.order);
    }
}

TEST(Versions, TheChainTakesThemFrom104aOn)
{
    for (const char* v : {"1.04a", "1.04b", "2.00", "2.05", "10.00"})
        EXPECT_TRUE(upgradable(v)) << v;
    // Being older than the program is not enough: an empty version compares as older, yet no
    // upgrade starts from it.
    for (const char* v : {"", "1.03j", "1.03k", "1.03K", "1.02", "0.99"})
        EXPECT_FALSE(upgradable(v)) << v;
}

TEST_F(Login, TheEnvironmentsVersionIsTheHighestOne)
{
    // The null version must neither win nor hide the 2.05 of the set-up's row.
    ASSERT_TRUE(Grab_sql("insert into [PARAMETR_PRIN] (usua_rgt, vers_par) values (1, '2.00'), (2, null)"));
    EXPECT_EQ(environmentVersion(), "2.05");
    // A plain text maximum would still answer 2.05 here, since '1' sorts before '2'.
    ASSERT_TRUE(Grab_sql("insert into [PARAMETR_PRIN] (usua_rgt, vers_par) values (3, '1.04b'), (4, '10.00')"));
    EXPECT_EQ(environmentVersion(), "10.00");
    setVersion("1.04a");
    EXPECT_EQ(environmentVersion(), "1.04a");
    // With no parameter row at all the answer is an empty text.
    ASSERT_TRUE(Grab_sql("delete from [PARAMETR_PRIN]"));
    EXPECT_EQ(environmentVersion(), "");
}

TEST_F(Login, VersionCheck)
{
    const QString older =
        "Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, Contacte a "
        "su Proveedor Para Hacer Los Ajustes Necesarios !!\nSu Entorno Corresponde a la Versión 1.04a";
    const QString question = "Desea Realizar la Actualización de su Entorno ??\n"
                             "Recuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\n"
                             "Asegúrese de Poseer un Respaldo Actualizado de su Entorno\n"
                             "Hágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\n"
                             "Utilice un Equipo Confiable\n"
                             "Quite a Todos los Usuarios del Sistema";
    int upgrades = 0;
    // Stands in for the real upgrade: it counts its calls and leaves the environment at the
    // program's version.
    auto upgrade = [&] {
        ++upgrades;
        setVersion("2.05");
        return true;
    };
    // Same version: no question.
    EXPECT_TRUE(Vers_chk(upgrade));
    EXPECT_TRUE(test::scriptedUi().shown().isEmpty());

    // Declining the upgrade leaves the older environment closed to the login.
    setVersion("1.04a");
    test::scriptedUi().expect(older);
    test::scriptedUi().expect(question, Answer::Cancel);
    EXPECT_FALSE(Vers_chk(upgrade));
    EXPECT_EQ(upgrades, 0);
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(test::scriptedUi().shown().size(), 2);
    EXPECT_EQ(test::scriptedUi().shown()[0].text, older);
    EXPECT_EQ(test::scriptedUi().shown()[0].style, MB::Critical);
    EXPECT_EQ(test::scriptedUi().shown()[1].style, MB::OkCancel);

    // An upgrade that does not reach the program's version does not let the login go on.
    test::scriptedUi().expect(older);
    test::scriptedUi().expect(question, Answer::Ok);
    // This callback writes nothing, so the environment is still at 1.04a and the next check shows
    // the same notice and question.
    EXPECT_FALSE(Vers_chk([] { return false; }));
    test::scriptedUi().expect(older);
    test::scriptedUi().expect(question, Answer::Ok);
    EXPECT_TRUE(Vers_chk(upgrade));
    EXPECT_EQ(upgrades, 1);

    // A program older than its environment ends.
    setVersion("2.10");
    test::scriptedUi().expect("Atención, la Versión de su Sistema es Inferior a la Base de Datos que Accede, Renueve "
                              "su Sistema para Acceder Correctamente !!\nSu Entorno Corresponde a la Versión 2.10");
    // The end of the program arrives as an exception, which lets the test process go on.
    EXPECT_THROW(Vers_chk(upgrade), test::ProgramEnded);
}

TEST_F(Login, OutcomesOfTheCheck)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    addUser("BETO", "CLAVE", "5", "2099-12-31", "'2024-01-15'");
    addUser("CARLA", "CLAVE", "5", "2024-01-31");
    addUser("DORA", "CLAVE", "0");
    addUser("EMA", "", "5");
    // A user can be found and still carry an error, as BETO and CARLA do. An empty password with a
    // user name asks for a change whether or not the user has one stored, but an empty name does
    // not.
    struct Case {
        const char* user;
        const char* password;
        bool found;
        bool mustChange;
        QString error;
    } cases[] = {
        {"ANA", "CLAVE", true, false, ""},
        {"ANA", "OTRA", false, false, "La Identificación Ingresada es Incorrecta !!"},
        {"BETO", "CLAVE", true, false, "Usuario Anulado !!"},
        {"CARLA", "CLAVE", true, false, "Usuario Fuera de Vigencia !!"},
        {"DORA", "CLAVE", true, false, ""},
        {"ANA", "", false, true, "La Identificación Ingresada es Incorrecta !!"},
        {"EMA", "", false, true, "La Identificación Ingresada es Incorrecta !!"},
        {"", "", false, false, "La Identificación Ingresada es Incorrecta !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password);
        const LoginCheck check = Ingr_chk(c.user, c.password, today);
        EXPECT_TRUE(check.answered);
        EXPECT_EQ(!check.userKey.isEmpty(), c.found);
        EXPECT_EQ(check.mustChange, c.mustChange);
        EXPECT_EQ(check.error, c.error);
    }
    EXPECT_EQ(Ingr_chk("ANA", "CLAVE", today).userKey, ana);
    EXPECT_TRUE(admits(Ingr_chk("ANA", "CLAVE", today).level));
    // DORA's level 0 passes the check without an error; it is admits that turns her away.
    EXPECT_FALSE(admits(Ingr_chk("DORA", "CLAVE", today).level));
    EXPECT_FALSE(admits(""));
    // The level is taken whole: 10 is admitted although it ends in 0.
    EXPECT_TRUE(admits("10"));
}

TEST_F(Login, TheLogInIsRecordedWithItsAccessRowAndWorkLogEntry)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    ASSERT_TRUE(recordLogin(ana));
    // The access row must have its entry time and no exit time yet.
    EXPECT_EQ(Rspt_sql("select count(*) from [ACCESOS_PRIN] where usua_rgt = " + ana
                       + " and fech_acc_ingr is not null "
                         "and fech_acc_egre is null"),
              "1");
    Recordset rs = Abre_rst("select acci_trb, area_trb, deta_trb from [TRABAJOS_PRIN] where usua_rgt = " + ana);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("acci_trb"), "Ingreso");
    EXPECT_EQ(rs.text("area_trb"), "SISTEMA");
    EXPECT_EQ(rs.text("deta_trb"), "Equipo : " + Nomb_equ("NPC") + "  Usuario : " + Nomb_equ("USR"));
}

TEST_F(Login, OnlyTheSystemsEnvironmentsAreListed)
{
    auto admin = test::adminConnection();
    ASSERT_TRUE(admin);
    // Only the last of the three gets marked below; the other two exist on the server but must
    // stay out of the list.
    const QString plain = "plain_" + test::testDatabase(), building = "#obra_" + test::testDatabase(),
                  marked = "MARCADO_" + test::testDatabase().toUpper();
    for (const QString& n : {plain, building, marked}) {
        // Clears what an interrupted run may have left, as CREATE DATABASE fails on an existing
        // name.
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(n).toUtf8());
        ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(n).toUtf8()).ok());
    }
    ConnectionPtr master;
    ASSERT_TRUE(Abre_cnx(master, "master"));
    ASSERT_TRUE(markEnvironment(marked, master));
    const QStringList listed = listEnvironments(master);
    EXPECT_TRUE(listed.contains(test::testDatabase()));
    EXPECT_TRUE(listed.contains(marked));
    EXPECT_FALSE(listed.contains(plain));
    EXPECT_FALSE(listed.contains(building));
    for (const char* own : {"postgres", "template0", "template1"})
        EXPECT_FALSE(listed.contains(own));
    // Existence is a wider question than being listed: the unmarked database is found here.
    EXPECT_TRUE(environmentExists(plain, master));
    EXPECT_FALSE(environmentExists("NO_EXISTE_" + test::testDatabase(), master));
    EXPECT_TRUE(hasUsersTable());
    Cier_cnx(master);
    // FORCE ends sessions still connected to these databases, which would otherwise make the drop
    // fail.
    for (const QString& n : {plain, building, marked})
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n).toUtf8());
}

} // namespace
