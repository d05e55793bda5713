/*
 * Reads and replaces the charges admitted for a diagnosis, and builds the search statement and the
 * reference list that FrmDIAG gives to its code box and its key rule. Reading goes by the
 * diagnosis code, writing by its numeric key.
 */
#include "clinical/statistics/logic/diagnoses.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

QList<AdmittedCharge> Diag_car(const QString& code)
{
    QList<AdmittedCharge> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, s.cant_dic "
                                                "from [DIAGNOST_PRIN] d "
                                                "inner join [DIAGNOST_CARG] s on s.diag_rgt = d.diag_rgt "
                                                "inner join [CARGOS_PRIN] c on c.carg_rgt = s.carg_rgt "
                                                "where d.diag_dia = %1 order by s.secu_dic")
                                     .arg(Lite_txt(code)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2), rs.field(3).toInt()});
    return out;
}

// The old lines go before the new ones are inserted, and no transaction is opened here: a failed
// insert returns with the deletion already done, so the caller's save has to cover the whole call.
// Row numbers keep their gaps, so grid rows 1 and 3 are stored as 1 and 3.
bool Diag_grb(int diagnosis, const QList<AdmittedRow>& rows)
{
    const QString key = Lite_rgt(diagnosis);
    if (!Elim_sql(QStringLiteral("delete from [DIAGNOST_CARG] where diag_rgt = %1").arg(key)))
        return false;
    // min() makes the subquery yield exactly one value: the lowest key when several charges share
    // the code, Null when none has it.
    for (const AdmittedRow& r : rows)
        if (!Grab_sql(QStringLiteral("insert into [DIAGNOST_CARG] (diag_rgt, secu_dic, carg_rgt, cant_dic) "
                                     "values (%1, %2, (select min(carg_rgt) from [CARGOS_PRIN] where carg_crg = %3), "
                                     "%4)")
                          .arg(key, QString::number(r.row), Lite_txt(r.code), QString::number(r.quantity))))
            return false;
    return true;
}

QString Diag_bus()
{
    return QStringLiteral("select diag_dia, nomb_dia, obse_dia from [DIAGNOST_PRIN] "
                          "where ([DIAGNOST_PRIN].diag_dia like #tecl# or [DIAGNOST_PRIN].nomb_dia like #tecl#) "
                          "and [DIAGNOST_PRIN].anul is Null order by diag_dia limit 1000");
}

QString Diag_ref()
{
    return QStringLiteral("[PACIENTE_PRIN].diag_rgt,[ATENCION_PRIN].diag_rgt,[ESTUDIOS_PRIN].diag_rgt,"
                          "[RECETAS_PRIN].diag_rgt,[INTERNAC_PRIN].diag_rgt");
}

} // namespace velmor
