#include "admin/logic/dispatchtable.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// Resources of a static library are not registered unless asked for by name.
static void initDispatchResource() { Q_INIT_RESOURCE(dispatch); }

namespace velmor {

namespace {

const QSet<QString>& knownProperties()
{
    static const QSet<QString> set{QStringLiteral("Caption"), QStringLiteral("Text"),      QStringLiteral("Tag"),
                                   QStringLiteral("Item"),    QStringLiteral("Visible"),   QStringLiteral("Value"),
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
    const bool ok =
        w.control == QLatin1String("@form") ? w.property == QLatin1String("CaptionPrefix")
        : w.control == QLatin1String("@commands")
            ? w.property == QLatin1String("Filter") && (w.value == QLatin1String("A") || w.value == QLatin1String("B"))
        : w.control.startsWith(QLatin1Char('@')) ? false
                                                 : knownProperties().contains(w.property);
    if (!ok)
        fail(lineNo, QStringLiteral("propiedad desconocida: ") + tok);
    return w;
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

} // namespace velmor
