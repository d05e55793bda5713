#pragma once

// The money figures of a commercial document: subtotal, bonuses and discount, the base and
// amount of each tax, the total with its points, the value proposed for a cash payment and the
// amounts of the due dates. Computed from plain figures, exactly: the form reads its controls
// into a TotalsInput and writes the DocumentTotals back.
#include "core/decimal.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmor {

// Stored amounts keep cents whatever the display mask shows: every running sum is rounded to
// them, halves away from zero.
inline constexpr int AmountDecimals = 2;

enum class TotalsMode {
    Document,    // the article lines and the values list
    ValueDetail, // the value detail alone, for the companion cash document
};

struct TotalsLine {
    Decimal quantity = {};
    Decimal price = {};
    Decimal bonus = {};       // percentage
    QString taxCategory = {}; // code of the line's tax category; empty reaches every tax that lists any
};

struct TotalsTax {
    QString code = {};
    bool fixed = false; // ticked: base and amount fixed by hand, kept as they are
    Decimal base = {};
    Decimal rate = {}; // percentage
    Decimal amount = {};
    QString categories = {}; // the article tax categories it applies to, each code followed by ","
    QString related = {};    // the taxes listed above it whose amounts join its base, each followed by ","
    Decimal minimum = {};    // a base below it is not taxed
};

struct TotalsValue {
    QString movement = {};
    QString currency = {};
    Decimal amount = {};
};

struct TotalsInput {
    QString action = {}; // the document's current action; an empty one recomputes too
    TotalsMode mode = TotalsMode::Document;
    QList<TotalsLine> lines = {};
    bool quantityFixed = false;     // the quantity field of the line panel is disabled
    QList<TotalsValue> values = {}; // the values list, or the value detail in ValueDetail mode
    QList<TotalsTax> taxes = {};
    Decimal discountPercent = {};
    QString currency = {};              // the document's currency
    QString localCurrency = {};         // the default currency
    Decimal parity = 1;                 // the document's parity, when its currency is not the default one
    QHash<QString, Decimal> rates = {}; // rates of the values' other currencies at the document date
    QString valueMovement = {};         // the document type's value movement
    int currentAccount = 0;             // the type's current-account sign
    QString defaultValueType = {};      // the payment condition's value type for cash payment
    bool valueDetailEmpty = true;
    // The percentage of each due-date row, from the first; rows typed by hand have none.
    QList<std::optional<Decimal>> duePercentages = {};
    Decimal shownTotal = {}; // the total the form shows, for actions that recompute nothing
};

struct TaxTotal {
    QString code = {};
    Decimal base = {};
    Decimal amount = {};
};

// The value line proposed for the whole total of a cash payment.
struct ProposedValue {
    QString movement = {};
    QString type = {};
    QString currency = {};
    Decimal amount = {};
};

struct DocumentTotals {
    QString refusal = {}; // why nothing could be computed; the figures are then left as they were
    bool recomputed = false;
    Decimal subtotal = {};
    Decimal discount = {}; // line bonuses and the document's discount
    Decimal net = {};      // subtotal less discount
    Decimal total = {};
    QList<TaxTotal> taxes = {}; // in the order of the input
    long long points = 0;
    QString pointsText = {}; // the points as shown, "" for none
    std::optional<ProposedValue> proposedValue = {};
    // Amounts of the leading due-date rows with a percentage; none when the type does not move
    // the current account.
    QList<Decimal> dueAmounts = {};
    QString totalShown = {};
    bool ok() const { return refusal.isEmpty(); }
};

// True when the action recomputes the figures ("Nuevo", "Abrir", "Iniciar" or none).
bool Tota_act(const QString& action);
DocumentTotals Tota_cal(const TotalsInput& in);

} // namespace velmor
