#include "documents/recordopening.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/sqlexec.h"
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
    auto* b = form->findChild<QLineEdit*>(box);
    if (b)
        b->setText(value);
    Most_frm(form, menuCode, QString(), true, action);
    // The record is read at once, as if its code had been typed and left.
    if (b && b->isEnabled()) {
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

Form* Arti_abr(const QString& code, const QString& action)
{
    const QString type =
        Rspt_sql(QStringLiteral("select ARTICULO_VIEW.tart_tar from ARTICULO_VIEW where ARTICULO_VIEW.arti_art=")
                 + Lite_txt(code))
            .trimmed();
    QString form = QStringLiteral("frmCONC"), menu = QStringLiteral("XBA");
    if (type == QLatin1String("REP"))
        form = QStringLiteral("frmREPU"), menu = QStringLiteral("XBB");
    else if (type == QLatin1String("UNI"))
        form = QStringLiteral("frmUNID"), menu = QStringLiteral("XBC");
    else if (type == QLatin1String("TEX"))
        form = QStringLiteral("frmTEXT"), menu = QStringLiteral("XBE");
    return openWith(form, menu, QStringLiteral("Arti_trb"), code, action.isEmpty() ? QStringLiteral("Ver") : action);
}

} // namespace velmor
