#pragma once

// The appointment slots (TURNOS_PRIN, one row per slot of a professional's agenda, with its
// payment row TURNOS_LIQU) and the writers the appointment book uses. A slot's state is read from
// its columns; the only stored state word is its origin `esta_tur`:
//   free            paci_rgt is Null
//   given           paci_rgt is set (the booking group: paci_rgt, fech_tur_otor, usua_tur_otor, obse_tur)
//   confirmed       given and fech_tur_conf set
//   arrived         fech_tur_asis set, fech_tur_aten Null
//   in attention    fech_tur_aten set, fech_tur_sali Null
//   left            fech_tur_sali set
// `hora_tur` is "HH:mm" for a timed slot or an arrival order "00001"; lists sort it as text, so
// order numbers come first. `fech_tur` is the day at 00:00. Users are named by their login name.
#include "clinical/appointments/logic/availability.h"
// The book finds its patients by the number typed: their keys come from Paci_key.
#include "lookups/logic/patientkey.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor {

class SaveForm;

namespace turnos {

// Origin of a slot.
inline const QString& Generado = SlotGenerated;
inline const QString& Agregado = SlotAdded;

// Occupancy colours of a day of the month calendar (0: the day has no slots, no colour).
constexpr int ColorLibre = 12648384;            // slots, none booked
constexpr int ColorParcial = 12648447;          // some booked
constexpr int ColorCompletoAgregado = 16761087; // all booked, an extra slot among them
constexpr int ColorCompleto = 12632319;         // all booked, no extra slot

// The process the appointment book's saves run under in the save lock.
inline const QString Proceso = QStringLiteral("FRMTURN");

// The slots a calendar or a day list counts: a professional's by code, else a speciality's by
// code (every professional of it); neither counts nothing.
struct Effector {
    QString professional; // prof_prf
    QString speciality;   // espe_esp
    // The condition on PROFESIO_PRIN (alias p).
    QString condition() const;
};

struct DayCount {
    QDate day;
    int total = 0;  // count(esta_tur)
    int extra = 0;  // slots of origin "A"
    int booked = 0; // count(paci_rgt)
};

int Ocup_col(const DayCount& c);

// The counts of every day of the month with slots, by day.
QString Cale_sql(const Effector& e, int year, int month);
QList<DayCount> Cale_cnt(const Effector& e, int year, int month);
// The counts of one day (a day without slots gives zero counts).
DayCount Dia_cnt(const Effector& e, const QDate& day);
// The slots of a day with their professional and patient, in hour order: turn_rgt, prof_prf,
// nomb_prf, hora_tur, paci_pac, nomb_pac, obse_tur, usua_tur_otor, fech_tur_otor, esta_tur.
QString Dia_sql(const Effector& e, const QDate& day, bool freeOnly);

// Creates a free slot with its payment row, as one piece of work. A slot of that professional,
// day and hour that exists already (or is written meanwhile by another workstation) is kept as
// it is: 0 is returned then, and on a failure (told by the SQL layer).
int Turn_cre(int professional, const QDate& day, const QString& hour, const QString& origin);
// Removes a slot and its payment row when the slot is free; false when it is given or gone.
using velmor::Turn_eli;

// The slots of the professional's weekly scheme for one day (Sunday = 1 ... Saturday = 7):
// a line without a count is one slot at its hour, a line with a count n the order numbers 1 to
// n. Returns how many were created.
int Disp_dia(const QString& professional, const QDate& day);
// Removes the free slots of the professional on the day; returns how many.
int Disp_lib(const QString& professional, const QDate& day);

enum class Outcome {
    Done,
    Taken,   // the slot was given meanwhile ("Turno Ocupado !!")
    Free,    // the booking to cancel is gone ("Turno Vacio !!")
    Changed, // the slot holds another booking than the one shown
    Arrived, // the booking's arrival is recorded: undo it first
    Refused, // another save of this workstation is under way (told)
    Failed,  // a statement failed or the connection was lost: nothing was kept
};

// One line of a booking's charges: its row in the grid, the charge's code, the quantity.
struct BookedCharge {
    int row = 0;
    QString code;
    QString quantity;
};

// Gives a free slot to the patient of the number, with its history row and charges, inside the
// save lock; a slot given meanwhile is never overwritten. A patient key of 0 gives nothing.
Outcome Turn_grb(SaveForm* form, int slot, int patient, const QString& notes, const QList<BookedCharge>& charges);

// The booking a slot holds, as the cancel panel saw it.
struct Booking {
    int patient = 0; // 0: free
    QString givenAt; // fech_tur_otor as text
    QString givenBy; // usua_tur_otor
    bool arrived = false;
};
Booking Turn_lee(int slot);
// Cancels the booking read by Turn_lee, with its reason (empty for none), inside the save lock:
// the slot freed with its confirmation, the cancellation and history rows written, the booking's
// charges deleted.
Outcome Turn_cnc(SaveForm* form, int slot, const Booking& booking, const QString& reason);

// Moves the professional's bookings of a day to the same hours of another day, with their
// confirmation and charges; a target hour already given keeps its booking (the source stays), a missing one is
// created as an extra slot, and a booking whose arrival is recorded stays where it is.
// Returns the number of bookings moved (none while another save of this workstation is under
// way, told), -1 on a failure.
int Ocup_tra(SaveForm* form, const QString& professional, const QDate& source, const QDate& target);

// The waiting list of a professional: an entry added, an entry removed (false when it is gone).
bool Rese_agr(int professional, int patient, const QString& notes);
bool Rese_eli(int entry);
// The professional's entries, oldest first: trsv_rgt, paci_pac, nomb_pac, fech_tus, obse_tus, tele_pad.
QString Rese_sql(const QString& professional);

// The patient's last 25 appointments: turn_rgt, prof_prf, fech_tur, hora_tur, nomb_prf.
QString Hist_sql(const QString& number);

// What the book's patient panel shows of a patient: bookings (cancellations included),
// cancellations, absences (slots before now without arrival), the coverage text and the
// coverage and plan.
struct PatientRecord {
    int requested = 0;
    int cancelled = 0;
    int absent = 0;
    QString coverageText;
    QString coverage; // obra_rgt
    QString plan;     // plan_obp
};
PatientRecord Paci_cmp(const QString& number);

} // namespace turnos
} // namespace velmor
