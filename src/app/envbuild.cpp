// velmor-envbuild: creates a work environment's database and builds its server side with the
// same builders as the environment generation window, without windows; with --generate it also
// seeds it as the window does, from the reference databases of the base folder it lists on its
// output. Messages go to the error stream; the exit code is 0 only when the environment was
// created and built.
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/ui.h"
#include "schema/environment.h"
#include "schema/reference.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

using namespace velmor;

namespace {

const char* const usage =
    "Uso: velmor-envbuild --host CARPETA_O_SERVIDOR [--port PUERTO] [--user USUARIO] --name NOMBRE [--generate]\n"
    "                     [--base CARPETA]\n"
    "La clave, cuando el servidor la pide, se toma de PGPASSWORD o del archivo de claves.\n"
    "--generate   genera el entorno completo, con sus datos iniciales, como la ventana de generación: cada\n"
    "             pregunta se responde Aceptar, y la clave inicial de los usuarios SUPER, DOCTOR y USUARIO\n"
    "             se toma de la variable de entorno VELMOR_CLAVE_INICIAL (obligatoria, hasta 16 caracteres).\n"
    "--base       la carpeta base de la instalación, donde se buscan primero las bases de referencia (Zern3.db\n"
    "             entre ellas); por omisión, la del puesto de trabajo.\n";

// The base folder as the start form takes it: the workstation's switch UB, else its file's,
// else the program's own.
QString workstationBase()
{
    bool stored = false;
    if (const QString ub = readSetting(QStringLiteral("UB"), &stored); stored && !ub.trimmed().isEmpty())
        return ub;
    const Workstation w = readWorkstationFile();
    return w.hasBase && !w.base.trimmed().isEmpty() ? w.base : defaultBaseFolder();
}

// Which reference database each catalogue of the seeding comes from, or that it is missing:
// a block skipped for a missing file must not go unnoticed.
void tellCatalogues()
{
    QStringList seen;
    for (const SeedPhase& phase : seedPhases()) {
        if (phase.catalog.isEmpty() || seen.contains(phase.catalog, Qt::CaseInsensitive))
            continue;
        seen << phase.catalog;
        const QString path = referenceDatabase(phase.catalog);
        if (!path.isEmpty())
            std::printf("Base de referencia %s: %s\n", qUtf8Printable(phase.catalog), qUtf8Printable(path));
        else if (phase.optional)
            std::printf("Base de referencia %s: no se encontró en %s, se omiten sus datos\n",
                        qUtf8Printable(phase.catalog), qUtf8Printable(par().Ubic_par));
        else
            std::printf("Base de referencia %s: no se encontró\n", qUtf8Printable(phase.catalog));
    }
    std::fflush(stdout);
}

// Exit codes: 1 when the environment could not be made, 2 for a wrong command line.
int refuse(const QString& text, int code = 2)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without windows, the default interface writes messages to the error stream.

    QHash<QString, QString> options;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == QLatin1String("--generate")) {
            options.insert(QStringLiteral("generate"), QString());
            continue;
        }
        static const QStringList known = {QStringLiteral("--host"), QStringLiteral("--port"), QStringLiteral("--user"),
                                          QStringLiteral("--name"), QStringLiteral("--base")};
        if (!known.contains(a))
            return refuse(QStringLiteral("Opción desconocida: %1\n").arg(a) + QString::fromUtf8(usage));
        if (i + 1 >= args.size())
            return refuse(QStringLiteral("Falta el valor de %1\n").arg(a) + QString::fromUtf8(usage));
        options.insert(a.mid(2), args[++i]);
    }
    if (!options.contains(QStringLiteral("host")) || !options.contains(QStringLiteral("name")))
        return refuse(QString::fromUtf8(usage));

    par().Temp_par = QDir::tempPath() + QLatin1Char('/');
    par().Ubic_par =
        options.contains(QStringLiteral("base")) ? options.value(QStringLiteral("base")) : workstationBase();
    if (!par().Ubic_par.endsWith(QLatin1Char('/')))
        par().Ubic_par += QLatin1Char('/');
    if (options.contains(QStringLiteral("base")) && !QFileInfo(par().Ubic_par).isDir())
        return refuse(QStringLiteral("La Carpeta Base %1 No Existe").arg(par().Ubic_par));
    par().Snam_par = options.value(QStringLiteral("host"));
    if (options.contains(QStringLiteral("user")))
        par().switches.insert(QStringLiteral("SU"), options.value(QStringLiteral("user")));
    // A socket folder cannot carry ":port"; libpq takes the port from its environment instead.
    if (options.contains(QStringLiteral("port")))
        qputenv("PGPORT", options.value(QStringLiteral("port")).toUtf8());

    const QString name = options.value(QStringLiteral("name"));
    const bool generate = options.contains(QStringLiteral("generate"));
    if (generate) {
        // The password travels in the environment, never on the command line that others can list.
        seedInitialPassword() = qEnvironmentVariable("VELMOR_CLAVE_INICIAL");
        if (const QString why = checkInitialPassword(seedInitialPassword()); !why.isEmpty())
            return refuse(why + QStringLiteral(" (VELMOR_CLAVE_INICIAL)"));
        tellCatalogues();
    }
    QString error;
    if (!createEnvironment(name, &error))
        return refuse(error, 1);
    const bool built =
        Abre_cnx(Cnx_prin, name)
        && (generate ? generateEnvironment(name, [] { return Gene_ent(); }) : buildEnvironment(Cnx_prin));
    seedInitialPassword().clear();
    if (!built) {
        // The name stays free for the next try.
        Cier_cnx(Cnx_prin);
        ConnectionPtr master;
        if (Abre_cnx(master, QStringLiteral("master")))
            Grab_try(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Lite_idn(name)), master);
        Cier_cnx(master);
        return refuse(QStringLiteral("No es Posible Generar el Entorno %1 !!").arg(name), 1);
    }
    Cier_cnx(Cnx_prin);
    return 0;
}
