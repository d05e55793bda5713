#pragma once

#include <QDate>
#include <QMap>
#include <QString>

namespace velmor {

// Edad_fnc: the age in whole years on the reference day of a birth date written dd/mm/yyyy. An
// empty (or unreadable) birth date counts as the reference day; an age below 0 or above 999
// gives 0.
int Edad_fnc(const QString& birth, const QDate& reference);

// The admission a clinical voucher names once saved, as the value of its inte_rgt column
// (`column`) in the statement that writes it: a new voucher, or one given to another patient,
// takes the patient's (paci_rgt) open admission at this moment, none when he is not admitted; one
// saved again for the patient it had (`stored`, 0 for a new one) keeps the admission it names, so
// that its charges stay on the bill they were on.
QString Inte_vou(const QString& column, int stored, int patient);

// What the patient look-up reads of the patient it finds.
struct PatientFound {
    QString number;      // paci_pac; empty: no patient found
    QString name;        // nomb_pac
    bool byName = false; // found by the beginning of the name, not by the exact number
    bool cancelled = false;
    bool hasAlerts = false;
    QDate coveredUntil; // the last day of the coverage period; invalid when it has no end

    bool found() const { return !number.isEmpty(); }
};

// Paci_bus: the patient with exactly the number typed, or else the first in name order whose
// name begins with the text (a % or _ typed is itself, not a wildcard). Nothing found, or a failed
// read (already told by the SQL layer), gives an empty result.
PatientFound Paci_bus(const QString& typed);

// Automatic patient numbering is on: the "GENERALES" product parameters hold "A".
bool Paci_aut();

// The next automatic patient number: the highest stored number that is a whole number, plus
// one, without leading zeros ("1" when there is none). A number changed by hand to something
// else (letters, a sign) is passed over, so it cannot stop the numbering. Empty when the read
// failed (already told by the SQL layer).
QString Paci_sig();

// The file location proposed for a new patient of that name: the name's first character and the
// highest stored location of that character plus one, in five digits (A00041 gives A00042; a
// character without locations gives its 00001; an empty name gives 00001).
QString Ubic_sig(const QString& name);

// The patients' profiles: the attributes of area "PAC" with their categories, row i standing for
// the attribute coded i in four digits. Perf_cod(i) is that code; Perf_cnt() the number of rows
// shown (every "PAC" attribute, cancelled ones too); Perf_cat(i) the query of the row's active
// categories (code, name) by name; Perf_tit(rows) the caption of each active attribute's row up
// to `rows`: its name's first letter as stored, the rest in lower case, then " :".
QString Perf_cod(int row);
int Perf_cnt();
QString Perf_cat(int row);
QMap<int, QString> Perf_tit(int rows);

} // namespace velmor
