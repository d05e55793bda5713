/*
 * Holds the window-free rules of the commercial masters: it turns typed codes, numbers,
 * percentages and hours into one comparable form and builds the statements for combos. Nothing is
 * kept between calls and no statement is run here.
 */
#include "documents/masters/logic/commercialmasters.h"

#include "core/literals.h"
#include "core/values.h"
#include "lookups/logic/codes.h"

#include <QSet>

namespace velmor {

QString Nume_cod(const QString& typed)
{
    const long long n = Val_num(typed);
    return n != 0 ? Four_dig(n) : Norm_txt(typed, QString());
}

QString Lead_num(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    // Marks where the digits begin, after an optional sign. At most nine are taken, so the value
    // fits easily: "1234567890" gives "123456789", and a sign alone gives "0".
    const qsizetype digits = i;
    while (i < t.size() && t.at(i).isDigit() && i - digits < 9)
        ++i;
    if (i == digits)
        return QStringLiteral("0");
    return QString::number(t.left(i).toLongLong());
}

std::optional<Decimal> Porc_val(const QString& typed)
{
    QString t = typed.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    bool point = false, digit = false;
    if (i < t.size() && t.at(i) == u'-')
        ++i;
    // Stops at the first character that fits no number, so "12,5%" is read as 12.5.
    for (; i < t.size(); ++i) {
        if (t.at(i).isDigit())
            digit = true;
        else if (t.at(i) == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digit)
        return std::nullopt;
    const std::optional<Decimal> v = Decimal::parse(t.left(i));
    if (!v)
        return std::nullopt;
    // Dividing by 1 changes no value; it only brings the number to two decimals.
    return Decimal::divide(*v, Decimal(1), 2);
}

QString Porc_txt(const QString& typed)
{
    const std::optional<Decimal> v = Porc_val(typed);
    return v ? formatNumber(*v, QStringLiteral("##0.00")) : QString();
}

bool Venc_cien(const QStringList& percentages)
{
    Decimal total(0);
    // A text without a number counts as 0. The comparison is exact: three times "33,33" gives
    // 99.99 and fails, while "33,33", "33,33" and "33,34" pass. An empty list fails too.
    for (const QString& p : percentages)
        total += Porc_val(p).value_or(Decimal(0));
    return total == Decimal(100);
}

QString Hora_dup(const QStringList& hours)
{
    QSet<QString> seen;
    for (const QString& typed : hours) {
        if (typed.trimmed().isEmpty())
            continue;
        // A text that is not a time is compared as typed, trimmed, so two equal ones still count
        // as a duplicate.
        const QString hour = typedTime(typed).value_or(typed.trimmed());
        if (seen.contains(hour))
            return hour;
        seen.insert(hour);
    }
    return QString();
}

QString Nume_cbx_sql()
{
    return QStringLiteral("select nume_num, nomb_num from [NUMERADO_PRIN] where anul is null order by nomb_num");
}

QString Sucu_cbx_sql()
{
    return QStringLiteral("select sucu_suc, nomb_suc from [SUCURSAL_PRIN] where anul is null order by nomb_suc");
}

QString Punt_cbx_sql(const QString& branchLiteral)
{
    // The branch goes in as it stands, so the caller must pass a finished SQL literal.
    return QStringLiteral("select punt_pun, nomb_pun from [PUNTVENT_PRIN] where anul is null and sucu_pun = %1 "
                          "order by punt_pun")
        .arg(branchLiteral);
}

} // namespace velmor
