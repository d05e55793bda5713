#pragma once

// A professional's weekly appointment scheme: the hours of the generator and the rows of
// PROFESIO_HORA that the grids stand for.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

namespace velmor {

// Weekdays as stored: 1 Sunday to 7 Saturday.
inline constexpr int Weekdays = 7;
QString weekdayName(int day); // "Domingo" ... "Sábado"; "" outside 1..7

// The hour of a count row: it only completes the key.
inline constexpr char CountHour[] = "00:00";
// The reader takes a count as a 16-bit whole number.
inline constexpr int MaxCount = 32767;

// The generator's series from start to end, both included, every `minutes` (a fraction counts
// as the nearest minute). The series never passes midnight: it ends where the next hour would
// fall on the following day. Nothing (not an empty list) for an interval below 5 minutes.
std::optional<QStringList> Gene_hor(const QTime& start, const QTime& end, const Decimal& minutes);

// One line of the hour grid: the hour (as typed; completed when written) and its marked weekdays.
struct HourLine {
    QString hour;
    std::array<bool, Weekdays + 1> marked{}; // index 1..7
};

// One row of PROFESIO_HORA: a scheduled hour, or the count of a weekday (hour "00:00").
struct SchemeRow {
    int day = 0;
    QString hour;
    std::optional<int> count;
    friend bool operator==(const SchemeRow&, const SchemeRow&) = default;
};

// What the scheme grids hold: the hour lines, the counts of weekdays 1..7 as typed (digits),
// and whether the counts are the scheme ("Libre Demanda").
struct SchemeGrids {
    QList<HourLine> hours;
    std::array<QString, Weekdays + 1> counts{}; // index 1..7
    bool freeDemand = false;
};

// Why the grids cannot be written ("" when they can): an hour that reads as no time, a count
// above what the reader takes.
QString Esqu_ref(const SchemeGrids& grids);

// The rows written, in grid order: each marked weekday of each hour once (an hour given on two
// lines is one row), then, only under free demand, one count row per weekday with a count
// above 0. A weekday's count row takes the place of a mark at "00:00" on that weekday, the key
// admitting one row. Hours are written completed ("9" as "09:00"); call Esqu_ref first.
QList<SchemeRow> Esqu_fil(const SchemeGrids& grids);

// Where a scheme is kept: its table, the column of the scheme's owner, the columns of a row's
// weekday, hour and user, and of its count (none where the scheme has no counts).
struct SchemeStore {
    QString table, owner, day, hour, user, count;
};
// Inside the caller's transaction: the owner's rows (`owner` a literal) written anew as `rows`,
// each stamped with the user who saves them; when the stored rows are those rows already they
// are left as they are, with who saved them. False when a statement failed.
bool Esqu_grb(const SchemeStore& store, const QString& owner, const QList<SchemeRow>& rows);

} // namespace velmor
