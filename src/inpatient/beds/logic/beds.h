#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velmor {

// The bed slots of PLAZAS_DISP: one row per bed and slot start, free (no patient), occupied "O"
// or reserved "R". A slot belongs to a period when its start lies between the period's start and
// end, both included; times are taken to the minute.

inline const QString BedTaken = QStringLiteral("Plaza no Disponible en el Período Indicado !!");
inline const QString SlotOccupied = QStringLiteral("O");
inline const QString SlotReserved = QStringLiteral("R");

// The slot length a bed or bed type keeps for what was typed: the whole minutes, 30 at least (text
// that is no number read whole, an exponent or mixed separators included, counts as 0).
int slotMinutes(const QString& typed);

// Why the bed cannot take the patient (paci_rgt) over the period: another patient holds one of its
// slots in it, or a disabling in force overlaps it. "" when it can; a bed key of 0 (no bed) always
// can. A failed read counts as taken, so that nothing is placed on a guess.
QString Disp_why(int bed, const QDateTime& from, const QDateTime& to, int patient);

// Disp_pla: true when the bed is not available for the action ("Nuevo" and "Abrir" only are
// checked); the reason has been shown (critical). Run it inside the save lock, just before the
// slots are marked, so that no other workstation places a patient in between.
bool Disp_pla(const QString& action, int bed, const QDateTime& from, const QDateTime& to, int patient);

// Sets the patient and the state on the bed's existing slots of the period. Slots of another patient
// are never touched; a reservation ("R") leaves the patient's own occupied slots as they are, while
// an occupation ("O") takes over the patient's own reserved ones.
bool Marc_pla(int bed, const QDateTime& from, const QDateTime& to, int patient, const QString& state);
// Frees the bed's slots of the period that hold the patient in the state, with their requirement
// rows; the slots of other patients and of the patient's other stays stay as they are.
bool Libe_pla(int bed, const QDateTime& from, const QDateTime& to, int patient, const QString& state);

// Frees every slot the patient holds from `from` on (to the minute), before `before` when it is
// valid, on any bed and in any state, with their requirement rows: the end of a stay.
bool Libe_des(int patient, const QDateTime& from, const QDateTime& before = {});

// The beds a generation or removal works on: one bed by key, or a painted multi-selection of
// codes (plaz_pla, as Filt_sel reads it).
struct BedChoice {
    int bed = 0;
    QString selection = {};
    bool empty() const;
};

// The first minute and the last one (23:59) of a period of days.
QDateTime periodStart(const QDate& first);
QDateTime periodEnd(const QDate& last);

// Removes the free slots of the chosen beds over the days, with their requirement rows; occupied
// and reserved slots stay.
bool Remo_pla(const BedChoice& beds, const QDate& first, const QDate& last);
// Regenerates the chosen beds' slots over the days: the free ones are removed, then a free slot is
// added at every start (from the first day's 00:00, one step of the bed type's slot length after
// another, while before the last day's 23:59) where the bed has none, and every admitted patient
// takes the free slots of his current bed inside his admission. Beds without a type or whose type
// has no slot length get no slots.
bool Gene_pla(const BedChoice& beds, const QDate& first, const QDate& last);

// The transits (admissions, transfers, exits and bed disablings) share one sequence: the highest
// number of the whole table plus `step`, eight digits; with `kind` only that kind's highest. ""
// when exhausted (Nume_max).
QString Tran_ult(int step, const QString& kind = {});

// Whether a stay still holds a slot of the bed, or of a bed of the type: such a bed or type is not
// deleted. A failed read counts as held.
bool Plaz_ocu(int bed);
bool Tpla_ocu(int type);
// The bed the patient lies in now (PACIENTE_PRIN.plaz_rgt); 0 for none.
int Plaz_pac(int patient);
inline const QString HeldRefusal = QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las "
                                                  "Reglas de Integridad Relacional (PLAZAS OCUPADAS O RESERVADAS) !!");

} // namespace velmor
