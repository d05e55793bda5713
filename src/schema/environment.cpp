#include "schema/environment.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "schema/builders.h"
#include "schema/rebuild.h"
#include "schema/server.h"

#include <QRegularExpression>

namespace velmor {

QString checkEnvironmentName(const QString& name)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_]*")));
    if (name.isEmpty())
        return QStringLiteral("Ingrese el Nombre del Nuevo Entorno !!");
    if (!pattern.match(name).hasMatch())
        return QStringLiteral("El Nombre del Entorno Debe Comenzar con una Letra y Contener Sólo Letras sin "
                              "Acentos, Dígitos o Guiones Bajos !!");
    // The server keeps at most 63 bytes of a name, and would silently cut a longer one.
    if (name.toUtf8().size() > 63)
        return QStringLiteral("El Nombre del Entorno no Puede Tener Más de 63 Caracteres !!");
    return {};
}

bool createEnvironment(const QString& name, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (const QString why = checkEnvironmentName(name); !why.isEmpty())
        return fail(why);

    ConnectionPtr master;
    if (!Abre_cnx(master, QStringLiteral("master")) || !master->isServer())
        return fail(QStringLiteral("No es Posible Establecer Comunicación con el Servidor de Datos !!"));
    // Names that differ only in letter case would be told apart by the server but not by users.
    const QString taken =
        Rspt_sql(QStringLiteral("select datname from pg_database where lower(datname) = lower(%1)").arg(Lite_txt(name)),
                 false, master);
    if (!taken.isEmpty()) {
        Cier_cnx(master);
        return fail(QStringLiteral("El Entorno %1 ya Existe !!").arg(taken));
    }
    // ICU's Spanish collation sorts Ñ after N and is deterministic, so equality, LIKE and the
    // unique indexes behave as on any other collation.
    if (!Grab_sql(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                 "ICU_LOCALE 'es' LOCALE 'C.UTF-8'")
                      .arg(Lite_idn(name)),
                  false, master)) {
        Cier_cnx(master);
        return fail(QStringLiteral("No es Posible Crear el Entorno %1 !!").arg(name));
    }

    ConnectionPtr created;
    const bool ready = Abre_cnx(created, name) && created->isServer()
                       && Grab_sql(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pgcrypto"), false, created);
    Cier_cnx(created);
    if (!ready) {
        // A database without what the login check needs is no environment: take it away again.
        Grab_try(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Lite_idn(name)), master);
        Cier_cnx(master);
        return fail(QStringLiteral("No es Posible Preparar el Entorno %1 !!").arg(name));
    }
    Cier_cnx(master);
    return true;
}

const QList<BuildStep>& environmentBuildSteps()
{
    static const QList<BuildStep> steps = {
        {QStringLiteral("Tabl_sqs"), [](const ConnectionPtr& c) { return Tabl_sqs(c, QString()); }},
        {QStringLiteral("Indi_sqs"), [](const ConnectionPtr& c) { return Indi_sqs(c, QString()); }},
        {QStringLiteral("Vist_sqv"), [](const ConnectionPtr& c) { return Vist_sqv(c, QString()); }},
        {QStringLiteral("Proc_sqs"), [](const ConnectionPtr& c) { return Proc_sqs(c); }},
        {QStringLiteral("Proc_sqg"), [](const ConnectionPtr& c) { return Proc_sqg(c); }},
        {QStringLiteral("Trig_sqs"), [](const ConnectionPtr& c) { return Trig_sqs(c); }},
        {QStringLiteral("Stpr_usr"), [](const ConnectionPtr& c) { return Stpr_usr(c); }},
        // The environment's server side is this program's: the login tells it from an earlier build's.
        {QStringLiteral("Marc_ent"), [](const ConnectionPtr& c) { return Marc_ent(c); }},
    };
    return steps;
}

bool buildEnvironment(const ConnectionPtr& cnx, const std::function<void(const QString& step)>& progress)
{
    const ConnectionPtr c = cnx ? cnx : Cnx_prin;
    if (!c || !c->isServer()) {
        Mens_box(QStringLiteral("El Entorno se Genera Sólo en el Servidor de Datos !!"), MB::Critical);
        return false;
    }
    // A database made a moment before has nothing to replace: the build sends no drops there.
    const FreshBuild fresh(holdsNoObjects(c));
    // Inside a caller's transaction the build is part of it; otherwise it is one of its own.
    return Transaction::run(c, [&] {
        for (const BuildStep& step : environmentBuildSteps()) {
            if (progress)
                progress(step.name);
            if (!step.run(c))
                return false;
        }
        return true;
    });
}

} // namespace velmor
