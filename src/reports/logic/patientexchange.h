#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The patients of a coverage as an exchange workbook takes and gives them.
namespace velmor {

// A new patient of the code with its detail and picture rows; its key, or nothing when a
// statement failed.
std::optional<QVariant> Paci_alt(const QString& code);

// A workbook row's values for the patient; a Null value keeps what the patient has.
struct PatientRow {
    QVariant key = {};
    QVariant name = {}, affiliate = {}, documentKind = {}, document = {}; // document: a whole number
    QVariant registered = {}, discharged = {}, born = {};                 // ISO dates
    QVariant sex = {};
    QVariant coverage = {}; // obra_rgt
    QVariant user = {};     // who imports
};
// Writes the row onto the patient: it joins the coverage (without a plan), its appointment
// confirmation is reset and its registration stamped. False when a statement failed.
bool Paci_act(const PatientRow& row);

// The coverage's patients for the workbook, by name: code, name, document kind and number;
// nothing when they cannot be read.
std::optional<QList<QList<QVariant>>> Paci_exp(const QString& coverage);

} // namespace velmor
