#pragma once

// The stock by article of the stock follow-up: the movements up to a limit summed per article and
// warehouse, valued at the list's price, beside the stock the triggers keep.
#include <QString>

namespace velmor {

struct StockByArticle {
    QString column = QStringLiteral("fech_com"); // "alta" when the limit carries a time
    QString limit;                               // the limit's literal
    QString state;                               // the stock state's key literal
    QString warehouse;                           // the warehouse's key literal, "" for every one
    QString filters;  // further conditions on the article view "v" (" and v.tart_tar in (...)")
    QString list;     // the price list's key literal ("Null" for none)
    QString currency; // the currency's literal
    QString valuedAt; // the valuation date's literal
    bool withZero = false;
};

// Rows: arti_rgx, arti_art, tart_tar, nomb_art, alma_alm, cant_exi, impo_exi, ubic_exi, ccnt_exi,
// fumv_com; ordered by article code and warehouse.
QString Exis_art(const StockByArticle& s);

} // namespace velmor
