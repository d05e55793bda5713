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

// Every active cash box by name, with the type's own account where it has one (`own` set, the
// account's code and name; a box whose account the chart lacks is own with no account).
struct TypeBox {
    QString box, name;
    bool own = false;
    QString account, accountName;
};
QList<TypeBox> Tval_caj(const QString& typeCode);
// The name of a final or results account not cancelled ("" none).
QString Cuen_nom(const QString& code);
// The columns a value type's record reads beside its own: its entity's code and name.
QString Enti_tvl();
QString Nomb_tvl();

} // namespace velmor
