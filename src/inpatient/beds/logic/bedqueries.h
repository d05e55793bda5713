#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the bed calendar, the availability queries, the reservation query and the bed board read:
// the counts of a bed type's slots, the rows each of them shows and the colours of the states.
// A slot is taken when it holds a patient, whatever its state. Bed types and beds are given by
// their keys as SQL digits (Codn_cbx, Lite_rgt), "Null" when none is chosen.
namespace velmor::inpatient {

// Occupancy colours, as the system stores them.
namespace Occupancy {
inline constexpr int Free = 12648384;    // light green: nothing taken
inline constexpr int Partly = 12648447;  // light yellow: some taken
inline constexpr int Full = 12632319;    // light red: all taken
inline constexpr int FullDay = 12632256; // light grey: a day all taken in the month calendar
inline constexpr int Transit = 255;      // red: a half-hour covered by a transit
} // namespace Occupancy

// The colour of `taken` slots of `total`: Free, Partly, or `full` when all are taken; 0 (no
// colour) when there are none.
int occupancyColour(int total, int taken, int full = Occupancy::Full);

// ---- the month calendar

// Row (1 to 6) and column (0 Sunday to 6 Saturday) of a day of the month that begins on `first`.
struct CalendarCell {
    int row = 0;
    int column = 0;
};
CalendarCell calendarCell(const QDate& first, int day);
// The date of a position of the month grid; invalid outside the month.
QDate calendarDate(const QDate& first, int row, int column);

struct DaySlots {
    QDate day;
    int total = 0;
    int taken = 0;
};
// The slots of the type's beds per day of the month of `month`, by day.
QList<DaySlots> monthSlots(const QString& type, const QDate& month);

// One line of a day's beds: a bed with slots that day and, when taken, one of its holders with
// the first minute and the last minute he holds.
struct BedHolder {
    int bed = 0;
    QString code;
    QString name;
    int patient = 0; // 0 for a bed nobody holds that day
    QString patientName;
    QDateTime from;
    QDateTime to;
};
struct DayBeds {
    QList<BedHolder> lines;
    int free = 0; // beds with slots that day and none of them taken
};
DayBeds dayBeds(const QString& type, const QDate& day);

// A reservation of a bed type without a bed that covers a day.
struct GenericReservation {
    int key = 0;
    QDateTime from;
    QDateTime to;
    QString patientCode; // empty without patient
    QString patientName;
};
// Every generic reservation of the type not cancelled whose calendar days cover the day, the
// one ending last first.
QList<GenericReservation> genericReservations(const QString& type, const QDate& day);

// ---- the availability queries

// The kinds of transit the two check boxes stand for, as a SQL list ("" when neither is ticked).
QString kindList(bool occupied, bool reserved);

// Held and total slots of a bed on a day of a period.
struct BedDay {
    int bed = 0;
    QString code;
    QString name;
    QDate day;
    int taken = 0;
    int total = 0;
};
// Beds without slots in the period give nothing; by bed name, bed, day.
QList<BedDay> periodSlots(const QString& type, const QDate& from, const QDate& to);

struct Bed {
    int key = 0;
    QString code;
    QString name;
};
// Every bed of the type, cancelled ones too, by name.
QList<Bed> typeBeds(const QString& type, bool withCancelled = true);

struct Transit {
    QString kind;
    QDateTime entry;
    QDateTime exit; // null while the stay is open
};
// The live current transits of the bed of the kinds that reach into the day; an open stay
// (no exit yet) reaches every day after its entry.
QList<Transit> dayTransits(int bed, const QDate& day, const QString& kinds);
// The 48 half-hours of the day that a transit covers: the half-hour's first minute lies from
// the entry to the exit, both included, an open stay running past the day.
QList<bool> halfHours(const QList<Transit>& transits, const QDate& day);

// A record of one bed over a period: its transits and reservations.
struct BedRecord {
    QString number; // the transit's or reservation's number
    QString kind;   // "ING", "TRA", "RES", "DES"
    QDateTime from;
    QDateTime to;
    QString patientCode;
    QString patientName;
};
// The transits of the bed of the ticked kinds ("ING", "TRA", "DES") and, with reservations
// ticked, its reservations not cancelled, that overlap the period; by start.
QList<BedRecord> bedRecords(const QString& bed, const QDate& from, const QDate& to, bool occupied, bool reserved);

// ---- the reservation query

struct Requirement {
    int key = 0;
    QString name;
};
// The requirements of the bed type, in their order.
QList<Requirement> typeRequirements(const QString& type);

struct ReservationRow {
    int key = 0;
    QString bedName;
    QDateTime from;
    QDateTime to;
    int patient = 0;
    QString patientName;
    QString coverage; // coverage name, three blanks, plan
    QString detail;
    QStringList requirements; // names of the requirements it asks for
};
// The reservations of the type not cancelled that reach into the day, by bed name (none first),
// start and key.
QList<ReservationRow> dayReservations(const QString& type, const QDate& day);

// ---- the bed board

struct BoardBed {
    int key = 0;
    QString code;
    QString name;
    bool hasSlots = false;
    int slotCount = 0;
    int taken = 0;
};
// Every bed of the type (cancelled ones too) by code, with its slots of the day.
QList<BoardBed> boardBeds(const QString& type, const QDate& day);
// The colour of a tile; 0 for a bed without slots that day (the template's colour).
int boardColour(const BoardBed& bed);

struct Occupant {
    int patient = 0;
    QString name;
    QString diagnosis; // the open admission's diagnosis, first 255 characters
};
// The patient holding slots of the bed that day, the earliest first; none when nobody does.
std::optional<Occupant> boardOccupant(int bed, const QDate& day);

// Writes a nursing note of the patient, outside the save lock: his open admission, the user's
// professional, the server's time, the text as typed and its rich text. False when the insert
// failed (already told).
bool Grab_nov(int patient, const QString& plain, const QString& rich, const QString& userKey, const QString& userName);

} // namespace velmor::inpatient
