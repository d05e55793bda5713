/*
 * Turns an article code into an open form: it reads the article's type from the database, maps
 * that type to a form and a menu key, writes the code into the form's Arti_trb box and hands the
 * form to Most_frm.
 */
#include "documents/articleopener.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/form.h"

#include <QApplication>
#include <QLineEdit>

namespace velmor {

Form* Arti_abr(const QString& code, const QString& action)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString type = Rspt_sql(
        QStringLiteral("select [ARTICULO_VIEW].tart_tar from [ARTICULO_VIEW] where [ARTICULO_VIEW].arti_art=%1")
            .arg(Lite_txt(code)));
    struct Kind {
        const char *type, *form, *menu;
    };
    static const Kind kinds[] = {{"REP", "frmREPU", "XBB"}, {"UNI", "frmUNID", "XBC"}, {"TEX", "frmTEXT", "XBE"}};
    QString form = QStringLiteral("frmCONC");
    QString menu = QStringLiteral("XBA");
    // The pair set above stands when no row matches. The reply is trimmed before comparing, so a
    // padded "UNI " still selects frmUNID and XBC.
    for (const Kind& k : kinds)
        if (type.trimmed() == QLatin1String(k.type)) {
            form = QLatin1String(k.form);
            menu = QLatin1String(k.menu);
        }
    Form* opened = newForm(form);
    // Restored ahead of both returns and of the notice: override cursors stack, so one left behind
    // would stay on.
    QApplication::restoreOverrideCursor();
    if (!opened) {
        showNotice(notAvailableText(menu));
        return nullptr;
    }
    auto* box = opened->findChild<QLineEdit*>(QStringLiteral("Arti_trb"));
    if (box)
        box->setText(code);
    Most_frm(opened, menu, QString(), true, action.isEmpty() ? QString(Act::Ver) : action);
    return opened;
}

} // namespace velmor
