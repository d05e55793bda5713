/*
 * Fills an output template with one patient's history: identity first, then the event lines
 * downwards, with row always the last one written. The cursor, progress and Sali_pln calls at the
 * end run whether or not the template opened or the patient was found.
 */
#include "clinical/history/historyexport.h"

#include "clinical/history/logic/historyexport.h"
#include "core/params.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/templates.h"

namespace velmor {

void Hist_xls(const QString& patientNumber)
{
    Avan_prg(QStringLiteral("I"), 1);
    Relo_cur(true);
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmCHIS"), 1)) {
        const HistoryExport h = Hist_exp(patientNumber);
        if (h.found) {
            Sele_hoj(2);
            QList<workbook::Value> values;
            for (const QVariant& v : h.patient)
                values.append(cellValue(v));
            Llen_rng(values, QStringLiteral("A:X"), 1);
        }
        Sele_hoj(1);
        int row = 9; // the template's own rows end here
        // Starting from the first event's date avoids a dotted line under row 9. If that event
        // fills rows 10 and 11, the next date draws its line under 11.
        QDateTime previous = h.events.isEmpty() ? QDateTime() : h.events.first().date;
        for (const HistoryExportEvent& e : h.events) {
            if (e.date != previous) {
                Bord_inf(row, 1, 2, workbook::Line::Dotted);
                previous = e.date;
            }
            for (const HistoryExportLine& l : e.lines)
                Llen_rng({workbook::Value(l.date), workbook::Value(l.text)}, QStringLiteral("A:B"), ++row);
        }
        Bord_inf(row, 1, 2, workbook::Line::Thin);
        Ejec_mac(QStringLiteral("ZERN"));
    }
    Sali_pln();
    Avan_prg(QStringLiteral("F"));
    Relo_cur(false);
}

} // namespace velmor
