#pragma once

// The accounting side of a commercial document: the accounts its lines post to, the journal
// entry proposed from the document, and the posting of that entry with its number.
//
// For the accept procedure: inside the save lock, once the header is written and its key known,
// call `Gene_asie(view, key, EntryMode::Document, localCurrency)` (and, for a companion cash
// document, the same with its key and `EntryMode::Companion` after the totals were recomputed for
// it). The entry is rebuilt there from the document as it is being saved, never taken from what
// the entry list showed when it was last viewed, so an "Abrir" posts the document as changed.
#include "core/decimal.h"
#include "documents/docform/logic/documentview.h"

#include <QList>
#include <QString>

namespace velmor {

// ---- account resolution (each one read; none shows a message, a missing account is "")

// The account of the document's total, its current account with the entity: the entity's own,
// else the type's, else the market's debtor account (creditor for suppliers "PRO" / "PRA").
// Nothing is read when the type does not post.
QString Cuen_ccte(bool posts, int typeKey, const QString& entityType, const QString& entityCode, int marketKey);
// The account of an article line: source "DIR" (purchase or sale by the type's area), "CMP"
// (purchase) or "CST" (cost).
QString Cuen_art(int articleKey, int marketKey, int typeKey, const QString& source = QStringLiteral("DIR"));
// The account of a value line: the value type's in the cash box, its own, then the entity's.
QString Cuen_val(bool posts, const QString& valueType, int cashBox, const QString& entityType,
                 const QString& entityCode);
// The tax category code of an article on a document type ("" when the type has none).
QString Ctim_art(int articleKey, int typeKey);

// ---- the journal entry

// One line of the entry, as a row of `Cuen_lvw` holds it. Amounts are exact, in cents; the list
// shows them through the amount mask without changing them.
struct EntryLine {
    QString accountKey; // item text: `cuen_rgt` (full look-ups only)
    QString centreKey;  // column 1: `ccnt_rgt`, "0" for none (full look-ups only)
    QString account;    // column 2 "Cuenta"
    QString centre;     // column 3 "C.Cnt."
    QString name;       // column 4 "Nombre" (full look-ups only)
    Decimal debit;      // column 5 "Debe", local currency
    Decimal credit;     // column 6 "Haber", local currency
    QString detail;     // column 7 "Detalle Adicional"
    Decimal original;   // column 8 "Imp. Orig.": the signed sum in the line's own currency
    QString currency;   // column 9 "Mon."
    Decimal parity;     // column 10 "Paridad": the parity of its first contribution
};
using Entry = QList<EntryLine>;

// "N": the entry of the document; "I": the companion cash document's, from the value detail
// `Vaco_lvw`, its sides reversed.
enum class EntryMode { Document, Companion };

// Adds one contribution (positive a debit, negative a credit, in `currency` at `parity`) to the
// line of the same account, centre and currency, or opens a line (always, with `noGrouping`).
// A centre the account does not allow is emptied, for the caller too. Full look-ups (not
// `quick`) read the account's key, name and default centre for a new line. Returns the amount
// in local currency, rounded to cents (halves to even), or 0 when nothing was added (no account,
// no amount).
Decimal Asie_ren(Entry& entry, bool noGrouping, const QString& account, QString& centre, const Decimal& amount,
                 const QString& currency, const Decimal& parity, bool quick);

// The proposed entry of the document the view holds: empty unless the action is "Nuevo" or
// "Abrir" and the type posts (`Cont_trb_infl`). `localCurrency` is the default currency, to
// convert values in another currency at the document date. `unaccounted` tells whether an
// amount of the document found no account, so that the entry leaves it out.
Entry Asie_arm(const DocumentView& view, EntryMode mode, bool quick, const QString& localCurrency,
               bool* unaccounted = nullptr);
// True when Asie_arm builds an entry for the view: its action is "Nuevo" or "Abrir" and the type
// posts. Building it looks accounts up on the server, line by line.
bool Asie_req(const DocumentView& view);

// The entry's row packet: "{account|centre|debit|credit|own-currency amount}" per line, in order.
QString Pqt_asi(const Entry& entry);

// Posts the entry of the document `key` (ASIENTOS_ACTU): numbered in its entry type, linked to
// the document. An empty reference or detail takes the server's default text. `influence` is the
// one it posts with (0: its type's own); `entryKey`, when given, receives the entry's key, 0 when
// nothing was posted. True when the statement succeeded (a failure was shown and fails the save's
// transaction).
bool Grab_asi(int key, const Entry& entry, const QString& reference, const QString& detail, int assignment,
              int influence = 0, int* entryKey = nullptr);

// A journal-entry number of the entry type in the branch: action "C" the next (a preview), "S"
// take it, "E" give `number` back, "A" set the counter to `number`. Negative when the type has
// no numerator (the next after the stored entries); callers use its magnitude.
int Asie_num(const QString& branch, const QString& entryType, const QString& number, const QString& action);

// What the user is told when the type posts nothing, and when an amount has no account.
QString Asie_sin();
QString Asie_inc();
// What the user is told when an entry with lines was not recorded for the saved document `key`.
QString Asie_nor(int key);
// What the entry of the saved document `key` lacks for the ledgers to show it: its type's entry
// type, a known one, and a known assignment; "" when nothing.
QString Asie_fal(int key, int assignment);

// The posting step of a save: rebuilds the entry of the view (quick look-ups) and posts it for
// the document `key` with the view's reference `Refe_trb`, detail `Dasi_trb` and assignment
// `Afec_cbx`, when the action is "Nuevo" or "Abrir", the type posts and the entry has lines.
// True when nothing had to be posted or the posting succeeded; `posted` gets the entry. The entry
// posts with the view's own influence (a companion's, that of the form that made it). An amount
// without account posts nothing and fails with `refused` set (Asie_inc), and so do an entry the
// ledgers would not show (Asie_fal) and one the server did not record (Asie_nor).
bool Gene_asie(const DocumentView& view, int key, EntryMode mode, const QString& localCurrency, Entry* posted = nullptr,
               QString* refused = nullptr);

// The posted entry of a saved document, as `Asie_mue` shows it.
struct PostedEntry {
    bool found = false;
    QString date;       // dd/mm/yyyy
    QString assignment; // afec_rgt
    QString reference, detail;
    Entry lines;
};
PostedEntry Asie_lee(int entryKey);

} // namespace velmor
