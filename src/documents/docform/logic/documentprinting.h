#pragma once

// What the printing of a saved commercial document reads: the print settings of its type and the
// rows of every data sheet of its template, as the saved rows hold them. Printing writes nothing.
#include "core/decimal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmor {

// The type's print settings for the document (ConsultaComprobante, 'I'); the output is 0 when
// the type has none or demands an authorisation the document does not have yet.
struct PrintSettings {
    int output = 0;        // 0 none, 1 printer, 2 preview, 3 mail
    int copies = 0;        // complete outputs
    int linesPerSheet = 0; // lines of each line section a sheet holds
    QString printer;       // the type's printer, "" for none
    bool ownTemplate = false;
    bool storedTemplate = false;
    int taxes = 0, characteristics = 0, dueDates = 0, related = 0, articles = 0, values = 0, applications = 0;
    Decimal balance; // the entity's balance in the document's branch
};
PrintSettings Comp_cnf(int key, int companion);

// Why the saved document `key` of type `typeKey` cannot be printed, previewed or sent when the
// user asks for it ("" when it can): its type sets no output or no copies, or the document waits
// for the authorisation its type demands before printing. Nothing when the settings could not be
// read (the failure was told).
std::optional<QString> Impr_why(int key, int typeKey);

// The template of the type: its own bytes, else the stored template it names, else none (the
// caller opens the physical template `Plan_tcd` of the templates folder).
QByteArray Plan_tip(int typeKey);
QByteArray Plan_alm(int typeKey);
QString Plan_tcd(int typeKey);

// A sheet row: cells from column A, each a text (QString) or a number (Decimal).
using PrintRow = QList<QVariant>;

struct DocumentSheets {
    bool found = false;
    QList<PrintRow> header; // sheet 2, rows 1 to 6 (A:L, A:O, A:F, A:D, A:E, A:G)
    PrintRow amounts;       // sheet 2, row 10 (A:K)
    QString mail, typeName, number;
    QList<PrintRow> taxes;           // sheet 2, rows 15 on
    QList<PrintRow> characteristics; // sheet 8
    QList<PrintRow> dueDates;        // sheet 7
    QList<PrintRow> related;         // sheet 6
    QList<PrintRow> articles;        // sheet 3 (A:AE)
    QList<PrintRow> values;          // sheet 4 (A:L)
    QList<PrintRow> applications;    // sheet 5 (A:K)
};

// The rows of one copy: `copy` goes into the header, `environment` beside it; due-date amounts
// are shown with `amountMask`. Values and applications of the companion (0 for none) join the
// document's. A section whose count in `settings` is 0 is not read.
DocumentSheets Comp_hoj(int key, int companion, const PrintSettings& settings, int copy, const QString& environment,
                        const QString& amountMask);

// Pages a line section of `count` lines takes with `linesPerSheet` lines to a sheet.
int Pags_sec(int count, int linesPerSheet);

} // namespace velmor
