/*
 * Opens a form by its class name on a given record and reads it straight away; the caller gets the
 * form, or null after a notice when it cannot be created.
 */
#include "documents/recordopening.h"

#include "admin/dispatch.h"
#include "framework/FrmMDIS.h"
#include "framework/form.h"

#include <QLineEdit>

namespace velmor {

namespace {

Form* openWith(const QString& className, const QString& menuCode, const QString& box, const QString& value,
               const QString& action)
{
    Form* form = newForm(className);
    if (!form) {
        showNotice(className + QStringLiteral(": Prestación No Disponible en Esta Versión"));
        return nullptr;
    }
    // The value is written before the form is shown. A missing box is tolerated: the form still
    // opens, without a record read here.
    auto* b = form->findChild<QLineEdit*>(box);
    if (b)
        b->setText(value);
    Most_frm(form, menuCode, QString(), true, action);
    // The record is read at once, as if its code had been typed and left.
    if (b && b->isEnabled()) {
        // The box takes the focus first so that leaveChecks acts on it.
        b->setFocus(Qt::OtherFocusReason);
        form->leaveChecks();
    }
    return form;
}

} // namespace

Form* Comp_abr(const QString& key)
{
    return openWith(QStringLiteral("FrmGENE"), QStringLiteral("0"), QStringLiteral("Comp_rgx"), key,
                    QStringLiteral("Ver"));
}

} // namespace velmor
