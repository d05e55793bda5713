#pragma once

// The discharges (INTEALTA_PRIN with INTEALTA_DETA): the end of a patient's stay. A discharge
// in force closes its admission: the exit is its expected exit, the patient's links to the
// admission and the bed are cleared and every slot the patient holds from the exit on is free.
// Cancelling or deleting it opens the stay again, unless the patient has begun another since.
#include <QDateTime>
#include <QString>

namespace velmor {

inline const QString DischargeOrigin = QStringLiteral("INA");
inline const QString NotAdmitted = QStringLiteral("Paciente no Internado !!");
// The patient's stay was closed by the discharge of the number meanwhile.
QString Alta_dup(const QString& number);

// The highest discharge number stored plus `step`, eight digits; "" when exhausted (Nume_max).
QString Alta_ult(int step);

struct Discharge {
    int key = 0;       // inta_rgt; 0 when there is none
    int admission = 0; // inte_rgt; 0 for none
    int patient = 0;   // paci_rgt
    QDateTime exit;    // fech_iad_fina
    bool cancelled = false;
};

// The stored discharge of the number.
Discharge Alta_lee(const QString& number);

// The patient's open admission (inte_rgt of PACIENTE_PRIN); 0 when not admitted.
int Inte_abi(int patient);

// Inside the save lock, before a new discharge is written: why the patient cannot be discharged
// ("" when he can): he is no longer admitted, or his open admission has a discharge in force.
QString Alta_why(int patient);

// Writes the exit and the texts of the saved discharge (key) and, when it is in force, closes
// its stay. `diagnosis` and `detail` are the plain texts of its rich boxes.
bool Alta_grb(const Discharge& d, const QString& diagnosis, const QString& detail);

// "Anular": a discharge in force is cancelled and its stay opened again; a cancelled one is
// restored and closes its stay again, refused (why in *refused) when the admission has another
// discharge in force meanwhile.
bool Alta_anu(const QString& number, QString* refused);
// "Eliminar": the discharge, its detail and its charges are deleted; its stay opens again.
bool Alta_eli(const QString& number);

} // namespace velmor
