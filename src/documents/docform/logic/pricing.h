#pragma once

// The server's pricing and exchange-rate functions, asked the same way by every form: one
// statement each, keys of 0 and blank codes sent as Null. Missing data is no error: no price or
// bonus gives 0, a missing rate 0.
#include "core/decimal.h"
#include "core/recordset.h"

#include <QDate>
#include <QString>

namespace velmor {

// The row of APBFCC a document line takes from its article (article, prices, bonus, price date,
// accounts, cost centre, tax category, stock). An empty code gives a recordset that is not open
// and sends nothing.
struct ArticleLine {
    QString type = {};
    QString code = {};
    int saleList = 0;
    int costList = 0;
    int entity = 0;
    QString currency = {};
    QDate date = {};
    int market = 0;
    int docType = 0;
    int warehouse = 0;
    QString stockState = {}; // the state's key, as text
};
QString Apbf_sql(const ArticleLine& line, const QString& userKey);
Recordset Apbf_fnc(const ArticleLine& line);

// The price of the article in the list for the entity, in the currency at the date (four
// decimals); 0 without a query when the article or the list is 0.
Decimal Prec_fnc(int article, int priceList, int entity, const QString& currency, const QDate& date);
// The article's bonus percentage in the list; 0 without a query when either is 0.
Decimal Boni_fnc(int article, int priceList);
// The exchange rate of the currency at the date: exactly 1 without a query for an empty currency
// or the user's default one (`localCurrency`); 0 when the currency has no rate by then.
Decimal Pari_fnc(const QString& currency, const QDate& date, const QString& localCurrency);

} // namespace velmor
