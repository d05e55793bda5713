#pragma once

// The statements of the current-account listing of many entities of a type: each entity's
// statement of a period after its opening balance, or every pending due date by entity.
#include <QDate>
#include <QString>

namespace velmor::accounts {

struct ListingFilter {
    QString entityType;
    QString entityTag = QStringLiteral("not ('')##nomb_ent##");
    QString marketTag = QStringLiteral("not (0)##nomb_mer##");
    QString userKey;
    QString userCurrency; // every amount is converted into it, at the parity stored with its document
};

QString Lct_ent_sql(const ListingFilter& f);
// The opening balance and, second, the documents it leaves out for want of a rate.
QString Lct_ini_sql(const ListingFilter& f, int entity, const QDate& from);
QString Lct_his_sql(const ListingFilter& f, int entity, const QDate& from, const QDate& to);
QString Lct_pen_sql(const ListingFilter& f);

} // namespace velmor::accounts
