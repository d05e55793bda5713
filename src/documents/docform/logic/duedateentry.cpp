/*
 * Turns single keystrokes and erasures in a due date grid into new cell texts, and typed amounts
 * into decimals and back to text. It also works out an amount from a base and a rate, and builds
 * the query for a document's characteristics. The functions keep no state: the caller passes in
 * the current cell and stores what comes back. An empty optional means the key does not apply to
 * that column, or that there is no amount.
 */
#include "documents/docform/logic/duedateentry.h"

#include "core/literals.h"
#include "core/values.h"

#include <QDate>

namespace velmor {

QStringList Venc_cel(const DueDate& row)
{
    // The third cell stays blank whatever the row holds; an invalid date or a missing percentage
    // also gives a blank.
    return {row.number, row.date.isValid() ? row.date.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            QString(),  row.note,
            row.term,   row.percentage ? row.percentage->toString() : QString()};
}

namespace {

bool typeable(int column) { return column == VencCol::Date || column == VencCol::Amount || column == VencCol::Note; }

} // namespace

std::optional<QString> Venc_tec(int column, const QString& cell, const QString& typed, int width)
{
    if (!typeable(column) || typed.size() != 1 || !typed.at(0).isPrint())
        return std::nullopt;
    // A full cell comes back unchanged, not as nullopt, so the key counts as handled: with width
    // 10, "01/02/2024" ignores an eleventh character. A width of 0 sets no limit.
    if (width > 0 && cell.size() >= width)
        return cell;
    return cell + upperLetters(typed);
}

std::optional<QString> Venc_bor(int column, const QString& cell, bool wholeCell)
{
    if (!typeable(column))
        return std::nullopt;
    return wholeCell ? QString() : cell.left(cell.size() - 1);
}

std::optional<Decimal> Impo_lee(const QString& typed, int decimals)
{
    const std::optional<Decimal> value = typedNumber(typed, decimals);
    // Zero counts as no amount, which Impo_txt shows as a blank.
    if (!value || value->isZero())
        return std::nullopt;
    return value;
}

QString Impo_txt(const std::optional<Decimal>& amount, const QString& mask)
{
    return amount ? Form_num(QVariant::fromValue(*amount), mask) : QString();
}

std::optional<Decimal> Impu_prp(const std::optional<Decimal>& base, const std::optional<Decimal>& rate)
{
    if (!base || !rate)
        return std::nullopt;
    // Rounding comes before the scaling, so the result can keep more than four decimals.
    const Decimal product = (*base * *rate).rounded(4);
    const Decimal amount = product * Decimal::fromUnits(1, 2);
    if (amount.isZero())
        return std::nullopt;
    return amount;
}

bool Cond_cash(const QString& comboText) { return comboText.contains(QLatin1String("<I>")); }

// The second select does not filter by type, so a chosen row can arrive without its option row.
QString Cara_sql_comp(int typeKey, int documentKey)
{
    // The option's key orders a chosen row right after the option it belongs to, which is what
    // the tabs' loader attaches it to.
    return QStringLiteral(
               "select 0 as orden, [TIPOCOMP_CARA].obli_tcz, [CARACTER_PRIN].cara_car, [CARACTER_PRIN].nomb_car, "
               "[CARACTER_SCAR].scar_rgt, [CARACTER_SCAR].oexh_cas, [CARACTER_SCAR].nomb_cas, '' as deta_car "
               "from ([CARACTER_PRIN] inner join [CARACTER_SCAR] on [CARACTER_SCAR].cara_rgt=[CARACTER_PRIN].cara_rgt) "
               "inner join [TIPOCOMP_CARA] on [TIPOCOMP_CARA].cara_rgt=[CARACTER_PRIN].cara_rgt "
               "where [CARACTER_PRIN].area_car='COM' and [TIPOCOMP_CARA].tcom_rgt=%1 "
               "union all "
               "select 1 as orden, null as obli_tcz, [CARACTER_PRIN].cara_car, [CARACTER_PRIN].nomb_car, "
               "[CARACTER_SCAR].scar_rgt, [CARACTER_SCAR].oexh_cas, [CARACTER_SCAR].nomb_cas, "
               "[COMPROBA_CARA].deta_coz as deta_car "
               "from ([COMPROBA_CARA] inner join [CARACTER_SCAR] on [CARACTER_SCAR].scar_rgt=[COMPROBA_CARA].scar_rgt) "
               "inner join [CARACTER_PRIN] on [CARACTER_PRIN].cara_rgt=[CARACTER_SCAR].cara_rgt "
               "where [CARACTER_PRIN].area_car='COM' and [COMPROBA_CARA].comp_rgt=%2 "
               "order by nomb_car, cara_car, oexh_cas, nomb_cas, scar_rgt, orden")
        .arg(Lite_rgt(typeKey), Lite_rgt(documentKey));
}

} // namespace velmor
