#pragma once

// What the clinical history's workbook holds: the patient's identity and coverage in one row,
// and every attention with its statistical values, study request with its practices and
// prescription with its medicines, oldest first. Cancelled events are left out and no filter of
// the browser applies.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

struct HistoryExportLine {
    QString date; // column A: the attention's date and time; empty on the other lines
    QString text; // column B
};
// One event; a change of date from the event before is marked with a dotted line.
struct HistoryExportEvent {
    int kind = 0; // 1 attention, 2 its statistical values, 3 study request, 4 prescription
    QDateTime date;
    QList<HistoryExportLine> lines;
};
struct HistoryExport {
    bool found = false;
    QList<QVariant> patient; // the 24 values of columns A to X, column T always empty
    QList<HistoryExportEvent> events;
};

HistoryExport Hist_exp(const QString& patientNumber);

} // namespace velmor
