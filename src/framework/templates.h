#pragma once

#include "platform/workbook/workbook.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// Spreadsheet templates: a printing procedure opens a template (Abre_pln), writes rows into its
// sheets (Sele_hoj, Llen_rng, Fila_tit), runs the template's post-fill step (Ejec_mac) and hands
// the workbook to the delivery (Sali_pln), which closes it. One template is open at a time.
namespace velmor {

// Where the open template came from.
enum class TemplateSource {
    None,   // no template open
    File,   // <code>.xltx / .xlsx of the templates folder
    Stored, // the PLANTILL_PRIN row of the code
    Bytes,  // template bytes the caller brought (a template kept in a column of its own)
    Blank,  // no template: a new empty workbook
};

// The open template workbook, shared by the filling procedures and the delivery.
struct TemplateWorkbook {
    workbook::Workbook book; // the open workbook; not open while closed
    int sheet = 0;           // current sheet number, from 1; 0 while closed
    QString code;            // template code it was opened by
    QString printer;         // impr_pln of a stored template; empty otherwise
    TemplateSource source = TemplateSource::None;

    bool isOpen() const { return source != TemplateSource::None && book.isOpen(); }
    // The current sheet; nullptr while closed.
    workbook::Sheet* current();
    // Drops the workbook: every field back to the closed state.
    void close();
};

// The one template workbook of the program.
TemplateWorkbook& plantilla();

// Opens the template `code`: the file "<code>.xltx" or "<code>.xlsx" of `folder` (the name in
// any letter case), else the PLANTILL_PRIN row of the code (its printer replaces the target
// "IMPRESORA"), else a blank workbook; an empty code always gives a blank workbook. Makes
// `sheet` current (0 = the first) and defines the names ENTORNO and USUARIO. Any template left
// open is dropped first. False (message shown, template closed) when the template cannot be
// read or the sheet does not exist.
bool Abre_pln(const QString& folder, const QString& code, int sheet = 0);
// Opens a template from its bytes, for templates kept in a column of the caller's own table.
bool Abre_pln(const QByteArray& templateBytes, int sheet = 0);

// Makes sheet n current; with option "Limpie" deletes every other sheet. A sheet that does not
// exist is told and the current sheet stays.
void Sele_hoj(int n, const QString& option = QString());

// A listing's workbook: the template `code` of `folder` (as Abre_pln) with only its sheet n
// kept, current. False, with the template closed, when it cannot be opened or has no sheet n
// (told as Sele_hoj tells it).
bool openListingSheet(const QString& folder, const QString& code, int sheet);

// Writes one row of values over a column span ("A:M") on `row` of the current sheet (rows
// below 1 write row 1): element by element from the first column; a single value fills every
// cell of the span. A span without ":" names one cell.
void Llen_rng(const QList<workbook::Value>& values, const QString& span, int row);
void Llen_rng(const workbook::Value& value, const QString& span, int row);

// A continuous thin line under the cells of columns 1 to lastColumn of the row of the current
// sheet (the close of a listing's rows), keeping their other borders.
void Bord_inf(int row, int lastColumn);
// The same with a line of its own under the cells of columns first to last (a dotted line between
// a listing's rows, the continuous one under the last).
void Bord_inf(int row, int firstColumn, int lastColumn, workbook::Line line);

// The last print-title row of the current sheet; 1 when it has none.
int Fila_tit();

// Column letters of column n, from 1 ("A", "Z", "AA", "IV"); "" below 1.
QString Colu_xls(int n);

// A database value as a cell: Decimal keeps its exact digits, dates stay dates, numbers stay
// numbers, everything else is its text; Null is an empty cell.
workbook::Value cellValue(const QVariant& v);

// Post-fill steps, in place of the macro a template may carry. A step is registered under the
// template code and the step name joined by "." ("FRMHIST.ZERN"), or under the step name alone
// for a step every template runs; letter case does not matter. Registering an empty function
// removes the step.
using TemplateStep = std::function<void(workbook::Workbook&)>;
void registerTemplateStep(const QString& name, TemplateStep step);

// Runs the step `name` of the open template ("ZERN"): the one registered for its code, else the
// one under the name alone. A template without a step is left unchanged; a failing step is
// passed over and the caller goes on.
void Ejec_mac(const QString& name = QStringLiteral("ZERN"));

} // namespace velmor
