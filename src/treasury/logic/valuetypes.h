#pragma once

// What a value type keeps beside its own row: its default entity, by kind and code, and the
// account it posts to in each cash box where it has one of its own.
#include <QList>
#include <QString>

namespace velmor {

struct CashAccount {
    int box = 0;     // caja_rgt
    QString account; // the account's code as typed; one that does not exist stores none
};

// Inside the caller's transaction: the type's entity (none when the kind has no entity of the
// code) and its cash-box accounts rewritten. False when a statement failed.
bool Tval_grb(int type, const QString& entityType, const QString& entityCode, const QList<CashAccount>& boxes);

} // namespace velmor
