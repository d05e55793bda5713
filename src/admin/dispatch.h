#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

namespace velmor {

class Form;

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

// Forms register their class here; the dispatcher creates them through the factory.
using FormFactory = std::function<Form*()>;
void registerForm(const QString& className, FormFactory factory);
bool isFormRegistered(const QString& className);
// A new form of a registered class, for windows opened outside the table; nullptr when the
// class is not part of this build.
Form* newForm(const QString& className);

// The class's current instance (the latest opened by the dispatcher), or nullptr.
Form* currentForm(const QString& className);
// The document form of a document reference (the first code of its group, e.g. "RAAA").
Form* documentForm(const QString& key);
// Keeps a document form in a reference (other modules open their documents into them).
void setDocumentForm(const QString& key, Form* form);

// Applies a row's writes to a form, in order; returns the writes that found no control.
QStringList applyWrites(Form* form, const QList<DispatchWrite>& writes);

// Abre_prs: opens the form of a menu code. A code without a row, or "ZZ", does nothing; a
// code whose form is not part of this build says so in the main frame's status bar.
void Abre_prs(const QString& code, bool closeAfter = false, const QString& autoAction = QString());

// The status-bar text for a code whose form this build lacks.
QString notAvailableText(const QString& code);

} // namespace velmor
