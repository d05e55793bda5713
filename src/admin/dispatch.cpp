#include "admin/dispatch.h"

#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>

// Resources of a static library are not registered unless asked for by name.
static void initDispatchResource()
{
    Q_INIT_RESOURCE(dispatch);
}

namespace velmor {

namespace {

const QSet<QString>& knownProperties()
{
    static const QSet<QString> set{QStringLiteral("Caption"), QStringLiteral("Text"),  QStringLiteral("Tag"),
                                   QStringLiteral("Item"),    QStringLiteral("Visible"), QStringLiteral("Value"),
                                   QStringLiteral("HideTab"), QStringLiteral("TabsPerRow")};
    return set;
}

[[noreturn]] void fail(int line, const QString& why)
{
    throw DispatchError(QStringLiteral("dispatch.def, línea %1: %2").arg(line).arg(why).toStdString());
}

// Blank-separated tokens; a double-quoted stretch keeps its blanks.
QStringList tokens(const QString& line, int lineNo)
{
    QStringList out;
    QString cur;
    bool quoted = false, inToken = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inToken = true;
            cur += c;
        } else if (c.isSpace() && !quoted) {
            if (inToken)
                out << cur;
            cur.clear();
            inToken = false;
        } else {
            cur += c;
            inToken = true;
        }
    }
    if (quoted)
        fail(lineNo, QStringLiteral("comillas sin cerrar"));
    if (inToken)
        out << cur;
    return out;
}

DispatchWrite parseWrite(const QString& tok, int lineNo)
{
    static const QRegularExpression re(QStringLiteral(R"(^(@?[A-Za-z_][A-Za-z0-9_()]*)\.([A-Za-z]+)=(.*)$)"));
    const auto m = re.match(tok);
    if (!m.hasMatch())
        fail(lineNo, QStringLiteral("escritura mal formada: ") + tok);
    DispatchWrite w{m.captured(1), m.captured(2), m.captured(3)};
    if (w.value.size() >= 2 && w.value.startsWith(QLatin1Char('"')) && w.value.endsWith(QLatin1Char('"')))
        w.value = w.value.mid(1, w.value.size() - 2);
    else if (w.value.contains(QLatin1Char('"')))
        fail(lineNo, QStringLiteral("valor mal entrecomillado: ") + tok);
    const bool ok = w.control == QLatin1String("@form")       ? w.property == QLatin1String("CaptionPrefix")
                    : w.control == QLatin1String("@commands") ? w.property == QLatin1String("Filter")
                                                                    && (w.value == QLatin1String("A")
                                                                        || w.value == QLatin1String("B"))
                    : w.control.startsWith(QLatin1Char('@')) ? false
                                                              : knownProperties().contains(w.property);
    if (!ok)
        fail(lineNo, QStringLiteral("propiedad desconocida: ") + tok);
    return w;
}

struct Holders {
    QHash<QString, FormFactory> factories;
    QHash<QString, QPointer<Form>> current;
    QHash<QString, QPointer<Form>> documents;
};

Holders& holders()
{
    static Holders h;
    return h;
}

void filterCommands(Form* form, bool issuing)
{
    static const QSet<QString> output{QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                                      QStringLiteral("&Enviar")};
    CommandBar* bar = form->Comm_bar();
    const QList<QAction*> menu = form->Comm_men() ? form->Comm_men()->actions() : QList<QAction*>();
    for (int i = 1; i <= bar->count(); ++i) {
        const QString cap = bar->caption(i);
        const bool keep = issuing ? output.contains(cap) || cap == QLatin1String("Ace&ptar") : !output.contains(cap);
        if (i - 1 < menu.size())
            menu[i - 1]->setVisible(menu[i - 1]->isVisible() && keep);
        if (QAction* a = bar->item(i))
            a->setVisible(keep);
    }
}

bool applyOne(Form* form, const DispatchWrite& w)
{
    if (w.control == QLatin1String("@form")) {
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

QList<DispatchRow> parseDispatch(const QString& text)
{
    static const QRegularExpression codeRe(QStringLiteral("^[A-Z]{2,7}$"));
    static const QRegularExpression nameRe(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QList<DispatchRow> rows;
    QSet<QString> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList t = tokens(line, lineNo);
        if (t.size() < 4)
            fail(lineNo, QStringLiteral("faltan campos"));
        DispatchRow r;
        r.code = t[0];
        if (!codeRe.match(r.code).hasMatch())
            fail(lineNo, QStringLiteral("código inválido: ") + r.code);
        if (seen.contains(r.code))
            fail(lineNo, QStringLiteral("código repetido: ") + r.code);
        seen.insert(r.code);
        const QString& rule = t[2];
        if (rule == QLatin1String("new"))
            r.rule = InstanceRule::Fresh;
        else if (rule == QLatin1String("held"))
            r.rule = InstanceRule::Held;
        else if (rule == QLatin1String("single"))
            r.rule = InstanceRule::Single;
        else if (rule == QLatin1String("none"))
            r.rule = InstanceRule::None;
        else if (rule.startsWith(QLatin1String("doc:")) && codeRe.match(rule.mid(4)).hasMatch()) {
            r.rule = InstanceRule::Document;
            r.documentKey = rule.mid(4);
        } else
            fail(lineNo, QStringLiteral("regla desconocida: ") + rule);
        if (t[1] == QLatin1String("-")) {
            if (r.rule != InstanceRule::None)
                fail(lineNo, QStringLiteral("falta el formulario"));
        } else if (r.rule == InstanceRule::None || !nameRe.match(t[1]).hasMatch()) {
            fail(lineNo, QStringLiteral("formulario inválido: ") + t[1]);
        } else {
            r.formClass = t[1];
        }
        if (t[3] != QLatin1String("-")) {
            if (!nameRe.match(t[3]).hasMatch())
                fail(lineNo, QStringLiteral("proceso inválido: ") + t[3]);
            r.process = t[3];
        }
        for (int i = 4; i < t.size(); ++i)
            r.writes << parseWrite(t[i], lineNo);
        if (r.rule == InstanceRule::None && !r.writes.isEmpty())
            fail(lineNo, QStringLiteral("un código sin formulario no escribe"));
        rows << r;
    }
    return rows;
}

const QList<DispatchRow>& dispatchTable()
{
    static const QList<DispatchRow> table = [] {
        initDispatchResource();
        QFile f(QStringLiteral(":/velmor/admin/dispatch.def"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("dispatch.def: no está entre los recursos");
        try {
            return parseDispatch(QString::fromUtf8(f.readAll()));
        } catch (const DispatchError& e) {
            qFatal("%s", e.what());
        }
    }();
    return table;
}

const DispatchRow* dispatchRow(const QString& code)
{
    static const QHash<QString, const DispatchRow*> index = [] {
        QHash<QString, const DispatchRow*> h;
        for (const DispatchRow& r : dispatchTable())
            h.insert(r.code, &r);
        return h;
    }();
    return index.value(code, nullptr);
}

void registerForm(const QString& className, FormFactory factory)
{
    holders().factories.insert(className, std::move(factory));
}

bool isFormRegistered(const QString& className)
{
    return holders().factories.contains(className);
}

Form* newForm(const QString& className)
{
    const auto factory = holders().factories.constFind(className);
    return factory == holders().factories.cend() ? nullptr : (*factory)();
}

Form* currentForm(const QString& className)
{
    return holders().current.value(className);
}

Form* documentForm(const QString& key)
{
    return holders().documents.value(key);
}

void setDocumentForm(const QString& key, Form* form)
{
    holders().documents.insert(key, form);
}

QStringList applyWrites(Form* form, const QList<DispatchWrite>& writes)
{
    QStringList missing;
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
        h.current.insert(row->formClass, form);
        break;
    case InstanceRule::Document:
        h.documents.insert(row->documentKey, form);
        break;
    case InstanceRule::Held:
    case InstanceRule::None:
        break;
    }
    const QStringList missing = applyWrites(form, row->writes);
    if (!missing.isEmpty())
        qCritical("%s: el formulario %s no tiene %s", qPrintable(code), qPrintable(row->formClass),
                  qPrintable(missing.join(QStringLiteral(", "))));
    Most_frm(form, code, row->process, closeAfter, autoAction);
}

} // namespace velmor
