/*
 * Reads and replaces the standard charges of a surgery type, and builds the query and item keys
 * for its usual-team list. Reading goes by the type's code while writing goes by its numeric key.
 * Cons_grb reports failure but undoes nothing itself, so it has to run inside the caller's save.
 */
#include "inpatient/surgery/logic/surgerymasters.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

QList<ConsumedCharge> Cons_lee(const QString& typeCode)
{
    QList<ConsumedCharge> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, s.cant_tgc "
                                                "from [TIPOCIRU_PRIN] t "
                                                "inner join [TIPOCIRU_CONS] s on s.tpcr_rgt = t.tpcr_rgt "
                                                "inner join [CARGOS_PRIN] c on c.carg_rgt = s.carg_rgt "
                                                "where t.tpcr_tcg = %1 order by s.secu_tgc")
                                     .arg(Lite_txt(typeCode)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2), rs.field(3).toInt()});
    return out;
}

bool Cons_grb(int type, const QList<ConsumedRow>& rows)
{
    const QString key = Lite_rgt(type);
    // The old rows go first, so an empty list leaves the type without charges.
    if (!Elim_sql(QStringLiteral("delete from [TIPOCIRU_CONS] where tpcr_rgt = %1").arg(key)))
        return false;
    // min() makes the subselect yield one value: the lowest key when a code is repeated, null when
    // it matches nothing. Cons_lee's inner join then skips a null one.
    for (const ConsumedRow& r : rows)
        if (!Grab_sql(QStringLiteral("insert into [TIPOCIRU_CONS] (tpcr_rgt, secu_tgc, carg_rgt, cant_tgc) "
                                     "values (%1, %2, (select min(carg_rgt) from [CARGOS_PRIN] where carg_crg = %3), "
                                     "%4)")
                          .arg(key, QString::number(r.row), Lite_txt(r.code), QString::number(r.quantity))))
            return false;
    return true;
}

QString Equi_sql(int type)
{
    // Without coalesce a null role name would turn the whole concatenated text null.
    return QStringLiteral("select e.nomb_eqr || ' (' || coalesce(a.nomb_aqr, '') || ')', "
                          "exists (select 1 from [TIPOCIRU_EQUI] t where t.tpcr_rgt = %1 and t.equi_rgt = e.equi_rgt), "
                          "e.equi_rgt from [EQUIQUIR_PRIN] e "
                          "inner join [ACTIQUIR_PRIN] a on a.aqui_rgt = e.aqui_rgt "
                          "where e.anul is null order by e.nomb_eqr, e.equi_rgt")
        .arg(Lite_rgt(type));
}

QString Equi_key(int member) { return QString::number(member) + QLatin1Char('E'); }

int Equi_rgt(const QString& itemKey)
{
    // Reads the leading digits and stops at the suffix: "17E" gives 1, then 17. Text with no
    // leading digit gives 0.
    int value = 0;
    for (const QChar c : itemKey) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace velmor
