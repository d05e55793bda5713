/*
 * Turns the key of a stored document into an open form: Comp_ubi finds its area, type and numbers,
 * Comp_frm names the form class, newForm builds it, and write fills the key fields before Most_frm
 * shows it. The order counts: area first, then the type that depends on it, and the display last.
 */
#include "documents/docform/recordopening.h"

#include "admin/dispatch.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/documentheader.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/form.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

namespace {

void write(Form* form, const char* name, const QString& value)
{
    // A name the form lacks gives a null widget, which the casts pass on as null, so nothing is
    // written and no error is raised.
    QWidget* w = form->findChild<QWidget*>(QLatin1String(name));
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        Sele_cbx(combo, value);
}

} // namespace

Form* Comp_abr(const QString& key)
{
    // Qt stacks override cursors, so every way out of this function needs exactly one restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<docheader::DocumentKey> doc = docheader::Comp_ubi(key);
    if (!doc) {
        QGuiApplication::restoreOverrideCursor();
        return nullptr;
    }
    const QString className = docheader::Comp_frm(doc->area);
    Form* form = newForm(className);
    if (!form) {
        QGuiApplication::restoreOverrideCursor();
        showNotice(className + QStringLiteral(": Prestación No Disponible en Esta Versión"));
        return nullptr;
    }
    // The area first: the form fills its document types from it, and the type is chosen among them.
    write(form, "Atcm_fij", doc->area);
    // Setting the text alone does not fill the document types; the document form is told
    // explicitly, before Tcom or Txxx values are written.
    if (auto* gene = qobject_cast<FrmGENE*>(form))
        gene->Area_chg();
    write(form, "Sucu_fij", doc->branch);
    QString menu;
    // The number's field has a different name in each form, as does the menu that goes with it.
    if (className == u"FrmOTRB") {
        write(form, "Tcom_cbx", doc->type);
        write(form, "Otrb_trb", doc->number);
        menu = QStringLiteral("MCEC");
    } else if (className == u"FrmOPRD") {
        write(form, "Tcom_cbx", doc->type);
        write(form, "Emis_trb", doc->point);
        write(form, "Oprd_trb", doc->number);
        menu = QStringLiteral("HAE");
    } else {
        write(form, "Tent_trb", doc->entityType);
        write(form, "Enti_trb", doc->entityCode);
        write(form, "Txxx_cbx", doc->type);
        write(form, "Emis_trb", doc->point);
        write(form, "Nume_trb", doc->number);
        menu = QStringLiteral("AAA");
    }
    QGuiApplication::restoreOverrideCursor();
    Most_frm(form, menu, QString(), false, Act::Ver);
    return form;
}

} // namespace velmor
