#include "inpatient/admissions/logic/discharges.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/beds/logic/reservations.h"
#include "lookups/logic/codes.h"
#include "masters/logic/vouchercharges.h"

namespace velmor {

namespace {

QString key(int k) { return QString::number(k); }

// The start of the patient's next stay after the admission (the earliest admission of his
// begun later and not cancelled); invalid when there is none. What lies from there on belongs
// to that stay, never to this one's discharge.
QDateTime nextStay(int patient, int admission)
{
    Recordset rs = Abre_rst(QStringLiteral("select min(d.fech_itd_inic) from [INTERNAC_PRIN] i "
                                           "inner join [INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt "
                                           "where i.paci_rgt = %1 and i.inte_rgt > %2 and i.anul is null")
                                .arg(key(patient), key(admission)));
    return rs.isOpen() && !rs.eof() ? rs.field(0).toDateTime() : QDateTime();
}

// The number of the admission's discharge in force other than `except`; "" when none.
QString inForce(int admission, int except)
{
    return Rspt_sql(QStringLiteral("select inta_ina from [INTEALTA_PRIN] where inte_rgt = %1 and anul is null "
                                   "and inta_rgt <> %2 order by inta_rgt desc limit 1")
                        .arg(key(admission), key(except)));
}

// The stay ends at the exit: the admission's expected exit, the patient's links (while they still
// point at this stay) and his slots from the exit on, up to the next stay of his.
bool close(const Discharge& d)
{
    if (d.admission
        && !Grab_sql(QStringLiteral("update [INTERNAC_DETA] set fech_itd_fina = %1 where inte_rgt = %2")
                         .arg(Lite_fhr(d.exit), key(d.admission))))
        return false;
    const QString open = d.admission ? QStringLiteral("(inte_rgt is null or inte_rgt = %1)").arg(d.admission)
                                     : QStringLiteral("inte_rgt is null");
    if (!Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null where paci_rgt = %1 "
                                 "and %2")
                      .arg(key(d.patient), open)))
        return false;
    return Libe_des(d.patient, d.exit, d.admission ? nextStay(d.patient, d.admission) : QDateTime());
}

// The stay opens again: the patient, not admitted since, is linked back to the admission and to
// the bed he held last before the exit (the admission's bed when no slot tells).
bool reopen(const Discharge& d)
{
    if (!d.admission || d.cancelled || nextStay(d.patient, d.admission).isValid()
        || Rspt_sql(QStringLiteral("select count(*) from [INTERNAC_PRIN] where inte_rgt = %1").arg(d.admission)).toInt()
               == 0)
        return true;
    const QString bed =
        QStringLiteral("coalesce((select plaz_rgt from [PLAZAS_DISP] where paci_rgt = %1 and fech_pld < %2 "
                       "order by fech_pld desc limit 1), (select plaz_rgt from [INTERNAC_DETA] where inte_rgt = %3))")
            .arg(key(d.patient), Lite_fhr(d.exit), key(d.admission));
    return Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1, plaz_rgt = %2 where paci_rgt = %3 "
                                   "and inte_rgt is null")
                        .arg(key(d.admission), bed, key(d.patient)));
}

} // namespace

QString Alta_dup(const QString& number)
{
    return QStringLiteral("Paciente ya Dado de Alta (Alta Nº %1) !!").arg(number);
}

QString Alta_ult(int step) { return Nume_max(QStringLiteral("INTEALTA_PRIN"), QStringLiteral("inta_ina"), step); }

Discharge Alta_lee(const QString& number)
{
    Discharge d;
    Recordset rs = Abre_rst(QStringLiteral("select a.inta_rgt, a.inte_rgt, a.paci_rgt, d.fech_iad_fina, a.anul "
                                           "from [INTEALTA_PRIN] a left join [INTEALTA_DETA] d on d.inta_rgt = "
                                           "a.inta_rgt where a.inta_ina = %1")
                                .arg(Lite_txt(number)));
    if (!rs.isOpen() || rs.eof())
        return d;
    d.key = rs.field(0).toInt();
    d.admission = rs.field(1).toInt();
    d.patient = rs.field(2).toInt();
    d.exit = rs.field(3).toDateTime();
    d.cancelled = !rs.isNull(4);
    return d;
}

int Inte_abi(int patient)
{
    return Rspt_sql(QStringLiteral("select inte_rgt from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient)).toInt();
}

QString Alta_why(int patient)
{
    const int admission = Inte_abi(patient);
    if (admission) {
        const QString number = inForce(admission, 0);
        return number.isEmpty() ? QString() : Alta_dup(number);
    }
    const QString last = Rspt_sql(QStringLiteral("select inta_ina from [INTEALTA_PRIN] where paci_rgt = %1 and anul "
                                                 "is null order by inta_rgt desc limit 1")
                                      .arg(patient));
    return last.isEmpty() ? NotAdmitted : Alta_dup(last);
}

bool Alta_grb(const Discharge& d, const QString& diagnosis, const QString& detail)
{
    const QString keep = QStringLiteral("N"); // plain texts keep their case
    if (!Grab_sql(QStringLiteral("update [INTEALTA_PRIN] set fech_ina = now(), inte_rgt = %1 where inta_rgt = %2")
                      .arg(Lite_rgt(d.admission), key(d.key)))
        || !Grab_sql(QStringLiteral("update [INTEALTA_DETA] set diag_iad = %1, deta_iad = %2, fech_iad_fina = %3 "
                                    "where inta_rgt = %4")
                         .arg(Lite_txt(Norm_txt(diagnosis, keep)), Lite_txt(Norm_txt(detail, keep)), Lite_fhr(d.exit),
                              key(d.key))))
        return false;
    // A cancelled discharge edited stays cancelled: its stay stays open.
    return d.cancelled || close(d);
}

bool Alta_anu(const QString& number, QString* refused)
{
    Discharge d = Alta_lee(number);
    if (!d.key)
        return true;
    if (!d.cancelled)
        return Grab_sql(QStringLiteral("update [INTEALTA_PRIN] set anul = now() where inta_rgt = %1").arg(d.key))
               && Aran_anu(DischargeOrigin, d.key) && reopen(d);
    if (d.admission) {
        if (const QString other = inForce(d.admission, d.key); !other.isEmpty()) {
            *refused = Alta_dup(other);
            return false;
        }
    }
    d.cancelled = false;
    return Grab_sql(QStringLiteral("update [INTEALTA_PRIN] set anul = Null where inta_rgt = %1").arg(d.key))
           && Aran_anu(DischargeOrigin, d.key) && close(d);
}

bool Alta_eli(const QString& number)
{
    const Discharge d = Alta_lee(number);
    if (!d.key)
        return true;
    return Elim_sql(QStringLiteral("delete from [INTEALTA_DETA] where inta_rgt = %1").arg(d.key))
           && Elim_sql(QStringLiteral("delete from [INTEALTA_PRIN] where inta_rgt = %1").arg(d.key))
           && Aran_eli(DischargeOrigin, d.key) && reopen(d);
}

} // namespace velmor
