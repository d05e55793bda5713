#include "lookups/logic/codes.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "schema/ddl.h"

#include <algorithm>

namespace velmor {

long long Val_num(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    long long value = 0;
    // Eighteen digits fit; a longer run is no code of these masters.
    for (int digits = 0; i < text.size() && text.at(i).isDigit() && digits < 18; ++i, ++digits)
        value = value * 10 + text.at(i).digitValue();
    return value;
}

QString Four_dig(long long value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }

QString Codi_dig(const QString& typed) { return Four_dig(Val_num(typed)); }

QString Prop_cod(const QString& highest, const QString& action)
{
    return Four_dig(Val_num(highest) + (action == QLatin1String("Nuevo") ? 1 : 0));
}

QString Prop_tab(const QString& table, const QString& column, const QString& action, const QString& within)
{
    // Only codes that begin with a digit can be the highest; the masters hold a few thousand.
    long long highest = 0;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select %2 from [%1] where substring(%2, 1, 1) in "
                                     "('0', '1', '2', '3', '4', '5', '6', '7', '8', '9')%3")
                          .arg(table, column, within.isEmpty() ? QString() : QStringLiteral(" and ") + within));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        highest = std::max(highest, Val_num(rs.text(0)));
    return Four_dig(highest + (action == QLatin1String("Nuevo") ? 1 : 0));
}

QString Nume_max(const QString& table, const QString& column, int step, const QString& also)
{
    constexpr long long Highest = 99999999;
    // Read from the table's whole-number index: the draw takes the same time at any size. Planning
    // it costs more than running it, so each connection plans each draw once.
    const QString sql =
        QStringLiteral("select coalesce(max(%1), 0) from [%2] where %3%4")
            .arg(schema::ddl::wholeNumberValue(column), table, schema::ddl::wholeNumberCondition(column),
                 also.isEmpty() ? QString() : QStringLiteral(" and ") + also);
    const Recordset rs = Abre_prp(QStringLiteral("velmor_numero_%1").arg(qHash(sql), 0, 16), sql, {});
    if (!rs.isOpen() || rs.eof())
        return {};
    const long long n = rs.field(0).toLongLong() + step;
    return n > Highest ? QString() : QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

QList<Category> Cate_cod(const QList<Category>& rows, const QString& highest)
{
    long long n = Val_num(highest);
    QList<Category> out;
    for (Category c : rows) {
        if (c.name.isEmpty())
            continue;
        if (c.code.isEmpty())
            c.code = Four_dig(++n);
        out.append(c);
    }
    return out;
}

} // namespace velmor
