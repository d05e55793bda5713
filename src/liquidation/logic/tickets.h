#pragma once

// The reception tickets: the cash voucher of what a patient pays at the desk (or is paid there),
// numbered with eight digits, with the charges it covers and, for each charge line, the part of
// the ticket's amount that each cost factor of the charge takes.
#include "core/decimal.h"
#include "masters/logic/vouchercharges.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace velmor {

namespace ticket {
inline const QString Kind = QStringLiteral("Ticket");
inline const QString NumbersExhausted = QStringLiteral("Se Agotó la Numeración de Tickets !!");
inline const QString OutOfRange = QStringLiteral("Importe Está Fuera de Rango !!");
} // namespace ticket

// The highest ticket number plus `step`, eight digits; "" when exhausted.
QString Tick_ult(int step);
// A typed number as the ticket is read by: its numeric value with eight digits ("12" "00000012");
// text that is no number is "00000000".
QString Tick_och(const QString& typed);
// The key of the ticket of the number; 0 when none.
int Tick_key(const QString& number);

// A stored ticket as the form shows it.
struct TicketRecord {
    int key = 0;
    QString number;
    QString patient, patientName; // paci_pac, nomb_pac
    QString professional;         // prof_prf; empty when none
    QDate date;
    int direction = 1; // movi_tck: 1 "Ingreso", -1 "Egreso"
    QString payForm;   // fpag_tck
    Decimal amount;
    QString voucher, notes; // comp_tck, obse_tck
    bool cancelled = false;
    QList<ChargeRow> lines; // in their sequence
};
std::optional<TicketRecord> Tick_lee(const QString& number);

// The ticket as it is written.
struct TicketData {
    QString patient;      // paci_pac
    QString professional; // prof_prf; empty for none
    QDate date;
    int direction = 1;
    QString payForm;
    Decimal amount;
    QString voucher, notes, user;
    QList<VoucherChargeLine> lines; // the grid's rows with a name, in grid order
};

// The part of a line that a cost factor takes: a percentage of the ticket's whole amount for each
// unit of the line, or else the factor's fixed amount for each unit; two decimals, half away from
// zero. A Null percentage or amount counts 0.
Decimal Tick_cos(const Decimal& ticketAmount, const QVariant& percentage, const QVariant& fixed,
                 const Decimal& quantity);

// Why the ticket cannot be stored, before anything is written (a quantity or the amount out of
// its column's range); empty when it can.
QString Tick_ref(const TicketData& t);

// Inside the caller's save: a new ticket with the next number (written to `number`); its key, 0
// when the numbering is exhausted or a statement failed.
int Tick_nue(QString* number);
// Inside the caller's save: the ticket's header, its lines and their cost split written; with
// `replace` the lines and cost split it had are removed first.
bool Tick_grb(int key, const TicketData& t, bool replace);
// Inside the caller's save: "Anular" toggles the ticket's cancellation.
bool Tick_anu(int key);
// Inside the caller's save: the ticket with its lines and cost split removed.
bool Tick_eli(int key);

// What the printed ticket shows: row 2 (twelve values), row 4 (four values), the charge lines
// (code, name, quantity) and the cost factors' sums (name, amount) in the factors' order.
struct TicketPrint {
    bool found = false;
    QStringList head, patient;
    QList<QStringList> lines, costs;
};
TicketPrint Tick_imp(int key);

} // namespace velmor
