/*
 * Writes internal messages to the database, reads one back for display, and serves the notes panel
 * of a record. Agre_mns sends its values to a stored procedure, Nota_lee builds a NoteView from a
 * message key, and Nota_reg turns the panel's action into a list, a new note or the display of
 * one. The windows themselves are reached through the two slots of noteWindows, and an empty slot
 * makes the action do nothing.
 */
#include "framework/messages.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/actions.h"
#include "framework/listviews.h"

#include <QTreeWidget>

namespace velmor {

namespace {

// The server's form of a date; "" (Null) for no date.
QString serverDate(const QDateTime& d)
{
    // An invalid date and an early one such as 30/12/1899 both count as no date.
    if (!d.isValid() || d.date().year() < 1900)
        return {};
    return d.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    // Stops at the first character that is not a space, so tabs and line breaks at the end are
    // kept; a text of spaces alone becomes empty.
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

// A value that is not a date gives an empty text.
QString shortDate(const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

} // namespace

int Agre_mns(int recipient, const QDateTime& due, const QString& subject, const QString& detail,
             const QString& richDetail, int returnNotice, const QString& type, int priority, const QDateTime& expiry,
             int sender, const QString& area, int record)
{
    // Bound values reach the server as typed: no quote of a text needs replacing.
    QStringList args{QString::number(recipient),
                     serverDate(due),
                     subject,
                     withoutTrailingBlanks(detail),
                     richDetail,
                     QString::number(returnNotice),
                     type,
                     QString::number(priority),
                     serverDate(expiry),
                     QString::number(sender),
                     area,
                     QString::number(record)};
    // The arguments are matched by position, so their order must follow the procedure's
    // parameters. A result that is not a number becomes 0.
    return Ejec_ret(QStringLiteral("MENSAJES_ACTU"), args).toInt();
}

NoteWindows& noteWindows()
{
    static NoteWindows w;
    return w;
}

NoteView Nota_lee(int messageKey)
{
    NoteView v;
    // Left joins keep a message readable when its sender has no user row or no detail row; the
    // name or photo is then empty.
    const Recordset rs =
        Abre_rst(QStringLiteral("select m.mens_rgt, m.tipo_mns, m.asun_mns, m.fech_mns, m.deta_mns, m.deta_mns_rtfs, "
                                "m.usua_rgt_orig, u.nomb_usu, d.foto_usd, m.area_mns, m.regi_rgt, m.prio_mns "
                                "from [MENSAJES_PRIN] m "
                                "left join [USUARIOS_PRIN] u on u.usua_rgt = m.usua_rgt_orig "
                                "left join [USUARIOS_DETA] d on d.usua_rgt = m.usua_rgt_orig "
                                "where m.mens_rgt = %1")
                     .arg(messageKey));
    // The caller tells a missing message by `found`, which is still false here.
    if (!rs.isOpen() || rs.eof())
        return v;
    v.found = true;
    v.key = rs.field(0).toInt();
    v.type = rs.text(1);
    const QString opening = v.type == QLatin1String("M")   ? QStringLiteral("Mensaje de ")
                            : v.type == QLatin1String("A") ? QStringLiteral("Aviso de Retorno de ")
                            : v.type == QLatin1String("S") ? QStringLiteral("Aviso del Sistema de ")
                            : v.type == QLatin1String("U") ? QStringLiteral("Solicitud de Autorización de ")
                                                           : QString();
    // For type "M" from sender ADMIN this gives "Mensaje de ADMIN (05/03/2024 14:07)".
    v.title = opening + rs.text(7) + QStringLiteral(" (") + shortDate(rs.field(3)) + QLatin1Char(')');
    v.subject = rs.text(2) + QStringLiteral(" !!");
    // Rich text wins when there is some; `rich` tells the window which form `detail` has.
    const QString rich = rs.text(5);
    v.rich = !rich.isEmpty();
    v.detail = v.rich ? rich : rs.text(4);
    v.sender = rs.field(6).toInt();
    v.photo = rs.field(8).toByteArray();
    v.area = rs.text(9);
    v.record = rs.isNull(10) ? QString() : rs.text(10);
    v.priority = rs.field(11).toInt();
    return v;
}

void Nota_reg(const QString& action, const QString& area, int key, QTreeWidget* list)
{
    if (action == QLatin1String("Actualizar")) {
        if (!list)
            return;
        // Notes of senders no longer among the users are passed over.
        Recordset rs =
            Abre_rst(QStringLiteral("select m.mens_rgt, m.asun_mns, m.fech_mns, m.deta_mns, m.deta_mns_rtfs "
                                    "from [MENSAJES_PRIN] m where m.area_mns = %1 and m.regi_rgt = %2 "
                                    "and exists (select 1 from [USUARIOS_PRIN] u where u.usua_rgt = m.usua_rgt_orig) "
                                    "order by m.fech_mns desc, m.mens_rgt desc")
                         .arg(Lite_txt(area), QString::number(key)));
        // Cleared even when the query failed, so notes of an earlier record do not stay in the
        // list.
        list->clear();
        // The order of the cells matters: the key goes into column 0 and the rich text into column
        // 6, where NotesPanel reads them back.
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            Agre_lvw(list,
                     {rs.text(0), rs.text(1), shortDate(rs.field(2)), QString(), QString(), rs.text(3), rs.text(4)});
    } else if (action == Act::Nuevo) {
        if (noteWindows().compose)
            noteWindows().compose(area, key);
    } else if (action == Act::Ver) {
        // A note deleted meanwhile shows nothing.
        const NoteView note = Nota_lee(key);
        if (note.found && noteWindows().show)
            noteWindows().show(note);
    }
}

} // namespace velmor
