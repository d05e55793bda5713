/*
 * Builds the month and day views of the appointment slots and carries out the writes on them:
 * creating, giving, cancelling and moving slots, and keeping the waiting list. The counting
 * queries share one select whose where clause opens with an Effector's condition, and countOf
 * reads its columns by position. Giving, cancelling and moving run through locked, which turns the
 * save's result and the reason noted by the body into a single Outcome. A cancel needs the Booking
 * that Turn_lee returned earlier, since the slot is compared with it before anything is written.
 * Whether a slot is free is always judged by its null paci_rgt, so clearing that column is what
 * frees it.
 */
#include "clinical/appointments/logic/appointments.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/transaction.h"

#include <algorithm>

namespace velmor::turnos {

namespace {

// The server's current time as the minute columns keep it.
const QString Ahora = QStringLiteral("date_trunc('minute', localtimestamp)");

// The login name as a quoted SQL literal, ready to be concatenated into the writers' statements.
QString user() { return Lite_txt(par().Usua_par); }

// An integer yields only digits and a sign, so keys go into the SQL text without quoting.
QString key(int k) { return QString::number(k); }

// Ends after the condition so that callers can append further "and" terms and must add the group
// by themselves. Each count skips nulls: count(paci_rgt) therefore counts the booked slots, and
// the case without an else counts only those of origin 'A'.
QString dayCounts(const Effector& e)
{
    return QStringLiteral("select t.fech_tur, count(t.esta_tur) as tota_tur, "
                          "count(case when t.esta_tur='A' then 1 end) as agre_tur, count(t.paci_rgt) as cpac_tur "
                          "from [TURNOS_PRIN] t inner join [PROFESIO_PRIN] p on p.prof_rgt=t.prof_rgt where ")
           + e.condition();
}

// Reads by position, so the order must stay that of the select list in dayCounts: day, total,
// extra, booked.
DayCount countOf(const Recordset& rs)
{
    return {rs.field(0).toDate(), rs.field(1).toInt(), rs.field(2).toInt(), rs.field(3).toInt()};
}

// Inside the save lock: the body's statements stand or fall together. What the body read counts
// only when its statements were sound.
Outcome locked(SaveForm* form, Outcome& outcome, const std::function<bool()>& body)
{
    // The body holds the same variable by reference and sets it just before returning false, so it
    // must start as Done; a body that returns false without naming a reason is then told apart
    // below.
    outcome = Outcome::Done;
    const SaveResult r = Grab_exc(form, Proceso, body);
    if (r == SaveResult::Committed)
        return Outcome::Done;
    if (r == SaveResult::Refused)
        return Outcome::Refused;
    // A reason is passed on only when the body itself declined. In Turn_grb a slot already given
    // sets Taken and returns false, which arrives here as Declined and gives Taken; a body that
    // declines with outcome still Done gives Failed.
    return r == SaveResult::Declined && outcome != Outcome::Done ? outcome : Outcome::Failed;
}

} // namespace

QString Effector::condition() const
{
    // The professional wins when both codes are set, and the speciality is then ignored.
    if (!professional.isEmpty())
        return QStringLiteral("p.prof_prf=") + Lite_txt(professional);
    if (!speciality.isEmpty())
        return QStringLiteral("p.espe_prf=") + Lite_txt(speciality);
    // With neither code the condition is still valid SQL but matches no row, so the queries built
    // on it come back empty instead of covering every professional.
    return QStringLiteral("false");
}

// The order of the tests matters: extra slots change the colour only once the day is full. With 10
// slots, 9 booked and 1 extra the day is ColorParcial; with all 10 booked it becomes
// ColorCompletoAgregado, or ColorCompleto if none is extra.
int Ocup_col(const DayCount& c)
{
    if (c.total <= 0)
        return 0;
    if (c.booked == 0)
        return ColorLibre;
    if (c.booked < c.total)
        return ColorParcial;
    return c.extra > 0 ? ColorCompletoAgregado : ColorCompleto;
}

QString Cale_sql(const Effector& e, int year, int month)
{
    // The upper bound is the first day of the next month, excluded, so month lengths and the
    // change of year need no special case: December 2024 runs from 2024-12-01 up to but not
    // including 2025-01-01. The month must be 1 to 12 for the date to be valid.
    const QDate first(year, month, 1);
    // A range on the day, which its index serves, rather than year() and month() of every slot.
    return dayCounts(e) + QStringLiteral(" and t.fech_tur>=") + Lite_fch(first) + QStringLiteral(" and t.fech_tur<")
           + Lite_fch(first.addMonths(1)) + QStringLiteral(" group by t.fech_tur order by t.fech_tur");
}

QList<DayCount> Cale_cnt(const Effector& e, int year, int month)
{
    QList<DayCount> days;
    for (Recordset rs = Abre_rst(Cale_sql(e, year, month)); !rs.eof(); rs.moveNext())
        days << countOf(rs);
    return days;
}

DayCount Dia_cnt(const Effector& e, const QDate& day)
{
    const Recordset rs = Abre_rst(dayCounts(e) + QStringLiteral(" and t.fech_tur=") + Lite_fch(day)
                                  + QStringLiteral(" group by t.fech_tur"));
    // Grouping by day yields no row at all for a day without slots, so the zero counts come from
    // the defaults of DayCount, with the day filled in.
    if (rs.eof())
        return {day};
    return countOf(rs);
}

QString Dia_sql(const Effector& e, const QDate& day, bool freeOnly)
{
    // The patient is left joined because free slots have none; an inner join would drop them from
    // the day list. The same missing patient is what the freeOnly condition tests.
    return QStringLiteral("select t.turn_rgt, p.prof_prf, p.nomb_prf, t.hora_tur, c.paci_pac, c.nomb_pac, t.obse_tur, "
                          "t.usua_tur_otor, t.fech_tur_otor, t.esta_tur from [TURNOS_PRIN] t "
                          "inner join [PROFESIO_PRIN] p on p.prof_rgt=t.prof_rgt "
                          "left join [PACIENTE_PRIN] c on c.paci_rgt=t.paci_rgt where ")
           + e.condition() + QStringLiteral(" and t.fech_tur=") + Lite_fch(day)
           + (freeOnly ? QStringLiteral(" and c.paci_rgt is null") : QString())
           + QStringLiteral(" order by t.hora_tur, p.nomb_prf");
}

int Turn_cre(int professional, const QDate& day, const QString& hour, const QString& origin)
{
    int slot = 0;
    Transaction::run(nullptr, [&] {
        // The unique slot index decides: a slot written meanwhile by another workstation is kept.
        slot = Rspt_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, esta_tur) values (")
                        + key(professional) + QLatin1Char(',') + Lite_fch(day) + QLatin1Char(',') + Lite_txt(hour)
                        + QLatin1Char(',') + Lite_txt(origin)
                        + QStringLiteral(") on conflict (prof_rgt, fech_tur, hora_tur) do nothing returning turn_rgt"))
                   .toInt();
        // A conflict returns no key, so slot stays 0 and the body ends without a payment row. Only
        // a slot really inserted here gets its TURNOS_LIQU row, in the same transaction;
        // visitCoverage finds no visit for a slot that lacks one.
        return slot == 0
               || Grab_sql(QStringLiteral("insert into [TURNOS_LIQU] (turn_rgt) values (") + key(slot)
                           + QLatin1Char(')'));
    });
    return slot;
}

int Disp_dia(const QString& professional, const QDate& day)
{
    if (professional.isEmpty() || !day.isValid())
        return 0;
    // Qt numbers Monday 1 to Sunday 7 while dias_prh starts the week on Sunday. Sunday gives 7 % 7
    // + 1 = 1, Monday 1 % 7 + 1 = 2 and Saturday 6 % 7 + 1 = 7.
    const int weekday = day.dayOfWeek() % 7 + 1; // Sunday = 1
    int made = 0;
    for (Recordset rs = Abre_rst(QStringLiteral("select p.prof_rgt, h.hora_prh, h.cant_prh from [PROFESIO_PRIN] p "
                                                "inner join [PROFESIO_HORA] h on h.prof_rgt=p.prof_rgt "
                                                "where p.prof_prf=")
                                 + Lite_txt(professional) + QStringLiteral(" and h.dias_prh=") + key(weekday));
         !rs.eof(); rs.moveNext()) {
        const int prof = rs.field(0).toInt();
        // A null count marks a timed line, which differs from a count of 0: the null makes one
        // slot at the line's hour, the 0 makes none.
        if (rs.isNull(2)) {
            made += Turn_cre(prof, day, rs.text(1), Generado) > 0 ? 1 : 0;
            continue;
        }
        // The cap bounds the loop whatever number the scheme holds, and keeps the order numbers
        // within five digits.
        const int count = std::min(rs.field(2).toInt(), 32767);
        // Numbers are padded to five digits so that their text order is their numeric order: a
        // count of 3 gives "00001", "00002" and "00003". Slots that already exist return 0 from
        // Turn_cre and are not counted, so running the same day again adds only what is absent.
        for (int i = 1; i <= count; ++i)
            made += Turn_cre(prof, day, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), Generado) > 0 ? 1 : 0;
    }
    return made;
}

int Disp_lib(const QString& professional, const QDate& day)
{
    if (professional.isEmpty() || !day.isValid())
        return 0;
    // The day is passed as both ends of the range. A negative answer from Disp_bor is reported as
    // 0 removed.
    return std::max(0, Disp_bor(day, day, Prof_cod(professional), false));
}

Outcome Turn_grb(SaveForm* form, int slot, int patient, const QString& notes, const QList<BookedCharge>& charges)
{
    // Checked before the lock is taken: key 0 means no patient and must not be written as a
    // booking.
    if (patient <= 0)
        return Outcome::Failed;
    Outcome outcome = Outcome::Done;
    return locked(form, outcome, [&] {
        // Given only while still free: another workstation's booking is never overwritten.
        const QString given =
            Rspt_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt=") + key(patient) + QStringLiteral(",obse_tur=")
                     + Lite_nrm(notes) + QStringLiteral(",usua_tur_otor=") + user() + QStringLiteral(",fech_tur_otor=")
                     + Ahora + QStringLiteral(" where turn_rgt=") + key(slot)
                     + QStringLiteral(" and paci_rgt is null returning turn_rgt"));
        // No key comes back when the slot has a patient by now or no longer exists. The test and
        // the write are one statement, so no other booking can slip in between them.
        if (given.isEmpty()) {
            outcome = Outcome::Taken;
            return false;
        }
        if (!Grab_sql(QStringLiteral("insert into [TURNOS_HIST] (turn_rgt, paci_rgt, usua_tuh_otor, fech_tuh_otor) "
                                     "values (")
                      + key(slot) + QLatin1Char(',') + key(patient) + QLatin1Char(',') + user() + QLatin1Char(',')
                      + Ahora + QLatin1Char(')')))
            return false;
        // A free slot carries no charges of an earlier booking.
        if (!Elim_sql(QStringLiteral("delete from [TURNOS_CARG] where turn_rgt=") + key(slot)))
            return false;
        // The grid row is stored as secu_tug, the column visitLines sorts by when it reads the
        // charges back. The first failing line ends the body and undoes the booking with it.
        for (const BookedCharge& c : charges)
            if (!Grab_sql(QStringLiteral("insert into [TURNOS_CARG] (turn_rgt, secu_tug, carg_rgt, cant_tug) values (")
                          + key(slot) + QLatin1Char(',') + key(c.row)
                          + QStringLiteral(",(select carg_rgt from [CARGOS_PRIN] where carg_crg=") + Lite_txt(c.code)
                          + QStringLiteral("),") + key(c.quantity.toInt()) + QLatin1Char(')')))
                return false;
        return true;
    });
}

// A slot that no longer exists gives the default Booking, whose patient 0 reads the same as a free
// slot. The time of giving is taken as text because Turn_cnc compares it as text with the same
// cast; both selects must keep that form.
Booking Turn_lee(int slot)
{
    const Recordset rs = Abre_rst(QStringLiteral("select paci_rgt, fech_tur_otor::text, usua_tur_otor, "
                                                 "fech_tur_asis is not null from [TURNOS_PRIN] where turn_rgt=")
                                  + key(slot));
    if (rs.eof())
        return {};
    return {rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toBool()};
}

Outcome Turn_cnc(SaveForm* form, int slot, const Booking& booking, const QString& reason)
{
    Outcome outcome = Outcome::Done;
    return locked(form, outcome, [&] {
        // The row stays locked until the transaction ends, so what is checked here still holds
        // when the slot is cleared below.
        const Recordset now = Abre_rst(QStringLiteral("select paci_rgt, fech_tur_otor::text, fech_tur_asis is not null "
                                                      "from [TURNOS_PRIN] where turn_rgt=")
                                       + key(slot) + QStringLiteral(" for update"));
        // A query that failed is not an empty one: it leaves outcome at Done, which locked reports
        // as Failed and not as Free.
        if (!now.isOpen())
            return false;
        // Tested from the most basic mismatch on. If the panel showed patient 12 and the slot now
        // holds patient 15, the answer is Changed, even if patient 15 has already arrived. The
        // time of giving also catches the same patient booked again at a later minute.
        if (now.eof() || now.isNull(0))
            outcome = Outcome::Free;
        else if (now.field(0).toInt() != booking.patient || now.field(1).toString() != booking.givenAt)
            outcome = Outcome::Changed;
        else if (now.field(2).toBool())
            outcome = Outcome::Arrived;
        if (outcome != Outcome::Done)
            return false;
        const QString slotKey = key(slot);
        // The four writes are chained, so the first failure skips the rest and undoes all of them.
        // The history row carries a null patient, which sets a freeing apart from the row Turn_grb
        // writes with the patient's key.
        return Grab_sql(QStringLiteral("insert into [TURNOS_CANC] (turn_rgt, paci_rgt, moti_tuc, fech_tuc_canc, "
                                       "usua_tuc_canc) values (")
                        + slotKey + QLatin1Char(',') + key(booking.patient) + QLatin1Char(',') + Lite_txt(reason)
                        + QLatin1Char(',') + Ahora + QLatin1Char(',') + user() + QLatin1Char(')'))
               && Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt=null, obse_tur=null, usua_tur_otor=null, "
                                          "fech_tur_otor=null, fech_tur_conf=null, usua_tur_conf=null where turn_rgt=")
                           + slotKey)
               && Grab_sql(
                   QStringLiteral("insert into [TURNOS_HIST] (turn_rgt, paci_rgt, usua_tuh_otor, fech_tuh_otor) "
                                  "values (")
                   + slotKey + QStringLiteral(",null,") + user() + QLatin1Char(',') + Ahora + QLatin1Char(')'))
               && Elim_sql(QStringLiteral("delete from [TURNOS_CARG] where turn_rgt=") + slotKey);
    });
}

int Ocup_tra(SaveForm* form, const QString& professional, const QDate& source, const QDate& target)
{
    // Moving a day onto itself is stopped here, since each booking would find its own hour given.
    if (professional.isEmpty() || source == target)
        return 0;
    int moved = 0;
    Outcome outcome = Outcome::Done;
    const Outcome r = locked(form, outcome, [&] {
        moved = 0;
        // The inner join on the patient leaves out free slots. Only the slot rows are locked ("of
        // t"), not those of the professional or the patient.
        Recordset rs = Abre_rst(QStringLiteral("select t.turn_rgt, t.prof_rgt, t.hora_tur from [TURNOS_PRIN] t "
                                               "inner join [PROFESIO_PRIN] p on p.prof_rgt=t.prof_rgt "
                                               "inner join [PACIENTE_PRIN] c on c.paci_rgt=t.paci_rgt "
                                               "where p.prof_prf=")
                                + Lite_txt(professional) + QStringLiteral(" and t.fech_tur=") + Lite_fch(source)
                                + QStringLiteral(" and t.fech_tur_asis is null order by t.hora_tur for update of t"));
        if (!rs.isOpen())
            return false;
        for (; !rs.eof(); rs.moveNext()) {
            const QString from = rs.text(0);
            const int prof = rs.field(1).toInt();
            const QString hour = rs.text(2);
            const Recordset there =
                Abre_rst(QStringLiteral("select turn_rgt, paci_rgt from [TURNOS_PRIN] where prof_rgt=") + key(prof)
                         + QStringLiteral(" and fech_tur=") + Lite_fch(target) + QStringLiteral(" and hora_tur=")
                         + Lite_txt(hour) + QStringLiteral(" for update"));
            if (!there.isOpen())
                return false;
            if (!there.eof() && !there.isNull(1))
                continue; // the hour is given on the target day: this booking stays
            // A free slot at the target hour is used as it is; 0 stands for no slot there. With
            // bookings at 09:00, 09:30 and 10:00 and a target day that has 09:00 free, 09:30 given
            // and no 10:00, the first is copied, the second stays and the third gets a new extra
            // slot: 2 moved.
            int to = there.eof() ? 0 : there.field(0).toInt();
            if (to == 0)
                to = Turn_cre(prof, target, hour, Agregado);
            // Also reached when another workstation created the slot after the look above. The
            // whole move is then undone, including the bookings already copied.
            if (to == 0)
                return false;
            const QString toKey = key(to);
            // The booking, its confirmation and its charges go together; the source slot is left
            // free and bare.
            if (!Grab_sql(
                    QStringLiteral("update [TURNOS_PRIN] d set paci_rgt=s.paci_rgt, fech_tur_otor=s.fech_tur_otor, "
                                   "usua_tur_otor=s.usua_tur_otor, obse_tur=s.obse_tur, "
                                   "fech_tur_conf=s.fech_tur_conf, usua_tur_conf=s.usua_tur_conf "
                                   "from [TURNOS_PRIN] s where d.turn_rgt=")
                    + toKey + QStringLiteral(" and s.turn_rgt=") + from)
                || !Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt=null, fech_tur_otor=null, "
                                            "usua_tur_otor=null, obse_tur=null, fech_tur_conf=null, "
                                            "usua_tur_conf=null where turn_rgt=")
                             + from)
                || !Elim_sql(QStringLiteral("delete from [TURNOS_CARG] where turn_rgt=") + toKey)
                || !Grab_sql(QStringLiteral("update [TURNOS_CARG] set turn_rgt=") + toKey
                             + QStringLiteral(" where turn_rgt=") + from))
                return false;
            ++moved;
        }
        return true;
    });
    // A count is given only for a committed move. A refused save gives 0 because nothing was
    // tried, and any other result gives -1, even if some bookings had been counted before the
    // failure.
    return r == Outcome::Done ? moved : r == Outcome::Refused ? 0 : -1;
}

bool Rese_agr(int professional, int patient, const QString& notes)
{
    return Grab_sql(QStringLiteral("insert into [TURNOS_RESE] (prof_rgt, fech_tus, paci_rgt, obse_tus) values (")
                    + key(professional) + QLatin1Char(',') + Ahora + QLatin1Char(',') + key(patient) + QLatin1Char(',')
                    + Lite_nrm(notes) + QLatin1Char(')'));
}

// The returned key tells a real removal from a delete that matched nothing, for instance when
// another workstation removed the entry first.
bool Rese_eli(int entry)
{
    return !Rspt_sql(QStringLiteral("delete from [TURNOS_RESE] where trsv_rgt=") + key(entry)
                     + QStringLiteral(" returning trsv_rgt"))
                .isEmpty();
}

QString Rese_sql(const QString& professional)
{
    // Entries are stamped to the minute by Rese_agr, so two added within the same minute tie on
    // fech_tus and trsv_rgt settles their order.
    return QStringLiteral("select r.trsv_rgt, c.paci_pac, c.nomb_pac, r.fech_tus, r.obse_tus, d.tele_pad "
                          "from [TURNOS_RESE] r inner join [PROFESIO_PRIN] p on p.prof_rgt=r.prof_rgt "
                          "inner join [PACIENTE_PRIN] c on c.paci_rgt=r.paci_rgt "
                          "inner join [PACIENTE_DETA] d on d.paci_rgt=c.paci_rgt where p.prof_prf=")
           + Lite_txt(professional) + QStringLiteral(" order by r.fech_tus, r.trsv_rgt");
}

QString Hist_sql(const QString& number)
{
    // Days run from the latest back, with the hours of a day ascending. There is no date bound, so
    // future appointments take up part of the 25. Cancelled ones do not appear, because Turn_cnc
    // clears the patient the join needs.
    return QStringLiteral("select t.turn_rgt, p.prof_prf, t.fech_tur, t.hora_tur, p.nomb_prf from [TURNOS_PRIN] t "
                          "inner join [PROFESIO_PRIN] p on p.prof_rgt=t.prof_rgt "
                          "inner join [PACIENTE_PRIN] c on c.paci_rgt=t.paci_rgt where c.paci_pac=")
           + Lite_txt(number) + QStringLiteral(" order by t.fech_tur desc, t.hora_tur limit 25");
}

PatientRecord Paci_cmp(const QString& number)
{
    PatientRecord r;
    const int patient = Paci_key(number);
    // An unknown number becomes null, and a comparison with null matches no row: the counts come
    // out 0 and the joined columns empty, without a separate query.
    const QString k = patient ? key(patient) : QStringLiteral("null");
    // The one-row select at the base of the joins keeps a result row even when no patient matches.
    // The member number is coalesced because a null in a concatenation would blank the whole
    // coverage text.
    const Recordset rs =
        Abre_rst(QStringLiteral("select (select count(*) from [TURNOS_PRIN] where paci_rgt=") + k
                 + QStringLiteral("), (select count(*) from [TURNOS_CANC] where paci_rgt=") + k
                 + QStringLiteral("), (select count(*) from [TURNOS_PRIN] where paci_rgt=") + k
                 + QStringLiteral(" and fech_tur<localtimestamp and fech_tur_asis is null), "
                                  "o.nomb_obr || ' - ' || l.nomb_obp || '  (' || coalesce(c.afil_pac, '') || ')', "
                                  "o.obra_rgt, l.plan_obp from (select 1) x left join [PACIENTE_PRIN] c on c.paci_rgt=")
                 + k
                 + QStringLiteral(" left join [OBRASOCI_PRIN] o on o.obra_rgt=c.obra_rgt "
                                  "left join [OBRASOCI_PLAN] l on l.obra_rgt=c.obra_rgt and l.plan_obp=c.plan_pac"));
    if (rs.eof())
        return r;
    r.cancelled = rs.field(1).toInt();
    // A cancelled booking has left TURNOS_PRIN, so it is added back from TURNOS_CANC: 5 slots held
    // now and 2 cancellations make 7 requested.
    r.requested = rs.field(0).toInt() + r.cancelled;
    r.absent = rs.field(2).toInt();
    r.coverageText = rs.text(3);
    r.coverage = rs.text(4);
    r.plan = rs.text(5);
    return r;
}

} // namespace velmor::turnos
