#pragma once

// The model entries without a screen: their lines as stored and written, and the check that an
// amount model balances and a percentage model adds up to a hundred.
#include "accounting/logic/entries.h"

#include <QList>
#include <QString>

namespace velmor::accounting {

// A line of a model as it is read: its account (code and name, and whether the account keeps
// centres) and its amounts.
struct ModelLine {
    QString account, name;
    bool centres = false;
    Decimal debit, credit;
};
// The lines of the model of the code, in their order.
QList<ModelLine> Asmo_lin(const QString& model);

// A line as it is written: its place (the row of the grid, from 1), its account's code, amounts.
struct ModelSave {
    int item = 0;
    QString account;
    Decimal debit, credit;
};
// Inside the caller's save: the lines of the model (its key) written anew.
bool Asmo_grb(int model, const QList<ModelSave>& lines);

// The lines of a model checked: an amount model balances, the debits and credits of a percentage
// model add up to 100, both to the cent with halves to the even digit. The message that refuses
// them, showing the difference or the sum through `mask`; "" when they are sound.
QString Asmo_ctr(const QList<TypedLine>& lines, bool percentages, const QString& mask);

} // namespace velmor::accounting
