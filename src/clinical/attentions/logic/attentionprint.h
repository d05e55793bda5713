#pragma once

// What the print of a stored attention writes, without the workbook: the rows of the full print,
// of the heading pass and the lines of the evolution note, each value as its text.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace velmor {

// The start line typed in Posi_trb: the number its text begins with (a sign and decimals
// allowed), 0 when it begins with none.
double Posi_num(const QString& typed);
// The text Posi_trb keeps on leaving it: that number as a whole one, without blanks.
QString Posi_txt(const QString& typed);

struct AttentionSheet {
    bool found = false;
    QStringList attention;         // full print: sheet 2 row 2, A:H; heading: sheet 3 row 1, A:G
    QStringList patient;           // full print: sheet 2 row 4, A:V; heading: sheet 3 row 2, A:Y
    QList<QStringList> parameters; // full print: sheet 2 from row 10, A:D
};

// The full print of the attention of key `key`, the age counted at `today`.
AttentionSheet fullPrint(int key, const QDate& today);
// The heading pass: the attention, its admission and bed, the patient with the names of his
// document type and marital state.
AttentionSheet headingPrint(int key, const QDate& today);
// The evolution note from start line n: (row, text) for column B of sheet 2, the date and time
// first on row n + 2, then a row per line of the clinical text.
QList<QPair<int, QString>> noteLines(int key, double startLine);

} // namespace velmor
