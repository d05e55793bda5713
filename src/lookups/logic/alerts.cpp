/*
 * Reads and replaces the alerts of four kinds of record, each kind in its own table. readSql gives
 * the statement that lists them under shared column names, and write deletes the record's rows and
 * inserts the lines anew, so the list passed must be complete: whatever is missing from it is
 * lost. A failed statement stops write at once, possibly with the delete already run, which the
 * caller must undo by rolling back its transaction. Patients and medicines store the writer's
 * name, entities and accounts his key.
 */
#include "lookups/logic/alerts.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "lookups/logic/patientkey.h"

#include <QStringList>

namespace velmor::alerts {

namespace {

const QString Paci = QStringLiteral("PACI");
const QString Medi = QStringLiteral("MEDI");
const QString Enti = QStringLiteral("ENTI");
const QString Cuen = QStringLiteral("CUEN");

// A kept line writes back its stored date and time; another line has only the day shown, so its
// time becomes 00:00. A text that is no real date, such as 31/02/2024, is stored as Null.
QString dateLiteral(const Line& line)
{
    if (line.kept)
        return Lite_fhr(line.storedDate);
    const QDate d = QDate::fromString(line.date, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? Lite_fhr(QDateTime(d, QTime(0, 0))) : QStringLiteral("Null");
}

// The writer of an entity's alert is kept by key: the user named on the line.
QString userKeyLiteral(const Line& line)
{
    if (line.kept)
        return Lite_rgt(line.storedUserKey);
    if (line.user.trimmed().isEmpty())
        return QStringLiteral("Null");
    // The min makes the subselect give one value even when several users share the name, and Null
    // when none has it.
    return QStringLiteral("(select min(usua_rgt) from [USUARIOS_PRIN] where usua_usu = ") + Lite_txt(line.user)
           + QLatin1Char(')');
}

} // namespace

bool served(const QString& kind) { return kind == Paci || kind == Medi || kind == Enti || kind == Cuen; }

QString readSql(const QString& kind, const QString& record)
{
    // The alert rows hold the patient's key while the record is known by its code, hence the join.
    if (kind == Paci)
        return QStringLiteral("select a.secu_pav as secu_avi, a.fech_pav as fech_avi, a.usua_pav as usua_avi, "
                              "a.avis_pav as avis_avi, Null as usua_key from [PACIENTE_AVIS] a inner join "
                              "[PACIENTE_PRIN] p on p.paci_rgt = a.paci_rgt where p.paci_pac = ")
               + Lite_txt(record) + QStringLiteral(" order by a.secu_pav");
    if (kind == Medi)
        return QStringLiteral("select secu_mev as secu_avi, fech_mev as fech_avi, usua_mev as usua_avi, "
                              "avis_mev as avis_avi, Null as usua_key from [MEDICAME_AVIS] where medi_mev = ")
               + Lite_txt(record) + QStringLiteral(" order by secu_mev");
    // The left join keeps an alert in the list when its writer has no user row; the name then
    // reads Null.
    if (kind == Enti)
        return QStringLiteral("select a.item_env as secu_avi, a.fech_env as fech_avi, u.usua_usu as usua_avi, "
                              "a.avis_env as avis_avi, a.usua_rgt as usua_key from [ENTIDADE_AVIS] a left join "
                              "[USUARIOS_PRIN] u on u.usua_rgt = a.usua_rgt where a.enti_rgt = ")
               + Lite_rgt(record) + QStringLiteral(" order by a.item_env");
    if (kind == Cuen)
        return QStringLiteral("select a.secu_ctv as secu_avi, a.fech_ctv as fech_avi, u.usua_usu as usua_avi, "
                              "a.avis_ctv as avis_avi, a.usua_rgt as usua_key from [CUENTAS_AVIS] a inner join "
                              "[CUENTAS_PRIN] c on c.cuen_rgt = a.cuen_rgt left join [USUARIOS_PRIN] u on "
                              "u.usua_rgt = a.usua_rgt where c.cuen_cta = ")
               + Lite_txt(record) + QStringLiteral(" order by a.secu_ctv");
    return QString();
}

bool write(const QString& kind, const QString& record, const QList<Line>& lines)
{
    // A kind without alerts has nothing to store, which is no failure.
    if (!served(kind))
        return true;
    if (kind == Paci) {
        const int key = Paci_key(record);
        // Key 0 means no such patient: stop before anything is deleted.
        if (!key)
            return false;
        if (!Elim_sql(QStringLiteral("delete from [PACIENTE_AVIS] where paci_rgt = ") + Lite_rgt(key)))
            return false;
        for (int n = 0; n < lines.size(); ++n) {
            const Line& l = lines[n];
            const QStringList values{Lite_rgt(key), QString::number(n + 1), Lite_txt(l.kept ? l.storedUser : l.user),
                                     dateLiteral(l), Lite_txt(l.text)};
            if (!Grab_sql(QStringLiteral("insert into [PACIENTE_AVIS] (paci_rgt, secu_pav, usua_pav, fech_pav, "
                                         "avis_pav) values (")
                          + values.join(QStringLiteral(", ")) + QLatin1Char(')')))
                return false;
        }
        return true;
    }
    if (kind == Medi) {
        if (!Elim_sql(QStringLiteral("delete from [MEDICAME_AVIS] where medi_mev = ") + Lite_txt(record)))
            return false;
        // The sequence is written as four-digit text so that readSql's sort keeps the order:
        // "0002" comes before "0010", where a plain "2" would come after "10". This holds up to
        // 9999 lines.
        for (int n = 0; n < lines.size(); ++n) {
            const Line& l = lines[n];
            const QStringList values{Lite_txt(record),
                                     Lite_txt(QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'))),
                                     Lite_txt(l.kept ? l.storedUser : l.user), dateLiteral(l), Lite_txt(l.text)};
            if (!Grab_sql(QStringLiteral("insert into [MEDICAME_AVIS] (medi_mev, secu_mev, usua_mev, fech_mev, "
                                         "avis_mev) values (")
                          + values.join(QStringLiteral(", ")) + QLatin1Char(')')))
                return false;
        }
        return true;
    }
    if (kind == Cuen) {
        // An account's alerts hang from its key; the window knows it by its code.
        const QString key = Cuen_sub(record);
        // The key here is SQL text, not a number: the same subselect goes into the delete and each
        // insert, and the database resolves it there.
        if (!Elim_sql(QStringLiteral("delete from [CUENTAS_AVIS] where cuen_rgt = ") + key))
            return false;
        for (int n = 0; n < lines.size(); ++n) {
            const Line& l = lines[n];
            const QStringList values{key, Lite_txt(QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'))),
                                     userKeyLiteral(l), dateLiteral(l), Lite_txt(l.text)};
            if (!Grab_sql(QStringLiteral("insert into [CUENTAS_AVIS] (cuen_rgt, secu_ctv, usua_rgt, fech_ctv, "
                                         "avis_ctv) values (")
                          + values.join(QStringLiteral(", ")) + QLatin1Char(')')))
                return false;
        }
        return true;
    }
    // Only entities are left, since served turned other kinds away and the blocks above return.
    // The record is already the key, so no look-up is needed.
    if (!Elim_sql(QStringLiteral("delete from [ENTIDADE_AVIS] where enti_rgt = ") + Lite_rgt(record)))
        return false;
    for (int n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        const QStringList values{Lite_rgt(record), QString::number(n + 1), userKeyLiteral(l), dateLiteral(l),
                                 Lite_txt(l.text)};
        if (!Grab_sql(QStringLiteral("insert into [ENTIDADE_AVIS] (enti_rgt, item_env, usua_rgt, fech_env, "
                                     "avis_env) values (")
                      + values.join(QStringLiteral(", ")) + QLatin1Char(')')))
            return false;
    }
    return true;
}

} // namespace velmor::alerts
