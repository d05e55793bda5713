#pragma once

// Prescriptions (RECETAS_PRIN with its texts RECETAS_DETA and its medicine lines RECETAS_MEDI):
// a numbered clinical voucher whose charges are the "REC" tariffing pair named by its key. The
// prescription form writes them here, inside its save lock.
#include "masters/logic/vouchercharges.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

inline const QString PrescriptionOrigin = QStringLiteral("REC");

// A typed prescription number as eight digits ("12" is 00000012, text that is no number 00000000).
QString Rece_och(const QString& typed);
// The highest number stored (cancelled prescriptions included) plus `step`; "" when it would not
// fit the eight characters of the column.
QString Rece_ult(int step);
// The key of the prescription of that number; 0 when there is none.
int Rece_key(const QString& number);

// One medicine line as the grid gives it: its row number is its sequence.
struct PrescriptionLine {
    int row = 0;
    QString code;         // medi_rem; empty on a free-text line
    QString presentation; // prsn_rem
    QString detail;       // deta_rem, the free text
    QString dose;         // dosi_rem
};

// What the form writes of a prescription.
struct Prescription {
    QString patient;      // paci_pac
    QString professional; // prof_prf
    int institution = 0, episode = 0, diagnosis = 0;
    QString presumptive; // diag_rec_pres
    QString pharmacy;    // farm_rec
    QString detail, detailRich;
    QDate date; // the date shown, which dates the charges
    QList<PrescriptionLine> lines;
    // The charges are written only while the charges frame is shown; otherwise they stay.
    bool charges = true;
    QList<VoucherChargeLine> chargeLines;
};

// Inside the save lock: the next number taken, and the new prescription's rows inserted with it.
// Returns the key (0 when a statement failed or no number fits); `number` receives the number.
int Rece_nue(QString* number);
// Inside the save lock: the prescription's row, texts, lines and (when asked) charges written,
// and the patient's diagnosis. Lines kept at their row with the same medicine and presentation
// keep what was recorded on them (authorisation, result).
bool Rece_grb(int key, const Prescription& p, const QString& user);
// Cancels the prescription, or reactivates a cancelled one; its charges follow, so that a
// cancelled prescription is never billed.
bool Rece_anu(int key);
// Removes the prescription with its texts, lines and charges.
bool Rece_bor(int key);

// A stored line for the grid.
struct PrescriptionRow {
    int row = 0;
    QString code, presentation, name, presentationName, detail, dose;
};
QList<PrescriptionRow> Rece_lin(int key);

// The patient's earlier medicine lines, newest prescription first (cancelled ones included; lines
// of prescriptions without a professional are left out).
struct MedicineHistory {
    QString number;
    int line = 0;
    QDateTime date;
    QString medicine, presentation, dose, professional;
};
QList<MedicineHistory> Rece_hme(int patient);

// The voucher's data as the print template takes it: the prescription row (A to K), the patient
// row (A to Y, the age a number) and one row per line (A to F). Empty rows when not found.
struct PrescriptionPrint {
    QVariantList head, patient;
    QList<QStringList> lines;
};
PrescriptionPrint Rece_imp(const QString& number);

// ---- medicines authorised per coverage (OBRASOCI_MEDI) ----

// One line of a coverage's list as its grid shows it.
struct AuthorisedMedicine {
    QString code, name, presentation, presentationName;
};
// The coverage's list, by medicine and presentation names.
QList<AuthorisedMedicine> Obme_lee(int coverage);
// The range fill: the stored lines outside [from, to] (by medicine name) with the vademecum's
// medicines inside it, each with its presentations when `presentations`.
QList<AuthorisedMedicine> Obme_ran(int coverage, const QString& from, const QString& to, bool presentations);
// Inside the save lock: the coverage's list replaced by the lines, numbered from 1.
bool Obme_grb(int coverage, const QList<AuthorisedMedicine>& lines);
// The most lines a list keeps (its sequence is a smallint).
inline constexpr int MaxAuthorisedLines = 32767;

// The 157-character line of the list file for a grid line, from the vademecum's records (the
// grid's own texts when the vademecum no longer holds the medicine or presentation).
QString Obme_lin(const AuthorisedMedicine& line);
// A line of the list file back into a grid line. The file keeps six characters of the
// seven-character code: the medicine whose code begins with them and whose name is the line's
// gives the whole code back, else the six stay as read.
AuthorisedMedicine Obme_par(const QString& line);
// The list file written (an existing file replaced only when all went well) and read back, in
// the code page of the vademecum's files, lines ending in CR LF. False with a Spanish reason.
bool Obme_exp(const QString& path, const QList<AuthorisedMedicine>& lines, QString* error);
bool Obme_imp(const QString& path, QList<AuthorisedMedicine>* lines, QString* error);

} // namespace velmor
