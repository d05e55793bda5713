#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The listings of the inpatient side: admissions, current inpatients, stay extensions,
// discharges, medical indications and stays inside a period. Each mode runs one statement and
// gives its rows as the list shows them, cell 0 the hidden key (the patient's name in "PIN"),
// followed by a total row whose cell 0 is empty.
namespace velmor::inpatient {

// What a mode lists, how its list looks and which record form a row opens.
struct InpatientMode {
    QString code;       // "ADM", "PIN", "PRG", "ALT", "IND", "RES"
    QString caption;    // the form's caption in the mode
    QString columns;    // the list's column spec
    QStringList frames; // the parameter frames shown
    int keyColumn = 0;  // the list column holding the record's key
    QString form;       // the record form a row opens, and its key box
    QString box;
    QString numberSql; // reads the record's number, followed by the key
    int sheet = 0;     // the export's sheet
    int exported = 0;  // list columns 1 to this one are exported
};
// The mode of a code; nullptr for a code outside the six.
const InpatientMode* inpatientMode(const QString& code);

struct InpatientFilter {
    QDate from;
    QDate to;
    int coverage = 0;        // 0: every coverage
    int professional = 0;    // 0: every professional ("IND")
    bool ambulatory = false; // "PIN": ambulatory admissions too
};

// The statement of the mode.
QString Cint_sql(const InpatientMode& mode, const InpatientFilter& filter);
// The rows of the mode, the total row last. A row's type ("I" or "A") is kept for the icon of
// "ADM" in `types`, one per data row, when given.
QList<QStringList> Cint_rows(const InpatientMode& mode, const InpatientFilter& filter, QStringList* types = nullptr);

// The days a stay from `start` to `end` spent in the period of days `first` to `last`: 1 for a
// stay that begins and ends on one day; else the whole hours from the later of the first day at
// 12:00 and the start to the earlier of the last day at 23:59 and the end, each cut to its hour,
// as whole days plus one; 0 when no hour is left.
int Dias_res(const QDateTime& start, const QDateTime& end, const QDate& first, const QDate& last);

} // namespace velmor::inpatient
