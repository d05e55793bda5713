/*
 * Asks the database's own functions for article data, prices, discounts and currency rates,
 * turning each argument into an SQL literal first. Requests that cannot have an answer, or whose
 * answer is known, return at once without a query. The numeric readers return a plain Decimal, so
 * a caller has to judge for itself what a zero means.
 */
#include "documents/docform/logic/pricing.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QStringList>

namespace velmor {

namespace {

// Codes go as text, Null when blank (Lite_txt already says Null for blanks).
QString code(const QString& text) { return Lite_txt(text.trimmed().isEmpty() ? QString() : text); }

} // namespace

// The arguments go by position and must keep the order APBFCC expects. Building the text apart
// from running it lets the statement be obtained without a query.
QString Apbf_sql(const ArticleLine& line, const QString& userKey)
{
    const QStringList args{code(line.type),          code(line.code),       Lite_rgt(line.saleList),
                           Lite_rgt(line.costList),  Lite_rgt(line.entity), code(line.currency),
                           Lite_fch(line.date),      Lite_rgt(line.market), Lite_rgt(line.docType),
                           Lite_rgt(line.warehouse), code(line.stockState), Lite_rgt(userKey)};
    return QStringLiteral("select * from ->APBFCC(") + args.join(QLatin1Char(',')) + QLatin1Char(')');
}

Recordset Apbf_fnc(const ArticleLine& line)
{
    // An empty code gives a default Recordset, without querying.
    if (line.code.isEmpty())
        return {};
    return Abre_rst(Apbf_sql(line, par().Urgt_par));
}

Decimal Prec_fnc(int article, int priceList, int entity, const QString& currency, const QDate& date)
{
    // With no article or no list there is nothing to look up, so the price is 0.
    if (article == 0 || priceList == 0)
        return Decimal(0);
    return Valr_mon(
        Rspt_sql(QStringLiteral("select ->Prc(%1,%2,%3,%4,%5)")
                     .arg(Lite_rgt(article), Lite_rgt(priceList), Lite_rgt(entity), code(currency), Lite_fch(date))));
}

Decimal Boni_fnc(int article, int priceList)
{
    if (article == 0 || priceList == 0)
        return Decimal(0);
    return Valr_mon(Rspt_sql(QStringLiteral("select ->PrcBnf(%1,%2)").arg(Lite_rgt(article), Lite_rgt(priceList))));
}

Decimal Pari_fnc(const QString& currency, const QDate& date, const QString& localCurrency)
{
    // A blank currency counts as the local one. Both sides are trimmed, so padding in a stored
    // code does not cause a query or a rate other than 1.
    if (currency.trimmed().isEmpty() || currency.trimmed() == localCurrency.trimmed())
        return Decimal(1);
    return Valr_dbl(Rspt_sql(QStringLiteral("select ->Paridad(%1,%2)").arg(code(currency), Lite_fch(date))));
}

} // namespace velmor
