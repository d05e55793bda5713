#include "framework/columncheck.h"

#include "core/decimal.h"
#include "schema/definitions.h"

namespace velmor {

QString Colu_rch(const QString& table, const QString& column, const QVariant& value)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    if (!c || value.isNull() || value.typeId() == QMetaType::QByteArray)
        return QString();
    const schema::ColumnType& type = c->parsedType;
    switch (type.base) {
    case schema::ColumnType::Varchar:
    case schema::ColumnType::Char: {
        const QString text = value.toString();
        if (type.length > 0 && text.size() > type.length)
            return QStringLiteral("de más de %1 caracteres").arg(type.length);
        return QString();
    }
    case schema::ColumnType::Int:
    case schema::ColumnType::Identity:
    case schema::ColumnType::SmallInt:
    case schema::ColumnType::BigInt:
    case schema::ColumnType::Decimal: {
        std::optional<Decimal> number;
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return QString();
            number = Decimal::parse(text);
        } else {
            number = Decimal::fromVariant(value);
        }
        if (!number)
            return QStringLiteral("no es un número");
        // The server would refuse it raw, or round it: a whole column takes whole numbers only.
        if (type.base != schema::ColumnType::Decimal && number->normalized().scale() > 0)
            return QStringLiteral("no es un número entero");
        if (!type.holds(*number)
            || (type.base == schema::ColumnType::BigInt && number->abs() > Decimal(9223372036854775807LL)))
            return QStringLiteral("fuera de rango");
        return QString();
    }
    default:
        return QString();
    }
}

} // namespace velmor
