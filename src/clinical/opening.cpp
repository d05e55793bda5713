#include "clinical/opening.h"

#include "admin/dispatch.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/form.h"

#include <QLineEdit>

namespace velmor {

Form* Abre_frm(const QString& className, const QString& box, const QString& number, const QString& autoAction,
               bool closeAfter)
{
    Form* form = newFormOrTell(className);
    if (!form)
        return nullptr;
    auto* b = box.isEmpty() ? nullptr : form->findChild<QLineEdit*>(box);
    // A form that reads its record by that box keeps the number given: no proposal of its own
    // replaces it before the read.
    if (b && b == form->codeBox() && autoAction == Act::Ver) {
        form->Ver_cod(number, closeAfter);
        return form;
    }
    if (b)
        b->setText(number);
    Most_frm(form, QStringLiteral("0"), QString(), closeAfter, autoAction);
    // The record is read at once, as if the number had been typed and left.
    if (b && autoAction == Act::Ver) {
        b->setFocus(Qt::OtherFocusReason);
        form->leaveChecks();
    }
    return form;
}

} // namespace velmor
