#pragma once

// The money checks of a voucher's charges grid: row 0 the headings (the grid's header), each
// data row a line with the charge code, name, quantity, coverage key and plan in columns 1 to 5.
#include "core/decimal.h"
#include "masters/logic/tariff.h"

#include <QDate>
#include <QList>
#include <QString>

class QTableWidget;

namespace velmor {

QList<ChargeLine> chargeLines(const QTableWidget* grid);

// The patient's co-payment of the grid's lines.
Decimal Cose_fnc(const QTableWidget* grid);

// Shows one critical message for each line over its consumption limits and answers true when
// any was shown. `date` is the voucher's (today when not given); `ownTariffing` the voucher's
// stored tariffing, whose lines the grid holds (0 for a new voucher).
bool Limi_ctr(const QString& command, const QString& patient, const QTableWidget* grid, const QDate& date = QDate(),
              int ownTariffing = 0);

} // namespace velmor
