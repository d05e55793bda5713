/*
 * Authorises study requests along two paths that share one mark: a null fech_est_auto means
 * pending. Saving a request stamps it through Estu_aut when SERVICIO_AUTO lists the user for the
 * service. Otherwise it waits in the list of Cons_aes, Estu_peg supplies charge lines for it, and
 * Auto_grb repeats the decisive checks inside the save lock, stamps the request and writes its
 * charges.
 */
#include "clinical/studies/logic/studyauth.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"

#include <QTime>

namespace velmor {

namespace {

// The authorisation is stamped to the minute, as the column keeps it.
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

} // namespace

// Asks for the same permission that Estu_aut builds into its update; a change to the rule has to
// be made in both. No service or a blank user means no permission, without a query.
bool Serv_aut(int service, const QString& user)
{
    if (service <= 0 || user.trimmed().isEmpty())
        return false;
    return Rspt_sql(QStringLiteral("select 1 from [SERVICIO_AUTO] where [SERVICIO_AUTO].serv_rgt = %1 "
                                   "and [SERVICIO_AUTO].usua_sra = %2 limit 1")
                        .arg(QString::number(service), Lite_txt(user)))
           == QLatin1String("1");
}

bool Estu_aut(int request, int service, const QString& user)
{
    // A request without a service has nothing to authorise, and that counts as success: Estu_grb
    // returns this value, so false would fail the whole save.
    if (request <= 0 || service <= 0)
        return true;
    // The permission is part of the update itself. For a user not listed for the service the
    // condition matches no row, and the request keeps its state.
    return Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set fech_est_auto = %1, usua_est_auto = %2 "
                                   "where estu_rgt = %3 and exists (select 1 from [SERVICIO_AUTO] "
                                   "where [SERVICIO_AUTO].serv_rgt = %4 and [SERVICIO_AUTO].usua_sra = %2)")
                        .arg(Now, Lite_txt(user), QString::number(request), QString::number(service)));
}

// Stamps whatever state the request is in, without consulting SERVICIO_AUTO or an earlier stamp,
// so both are for the caller to settle beforehand.
bool Estu_mar(int request, const QString& user)
{
    return Grab_sql(QStringLiteral("update [ESTUDIOS_PRIN] set fech_est_auto = %1, usua_est_auto = %2 "
                                   "where estu_rgt = %3")
                        .arg(Now, Lite_txt(user), QString::number(request)));
}

// A request that does not exist gives an empty reply too, and so reads as not authorised.
bool Estu_esa(int request)
{
    return !Rspt_sql(QStringLiteral("select fech_est_auto from [ESTUDIOS_PRIN] where estu_rgt = %1").arg(request))
                .isEmpty();
}

QList<QueueRow> Cons_aes(bool pending, const QDate& from, const QDate& to)
{
    // Pending requests are listed whatever their age, and the dates are then ignored. Otherwise
    // the range runs from 00:00 of the first day to 23:59 of the last, so the same date given
    // twice covers that day.
    const QString when = pending
                             ? QStringLiteral("[ESTUDIOS_PRIN].fech_est_auto is Null")
                             : QStringLiteral("[ESTUDIOS_PRIN].fech_est between %1 and %2")
                                   .arg(Lite_fpr(QDateTime(from, QTime(0, 0))), Lite_fpr(QDateTime(to, QTime(23, 59))));
    // The coverage is joined outer: a patient without one still has his requests authorised.
    const QString sql =
        QStringLiteral("select [ESTUDIOS_PRIN].estu_rgt, [ESTUDIOS_PRIN].estu_est, [ESTUDIOS_PRIN].fech_est, "
                       "[ESTUDIOS_PRIN].usua_est_auto, [ESTUDIOS_PRIN].fech_est_auto, [SERVICIO_PRIN].nomb_srv, "
                       "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, [PACIENTE_PRIN].inte_rgt, "
                       "[PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, [OBRASOCI_PRIN].obra_rgt, "
                       "[OBRASOCI_PRIN].nomb_obr, [PACIENTE_PRIN].plan_pac from [ESTUDIOS_PRIN] "
                       "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ESTUDIOS_PRIN].paci_rgt "
                       "left outer join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt "
                       "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ESTUDIOS_PRIN].prof_rgt "
                       "left outer join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt = [ESTUDIOS_PRIN].serv_rgt "
                       "where %1 and [ESTUDIOS_PRIN].anul is Null "
                       "order by [ESTUDIOS_PRIN].fech_est, [ESTUDIOS_PRIN].estu_rgt")
            .arg(when);
    QList<QueueRow> out;
    // Fields are read by their position in the select, so a column inserted there shifts the
    // numbers used here. A patient without coverage gives a null obra_rgt, which becomes 0, and a
    // null inte_rgt likewise reads as not admitted.
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({.key = rs.field(0).toInt(),
                    .service = rs.text(5),
                    .number = rs.text(1),
                    .date = rs.field(2).toDateTime(),
                    .patient = rs.text(6),
                    .patientName = rs.text(7),
                    .coverage = rs.field(11).toInt(),
                    .coverageName = rs.text(12),
                    .plan = rs.text(13),
                    .professional = rs.text(9),
                    .professionalName = rs.text(10),
                    .authorisedBy = rs.text(3),
                    .authorisedAt = rs.isNull(4) ? QDateTime() : rs.field(4).toDateTime(),
                    .admitted = rs.field(8).toInt() != 0});
    return out;
}

// Yields one line of quantity 1 per practice line, so a practice requested twice appears twice.
// The inner joins drop lines without a coded practice and practices with no charge linked, since
// there is nothing to bill for them; a missing professional does not drop a line.
QList<ChargeRow> Estu_peg(int request)
{
    QList<ChargeRow> rows;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select [CARGOS_PRIN].carg_crg, [CARGOS_PRIN].nomb_crg, [PACIENTE_PRIN].obra_rgt, "
                            "[PACIENTE_PRIN].plan_pac, [PROFESIO_PRIN].prof_prf from [ESTUDIOS_PRIN] "
                            "inner join [ESTUDIOS_PRAC] on [ESTUDIOS_PRAC].estu_rgt = [ESTUDIOS_PRIN].estu_rgt "
                            "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ESTUDIOS_PRIN].paci_rgt "
                            "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ESTUDIOS_PRIN].prof_rgt "
                            "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra = [ESTUDIOS_PRAC].prac_esp "
                            "inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [PRACTICA_PRIN].carg_rgt "
                            "where [ESTUDIOS_PRIN].estu_rgt = %1 order by [ESTUDIOS_PRAC].secu_esp")
                 .arg(request));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        rows << ChargeRow{.type = QStringLiteral("P"),
                          .code = rs.text(0),
                          .name = rs.text(1),
                          .quantity = QStringLiteral("1"),
                          .coverage = rs.field(2).toInt(),
                          .plan = rs.text(3),
                          .professional = rs.text(4)};
    return rows;
}

AuthDone Auto_grb(SaveForm* form, const StudyAuthorisation& a)
{
    // Quantities depend on nothing stored, so they are checked before the lock is taken. A
    // negative index means that no line is unfit.
    if (const int unfit = Cant_ctr(a.lines); unfit >= 0)
        return {AuthResult::Failed, Cant_msg(a.lines[unfit])};
    // Filled by reference from inside the save to carry the reason out, as the lambda can return
    // only true or false. A statement that fails leaves it as set here: failed, without a text.
    AuthDone refusal{AuthResult::Failed, {}};
    const SaveResult r = Grab_exc(form, QStringLiteral("FrmAEST"), [&]() -> bool {
        // Read inside the lock: what another workstation confirmed meanwhile is seen here.
        const Recordset head =
            Abre_rst(QStringLiteral("select [ESTUDIOS_PRIN].estu_est, [ESTUDIOS_PRIN].paci_rgt, "
                                    "[PACIENTE_PRIN].paci_pac, [ESTUDIOS_PRIN].fech_est_auto from [ESTUDIOS_PRIN] "
                                    "left outer join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = "
                                    "[ESTUDIOS_PRIN].paci_rgt where [ESTUDIOS_PRIN].estu_rgt = %1 "
                                    "and [ESTUDIOS_PRIN].anul is Null")
                         .arg(a.request));
        if (!head.isOpen())
            return false;
        // No row means the request is gone or was cancelled, since the query leaves out rows with
        // anul set.
        if (head.eof()) {
            refusal = {AuthResult::Failed, QStringLiteral("II")};
            return false;
        }
        // Comes before the liquidation and limit checks, so a request confirmed elsewhere is
        // reported as such and not with a reason that no longer matters.
        if (!head.isNull(3)) {
            refusal = {AuthResult::AlreadyAuthorised, study::AlreadyAuthorised};
            return false;
        }
        const QString number = head.text(0);
        const int patient = head.field(1).toInt();
        const QString patientCode = head.text(2);
        if (Liqu_ctr(QStringLiteral("Abrir"), study::Origin, number)) {
            refusal = {AuthResult::Liquidated, study::Liquidated};
            return false;
        }
        const int own = Aran_key(study::Origin, a.request);
        // The new header is dated now, so the consumption counted is this month's and year's.
        if (const QStringList over = Limi_ctr(QStringLiteral("Abrir"), patientCode, a.limitLines, QDate(), own);
            !over.isEmpty()) {
            refusal = {AuthResult::OverLimit, over.first()};
            return false;
        }
        // The stamp takes only a pending request: the first confirmation stands.
        const Recordset stamp = Abre_rst(QStringLiteral("update [ESTUDIOS_PRIN] set fech_est_auto = %1, "
                                                        "usua_est_auto = %2 where estu_rgt = %3 "
                                                        "and fech_est_auto is Null returning estu_rgt")
                                             .arg(Now, Lite_txt(a.user), QString::number(a.request)));
        // Two different outcomes: a result that is not open is a failed statement, while an open
        // one with no row means that the update matched nothing because the stamp was already
        // there. The returning clause is what makes the second visible.
        if (!stamp.isOpen())
            return false;
        if (stamp.eof()) {
            refusal = {AuthResult::AlreadyAuthorised, study::AlreadyAuthorised};
            return false;
        }
        const VoucherCharges voucher{.origin = study::Origin,
                                     .voucher = a.request,
                                     .patient = patient,
                                     .date = Now,
                                     .user = a.user,
                                     .authorisedBy = {},
                                     .authorisedAt = {}};
        // The charges follow the stamp, so they are written only by the confirmation that obtained
        // it. If they fail, the lambda returns false and the save is declined.
        return Aran_grb(voucher, a.lines, true);
    });
    if (r == SaveResult::Committed)
        return {AuthResult::Done, {}};
    if (r == SaveResult::Refused)
        return {AuthResult::Refused, {}};
    // The reason set inside the lambda is used only for a declined save. A new check there has to
    // fill refusal before returning false, or the user gets a failure with no explanation.
    return r == SaveResult::Declined ? refusal : AuthDone{AuthResult::Failed, {}};
}

} // namespace velmor
