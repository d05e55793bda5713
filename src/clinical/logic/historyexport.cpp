/*
 * Collects a patient's data and dated events for export. Hist_exp reads the patient's record, then
 * a list of events in order of time, and has `lines` fetch the text of each with a query of its
 * own. The numbers 1 to 4 tie the two together: the event list selects them as its first column
 * and `lines` switches on them, so a new kind has to be added in both places.
 */
#include "clinical/logic/historyexport.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// Carriage returns are dropped; line feeds keep a note's lines in one cell.
QString noReturns(QString text) { return text.remove(QLatin1Char('\r')); }

// Returns the lines of one event; `key` belongs to the table of that kind. An unknown kind, or a
// record without matching detail, gives an empty list.
QList<HistoryExportLine> lines(int kind, int key)
{
    QList<HistoryExportLine> out;
    Recordset rs;
    switch (kind) {
    case 1:
        // The note is the one kind whose line carries its own date and time; the others leave that
        // first text empty.
        rs = Abre_rst(QStringLiteral("select a.fech_ate, d.deta_atd from [ATENCION_PRIN] a "
                                     "inner join [ATENCION_DETA] d on d.aten_rgt = a.aten_rgt where a.aten_rgt = %1")
                          .arg(key));
        for (; !rs.eof(); rs.moveNext())
            out.append(
                {rs.isNull(0) ? QString() : rs.field(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                 noReturns(rs.text(1))});
        break;
    case 2:
        // One line per value, with the value columns joined as they are stored: options appear as
        // their codes, not their names.
        rs = Abre_rst(QStringLiteral("select e.nomb_ehc, s.text_ats, s.nume_ats, s.fech_ats, s.opci_ats "
                                     "from [ATENCION_PRIN] a inner join [ATENCION_ESTA] s on s.aten_rgt = a.aten_rgt "
                                     "inner join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats where a.aten_rgt = %1 "
                                     "order by e.orde_ehc, e.esta_ehc")
                          .arg(key));
        for (; !rs.eof(); rs.moveNext())
            out.append(
                {QString(), rs.text(0) + QStringLiteral(" : ") + rs.text(1) + rs.text(2) + rs.text(3) + rs.text(4)});
        break;
    case 3:
        rs = Abre_rst(QStringLiteral("select p.prac_esp, r.nomb_pra, p.resu_esp from [ESTUDIOS_PRIN] e "
                                     "inner join [ESTUDIOS_PRAC] p on p.estu_rgt = e.estu_rgt "
                                     "inner join [PRACTICA_PRIN] r on r.prac_pra = p.prac_esp where e.estu_rgt = %1 "
                                     "order by p.secu_esp")
                          .arg(key));
        // The name comes first and the code in brackets, then the result on a new line of the same
        // cell; a Null result adds no line break.
        for (; !rs.eof(); rs.moveNext())
            out.append({QString(), rs.text(1) + QStringLiteral("  (") + rs.text(0) + QStringLiteral(")")
                                       + (rs.isNull(2) ? QString() : QStringLiteral("\n") + noReturns(rs.text(2)))});
        break;
    case 4:
        rs = Abre_rst(QStringLiteral("select m.nomb_med, l.dosi_rem from [RECETAS_PRIN] r "
                                     "inner join [RECETAS_MEDI] l on l.rece_rgt = r.rece_rgt "
                                     "inner join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem where r.rece_rgt = %1 "
                                     "order by l.secu_rem")
                          .arg(key));
        for (; !rs.eof(); rs.moveNext())
            out.append({QString(), rs.text(0) + QStringLiteral("  (") + rs.text(1) + QStringLiteral(")")});
        break;
    default:
        break;
    }
    return out;
}

} // namespace

HistoryExport Hist_exp(const QString& patientNumber)
{
    HistoryExport h;
    const QString number = Lite_txt(patientNumber);
    // The values are copied by position, so the order of this select is the order in `patient`.
    // The column `vacia` is a Null that holds an empty place; removing it would shift the ones
    // after it.
    Recordset p = Abre_rst(QStringLiteral("select p.paci_pac, p.nomb_pac, d.fech_pad_cons, d.dire_pad, d.cpos_pad, "
                                          "d.loca_pad, d.pcia_pad, v.nomb_cia, d.mail_pad, d.tele_pad, d.cont_pad, "
                                          "o.obra_obr, o.nomb_obr, p.plan_pac, p.afil_pac, p.tdoc_pac, t.nomb_tdc, "
                                          "p.ndoc_pac, d.fech_pad_naci, Null as vacia, d.sexo_pad, d.esta_pad, "
                                          "d.ocup_pad, d.obse_pad from [PACIENTE_PRIN] p "
                                          "inner join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                                          "left join [TIPODOCU_PRIN] t on t.tdoc_tdc = p.tdoc_pac "
                                          "left join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
                                          "left join [PROVINCI_PRIN] v on v.pcia_cia = d.pcia_pad "
                                          "where p.paci_pac = %1")
                               .arg(number));
    // An unknown number returns `found` false, with no data and no events.
    if (p.eof())
        return h;
    h.found = true;
    for (int c = 0; c < p.fieldCount(); ++c)
        h.patient.append(p.field(c));
    // Each part keeps its patient by the number, as the browser shows it.
    const QString patient = QStringLiteral("inner join [PACIENTE_PRIN] p on p.paci_rgt = t.paci_rgt "
                                           "where p.paci_pac = %1 and t.anul is Null")
                                .arg(number);
    // An attention with values appears twice, as kind 1 for its note and kind 2 for its values.
    // The grouping folds the joined rows, so three values still give one event of kind 2, with
    // three lines. Sorting by date and then kind puts the note before the values. The shared
    // condition names the alias t, which each part must therefore use.
    Recordset rs = Abre_rst(
        QStringLiteral("select 1 as orden, t.aten_rgt as regi_aux, t.fech_ate as fecha from [ATENCION_PRIN] t %1 "
                       "union all select 2, t.aten_rgt, t.fech_ate from [ATENCION_PRIN] t "
                       "inner join [ATENCION_ESTA] s on s.aten_rgt = t.aten_rgt %1 group by t.aten_rgt, t.fech_ate "
                       "union all select 3, t.estu_rgt, t.fech_est from [ESTUDIOS_PRIN] t %1 "
                       "union all select 4, t.rece_rgt, t.fech_rec from [RECETAS_PRIN] t %1 "
                       "order by fecha, orden, regi_aux")
            .arg(patient));
    for (; !rs.eof(); rs.moveNext()) {
        const int kind = rs.field(0).toInt();
        h.events.append({kind, rs.field(2).toDateTime(), lines(kind, rs.field(1).toInt())});
    }
    return h;
}

} // namespace velmor
