#pragma once

// What the general tariff contracts decide from data: the code proposed for an action, the
// lines the screen lists and stores, and the prices its tools compute (from the fee structure,
// by a percentage, from another contract).
#include "core/decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// One line of a contract as its grid holds it. An empty price or co-payment is none at all
// (stored Null, so the look-ups pass on to the next level), while 0 is one; empty maxima are 0,
// no limit.
struct ContractLine {
    QString charge = {}; // carg_crg
    std::optional<Decimal> price = {}, copayment = {};
    long long monthly = 0, yearly = 0;
    bool authorised = false;
    QString group = {}; // "Grp.As.": typed and counted, never stored
    // A line without any value is not stored.
    bool empty() const;
};

// Why the line cannot be stored ("" when it can): a value outside its column's range.
QString Line_rng(const ContractLine& line);

// A row of the contract's grids: an active charge and the contract's line for it (empty when
// the contract has none).
struct ContractRow {
    int grid = 0; // 1 practices, 2 medicines, 3 other concepts
    QString name;
    ContractLine line;
};

// The grid of a charge type: its place in "PMO" (0 for a type no grid holds).
int Grid_tip(const QString& type);

// The code proposed for an action from the highest stored contract: the next one for "Nuevo",
// the highest itself for the others, four digits.
QString Cont_prp(const QString& action);

// Every active charge of the three types, in the order of the grids (subtype, then code), each
// with the contract's line for it. A line whose charge is not listed never lands on another row.
QList<ContractRow> Cont_lee(const QString& contract);

// Rewrites the contract's lines from the grids, numbered 1, 2, 3 ... across them in order; the
// empty ones are left out. Lines of charges the grids do not list (cancelled, or of no grid's
// type) are kept after them. Runs inside the save lock; false when a statement failed.
bool Grab_lin(const QString& contract, const QList<ContractLine>& lines);

// The price raised (or lowered, for a negative percentage) by the percentage, rounded to cents
// half away from zero.
Decimal Porc_prc(const Decimal& price, const Decimal& percent);

// The standard value of each charge from its fee structure: the sum of factor × quantity × the
// unit's value, rounded to cents half away from zero. Charges without structure, or summing 0,
// are absent.
QHash<QString, Decimal> Valo_std(const QStringList& charges);

// The prices of another contract's lines by charge code (its first line of a charge); lines
// without a price are absent.
QHash<QString, Decimal> Prec_ctr(const QString& contract);

} // namespace velmor
