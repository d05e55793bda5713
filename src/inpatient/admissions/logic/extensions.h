#pragma once

// The stay extensions (PRORROGA_PRIN with PRORROGA_DETA): an open admission's expected exit moved
// to a new one, the bed's slots of the added period (from the previous to the new expected exit)
// occupied by the patient. An extension of a stay already closed (discharged, or the patient
// admitted again since) keeps only its own rows: it never moves the real exit nor touches the
// slots or the bed of a later stay.
#include <QDateTime>
#include <QString>

namespace velmor {

// The highest extension number stored plus `step`, eight digits; "" when exhausted (Nume_max).
QString Pror_ult(int step);

struct Extension {
    int key = 0;       // pror_rgt; 0 when there is none
    int admission = 0; // inte_rgt
    int patient = 0;   // paci_rgt
    int type = 0;      // tpla_rgt; 0 for none
    int bed = 0;       // plaz_rgt; 0 for none
    QDateTime before;  // fech_pgd_ante: the expected exit it moved from (invalid for none)
    QDateTime after;   // fech_pgd_fina: the new expected exit
    bool cancelled = false;
};

// The stored extension of the number.
Extension Pror_lee(const QString& number);

// The admission is still the patient's open stay: linked from the patient, without a discharge
// in force.
bool Pror_abi(int admission, int patient);

// Inside the save lock: why the bed cannot take the added period ("" when it can, or when the
// save takes no slot: an edit whose bed is not the patient's current one).
QString Pror_why(const Extension& e, bool isNew);

// Before an "Abrir", "Anular" or "Eliminar" of the extension stored under the number: the slots
// of its stored period are freed while its stay is open and the bed now chosen (`bed`) is the
// patient's current bed.
bool Pror_lib(const QString& number, int bed);

// Writes the saved extension (key) and, while its stay is open, moves the admission's expected
// exit (unless a later extension in force has moved it since) and occupies the added period of
// the bed (on "Nuevo", or when the bed is the patient's current one), which becomes the patient's
// bed. `reason` and `detail` are plain texts.
bool Pror_grb(const Extension& e, bool isNew, const QString& reason, const QString& detail, const QString& user);

// "Anular": toggles the cancellation; the expected exit stays where the extension put it.
bool Pror_anu(const QString& number);
// "Eliminar": the extension and its detail are deleted; the patient's slots of its period are
// freed while its stay is open.
bool Pror_eli(const QString& number);

} // namespace velmor
