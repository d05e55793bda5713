#pragma once

// The attendance desk without its window: the day's appointments, what a visit is charged and
// what the patient pays, and the arrival with its payment, cash-fund income and "TUR" charges,
// recorded and undone as one save.
#include "core/decimal.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor {

class SaveForm;

namespace slot {
// The origin of a slot (esta_tur): generated from the weekly scheme, or added by hand or by a
// day move. It is the only state word a slot stores; the others are read from its columns.
inline const QString Generated = QStringLiteral("N");
inline const QString Added = QStringLiteral("A");
// The charges of an arrival are kept under this origin, by the slot's key.
inline const QString ChargeOrigin = QStringLiteral("TUR");
} // namespace slot

// The given slots of a day with their professional and patient, by time; with `absentOnly` only
// those whose arrival is not recorded.
QString Turn_lst_sql(const QDate& day, bool absentOnly);

// Who recorded the slot's arrival at the desk (usua_tur_asis); empty when nobody did.
QString arrivalUser(int turn);

// The coverage side of a slot's visit: the patient's coverage and plan, the coverage's cash-fund
// imputation, the professional's default appointment charge and the fixed amount the patient pays
// that professional under the plan.
struct VisitCoverage {
    bool found = false; // false for a slot without its payment row
    int coverage = 0;
    QString plan;
    int imputation = 0;
    QString defaultCharge; // carg_crg
    Decimal fixedAmount;   // 0 when the professional has none for the plan
};
VisitCoverage visitCoverage(int turn);

// A line of the visit's charges grid.
using VisitLine = ChargeRow;

// The lines the desk starts from, by priority: the charges booked with the appointment, else those
// already recorded for its arrival, else the professional's default charge, else none. Booked and
// default lines take the coverage, plan and professional given.
QList<VisitLine> visitLines(int turn, const QString& defaultCharge, int coverage, const QString& plan,
                            const QString& professional);

QList<ChargeLine> chargeLines(const QList<VisitLine>& lines);

// What the patient pays for the visit: the professional's fixed amount for the coverage plan when
// it is not zero, else the patient prices of the lines.
Decimal Cose_cal(const QString& professional, int coverage, const QString& plan, const QList<ChargeLine>& lines);

// The voucher text of the fund movement: professional code, day and time run together.
QString voucherText(const QString& professional, const QDate& day, const QString& time);

struct Arrival {
    int turn = 0;
    QString user;    // the login name
    QString payForm; // fpag_fpg; empty for none
    Decimal amount;
    int imputation = 0; // 0: no fund movement
    QString professional, patient, patientName;
    QDate day;
    QString time;
    QList<ChargeLine> lines; // those with a name are written
};

// Why the arrival cannot be stored ("" when it can): a co-payment out of its columns' range.
QString Asis_ref(const Arrival& a);

// Refused: the save lock was not taken (the lock has told why); Failed: nothing was kept.
enum class DeskResult { Done, AlreadyRecorded, OtherUser, Liquidated, Refused, Failed };

struct ArrivalDone {
    DeskResult result = DeskResult::Failed;
    QString fund;              // the movement's number, empty when none was written
    bool printVoucher = false; // the imputation asks for the movement's voucher
    int professional = 0;      // prof_rgt
};

// Records the arrival inside the save lock, as one transaction: the slot's user and time, its
// payment row, the fund income when there is an amount and an imputation, and the "TUR" charges.
// An arrival recorded meanwhile by another desk is refused (AlreadyRecorded) and nothing is written.
ArrivalDone Asis_grb(SaveForm* form, const Arrival& a);

// Undoes the arrival inside the save lock, as one transaction: only the user who recorded it,
// only while none of its "TUR" charges is liquidated. The fund movement goes by the key the
// arrival kept.
DeskResult Asis_anu(SaveForm* form, int turn, const QString& user);

// The users to tell of an arrival: those of the professional who take messages.
QList<int> noticeRecipients(int professional);

} // namespace velmor
