/*
 * Builds the SQL behind the bed calendar, the availability and reservation queries and the board,
 * runs it through Abre_rst and copies the rows into plain lists. The type key, and in one case the
 * bed key, arrives as ready SQL text and goes in unquoted, so a key of Null equals nothing and
 * finds no rows. Two sources are kept apart: PLAZAS_DISP tells which slots a patient holds, while
 * TRANSITO_PRIN and RESERVAS_PRIN give stays and bookings with their own dates. Two of the reading
 * loops rely on the row order their query asks for. No state is kept between calls, and one
 * function writes, adding a note.
 */
#include "inpatient/beds/logic/bedqueries.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QTime>

namespace velmor::inpatient {

namespace {

// Brings date and timestamp columns to one type. A null gives an invalid QDateTime, which
// halfHours uses as a sign: an invalid exit is a stay still open, an invalid entry covers nothing.
QDateTime dateTimeOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    // A plain date becomes its midnight, so dayOf gets the same day back from it.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QDate dayOf(const QVariant& v) { return dateTimeOf(v).date(); }

// A null variant turns into 0 here and into an empty text in textOf, so a column left null by an
// outer join reads as 0 or blank instead of failing.
int intOf(const Recordset& rs, const char* name) { return rs.field(QLatin1String(name)).toInt(); }
QString textOf(const Recordset& rs, const char* name) { return rs.field(QLatin1String(name)).toString(); }

// The day's last minute, for the periods given by whole days.
QString endOfDay(const QDate& day) { return Lite_fhr(QDateTime(day, QTime(23, 59))); }

} // namespace

// The total is tested first so that a day without slots does not look free. With 48 slots, 0 taken
// gives Free, 12 gives Partly and 48 gives the colour passed as full.
int occupancyColour(int total, int taken, int full)
{
    if (total <= 0)
        return 0;
    if (taken == 0)
        return Occupancy::Free;
    return taken < total ? Occupancy::Partly : full;
}

// ---- the month calendar

namespace {
// The weekday with Sunday 1 and Saturday 7.
int sundayWeekday(const QDate& d) { return d.dayOfWeek() % 7 + 1; }
} // namespace

CalendarCell calendarCell(const QDate& first, int day)
{
    const int w = sundayWeekday(first);
    // There are w - 1 blank cells before day 1, so day + w - 2 numbers the cells from 0 at the top
    // left. In a month that begins on a Wednesday w is 4: day 1 gives 3, which is row 1, column 3,
    // and day 15 gives 17, which is row 3, column 3.
    return {(day + w - 2) / 7 + 1, (day + w - 2) % 7};
}

// The inverse of calendarCell; the two formulas must change together.
QDate calendarDate(const QDate& first, int row, int column)
{
    // In the month that begins on a Wednesday, row 3 and column 3 give 21 + 3 - 6 - 4 = 14 days
    // after the first, which is day 15.
    const QDate d = first.addDays(7 * row + column - 6 - sundayWeekday(first));
    // The sum runs on into the neighbouring months, so blank cells are told by month and year: row
    // 1, column 0 of that same month is 3 days before the first and gives an invalid date.
    return d.month() == first.month() && d.year() == first.year() ? d : QDate();
}

// The inner join leaves no null plaz_rgt, so its count is the number of slots, while the count of
// paci_rgt skips nulls and gives those held. A day without slots forms no group and is missing
// from the list, so the list cannot be indexed by day number.
QList<DaySlots> monthSlots(const QString& type, const QDate& month)
{
    Recordset rs = Abre_rst(QStringLiteral("select [PLAZAS_DISP].fcor_pld, count([PLAZAS_PRIN].plaz_rgt) as tota_pld, "
                                           "count([PLAZAS_DISP].paci_rgt) as cpac_pld "
                                           "from [PLAZAS_PRIN] inner join [PLAZAS_DISP] "
                                           "on [PLAZAS_DISP].plaz_rgt = [PLAZAS_PRIN].plaz_rgt "
                                           "where [PLAZAS_PRIN].tpla_rgt = %1 "
                                           "and extract(year from [PLAZAS_DISP].fcor_pld) = %2 "
                                           "and extract(month from [PLAZAS_DISP].fcor_pld) = %3 "
                                           "group by [PLAZAS_DISP].fcor_pld order by [PLAZAS_DISP].fcor_pld")
                                .arg(type, Lite_num(month.year()), Lite_num(month.month())));
    QList<DaySlots> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({dayOf(rs.field(QStringLiteral("fcor_pld"))), intOf(rs, "tota_pld"), intOf(rs, "cpac_pld")});
    return out;
}

// Merges two row sets in one pass: orden 0 brings each bed with slots that day once, orden 1 one
// row per bed and patient. The sort by bed code, orden and first start puts a bed's own row ahead
// of its holders, and the loop depends on it.
DayBeds dayBeds(const QString& type, const QDate& day)
{
    // Shared by both halves of the union, so that a holder's bed is also listed by the first half.
    const QString where =
        QStringLiteral("where [PLAZAS_PRIN].tpla_rgt = %1 and [PLAZAS_DISP].fcor_pld = %2").arg(type, Lite_fch(day));
    // The zeros, the blank and the null casts give the first half the same number and types of
    // columns as the second, as a union requires.
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select distinct 0 as orden, [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, "
                     "[PLAZAS_PRIN].nomb_pla, 0 as paci_rgt, '' as nomb_pac, cast(Null as timestamp) as mini_pld, "
                     "cast(Null as timestamp) as maxi_pld, 0 as inte_tpl "
                     "from [PLAZAS_PRIN] inner join [PLAZAS_DISP] on [PLAZAS_DISP].plaz_rgt = [PLAZAS_PRIN].plaz_rgt ")
                 + where
                 + QStringLiteral(
                     " union all "
                     "select 1, [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla, "
                     "[PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].nomb_pac, min([PLAZAS_DISP].fech_pld), "
                     "max([PLAZAS_DISP].fech_pld), [TIPOPLAZ_PRIN].inte_tpl "
                     "from [PLAZAS_PRIN] inner join [PLAZAS_DISP] on [PLAZAS_DISP].plaz_rgt = [PLAZAS_PRIN].plaz_rgt "
                     "inner join [TIPOPLAZ_PRIN] on [TIPOPLAZ_PRIN].tpla_rgt = [PLAZAS_PRIN].tpla_rgt "
                     "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [PLAZAS_DISP].paci_rgt ")
                 + where
                 + QStringLiteral(" group by [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla, "
                                  "[PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].nomb_pac, [TIPOPLAZ_PRIN].inte_tpl "
                                  "order by 3, 1, 7"));
    DayBeds out;
    int bedLine = -1; // the line of the bed just added, until its first holder fills it
    for (; !rs.eof(); rs.moveNext()) {
        BedHolder line;
        line.bed = intOf(rs, "plaz_rgt");
        line.code = textOf(rs, "plaz_pla");
        line.name = textOf(rs, "nomb_pla");
        // The bed is counted as free on its own row, and the count is taken back if a holder
        // follows.
        if (intOf(rs, "orden") == 0) {
            out.lines.append(line);
            ++out.free;
            bedLine = int(out.lines.size()) - 1;
            continue;
        }
        BedHolder* target = nullptr;
        // The first holder fills the bed's line and later ones get a line of their own. With bed A
        // held by two patients and bed B by nobody, A's row makes free 1, the first holder makes
        // it 0, the second adds a line and B's row makes it 1 again: three lines, one free bed.
        if (bedLine >= 0 && out.lines[bedLine].bed == line.bed) {
            --out.free;
            target = &out.lines[bedLine];
        } else {
            out.lines.append(line);
            target = &out.lines.last();
        }
        // Cleared so that a second holder of the bed neither overwrites the first nor lowers the
        // free count again.
        bedLine = -1;
        target->patient = intOf(rs, "paci_rgt");
        target->patientName = textOf(rs, "nomb_pac");
        target->from = dateTimeOf(rs.field(QStringLiteral("mini_pld")));
        // The last minute of the last slot held.
        target->to = dateTimeOf(rs.field(QStringLiteral("maxi_pld"))).addSecs(60LL * (intOf(rs, "inte_tpl") - 1));
    }
    return out;
}

// Both ends are cut to their date before comparing, so a reservation from 22:00 on the 3rd to
// 02:00 on the 4th is found on both days. The left join keeps reservations without a patient, with
// blank code and name.
QList<GenericReservation> genericReservations(const QString& type, const QDate& day)
{
    const QString d = Lite_fch(day);
    Recordset rs = Abre_rst(
        QStringLiteral("select [RESERVAS_PRIN].rese_rgt, [RESERVAS_PRIN].fech_res_inic, [RESERVAS_PRIN].fech_res_fina, "
                       "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac from [RESERVAS_PRIN] "
                       "left join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [RESERVAS_PRIN].paci_rgt "
                       "where [RESERVAS_PRIN].tpla_rgt = %1 and [RESERVAS_PRIN].plaz_rgt is Null "
                       "and [RESERVAS_PRIN].anul is Null "
                       "and cast([RESERVAS_PRIN].fech_res_inic as date) <= %2 "
                       "and cast([RESERVAS_PRIN].fech_res_fina as date) >= %2 "
                       "order by [RESERVAS_PRIN].fech_res_fina desc, [RESERVAS_PRIN].rese_rgt")
            .arg(type, d));
    QList<GenericReservation> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({intOf(rs, "rese_rgt"), dateTimeOf(rs.field(QStringLiteral("fech_res_inic"))),
                    dateTimeOf(rs.field(QStringLiteral("fech_res_fina"))), textOf(rs, "paci_pac"),
                    textOf(rs, "nomb_pac")});
    return out;
}

// ---- the availability queries

QString kindList(bool occupied, bool reserved)
{
    // The quotes belong to the result because dayTransits puts the list into its "in" condition as
    // it stands. Both boxes ticked give 'ING','TRA','RES','DES'.
    QString list = occupied ? QStringLiteral("'ING','TRA'") : QString();
    if (reserved)
        list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("'RES','DES'");
    return list;
}

// One row comes out per bed and day: a bed with 48 slots of which 10 are held gives taken 10 and
// total 48. The bed key in the sort keeps the days of two beds with the same name from mixing.
QList<BedDay> periodSlots(const QString& type, const QDate& from, const QDate& to)
{
    Recordset rs = Abre_rst(
        QStringLiteral("select [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla, "
                       "[PLAZAS_DISP].fcor_pld, count([PLAZAS_DISP].paci_rgt) as ocup_pld, "
                       "count([PLAZAS_DISP].fcor_pld) as tota_pld "
                       "from [PLAZAS_PRIN] inner join [PLAZAS_DISP] on [PLAZAS_DISP].plaz_rgt = [PLAZAS_PRIN].plaz_rgt "
                       "where [PLAZAS_PRIN].tpla_rgt = %1 and [PLAZAS_DISP].fcor_pld between %2 and %3 "
                       "group by [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla, "
                       "[PLAZAS_DISP].fcor_pld "
                       "order by [PLAZAS_PRIN].nomb_pla, [PLAZAS_PRIN].plaz_rgt, [PLAZAS_DISP].fcor_pld")
            .arg(type, Lite_fch(from), endOfDay(to)));
    QList<BedDay> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({intOf(rs, "plaz_rgt"), textOf(rs, "plaz_pla"), textOf(rs, "nomb_pla"),
                    dayOf(rs.field(QStringLiteral("fcor_pld"))), intOf(rs, "ocup_pld"), intOf(rs, "tota_pld")});
    return out;
}

QList<Bed> typeBeds(const QString& type, bool withCancelled)
{
    // The second placeholder is either the anul test or nothing. The key as second sort column
    // keeps beds of equal name in a fixed order.
    Recordset rs =
        Abre_rst(QStringLiteral("select plaz_rgt, plaz_pla, nomb_pla from [PLAZAS_PRIN] where tpla_rgt = %1%2 "
                                "order by nomb_pla, plaz_rgt")
                     .arg(type, withCancelled ? QString() : QStringLiteral(" and anul is Null")));
    QList<Bed> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({intOf(rs, "plaz_rgt"), textOf(rs, "plaz_pla"), textOf(rs, "nomb_pla")});
    return out;
}

QList<Transit> dayTransits(int bed, const QDate& day, const QString& kinds)
{
    // An empty list would leave "in ()", which is not valid SQL.
    if (kinds.isEmpty())
        return {};
    // An entry at 00:00 of the next day is outside, while an exit at exactly 00:00 of this day
    // still counts. Transits with tran_tra_cump filled in are left out.
    Recordset rs = Abre_rst(QStringLiteral("select tipo_tra, fech_tra_ingr, fech_tra_egre from [TRANSITO_PRIN] "
                                           "where anul is Null and tran_tra_cump is Null and plaz_rgt_dest = %1 "
                                           "and (fech_tra_egre >= %2 or fech_tra_egre is Null) "
                                           "and fech_tra_ingr < %3 and tipo_tra in (%4) order by fech_tra_ingr")
                                .arg(Lite_rgt(bed), Lite_fch(day), Lite_fch(day.addDays(1)), kinds));
    QList<Transit> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({textOf(rs, "tipo_tra"), dateTimeOf(rs.field(QStringLiteral("fech_tra_ingr"))),
                    dateTimeOf(rs.field(QStringLiteral("fech_tra_egre")))});
    return out;
}

QList<bool> halfHours(const QList<Transit>& transits, const QDate& day)
{
    QList<bool> out(48, false);
    for (int i = 0; i < 48; ++i) {
        // Index i is hour i / 2 and minute 0 or 30, so 17 is 08:30.
        const QDateTime t(day, QTime(i / 2, (i % 2) * 30));
        // A transit from 08:10 to 09:00 marks 17 (08:30) and 18 (09:00) but not 16, as 08:00 lies
        // before the entry. Overlapping transits just set the same mark again.
        for (const Transit& tr : transits)
            if (tr.entry.isValid() && tr.entry <= t && (!tr.exit.isValid() || t <= tr.exit))
                out[i] = true;
    }
    return out;
}

QList<BedRecord> bedRecords(const QString& bed, const QDate& from, const QDate& to, bool occupied, bool reserved)
{
    // Unlike kindList this has no 'RES': reservations are read from their own table in the second
    // select.
    QStringList kinds;
    if (occupied)
        kinds << QStringLiteral("'ING'") << QStringLiteral("'TRA'");
    if (reserved)
        kinds << QStringLiteral("'DES'");
    QStringList parts;
    const QString start = Lite_fch(from);
    const QString end = endOfDay(to);
    // With reservations ticked, kinds holds at least 'DES', so this select comes first in every
    // query that runs. A union takes its column names from its first select, and the loop reads
    // nume, tipo, desde and hasta by those names. A case with the reservation select alone would
    // need the same aliases there.
    if (!kinds.isEmpty())
        parts << QStringLiteral("select [TRANSITO_PRIN].tran_tra as nume, [TRANSITO_PRIN].tipo_tra as tipo, "
                                "[TRANSITO_PRIN].fech_tra_ingr as desde, [TRANSITO_PRIN].fech_tra_egre as hasta, "
                                "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac from [TRANSITO_PRIN] "
                                "left join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TRANSITO_PRIN].paci_rgt "
                                "where [TRANSITO_PRIN].anul is Null and [TRANSITO_PRIN].plaz_rgt_dest = %1 "
                                "and [TRANSITO_PRIN].tipo_tra in (%2) and [TRANSITO_PRIN].fech_tra_ingr <= %4 "
                                "and ([TRANSITO_PRIN].fech_tra_egre >= %3 or [TRANSITO_PRIN].fech_tra_egre is Null)")
                     .arg(bed, kinds.join(QLatin1Char(',')), start, end);
    if (reserved)
        parts << QStringLiteral("select [RESERVAS_PRIN].rese_res, 'RES', [RESERVAS_PRIN].fech_res_inic, "
                                "[RESERVAS_PRIN].fech_res_fina, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac "
                                "from [RESERVAS_PRIN] "
                                "left join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [RESERVAS_PRIN].paci_rgt "
                                "where [RESERVAS_PRIN].anul is Null and [RESERVAS_PRIN].plaz_rgt = %1 "
                                "and [RESERVAS_PRIN].fech_res_inic <= %3 and [RESERVAS_PRIN].fech_res_fina >= %2")
                     .arg(bed, start, end);
    // With nothing ticked there is no select to run, and a bed of Null could match no row.
    if (parts.isEmpty() || bed == QLatin1String("Null"))
        return {};
    // The positions stand for start, kind and number, which both selects place alike.
    Recordset rs = Abre_rst(parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 3, 2, 1"));
    QList<BedRecord> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({textOf(rs, "nume"), textOf(rs, "tipo"), dateTimeOf(rs.field(QStringLiteral("desde"))),
                    dateTimeOf(rs.field(QStringLiteral("hasta"))), textOf(rs, "paci_pac"), textOf(rs, "nomb_pac")});
    return out;
}

// ---- the reservation query

QList<Requirement> typeRequirements(const QString& type)
{
    // The key settles ties in orde_tpq, so the order stays the same from call to call.
    Recordset rs = Abre_rst(QStringLiteral("select rtpl_tpq, nomb_tpq from [TIPOPLAZ_REQU] where tpla_rgt = %1 "
                                           "order by orde_tpq, rtpl_tpq")
                                .arg(type));
    QList<Requirement> out;
    for (; !rs.eof(); rs.moveNext())
        out.append({intOf(rs, "rtpl_tpq"), textOf(rs, "nomb_tpq")});
    return out;
}

// The requirement joins multiply rows: a reservation with three requirements comes as three rows,
// one without any as a single row with a null name. Detail, patient and coverage are inner joins,
// so a reservation needs all three to be listed.
QList<ReservationRow> dayReservations(const QString& type, const QDate& day)
{
    // A reservation is listed on every day it reaches into, so one running past midnight shows
    // on both; a cancelled one is not a reservation any more.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [RESERVAS_PRIN].rese_rgt, [PLAZAS_PRIN].nomb_pla, [RESERVAS_PRIN].fech_res_inic, "
            "[RESERVAS_PRIN].fech_res_fina, [RESERVAS_PRIN].paci_rgt, [PACIENTE_PRIN].nomb_pac, "
            "[PACIENTE_PRIN].plan_pac, [OBRASOCI_PRIN].nomb_obr, [TIPOPLAZ_REQU].nomb_tpq, [RESERVAS_DETA].deta_rsd "
            "from [RESERVAS_PRIN] inner join [RESERVAS_DETA] on [RESERVAS_DETA].rese_rgt = [RESERVAS_PRIN].rese_rgt "
            "left join [RESERVAS_REQU] on [RESERVAS_REQU].rese_rgt = [RESERVAS_PRIN].rese_rgt "
            "left join [TIPOPLAZ_REQU] on [TIPOPLAZ_REQU].rtpl_tpq = [RESERVAS_REQU].rtpl_rsq "
            "and [TIPOPLAZ_REQU].tpla_rgt = [RESERVAS_PRIN].tpla_rgt "
            "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [RESERVAS_PRIN].paci_rgt "
            "inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt "
            "inner join [TIPOPLAZ_PRIN] on [TIPOPLAZ_PRIN].tpla_rgt = [RESERVAS_PRIN].tpla_rgt "
            "left join [PLAZAS_PRIN] on [PLAZAS_PRIN].plaz_rgt = [RESERVAS_PRIN].plaz_rgt "
            "where [RESERVAS_PRIN].tpla_rgt = %1 and [RESERVAS_PRIN].anul is Null "
            "and [RESERVAS_PRIN].fech_res_inic <= %3 and [RESERVAS_PRIN].fech_res_fina >= %2 "
            "order by coalesce([PLAZAS_PRIN].nomb_pla, ''), [RESERVAS_PRIN].fech_res_inic, [RESERVAS_PRIN].rese_rgt")
            .arg(type, Lite_fch(day), endOfDay(day)));
    QList<ReservationRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        const int key = intOf(rs, "rese_rgt");
        // The sort ends in the reservation key, and bed name and start are equal within one
        // reservation, so its rows lie together and a look at the last entry is enough. A sort
        // that separated them would list the reservation twice.
        if (out.isEmpty() || out.last().key != key)
            out.append({key,
                        textOf(rs, "nomb_pla"),
                        dateTimeOf(rs.field(QStringLiteral("fech_res_inic"))),
                        dateTimeOf(rs.field(QStringLiteral("fech_res_fina"))),
                        intOf(rs, "paci_rgt"),
                        textOf(rs, "nomb_pac"),
                        textOf(rs, "nomb_obr") + QStringLiteral("   ") + textOf(rs, "plan_pac"),
                        textOf(rs, "deta_rsd"),
                        {}});
        // Blank when the reservation asks for nothing, or when the requirement does not belong to
        // its bed type, since the join compares both keys.
        const QString requirement = textOf(rs, "nomb_tpq");
        if (!requirement.isEmpty())
            out.last().requirements << requirement;
    }
    return out;
}

// ---- the bed board

QList<BoardBed> boardBeds(const QString& type, const QDate& day)
{
    // The day stands in the join condition on purpose: in the where clause it would drop the beds
    // without slots. Here they stay, and counting a column of the unmatched side gives them 0.
    Recordset rs = Abre_rst(
        QStringLiteral("select [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla, "
                       "count([PLAZAS_DISP].plaz_rgt) as dispon, count([PLAZAS_DISP].paci_rgt) as ocupac "
                       "from [PLAZAS_PRIN] left join [PLAZAS_DISP] on [PLAZAS_DISP].plaz_rgt = [PLAZAS_PRIN].plaz_rgt "
                       "and [PLAZAS_DISP].fcor_pld = %2 where [PLAZAS_PRIN].tpla_rgt = %1 "
                       "group by [PLAZAS_PRIN].plaz_rgt, [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].nomb_pla "
                       "order by [PLAZAS_PRIN].plaz_pla, [PLAZAS_PRIN].plaz_rgt")
            .arg(type, Lite_fch(day)));
    QList<BoardBed> out;
    for (; !rs.eof(); rs.moveNext()) {
        const int count = intOf(rs, "dispon");
        out.append({intOf(rs, "plaz_rgt"), textOf(rs, "plaz_pla"), textOf(rs, "nomb_pla"), count > 0, count,
                    intOf(rs, "ocupac")});
    }
    return out;
}

// Passes no full colour, so a bed with all its slots taken gets the default Full.
int boardColour(const BoardBed& bed) { return bed.hasSlots ? occupancyColour(bed.slotCount, bed.taken) : 0; }

std::optional<Occupant> boardOccupant(int bed, const QDate& day)
{
    // Grouping by patient gives the first start of each that day, and the limit keeps the
    // earliest: with one patient from 08:00 and another from 14:00, the first is returned. The
    // left joins keep a patient without admission or diagnosis, whose diagnosis then reads blank.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].nomb_pac, "
            "substr([INTERNAC_DETA].diag_itd, 1, 255) as diag_plz, min([PLAZAS_DISP].fech_pld) as desde "
            "from [PLAZAS_DISP] inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [PLAZAS_DISP].paci_rgt "
            "left join [INTERNAC_PRIN] on [INTERNAC_PRIN].inte_rgt = [PACIENTE_PRIN].inte_rgt "
            "left join [INTERNAC_DETA] on [INTERNAC_DETA].inte_rgt = [INTERNAC_PRIN].inte_rgt "
            "where [PLAZAS_DISP].plaz_rgt = %1 and [PLAZAS_DISP].fcor_pld = %2 "
            "group by [PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].nomb_pac, diag_plz "
            "order by desde, [PACIENTE_PRIN].paci_rgt limit 1")
            .arg(Lite_rgt(bed), Lite_fch(day)));
    if (rs.eof())
        return std::nullopt;
    return Occupant{intOf(rs, "paci_rgt"), textOf(rs, "nomb_pac"), textOf(rs, "diag_plz")};
}

bool Grab_nov(int patient, const QString& plain, const QString& rich, const QString& userKey, const QString& userName)
{
    // All values go in through a single arg call, so a %1 typed in the note stays as typed;
    // chained calls would replace it. The admission and the professional are looked up inside the
    // insert, and nullif turns a key of 0 into Null.
    return Grab_sql(
        QStringLiteral(
            "insert into [INTENOVE_PRIN] (paci_rgt, inte_rgt, prof_rgt, fech_inn, deta_inn, deta_inn_rtfs, usua_inn) "
            "values (%1, (select nullif(inte_rgt, 0) from [PACIENTE_PRIN] where paci_rgt = %1), "
            "(select nullif(prof_rgt, 0) from [USUARIOS_PRIN] where usua_rgt = %2), "
            "date_trunc('minute', localtimestamp), %3, %4, %5)")
            .arg(Lite_rgt(patient), Lite_rgt(userKey), Lite_txt(Norm_txt(plain, QStringLiteral("N"))), Lite_txt(rich),
                 Lite_txt(userName)));
}

} // namespace velmor::inpatient
