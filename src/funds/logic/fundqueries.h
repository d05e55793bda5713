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
};

// The balance of the movements before the period: one value.
QString Fond_sal(const FundQuery& q);
// The movements of the period (order 0) and their totals (order 1): orden, fond_fnd, fech_fnd,
// nomb_usu, nomb_apl, fpag_fpg, nomb_fpg, movi_fnd, ingreso, egreso, obse_fnd.
QString Fond_sql(const FundQuery& q);

} // namespace velmor
