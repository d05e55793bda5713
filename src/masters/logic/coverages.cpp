/*
 * Stores the plan grid of one coverage. Plan_lin drops the rows without a plan code, Plan_ref
 * looks for a reason to refuse the rest, and Plan_grb makes the table match it. They share no
 * state: the caller hands the filtered list from one to the next. Writing stops at the first
 * statement that fails, so undoing the earlier ones falls to the caller's transaction.
 */
#include "masters/logic/coverages.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "schema/definitions.h"

#include <QSet>

namespace velmor {

namespace {

// Gives 0 when the schema has no such table or column; Plan_ref then skips the length check.
int width(const char* column)
{
    const schema::Table* t = schema::Definitions::instance().table(QStringLiteral("OBRASOCI_PLAN"));
    const schema::Column* c = t ? t->column(QLatin1String(column)) : nullptr;
    return c ? c->parsedType.length : 0;
}

} // namespace

QList<PlanLine> Plan_lin(const QList<PlanLine>& lines)
{
    QList<PlanLine> out;
    for (const PlanLine& l : lines)
        if (!l.plan.trimmed().isEmpty())
            out.append(l);
    return out;
}

QString Plan_ref(const QList<PlanLine>& plans)
{
    const int planWidth = width("plan_obp");
    const int contractWidth = width("cont_obp");
    QSet<QString> seen;
    for (const PlanLine& l : plans) {
        if (planWidth > 0 && l.plan.size() > planWidth)
            return Long_why(QStringLiteral("Plan"), planWidth);
        if (contractWidth > 0 && l.contract.size() > contractWidth)
            return Long_why(QStringLiteral("Contrato"), contractWidth);
        if (seen.contains(l.plan))
            return QStringLiteral("Plan Repetido (") + l.plan + QStringLiteral(") !!");
        seen.insert(l.plan);
    }
    return QString();
}

bool Plan_grb(int coverage, const QList<PlanLine>& plans)
{
    const QString key = QString::number(coverage);
    QStringList kept;
    for (const PlanLine& l : plans)
        kept << Lite_txt(l.plan);
    // Without plans the condition is left out, as an empty "not in ()" is not valid SQL, and all
    // the coverage's plans go.
    QString gone = QStringLiteral("delete from [OBRASOCI_PLAN] where obra_rgt = ") + key;
    if (!kept.isEmpty())
        gone += QStringLiteral(" and plan_obp not in (") + kept.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!Grab_sql(gone))
        return false;
    for (const PlanLine& l : plans) {
        const QString plan = Lite_txt(l.plan);
        const QString contract = Lite_txt(l.contract);
        // Once the update has met a row, the insert finds nothing to add. The plan's code is
        // written as its name too.
        if (!Grab_sql(QStringLiteral("update [OBRASOCI_PLAN] set nomb_obp = %1, cont_obp = %2 "
                                     "where obra_rgt = %3 and plan_obp = %1")
                          .arg(plan, contract, key))
            || !Grab_sql(QStringLiteral("insert into [OBRASOCI_PLAN] (obra_rgt, plan_obp, nomb_obp, cont_obp) "
                                        "select %3, %1, %1, %2 where not exists "
                                        "(select 1 from [OBRASOCI_PLAN] where obra_rgt = %3 and plan_obp = %1)")
                             .arg(plan, contract, key)))
            return false;
    }
    return true;
}

} // namespace velmor
