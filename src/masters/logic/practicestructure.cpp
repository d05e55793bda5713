/*
 * Reads the stored structure of practices for other forms: the component practices of one, and the
 * summed charges of several. Both functions only read, and a query that does not open gives an
 * empty list, the same as having no structure.
 */
#include "masters/logic/practicestructure.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QHash>
#include <QMap>

namespace velmor {

// With start 5 and sequences 1, 2 and 4, the components take rows 5, 6 and 8.
QList<PracticeComponent> practiceComponents(const QString& practice, int start)
{
    QList<PracticeComponent> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select e.secu_prx, p.prac_pra, p.nomb_pra from [PRACTICA_ESTR] e "
                                                "inner join [PRACTICA_PRIN] p on p.prac_pra = e.prac_prx_rela "
                                                "where e.prac_prx = %1 order by e.secu_prx")
                                     .arg(Lite_txt(practice)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({start + rs.field(0).toInt() - 1, rs.text(1), rs.text(2)});
    return out;
}

QList<ChargeLine> generatedCharges(const QStringList& practices)
{
    if (practices.isEmpty())
        return {};
    // How often each practice is listed: a practice ordered twice generates its charges twice.
    QHash<QString, int> times;
    QStringList literals;
    // The increment counts each listing but adds the code to the query just the first time: A, B,
    // A asks for A and B, with A counted 2.
    for (const QString& p : practices)
        if (times[p]++ == 0)
            literals << Lite_txt(p);

    struct Sum {
        QString name;
        qint64 quantity = 0;
    };
    // A QMap iterates in key order, which gives the lines their order by charge code without an
    // "order by".
    QMap<QString, Sum> sums;
    for (Recordset rs = Abre_rst(QStringLiteral("select g.prac_pro, c.carg_crg, c.nomb_crg, g.cant_pro "
                                                "from [PRACTICA_CARG] g "
                                                "inner join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                                "where g.prac_pro in (%1)")
                                     .arg(literals.join(QStringLiteral(", "))));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        Sum& s = sums[rs.text(1)];
        s.name = rs.text(2);
        // If A, listed twice, generates 3 of a charge and B, listed once, generates 1, the sum is
        // 3 × 2 + 1 = 7.
        s.quantity += qint64(rs.field(3).toInt()) * times.value(rs.text(0));
    }
    QList<ChargeLine> lines;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        lines.append(
            {.code = it.key(), .name = it->name, .quantity = QString::number(it->quantity), .coverage = 0, .plan = {}});
    return lines;
}

} // namespace velmor
