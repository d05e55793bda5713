#pragma once

// The medicine grid of the prescription form (Medi_hoj): one medicine per row, coded (medicine
// and presentation looked up in the vademecum) or as a free text, with its dose.
#include "clinical/prescriptions/logic/prescriptions.h"

#include <QObject>

class QComboBox;
class QKeyEvent;
class QTableWidget;

namespace velmor {

class Sheet;

class ReceMedicines : public QObject {
public:
    enum Column { Code, Presentation, Name, PresentationName, Free, Dose };

    // The grid as a child of `parent`; `coverage` filters the medicine search.
    ReceMedicines(QWidget* parent, QComboBox* coverage);

    QTableWidget* grid() const { return Medi_hoj; }
    // The stored lines at their rows, then the empty rows.
    void show(const QList<PrescriptionRow>& rows);
    // Free entry shows only the free text and the dose.
    void setFreeEntry(bool free);
    // The rows that are lines: a code whose medicine was found, or a free text.
    QList<PrescriptionLine> lines() const;
    // A code that the column cannot hold, as its row (0 when none).
    int tooLong() const;
    void commit();

private:
    bool key(QKeyEvent* k);
    void Line_med(int row, int column);

    QTableWidget* Medi_hoj;
    Sheet* sheet_;
    QComboBox* coverage_;
};

} // namespace velmor
