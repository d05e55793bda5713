#pragma once

// The statistical diagnoses (DIAGNOST_PRIN) and the charges admitted for each (DIAGNOST_CARG).
#include <QList>
#include <QString>

namespace velmor {

struct AdmittedCharge {
    QString kind; // tcrg_crg
    QString code; // carg_crg
    QString name;
    int quantity = 0;
};

// The diagnosis's admitted charges in the order of their rows; a line whose charge no longer
// exists is left out.
QList<AdmittedCharge> Diag_car(const QString& code);

struct AdmittedRow {
    int row = 0; // the grid row it was saved from
    QString code;
    int quantity = 0;
};

// Inside the save: replaces the diagnosis's admitted charges by the rows; a code that names no
// charge is stored without its charge. False when a statement failed.
bool Diag_grb(int diagnosis, const QList<AdmittedRow>& rows);

// The search of the master's code box: the code the master keeps (diag_dia) first, by the
// beginning of the code or of the name, as the search window takes a statement ("#tecl#").
QString Diag_bus();

// The tables whose rows name a diagnosis by its key, searched in this order before a deletion.
QString Diag_ref();

} // namespace velmor
