#pragma once

// The additional-charges entries ("Ingreso Manual"): charges of a patient that no clinical voucher
// produced, numbered with eight digits and kept as a charge header of origin "ADI" whose lines
// the authorisation, the reassignment and the liquidations treat like every other voucher's.
#include "masters/logic/vouchercharges.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velmor {

namespace additional {
inline const QString Origin = QStringLiteral("ADI");
inline const QString Kind = QStringLiteral("Ingreso Manual");
inline const QString NumbersExhausted = QStringLiteral("Se Agotó la Numeración de Ingresos Manuales !!");
} // namespace additional

// The highest entry number plus `step`, eight digits; "" when exhausted.
QString Manu_ult(int step);
// A typed number as the entry is read by, eight digits ("00000000" for no number).
QString Manu_och(const QString& typed);
// The entry's key by its number; 0 when none.
int Manu_key(const QString& number);

// A stored entry as the form shows it.
struct AdditionalRecord {
    int key = 0;
    QString patient, patientName;
    QString professional, professionalName; // the entry's own (its creator's)
    QDateTime date;                         // fech_man
    QDate service;                          // fech_man_pres; invalid when Null
    int admission = 0;
    QString detailRich;
    QString savedBy;
    QDateTime savedAt;
    bool cancelled = false;
    bool authorised = false; // its charge header carries an authorisation
    QList<ChargeRow> lines;  // its "ADI" lines, in their sequence
};
std::optional<AdditionalRecord> Manu_lee(const QString& number);

// The professional linked to the user (usua_rgt): code and name; empty when none.
QPair<QString, QString> Manu_prf(int user);

// The entry as it is written.
struct AdditionalData {
    QString patient;      // paci_pac
    QString professional; // prof_prf of the entry (Prof_trb); empty for none
    QDate service;        // invalid: Null
    int admission = 0;    // inte_rgt; 0 for none
    QString detail, detailRich;
    // What "Autorizado" asks of the charges: a box left as it was loaded keeps who authorised
    // them and when; ticked now, the saver authorises them; unticked now, it is withdrawn.
    enum class Authorisation { Keep, Stamp, Clear };
    Authorisation authorisation = Authorisation::Keep;
    QString user;
    bool charges = true; // the charges frame is shown: its lines are written
    QList<VoucherChargeLine> lines;
};

// Inside the caller's save: a new entry with the next number (written to `number`) and its detail
// row; its key, 0 when the numbering is exhausted or a statement failed.
int Manu_nue(QString* number);
// Inside the caller's save: the entry's header and detail, and (with `charges`) its charges
// written anew; a header cancelled stays out of billing.
bool Manu_grb(int key, const AdditionalData& d, bool replace);
// Inside the caller's save: "Anular" toggles the entry's cancellation, its charges with it.
bool Manu_anu(int key);
// Inside the caller's save: the entry removed with its detail and its charges.
bool Manu_eli(int key);

} // namespace velmor
