#pragma once

#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace velmor {

// Admissions (INTERNAC_PRIN with INTERNAC_DETA): a patient entering as an inpatient ("I") or an
// ambulatory patient ("A"), in a bed for a period whose end is the expected exit, with its charges
// of origin "INT". While the stay is open the patient's inte_rgt points to it and plaz_rgt to the
// bed whose slots of the period the patient holds ("O").

inline const QString AdmissionOrigin = QStringLiteral("INT");
inline const QString Inpatient = QStringLiteral("I");
inline const QString Ambulatory = QStringLiteral("A");

// The highest admission number stored, plus `step`, eight digits; "" when exhausted (Nume_max).
QString Admi_ult(int step);

// An admission as the save and the slots see it.
struct Admission {
    int key = 0;     // inte_rgt; 0 when there is none
    int patient = 0; // paci_rgt
    int bed = 0;     // plaz_rgt of the detail; 0 for none
    QString kind;    // tint_int
    QDateTime from, to;
    bool cancelled = false;
    bool open = false; // the patient's open admission is this one
};
Admission Admi_lee(const QString& number);

// "Paciente ya Internado (Admisión Nº <n>) !!" when the patient (paci_pac) has an open admission
// other than `number`; "" otherwise.
QString Admi_ocu(const QString& patient, const QString& number);

// What the save writes besides the bound columns.
struct AdmissionSave {
    QString action = {};
    Admission wanted = {};               // key, patient, bed, kind and period as the form holds them
    Admission stored = {};               // the admission as stored before an edit (none for "Nuevo")
    bool occupy = false;                 // the availability option: the bed's slots of the period are held
    bool moves = false;                  // the save frees and takes the bed's slots (Admi_mue)
    QString diagnosis = {}, detail = {}; // the plain texts of the two rich texts
    QString presumptive = {};            // as typed
    int statistical = 0;                 // diag_rgt, 0 for none
    QString chargeDate = {};             // fech_ara as an SQL literal
    bool withCharges = true;
    QList<VoucherChargeLine> lines = {};
    QList<ChargeLine> priced = {}; // the same lines, for the coverage limits
    QString patientNumber = {};    // paci_pac
    QString number = {};           // inte_int as it stands (the new one once numbered)
};

// Inside the save lock, before anything is written: why the admission cannot be saved ("" when it
// can): liquidated charges, then for a new or open stay the patient admitted elsewhere or the bed
// taken over the period, then a line over the coverage limits.
QString Admi_why(const AdmissionSave& s);

// Whether the save gives the stay's slots back and takes those of the form's bed and period: a new
// stay does; an edit does only while its stay is open, the patient still lies in the stay's own bed,
// the form keeps that bed and no transit or extension into another bed has placed him since the
// stay began. After one the patient's bed and slots are the transits' (back in the first bed
// too): an edit then rewrites the admission's own columns and leaves them as they are.
bool Admi_mue(const AdmissionSave& s);

// Frees what the stored admission holds while it is the patient's open one: the patient's slots of
// the stored bed and period, and his links (a stay that is cancelled or deleted). A closed stay
// keeps its history.
bool Admi_lib(const Admission& stored);

// An edit that moves the stay (Admi_mue), or gives it to another patient, first gives back what
// the stored one held (Admi_lib), so that the checks see the bed as the save leaves it.
bool Admi_dev(const AdmissionSave& s);

// "Nuevo" and "Abrir", once the bound columns are written: the record date and user, the plain
// texts and the period, the patient's diagnoses and the charges; for a new or open stay also the
// patient's link, and for a save that moves the stay the bed's slots and the patient's bed (an
// edit has freed the stored ones first, Admi_dev).
bool Admi_grb(const AdmissionSave& s);

// "Anular": cancels an admission in force (its slots and the patient's links are freed) or
// restores a cancelled one, linking the patient again; a restore is refused (why in *refused) when
// the patient was admitted again meanwhile.
bool Admi_anu(const QString& number, QString* refused);

// "Eliminar": refused (why in *refused) while a discharge, an extension, a transit, a surgery or a
// medical indication belongs to the stay; else the rows, the charges, the slots and the
// patient's links go.
bool Admi_eli(const QString& number, QString* refused);

// The data rows of the admission sheet: row 1 (14 texts, the typed admission diagnosis last, in
// column N) and row 2 (25 texts, the age at `today`
// in column T as `age`); not found when the admission, its detail, its patient's detail or the
// user who saved it is missing.
struct AdmissionSheet {
    QStringList first, second;
    int age = 0;
    bool found = false;
};
AdmissionSheet Admi_hoj(const QString& number, const QDate& today);

} // namespace velmor
