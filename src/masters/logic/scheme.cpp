/*
 * Turns the weekly grids of hours and counts into table rows and replaces an owner's stored rows
 * when they differ. Gene_hor only supplies a series of hours; the others run in order: Esqu_ref
 * looks for text that cannot be written, Esqu_fil builds the rows, Esqu_grb compares and stores
 * them. Esqu_fil silently drops hours and counts it cannot use, so Esqu_ref has to be asked first.
 * Weekdays run from 1 to 7, so index 0 of the grid arrays stays unused.
 */
#include "masters/logic/scheme.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QSet>

#include <algorithm>

namespace velmor {

namespace {

constexpr int MinutesPerDay = 24 * 60;
constexpr int MinInterval = 5;

// The count typed for a weekday: nothing when blank, -1 when it exceeds what the reader takes.
std::optional<int> countOf(const QString& typed)
{
    const QString digits = typed.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    // The 64-bit parse lets 40000 be read and then turned down by the limit; a text too long even
    // for 64 bits fails through ok. Both give the -1 that Esqu_ref reports.
    if (!ok || n > MaxCount)
        return -1; // the grid takes digits only, so an unreadable count is one too long
    return int(n);
}

} // namespace

QString weekdayName(int day)
{
    static const QStringList names{QStringLiteral("Domingo"),   QStringLiteral("Lunes"),  QStringLiteral("Martes"),
                                   QStringLiteral("Miércoles"), QStringLiteral("Jueves"), QStringLiteral("Viernes"),
                                   QStringLiteral("Sábado")};
    return day >= 1 && day <= Weekdays ? names.at(day - 1) : QString();
}

std::optional<QStringList> Gene_hor(const QTime& start, const QTime& end, const Decimal& minutes)
{
    // Tested before rounding, so 4.8 is refused although it would round to 5. The step is
    // therefore at least 5, which guarantees that the loop below ends.
    if (minutes < Decimal(MinInterval))
        return std::nullopt;
    QStringList hours;
    if (!start.isValid() || !end.isValid())
        return hours;
    // Whole minutes of the day: the series is counted, never compared as wrapping clock texts.
    const long long step = minutes.rounded(0).toLongLong();
    const long long last = end.hour() * 60LL + end.minute();
    // From 08:00 to 09:00 every 25 minutes, t is 480, 505 and 530, and 555 passes the last minute
    // 540: 08:00, 08:25, 08:50. An end before the start gives an empty list.
    for (long long t = start.hour() * 60LL + start.minute(); t <= last && t < MinutesPerDay; t += step)
        hours.append(QTime(int(t / 60), int(t % 60)).toString(QStringLiteral("HH:mm")));
    return hours;
}

QString Esqu_ref(const SchemeGrids& grids)
{
    for (const HourLine& line : grids.hours) {
        if (!line.hour.trimmed().isEmpty() && !typedTime(line.hour))
            return QStringLiteral("Hora Incorrecta !! (%1)").arg(line.hour.trimmed());
    }
    // Text left in the counts blocks nothing while free demand is off, since Esqu_fil ignores it
    // then too.
    if (!grids.freeDemand)
        return QString();
    for (int day = 1; day <= Weekdays; ++day) {
        if (countOf(grids.counts.at(day)) == -1)
            return QStringLiteral("La Cantidad de Turnos del Día %1 no Puede Ser Mayor que %2 !!")
                .arg(weekdayName(day))
                .arg(MaxCount);
    }
    return QString();
}

QList<SchemeRow> Esqu_fil(const SchemeGrids& grids)
{
    // The count rows are worked out first because the hour loop must know which weekdays they
    // occupy, yet they come last in the result. With a count of 12 on day 2 and a mark at 00:00 on
    // day 2, only {2, "00:00", 12} remains.
    QSet<int> counted;
    QList<SchemeRow> counts;
    if (grids.freeDemand) {
        for (int day = 1; day <= Weekdays; ++day) {
            const std::optional<int> n = countOf(grids.counts.at(day));
            // No row for a count of 0: a weekday without appointments, as a blank count.
            if (n && *n > 0) {
                counts.append({day, QString::fromLatin1(CountHour), n});
                counted.insert(day);
            }
        }
    }
    QList<SchemeRow> rows;
    QSet<QPair<int, QString>> written;
    for (const HourLine& line : grids.hours) {
        const std::optional<QString> hour = typedTime(line.hour);
        if (!hour)
            continue;
        for (int day = 1; day <= Weekdays; ++day) {
            if (!line.marked.at(day) || (counted.contains(day) && *hour == QLatin1String(CountHour)))
                continue;
            if (!written.contains({day, *hour})) {
                written.insert({day, *hour});
                rows.append({day, *hour, std::nullopt});
            }
        }
    }
    return rows + counts;
}

bool Esqu_grb(const SchemeStore& store, const QString& owner, const QList<SchemeRow>& rows)
{
    // The select has no order by and the new rows come in grid order, so both lists are sorted
    // alike before they are compared. A missing count sorts as -1.
    const auto order = [](const SchemeRow& a, const SchemeRow& b) {
        return std::tuple(a.day, a.hour, a.count.value_or(-1)) < std::tuple(b.day, b.hour, b.count.value_or(-1));
    };
    // Shared by the select and the delete, so the rows compared are exactly those removed.
    const QString where = QStringLiteral(" from [%1] where %2 = %3").arg(store.table, store.owner, owner);
    QList<SchemeRow> stored;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select %1, %2, %3")
                          .arg(store.day, store.hour, store.count.isEmpty() ? QStringLiteral("Null") : store.count)
                      + where);
         rs.isOpen() && !rs.eof(); rs.moveNext())
        stored.append({rs.text(0).toInt(), rs.text(1).trimmed(),
                       rs.isNull(2) ? std::nullopt : std::optional<int>(rs.text(2).toInt())});
    QList<SchemeRow> written = rows;
    std::sort(stored.begin(), stored.end(), order);
    std::sort(written.begin(), written.end(), order);
    if (stored == written)
        return true;
    if (!Elim_sql(QStringLiteral("delete") + where))
        return false;
    // With no rows the delete has finished the work; an insert with an empty values list would be
    // a syntax error.
    if (rows.isEmpty())
        return true;
    const QString user = Lite_txt(par().Usua_par);
    QStringList values;
    for (const SchemeRow& r : rows) {
        // The values follow the order of the columns list below: owner, day, hour, count where the
        // table has one, user. Change both together.
        QStringList row{owner, Lite_num(r.day), Lite_txt(r.hour)};
        if (!store.count.isEmpty())
            row << (r.count ? Lite_num(*r.count) : QStringLiteral("Null"));
        values << QLatin1Char('(') + (row << user).join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    QStringList columns{store.owner, store.day, store.hour};
    if (!store.count.isEmpty())
        columns << store.count;
    columns << store.user;
    return Grab_sql(QStringLiteral("insert into [%1] (%2) values ").arg(store.table, columns.join(QStringLiteral(", ")))
                    + values.join(QStringLiteral(", ")));
}

} // namespace velmor
