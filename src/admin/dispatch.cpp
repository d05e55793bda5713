/*
 * Opens the form that belongs to a menu code and keeps track of the forms opened that way.
 * Abre_prs reads the code's row, finds the form class's factory, reuses an open window or creates
 * a new one as the row's instance rule says, applies the row's writes to the controls, and passes
 * the form to Most_frm. Factories, current forms and document forms share one process-wide holder,
 * so a class must be registered before a code that needs it is opened. Controls are found by
 * object name at run time, so renaming a control also means changing its rows.
 */
#include "admin/dispatch.h"

#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

namespace velmor {

namespace {

struct Holders {
    QHash<QString, FormFactory> factories;
    // Guarded pointers: once a form is destroyed its entry reads as null, so a closed and deleted
    // window is never handed out again.
    QHash<QString, QPointer<Form>> current;
    QHash<QString, QPointer<Form>> documents;
};

Holders& holders()
{
    // Built on first use, so registration does not depend on the order in which static objects are
    // set up.
    static Holders h;
    return h;
}

// Splits a form's commands in two: when issuing, only the output commands and "Ace&ptar" stay;
// otherwise just the output commands are hidden, so "Ace&ptar" is kept either way.
void filterCommands(Form* form, bool issuing)
{
    // "Enviar" is captioned "Envia&r" on a bar whose E is taken.
    static const QSet<QString> output{QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                                      QStringLiteral("&Enviar"), QStringLiteral("Envia&r")};
    CommandBar* bar = form->Comm_bar();
    const QList<QAction*> menu = form->Comm_men() ? form->Comm_men()->actions() : QList<QAction*>();
    for (int i = 1; i <= bar->count(); ++i) {
        const QString cap = bar->caption(i);
        const bool keep = issuing ? output.contains(cap) || cap == QLatin1String("Ace&ptar") : !output.contains(cap);
        // Bar items count from 1 and menu actions from 0, and the menu may be shorter or absent. A
        // menu entry that was already hidden stays hidden, while the bar item follows the filter
        // alone.
        if (i - 1 < menu.size())
            menu[i - 1]->setVisible(menu[i - 1]->isVisible() && keep);
        if (QAction* a = bar->item(i))
            a->setVisible(keep);
    }
}

bool applyOne(Form* form, const DispatchWrite& w)
{
    if (w.control == QLatin1String("@form")) {
        // The value goes in front of the title the form already has, so applying the same write
        // twice would repeat it.
        form->setWindowTitle(w.value + form->windowTitle());
        return true;
    }
    if (w.control == QLatin1String("@commands")) {
        filterCommands(form, w.value == QLatin1String("B"));
        return true;
    }
    QWidget* c = form->findChild<QWidget*>(w.control);
    if (!c)
        return false;
    // Only the text "-1" means true; "1" or "0" both switch the control off.
    const bool on = w.value == QLatin1String("-1");
    if (w.property == QLatin1String("Tag")) {
        c->setProperty("Tag", w.value);
    } else if (w.property == QLatin1String("Visible")) {
        c->setVisible(on);
    } else if (w.property == QLatin1String("TabsPerRow")) {
        c->setProperty("TabsPerRow", w.value.toInt());
    } else if (w.property == QLatin1String("HideTab")) {
        auto* tabs = qobject_cast<QTabWidget*>(c);
        if (!tabs)
            return false;
        // The value is the tab's position counted from 0, so "2" hides the third tab.
        tabs->setTabVisible(w.value.toInt(), false);
    } else if (w.property == QLatin1String("Item")) {
        auto* combo = qobject_cast<QComboBox*>(c);
        if (!combo)
            return false;
        Sele_cbx(combo, w.value);
    } else if (w.property == QLatin1String("Value")) {
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (!b)
            return false;
        b->setChecked(on);
    } else if (auto* l = qobject_cast<QLabel*>(c)) {
        // A property not matched above ends here whatever its name, and the control's type picks
        // the setter. Check boxes and radio buttons take their text through QAbstractButton.
        l->setText(w.value);
    } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(w.value);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->setText(w.value);
    } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
        g->setTitle(w.value);
    } else {
        return false;
    }
    return true;
}

} // namespace

void registerForm(const QString& className, FormFactory factory) { holders().factories.insert(className, factory); }

QString formClassName(const QMetaObject& meta)
{
    const QString name = QString::fromLatin1(meta.className());
    // "velmor::FrmUSUA" has its last colon at 7, so the name starts at 8: "FrmUSUA". Without a
    // colon the search gives -1 and the whole name is kept.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

bool isFormRegistered(const QString& className) { return holders().factories.contains(className); }

QStringList registeredForms()
{
    QStringList names = holders().factories.keys();
    names.sort();
    return names;
}

// Drops the references only; windows still open are not closed or deleted.
void forgetForms() { holders() = Holders(); }

Form* newForm(const QString& className)
{
    const auto factory = holders().factories.constFind(className);
    return factory == holders().factories.cend() ? nullptr : (*factory)();
}

Form* newFormOrTell(const QString& className, const QString& shown, QWidget* origin)
{
    Form* form = newForm(className);
    if (!form)
        showNotice(notAvailableText(shown.isEmpty() ? className : shown), origin);
    return form;
}

Form* currentForm(const QString& className) { return holders().current.value(className); }

Form* documentForm(const QString& key) { return holders().documents.value(key); }

void setDocumentForm(const QString& key, Form* form) { holders().documents.insert(key, form); }

QStringList applyWrites(Form* form, const QList<DispatchWrite>& writes)
{
    QStringList missing;
    // A write that fails does not stop the later ones; each failure is listed as
    // "control.property".
    for (const DispatchWrite& w : writes)
        if (!applyOne(form, w))
            missing << w.control + QLatin1Char('.') + w.property;
    return missing;
}

QString notAvailableText(const QString& code)
{
    return code + QStringLiteral(": Prestación No Disponible en Esta Versión");
}

void Abre_prs(const QString& code, bool closeAfter, const QString& autoAction)
{
    const DispatchRow* row = dispatchRow(code);
    if (!row || row->rule == InstanceRule::None)
        return;
    Holders& h = holders();
    const auto factory = h.factories.constFind(row->formClass);
    if (factory == h.factories.cend()) {
        showNotice(notAvailableText(code));
        return;
    }
    if (row->rule == InstanceRule::Single) {
        // An open window keeps its state: the row's writes are not applied again and autoAction is
        // not used. Only closeAfter carries over, by checking the form's Cierre box.
        if (Form* open = h.current.value(row->formClass)) {
            // The same window again: brought to the front and activated.
            bringForward(open);
            open->activated();
            if (closeAfter)
                open->Cierre()->setChecked(true);
            return;
        }
    }
    Form* form = (*factory)();
    switch (row->rule) {
    case InstanceRule::Fresh:
    case InstanceRule::Single:
        // For a Fresh form this replaces the reference to an earlier window without closing it, so
        // currentForm answers with the newest.
        h.current.insert(row->formClass, form);
        break;
    case InstanceRule::Document:
        h.documents.insert(row->documentKey, form);
        break;
    // A Held form is recorded in neither table, so currentForm and documentForm do not find it
    // through this call. None has already returned above.
    case InstanceRule::Held:
    case InstanceRule::None:
        break;
    }
    // The writes come before Most_frm, so the form is set up by the time it is shown. Controls not
    // found are logged and the form opens all the same.
    const QStringList missing = applyWrites(form, row->writes);
    if (!missing.isEmpty())
        qCritical("%s: el formulario %s no tiene %s", qPrintable(code), qPrintable(row->formClass),
                  qPrintable(missing.join(QStringLiteral(", "))));
    Most_frm(form, code, row->process, closeAfter, autoAction);
}

} // namespace velmor
