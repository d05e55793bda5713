#pragma once

// The statements of the bank and cash-box queries: an opening balance, the movements of the
// period and, for the cash boxes, a total per value type; each row led by its order (0 the
// opening, 1 a movement, 2 a type total). The branches a user may query are the shared ones.
#include "lookups/logic/branches.h"

#include <QDate>
#include <QString>

namespace velmor {

namespace cban {
inline const QString CPF = QStringLiteral("CPF"); // a bank account by accreditation date
inline const QString CPC = QStringLiteral("CPC"); // a bank account by document date
inline const QString CPJ = QStringLiteral("CPJ"); // the cash boxes
} // namespace cban

struct BankQuery {
    QString kind;
    QDate from, to;
    QString fromTime, toTime;                 // "HH:mm": the documents' creation time takes the date's place
    QDate cutOff;                             // CPF: documents dated up to it
    int account = 0;                          // the bank account's entity key
    QString reconciled = QStringLiteral("T"); // CPF: "T" all, "S" reconciled only, "N" the others
    BranchScope branch;                       // the chosen branch, or those the combo offers
    // CPJ
    bool byAmount = false; // the movements of a day by amount, not by document
    QString currency;      // "" all, counted in the local currency
    QString localCurrency;
    int type = 0; // 0 every type held in cash boxes
    int box = 0;  // 0 every box (passes between boxes left out)
    QString user; // the code of the user who last wrote the document, "" any
};

// Columns, bank kinds: orden, comp_rgx, item_cov, fmov, comp_com, enti_ent, nomb_ent, tval_tvl,
// nume_val, fech2, debe, haber, saldo, obse_vad, nomb_cnc, cncb_rgt, valo_rgx, and the values
// counted without a rate (sinp; the opening row names those it adds up).
// Cash kind: orden, comp_rgx, fmov, comp_com, enti_ent, nomb_ent, tval_tvl, nume_val, fech_vad,
// debe, haber, saldo, obse_vad, impo, the foreign values counted without a rate (sinp), and the
// value line's item, which orders the lines of one document.
QString Cban_sql(const BankQuery& q);

// The day of the latest document (invalid when there is none).
QDate Ulti_cmp();
// The accreditation date of a value; inside the caller's transaction, false when it failed.
bool Acre_val(int valueKey, const QDate& date);

} // namespace velmor
