#pragma once

// The entries related to a journal entry: the ones it links to, the one typed into its related
// panel, the reversal of a related entry, and the base entries a summary entry gathers.
#include "accounting/logic/entryproposals.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velmor::accounting {

struct RelatedEntry {
    QString type, number;
    QDate date;
    QString reference, detail;
};
// The entries the entry `key` links to, in the order of their keys.
QList<RelatedEntry> Asie_rel(int key);
// The date, reference and detail of the entry of the branch and identifier (no type or number).
std::optional<RelatedEntry> Asie_res(const QString& branch, const QString& id);
// The lines of the entry of the branch and identifier with their sides swapped, debits of the
// entry first.
QList<ProposedLine> Asie_rev(const QString& branch, const QString& id);

// What a summary entry gathers: the entries of the base type and the assignment in the branch
// dated from `from` through `to`, not cancelled and not gathered by another entry than `key`
// (the summary itself, 0 when new), by date; and a line per account with their totals rounded
// to cents, each side kept only when above zero.
struct SummaryProposal {
    QList<RelatedEntry> entries;
    QList<ProposedLine> lines;
};
SummaryProposal Resu_pro(const QString& branch, const QString& baseType, const QString& assignment, const QDate& from,
                         const QDate& to, int key);

} // namespace velmor::accounting
