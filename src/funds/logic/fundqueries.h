#pragma once

// The statements of the fund queries: the movements of a period with their opening balance and
// totals.
#include <QDate>
#include <QString>

namespace velmor {

struct FundQuery {
    QDate from, to;
    // The painted imputations and forms of payment ("(...)##text##"), and the user's code ("" any).
    QString imputations = QStringLiteral("not ('')##nomb_apl##");
    QString payments = QStringLiteral("not ('')##nomb_fpg##");
    QString user;
    int year = 0;         // ANU
    int professional = 0; // TCK: 0 every professional
};

// The balance of the movements before the period: one value.
QString Fond_sal(const FundQuery& q);
// The movements of the period (order 0) and their totals (order 1): orden, fond_fnd, fech_fnd,
// nomb_usu, nomb_apl, fpag_fpg, nomb_fpg, movi_fnd, ingreso, egreso, obse_fnd.
QString Fond_sql(const FundQuery& q);

// The year by month per imputation (group 'P', order 0), every imputation (order 1) and the
// totals (group 'T', order 2): grp, orden, apli_apl, nomb_apl, me01..me12, tota.
QString Anua_sql(const FundQuery& q);
// Budget against actual per imputation and month of the year: every imputation (order 0), its
// budgets (1) and its actual amounts in its own direction (2): apli_apl, nomb_apl, orden, mes, impo.
QString Comp_sql(const FundQuery& q);
// The reception tickets of the period (order 1), the balance before it (0) and the totals with
// the count of tickets (2): orden, tick_tck, fech_tck, nomb_usu, nomb_pac, nomb_prf, nomb_fpg,
// movi_tck, ingreso, egreso, signo, obse_tck. Cancelled tickets are left out.
QString Tick_sql(const FundQuery& q);

} // namespace velmor
