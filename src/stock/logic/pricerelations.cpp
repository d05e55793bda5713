#include "stock/logic/pricerelations.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QRegularExpression>
#include <QSet>

namespace velmor {

bool Rela_vld(const QString& formula)
{
    static const QRegularExpression shape(QStringLiteral("^.\\s*(\\d{1,4}(\\.\\d{1,2})?)\\s*$"));
    const QRegularExpressionMatch m = shape.match(formula);
    return m.hasMatch() && !Decimal::read(m.captured(1)).isZero();
}

bool Rela_cir(int list, int related, const QString& formula)
{
    if (related == list || related == 0 || formula.trimmed().isEmpty())
        return false;
    // Each list is marked before its relation is read: the walk follows the whole chain, to its end
    // or to a ring that leaves this list out.
    QSet<int> seen;
    for (int at = related; at != 0 && !seen.contains(at);) {
        seen.insert(at);
        const QString next = Rspt_sql(QStringLiteral("select list_rgt_rela from [LISTPREC_PRIN] where list_rgt=%1 and "
                                                     "rela_lis is not null and trim(rela_lis)<>''")
                                          .arg(Lite_rgt(at)));
        const int n = next.toInt();
        if (n == list)
            return true;
        at = n;
    }
    return false;
}

} // namespace velmor
