// The maintenance console.
#include "admin/FrmMANT.h"
#include "admin/dispatch.h"
#include "admin/forms.h"
#include "core/literals.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "schema/compare.h"
#include "schema/server.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <poll.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using testing::IsEmpty;

// Fixture for runs of the maintenance console. The log table TRABAJOS_PRIN is emptied before each
// test and the temporary folder is new, so what logged() and script() return comes from the test's
// own runs.
class Maintenance : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        admin::registerForms();
        ASSERT_TRUE(temp.isValid());
        // The console writes actu_str.sql to this folder, which is where script() reads it. The
        // path is handed over with its closing slash.
        par().Temp_par = temp.path() + QLatin1Char('/');
        ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [TRABAJOS_PRIN]")));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }

    // Opens the console through its menu code. The number of forms before the call is also the
    // index of the one that gets added. If none opens, value() gives a null pointer and so does
    // the cast; the expectation above it does not end the test, so the caller receives that null.
    FrmMANT* console()
    {
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("ZD"));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<FrmMANT*>(frame->forms().value(before));
    }
    // Nuevo with only the given options ticked.
    FrmMANT* ready(std::initializer_list<const char*> options)
    {
        FrmMANT* f = console();
        choose(f, QStringLiteral("Nuevo"));
        // Nuevo ticks the four rebuilds by itself. They are cleared first, or a run meant for one
        // option, such as Vacu_trb, would rebuild the objects as well.
        for (QCheckBox* c : f->Datos()->findChildren<QCheckBox*>())
            c->setChecked(false);
        for (const char* o : options)
            find<QCheckBox>(f, QString::fromLatin1(o))->setChecked(true);
        return f;
    }
    // The click toggles the box, so this is for a form whose Comp_trb is still clear; on a ticked
    // one it would take the comparison out. Callers that need the base to be listed check
    // currentIndex() afterwards.
    static void compareWith(FrmMANT* f, const QString& base)
    {
        find<QCheckBox>(f, "Comp_trb")->click();
        Sele_cbx(find<QComboBox>(f, "Base_cbx"), base);
    }

    // Views, functions and triggers of the environment.
    static QStringList objects()
    {
        // Objects are told by name and not by oid, so one that was dropped and created again
        // compares equal. regprocedure adds the argument types, which keeps overloads apart.
        // Functions owned by an extension (deptype 'e') and the server's internal triggers are
        // left out, and the fixed order lets two lists be compared directly.
        QStringList out;
        for (Recordset rs = Abre_rst(QStringLiteral(
                 "select 'view ' || viewname from pg_views where schemaname = 'public' "
                 "union all select 'function ' || p.oid::regprocedure::text from pg_proc p "
                 "join pg_namespace n on n.oid = p.pronamespace where n.nspname = 'public' and not exists "
                 "(select 1 from pg_depend d where d.classid = 'pg_proc'::regclass and d.objid = p.oid "
                 "and d.deptype = 'e') "
                 "union all select 'trigger ' || tgname || ' ' || tgrelid::regclass::text from pg_trigger "
                 "where not tgisinternal order by 1"));
             !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out;
    }
    // Action and detail of the logged run in one text, such as "Nuevo " followed by the
    // environment's name. The tests read an empty text as a run that logged nothing.
    static QString logged()
    {
        return Rspt_sql(QStringLiteral("select acci_trb || ' ' || deta_trb from [TRABAJOS_PRIN]"));
    }
    static QString count(const QString& sql) { return Rspt_sql(sql); }
    // A script that was never written and an empty one both come back as an empty string, so
    // isEmpty() is the test for "no script". The file stays between runs of the same test, so a
    // later run is judged by what it wrote over it.
    QString script() const
    {
        QFile f(temp.filePath(QStringLiteral("actu_str.sql")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir temp;
};

TEST_F(Maintenance, NuevoTicksTheRebuildsAndTheComparisonShowsItsBase)
{
    // The work database of a generation that has not ended is no base to compare with.
    const QString building = QStringLiteral("#obra_") + testDatabase();
    // The work database is created before the console opens, so the list of bases would meet it
    // whenever it is filled.
    auto admin = adminConnection();
    ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(building).toUtf8()).ok());
    FrmMANT* f = console();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Datos()->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(f, "Veri_trb")->isEnabled());
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    for (QCheckBox* c : {find<QCheckBox>(f, "Indi_trb"), find<QCheckBox>(f, "View_trb"), find<QCheckBox>(f, "Stpr_trb"),
                         find<QCheckBox>(f, "Trgr_trb")})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    for (QCheckBox* c : {find<QCheckBox>(f, "Veri_trb"), find<QCheckBox>(f, "Asim_trb"), find<QCheckBox>(f, "Comp_trb"),
                         find<QCheckBox>(f, "Vacu_trb")})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    // isHidden() asks for the widget's own flag. isVisible() would also be false because of a
    // hidden parent and would prove less.
    EXPECT_TRUE(find<QGroupBox>(f, "Base_frm")->isHidden());

    // Ticking the comparison shows the choice of base and takes away the four rebuild ticks that
    // Nuevo had set.
    find<QCheckBox>(f, "Comp_trb")->click();
    EXPECT_FALSE(find<QGroupBox>(f, "Base_frm")->isHidden());
    EXPECT_TRUE(find<QLineEdit>(f, "Base_trb")->isHidden());
    for (QCheckBox* c : {find<QCheckBox>(f, "Indi_trb"), find<QCheckBox>(f, "View_trb"), find<QCheckBox>(f, "Stpr_trb"),
                         find<QCheckBox>(f, "Trgr_trb")})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    // The server's databases, the environment among them, and the definition files.
    QStringList codes;
    for (int i = 0; i < find<QComboBox>(f, "Base_cbx")->count(); ++i)
        codes << find<QComboBox>(f, "Base_cbx")->itemData(i, ComboRole::Code).toString();
    EXPECT_TRUE(codes.contains(par().Base_par));
    EXPECT_FALSE(codes.contains(QStringLiteral("postgres")));
    EXPECT_FALSE(codes.contains(QStringLiteral("template1")));
    EXPECT_FALSE(codes.contains(building));
    // The expectations above do not end the test when they fail, so the drop is still reached. It
    // stands before the next ASSERT, which would leave the test and the database behind.
    admin->exec(QStringLiteral("DROP DATABASE \"%1\"").arg(building).toUtf8());
    ASSERT_FALSE(codes.isEmpty());
    // The definition files close the list, after the databases. Nothing is chosen in advance:
    // index -1 leaves the choice to the user.
    EXPECT_EQ(codes.last(), FrmMANT::DefinitionsCode);
    EXPECT_EQ(find<QComboBox>(f, "Base_cbx")->currentIndex(), -1);
    // Unticking the comparison hides its frame again but does not tick the rebuilds back.
    find<QCheckBox>(f, "Comp_trb")->click();
    EXPECT_TRUE(find<QGroupBox>(f, "Base_frm")->isHidden());
    EXPECT_FALSE(find<QCheckBox>(f, "Indi_trb")->isChecked());
}

TEST_F(Maintenance, TheDefaultRunRebuildsEveryObjectLogsAndVacuumsOutsideTheTransaction)
{
    const QStringList before = objects();
    // With an empty list the comparison after the run would hold without proving anything.
    ASSERT_FALSE(before.isEmpty());
    FrmMANT* f = console();
    choose(f, QStringLiteral("Nuevo"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(objects(), before);
    EXPECT_THAT(missingServerObjects(), IsEmpty());
    // Every key came back as the definitions have it.
    const auto built = schema::readStructure(Cnx_prin);
    ASSERT_TRUE(built.has_value());
    // Six entries are what is left when nothing differs: BEGIN, four "-- GO" marks and COMMIT, the
    // same six lines the comparison tests read from actu_str.sql. A seventh would be a statement
    // for a key or column that did not come back as defined.
    EXPECT_EQ(schema::structureScript(schema::definedStructure(schema::Definitions::instance()), *built).size(), 6);
    EXPECT_EQ(logged(), QStringLiteral("Nuevo ") + par().Base_par);
    // The server refuses VACUUM inside a transaction: a vacuumed table shows that it ran alone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from pg_stat_user_tables where relname = 'trabajos_prin' "
                                   "and last_vacuum is not null and last_analyze is not null")),
              QStringLiteral("1"));
    for (QCheckBox* c : f->Datos()->findChildren<QCheckBox*>())
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
}

TEST_F(Maintenance, TheProceduresAloneBringTheTriggersBackInTheSameRun)
{
    const QStringList before = objects();
    // Naming one trigger makes sure the list holds triggers at all. In PostgreSQL a trigger
    // depends on its function, so dropping the functions takes the triggers along, and they have
    // to return although Trgr_trb is not ticked.
    ASSERT_TRUE(before.contains(QStringLiteral("trigger informes_prin_insert informes_prin")));
    FrmMANT* f = ready({"Stpr_trb"});
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(objects(), before);
}

TEST_F(Maintenance, TheEnvironmentComparedWithItselfAfterItsKeysWereRebuiltNeedsNothing)
{
    // The comparison reads the environment through a second session while the run's transaction
    // holds the rebuilt keys: it sees the structure as it was, and waits for nothing.
    FrmMANT* f = ready({"Indi_trb", "Comp_trb"});
    Sele_cbx(find<QComboBox>(f, "Base_cbx"), par().Base_par);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    // A comparison without differences still writes its script, with nothing between the marks.
    // Any statement there would mean that the rebuilt keys, or the session reading them, gave a
    // different structure.
    EXPECT_EQ(script(), QStringLiteral("BEGIN;\n-- GO\n-- GO\n-- GO\n-- GO\nCOMMIT;\n"));
}

TEST_F(Maintenance, NamesThatCouldChangeAStatementAreRefused)
{
    // A database whose name needs quoting is listed like any other, but never used.
    const QString odd = QStringLiteral("t_maint %1\"; drop").arg(getpid());
    auto admin = adminConnection();
    // Inside a quoted identifier a double quote is written twice: for process 12 the name t_maint
    // 12"; drop becomes "t_maint 12""; drop". The process number keeps test programs running side
    // by side apart.
    const QString quoted =
        QStringLiteral("\"%1\"").arg(QString(odd).replace(QStringLiteral("\""), QStringLiteral("\"\"")));
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted).toUtf8());
    ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(quoted).toUtf8()).ok());
    FrmMANT* f = ready({});
    compareWith(f, odd);
    // The odd name has to be really selected, or the run would be refused for a missing choice and
    // not for the name.
    ASSERT_GE(find<QComboBox>(f, "Base_cbx")->currentIndex(), 0);
    const QString rule = QStringLiteral(" no es Válido: El Nombre del Entorno Debe Comenzar con una Letra y Contener "
                                        "Sólo Letras sin Acentos, Dígitos o Guiones Bajos !!");
    // The expected message is queued before Aceptar, because it comes up while that call is
    // running.
    scriptedUi().expect(QStringLiteral("El Nombre de la Base Comparativa ") + odd + rule);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted).toUtf8());

    // So is an environment name of that kind: nothing runs, nothing is logged.
    const QString environment = par().Base_par;
    par().Base_par = environment + QStringLiteral("; VACUUM FULL");
    // This second click takes the comparison out of the run, so the base refused above cannot be
    // the cause of the next refusal.
    find<QCheckBox>(f, "Comp_trb")->click();
    scriptedUi().expect(QStringLiteral("El Nombre del Entorno ") + par().Base_par + rule);
    choose(f, QStringLiteral("Aceptar"));
    // par() is shared state, so the name goes back at once, before the expectations and whatever
    // runs after them.
    par().Base_par = environment;
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(logged().isEmpty());
}

TEST_F(Maintenance, ARunWaitsForTheSaveLockHeldByAnotherWorkstation)
{
    // Another workstation in the middle of a save holds the environment's save lock.
    auto other = adminConnection(testDatabase());
    ASSERT_TRUE(other->exec(QStringLiteral("select pg_advisory_lock(%1)").arg(SaveLockKey).toUtf8()).ok());
    // Replaces the clock of the save lock. Time moves only by the waits that are asked for, so the
    // run goes through its waiting without the test lasting that long, and the third wait is the
    // moment the other save ends.
    struct Clock final : SaveLockClock {
        db::PgConnection* holder = nullptr;
        int pauses = 0;
        qint64 now = 0;
        qint64 elapsedMs() override { return now; }
        void wait(int socket, int ms) override
        {
            now += ms;
            // A session-level advisory lock can be released only by the session that took it, so
            // the unlock goes through the holder's connection.
            if (++pauses == 3) // that save ends after a while
                holder->exec(QStringLiteral("select pg_advisory_unlock(%1)").arg(SaveLockKey).toUtf8());
            // Waits on the run's own socket for the server's answer: 5 ms while the lock is still
            // held, and up to 2 seconds once it is released, when the answer is due.
            pollfd fd{socket, POLLIN, 0};
            ::poll(&fd, 1, pauses >= 3 ? 2000 : 5);
        }
    } clock;
    clock.holder = other.get();
    setSaveLockClock(&clock);
    FrmMANT* f = ready({"Asim_trb"});
    choose(f, QStringLiteral("Aceptar"));
    // The clock is a local of this test, so it is taken out before it goes out of scope; later
    // saves would otherwise call a destroyed object.
    setSaveLockClock(nullptr);
    EXPECT_GE(clock.pauses, 3);
    EXPECT_TRUE(f->atRest());
    EXPECT_FALSE(logged().isEmpty());
}

TEST_F(Maintenance, AFullCompactionIsRefusedWhileOthersAreConnected)
{
    // A full compaction writes the table to a new file, which changes its filenode. The same
    // number afterwards shows that nothing was compacted, a different one that it was.
    const QString relation = QStringLiteral("select pg_relation_filenode('trabajos_prin')");
    const QString node = count(relation);
    {
        // The second session lasts as long as this block; its end is what makes the run below
        // possible.
        auto other = adminConnection(testDatabase());
        FrmMANT* f = ready({"Vacu_trb"});
        scriptedUi().expect(QStringLiteral(
            "Hay Otras Sesiones Conectadas al Entorno, el Compactado Completo Requiere Acceso Exclusivo !!"));
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_TRUE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
        EXPECT_TRUE(logged().isEmpty());
        EXPECT_EQ(count(relation), node);
    }
    // Alone on the environment (once the server has let the other session go): every table is
    // written anew.
    for (int i = 0; i < 500
                    && count(QStringLiteral("select count(*) from pg_stat_activity where datname = "
                                            "current_database() and pid <> pg_backend_pid()"))
                           != "0";
         ++i)
        QThread::msleep(10);
    // The refused form is still open in Nuevo with Vacu_trb ticked, so the same request is simply
    // accepted again. The wait before it gives up after 500 rounds of 10 ms, about five seconds.
    FrmMANT* f = qobject_cast<FrmMANT*>(frame->forms().last());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_NE(count(relation), node);
    EXPECT_FALSE(logged().isEmpty());
}

TEST_F(Maintenance, TheComparisonWritesTheScriptOfTheChosenBase)
{
    // Another database, from which a table is missing.
    const QString other = QStringLiteral("t_maint_other_%1").arg(getpid());
    auto admin = adminConnection();
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(other).toUtf8());
    ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(other).toUtf8()).ok());
    // The connection is a temporary and closes at the end of the statement, so the test keeps no
    // session of its own on that database.
    ASSERT_TRUE(adminConnection(other)->exec("DROP TABLE autoriza_usua").ok());

    FrmMANT* f = ready({});
    find<QCheckBox>(f, "Comp_trb")->click();
    // The comparison is ticked but no base is chosen, which is refused before anything is written
    // or logged.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(script().isEmpty());
    EXPECT_TRUE(logged().isEmpty());

    // With the definition files reversed there would be nothing to run the script on.
    Sele_cbx(find<QComboBox>(f, "Base_cbx"), FrmMANT::DefinitionsCode);
    find<QCheckBox>(f, "Inve_trb")->setChecked(true);
    scriptedUi().expect(QStringLiteral(
        "Las Definiciones del Sistema no Pueden Ser la Base a Actualizar, Destilde Invertir Comparación !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(script().isEmpty());

    // The environment against its definitions: nothing to change, no key dropped.
    find<QCheckBox>(f, "Inve_trb")->setChecked(false);
    // After the two refusals the form is still in Nuevo with the definitions chosen, so clearing
    // Inve_trb is enough for the run to go through.
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(script(), QStringLiteral("BEGIN;\n-- GO\n-- GO\n-- GO\n-- GO\nCOMMIT;\n"));

    // Reversed against the other database: the script creates there the table it lacks.
    choose(f, QStringLiteral("Nuevo"));
    // Nuevo has ticked the rebuilds again. The click in compareWith() clears them, so this run
    // only compares.
    compareWith(f, other);
    ASSERT_GE(find<QComboBox>(f, "Base_cbx")->currentIndex(), 0);
    find<QCheckBox>(f, "Inve_trb")->setChecked(true);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_TRUE(script().contains(QStringLiteral("CREATE TABLE autoriza_usua (")));
    // The auxiliary connection may be absent or closed. An open one would be a session left behind
    // on the compared database.
    EXPECT_FALSE(Cnx_auxi && Cnx_auxi->isOpen());
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(other).toUtf8());
}

TEST_F(Maintenance, AFailedStepLeavesTheEnvironmentAsItWas)
{
    // The procedures go first and drop every function and trigger; the catalogue then refuses.
    const QStringList before = objects();
    // The name has 35 characters, three more than the catalogue of tables takes, so the step of
    // Asim_trb is bound to refuse it.
    ASSERT_TRUE(Grab_sql(QStringLiteral("create table una_tabla_de_nombre_demasiado_largo (x integer)")));
    FrmMANT* f = ready({"Stpr_trb", "Asim_trb"});
    scriptedUi().expect(QStringLiteral(
        "El Nombre una_tabla_de_nombre_demasiado_largo Supera los 32 Caracteres del Catálogo de Tablas !!"));
    // Two messages are due, in this order: the reason from the step that refused, then the notice
    // that nothing was saved.
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    // The functions and triggers dropped by the first step are back, because both steps belong to
    // one transaction.
    EXPECT_EQ(objects(), before);
    EXPECT_TRUE(logged().isEmpty());
    // The table was created by the test, outside the run, so the run's rollback does not remove
    // it. No ASSERT stands between its creation and this line, so a failed expectation cannot
    // leave it behind.
    ASSERT_TRUE(Grab_sql(QStringLiteral("drop table una_tabla_de_nombre_demasiado_largo")));
}

} // namespace
} // namespace velmor::test
