#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

// Reservations (RESERVAS_PRIN with RESERVAS_DETA and RESERVAS_REQU): a patient, a bed type, a bed
// of it or none, a period and the requirements asked for. A reservation with a bed holds that
// bed's slots of the period for the patient ("R") while it is in force.

inline const QString ShortStay =
    QStringLiteral("Fecha y Hora de Egreso Deben Ser Mayores que las de Ingreso en por lo Menos 30 Minutos !!");

// The number of a voucher (a reservation, a disabling) typed in its box: eight digits ("12" is
// 00000012, text that is no number 00000000).
QString Nume_och(const QString& typed);
// The highest number stored, plus `step` (1 for a new reservation, 0 to reach the latest one); ""
// when exhausted (Nume_max).
QString Rese_ult(int step);

// The period's whole minutes are at least 30.
bool longEnough(const QDateTime& from, const QDateTime& to);

// What a reservation keeps besides its main row's bound columns.
struct Reservation {
    int key = 0;     // rese_rgt
    int patient = 0; // paci_rgt
    int bed = 0;     // plaz_rgt; 0 for the bed type alone
    QDateTime from, to;
    QList<int> requirements; // rtpl_tpq of the bed type's requirements asked for
};

// The stored reservation of the number (key 0 when there is none); `cancelled` tells whether it is.
Reservation Rese_lee(const QString& number, bool* cancelled = nullptr);
// The requirement numbers stored for the reservation.
QList<int> Rese_req(int key);

// Inside the save lock, before its rows are written: why the reservation cannot be saved so
// ("" when it can). The bed must be free of other patients and not disabled over the period.
QString Rese_why(const Reservation& wanted);
// Frees the slots the stored reservation holds (none when it is cancelled).
bool Rese_lib(const QString& number);
// Writes the period and the requirements of the saved reservation and marks its bed's slots.
bool Rese_grb(const Reservation& r);
// "Anular": cancels a reservation in force (its slots were freed) or restores a cancelled one,
// marking its slots again; a restore is refused (why in *refused) when another stay took them.
bool Rese_anu(const QString& number, QString* refused);

} // namespace velmor
