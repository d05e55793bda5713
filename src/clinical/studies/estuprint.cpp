/*
 * Reads a request's printout before opening the template, then fills the data sheet, selects the
 * service's own sheet, runs the template's macro and closes. The output target is shared state,
 * changed only for the length of the call.
 */
#include "clinical/studies/estuprint.h"

#include "clinical/studies/logic/studies.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/progress.h"
#include "framework/templates.h"

namespace velmor {

namespace {

constexpr int DataSheet = 6;

} // namespace

void Estu_imp(int request, bool chosenTarget)
{
    if (!chosenTarget
        && Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Solicitud de Estudios !!"),
                    MB::OkCancel + MB::Exclamation)
               != Answer::Ok)
        return;
    Relo_cur(true);
    const StudyPrintout p = Estu_hoj(request);
    const OutputTarget kept = currentTarget();
    if (!chosenTarget)
        setTarget(OutputTarget::screen());
    const bool open = Abre_pln(par().Plan_par, QStringLiteral("FRMESTU"), 0);
    Relo_cur(false);
    if (open) {
        if (p.found) {
            Sele_hoj(DataSheet);
            for (const StudyCells& c : p.cells) {
                QList<workbook::Value> values;
                for (const QString& v : c.values)
                    values << workbook::Value(v);
                // The range runs from column A to the column numbered by the list's size, so a row
                // is written only as wide as its values.
                Llen_rng(values, QStringLiteral("A:") + Colu_xls(int(values.size())), c.row);
            }
        }
        Sele_hoj(p.sheet);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln(QString(), 0);
    }
    // Runs also when the template did not open, so the screen target set above does not outlive
    // the call.
    setTarget(kept);
}

} // namespace velmor
