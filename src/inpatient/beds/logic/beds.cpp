/*
 * Creates, assigns, frees and deletes the slots of beds, which are rows of PLAZAS_DISP known by
 * bed and start minute. A slot is free while its paci_rgt is null, and esta_pld holds the state it
 * was taken in. Disp_why or Disp_pla has to be asked before Marc_pla, which passes over slots of
 * other patients without reporting them. Rows of PLAZAS_REQU hang on a slot, so wherever slots are
 * freed or deleted they go first. Functions with several statements stop at the first that fails
 * and return false; with nothing to do they return true.
 */
#include "inpatient/beds/logic/beds.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "inpatient/beds/logic/reservations.h"
#include "lookups/logic/codes.h"

#include <QTime>

namespace velmor {

namespace {

// Slots start on whole minutes, so seconds would spoil the comparisons: a stay from 10:00:40 would
// miss the slot of 10:00. An invalid time passes through unchanged.
QDateTime toMinute(const QDateTime& t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())) : t;
}

QString minute(const QDateTime& t) { return Lite_fhr(toMinute(t)); }

// "<column> between <from> and <to>" to the minute.
QString within(const QString& column, const QDateTime& from, const QDateTime& to)
{
    // Both ends are included and compared with the slot's start: an end of 10:00 takes in the slot
    // of 10:00, an end of 09:59 does not.
    return QStringLiteral("%1 between %2 and %3").arg(column, minute(from), minute(to));
}

// True when the query finds a row; a failed query (already told) counts as found.
bool found(const QString& sql)
{
    Recordset rs = Abre_rst(sql);
    // Counting a failure as found makes the callers refuse: Disp_why reports the bed as taken,
    // Plaz_ocu and Tpla_ocu as in use.
    return !rs.isOpen() || !rs.eof();
}

// The condition on PLAZAS_PRIN b of the chosen beds.
QString chosen(const BedChoice& beds)
{
    // A bed key wins over the selection. Callers test BedChoice::empty first, so that one of the
    // two is usable here.
    if (beds.bed)
        return QStringLiteral("b.plaz_rgt = %1").arg(beds.bed);
    return QStringLiteral("b.plaz_pla") + Filt_sel(beds.selection, QStringLiteral("b.plaz_pla"));
}

// The requirement rows of the free slots of the chosen beds in the window, then those slots.
bool removeFree(const BedChoice& beds, const QDateTime& from, const QDateTime& to)
{
    const QString free = QStringLiteral("select d.plaz_rgt, d.fech_pld from [PLAZAS_DISP] d "
                                        "inner join [PLAZAS_PRIN] b on b.plaz_rgt = d.plaz_rgt "
                                        "where %1 and d.paci_rgt is null and %2")
                             .arg(chosen(beds), within(QStringLiteral("d.fech_pld"), from, to));
    // The order matters: the requirements are found through the free slots, so once those were
    // deleted the subquery would no longer find them.
    return Elim_sql(QStringLiteral("delete from [PLAZAS_REQU] where (plaz_rgt, fech_plq) in (%1)").arg(free))
           && Elim_sql(QStringLiteral("delete from [PLAZAS_DISP] where (plaz_rgt, fech_pld) in (%1)").arg(free));
}

} // namespace

int slotMinutes(const QString& typed)
{
    // Read whole as a box of whole numbers reads it (points group thousands); a decimal part is cut.
    std::optional<Decimal> minutes = typedNumber(typed, 0);
    if (!minutes)
        if (const std::optional<Decimal> n = typedNumber(typed))
            minutes = n->truncated(0);
    // Results run from 30 to 999999: 45 stays 45, while 20, 1000000 or an unreadable text give 30.
    return minutes && *minutes > Decimal(30) && *minutes < Decimal(1000000) ? int(minutes->toLongLong()) : 30;
}

// A selection that Vali_sel rejects counts as no choice, so Remo_pla and Gene_pla then change
// nothing and still return true.
bool BedChoice::empty() const { return bed == 0 && (selection.trimmed().isEmpty() || !Vali_sel(selection)); }

// An empty result means the bed can be had, and so does a missing bed or date. The patient's own
// slots do not stand in his way; with patient 0, any holder does.
QString Disp_why(int bed, const QDateTime& from, const QDateTime& to, int patient)
{
    if (bed <= 0 || !from.isValid() || !to.isValid())
        return {};
    const QString other = patient > 0 ? QStringLiteral(" and paci_rgt <> %1").arg(patient) : QString();
    if (found(QStringLiteral("select 1 from [PLAZAS_DISP] where plaz_rgt = %1 and paci_rgt is not null%2 and %3 "
                             "limit 1")
                  .arg(QString::number(bed), other, within(QStringLiteral("fech_pld"), from, to))))
        return BedTaken;
    // A bed out of service (quarantine, repair) takes no patient while the disabling is in force.
    if (found(QStringLiteral("select 1 from [TRANSITO_PRIN] where tipo_tra = 'DES' and anul is null "
                             "and plaz_rgt_dest = %1 and fech_tra_ingr <= %2 and fech_tra_egre >= %3 limit 1")
                  .arg(QString::number(bed), minute(to), minute(from))))
        return BedTaken;
    return {};
}

// True means refused, with the message already shown. Other actions than these two are let through
// without a query.
bool Disp_pla(const QString& action, int bed, const QDateTime& from, const QDateTime& to, int patient)
{
    if (action != QLatin1String("Nuevo") && action != QLatin1String("Abrir"))
        return false;
    const QString why = Disp_why(bed, from, to, patient);
    if (why.isEmpty())
        return false;
    Mens_box(why, MB::Critical);
    return true;
}

bool Marc_pla(int bed, const QDateTime& from, const QDateTime& to, int patient, const QString& state)
{
    if (bed <= 0 || patient <= 0)
        return true;
    // The occupied state may take over the patient's own slots in any state, for instance reserved
    // ones. Any other state touches free slots and those already in that state, so a reservation
    // does not overwrite an occupation.
    const QString own =
        state == SlotOccupied
            ? QStringLiteral("paci_rgt = %1").arg(patient)
            : QStringLiteral("(paci_rgt = %1 and esta_pld = %2)").arg(QString::number(patient), Lite_txt(state));
    return Grab_sql(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = %1, esta_pld = %2 "
                                   "where plaz_rgt = %3 and %4 and (paci_rgt is null or %5)")
                        .arg(QString::number(patient), Lite_txt(state), QString::number(bed),
                             within(QStringLiteral("fech_pld"), from, to), own));
}

// Frees the patient's slots in the given state and leaves his others alone. The slot rows stay and
// can be taken again.
bool Libe_pla(int bed, const QDateTime& from, const QDateTime& to, int patient, const QString& state)
{
    if (bed <= 0 || patient <= 0)
        return true;
    const QString range = within(QStringLiteral("fech_pld"), from, to);
    const QString held = QStringLiteral("plaz_rgt = %1 and %2 and paci_rgt = %3 and esta_pld = %4")
                             .arg(QString::number(bed), range, QString::number(patient), Lite_txt(state));
    // The requirements go first because the update empties the very columns the condition looks
    // for.
    return Elim_sql(QStringLiteral("delete from [PLAZAS_REQU] where (plaz_rgt, fech_plq) in "
                                   "(select plaz_rgt, fech_pld from [PLAZAS_DISP] where %1)")
                        .arg(held))
           && Grab_sql(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = Null, esta_pld = Null where %1").arg(held));
}

// Works over all beds and states of the patient. The end is excluded: from 10:00 before 12:00
// frees the slot of 11:30 but not that of 12:00, and an invalid end frees everything from the
// start on.
bool Libe_des(int patient, const QDateTime& from, const QDateTime& before)
{
    if (patient <= 0 || !from.isValid())
        return true;
    QString held = QStringLiteral("paci_rgt = %1 and fech_pld >= %2").arg(QString::number(patient), minute(from));
    if (before.isValid())
        held += QStringLiteral(" and fech_pld < %1").arg(minute(before));
    return Elim_sql(QStringLiteral("delete from [PLAZAS_REQU] where (plaz_rgt, fech_plq) in "
                                   "(select plaz_rgt, fech_pld from [PLAZAS_DISP] where %1)")
                        .arg(held))
           && Grab_sql(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = Null, esta_pld = Null where %1").arg(held));
}

QDateTime periodStart(const QDate& first) { return QDateTime(first, QTime(0, 0)); }
QDateTime periodEnd(const QDate& last) { return QDateTime(last, QTime(23, 59)); }

bool Remo_pla(const BedChoice& beds, const QDate& first, const QDate& last)
{
    if (beds.empty())
        return true;
    return removeFree(beds, periodStart(first), periodEnd(last));
}

// Makes the slots in three steps: clear the free ones, insert the new starts, hand free slots to
// admitted patients. With 50-minute slots the first day's last start is 23:20 and the next is
// 00:10, stored under the second day since fcor_pld comes from the start.
bool Gene_pla(const BedChoice& beds, const QDate& first, const QDate& last)
{
    if (beds.empty())
        return true;
    const QDateTime from = periodStart(first), to = periodEnd(last);
    // Without this, free slots of an earlier slot length would remain between the new ones. Taken
    // slots survive, and the insert skips a start that already exists.
    if (!removeFree(beds, from, to))
        return false;
    // The starts run on one step after another without regard to midnight; the last one lies
    // before the last day's 23:59.
    if (!Grab_sql(QStringLiteral("insert into [PLAZAS_DISP] (plaz_rgt, fech_pld, fcor_pld) "
                                 "select b.plaz_rgt, s.fech, date_trunc('day', s.fech) from [PLAZAS_PRIN] b "
                                 "inner join [TIPOPLAZ_PRIN] t on t.tpla_rgt = b.tpla_rgt "
                                 "cross join lateral generate_series(cast(%1 as timestamp), "
                                 "cast(%2 as timestamp) - interval '1 second', make_interval(mins => t.inte_tpl)) "
                                 "as s(fech) "
                                 "where %3 and t.inte_tpl > 0 and not exists (select 1 from [PLAZAS_DISP] d "
                                 "where d.plaz_rgt = b.plaz_rgt and d.fech_pld = s.fech)")
                      .arg(minute(from), minute(to), chosen(beds))))
        return false;
    // Every admitted patient takes the free slots of his current bed inside his admission, over
    // the whole calendar, as the slots just made may lie in it.
    return Grab_sql(QStringLiteral("update [PLAZAS_DISP] d set paci_rgt = p.paci_rgt, esta_pld = 'O' "
                                   "from [PACIENTE_PRIN] p inner join [INTERNAC_DETA] i on i.inte_rgt = p.inte_rgt "
                                   "where p.inte_rgt is not null and d.plaz_rgt = p.plaz_rgt and d.paci_rgt is null "
                                   "and d.fech_pld between date_trunc('minute', i.fech_itd_inic) "
                                   "and date_trunc('minute', i.fech_itd_fina)"));
}

// An empty kind passes no condition, so the number is sought over all transits instead of those of
// one kind.
QString Tran_ult(int step, const QString& kind)
{
    return Nume_max(QStringLiteral("TRANSITO_PRIN"), QStringLiteral("tran_tra"), step,
                    kind.isEmpty() ? QString() : QStringLiteral("tipo_tra = ") + Lite_txt(kind));
}

// Looks at the whole calendar, past and future, in any state.
bool Plaz_ocu(int bed)
{
    return found(
        QStringLiteral("select 1 from [PLAZAS_DISP] where plaz_rgt = %1 and paci_rgt is not null limit 1").arg(bed));
}

bool Tpla_ocu(int type)
{
    return found(QStringLiteral("select 1 from [PLAZAS_DISP] d inner join [PLAZAS_PRIN] b on b.plaz_rgt = d.plaz_rgt "
                                "where b.tpla_rgt = %1 and d.paci_rgt is not null limit 1")
                     .arg(type));
}

// An answer that is null or not a number gives 0, which the functions above treat as no bed.
int Plaz_pac(int patient)
{
    return Rspt_sql(QStringLiteral("select plaz_rgt from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient)).toInt();
}

} // namespace velmor
