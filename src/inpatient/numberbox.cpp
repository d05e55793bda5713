/*
 * Proposes a voucher number in a box when an action starts, asking the caller's function for the
 * next or the latest one.
 */
#include "inpatient/numberbox.h"

#include "core/ui.h"
#include "framework/actions.h"
#include "framework/form.h"

#include <QLineEdit>

namespace velmor {

void Nume_prp(Form* form, QLineEdit* box, const QString& action, const QString& exhausted,
              const std::function<QString(int step)>& number)
{
    if (action == Act::Nuevo) {
        box->setText(number(1));
        // The leave checks run only when there is a number to check.
        if (box->text().isEmpty())
            Mens_box(exhausted, MB::Critical);
        else
            form->leaveChecks();
        return;
    }
    if (box->text().trimmed().isEmpty())
        box->setText(number(0));
    box->selectAll();
}

} // namespace velmor
