#include "framework/candidates.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/listviews.h"

#include <QTreeWidget>

namespace velmor {

void Cand_lvw(QTreeWidget* list, const QString& sql, int cells,
              const std::function<void(QTreeWidgetItem*, const Recordset&)>& each)
{
    list->clear();
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QList<QVariant> values;
        for (int i = 0; i < cells; ++i)
            values << rs.text(i);
        QTreeWidgetItem* item = Agre_lvw(list, values);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, rs.field(cells).toBool() ? Qt::Checked : Qt::Unchecked);
        if (each)
            each(item, rs);
    }
}

QStringList Cand_sel(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            out << list->topLevelItem(i)->text(column);
    return out;
}

bool Cand_grb(const QString& table, const QString& keyColumn, const QString& key, const QString& valueColumn,
              const QStringList& values)
{
    if (!Elim_sql(QStringLiteral("delete from [%1] where %2 = %3").arg(table, keyColumn, key)))
        return false;
    QStringList rows;
    for (const QString& v : values)
        rows << QStringLiteral("(%1, %2)").arg(key, v);
    return rows.isEmpty()
           || Grab_sql(QStringLiteral("insert into [%1] (%2, %3) values ").arg(table, keyColumn, valueColumn)
                       + rows.join(QStringLiteral(", ")));
}

} // namespace velmor
