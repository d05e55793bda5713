/*
 * Ties stored reservations to the slots of their beds. Rows are read by number into a Reservation,
 * Disp_why judges whether the bed can be held, and Marc_pla and Libe_pla set or free the slots in
 * state "R". The functions that write stop at the first statement that fails and return false.
 */
#include "inpatient/beds/logic/reservations.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "inpatient/beds/logic/beds.h"
#include "lookups/logic/codes.h"

#include <QTime>

namespace velmor {

namespace {

QString eight(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// Drops the seconds, so 10:00:45 becomes 10:00. An invalid moment passes through unchanged.
QDateTime toMinute(const QDateTime& t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())) : t;
}

} // namespace

QString Nume_och(const QString& typed)
{
    bool ok = false;
    const long long n = typed.trimmed().toLongLong(&ok);
    // The padding is a minimum width: a typed number of nine digits keeps all nine.
    return eight(ok && n > 0 ? n : 0);
}

QString Rese_ult(int step) { return Nume_max(QStringLiteral("RESERVAS_PRIN"), QStringLiteral("rese_res"), step); }

bool longEnough(const QDateTime& from, const QDateTime& to)
{
    // 10:00:50 to 10:30:05 passes: cut to the minute it is exactly 30 minutes.
    return from.isValid() && to.isValid() && toMinute(from).secsTo(toMinute(to)) >= 30 * 60;
}

Reservation Rese_lee(const QString& number, bool* cancelled)
{
    Reservation r;
    Recordset rs = Abre_rst(QStringLiteral("select rese_rgt, paci_rgt, plaz_rgt, fech_res_inic, fech_res_fina, anul "
                                           "from [RESERVAS_PRIN] where rese_res = %1")
                                .arg(Lite_txt(number)));
    // A failed read looks like an unknown number: key 0, with *cancelled left as the caller set
    // it.
    if (!rs.isOpen() || rs.eof())
        return r;
    r.key = rs.field(0).toInt();
    r.patient = rs.field(1).toInt();
    r.bed = rs.field(2).toInt();
    r.from = rs.field(3).toDateTime();
    r.to = rs.field(4).toDateTime();
    // anul holds the moment of cancelling; Null means in force.
    if (cancelled)
        *cancelled = !rs.isNull(5);
    r.requirements = Rese_req(r.key);
    return r;
}

QList<int> Rese_req(int key)
{
    QList<int> out;
    for (Recordset rs = Abre_rst(
             QStringLiteral("select rtpl_rsq from [RESERVAS_REQU] where rese_rgt = %1 order by rtpl_rsq").arg(key));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << rs.field(0).toInt();
    return out;
}

QString Rese_why(const Reservation& wanted) { return Disp_why(wanted.bed, wanted.from, wanted.to, wanted.patient); }

bool Rese_lib(const QString& number)
{
    bool cancelled = false;
    const Reservation stored = Rese_lee(number, &cancelled);
    if (!stored.key || cancelled)
        return true;
    // Works from the stored period, so it has to run before Rese_grb overwrites that period.
    return Libe_pla(stored.bed, stored.from, stored.to, stored.patient, SlotReserved);
}

bool Rese_grb(const Reservation& r)
{
    if (!Grab_sql(QStringLiteral("update [RESERVAS_PRIN] set fech_res = now(), fech_res_inic = %1, fech_res_fina = %2, "
                                 "usua_res_otor = %3, fech_res_otor = now() where rese_rgt = %4")
                      .arg(Lite_fhr(toMinute(r.from)), Lite_fhr(toMinute(r.to)), Lite_txt(par().Usua_par),
                           QString::number(r.key))))
        return false;
    // The requirements are replaced as a whole, so one no longer asked for disappears.
    if (!Elim_sql(QStringLiteral("delete from [RESERVAS_REQU] where rese_rgt = %1").arg(r.key)))
        return false;
    for (int requirement : r.requirements)
        if (!Grab_sql(QStringLiteral("insert into [RESERVAS_REQU] (rese_rgt, rtpl_rsq) values (%1, %2)")
                          .arg(r.key)
                          .arg(requirement)))
            return false;
    // A cancelled reservation edited stays cancelled and holds nothing.
    if (!Rspt_sql(QStringLiteral("select anul from [RESERVAS_PRIN] where rese_rgt = %1").arg(r.key)).isEmpty())
        return true;
    return Marc_pla(r.bed, r.from, r.to, r.patient, SlotReserved);
}

bool Rese_anu(const QString& number, QString* refused)
{
    bool cancelled = false;
    const Reservation stored = Rese_lee(number, &cancelled);
    if (!stored.key)
        return true;
    // The slots go first: Rese_lib reads the row again and would free nothing once anul is set.
    if (!cancelled)
        return Rese_lib(number)
               && Grab_sql(
                   QStringLiteral("update [RESERVAS_PRIN] set anul = now() where rese_rgt = %1").arg(stored.key));
    // Other stays may have taken the slots since the cancelling. A refusal is written through
    // `refused`, which must not be null here.
    if (const QString why = Rese_why(stored); !why.isEmpty()) {
        *refused = why;
        return false;
    }
    return Grab_sql(QStringLiteral("update [RESERVAS_PRIN] set anul = Null where rese_rgt = %1").arg(stored.key))
           && Marc_pla(stored.bed, stored.from, stored.to, stored.patient, SlotReserved);
}

} // namespace velmor
