#pragma once

// What the account forms read of one entity besides its documents: its currency, its mail, the
// fields the workbook heads its statement with, its type, code and name, and the values received
// from it that are still in hand.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmor::accounts {

// The entity's own currency code, empty when it has none.
QString Enti_mon(const QString& entity);
// The entity's mail address, as the entities view holds it.
QString Enti_mai(const QString& entity);

// The fields of the workbook's entity sheet, as texts, in the sheet's order: type, code, name,
// tax condition, address, postcode, town, province code and name, phone, tax number, gross-income
// number and the contact. Empty when there is no entity.
QStringList Enti_hoj(int entity);
// The same fields without the contact, read through the entities view by the entity's key there.
QStringList Enti_vie(const QString& entity);

struct EntityName {
    bool found = false;
    QString type, code, name;
};
EntityName Enti_nom(const QString& entity);

// A value received from the entity and still in hand: in portfolio, or delivered with a value
// date not yet reached.
struct ValueInHand {
    QStringList cells; // date (dd/MM/yyyy), type, code, name, value type, number, amount, observation,
                       // destination type, code and name, key
    Decimal amount;    // in its own currency
    Decimal running;   // the running total in the user's currency
};
struct ValuesInHand {
    QList<ValueInHand> rows;
    QStringList unrated; // "type number" of each value without a parity, left out of the total
};
// Oldest first. The running total counts each value at its own parity; one in another currency
// without a parity is left out of it and named in `unrated`.
ValuesInHand Valo_ent(const QString& entityType, const QString& entityCode, const QString& userCurrency);

} // namespace velmor::accounts
