#pragma once

// The open due dates of the entities of a type: those of a period one by one ("VNC"), by week
// of each month ("VSM") and by entity aged over the months ahead ("VMN").
#include "accounts/logic/accountqueries.h"

namespace velmor::accounts {

// The filter of the due-date form: the account filter's branch, currency, parity, markets, type
// and user, and the document types picked.
struct DueFilter : AccountFilter {
    QString typeTag = QStringLiteral("not ('')##tcom_tcm##");
};

QString Vnc_sql(const DueFilter& f, const QDate& from, const QDate& to);
QString Vsm_sql(const DueFilter& f);
QString Vmn_sql(const DueFilter& f, const QDate& today);

ListRows Fill_vnc(Recordset& rs);
ListRows Fill_vsm(Recordset& rs);
ListRows Fill_vmn(Recordset& rs);

QString vncColumns();
QString vsmColumns();
QString vmnColumns();

} // namespace velmor::accounts
