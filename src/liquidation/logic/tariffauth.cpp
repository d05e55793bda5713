/*
 * Lists tariffings with their charges, tells whether one is authorised, and sets or clears that
 * authorisation under the save lock. The authorisation is a date and user kept both on the
 * tariffing and on its charge lines, and Aara_grb writes the two together. The list and Aara_est
 * read only the tariffing's copy, so any new writer has to keep both in step.
 */
#include "liquidation/logic/tariffauth.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// An SQL expression, not a value: it goes into the statement unquoted and the server's clock
// evaluates it, cut to the minute (10:37:45 is stored as 10:37:00).
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

} // namespace

QString tariffauth::confirmText(const QString& patientName)
{
    return QStringLiteral("Confirma la Autorización del Arancelamiento para ") + patientName + QStringLiteral(" !!");
}

QList<TariffingRow> Aara_lst(bool pending, const QDate& from, const QDate& to, int coverage)
{
    // Pending rows are taken whatever their date; otherwise the period decides, authorised or not.
    // The upper bound is the day after, exclusive: up to 31 May means before 1 June, so a
    // tariffing of 31 May at 23:59 is included.
    QString where = pending ? QStringLiteral("[ARANCELA_PRIN].fech_ara_auto is Null")
                            : QStringLiteral("[ARANCELA_PRIN].fech_ara >= %1 and [ARANCELA_PRIN].fech_ara < %2")
                                  .arg(Lite_fch(from), Lite_fch(to.addDays(1)));
    // Zero means every coverage. The filter works on charge lines, so a tariffing with lines of
    // two coverages shows only the charges of the chosen one, while Aara_grb still acts on all its
    // lines.
    if (coverage)
        where += QStringLiteral(" and [OBRASOCI_PRIN].obra_rgt = %1").arg(coverage);
    // One row comes back per charge line. The admission is an outer join so that tariffings
    // without one stay listed; one without any charge line does not appear.
    Recordset rs = Abre_rst(
        QStringLiteral("select [ARANCELA_PRIN].aran_rgt, [ARANCELA_PRIN].fech_ara, [ARANCELA_PRIN].tcmp_ara, "
                       "[ARANCELA_PRIN].cmpr_rgt, [ARANCELA_PRIN].usua_ara, [ARANCELA_PRIN].usua_ara_auto, "
                       "[ARANCELA_PRIN].fech_ara_auto, [INTERNAC_PRIN].inte_int, [PACIENTE_PRIN].paci_pac, "
                       "[PACIENTE_PRIN].nomb_pac, [CARGOS_PRIN].carg_crg "
                       "from [ARANCELA_PRIN] "
                       "inner join [ARANCELA_CARG] on [ARANCELA_CARG].aran_rgt = [ARANCELA_PRIN].aran_rgt "
                       "inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [ARANCELA_CARG].carg_rgt "
                       "left outer join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt = [ARANCELA_PRIN].inte_rgt "
                       "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ARANCELA_PRIN].paci_rgt "
                       "inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [ARANCELA_CARG].obra_rgt "
                       "where %1 and [ARANCELA_PRIN].anul is Null "
                       "order by [ARANCELA_PRIN].fech_ara, [ARANCELA_PRIN].aran_rgt, [CARGOS_PRIN].carg_crg")
            .arg(where));
    QList<TariffingRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const int key = rs.field(QStringLiteral("aran_rgt")).toInt();
        const QString charge = rs.text(QStringLiteral("carg_crg")).trimmed();
        // Folds the rows of a tariffing into one by comparing with the last row only, which relies
        // on the query ordering by key within the date. Rows 7 "A", 7 "B", 8 "A" become 7 "A, B"
        // and 8 "A".
        if (!rows.isEmpty() && rows.last().key == key) {
            rows.last().charges += QStringLiteral(", ") + charge;
            continue;
        }
        TariffingRow r;
        r.key = key;
        r.admission = rs.text(QStringLiteral("inte_int")).trimmed();
        r.date = rs.field(QStringLiteral("fech_ara")).toDateTime();
        r.patient = rs.text(QStringLiteral("paci_pac")).trimmed();
        r.patientName = rs.text(QStringLiteral("nomb_pac")).trimmed();
        r.origin = rs.text(QStringLiteral("tcmp_ara")).trimmed();
        r.voucher = rs.field(QStringLiteral("cmpr_rgt")).toInt();
        r.user = rs.text(QStringLiteral("usua_ara")).trimmed();
        r.charges = charge;
        r.authorisedBy = rs.text(QStringLiteral("usua_ara_auto")).trimmed();
        // A Null stamp becomes an invalid QDateTime, the mark of a tariffing not yet authorised.
        const QVariant at = rs.field(QStringLiteral("fech_ara_auto"));
        r.authorisedAt = at.isNull() ? QDateTime() : at.toDateTime();
        rows << r;
    }
    return rows;
}

bool Aara_est(int tariffing)
{
    return !Rspt_sql(QStringLiteral("select fech_ara_auto from [ARANCELA_PRIN] where aran_rgt = %1").arg(tariffing))
                .isEmpty();
}

// Only withdrawing an authorisation depends on liquidations; authorising does not look at them,
// and doing it again replaces the earlier date and user.
TariffAuth Aara_grb(SaveForm* form, int tariffing, bool authorise, const QString& user)
{
    // Lives outside the lambda because the result of the save alone cannot say why the body
    // returned false.
    bool liquidated = false;
    const SaveResult r = Grab_exc(form, QStringLiteral("FRMAARA"), [&]() -> bool {
        if (!authorise) {
            // Checked inside the lock: a liquidation saved meanwhile is seen.
            liquidated = !Rspt_sql(QStringLiteral("select 1 from [ARANCELA_CARG] where aran_rgt = %1 and "
                                                  "(liqu_rgt_obra is not Null or liqu_rgt_prof is not Null) limit 1")
                                       .arg(tariffing))
                              .isEmpty();
            // A single line held by a coverage or professional liquidation is enough to keep the
            // whole tariffing authorised.
            if (liquidated)
                return false;
            // The lines are updated only if the tariffing was, and a failure of either makes the
            // body return false.
            return Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set fech_ara_auto = Null, usua_ara_auto = Null "
                                           "where aran_rgt = %1")
                                .arg(tariffing))
                   && Grab_sql(QStringLiteral("update [ARANCELA_CARG] set fech_arg_auto = Null, usua_arg_auto = Null "
                                              "where aran_rgt = %1")
                                   .arg(tariffing));
        }
        return Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set fech_ara_auto = %1, usua_ara_auto = %2 "
                                       "where aran_rgt = %3")
                            .arg(Now, Lite_txt(user), QString::number(tariffing)))
               && Grab_sql(QStringLiteral("update [ARANCELA_CARG] set fech_arg_auto = %1, usua_arg_auto = %2 "
                                          "where aran_rgt = %3")
                               .arg(Now, Lite_txt(user), QString::number(tariffing)));
    });
    switch (r) {
    case SaveResult::Committed:
        return TariffAuth::Done;
    case SaveResult::Refused:
        return TariffAuth::Refused;
    case SaveResult::Declined:
        // With the flag unset, the body gave up because an update failed.
        return liquidated ? TariffAuth::Liquidated : TariffAuth::Failed;
    case SaveResult::Failed:
        break;
    }
    return TariffAuth::Failed;
}

// The origin decides which table the voucher key belongs to: 12 is an aten_rgt for "ATE" and a
// manu_rgt for "ADI". Any other origin gives an empty number without a query.
QString Aara_num(const QString& origin, int voucher)
{
    QString sql;
    if (origin == QLatin1String("ATE"))
        sql = QStringLiteral("select aten_ate from [ATENCION_PRIN] where aten_rgt = %1");
    else if (origin == QLatin1String("ADI"))
        sql = QStringLiteral("select manu_man from [MANUALES_PRIN] where manu_rgt = %1");
    else
        return QString();
    return Rspt_sql(sql.arg(voucher)).trimmed();
}

} // namespace velmor
