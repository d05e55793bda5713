/*
 * Builds the SQL text of the message list and the headings that go with it, for sent or received
 * messages. Cons_mns() and Cols_mns() are tied by position: after the key, the selected fields
 * stand in the order of the headings, so a change to one needs the same change in the other.
 * Nothing is run here; the caller gets plain text.
 */
#include "messaging/logic/messagequery.h"

#include "core/literals.h"

namespace velmor {

namespace {

QString column(const char* heading, int blanks)
{
    return QStringLiteral("|<") + QLatin1String(heading) + QString(blanks, QLatin1Char(' '));
}

} // namespace

bool seesEveryMessage(const QString& level)
{
    // Text that is not a number counts as no permission: "9" and " 12 " pass, "8" and an empty
    // level do not.
    bool ok = false;
    const int n = level.trimmed().toInt(&ok);
    return ok && n >= 9;
}

QString Cons_mns(const QString& mode, const QDate& from, const QDate& to, const QString& filter, const QString& level,
                 const QString& userKey)
{
    // Any other mode is treated as received messages.
    const bool sent = mode == SentMessages;
    // The outer join keeps messages without an acceptance row, whose seen date is then null.
    // Matching the recipient as well ties the row to the user the message went to.
    const QString acceptance =
        QStringLiteral("left outer join [MENSAJES_ACEP] on [MENSAJES_ACEP].mens_rgt=[MENSAJES_PRIN].mens_rgt "
                       "and [MENSAJES_ACEP].usua_rgt=[MENSAJES_PRIN].usua_rgt_dest ");
    // The name comes from the other party: the recipient for sent messages, the sender for
    // received ones.
    QString sql = sent ? QStringLiteral("select [MENSAJES_PRIN].mens_rgt, [MENSAJES_PRIN].fech_mns, "
                                        "[MENSAJES_PRIN].asun_mns, [MENSAJES_PRIN].deta_mns, [USUARIOS_PRIN].nomb_usu, "
                                        "[MENSAJES_ACEP].fech_mna_visu from ([MENSAJES_PRIN] "
                                        "inner join [USUARIOS_PRIN] on "
                                        "[USUARIOS_PRIN].usua_rgt=[MENSAJES_PRIN].usua_rgt_dest) ")
                       : QStringLiteral("select [MENSAJES_PRIN].mens_rgt, [MENSAJES_ACEP].fech_mna_visu, "
                                        "[MENSAJES_PRIN].asun_mns, [MENSAJES_PRIN].deta_mns, [USUARIOS_PRIN].nomb_usu, "
                                        "[MENSAJES_PRIN].fech_mns from ([MENSAJES_PRIN] "
                                        "inner join [USUARIOS_PRIN] on "
                                        "[USUARIOS_PRIN].usua_rgt=[MENSAJES_PRIN].usua_rgt_orig) ");
    sql += acceptance + QStringLiteral("where ");
    if (!filter.trimmed().isEmpty()) {
        // The plain text keeps the case it was typed in; the filter is upper case.
        const QString p = Lite_lik(filter);
        sql +=
            QStringLiteral("(upper([MENSAJES_PRIN].asun_mns) like %1 or upper([MENSAJES_PRIN].deta_mns) like %1) and ")
                .arg(p);
    }
    // The upper bound is the day after the last one: for a range ending on 5 March it is 6 March,
    // so messages written during the 5th are included.
    sql += QStringLiteral("[MENSAJES_PRIN].tipo_mns='M' and [MENSAJES_PRIN].fech_mns between ") + Lite_fpr(from)
           + QStringLiteral(" and ") + Lite_fpr(to.addDays(1));
    // Below that level the list is limited to the user's own messages, by sender or by recipient
    // according to the mode.
    if (!seesEveryMessage(level))
        sql += (sent ? QStringLiteral(" and [MENSAJES_PRIN].usua_rgt_orig=")
                     : QStringLiteral(" and [MENSAJES_PRIN].usua_rgt_dest="))
               + Lite_rgt(userKey);
    // Descending order would put the rows never seen first on this server.
    sql += sent ? QStringLiteral(" order by [MENSAJES_PRIN].fech_mns desc, [MENSAJES_PRIN].mens_rgt desc")
                : QStringLiteral(" order by [MENSAJES_ACEP].fech_mna_visu desc nulls last, "
                                 "[MENSAJES_PRIN].fech_mns desc, [MENSAJES_PRIN].mens_rgt desc");
    return sql;
}

QString Cols_mns(const QString& mode)
{
    if (mode == SentMessages)
        return column("Enviado", 22) + column("Asunto", 39) + column("Detalle", 63) + column("Destinatario", 4)
               + column("Recibido", 19);
    return column("Recibido", 19) + column("Asunto", 39) + column("Detalle", 63) + column("Remitente", 11)
           + column("Enviado", 22);
}

} // namespace velmor
