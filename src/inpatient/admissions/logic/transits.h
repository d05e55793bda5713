#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The patients' transits through the beds: an entry ("ING"), a transfer ("TRA") or an exit
// ("EGR"). A transit fulfils the one it supersedes (tran_tra_cump): an entry the patient's latest
// planned admission ("RES"), a transfer or an exit the patient's latest entry or transfer. Only
// pending transits (not fulfilled, not cancelled) are listed as future admissions and exits.
namespace velmor::inpatient {

inline const QString ShortTransit =
    QStringLiteral("Fecha y Hora de Egreso Deben Ser Mayores que las de Ingreso en por lo Menos 30 Minutos !!");

// Whether the exit lies less than 30 whole minutes after the entry (an exit before it too).
bool Peri_cor(const QDateTime& entry, const QDateTime& exit);

// The patient's current bed with its type, and the start of the last slot the patient holds in
// any bed; none without a current bed or a slot held.
struct CurrentBed {
    int type = 0;
    int bed = 0;
    QDateTime lastSlot;
};
std::optional<CurrentBed> Plaz_act(int patient);

// What a transit save writes besides the record's own columns.
struct TransitMove {
    QString number;
    QString kind;
    int patient = 0;
    QDateTime entry;
    QDateTime exit;
    int destination = 0; // the destination bed, 0 for none
    int origin = 0;      // the origin bed shown, 0 for none
    bool moves = true;   // the save moves the patient into the destination (Tran_mue)
};

// Whether a re-save of the stored transit of the number moves the patient again: it is his latest
// entry or transfer in force, of his open stay, he still lies in its destination bed and no
// extension of the stay in force reaches past its exit. One superseded since (a later transfer, an
// extension, a new stay) rewrites its own columns and marks only: the slots and the bed are those
// of what came after it.
bool Tran_mue(const QString& number);

// After "Nuevo" or "Abrir" has written the row: the marks of the fulfilled transit set again (an
// earlier transit of the patient, never a later one), and with a destination bed, when the save
// moves him, the patient moved into it: his slots after the entry freed in every bed, the
// destination's slots of the period taken, the destination his current bed.
bool Tran_grb(const TransitMove& t);
// Before "Eliminar" deletes the rows: the patient's slots of the destination in the period freed,
// the origin bed shown back as his current bed while he still lies where the transit took him
// (`moves`), the transit it fulfilled pending again.
bool Tran_eli(const TransitMove& t);

// A row of the future admissions ("ING") or exits ("EGR") as listed.
struct FutureTransit {
    QString kind;
    QString number;
    QDateTime entry;
    QDateTime exit;
    QString typeName;
    QString bedName;
    QString patient;
    QString patientName;
    QString coverage;
    QDateTime granted;
    QString grantedBy;
};
// The pending transits of the mode from `today` on, restricted by the paintings of bed types
// (tpla_tpl) and beds (plaz_pla) as the painting dialog keeps them; the default paintings take
// every type and bed.
QList<FutureTransit> Cons_tra(const QString& mode, const QDate& today, const QString& types, const QString& beds);

inline const QString AllTypes = QStringLiteral("not ('')##nomb_tpl##");
inline const QString AllBeds = QStringLiteral("not ('')##nomb_pla##");

} // namespace velmor::inpatient
