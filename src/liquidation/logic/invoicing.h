#pragma once

// The invoicing of coverage liquidations: those of a period that no valid invoice bills yet, the
// lines an invoice of one of them carries, and the link of the liquidations to the invoice that
// bills them, written inside the invoice's own save.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velmor::liq {

struct Billable {
    int key = 0; // liqu_rgt
    QString number;
    QDate date;
    Decimal amount;
    int patient = 0; // paci_rgt; 0 for a liquidation of no patient
    QString patientName;
    int coverage = 0; // obra_rgt
    QString coverageName, plan;
};

// The liquidations dated from `from` to `to` (the whole last day), of the coverage (every one
// with 0), valid and not invoiced, by date; nothing when the statement failed.
std::optional<QList<Billable>> Fact_arm(const QDate& from, const QDate& to, int coverage);

// The customer entity's code of the coverage; empty when it has none.
QString Fact_ent(int coverage);

// One line of the invoice: priced (quantity 1 at the amount) or a description (quantity 0).
struct InvoiceLine {
    QString name;
    bool priced = false;
};

// The lines of the invoice of one liquidation: for a patient with an admission and a discharge,
// the admission's lines; otherwise the ambulatory ones of the liquidation's period.
struct OneInvoice {
    QList<InvoiceLine> lines;
    bool admission = false;
};
OneInvoice Fact_uno(int key, int patient, const QString& number);

// Inside the invoice's save: the liquidations whose lines the saved document `invoice` holds are
// billed by it; the others stay free. A liquidation another valid invoice bills meanwhile refuses
// the save, naming that invoice.
bool Fact_mar(int invoice, const QList<int>& liquidations, QString& refusal);

// Inside the save of a document's cancellation, restoration or deletion: a cancelled or deleted
// invoice frees the liquidations it billed; a restored one bills again those its lines hold that
// are valid and still free. False when a statement failed.
bool Fact_baj(int invoice);

} // namespace velmor::liq
