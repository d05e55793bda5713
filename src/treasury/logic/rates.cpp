/*
 * Checks, replaces and lists daily exchange rates. Grab_pari stores the rates as they come, so a
 * caller that needs the column's limits applies Pari_col to each one first; Pari_cal then reads
 * them back against the calendar.
 */
#include "treasury/logic/rates.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

std::optional<Decimal> Pari_col(const Decimal& rate)
{
    static const Decimal limit(10000);
    // Rounding comes before the limit test because it can reach the limit: 9999.9999996 becomes
    // 10000 and is refused, while 9999.9999994 becomes 9999.999999 and fits.
    const Decimal kept = rate.rounded(6);
    if (kept.isNegative() || !(kept < limit))
        return std::nullopt;
    return kept;
}

// The whole period is emptied first, so a rate missing from the list, or zero in it, is gone
// afterwards. The days of the rates are not compared with the period; the caller must keep them
// inside it.
bool Grab_pari(const QDate& from, const QDate& to, const QList<DayRate>& rates)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return true;
    if (!Elim_sql(QStringLiteral("delete from [PARIDADE_PRIN] where fech_prd >= %1 and fech_prd < %2")
                      .arg(Lite_fch(from), Lite_fch(to.addDays(1)))))
        return false;
    for (const DayRate& r : rates) {
        if (r.rate.isZero())
            continue;
        // The rate travels as text and is cast in the database, which spares it a binary
        // floating-point step.
        if (!Grab_prm(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) "
                                     "values ($1, $2, $3::numeric)"),
                      {r.currency, r.day, r.rate.toString()}))
            return false;
    }
    return true;
}

QList<QPair<QString, QString>> Mone_ext(const QString& local)
{
    QList<QPair<QString, QString>> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select mone_mon, nomb_mon from [MONEDAS_PRIN] where mone_mon <> %1 "
                                                "order by nomb_mon")
                                     .arg(Lite_nrm(local)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({rs.text(0).trimmed(), rs.text(1).trimmed()});
    return out;
}

QList<CalendarRate> Pari_cal(const QDate& from, const QDate& to)
{
    QList<CalendarRate> out;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.dias_cal, p.mone_prd, p.pari_prd from [CALENDAR_PRIN] c "
                                     "left join [PARIDADE_PRIN] p on p.fech_prd = c.dias_cal "
                                     "where c.dias_cal >= %1 and c.dias_cal < %2 order by c.dias_cal, p.mone_prd")
                          .arg(Lite_fch(from), Lite_fch(to.addDays(1))));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        CalendarRate r{rs.field(0).toDate(), rs.text(1).trimmed(), std::nullopt};
        // A day without rates has Null here, and the empty optional keeps that apart from a stored
        // zero.
        if (!rs.isNull(2))
            r.rate = Decimal::fromVariant(rs.field(2));
        out << r;
    }
    return out;
}

} // namespace velmor
