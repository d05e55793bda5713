#pragma once

#include "admin/logic/dispatchtable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct QMetaObject;
class QWidget;

namespace velmor {

class Form;

// Forms register their class here; the dispatcher creates them through the factory.
using FormFactory = std::function<Form*()>;
void registerForm(const QString& className, FormFactory factory);
// The class name a form is registered and opened by: its C++ class, without the namespace.
QString formClassName(const QMetaObject& meta);
// Registers the form class F under its own class name.
template <class F>
void registerForm()
{
    registerForm(formClassName(F::staticMetaObject), []() -> Form* { return new F; });
}
bool isFormRegistered(const QString& className);
// The registered classes, in their names' order.
QStringList registeredForms();
// Forgets every registered class and the current and document forms kept, so that a test starts
// from the administration's forms alone and not from what an earlier one registered.
void forgetForms();
// A new form of a registered class, for windows opened outside the table; nullptr when the
// class is not part of this build.
Form* newForm(const QString& className);
// The same, telling the user that the function is not available when the class is not part of
// this build (`shown` names it in the notice; the class by default).
Form* newFormOrTell(const QString& className, const QString& shown = QString(), QWidget* origin = nullptr);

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
