/*
 * Lists charge lines that have no coverage liquidation, prices a charge for a coverage and plan,
 * and writes lines back with another coverage, plan and professional. Reas_lst reads each line
 * with the key pair, tariffing and sequence, by which Reas_grb finds it again. Between the two,
 * lines carry codes rather than keys, and the statements turn codes into keys themselves. Reas_grb
 * must run inside the caller's save, because it can stop after some lines are already updated.
 */
#include "liquidation/logic/reassign.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "masters/logic/tariff.h"

namespace velmor {

namespace {

QString text(const Recordset& rs, const char* column) { return rs.text(QLatin1String(column)).trimmed(); }

} // namespace

QList<ReassignLine> Reas_lst(const QString& mode, const QString& subject)
{
    // Each mode fills the same slot of the query below. For a professional or coverage the code
    // becomes a key in a subquery; an unknown code gives Null there, which equals nothing, so the
    // list comes out empty.
    QString condition;
    if (mode == reassign::ByPatient)
        condition = QStringLiteral("[PACIENTE_PRIN].paci_pac = %1").arg(Lite_txt(subject));
    else if (mode == reassign::ByProfessional)
        condition = QStringLiteral("[ARANCELA_CARG].prof_rgt = (select prof_rgt from [PROFESIO_PRIN] "
                                   "where prof_prf = %1 limit 1)")
                        .arg(Lite_txt(subject));
    else if (mode == reassign::ByCoverage)
        condition = QStringLiteral("[ARANCELA_CARG].obra_rgt = (select obra_rgt from [OBRASOCI_PRIN] "
                                   "where obra_obr = %1 limit 1)")
                        .arg(Lite_txt(subject));
    else
        return {};
    QList<ReassignLine> lines;
    // Only the coverage link is tested for Null, so a line already liquidated to its professional
    // is still listed. Tariffing and sequence end the order, which keeps lines of the same date
    // and voucher in a fixed sequence.
    for (Recordset rs = Abre_rst(
             QStringLiteral("select [ARANCELA_PRIN].aran_rgt, [ARANCELA_PRIN].tcmp_ara, [ARANCELA_PRIN].cmpr_rgt, "
                            "[ARANCELA_PRIN].fech_ara, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                            "[OBRASOCI_PRIN].obra_obr, [OBRASOCI_PRIN].nomb_obr, [ARANCELA_CARG].plan_arg, "
                            "[PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, [ARANCELA_CARG].secu_arg, "
                            "[CARGOS_PRIN].carg_crg, [CARGOS_PRIN].nomb_crg, [ARANCELA_CARG].cant_arg "
                            "from [ARANCELA_PRIN] "
                            "inner join [ARANCELA_CARG] on [ARANCELA_CARG].aran_rgt = [ARANCELA_PRIN].aran_rgt "
                            "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ARANCELA_PRIN].paci_rgt "
                            "inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = [ARANCELA_CARG].obra_rgt "
                            "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ARANCELA_CARG].prof_rgt "
                            "inner join [CARGOS_PRIN] on [CARGOS_PRIN].carg_rgt = [ARANCELA_CARG].carg_rgt "
                            "where %1 and [ARANCELA_CARG].liqu_rgt_obra is Null "
                            "order by [ARANCELA_PRIN].fech_ara, [ARANCELA_PRIN].cmpr_rgt, [ARANCELA_CARG].aran_rgt, "
                            "[ARANCELA_CARG].secu_arg")
                 .arg(condition));
         !rs.eof(); rs.moveNext()) {
        ReassignLine l;
        l.tariffing = rs.field(QStringLiteral("aran_rgt")).toInt();
        l.origin = text(rs, "tcmp_ara");
        l.voucher = rs.field(QStringLiteral("cmpr_rgt")).toInt();
        l.date = rs.field(QStringLiteral("fech_ara")).toDateTime();
        l.patient = text(rs, "paci_pac");
        l.patientName = text(rs, "nomb_pac");
        l.coverage = text(rs, "obra_obr");
        l.coverageName = text(rs, "nomb_obr");
        l.plan = text(rs, "plan_arg");
        l.professional = text(rs, "prof_prf");
        l.professionalName = text(rs, "nomb_prf");
        l.sequence = rs.field(QStringLiteral("secu_arg")).toInt();
        l.charge = text(rs, "carg_crg");
        l.chargeName = text(rs, "nomb_crg");
        l.quantity = rs.field(QStringLiteral("cant_arg")).toInt();
        lines << l;
    }
    return lines;
}

Decimal Reas_pre(const QString& charge, const QString& coverage, const QString& plan)
{
    // A charge code that is not found reads as key 0, and the price is then a default Decimal
    // without asking the tariff.
    const int key =
        Rspt_sql(QStringLiteral("select carg_rgt from [CARGOS_PRIN] where carg_crg = %1").arg(Lite_txt(charge)))
            .toInt();
    return key ? Aran_fnc(QStringLiteral("OBR"), key, coverage, plan) : Decimal();
}

bool Reas_grb(const QList<ReassignLine>& lines, bool* liquidated)
{
    // Works line by line and stops at the first that fails: if the third of five is held, two are
    // already updated and two untouched, so the caller has to undo the save. All five values go in
    // through one arg call, so a "%1" inside a code is not taken for a placeholder.
    for (const ReassignLine& l : lines) {
        // The condition on the coverage liquidation holds under the lock, whatever the list read.
        const Recordset rs = Abre_rst(
            QStringLiteral("update [ARANCELA_CARG] set obra_rgt = (select obra_rgt from [OBRASOCI_PRIN] "
                           "where obra_obr = %1 limit 1), plan_arg = %2, prof_rgt = (select prof_rgt from "
                           "[PROFESIO_PRIN] where prof_prf = %3 limit 1) where aran_rgt = %4 and secu_arg = %5 "
                           "and liqu_rgt_obra is Null returning secu_arg")
                .arg(Lite_txt(l.coverage), Lite_txt(l.plan), Lite_txt(l.professional), QString::number(l.tariffing),
                     QString::number(l.sequence)));
        // This test comes before the one for rows, so that a failed statement is not reported as a
        // liquidated line.
        if (!rs.isOpen())
            return false;
        // The returning clause gives one row per updated line; none means that the condition
        // matched nothing. The flag is only ever set to true here, so the caller must start it at
        // false; it may also pass a null pointer.
        if (rs.eof()) {
            if (liquidated)
                *liquidated = true;
            return false;
        }
    }
    return true;
}

} // namespace velmor
