/*
 * Reads the amounts typed on a line and words the refusal of those that fail. Impo_why runs
 * Impo_lee first, so the two agree on what is accepted, while Impo_rng takes amounts already read.
 */
#include "accounting/logic/amounts.h"

#include "core/values.h"
#include "schema/definitions.h"

namespace velmor::accounting {

std::optional<Decimal> Impo_lee(const QString& typed, bool positive, int decimals)
{
    if (typed.trimmed().isEmpty())
        return Decimal();
    std::optional<Decimal> n = typedNumber(typed, decimals);
    if (n && positive && n->isNegative())
        return std::nullopt;
    return n;
}

QString Impo_why(const QString& typed, bool positive, int decimals)
{
    if (Impo_lee(typed, positive, decimals))
        return QString();
    // Read again without `decimals`, to tell a number refused for its decimals from a text that is
    // no number.
    const std::optional<Decimal> n = typedNumber(typed);
    if (n && !(positive && n->isNegative()) && decimals > 0)
        return QStringLiteral("Importe no Puede Tener Más de %1 Decimales !!").arg(decimals);
    return QStringLiteral("Importe Incorrecto !!");
}

QString Impo_rng(const QList<QList<std::optional<Decimal>>>& lines, const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    for (int r = 0; r < int(lines.size()); ++r)
        for (const std::optional<Decimal>& v : lines[r]) {
            // An unread amount is refused before the column is looked at, so `*v` below has a
            // value.
            if (!v)
                return QStringLiteral("Importe Incorrecto !!");
            if (c && !c->parsedType.holds(*v))
                return QStringLiteral("El Importe del Renglón %1 Está Fuera de Rango !!").arg(r + 1);
        }
    return QString();
}

} // namespace velmor::accounting
