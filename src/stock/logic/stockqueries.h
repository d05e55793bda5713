#pragma once

// The stock by article of the stock follow-up: the movements up to a limit summed per article and
// warehouse, valued at the list's price, beside the stock the triggers keep.
#include "core/decimal.h"

#include <QDate>
#include <QList>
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

// The literal of a limit: the day, followed by the time when one is typed.
QString Lite_lim(const QDate& day, const QString& time);
// The column of the documents a limit compares: their creation ("alta") when a time is typed,
// else their date ("fech_com").
QString Colu_lim(const QString& time);

// The stock state of the fixed code "R" (real), the follow-up's default: its key, "" when none.
QString Eexi_rea();

// The movements of one article over a period, by state and warehouse.
struct MovementQuery {
    QString article;   // the article's code
    QString state;     // the stock state's key
    QString warehouse; // the warehouse's key, "" for every one
    QDate from, to;
    QString fromTime = {}, toTime = {}; // a start time compares the documents' creation, not their date
};
struct Movement {
    QString key, code; // the document's
    QDate date;
    QString warehouse, entity;
    Decimal moved, balance; // the balance after the movement
    QString notes, locator;
};
struct Movements {
    Decimal opening; // the stock before the period's start
    QList<Movement> rows;
};
// The opening balance and the movements of the period, by date and document, those of no quantity
// left out, each with the balance it leaves.
Movements Movi_art(const MovementQuery& m);

// The stock of one article per warehouse up to a limit (the day, with a time when typed): the
// warehouses whose quantity or amount is not zero, by code, and the totals.
struct WarehouseStock {
    QString code, name;
    Decimal quantity, amount;
    QString location;
};
struct WarehouseStocks {
    QList<WarehouseStock> rows;
    Decimal quantity, amount;
};
WarehouseStocks Alma_art(const QString& article, const QString& state, const QDate& at, const QString& time);

// The stock by article between two limits: the articles whose stock at the first differs from
// the one at the second, valued at the list's price of the second day.
struct StockDifference {
    QDate from, to;
    QString fromTime = {}, toTime = {}; // a start time compares the documents' creation
    QString state;                      // the stock state's key literal
    QString filters;                    // conditions on the article view "v" and the movements "x"
    QString list;                       // the price list's key literal ("Null" for none)
    QString currency;                   // the currency's literal
};
// Rows: arti_rgx, arti_art, tart_tar, nomb_art, cini_exi, cfin_exi, prec_exi; by article code.
QString Exis_dif(const StockDifference& d);
// The stock the triggers keep for the state (key literal) under the same conditions, the
// movements' warehouse read as the stock's.
Decimal Exis_ctl(const QString& state, const QString& filters);

// The pickings of the stock by article (code and name as col1 and col2): article types, lines,
// families; and the traces not cancelled, by code.
QString Tart_pnt();
QString Line_pnt();
QString Fami_pnt();
QString Traz_cbx_sql();

} // namespace velmor
