#pragma once

#include <QStringList>

class QEvent;
class QGroupBox;
class QLineEdit;
class QObject;

namespace velmor {

class Form;
class Record;
class Recordset;

// The address of a master card: a one-line summary box that opens the shared address dialog,
// and hidden boxes for the parts, which the dialog reads and writes by name. `columns` are the
// record's street, postcode, locality, province and contact columns ("" for a part not stored).
QLineEdit* Domi_add(Form* form, Record& record, QGroupBox* frame, const QStringList& columns);
// The summary of the parts the row holds; "" without a row.
QString Domi_lee(const Recordset* row, const QStringList& columns);
// For the form's event filter: the summary box getting the focus while the data can be changed
// sends the focus on to `next` and opens the dialog. True when the event was taken.
bool Domi_foc(Form* form, QLineEdit* summary, QLineEdit* next, QObject* watched, QEvent* e);

} // namespace velmor
