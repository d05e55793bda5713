#include "accounts/logic/outputnames.h"

namespace velmor::accounts {

namespace {

// What a file name may hold of an entity's name: letters, digits, blanks and a few marks; never a
// folder separator, a dot or a control character.
QString safe(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        if (c == u'.')
            continue;
        out += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'(' || c == u')' || c == u'&'
                   ? c
                   : u'_';
    }
    return out.trimmed();
}

} // namespace

QString Nomb_sal(const QString& base, const QString& entityName, const QString& entityCode, QSet<QString>& used)
{
    const QString upper = base.toUpper();
    qsizetype at = upper.lastIndexOf(QLatin1String(".HTM"));
    if (at < 0)
        at = upper.lastIndexOf(QLatin1String(".XLS"));
    if (at < 0)
        return base;
    QString name = safe(entityName);
    if (name.isEmpty() || used.contains(name.toUpper()))
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + safe(entityCode);
    used.insert(name.toUpper());
    return base.left(at) + QLatin1Char('_') + name + base.mid(at);
}

} // namespace velmor::accounts
