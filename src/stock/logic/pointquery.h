#pragma once

// The article point query without its window: one article's origin and state, its prices now
// or in their history, its stock per warehouse or per trace, its replacements and its last
// movements in the branch.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace velmor {

// The article of a code: its key, its origin entity's name and its state's; no key when none.
struct PointArticle {
    QString key, origin, state;
};
PointArticle Cpnt_art(const QString& code);

// The replacements of the article (key): kind, code and name, in their order.
QList<QStringList> Reem_art(const QString& article);

// A list's price of the article: the list's code and name, the currency, the price and its date.
struct PointPrice {
    QString list, name, currency;
    QVariant price, date;
};
// Now (`history` false): the price each list not cancelled and shown would give today in
// `currency`, those of no price left out, in the lists' order; else the history, latest first.
QList<PointPrice> Prec_pnt(const QString& article, bool history, const QString& currency);

// The article's stock: per warehouse and state with its location (texts: warehouse, name, state,
// location), or per trace (warehouse, name, trace); a row of no quantity only for a location.
struct PointStock {
    QStringList texts;
    QVariant quantity;
};
QList<PointStock> Exis_pnt(const QString& article, bool trace);

// The article's last 25 document lines of the branch, latest first: of the sales ("V") or the
// purchases ("C"), else of the entity (key).
struct PointMovement {
    QString key;
    QVariant date;
    QString code, entity;
    QVariant quantity, price;
    // The line's bonus and the document's discount one after the other; none when either lacks.
    std::optional<Decimal> bonus;
};
QList<PointMovement> Movi_pnt(const QString& branch, const QString& kind, const QString& entity,
                              const QString& article);

} // namespace velmor
