/*
 * Decides whether a program and its environment may work together, checks a user's entry and
 * records it. Versions are compared as texts by compareVersionTexts, on which the other version
 * functions rest; Vers_chk reads the environment's version from the database and may end the
 * program or run the caller's upgrade. The user check is left to a database procedure, whose row
 * Ingr_chk copies into a LoginCheck. Recording an entry writes the access row first and the work
 * log after it.
 */
#include "core/login.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/ui.h"

#include <QVariant>

namespace velmor {

// Returns -1, 0 or 1. The part after the whole number is compared as text, not as a number, so
// 1.10 comes below 1.9, 1.04 below 1.04a, and 1.04K below 1.04a because capitals sort before small
// letters.
int compareVersionTexts(const QString& a, const QString& b)
{
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    // The whole-number part by its value, so that a 10.00 stays above a 2.05; the rest character
    // by character, so that case matters (1.03K is not 1.03k).
    auto whole = [](const QString& v) {
        qsizetype n = 0;
        while (n < v.size() && v[n].isDigit())
            ++n;
        return n;
    };
    const qsizetype wx = whole(x);
    const qsizetype wy = whole(y);
    const QStringView ix = QStringView(x).left(wx);
    const QStringView iy = QStringView(y).left(wy);
    auto trimZeros = [](QStringView v) {
        // Leaves at least one digit, so "00" becomes "0" and 01.04 equals 1.04.
        while (v.size() > 1 && v.front() == u'0')
            v = v.mid(1);
        return v;
    };
    const QStringView tx = trimZeros(ix);
    const QStringView ty = trimZeros(iy);
    // Without leading zeros the longer run of digits is the larger number, and runs of equal
    // length compare as text. No conversion to an integer is needed, so a long number cannot
    // overflow.
    if (tx.size() != ty.size())
        return tx.size() < ty.size() ? -1 : 1;
    if (const int c = tx.compare(ty); c != 0)
        return c < 0 ? -1 : 1;
    const int c = QStringView(x).mid(wx).compare(QStringView(y).mid(wy));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

VersionOrder compareVersions(const QString& program, const QString& environment)
{
    const int c = compareVersionTexts(program, environment);
    if (c == 0)
        return VersionOrder::Same;
    return c < 0 ? VersionOrder::ProgramOlder : VersionOrder::ProgramNewer;
}

// The limit itself is included: 1.04a and 1.05 pass; 1.04, 1.04K and an empty version do not.
bool upgradable(const QString& environment) { return compareVersionTexts(environment, QStringLiteral("1.04a")) >= 0; }

QString environmentVersion()
{
    QString best;
    Recordset rs = Abre_rst(QStringLiteral("select distinct vers_par from [PARAMETR_PRIN] where vers_par is not null"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString v = rs.text(0).trimmed();
        // The rows may hold different versions, and the highest wins. It is chosen here and not by
        // text order, which would put 2.05 above 10.00. With no usable row the result is empty,
        // which compares below any numbered version.
        if (!v.isEmpty() && (best.isEmpty() || compareVersionTexts(v, best) > 0))
            best = v;
    }
    return best;
}

// True means that both versions are the same, at once or after the upgrade. The upgrade runs only
// after the user's Ok, and an empty function is tested before the call because calling it would
// throw.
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
    // The version is read again from the database: an upgrade that reports success but leaves
    // another version there still gives false.
    return compareVersions(par().Vers_par, environmentVersion()) == VersionOrder::Same;
}

LoginCheck Ingr_chk(const QString& user, const QString& password, const QDate& today)
{
    LoginCheck c;
    // An empty user or password reaches the procedure as Null, not as an empty text.
    auto orNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    Recordset rs = Ejec_rst(QStringLiteral("IngresoUsuario"),
                            {orNull(user), orNull(password), today.toString(QStringLiteral("yyyy-MM-dd"))});
    if (!rs.isOpen() || rs.eof())
        return c;
    // Set only once a row is there, so the caller can tell a missing answer from a refusal. Only
    // the first row is read.
    c.answered = true;
    c.userKey = rs.field("usua_rgt").isNull() ? QString() : rs.text("usua_rgt");
    c.level = rs.text("acce_usu").trimmed();
    c.messaging = rs.field("mens_usd").toInt();
    c.connection = rs.field("cone_usd").toInt();
    // Only the value 1 asks for a change of password; Null reads as 0 and does not.
    c.mustChange = rs.field("camb_usu").toInt() == 1;
    c.error = rs.text("erro_cnt");
    return c;
}

// The level must be a number above 0: "2" admits, while "0", "-1", an empty text and "abc" do not.
// The reading takes "." as decimal sign whatever the regional settings.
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
    // The time is the database's localtimestamp, not the workstation's clock. When the insert
    // fails, no work log entry is made; once it succeeds the result is true, whatever becomes of
    // that entry.
    if (!Grab_sql(QStringLiteral("insert into [ACCESOS_PRIN] (usua_rgt, fech_acc_ingr) values (%1, localtimestamp)")
                      .arg(Lite_rgt(userKey))))
        return false;
    sessionEntry(userKey, QStringLiteral("Ingreso"));
    return true;
}

// The values go to the procedure by position, so their order must match its parameters.
void sessionEntry(const QString& userKey, const QString& action)
{
    Ejec_prc(QStringLiteral("AGREGUE_TRABAJOS"),
             {QString(), userKey, action, QStringLiteral("SISTEMA"), workLogDetail()});
}

} // namespace velmor
