#include "admin/logic/seeding.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "schema/builders.h"
#include "schema/environment.h"
#include "schema/reference.h"

#include <QFileInfo>

namespace velmor {

SeedProgress& seedProgress()
{
    static SeedProgress p;
    return p;
}

QString& seedInitialPassword()
{
    static QString password;
    return password;
}

void Seed_cap(const QString& caption)
{
    if (seedProgress().caption)
        seedProgress().caption(caption);
    Seed_yld();
}

void Seed_yld()
{
    if (seedProgress().yield)
        seedProgress().yield();
}

bool Seed_has(const QString& catalog) { return !referenceDatabase(catalog).isEmpty(); }

bool Seed_cat(const QString& catalog)
{
    const QString path = referenceDatabase(catalog);
    // A missing catalog must not be created empty under its name: the seeding stops instead.
    if (path.isEmpty() || !Abre_cnx(Cnx_auxi, QFileInfo(path).fileName(), {}, QFileInfo(path).absolutePath())) {
        Mens_box(QStringLiteral("No se Encuentra la Base de Referencia ") + catalog
                     + QStringLiteral(", No es Posible Continuar con la Generación !!"),
                 MB::Critical);
        return false;
    }
    return true;
}

namespace {

void Seed_tck(int tick)
{
    if (tick >= 0 && seedProgress().tick)
        seedProgress().tick(tick);
}

// A phase left out says so on each entry it stands for, so that no entry stays blank.
void Seed_skp(const SeedPhase& phase)
{
    if (!seedProgress().skip)
        return;
    for (int tick : phase.ticks)
        seedProgress().skip(tick);
}

} // namespace

QString checkInitialPassword(const QString& password)
{
    // Blanks alone are no password: the login box trims them away.
    if (Norm_txt(password).isEmpty())
        return QStringLiteral("Ingrese la Clave Inicial de los Usuarios del Nuevo Entorno !!");
    if (password.size() > 16)
        return QStringLiteral("La Clave Inicial no Puede Tener Más de 16 Caracteres !!");
    return {};
}

bool Inic_ent(const QList<SeedPhase>& phases)
{
    QString open;
    for (const SeedPhase& phase : phases) {
        if (phase.optional && !Seed_has(phase.catalog)) {
            Seed_skp(phase);
            continue;
        }
        if (!phase.catalog.isEmpty() && phase.catalog.compare(open, Qt::CaseInsensitive) != 0) {
            if (!Seed_cat(phase.catalog))
                return false;
            open = phase.catalog;
        }
        if (!phase.question.isEmpty() && Mens_box(phase.question, MB::OkCancel) != Answer::Ok) {
            Seed_skp(phase);
            continue;
        }
        if (!phase.caption.isEmpty())
            Seed_cap(phase.caption);
        if (phase.run && !phase.run())
            return false;
        for (int tick : phase.ticks)
            Seed_tck(tick);
    }
    return true;
}

bool Inic_ent() { return Inic_ent(seedPhases()); }

bool Gene_ent()
{
    Seed_cap(QStringLiteral("Generamos las tablas para el almacenamiento de su información ..."));
    const FreshBuild fresh(holdsNoObjects(Cnx_prin));
    for (const BuildStep& step : environmentBuildSteps()) {
        if (!step.run(Cnx_prin))
            return false;
        if (step.name == QLatin1String("Tabl_sqs")) {
            Seed_tck(0);
            Seed_cap(QStringLiteral("Generamos los índices de búsqueda que le permitirán trabajar velozmente ..."));
        }
    }
    Seed_tck(1);
    return Inic_ent();
}

QString buildDatabaseName(const QString& name)
{
    // Environment names are ASCII (checkEnvironmentName), so 62 characters are 62 bytes.
    return name.left(62) + QLatin1Char('#');
}

bool generateEnvironment(const QString& name, const std::function<bool()>& build)
{
    if (const QString why = checkEnvironmentName(name); !why.isEmpty()) {
        Mens_box(why, MB::Critical);
        return false;
    }
    const QString hidden = buildDatabaseName(name);
    // Where the empty database waits while the build takes its name.
    const QString emptied = name.left(61) + QStringLiteral("##");
    ConnectionPtr master;
    auto finish = [&](bool done) {
        Cier_cnx(master);
        Abre_cnx(Cnx_prin, name, par().dbPassword);
        return done;
    };
    // The copy of the empty database is taken with nobody on it, this workstation included.
    Cier_cnx(Cnx_prin);
    if (!Abre_cnx(master, QStringLiteral("master")) || !master->isServer())
        return finish(false);

    // A build left behind by a generation that never ended goes first; one that somebody is
    // still connected to is another workstation's generation under way.
    const QString busy =
        Rspt_sql(QStringLiteral("select count(*) from pg_stat_activity where datname = %1").arg(Lite_txt(hidden)),
                 false, master);
    if (busy != QLatin1String("0")) {
        Mens_box(QStringLiteral("El Entorno ") + name + QStringLiteral(" se Está Generando en Otra Estación !!"),
                 MB::Critical);
        return finish(false);
    }
    // The copy keeps what the creation gave the empty database: collation, encoding, extensions.
    if (!Grab_sql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Lite_idn(hidden)), false, master)
        || !Grab_sql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Lite_idn(emptied)), false, master)
        || !Grab_sql(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(Lite_idn(hidden), Lite_idn(name)), false,
                     master))
        return finish(false);

    // One transaction: the build is dropped on failure anyway, and the rows need no commit each.
    // The login check hashes with pgcrypto: an empty database made elsewhere may lack it.
    bool built = Abre_cnx(Cnx_prin, hidden, par().dbPassword) && Transaction::run(Cnx_prin, [&] {
                     return Grab_sql(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pgcrypto")) && build();
                 });
    Cier_cnx(Cnx_prin);

    // The empty database steps aside before the build takes its name, and comes back if the build
    // cannot: at no moment is the environment gone.
    if (built) {
        auto rename = [&](const QString& from, const QString& to) {
            return Grab_sql(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(Lite_idn(from), Lite_idn(to)), false,
                            master);
        };
        built = rename(name, emptied);
        if (built && !rename(hidden, name)) {
            rename(emptied, name);
            built = false;
        }
    }
    if (!built) {
        Grab_try(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Lite_idn(hidden)), master);
        Mens_box(QStringLiteral("El Entorno ") + name
                     + QStringLiteral(" no ha Sido Generado, Queda Vacío y Podrá Generarse Nuevamente !!"),
                 MB::Critical);
        return finish(false);
    }
    Grab_try(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Lite_idn(emptied)), master);
    markEnvironment(name, master);
    return finish(true);
}

} // namespace velmor
