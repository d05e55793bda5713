#pragma once

// The clinical history of one patient, assembled from every clinical event: one grid row per
// event (kind letter and number, by which the callers open it) and the same history as a
// document for reading. It only reads the database.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velmor {

struct HistoryRequest {
    QString patient;      // paci_pac
    QString professional; // prof_prf of the one the history is shown for: others' dates are shaded
    int diagnosis = 0;    // diag_rgt; 0 is no filter
    int episode = 0;      // epis_rgt; 0 is no filter
    // Every kind of event and a whole document; else the attentions only, appended as plain text.
    bool full = true;
    QDate today; // the age's reference; today when not valid
};

// One grid row: five cells ("T.", the hidden number, the letter again, "Fecha", "Detalle"), the
// back colours of some cells (column to system colour) and the height in twips.
struct HistoryRow {
    QStringList cells;
    QMap<int, int> colors;
    int heightTwips = 0;
};

struct HistoryResult {
    bool found = false;     // a patient with that number
    QList<HistoryRow> rows; // the patient's header row first when found, then one row per event
    // Full mode: the whole document as Qt rich text, replacing the box's content.
    QString document;
    // Attentions-only mode: plain text to append to what the box already holds.
    QString appended;
};

// The grid's columns; the second, with no heading, carries the event's number.
QString Hist_col();
inline constexpr int HistHeaderColor = 16777152;       // the patient's header row
inline constexpr int HistOtherProfessional = 14737632; // the date of another professional's event
inline constexpr int HistStandardRow = 240;            // twips of a one-line row at 8 points
inline constexpr int HistFontPoints = 8;

// Armahist: the history the request asks for. A blank or unknown number gives no rows, and in
// full mode the empty document.
HistoryResult Armahist(const HistoryRequest& request);

} // namespace velmor
