#include "core/login.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/ui.h"

#include <QVariant>

namespace velmor {

const QStringList& knownVersions()
{
    static const QStringList list = {QStringLiteral("1.03k"), QStringLiteral("1.04a"), QStringLiteral("2.00"),
                                     QStringLiteral("2.01"),  QStringLiteral("2.02"),  QStringLiteral("2.03"),
                                     QStringLiteral("2.04"),  QStringLiteral("2.05")};
    return list;
}

int versionRank(const QString& version) { return int(knownVersions().indexOf(version.trimmed())); }

VersionOrder compareVersions(const QString& program, const QString& environment)
{
    if (environment.trimmed().isEmpty())
        return VersionOrder::ProgramNewer;
    const int env = versionRank(environment);
    if (env < 0)
        return VersionOrder::ProgramOlder;
    const int prog = versionRank(program);
    if (env == prog)
        return VersionOrder::Same;
    return env > prog ? VersionOrder::ProgramOlder : VersionOrder::ProgramNewer;
}

QString environmentVersion()
{
    QString best;
    int bestRank = -2;
    Recordset rs = Abre_rst(QStringLiteral("select distinct vers_par from [PARAMETR_PRIN] where vers_par is not null"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString v = rs.text(0).trimmed();
        if (v.isEmpty())
            continue;
        const int rank = versionRank(v) < 0 ? int(knownVersions().size()) : versionRank(v);
        if (rank > bestRank) {
            best = v;
            bestRank = rank;
        }
    }
    return best;
}

bool Vers_chk(const std::function<bool()>& upgrade)
{
    const QString env = environmentVersion();
    const QString ending = QStringLiteral("\nSu Entorno Corresponde a la Versión ") + env;
    switch (compareVersions(par().Vers_par, env)) {
    case VersionOrder::Same:
        return true;
    case VersionOrder::ProgramOlder:
        Mens_box(QStringLiteral("Atención, la Versión de su Sistema es Inferior a la Base de Datos que Accede, "
                                "Renueve su Sistema para Acceder Correctamente !!")
                     + ending,
                 MB::Critical);
        ui().endProgram();
    case VersionOrder::ProgramNewer:
        break;
    }
    Mens_box(QStringLiteral("Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, "
                            "Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!")
                 + ending,
             MB::Critical);
    const int answer =
        Mens_box(QStringLiteral("Desea Realizar la Actualización de su Entorno ??\n"
                                "Recuerde que lo Debe Realizar Teniendo en Mente las Siguientes "
                                "Consideraciones:\n"
                                "Asegúrese de Poseer un Respaldo Actualizado de su Entorno\n"
                                "Hágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\n"
                                "Utilice un Equipo Confiable\n"
                                "Quite a Todos los Usuarios del Sistema"),
                 MB::OkCancel);
    // An environment left older than the program is not worked on: its tables are not the ones
    // the program writes.
    if (answer != Answer::Ok || !upgrade || !upgrade())
        return false;
    return compareVersions(par().Vers_par, environmentVersion()) == VersionOrder::Same;
}

LoginCheck Ingr_chk(const QString& user, const QString& password, const QDate& today)
{
    LoginCheck c;
    auto orNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    Recordset rs = Ejec_rst(QStringLiteral("IngresoUsuario"),
                            {orNull(user), orNull(password), today.toString(QStringLiteral("yyyy-MM-dd"))});
    if (!rs.isOpen() || rs.eof())
        return c;
    c.answered = true;
    c.userKey = rs.field("usua_rgt").isNull() ? QString() : rs.text("usua_rgt");
    c.level = rs.text("acce_usu").trimmed();
    c.messaging = rs.field("mens_usd").toInt();
    c.connection = rs.field("cone_usd").toInt();
    c.mustChange = rs.field("camb_usu").toInt() == 1;
    c.error = rs.text("erro_cnt");
    return c;
}

bool admits(const QString& level)
{
    bool ok = false;
    const double n = level.trimmed().toDouble(&ok);
    return ok && n > 0;
}

QString workLogDetail()
{
    return QStringLiteral("Equipo : ") + Nomb_equ(QStringLiteral("NPC")) + QStringLiteral("  Usuario : ")
           + Nomb_equ(QStringLiteral("USR"));
}

bool recordLogin(const QString& userKey)
{
    if (!Grab_sql(QStringLiteral("insert into [ACCESOS_PRIN] (usua_rgt, fech_acc_ingr) values (%1, localtimestamp)")
                      .arg(Lite_rgt(userKey))))
        return false;
    sessionEntry(userKey, QStringLiteral("Ingreso"));
    return true;
}

void sessionEntry(const QString& userKey, const QString& action)
{
    Ejec_prc(QStringLiteral("AGREGUE_TRABAJOS"),
             {QString(), userKey, action, QStringLiteral("SISTEMA"), workLogDetail()});
}

} // namespace velmor
