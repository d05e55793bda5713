#pragma once

// The statements of the surgery masters that need no window: a surgery type's standard charges
// and its usual team.
#include <QList>
#include <QString>

namespace velmor {

// A standard charge of a surgery type as the grid shows it: the charge's kind, code and name and
// the quantity.
struct ConsumedCharge {
    QString kind;
    QString code;
    QString name;
    int quantity = 0;
};

// The type's stored charges in sequence; a line whose charge no longer exists is left out.
QList<ConsumedCharge> Cons_lee(const QString& typeCode);

// A grid row to store: its row number (its sequence), the charge code and the quantity.
struct ConsumedRow {
    int row = 0;
    QString code;
    int quantity = 0;
};

// Inside the save: replaces the type's charges by the rows; a code that names no charge is
// stored without its charge. False when a statement failed.
bool Cons_grb(int type, const QList<ConsumedRow>& rows);

// The usual-team list: every active member with the name of its role, those of the type ticked,
// by name. Its columns: the item text, the tick, the member's key.
QString Equi_sql(int type);

// The item key of a member in the usual-team list ("17E") and the member's key it names.
QString Equi_key(int member);
int Equi_rgt(const QString& itemKey);

} // namespace velmor
