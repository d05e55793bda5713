#pragma once

// The statements of the ledgers and balances: the filters they share over the entries of one
// area, the ledger's opening balance, lines and totals, and the roll-up of the balances up the
// account tree.
#include "core/decimal.h"
#include "lookups/logic/branches.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace velmor::ledgers {

// The design selections of the painting buttons: everything kept, no condition sent.
inline const QString AllAssignments = QStringLiteral("not (0)##nomb_afe##");
inline const QString AllFolders = QStringLiteral("not ('')##carp_cpt##");

// What a ledger or balance selects.
struct Filters {
    QString area = QStringLiteral("D"); // "D", "P" or "R"
    BranchScope branch;                 // the branch chosen, or those the combo offers
    int market = 0;                     // 0: every market
    QString assignments = AllAssignments;
    QString folders = AllFolders;
    bool cancelled = false; // cancelled entries are listed too (the entry queries)
};

// The conditions on the entries of ASIENTOS_VIEW (alias v) and CARPETAS_PRIN (alias f) that
// every ledger and balance sends: branch, market, area, not cancelled, assignments, folders.
QString Filt_asi(const Filters& f);
// The condition of a folder selection on the same aliases, empty at the design selection: once
// the selection differs from it, only the entries filed in the folders chosen count.
QString Filt_cpt(const QString& folders);
// Only the branch and market conditions of Filt_asi (empty when neither applies).
QStringList Filt_suc(const Filters& f);

// The ledger of an account (with its whole subtree), of a centre, or of both.
struct Ledger {
    Filters filters;
    int account = 0; // CUENTAS_PRIN key; 0 for none
    bool byAccount = true;
    bool byCentre = false;
    int centre = 0;
    QDate from, to;
};
// The from clause and conditions of the ledger's lines (alias l for ASIENTOS_CUEN).
QString Mayo_com(const Ledger& l);
Decimal Mayo_ini(const Ledger& l);
// The lines of the period, by date and entry key.
QString Mayo_lin(const Ledger& l);
// Sums of debit, credit and balance of the period (Null when no line).
QString Mayo_tot(const Ledger& l);
// The ledger book of a period in one statement: every final or results account of the painted
// selection `choice` with lines in the period, in code order, each over its whole subtree as its
// ledger is. Per account a row of order 0 holding the balance before the period in sald_asc,
// then its lines (order 1) as Mayo_lin gives them: cuen_rgt, cuen_cta, nomb_cta, orden, and
// Mayo_lin's columns.
QString Mayo_lib(const Ledger& l, const QString& choice);

// The journal book: the entries of one branch and area in a period.
struct Journal {
    QString branch;
    QString area = QStringLiteral("D");
    QString type; // an entry type's code, or empty for every type of the area
    QString assignments = AllAssignments;
    QDate from, to;
    bool byAccount = true; // the lines by debits first and account code, else by their item
};
// The from clause and conditions of the book's entries (alias v), to count them.
QString Diar_fil(const Journal& j);
// The entries by date and number, each followed by its lines in one statement: asie_rgx,
// fech_asi, nume_asi, renu_asi, anul, refe_asd, deta_asd, and of the line cuen_cta, nomb_cta,
// debe_asc, habe_asc, obse_asc (Null for a cancelled entry, which lists no line, and for a line
// whose account the chart lacks, which is not listed).
QString Diar_sql(const Journal& j);

// One account of the chart with what rolled up into it.
struct ChartRow {
    QString code, name, parent;
    int level = 0;
    Decimal debit, credit, balance;
};
// The trial balance: every account with the sums of the period (debit, credit) and the balance
// up to the end, each carried up to all its ancestors. `missing` gets the codes whose walk up
// the tree met an account the chart does not hold.
QList<ChartRow> Suma_bal(const Filters& f, const QDate& from, const QDate& to, QStringList* missing = nullptr);
// The balances up to `upTo` split by the currency the entries were made in (local amounts, no
// conversion): one balance per code of `currencies`, in that order, and the total of every line.
// An entry in a currency that is not listed counts in the total only.
struct CurrencyRow {
    ChartRow account; // its balance is the total
    QList<Decimal> balances;
};
QList<CurrencyRow> Suma_mon(const Filters& f, const QDate& upTo, const QStringList& currencies,
                            QStringList* missing = nullptr);
// The totals of the period over every line that passes the filters.
QString Suma_tot(const Filters& f, const QDate& from, const QDate& to);

} // namespace velmor::ledgers

namespace velmor::ledgers {

// The currencies not cancelled, by name: code and name.
QList<QPair<QString, QString>> Mone_lst();

} // namespace velmor::ledgers
