#pragma once

// What the article form's suppliers, customers, stock and prices tabs read and write, without
// their widgets.
#include "core/decimal.h"

#include <QString>

namespace velmor {

// A participation percentage typed in a panel box: read as the system reads numbers ("." the
// decimal point, reading stops at the first other character), its whole part rounded down, at
// most 100.
Decimal Part_val(const QString& typed);

// The entities related to the article (by its key, else by its code), in their stored order:
// type, code, name, own code, participation, lead time, batches, preferred flag, kind.
QString Enar_sql(int article, const QString& code);

// The article's stock rows that have a quantity or a location, by warehouse and state.
QString Exis_sql(const QString& code);
// One row per price list (orden 0), the lists the user may update (1), the article's price (2),
// margin (3) and bonus (4) in them, each list's rows together.
QString Prec_sql(const QString& code, const QString& userKey);
// Every entity that keeps prices of its own, by name and key, with its special price for the
// article when it has one (currency, margin, bonus, date and remark too, kept by the save).
QString Pren_sql(int article, const QString& code);

} // namespace velmor
