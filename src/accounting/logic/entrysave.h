#pragma once

// The writing of a journal entry inside the save lock: its header, detail, rates, free text,
// lines converted to the local currency, links and the type's scripts, as the entry form holds
// them.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace velmor::accounting {

struct EntryRecord {
    QString branch, type, number; // the identifier is the type followed by the number
    QDate date;
    int assignment = 0, market = 0;
    QString folder; // folder code, empty for none
    QString reference, detail, notes;
    QString currency, localCurrency;
    Decimal rate;
    QList<QPair<QString, Decimal>> rates; // the other currencies' rates on the date
    struct Line {
        int item = 0;
        QString account, centre, text;
        Decimal debit, credit; // in the entry's currency, as typed
    };
    QList<Line> lines;
    QList<QPair<QString, QString>> links; // related entries: type and number
    QString startScript, endScript;       // as stored: "@ASIE" the key, '"' an apostrophe
    QDate periodFrom, periodTo;           // the period a summary entry gathers (invalid: none)
    int closing = 0; // for an opening entry, the closing entry of the same save: its links are shared
};

// The key of the entry of the branch and identifier (0 when there is none).
int Asie_key(const QString& branch, const QString& id);

// What a pass of the save did.
struct Saved {
    bool ok = false;
    QString refusal; // why nothing was written, to tell the user
    int key = 0;     // the entry written
};
// Writes pass `pass` of the entry ("Nuevo" inserts it, otherwise the stored one is rewritten and
// keeps its key, its links from summary entries and its lines' reconciliation ticks); pass 1 is
// the opening entry, dated the next day with its sides swapped. Runs inside the caller's
// transaction: a failed statement leaves it to be rolled back.
Saved Grab_asie(const EntryRecord& e, bool nuevo, int pass);

} // namespace velmor::accounting
