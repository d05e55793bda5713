#pragma once

// Liquidations of charge lines to a coverage ("OBR") or to a professional ("PRF"): the gathering
// of the lines a liquidation may take, priced by the tariff; the stored liquidation read back;
// and its save, annulment and deletion, which link and free the lines in the liquidation's kind
// and keep the coverage's LIQ document. The writers run inside the caller's save lock.
#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velmor::liq {

inline const QString Coverage = QStringLiteral("OBR");
inline const QString Professional = QStringLiteral("PRF");
// Every code of a multi-selection, as a new liquidation starts.
inline const QString AllProfessionals = QStringLiteral("not ('')##nomb_prf##");
inline const QString AllCoverages = QStringLiteral("not ('')##nomb_obr##");

// Which lines a gathering looks at: a coverage's lines of a period, one admission's lines of a
// coverage, or a professional's lines of a period.
enum class Scope { Coverage, Admission, Professional };

struct Gathering {
    QString kind = Coverage;
    Scope scope = Scope::Coverage;
    QDate from = {}, to = {}; // both required: without them nothing is gathered
    int coverage = 0;         // obra_rgt; 0 matches nothing
    QString plan = {};        // plan_obp; empty for every plan
    int professional = 0;     // prof_rgt; 0 matches nothing
    int admission = 0;        // inte_rgt; 0 matches nothing
    QString professionals = AllProfessionals, coverages = AllCoverages;
    bool reliquidate = false; // also the lines another liquidation of the kind holds
    QString number = {};      // the liquidation's own lines stay candidates
    bool stays = false;       // a coverage's scope: the stays' lines it leaves out, in place of its own
};

// A candidate line, as the liquidation's list shows it.
struct Candidate {
    int tariffing = 0; // aran_rgt
    QString origin;    // tcmp_ara
    int voucher = 0;   // cmpr_rgt
    QDateTime date;    // fech_ara
    QString patient, patientName, member;
    QString coverage, coverageName, plan;
    QString professional, professionalName;
    int sequence = 0; // secu_arg
    int charge = 0;
    QString chargeCode, chargeName;
    int quantity = 0;
    Decimal amount;      // price times quantity, to the cent
    bool linked = false; // already in a liquidation of the kind
};

// The candidates in date and voucher order; an empty list without a whole period; nothing when
// a statement failed.
std::optional<QList<Candidate>> Cand_liq(const Gathering& g);

// The number proposed for the action: the highest stored, plus one for "Nuevo", eight digits;
// "" when the numbering is exhausted.
QString Liqu_prx(const QString& action);
// The next number, taken inside the save lock; "" when the numbering is exhausted.
QString Liqu_sig();
// Eight digits from what was typed: its leading number ("12" -> "00000012"; none -> "00000000").
QString Liqu_nrm(const QString& typed);

// A stored liquidation read back by its number.
struct Stored {
    QList<Candidate> lines; // whatever the kind, with their stored amounts
    QString professionals, coverages;
    bool found = false; // a header of this kind with its detail row
    int key = 0;
    QDate date, from, to;
    QString patient, patientName;
    int admission = 0, coverage = 0, professional = 0;
    QString plan;
    bool cancelled = false;
};
std::optional<Stored> Liqu_lee(const QString& number, const QString& kind);

// One line of the liquidation as the list holds it when confirmed.
struct Line {
    int tariffing = 0, sequence = 0;
    Decimal amount;
};

struct Liquidation {
    QString kind = Coverage;
    QString number = {};
    QDate date = {}, from = {}, to = {};
    QString fromText = {}, toText = {}; // the period as shown, for the generated article's name
    QString patient = {};               // paci_pac as typed; empty for none
    QString patientName = {};
    int admission = 0, coverage = 0, professional = 0;
    QString plan = {};
    QString professionals = AllProfessionals, coverages = AllCoverages;
    bool reliquidate = false;
    QList<Line> lines = {};
    Decimal total = {};  // the list's totals row
    QString branch = {}; // the user's branch: the LIQ document is its
    QString user = {};   // login code
    int userKey = 0;
};

// Why a writer gave up with every statement sound (empty: a statement failed).
struct Refusal {
    QString text;
};

// "Nuevo" and "Abrir": the liquidation stored as given, its lines linked in its kind (a line
// another liquidation took meanwhile refuses the save, unless re-liquidating), and the LIQ
// document of a coverage with a customer entity. "Anular" toggles it (a restored one holds no
// lines and no amount), "Eliminar" removes it; both free its lines. An invoiced liquidation is
// refused for all three. Inside the caller's save; false to undo it.
bool Liqu_grb(const QString& action, const Liquidation& l, Refusal& why);

// Why the liquidation's amounts cannot be stored ("" when they can): a line's amount, or the
// total, beyond its column's range. Checked before the save: the server would refuse it.
QString Liqu_ref(const Liquidation& l);

// The name of the article a LIQ document carries.
QString Liqu_art(const Liquidation& l);

// The invoice that bills the liquidation (its document code), empty while none does.
QString Liqu_fac(int key);

// Messages of the liquidation's refusals.
inline const QString StaysApart =
    QStringLiteral("El Período Tiene Cargos de Internación, que no Entran: una Internación se Liquida por Paciente !!");
inline const QString TakenMeanwhile =
    QStringLiteral("Existen Cargos Liquidados o Anulados desde que se Actualizó el Detalle, Actualice el Detalle !!");
inline const QString NumbersExhausted = QStringLiteral("Se Agotó la Numeración de Liquidaciones !!");
inline const QString NoBranch =
    QStringLiteral("El Usuario no Tiene Sucursal Asignada para el Comprobante de la Liquidación !!");
QString invoicedMessage(const QString& invoice);

} // namespace velmor::liq
