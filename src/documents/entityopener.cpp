/*
 * Finds the form that keeps an entity's type, fills in type and code, and shows it with the view
 * action. The work runs in one pass: resolve the key if no type came, choose the form, create it,
 * fill it, then hand it to Most_frm.
 */
#include "documents/entityopener.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

void Enti_abr(const QString& type, const QString& code)
{
    QString tent = type;
    QString enti = code;
    if (tent.isEmpty()) {
        Recordset rs =
            Abre_rst(QStringLiteral("select tent_ent, enti_ent from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].enti_rgt=")
                     + Lite_rgt(code));
        if (!rs.isOpen() || rs.eof())
            return;
        // The comparisons below need the exact three letters, so a padded type read from the table
        // would match none and open nothing.
        tent = rs.text(0).trimmed();
        enti = rs.text(1);
    }
    struct Opening {
        const char* form;
        const char* menu;
        const char* process;
    };
    Opening opening{};
    if (tent == u"CLA" || tent == u"CLI" || tent == u"CLP")
        opening = {"FrmCLPR", "ACA", "FRMCLIE"};
    else if (tent == u"PRA" || tent == u"PRO")
        opening = {"FrmCLPR", "CCA", "FRMPROV"};
    else if (tent == u"DES" || tent == u"REM")
        opening = {"FrmREDE", "BCA", ""};
    else
        return;
    // The wait cursor covers creating and filling the form, and is restored before the notice or
    // the form is shown.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Form* form = newForm(QLatin1String(opening.form));
    if (form) {
        // The type travels in the label's Tag property and the code in the box; both are set
        // before Most_frm receives the form.
        if (auto* fixed = form->findChild<QLabel*>(QStringLiteral("Tent_fij")))
            fixed->setProperty("Tag", tent);
        if (auto* box = form->findChild<QLineEdit*>(QStringLiteral("Enti_trb")))
            box->setText(enti);
    }
    QGuiApplication::restoreOverrideCursor();
    if (!form) {
        showNotice(notAvailableText(QStringLiteral("TA")));
        return;
    }
    Most_frm(form, QLatin1String(opening.menu), QLatin1String(opening.process), true, Act::Ver);
}

} // namespace velmor
