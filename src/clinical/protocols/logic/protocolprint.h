#pragma once

// What the print of a laboratory protocol writes, without the workbook: the template it chooses,
// the protocol's and the patient's cells of the data sheet and the lines of the results block,
// practice by practice, with the normal value that fits the patient's sex.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// One row of the results block, columns B to E.
struct ProtocolPrintLine {
    enum class Kind { Heading, Above, Result, Below };
    Kind kind = Kind::Result;
    int row = 0;
    QStringList cells; // B, then C to E on a result line
    bool wrap = false; // a long result: C:E merged, wrapped, the row as high as its lines
    double height = 0; // the row height of a wrapped result, in points
};

struct ProtocolPrint {
    bool found = false;             // the header row was read: rows 2 and 4 are written
    QByteArray templateBytes;       // the practice's or the service's own template; empty for "FRMPROT"
    bool practiceTemplate = false;  // the practice's own: everything on sheet 2, no texts, no wrapping
    QStringList protocol;           // sheet 2 row 2, A:L
    QStringList patient;            // sheet 2 row 4, A:Y; the age (T) as a whole number
    QList<ProtocolPrintLine> lines; // from row 10, on sheet 2 with the practice's template, else sheet 1
};

// The column of the age in the patient's row (T).
inline constexpr int ProtocolAgeColumn = 19;

// The print of the protocol of key `key`, the age counted at `today`.
ProtocolPrint protocolPrint(int key, const QDate& today);

} // namespace velmor
