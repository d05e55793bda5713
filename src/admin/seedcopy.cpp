#include "admin/seedcopy.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDateTime>

namespace velmor {

namespace {

// The reference files keep dates as ISO text, which the workstation's date reading does not take.
QVariant referenceDate(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return value;
}

} // namespace

QString Seed_lit(const QVariant& value, SeedForm form)
{
    switch (form) {
    case SeedForm::Number:
        return Lite_num(value);
    case SeedForm::Key:
        return Lite_rgt(value);
    case SeedForm::Stamp:
        return Lite_fhr(referenceDate(value));
    case SeedForm::Text:
        break;
    }
    return Lite_var(value);
}

bool Seed_rows(const QString& table, const QStringList& columns, const std::function<bool(const Recordset&)>& row,
               const QString& order)
{
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from [") + table
        + QLatin1Char(']');
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    Recordset rs = Abre_rst(sql, false, Cnx_auxi);
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext())
        if (!row(rs))
            return false;
    return true;
}

bool Seed_copy(const QString& table, const QList<SeedColumn>& columns, const QString& order)
{
    QStringList names;
    for (const SeedColumn& c : columns)
        names << c.name;
    const QString head = QStringLiteral("insert into [") + table + QStringLiteral("] (") + names.join(QStringLiteral(", "))
        + QStringLiteral(") values (");
    return Seed_rows(
        table, names,
        [&](const Recordset& rs) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i)
                values << Seed_lit(rs.field(i), columns[i].form);
            return Grab_sql(head + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        },
        order);
}

QString Seed_key(const QString& table, const QString& keyColumn, const QString& codeColumn,
                 const QVariant& referenceKey)
{
    Recordset ref = Abre_rst(QStringLiteral("select ") + codeColumn + QStringLiteral(" from [") + table
                                 + QStringLiteral("] where ") + keyColumn + QStringLiteral(" = ")
                                 + Lite_rgt(referenceKey),
                             false, Cnx_auxi);
    if (!ref.isOpen() || ref.eof() || ref.isNull(0))
        return QString();
    return Rspt_sql(QStringLiteral("select ") + keyColumn + QStringLiteral(" from [") + table + QStringLiteral("] where ")
                    + codeColumn + QStringLiteral(" = ") + Lite_var(ref.field(0)));
}

} // namespace velmor
