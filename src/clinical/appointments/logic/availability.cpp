#include "clinical/appointments/logic/availability.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>

namespace velmor {

namespace {

// The largest count a scheme line may hold: a 16-bit count, numbered in five digits.
constexpr int MaxCount = 32767;

// The hours of the lines given as (prof_rgt, hora_prh, cant_prh): the line's hour when it has
// no count, else the numbers 1 to the count, in rising order.
QString hoursOf(const QString& lines)
{
    return QStringLiteral("select l.prof_rgt, l.hora_prh as hora_tur from (%1) l where l.cant_prh is Null "
                          "union all "
                          "select l.prof_rgt, to_char(g.n, 'FM00000') from (%1) l "
                          "cross join lateral generate_series(1, l.cant_prh) as g(n) "
                          "where l.cant_prh between 1 and %2")
        .arg(lines)
        .arg(MaxCount);
}

// One statement: the day's slots of the lines that do not exist yet, each with its payment row.
// An hour that exists, or that another workstation makes meanwhile, is passed over by the unique
// index on professional, day and hour instead of failing.
int makeSlots(const QString& lines, const QDate& day)
{
    const QString sql =
        QStringLiteral("with made as (insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, esta_tur) "
                       "select h.prof_rgt, %1, h.hora_tur, %2 from (%3) h "
                       "on conflict do nothing returning turn_rgt), "
                       "paid as (insert into [TURNOS_LIQU] (turn_rgt) select turn_rgt from made returning turn_rgt) "
                       "select count(*) from paid")
            .arg(Lite_fhr(QDateTime(day, QTime(0, 0))), Lite_txt(SlotGenerated), hoursOf(lines));
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen() || rs.eof())
        return -1;
    return rs.field(0).toInt();
}

// The payment rows go with the slots in the same statement: a slot given between two statements
// can neither lose its payment row nor be removed.
int removeSlots(const QString& condition)
{
    const QString sql =
        QStringLiteral("with gone as (delete from [TURNOS_PRIN] where paci_rgt is Null and %1 "
                       "returning turn_rgt), "
                       "paid as (delete from [TURNOS_LIQU] where turn_rgt in (select turn_rgt from gone) "
                       "returning turn_rgt) "
                       "select count(*) from gone")
            .arg(condition);
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen() || rs.eof())
        return -1;
    return rs.field(0).toInt();
}

} // namespace

int Dias_sem(const QDate& day) { return day.dayOfWeek() % 7 + 1; }

QStringList Hora_lin(const QString& hour, const QVariant& count)
{
    if (count.isNull() || !count.isValid())
        return {hour};
    QStringList hours;
    const int n = count.toInt();
    if (n > MaxCount)
        return hours;
    for (int i = 1; i <= n; ++i)
        hours << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    return hours;
}

QString Prof_cod(const QString& code) { return QStringLiteral("prof_prf = ") + Lite_txt(code); }

QString Prof_sel(const QString& picked)
{
    return QStringLiteral("prof_prf") + Filt_sel(picked, QStringLiteral("prof_prf"));
}

int Disp_lin(int professional, const QDate& day, const QString& hour, const QVariant& count)
{
    const QString line = QStringLiteral("select %1 as prof_rgt, cast(%2 as varchar(5)) as hora_prh, "
                                        "cast(%3 as int) as cant_prh")
                             .arg(QString::number(professional), Lite_txt(hour),
                                  count.isNull() || !count.isValid() ? QStringLiteral("Null") : Lite_num(count));
    return makeSlots(line, day);
}

int Disp_dia(const QDate& day, const QString& professionals, bool activeOnly)
{
    const QString lines =
        QStringLiteral("select [PROFESIO_HORA].prof_rgt, [PROFESIO_HORA].hora_prh, [PROFESIO_HORA].cant_prh "
                       "from [PROFESIO_PRIN] inner join [PROFESIO_HORA] "
                       "on [PROFESIO_HORA].prof_rgt = [PROFESIO_PRIN].prof_rgt "
                       "where [PROFESIO_HORA].dias_prh = %1 and (%2)%3")
            .arg(QString::number(Dias_sem(day)), professionals,
                 activeOnly ? QStringLiteral(" and [PROFESIO_PRIN].anul is Null") : QString());
    return makeSlots(lines, day);
}

int Disp_bor(const QDate& first, const QDate& last, const QString& professionals, bool generatedOnly)
{
    // Slot days are kept at 00:00; the last day counts up to its last minute all the same.
    QString condition =
        QStringLiteral("fech_tur between %1 and %2 and prof_rgt in (select prof_rgt from [PROFESIO_PRIN] where %3)")
            .arg(Lite_fhr(QDateTime(first, QTime(0, 0))), Lite_fhr(QDateTime(last, QTime(23, 59))), professionals);
    if (generatedOnly)
        condition += QStringLiteral(" and esta_tur = ") + Lite_txt(SlotGenerated);
    return removeSlots(condition);
}

bool Turn_eli(int slot) { return removeSlots(QStringLiteral("turn_rgt = ") + QString::number(slot)) == 1; }

bool Disp_per(bool generate, const QDate& first, const QDate& last, const QString& professionals,
              const std::function<void()>& eachDay)
{
    if (Disp_bor(first, last, professionals, generate) < 0)
        return false;
    if (!generate)
        return true;
    for (QDate d = first; d.isValid() && d <= last; d = d.addDays(1)) {
        if (eachDay)
            eachDay();
        if (Disp_dia(d, professionals, true) < 0)
            return false;
    }
    return true;
}

} // namespace velmor
