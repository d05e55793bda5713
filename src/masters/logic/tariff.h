#pragma once

// What a charge is worth and how much of it a patient may use: the price of a charge for a
// coverage and plan or for a professional, the patient's co-payment of a voucher's charge lines,
// the guard of liquidated charges and the monthly and yearly consumption limits per coverage.
#include "core/decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// One line of a voucher's charges grid (its columns 1 to 5). A line with an empty name is no
// charge.
struct ChargeLine {
    QString code, name, quantity;
    int coverage = 0; // obra_rgt of the line's coverage
    QString plan;
};

// The number a quantity cell begins with: digits with an optional decimal part after "," or "."
// ("1,5" and "1.5" both 1.5); an empty or non-numeric cell is 0.
Decimal lineQuantity(const QString& quantity);

// The unit price of a charge (its key). Kind "OBR": `code` is the coverage code and `plan` the
// plan code (may be blank); the first price among the plan's, the coverage's, the plan
// contract's and the coverage contract's. Kind "PRF": `code` is the professional's code. Any
// other kind gives 0 without a statement. A level whose amount is Null is no price and the
// look-up goes on to the next; a stored 0 decides. Nothing found gives 0.
Decimal Aran_fnc(const QString& kind, int charge, const QString& code, const QString& plan);

// The patient's co-payment of the lines: per line with a name, the first amount among the
// patient amount of the charge for the coverage and plan, the plan contract's and the coverage
// contract's co-payment, times the line's quantity. Exact: nothing is rounded.
Decimal Cose_fnc(const QList<ChargeLine>& lines);

// True when the voucher of the origin ("ADI", "ATE", "CIR", "EST", "INA", "INT", "PRT", "REC"
// by its code; "TUR" by the appointment's key) has a charge line already liquidated, for a
// coverage or a professional. Only "Abrir", "Anular" and "Eliminar" are guarded: any other
// command, or another origin, answers false without a statement.
bool Liqu_ctr(const QString& command, const QString& origin, const QString& voucher);

// The consumption-limit messages of the lines, one for each line over its monthly or yearly
// maximum under a coverage that limits consumption; empty when every line passes or the command
// is neither "Nuevo" nor "Abrir". The consumption is that of the patient (its code) in the month
// and year of `date` (today when not given), leaving out cancelled tariffings and the voucher's
// own stored tariffing `ownTariffing` (its aran_rgt; 0 for a new voucher), whose lines the grid
// holds. Reads only, so it runs inside the save lock.
QStringList Limi_ctr(const QString& command, const QString& patient, const QList<ChargeLine>& lines,
                     const QDate& date = QDate(), int ownTariffing = 0);

// A stored charge line: its tariffing (aran_rgt) and its sequence in it (secu_arg).
struct TariffLineKey {
    int tariffing = 0;
    int sequence = 0;
    friend bool operator==(const TariffLineKey&, const TariffLineKey&) = default;
};
inline size_t qHash(const TariffLineKey& key, size_t seed = 0) { return qHashMulti(seed, key.tariffing, key.sequence); }

// The unit prices of every stored charge line of the tariffings, in one statement: for kind
// "OBR" what Aran_fnc gives by each line's coverage and plan, for kind "PRF" by its
// professional. Another kind gives no prices. Server connections only.
QHash<TariffLineKey, Decimal> Aran_lot(const QString& kind, const QList<int>& tariffings);

// The same unit price inside a statement of the caller's: the joins to write after a from clause
// that names a stored charge line `line` (ARANCELA_CARG), and the price over them. Its aliases
// begin with "tar_". Another kind joins nothing and prices 0. Server connections only.
struct PriceSql {
    QString joins, price;
};
PriceSql Aran_sql(const QString& kind, const QString& line);

} // namespace velmor
