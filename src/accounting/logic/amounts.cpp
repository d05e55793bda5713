#include "accounting/logic/amounts.h"

#include "core/values.h"
#include "schema/definitions.h"

namespace velmor::accounting {

std::optional<Decimal> Impo_lee(const QString& typed, bool positive)
{
    if (typed.trimmed().isEmpty())
        return Decimal();
    std::optional<Decimal> n = typedNumber(typed);
    if (n && positive && n->isNegative())
        return std::nullopt;
    return n;
}

QString Impo_rng(const QList<QList<std::optional<Decimal>>>& lines, const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    for (int r = 0; r < int(lines.size()); ++r)
        for (const std::optional<Decimal>& v : lines[r]) {
            if (!v)
                return QStringLiteral("Importe Incorrecto !!");
            if (c && !c->parsedType.holds(*v))
                return QStringLiteral("El Importe del Renglón %1 Está Fuera de Rango !!").arg(r + 1);
        }
    return QString();
}

} // namespace velmor::accounting
