#pragma once

// The statements the ledger forms send beside the ledger and balance ones: the entry queries
// (general, detailed and the monthly evolution of the accounts), the lists the painting buttons
// offer, the counts a book's progress runs on, the entry a list line opens and the reconciliation
// tick of a ledger line.
#include "ledgers/logic/ledgerquery.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmor::ledgers {

// The design selections of the painting buttons of entry types and accounts.
inline const QString AllTypes = QStringLiteral("not ('')##tasi_tas##");
inline const QString AllAccounts = QStringLiteral("not ('')##cuen_cta##");

// What the painting buttons list (col1 the code kept, col2 the name shown).
QString Afec_pnt();
QString Carp_pnt();
QString Tasi_pnt(const QString& area);
QString Cuen_pnt();
// Only the final and results accounts, those a ledger book lists.
QString Cuen_pnt_fin();

// The entries of a period, cancelled ones too: one row per entry, or one per line (detailed).
// With a valid start time ("HH:mm") the period runs on the stamp of the entry's last save, to
// the minute, up to the end time or 23:59; else on the entry's date, both days included.
struct EntryQuery {
    Filters filters; // its area is the form's; cancelled entries are always listed
    bool detailed = false;
    QDate from, to;
    QString fromTime, toTime;
    QString types = AllTypes;
    QString accounts = AllAccounts; // detailed only
};
// Columns: asie_rgx, sucu_asi, fecha, tasi_tas, nume_asi, renu_asi, afec_afe, refe_asd, deta_asd,
// anul, and when detailed cuen_cta, ccnt_ccn, nomb_cta, debe_asc, habe_asc, impo_asc, mone_asc,
// pari_asc, obse_asc; by date, renumbering, number, entry and item.
QString Asie_sql(const EntryQuery& q);

// The months the evolution spans, counted year and month alike (from's month is the first).
int Mese_per(const QDate& from, const QDate& to);
// The monthly evolution of the accounts' balances: twelve month columns from `from`, their total,
// over entries not cancelled and not summaries, of the painted types and accounts.
struct Evolution {
    Filters filters; // branch, market and folders apply
    QDate from, to;
    QString types = AllTypes;
    QString accounts = AllAccounts;
};
// Per account with lines: cuen_cta, nomb_cta, m01..m12, tot; by code, or by name when the
// accounts were painted by name.
QString Evol_sql(const Evolution& e);
// The same sums over every account: 1, m01..m12, tot.
QString Evol_tot(const Evolution& e);

// How many entries the journal book lists, and how many accounts a ledger book of the painted
// selection walks.
int Diar_cnt(const Journal& j);
int Mayo_cnt(const QString& choice);

// The entry a list line names by its key: branch, type code and number.
struct EntryRef {
    QString branch, type, number;
};
std::optional<EntryRef> Asie_ref(const QString& key);

// The reconciliation of one line of an entry, ticked now or cleared; false when it failed.
bool Conc_lin(const QString& entryKey, const QString& item, bool on);

// The key of the account of a code (0 none), the day of the latest entry (invalid when there is
// none) and the deepest level of the chart (at least 0).
int Cuen_key(const QString& code);
QDate Ulti_asi();
int Nive_max();

} // namespace velmor::ledgers
