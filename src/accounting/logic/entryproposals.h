#pragma once

// What the entry form proposes before the user types: the number of a new entry, and lines
// pasted from the balances of the accounts or from a model entry.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor::accounting {

// The number the box proposes, from the entry type's answer to a preview of its next number
// (Asie_num, action "C": negative or 0 for a type without a numerator). A type with a numerator
// gives a new entry its number, which the box does not let change: the save draws it again.
struct NumberProposal {
    long long number = 0; // 0: the box keeps what it holds
    bool readOnly = false;
    bool numbered = false; // the save draws the number
};
NumberProposal Nume_prp(int answer, bool nuevo, const QString& typed);

// A line the form proposes, in the local currency.
struct ProposedLine {
    QString account, name;
    bool centres = false; // the account takes cost centres: its name is shown with " (CC)"
    Decimal debit, credit;
};

// A line of each account whose balance of the area's entries in the branch up to the end of
// `day` is not zero, on the side that takes it to zero, by account. Cancelled entries do not count.
QList<ProposedLine> Sald_cta(const QString& branch, const QDate& day, const QString& area);

// The lines of the model entry (no amounts) and the model's assignment, in the model's order.
struct ModelLines {
    QString assignment; // afec_rgt of the model, empty for a model without lines
    QList<ProposedLine> lines;
};
ModelLines Asmo_asi(const QString& model);

} // namespace velmor::accounting
