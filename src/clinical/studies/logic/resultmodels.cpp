/*
 * Loads a result model's parameters and rewrites them under codes taken from their sorted
 * position, carrying the stored results along. The code a row was loaded under is the only link
 * between its results and its new position, so it must come back from the grid unchanged. Mres_ref
 * and Mres_grb both number through Orde_par, which makes the position checked the position
 * written; Mres_ref has to be asked first, as the save repeats none of its checks.
 */
#include "clinical/studies/logic/resultmodels.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <algorithm>
#include <limits>

namespace velmor {

namespace {

// Results of kept parameters wait under this letter while the parameters are rewritten, so that
// they never meet the results already parked under "X" by parameters removed before.
const QString Moving = QStringLiteral("Y");

QString fourDigits(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

QList<ModelParameter> Mres_par(const QString& model)
{
    QList<ModelParameter> rows;
    const QString code = Lite_txt(model);
    // Parameters (orden 0) and codes holding results (orden 1) come in one pass, sorted by code
    // and then by orden. The parameter "0002" is therefore in the list before the result row
    // "0002" arrives to mark it. The empty strings only give both halves the same columns.
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select 0 as orden, [MODEREST_PARA].para_mrp, [MODEREST_PARA].nomb_mrp, [MODEREST_PARA].tipo_mrp "
                     "from [MODEREST_PARA] where [MODEREST_PARA].mres_mrp = %1 "
                     "union all "
                     "select 1 as orden, [ESTUDIOS_RESU].para_esr, '', '' from [ESTUDIOS_RESU] "
                     "where [ESTUDIOS_RESU].mres_esr = %1 group by [ESTUDIOS_RESU].para_esr "
                     "order by 2, 1")
                     .arg(code));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString para = rs.field(1).toString();
        if (rs.field(0).toInt() == 0) {
            rows.append({para, rs.field(2).toString(), rs.field(3).toString(), QString(), false});
            continue;
        }
        for (ModelParameter& p : rows)
            if (p.loaded == para)
                p.hasResults = true;
    }
    return rows;
}

QString Park_cod(const QString& code) { return QStringLiteral("X") + code.right(3); }

int Orde_val(const QString& typed)
{
    // The value is clamped instead of converted straight away: a number too large for int stays
    // large and is refused by Mres_ref, where a wrapped one could land inside the range.
    const Decimal n = Decimal::read(Lite_num(typed)).rounded(0);
    const Decimal top(std::numeric_limits<int>::max());
    if (n > top)
        return std::numeric_limits<int>::max();
    if (n < Decimal(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(n.toLongLong());
}

QList<ModelParameter> Orde_par(const QList<ModelParameter>& rows)
{
    QList<ModelParameter> sorted = rows;
    // Stability matters because equal orders are common, such as several rows left empty. Orders
    // "10", "", "5", "" become the two empty rows in grid sequence, then "5", then "10".
    std::stable_sort(sorted.begin(), sorted.end(), [](const ModelParameter& a, const ModelParameter& b) {
        return Orde_val(a.order) < Orde_val(b.order);
    });
    return sorted;
}

QString Mres_ref(const QList<ModelParameter>& rows)
{
    const QList<ModelParameter> sorted = Orde_par(rows);
    for (int i = 0; i < sorted.size(); ++i) {
        const ModelParameter& p = sorted[i];
        // Unnamed rows are not saved, so neither their order nor their position can refuse the
        // model.
        if (Norm_txt(p.name).isEmpty())
            continue;
        const int order = Orde_val(p.order);
        if (order > std::numeric_limits<qint16>::max() || order < std::numeric_limits<qint16>::min())
            return QStringLiteral("El Orden del Parámetro ") + Norm_txt(p.name)
                   + QStringLiteral(" Está Fuera de Rango !!");
        // The position counts unnamed rows too, as the numbering in Mres_grb does: a named row
        // sorted 1000th is refused even when blank rows stand before it.
        if (i + 1 > MaxParameters)
            return QStringLiteral("Un Modelo de Resultado no Puede Tener Más de %1 Parámetros !!").arg(MaxParameters);
    }
    return QString();
}

// Renumbers in two moves so that codes can be exchanged. If "0001" and "0002" swap places, their
// results first become "Y001" and "Y002"; the new "0001" then takes back "Y002" and the new "0002"
// takes "Y001". Updating directly from "0002" to "0001" would mix the results of both parameters.
bool Mres_grb(const QString& model, const QList<ModelParameter>& rows)
{
    const QString code = Lite_txt(model);
    // The results of the parameters kept move aside by the code they were read under.
    if (!Grab_sql(QStringLiteral("update [ESTUDIOS_RESU] set para_esr = %2 || right(para_esr, 3) "
                                 "where [ESTUDIOS_RESU].mres_esr = %1 and para_esr not like 'X%'")
                      .arg(code, Lite_txt(Moving))))
        return false;
    if (!Elim_sql(QStringLiteral("delete from [MODEREST_PARA] where [MODEREST_PARA].mres_mrp = ") + code))
        return false;
    const QList<ModelParameter> sorted = Orde_par(rows);
    for (int u = 1; u <= sorted.size(); ++u) {
        const ModelParameter& p = sorted[u - 1];
        // A blank row still uses up its position, so a named row after it gets "0002" and the
        // codes may have gaps. A loaded row whose name was cleared is skipped as well, which
        // leaves its results under "Y" to be parked at the end.
        if (Norm_txt(p.name).isEmpty())
            continue;
        const QString para = fourDigits(u);
        // The texts are substituted in a single arg call, so a "%1" typed inside a name is not
        // taken for a placeholder.
        if (!Grab_sql(QStringLiteral("insert into [MODEREST_PARA] (mres_mrp, para_mrp, nomb_mrp, tipo_mrp, orde_mrp) "
                                     "values (%1, %2, %3, %4, %5)")
                          .arg(code, Lite_txt(para), Lite_nrm(p.name), Lite_txt(p.type.trimmed()),
                               QString::number(Orde_val(p.order)))))
            return false;
        if (p.loaded.isEmpty())
            continue;
        if (!Grab_sql(QStringLiteral("update [ESTUDIOS_RESU] set para_esr = %2 "
                                     "where [ESTUDIOS_RESU].mres_esr = %1 and [ESTUDIOS_RESU].para_esr = %3")
                          .arg(code, Lite_txt(para), Lite_txt(Moving + p.loaded.right(3)))))
            return false;
    }
    // What no parameter took back belonged to a parameter removed now: parked, as those removed
    // before. A request keeps one result per code, so an older parked one of the same code gives way.
    return Elim_sql(QStringLiteral("delete from [ESTUDIOS_RESU] where [ESTUDIOS_RESU].mres_esr = %1 "
                                   "and para_esr like 'X%' and exists (select 1 from [ESTUDIOS_RESU] m "
                                   "where m.estu_rgt = [ESTUDIOS_RESU].estu_rgt and m.mres_esr = %1 "
                                   "and m.para_esr = %2 || right([ESTUDIOS_RESU].para_esr, 3))")
                        .arg(code, Lite_txt(Moving)))
           && Grab_sql(QStringLiteral("update [ESTUDIOS_RESU] set para_esr = 'X' || right(para_esr, 3) "
                                      "where [ESTUDIOS_RESU].mres_esr = %1 and para_esr like %2")
                           .arg(code, Lite_txt(Moving + QLatin1Char('%'))));
}

} // namespace velmor
