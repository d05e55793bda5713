/*
 * Lists the finished protocols of a user's services and stamps one of them as validated. Actu_sql
 * builds the statement, Actu_lvw runs it and turns each record into texts for the columns of
 * validationColumns. Auto_prt does its writes under the save lock and turns the lock's result into
 * a Validation. Whether a protocol may still be validated is decided by the where clause of its
 * update, so a list row that has gone stale cannot cause a second stamp.
 */
#include "clinical/protocols/logic/protocolvalidation.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"

#include <QDateTime>

namespace velmor {

namespace {

// Validation stamps are kept to the minute, as every smalldatetime of the protocol.
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

} // namespace

// Nine columns in the order in which Actu_lvw fills them. The two without a heading are column 0,
// the key, and column 5, the professional's code.
QString validationColumns()
{
    return QStringLiteral("|<Protocolo|<Fecha           |<CUIC            |<Paciente                              "
                          "||<Profesional                 |<Autorizó      |<Fecha Aut.  ");
}

QString Actu_sql(const ValidationFilter& f)
{
    // The inner joins drop a protocol whose request, patient or service is absent; the outer join
    // keeps one without a professional, whose two columns then come back Null.
    QString sql = QStringLiteral("select [PROTOCOL_PRIN].prot_rgt, [PROTOCOL_PRIN].prot_prt, [PROTOCOL_PRIN].fech_prt, "
                                 "[PROTOCOL_PRIN].usua_prt_auto, [PROTOCOL_PRIN].fech_prt_auto, "
                                 "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, [PROFESIO_PRIN].prof_prf, "
                                 "[PROFESIO_PRIN].nomb_prf from [PROTOCOL_PRIN] "
                                 "inner join [ESTUDIOS_PRIN] on [ESTUDIOS_PRIN].estu_rgt=[PROTOCOL_PRIN].estu_rgt "
                                 "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[PROTOCOL_PRIN].paci_rgt "
                                 "inner join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt=[ESTUDIOS_PRIN].serv_rgt "
                                 "inner join [SERVICIO_USUA] on [SERVICIO_USUA].serv_rgt=[SERVICIO_PRIN].serv_rgt "
                                 "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[PROTOCOL_PRIN].prof_rgt "
                                 "where [PROTOCOL_PRIN].esta_prt='F' and [SERVICIO_USUA].usua_sru=")
                  + Lite_txt(f.user);
    // The period takes validated and pending protocols alike. Its bounds are inclusive: 1 to 3
    // March reads from the 1st at 00:00 to the 3rd at 23:59, which covers the last day because
    // dates are kept to the minute.
    if (f.pending)
        sql += QStringLiteral(" and [PROTOCOL_PRIN].fech_prt_auto is Null");
    else
        sql += QStringLiteral(" and [PROTOCOL_PRIN].fech_prt between ") + Lite_fpr(QDateTime(f.from, QTime(0, 0)))
               + QStringLiteral(" and ") + Lite_fpr(QDateTime(f.to, QTime(23, 59)));
    // Cancelled protocols are left out of both lists. The key breaks ties between protocols of the
    // same date, so the order is stable.
    return sql
           + QStringLiteral(" and [PROTOCOL_PRIN].anul is Null order by [PROTOCOL_PRIN].fech_prt, "
                            "[PROTOCOL_PRIN].prot_rgt");
}

QList<QStringList> Actu_lvw(const ValidationFilter& f)
{
    QList<QStringList> rows;
    Recordset rs = Abre_rst(Actu_sql(f));
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime when = rs.field(QStringLiteral("fech_prt")).toDateTime();
        rows << QStringList{rs.text(QStringLiteral("prot_rgt")),
                            rs.text(QStringLiteral("prot_prt")),
                            when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                            rs.text(QStringLiteral("paci_pac")),
                            rs.text(QStringLiteral("nomb_pac")),
                            rs.text(QStringLiteral("prof_prf")),
                            rs.text(QStringLiteral("nomb_prf")),
                            rs.text(QStringLiteral("usua_prt_auto")),
                            rs.text(QStringLiteral("fech_prt_auto"))};
    }
    return rows;
}

QString Fech_aut(int key)
{
    return Rspt_sql(QStringLiteral("select fech_prt_auto from [PROTOCOL_PRIN] where [PROTOCOL_PRIN].prot_rgt=")
                    + Lite_rgt(key));
}

Validation Auto_prt(SaveForm* form, int key, const QString& user, const std::function<void()>& log)
{
    // The lambda can only answer true or false, so it leaves the reason for stopping here.
    Validation outcome = Validation::Validated;
    const SaveResult r = Grab_exc(form, QStringLiteral("FrmAPRT"), [&]() -> bool {
        // The stamp is taken only by the first validation of a protocol still finished and in
        // force: a second attempt from another workstation finds it taken and writes nothing.
        const Recordset stamped =
            Abre_rst(QStringLiteral("update [PROTOCOL_PRIN] set fech_prt_auto=%1, usua_prt_auto=%2 "
                                    "where prot_rgt=%3 and fech_prt_auto is Null and esta_prt='F' and anul is Null "
                                    "returning prot_rgt")
                         .arg(Now, Lite_txt(user), Lite_rgt(key)));
        // No row returned means that the update matched nothing. The second read tells why: a
        // stamp in column 0 gives Already, even if the protocol was cancelled later; no row, or a
        // row without a stamp, gives Missing.
        if (stamped.eof()) {
            const Recordset now = Abre_rst(QStringLiteral("select fech_prt_auto, esta_prt, anul from [PROTOCOL_PRIN] "
                                                          "where prot_rgt=%1")
                                               .arg(Lite_rgt(key)));
            outcome = !now.eof() && !now.isNull(0) ? Validation::Already : Validation::Missing;
            return false;
        }
        // Results that already carry a validating user keep their own stamp. In PostgreSQL
        // localtimestamp stays fixed within a transaction, so header and results get the same
        // minute.
        if (!Grab_sql(QStringLiteral("update [PROTOCOL_PARA] set fech_ptc_auto=%1, usua_ptc_auto=%2 "
                                     "where prot_rgt=%3 and usua_ptc_auto is Null")
                          .arg(Now, Lite_txt(user), Lite_rgt(key))))
            return false;
        if (log)
            log();
        return true;
    });
    if (r == SaveResult::Committed)
        return Validation::Validated;
    if (r == SaveResult::Refused)
        return Validation::Refused;
    // An outcome still at its initial value means that no reason was found in the database, so the
    // cause is a failed write.
    return r == SaveResult::Declined && outcome != Validation::Validated ? outcome : Validation::Failed;
}

} // namespace velmor
