#pragma once

// The statements of the current-account query and the rows they give: one entity's pending due
// dates (now or rebuilt at a date), its statement of a period and the mixed view; the same for
// every entity of a type, grouped by entity; and the balances of the entities of a type.
#include "accounts/logic/conversion.h"
#include "core/decimal.h"
#include "lookups/logic/branches.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {
class Recordset;
}

namespace velmor::accounts {

enum class Kind { Pending, Historic, Mixed };

// What the query form's parameters say, whatever the mode.
struct AccountFilter {
    BranchScope branch;   // the chosen branch, or those the combo offers
    QString currency;     // currency code; empty: every currency, converted ("<UNIFICADA>")
    QString userCurrency; // the local currency, never converted
    bool storedParity = true;
    QString marketTag = QStringLiteral("not (0)##nomb_mer##");
    QString entityTag = QStringLiteral("not ('')##nomb_ent##");
    QString circuit; // visiting circuit key; empty: every circuit (several entities only)
    QString entityType;
    QString userKey;
};

inline const QString OpeningText = QStringLiteral("SALDO INICIAL");

// Whether the user (usua_rgt) may see the entity of ENTIDADE_VIEW, as the server's Enti_vus tells
// it, written into the statement: called once per row, the function hides from the planner how many
// entities it keeps, and a statement over every entity took the plan of a few.
QString Enti_ver(const QString& userKey);

// The key of the entity of the type and code that the user may see; 0 when there is none.
int Enti_key(const QString& type, const QString& code, const QString& userKey);

// One entity's statements (the entity and those grouped under it). `today` decides whether the
// stored pending amounts are read or rebuilt at `date`.
QString Pend_sql(const AccountFilter& f, int entity, const QDate& date, const QDate& today);
// The opening balance and, second, the documents it leaves out for want of a rate.
QString Inic_sql(const AccountFilter& f, int entity, const QDate& from);
QString Hist_sql(const AccountFilter& f, int entity, const QDate& from, const QDate& to);
QString Mixt_sql(const AccountFilter& f, int entity, const QDate& from, const QDate& to);

// Several entities of the type, each under its grouping entity.
QString Mult_pen_sql(const AccountFilter& f, const QDate& date, const QDate& today);
QString Mult_his_sql(const AccountFilter& f, const QDate& from, const QDate& to);
QString Mult_mix_sql(const AccountFilter& f, const QDate& from, const QDate& to);

// Balances of the entities of the type: pending now split at `date`, or every document up to it.
QString Sald_act_sql(const AccountFilter& f, const QDate& date);
QString Sald_fec_sql(const AccountFilter& f, const QDate& date);

// A row of the account list: the item text and the sub-items, with its marks.
struct ListRow {
    QStringList cells; // cells[0] the item text, cells[i] sub-item i
    bool red = false;
    bool notes = false;
    bool state = false;
    bool header = false; // an entity's heading row (small icon 1)
    // The documents the row leaves out of its amounts for want of a rate, to be told.
    QString unrated;
};
using ListRows = QList<ListRow>;

// The rows of one entity's view. `opening` is the balance the view starts from: a "SALDO
// INICIAL" row is written for the pending and historic kinds (dated `openingDate` when valid).
// A row whose converted amount is missing (no rate) shows no amount and leaves the balance as it
// was: an unconverted amount is never summed. `openingUnrated` names the documents the opening
// balance left out.
ListRows Fill_ent(Recordset& rs, Kind kind, const Decimal& opening, const QDate& openingDate, const QDate& today,
                  const QString& openingUnrated = {});
// The documents the rows leave out of their sums for want of a rate, each once.
QStringList Sinp_doc(const ListRows& rows);
// The rows of several entities: a heading per entity, the balance restarting at each one, and a
// blank row and the "TOTAL" row at the end.
ListRows Fill_mul(Recordset& rs, Kind kind, const QDate& today);
// The balances, with the shares of the grand total and the totals row.
ListRows Fill_act(Recordset& rs);
ListRows Fill_fec(Recordset& rs);

// The statement list's column spec (document modes) and those of the balances.
QString docColumns();
QString currentBalanceColumns();
QString datedBalanceColumns();

} // namespace velmor::accounts
