/*
 * Builds the grids of the appointment queries: Anal_lle picks a builder by the filter's mode, and
 * the builder sets the column format, runs one SQL statement and appends its rows to the
 * QueryResult. The builders share column lists, joins and filter pieces, so their statements must
 * keep the table names those pieces rely on. Cells are placed by position and have to line up with
 * the format string and with the hidden, background and amount indexes. The functions at the end
 * supply captions and the SQL for code and name lists.
 */
#include "clinical/appointments/logic/appointmentqueries.h"

#include "clinical/appointments/logic/attendance.h"
#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QLocale>

#include <algorithm>

namespace velmor {

namespace {

using namespace ctur;

// Builders read these columns by name, so their order is free, but slotRow needs esta_tur to be
// among them.
const QString SlotColumns = QStringLiteral(
    "[TURNOS_PRIN].turn_rgt, [TURNOS_PRIN].fech_tur, [TURNOS_PRIN].hora_tur, [TURNOS_PRIN].esta_tur, "
    "[TURNOS_PRIN].obse_tur, [TURNOS_PRIN].usua_tur_otor, [TURNOS_PRIN].fech_tur_otor, [TURNOS_PRIN].fech_tur_asis, "
    "[TURNOS_PRIN].usua_tur_asis, [TURNOS_PRIN].fech_tur_aten, [TURNOS_PRIN].usua_tur_aten, "
    "[TURNOS_PRIN].fech_tur_sali");

// Must follow [TURNOS_PRIN] in the from clause. Both joins are inner, so a slot whose professional
// or speciality has no row drops out of the result. They also bring in the two tables that
// staffFilter refers to.
const QString ProfessionalJoins =
    QStringLiteral(" inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [TURNOS_PRIN].prof_rgt"
                   " inner join [ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp = [PROFESIO_PRIN].espe_prf");

// Starts with " and ", so it can only be added after an existing where condition. The column is
// written even for an empty tag, so Filt_sel must return text that completes the condition in that
// case too.
QString picked(const QString& tag, const QString& column)
{
    return QStringLiteral(" and ") + column + Filt_sel(tag, column);
}

QString staffFilter(const QueryFilter& f)
{
    return picked(f.professionals, QStringLiteral("[PROFESIO_PRIN].prof_prf"))
           + picked(f.specialities, QStringLiteral("[ESPECIAL_PRIN].espe_esp"));
}

QString dayText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}
// Gives two-digit hours and minutes, the layout that waitMinutes cuts by position, and an empty
// string for null, which waitMinutes counts as 0.
QString timeText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("HH:mm"));
}
QString stampText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}
QString amountText(const Decimal& d) { return formatNumber(d, AmountMask); }

// A blank year becomes 0, so the comparison it is put into remains valid SQL.
QString yearOf(const QString& typed) { return Lite_num(typed.trimmed().isEmpty() ? QStringLiteral("0") : typed); }

// Added slots are marked in their time cell.
QueryRow slotRow(const QStringList& cells, const Recordset& rs, int timeColumn)
{
    // timeColumn is the position of the hour within cells: 1 where the hour follows the slot key
    // directly, 2 where a date stands between them. The recordset must still be on the row the
    // cells were taken from.
    QueryRow row{cells};
    if (rs.text(QStringLiteral("esta_tur")) == slot::Added)
        row.background.insert(timeColumn, AddedColour);
    return row;
}

// Lists one day's slots under a heading row for each professional. The rows arrive ordered by
// professional name and hour, and a change of code starts a new heading.
void byProfessional(const QueryFilter& f, QueryResult& r)
{
    r.format = QStringLiteral("|<Hora   |^Est.|<C.U.I.C.     |<Paciente                                           "
                              "|<Cobertura Médica|<Plan     |<Observaciones                                   "
                              "|<Usuario    |<Fecha          ");
    // A free slot has no patient to join, so the left join keeps free slots in the list and the
    // inner join leaves only given ones. The coverage is joined with a left join in both cases, so
    // a patient without one is not lost.
    const QString join = f.all ? QStringLiteral(" left join") : QStringLiteral(" inner join");
    Recordset rs =
        Abre_rst(QStringLiteral("select ") + SlotColumns
                 + QStringLiteral(
                     ", [PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, [PACIENTE_PRIN].paci_pac, "
                     "[PACIENTE_PRIN].nomb_pac, [OBRASOCI_PRIN].nomb_obr, [PACIENTE_PRIN].plan_pac from [TURNOS_PRIN]")
                 + ProfessionalJoins + join
                 + QStringLiteral(" [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_PRIN].paci_rgt"
                                  " left join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt"
                                  " where [TURNOS_PRIN].fech_tur = ")
                 + Lite_fch(f.day) + staffFilter(f)
                 + QStringLiteral(" order by [PROFESIO_PRIN].nomb_prf, [TURNOS_PRIN].hora_tur"));
    QString previous;
    bool firstRow = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("prof_prf"));
        // firstRow is needed because previous starts empty: a first professional with an empty
        // code would otherwise get no heading.
        if (firstRow || code != previous) {
            // The name is repeated in all ten cells, the same number as the columns in the format.
            QueryRow heading{QStringList(10, rs.text(QStringLiteral("nomb_prf")))};
            heading.heading = true;
            r.rows << heading;
        }
        firstRow = false;
        previous = code;
        r.rows << slotRow({rs.text(QStringLiteral("turn_rgt")), rs.text(QStringLiteral("hora_tur")),
                           rs.text(QStringLiteral("esta_tur")), rs.text(QStringLiteral("paci_pac")),
                           rs.text(QStringLiteral("nomb_pac")), rs.text(QStringLiteral("nomb_obr")),
                           rs.text(QStringLiteral("plan_pac")), rs.text(QStringLiteral("obse_tur")),
                           rs.text(QStringLiteral("usua_tur_otor")),
                           stampText(rs.field(QStringLiteral("fech_tur_otor")))},
                          rs, 1);
    }
}

// Lists one patient's slots, newest first. The inner join on the users means that a slot appears
// only if the code of whoever gave it exists in USUARIOS_PRIN. The typed patient number goes
// through Norm_txt before it is compared.
void byPatient(const QueryFilter& f, QueryResult& r)
{
    r.format =
        QStringLiteral("|<Fecha          |<Hora  |^Est.|<Cdgo.|<Profesional                                       "
                       "|<Observaciones                               |<Usuario         ");
    Recordset rs = Abre_rst(
        QStringLiteral("select ") + SlotColumns
        + QStringLiteral(", [PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf from [TURNOS_PRIN]") + ProfessionalJoins
        + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_PRIN].paci_rgt"
                         " inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_usu = [TURNOS_PRIN].usua_tur_otor"
                         " where [PACIENTE_PRIN].paci_pac = ")
        + Lite_txt(Norm_txt(f.patient))
        + QStringLiteral(" order by [TURNOS_PRIN].fech_tur desc, [TURNOS_PRIN].hora_tur desc"));
    for (; !rs.eof(); rs.moveNext())
        r.rows << QueryRow{{rs.text(QStringLiteral("turn_rgt")), dayText(rs.field(QStringLiteral("fech_tur"))),
                            rs.text(QStringLiteral("hora_tur")), rs.text(QStringLiteral("esta_tur")),
                            rs.text(QStringLiteral("prof_prf")), rs.text(QStringLiteral("nomb_prf")),
                            rs.text(QStringLiteral("obse_tur")), rs.text(QStringLiteral("usua_tur_otor"))}};
}

// Lists the slots that have a row in TURNOS_LIQU, with their amounts and a total. The join is
// inner, so a slot without such a row is left out and one with several appears once for each. Both
// end days are included.
void attendances(const QueryFilter& f, QueryResult& r)
{
    r.format =
        QStringLiteral("|<Fecha          |<Hora  |^Est.|<C.U.I.C.     |<Paciente                                   "
                       "|<O.Soc.|<Cobertura Médica|<Prof.|<Profesional       |<Asist.  |<Usuario  |>Importe      ");
    // Columns 6 and 8 carry the codes of the coverage and the professional; their names stand
    // beside them in 7 and 9.
    r.hidden = {6, 8};
    Recordset rs =
        Abre_rst(QStringLiteral("select ") + SlotColumns
                 + QStringLiteral(", [PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, [OBRASOCI_PRIN].obra_obr, "
                                  "[OBRASOCI_PRIN].nomb_obr, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                                  "[TURNOS_LIQU].impo_tuq from [TURNOS_PRIN]"
                                  " inner join [TURNOS_LIQU] on [TURNOS_LIQU].turn_rgt = [TURNOS_PRIN].turn_rgt")
                 + ProfessionalJoins
                 + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_PRIN].paci_rgt"
                                  " inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [PACIENTE_PRIN].obra_rgt"
                                  " where [TURNOS_PRIN].fech_tur between %1 and %2")
                       .arg(Lite_fch(f.from), Lite_fch(f.to))
                 + staffFilter(f) + picked(f.coverages, QStringLiteral("[OBRASOCI_PRIN].obra_obr"))
                 + QStringLiteral(" order by [TURNOS_PRIN].fech_tur, [TURNOS_PRIN].hora_tur"));
    Decimal total;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant paid = rs.field(QStringLiteral("impo_tuq"));
        const Decimal amount = Decimal::fromVariant(paid);
        total += amount;
        r.rows << slotRow({rs.text(QStringLiteral("turn_rgt")), dayText(rs.field(QStringLiteral("fech_tur"))),
                           rs.text(QStringLiteral("hora_tur")), rs.text(QStringLiteral("esta_tur")),
                           rs.text(QStringLiteral("paci_pac")), rs.text(QStringLiteral("nomb_pac")),
                           rs.text(QStringLiteral("obra_obr")), rs.text(QStringLiteral("nomb_obr")),
                           rs.text(QStringLiteral("prof_prf")), rs.text(QStringLiteral("nomb_prf")),
                           timeText(rs.field(QStringLiteral("fech_tur_asis"))),
                           rs.text(QStringLiteral("usua_tur_asis")), paid.isNull() ? QString() : amountText(amount)},
                          rs, 2);
        // The number is kept next to its formatted text for column 12. A null amount leaves the
        // cell blank and gets no entry here, which keeps it distinct from a stored zero.
        if (!paid.isNull())
            r.rows.last().amounts.insert(12, amount);
    }
    // Thirteen cells, one for each column of the format. The total row is added even when the
    // query finds nothing.
    QStringList last(13);
    last[5] = QStringLiteral("TOTAL");
    last[12] = amountText(total);
    r.rows << QueryRow{.cells = last, .amounts = {{12, total}}};
}

// Lists cancellations by the moment they were made, not by the date of the slot. The patient is
// joined through TURNOS_CANC because the slot itself may since be free or given to someone else.
// With an end day of 31/03 the bound is before 01/04, so a cancellation at 18:20 on the 31st
// counts.
void cancellations(const QueryFilter& f, QueryResult& r)
{
    r.format = QStringLiteral("|<Fecha Cancelación|<Usuario    |<Fecha          |<Hora  |<C.U.I.C.     "
                              "|<Paciente                             |<Prof.|<Profesional         "
                              "|<Motivo                                           ");
    r.hidden = {7};
    // The last day counts to its end.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [TURNOS_CANC].turn_rgt, [TURNOS_CANC].fech_tuc_canc, [TURNOS_CANC].usua_tuc_canc, "
            "[TURNOS_CANC].moti_tuc, [TURNOS_PRIN].fech_tur, [TURNOS_PRIN].hora_tur, [PROFESIO_PRIN].prof_prf, "
            "[PROFESIO_PRIN].nomb_prf, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
            "[MOTICATU_PRIN].nomb_mct from [TURNOS_CANC]"
            " inner join [TURNOS_PRIN] on [TURNOS_PRIN].turn_rgt = [TURNOS_CANC].turn_rgt")
        + ProfessionalJoins
        + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_CANC].paci_rgt"
                         " left join [MOTICATU_PRIN] on [MOTICATU_PRIN].mctu_mct = [TURNOS_CANC].moti_tuc"
                         " where [TURNOS_CANC].fech_tuc_canc >= %1 and [TURNOS_CANC].fech_tuc_canc < %2")
              .arg(Lite_fch(f.from), Lite_fch(f.to.addDays(1)))
        + (f.reason.isEmpty() ? QString() : QStringLiteral(" and [MOTICATU_PRIN].mctu_mct = ") + Lite_txt(f.reason))
        + QStringLiteral(" order by [TURNOS_CANC].fech_tuc_canc"));
    // Counts the rows as they are added, so the total always agrees with the list. A cancellation
    // whose reason is not in the catalogue is kept by the left join, unless a reason was chosen in
    // the filter.
    int count = 0;
    for (; !rs.eof(); rs.moveNext(), ++count)
        r.rows << QueryRow{{rs.text(QStringLiteral("turn_rgt")), stampText(rs.field(QStringLiteral("fech_tuc_canc"))),
                            rs.text(QStringLiteral("usua_tuc_canc")), dayText(rs.field(QStringLiteral("fech_tur"))),
                            rs.text(QStringLiteral("hora_tur")), rs.text(QStringLiteral("paci_pac")),
                            rs.text(QStringLiteral("nomb_pac")), rs.text(QStringLiteral("prof_prf")),
                            rs.text(QStringLiteral("nomb_prf")), rs.text(QStringLiteral("nomb_mct"))}};
    QStringList last(10);
    last[1] = QStringLiteral("Total = ") + QString::number(count);
    r.rows << QueryRow{last};
}

// Lists the patients of one day who are either waiting or being attended. Waiting means that the
// arrival is stamped and the attention is not; being attended means that the attention is stamped
// and the departure is not. Each stamp moves the patient on, so nobody is in both lists.
void present(const QueryFilter& f, QueryResult& r, bool waiting)
{
    const QString condition = waiting ? QStringLiteral(" and [TURNOS_PRIN].fech_tur_asis is not Null"
                                                       " and [TURNOS_PRIN].fech_tur_aten is Null")
                                      : QStringLiteral(" and [TURNOS_PRIN].fech_tur_aten is not Null"
                                                       " and [TURNOS_PRIN].fech_tur_sali is Null");
    // The two layouts differ in width: eleven columns while waiting, nine otherwise. The cells
    // added in the loop follow the same split, so a change to one needs the other.
    if (waiting) {
        r.format = QStringLiteral("|<Hora  |^Est.|<C.U.I.C.     |<Paciente                                       "
                                  "|<Prof|<Profesional                       |<Asist.  |<Usuario|>Esp.Tr.|>Esp.Pc.");
        r.hidden = {5};
    } else {
        r.format = QStringLiteral("|<Hora  |^Est.|<C.U.I.C.     |<Paciente                                "
                                  "|<Profesional                       |<Atenc.  |<Usuario|>Tiempo");
    }
    Recordset rs =
        Abre_rst(QStringLiteral("select ") + SlotColumns
                 + QStringLiteral(", [PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, "
                                  "[PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac from [TURNOS_PRIN]")
                 + ProfessionalJoins
                 + QStringLiteral(" inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = "
                                  "[TURNOS_PRIN].paci_rgt where [TURNOS_PRIN].fech_tur = ")
                 + Lite_fch(f.day) + staffFilter(f) + condition + QStringLiteral(" order by [TURNOS_PRIN].hora_tur"));
    // Taken once from the filter, so all rows are measured against the same moment.
    const QTime now = f.now.time();
    for (; !rs.eof(); rs.moveNext()) {
        const QString time = rs.text(QStringLiteral("hora_tur"));
        QStringList cells{rs.text(QStringLiteral("turn_rgt")), time, rs.text(QStringLiteral("esta_tur")),
                          rs.text(QStringLiteral("paci_pac")), rs.text(QStringLiteral("nomb_pac"))};
        if (waiting) {
            const QString arrived = timeText(rs.field(QStringLiteral("fech_tur_asis")));
            // The last two cells are the wait since the slot's hour and the wait since the
            // arrival. At 10:00, a 09:30 slot whose patient arrived at 09:45 shows 30 and 15; for
            // a slot at 10:30 the first figure is 0.
            cells << rs.text(QStringLiteral("prof_prf")) << rs.text(QStringLiteral("nomb_prf")) << arrived
                  << rs.text(QStringLiteral("usua_tur_asis")) << QString::number(waitMinutes(now, time))
                  << QString::number(waitMinutes(now, arrived));
        } else {
            const QString started = timeText(rs.field(QStringLiteral("fech_tur_aten")));
            cells << rs.text(QStringLiteral("nomb_prf")) << started << rs.text(QStringLiteral("usua_tur_aten"))
                  << QString::number(waitMinutes(now, started));
        }
        r.rows << slotRow(cells, rs, 1);
    }
}

// Builds a year as one row for each month: cell 0 is the month's name, cells 1 to 31 the days and
// cell 32 the month's total. With absences it counts given slots without a recorded arrival,
// otherwise all given slots.
void yearGrid(const QueryFilter& f, QueryResult& r, bool absences)
{
    r.format = QStringLiteral("<Mes            ");
    for (int d = 1; d <= 31; ++d)
        r.format += QStringLiteral("|>") + QStringLiteral("%1").arg(d, 2);
    r.format += QStringLiteral("|>Total  ");
    r.dayWidth = 400;
    const QString year = yearOf(f.year);
    // A slot's date compares as its midnight, so at 15:00 on 10/05 the slots of 09/05 already
    // count as absences and those of 10/05 do not.
    const QString conditions =
        absences
            ? QStringLiteral("[TURNOS_PRIN].fech_tur < localtimestamp - interval '1 day' and "
                             "extract(year from [TURNOS_PRIN].fech_tur) = %1%2 and [TURNOS_PRIN].fech_tur_asis is Null")
            : QStringLiteral("extract(year from [TURNOS_PRIN].fech_tur) = %1%2");
    // The first select yields a row with day 0 for each month in the calendar, so months without
    // appointments still get a line. Ordering by month and then day puts that row ahead of the
    // month's counts, which the loop depends on. count skips null patients, so free slots add
    // nothing.
    const QString sql =
        QStringLiteral("select 0 as orden, extract(month from dias_cal)::int as mese_tur, 0 as dias_tur, 0 as cant_tur "
                       "from [CALENDAR_PRIN] where extract(year from dias_cal) = %1 group by 2 "
                       "union all "
                       "select 1, extract(month from [TURNOS_PRIN].fech_tur)::int, "
                       "extract(day from [TURNOS_PRIN].fech_tur)::int, count([TURNOS_PRIN].paci_rgt)::int "
                       "from [TURNOS_PRIN]")
            .arg(year)
        + ProfessionalJoins + QStringLiteral(" where ") + conditions.arg(year, staffFilter(f))
        + QStringLiteral(" group by 2, 3")
        + (absences ? QString() : QStringLiteral(" having count([TURNOS_PRIN].paci_rgt) > 0"))
        + QStringLiteral(" order by 2, 3, 1");
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    int total = 0;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        const int month = rs.field(QStringLiteral("mese_tur")).toInt();
        const int count = rs.field(QStringLiteral("cant_tur")).toInt();
        if (rs.field(QStringLiteral("orden")).toInt() == 0) {
            QStringList cells(33);
            cells[0] = spanish.toString(QDate(year.toInt(), month, 1), QStringLiteral("MMMM"));
            r.rows << QueryRow{cells};
            continue;
        }
        // If the calendar has no rows for the year there is no month line to write to, and the
        // counts are passed over, out of the grand total as well.
        if (r.rows.isEmpty())
            continue;
        // The reference is valid only until another row is appended to r.rows, so it is taken
        // afresh for each count.
        QStringList& cells = r.rows.last().cells;
        const int day = rs.field(QStringLiteral("dias_tur")).toInt();
        // The absences query also returns days with a count of 0; they are shown blank.
        cells[day] = absences && count == 0 ? QString() : QString::number(count);
        // An empty cell converts to 0, so the total needs no first value: with 4 on the 2nd and 3
        // on the 5th it goes from empty to 4 and then 7.
        cells[32] = QString::number(cells[32].toInt() + count);
        total += count;
    }
    QStringList last(33);
    last[0] = QStringLiteral("T O T A L");
    last[32] = QString::number(total);
    r.rows << QueryRow{last};
}

// Builds one professional's month as a grid with a row for each hour and a column for each day.
// Slots arrive ordered by hour, so those of the same hour on different days share a row. An empty
// professional becomes Null in the SQL; a comparison with Null is never true, so no rows come
// back.
void professionalMonth(const QueryFilter& f, QueryResult& r)
{
    r.format = QStringLiteral("<Hora  ");
    for (int d = 1; d <= 31; ++d)
        r.format += QStringLiteral("|^") + QStringLiteral("%1").arg(d, 2);
    r.dayWidth = 335;
    Recordset rs = Abre_rst(
        QStringLiteral("select [TURNOS_PRIN].hora_tur, [TURNOS_PRIN].esta_tur, [TURNOS_PRIN].fech_tur, "
                       "[PACIENTE_PRIN].paci_pac from [TURNOS_PRIN]"
                       " inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [TURNOS_PRIN].prof_rgt"
                       " left join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [TURNOS_PRIN].paci_rgt"
                       " where [PROFESIO_PRIN].prof_prf = %1 and extract(year from [TURNOS_PRIN].fech_tur) = %2"
                       " and extract(month from [TURNOS_PRIN].fech_tur) = %3 order by [TURNOS_PRIN].hora_tur")
            .arg(f.professional.isEmpty() ? QStringLiteral("Null") : Lite_txt(f.professional), yearOf(f.year),
                 Lite_num(f.month)));
    bool firstRow = true;
    QString previous;
    for (; !rs.eof(); rs.moveNext()) {
        const QString time = rs.text(QStringLiteral("hora_tur"));
        // As in byProfessional, the flag makes sure that the first slot opens a row even if its
        // hour is empty; r.rows.last() below relies on that.
        if (firstRow || time != previous) {
            QueryRow row{QStringList(32)};
            row.cells[0] = time;
            if (rs.text(QStringLiteral("esta_tur")) == slot::Added)
                row.height = 30;
            r.rows << row;
        }
        firstRow = false;
        previous = time;
        const int day = rs.field(QStringLiteral("fech_tur")).toDate().day();
        // Column 0 is the hour, so the day number is also the column index: a slot on the 15th
        // colours cell 15. The left join leaves paci_pac empty for a free slot. Days without a
        // slot at that hour get no colour.
        r.rows.last().background.insert(day, rs.text(QStringLiteral("paci_pac")).isEmpty() ? FreeColour : GivenColour);
    }
}

} // namespace

// A mode that is not in the table gives an empty caption. A new mode needs an entry here as well
// as a branch in Anal_lle.
QString modeCaption(const QString& mode)
{
    static const QHash<QString, QString> captions{
        {TXP, QStringLiteral("CONSULTA DE TURNOS POR PROFESIONAL")},
        {PXM, QStringLiteral("CONSULTA DE TURNOS POR MES")},
        {TXA, QStringLiteral("CONSULTA DE TURNOS POR PACIENTE")},
        {ASI, QStringLiteral("ASISTENCIAS DE PACIENTES")},
        {CAN, QStringLiteral("CANCELACIONES DE TURNOS")},
        {ESP, QStringLiteral("CONSULTA DE PACIENTES EN SALA DE ESPERA")},
        {ATE, QStringLiteral("CONSULTA DE PACIENTES EN ATENCIÓN")},
        {OTO, QStringLiteral("CONSULTA DE TURNOS OTORGADOS POR MES")},
        {AUS, QStringLiteral("CONSULTA DE AUSENCIAS POR MES")},
    };
    return captions.value(mode);
}

// Minutes from a time written as HH:mm up to now, and 0 if the text is empty. Hour and minute are
// cut from fixed positions, so 9:40 without the leading zero would be misread. At 10:05, 09:40
// gives 60 + (5 - 40) = 25. A time later than now gives 0, as does one from before midnight read
// after it.
int waitMinutes(const QTime& now, const QString& time)
{
    if (time.isEmpty())
        return 0;
    const int hour = time.left(2).toInt();
    const int minute = time.mid(3, 2).toInt();
    return std::max(0, (now.hour() - hour) * 60 + (now.minute() - minute));
}

// ESP and ATE share one builder and so do OTO and AUS, told apart by the flag. An unknown mode
// returns a result without format or rows.
QueryResult Anal_lle(const QueryFilter& f)
{
    QueryResult r;
    if (f.mode == TXP)
        byProfessional(f, r);
    else if (f.mode == TXA)
        byPatient(f, r);
    else if (f.mode == ASI)
        attendances(f, r);
    else if (f.mode == CAN)
        cancellations(f, r);
    else if (f.mode == ESP || f.mode == ATE)
        present(f, r, f.mode == ESP);
    else if (f.mode == OTO || f.mode == AUS)
        yearGrid(f, r, f.mode == AUS);
    else if (f.mode == PXM)
        professionalMonth(f, r);
    return r;
}

// The code comes first and the name second; the code is what cancellations compares with the
// chosen reason. Annulled reasons are left out.
QString reasonsSql()
{
    return QStringLiteral("select mctu_mct, nomb_mct from [MOTICATU_PRIN] where anul is Null order by nomb_mct");
}

// Takes the calendar's rows for the first day of each month, which gives every month once. The
// year comes from the database server's clock, and the month number serves as both code and text.
QString monthsSql()
{
    return QStringLiteral("select extract(month from dias_cal)::int, extract(month from dias_cal)::int "
                          "from [CALENDAR_PRIN] where extract(day from dias_cal) = 1 "
                          "and extract(year from dias_cal) = extract(year from localtimestamp) order by dias_cal");
}

// Offers only professionals who are flagged with turn_prf and not annulled. The queries above do
// not apply this limit, so they can still return slots of others.
QString professionalsSql()
{
    return QStringLiteral("select prof_prf, nomb_prf from [PROFESIO_PRIN] where turn_prf = 1 and anul is Null "
                          "order by nomb_prf");
}

} // namespace velmor
