/*
 * Reads index values and calendar days in date order, and replaces the values of an index as a
 * whole. Iacn_grb deletes before it inserts and opens no transaction, so only the caller's
 * rollback brings the old values back if the insert fails.
 */
#include "accounting/logic/indices.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor::accounting {

QList<IndexValue> Iacn_val(const QString& index)
{
    QList<IndexValue> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select fech_iav, valo_iav from [INDICONT_VALO] where iacn_iav = %1 "
                                                "order by fech_iav")
                                     .arg(Lite_txt(index)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << IndexValue{rs.field(0).toDate(), Decimal::fromVariant(rs.field(1))};
    return out;
}

QList<QDate> Pega_dia(const QDate& from)
{
    QList<QDate> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select dias_cal from [CALENDAR_PRIN] where dias_cal >= %1 order by "
                                                "dias_cal")
                                     .arg(Lite_fch(from)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << rs.field(0).toDate();
    return out;
}

bool Iacn_grb(const QString& index, const QList<IndexValue>& values)
{
    const QString code = Lite_txt(index);
    if (!Elim_sql(QStringLiteral("delete from [INDICONT_VALO] where iacn_iav = ") + code))
        return false;
    QStringList rows;
    // Values are rounded before they are formatted: 1.23456 goes in as 1.2346.
    for (const IndexValue& v : values)
        rows << QStringLiteral("(%1, %2, %3)").arg(code, Lite_fch(v.day), v.value.rounded(4).toString(4));
    // An empty list leaves the index without values and still counts as success, since an insert
    // without rows would be invalid SQL.
    return rows.isEmpty()
           || Grab_sql(QStringLiteral("insert into [INDICONT_VALO] (iacn_iav, fech_iav, valo_iav) values ")
                       + rows.join(QStringLiteral(", ")));
}

} // namespace velmor::accounting
