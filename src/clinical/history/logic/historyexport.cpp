/*
 * Gathers a patient's whole history for export in three steps: the identity row, a dated list of
 * events, then the lines of each event. Hist_exp drives it and calls lines() at most once for each
 * kind of event, so the number of statements does not grow with the length of the history. The
 * same join and condition on the patient is inserted in the event list and in the line statements,
 * so both cover the same records. They meet again through the event's key.
 */
#include "clinical/history/logic/historyexport.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QHash>

#include <algorithm>

namespace velmor {

namespace {

// Carriage returns are dropped; line feeds keep a note's lines in one cell.
QString noReturns(QString text) { return text.remove(QLatin1Char('\r')); }

// The lines of every event of one kind that `patient` selects, by the event's key: one statement
// for all of them, the key first.
QHash<int, QList<HistoryExportLine>> lines(int kind, const QString& patient)
{
    // The position is the kind less one, matching the numbers that Hist_exp gives its events. In
    // each statement the main table must be called t and its key must come first; the alias p is
    // taken by the inserted patient condition, which brings its own join and where and so must
    // stand after the other joins and before the order.
    static const char* const statements[] = {
        "select t.aten_rgt, t.fech_ate, d.deta_atd from [ATENCION_PRIN] t "
        "inner join [ATENCION_DETA] d on d.aten_rgt = t.aten_rgt %1 order by t.aten_rgt",
        "select t.aten_rgt, e.nomb_ehc, s.text_ats, s.nume_ats, s.fech_ats, s.opci_ats from [ATENCION_PRIN] t "
        "inner join [ATENCION_ESTA] s on s.aten_rgt = t.aten_rgt "
        "inner join [ESTADIST_PRIN] e on e.esta_ehc = s.esta_ats %1 order by t.aten_rgt, e.orde_ehc, e.esta_ehc",
        "select t.estu_rgt, c.prac_esp, r.nomb_pra, c.resu_esp from [ESTUDIOS_PRIN] t "
        "inner join [ESTUDIOS_PRAC] c on c.estu_rgt = t.estu_rgt "
        "inner join [PRACTICA_PRIN] r on r.prac_pra = c.prac_esp %1 order by t.estu_rgt, c.secu_esp",
        "select t.rece_rgt, m.nomb_med, l.dosi_rem from [RECETAS_PRIN] t "
        "inner join [RECETAS_MEDI] l on l.rece_rgt = t.rece_rgt "
        "inner join [MEDICAME_PRIN] m on m.medi_med = l.medi_rem %1 order by t.rece_rgt, l.secu_rem",
    };
    // The hash has no order of its own, but lines are appended as the rows arrive, so each event's
    // list keeps the order of the statement.
    QHash<int, QList<HistoryExportLine>> out;
    for (Recordset rs = Abre_rst(QString::fromLatin1(statements[kind - 1]).arg(patient)); !rs.eof(); rs.moveNext()) {
        QList<HistoryExportLine>& event = out[rs.field(0).toInt()];
        // Only kind 1 fills the date cell. Kind 2 joins the four value columns as stored, so
        // options appear as codes here, not as names. Kind 3 puts the result on a second line of
        // the same cell, and a null result adds no line break.
        switch (kind) {
        case 1:
            event.append(
                {rs.isNull(1) ? QString() : rs.field(1).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                 noReturns(rs.text(2))});
            break;
        case 2:
            event.append(
                {QString(), rs.text(1) + QStringLiteral(" : ") + rs.text(2) + rs.text(3) + rs.text(4) + rs.text(5)});
            break;
        case 3:
            event.append({QString(), rs.text(2) + QStringLiteral("  (") + rs.text(1) + QStringLiteral(")")
                                         + (rs.isNull(3) ? QString() : QStringLiteral("\n") + noReturns(rs.text(3)))});
            break;
        default:
            event.append({QString(), rs.text(1) + QStringLiteral("  (") + rs.text(2) + QStringLiteral(")")});
            break;
        }
    }
    return out;
}

} // namespace

HistoryExport Hist_exp(const QString& patientNumber)
{
    HistoryExport h;
    const QString number = Lite_txt(patientNumber);
    // The order of the select is the order of the workbook's columns. The constant Null is the
    // twentieth field, which holds column T empty; without it the sex and the three fields after
    // it would move one column to the left.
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
    // An unknown number returns the default result: found is false and both lists are empty.
    if (p.eof())
        return h;
    h.found = true;
    for (int c = 0; c < p.fieldCount(); ++c)
        h.patient.append(p.field(c));
    // Each part keeps its patient by the number, as the browser shows it.
    const QString patient = QStringLiteral("inner join [PACIENTE_PRIN] p on p.paci_rgt = t.paci_rgt "
                                           "where p.paci_pac = %1 and t.anul is Null")
                                .arg(number);
    // Statistical values form an event of their own; the grouping gives one per attention however
    // many values it has. At the same moment the kind decides before the key: attentions 10 and 11
    // give 1/10, 1/11, 2/10, 2/11. A single arg call fills all four markers.
    Recordset rs = Abre_rst(
        QStringLiteral("select 1 as orden, t.aten_rgt as regi_aux, t.fech_ate as fecha from [ATENCION_PRIN] t %1 "
                       "union all select 2, t.aten_rgt, t.fech_ate from [ATENCION_PRIN] t "
                       "inner join [ATENCION_ESTA] s on s.aten_rgt = t.aten_rgt %1 group by t.aten_rgt, t.fech_ate "
                       "union all select 3, t.estu_rgt, t.fech_est from [ESTUDIOS_PRIN] t %1 "
                       "union all select 4, t.rece_rgt, t.fech_rec from [RECETAS_PRIN] t %1 "
                       "order by fecha, orden, regi_aux")
            .arg(patient));
    // Runs parallel to h.events, since the event itself does not hold its key. Events must not be
    // sorted or removed until the lines are assigned below.
    QList<int> keys;
    for (; !rs.eof(); rs.moveNext()) {
        h.events.append({rs.field(0).toInt(), rs.field(2).toDateTime(), {}});
        keys.append(rs.field(1).toInt());
    }
    // The lines of each kind that has events, a statement each.
    QHash<int, QList<HistoryExportLine>> byKind[4];
    // A kind without events costs no statement; its hash stays empty.
    for (int kind = 1; kind <= 4; ++kind)
        if (std::any_of(h.events.cbegin(), h.events.cend(),
                        [kind](const HistoryExportEvent& e) { return e.kind == kind; }))
            byKind[kind - 1] = lines(kind, patient);
    // Keys are unique only within a kind, hence one hash for each: attention 10 and prescription
    // 10 can both exist. An event whose key has no lines, such as a request without practices,
    // stays in the list with an empty one.
    for (qsizetype i = 0; i < h.events.size(); ++i)
        h.events[i].lines = byKind[h.events[i].kind - 1].value(keys.at(i));
    return h;
}

} // namespace velmor
