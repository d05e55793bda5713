#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

// The menu dispatch table: which form each menu code opens, how, and what it writes into it.

namespace velmor {

// One write of a dispatch row: the control (or "@form", "@commands"), its property, the value.
struct DispatchWrite {
    QString control;
    QString property;
    QString value;
};

enum class InstanceRule {
    Fresh,    // new instance, becomes the class's current instance
    Held,     // new instance no reference keeps
    Single,   // the class's current instance, created when there is none
    Document, // new document form kept in the row's document reference
    None      // known code that opens nothing
};

struct DispatchRow {
    QString code;
    QString formClass;
    InstanceRule rule = InstanceRule::Fresh;
    QString documentKey; // Document rule only
    QString process;     // empty: the form's own name
    QList<DispatchWrite> writes;
};

// A malformed dispatch table; the message names the line.
class DispatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a table in the format of dispatch.def; throws DispatchError on the first bad line.
QList<DispatchRow> parseDispatch(const QString& text);

// The program's table, read once from the resources; a bad table stops the program.
const QList<DispatchRow>& dispatchTable();
// The row of the code (exact comparison), or nullptr.
const DispatchRow* dispatchRow(const QString& code);

} // namespace velmor
