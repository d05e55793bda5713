#pragma once

// The charge pair of a clinical voucher: one header (ARANCELA_PRIN) naming the voucher by its
// origin and key, and one line (ARANCELA_CARG) per charge with quantity, coverage, plan and
// professional. Billing reads only this pair; no writer stores a price. Every clinical form that
// produces charges writes and removes them here, inside its own save.
#include <QDate>
#include <QList>
#include <QString>

namespace velmor {

// One line to write; lines with an empty code are skipped and leave no gap in the numbering.
struct VoucherChargeLine {
    QString code;         // carg_crg
    QString quantity;     // as typed; empty is 0
    int coverage = 0;     // obra_rgt; 0 for none
    QString plan;         // plan_obp; empty for none
    QString professional; // prof_prf; blank or unknown gives no professional
};

struct VoucherCharges {
    QString origin;  // tcmp_ara: "ATE", "TUR", "INT", "INA", "CIR", ...
    int voucher = 0; // cmpr_rgt: the voucher record's key, never its typed number
    int patient = 0; // paci_rgt
    QString date;    // fech_ara as an SQL expression (a literal or the server's clock)
    QString user;    // usua_ara
    // The header's authorisation stamp (usua_ara_auto, fech_ara_auto as an SQL expression). Empty:
    // a new header has none, one written again keeps what it has.
    QString authorisedBy, authorisedAt;
};

// The largest quantity a line can store.
inline constexpr int MaxChargeQuantity = 32767;

// The first line whose quantity cannot be stored (negative or above MaxChargeQuantity), as its
// index in `lines`; -1 when all fit. Forms check this before taking the save lock.
int Cant_ctr(const QList<VoucherChargeLine>& lines);
// The message that refuses such a line.
QString Cant_msg(const VoucherChargeLine& line);

// A stored line as the charges grid shows it; `type` is the charge's kind ("P", "M", "O").
struct ChargeRow {
    QString type = {}, code = {}, name = {}, quantity = {};
    int coverage = 0;
    QString plan = {}, professional = {};
};

// The stored lines of a voucher's charges, in their order, with the charge's kind, code and name
// and the line's professional code (empty when none).
QList<ChargeRow> Aran_lee(const QString& origin, int voucher);
// The date the voucher's charges are dated with (their header's); invalid when it has none.
QDate Aran_fch(const QString& origin, int voucher);

// The record an origin names: its table, its key (cmpr_rgt), its typed number and the column of
// the admission it belongs to (null when the record keeps none); null for an origin no voucher has.
struct VoucherTable {
    const char16_t* origin;
    const char* table;
    const char* key;
    const char* number;
    const char* admission;
};
const VoucherTable* voucherTable(const QString& origin);
// The patient (paci_rgt) the stored voucher of the origin names; 0 when none.
int Vouc_pac(const QString& origin, int voucher);
// A subquery of the admission the patient has open now (PACIENTE_PRIN.inte_rgt); Null for no patient.
QString Inte_pac(int patient);

// The key of the voucher's charge header; 0 when it has none.
int Aran_key(const QString& origin, int voucher);

// Removes the voucher's charges, lines before header. Runs inside the caller's save.
bool Aran_eli(const QString& origin, int voucher);

// Gives the voucher's charge header the voucher's own cancellation, so that limits and
// liquidations leave out what a cancelled voucher charged and take it back once it is restored.
// Runs inside the caller's save, after the voucher's anul was written.
bool Aran_anu(const QString& origin, int voucher);

// The save's activity window is told that the charge lines are being written.
void Carg_act();

// Writes the lines as the voucher's charges: the header at the first line written, with the
// voucher's own cancellation and the admission its record names (written before); for a voucher
// that keeps none, the one its charges named before while the patient is the same, else the
// patient's open admission at this moment (none when not admitted). A voucher saved again thus
// keeps its charges on the bill they were on. With `replace` the voucher's previous charges are removed first. Runs
// inside the caller's save; false when a statement failed or a quantity cannot be stored (after Cant_msg; nothing is
// then to be committed).
bool Aran_grb(const VoucherCharges& voucher, const QList<VoucherChargeLine>& lines, bool replace);

} // namespace velmor
