#pragma once

// The reads of a stored journal entry, as the entry form shows and prints it: its header, its
// lines, the rates of the other currencies, and the rates of the day a new entry starts from.
#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmor::accounting {

// The header of an entry of a branch. The values the form restores into its controls are kept
// as read (Null stays Null).
struct EntryHead {
    QString key; // asie_rgx as the server wrote it
    QVariant assignment, market, reference, detail, folder, folderName, renumbered, savedBy;
    QDate periodFrom, periodTo; // invalid: none
    QString notes;
    QDateTime savedAt; // invalid: none
    QDate date;
    QString currency;
    QVariant rate; // pari_asd as read
    bool cancelled = false;
    // An entry in a currency of its own is shown in that currency.
    bool foreign() const;
};
std::optional<EntryHead> Asie_cab(const QString& branch, const QString& id);

// A line as the form shows it. For an entry shown in its own currency (`foreign`) debit and
// credit are the amount as typed, each on its side; otherwise the local amounts.
struct EntryRow {
    QString account, centre, name;
    bool centres = false; // the account takes cost centres: its name is shown with " (CC)"
    Decimal debit, credit;
    QString text;
    Decimal amount; // in the entry's currency, signed
    QString currency;
    QVariant rate; // pari_asc as read
};
// In the order they were typed in, debits first within an item, then by account.
QList<EntryRow> Asie_lin(const QString& branch, const QString& id, bool foreign);

// A currency's rate: code, name, rate as read.
struct EntryRate {
    QString currency, name;
    QVariant rate;
};
// The rates of the other currencies the entry `key` keeps, by currency name.
QList<EntryRate> Asie_par(int key);
// The rate on `day` of each currency that is not cancelled, other than the local one, by name.
QList<EntryRate> Pari_dia(const QDate& day, const QString& localCurrency);

// The entry as printed: its header texts as read (untrimmed), and its lines, debits first.
struct EntryPrint {
    bool found = false;
    // branch, id, type, type name, number, (date), assignment, its name, reference, detail,
    // currency, (rate), user, user name, notes, notes' detail: at the positions of the header.
    QStringList head;
    QDate date;
    Decimal rate;
    struct Line {
        QString account, name;
        Decimal debit, credit;
    };
    QList<Line> lines;
};
EntryPrint Asie_prn(const QString& branch, const QString& id);

} // namespace velmor::accounting
