/*
 * Fills a workbook template with a stay record and its patient and prints it, switching the shared
 * output target to the printer for the length of the job.
 */
#include "inpatient/staysheet.h"

#include "core/params.h"
#include "core/ui.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"

namespace velmor {

namespace {

QList<workbook::Value> cells(const QVariantList& values)
{
    QList<workbook::Value> out;
    for (const QVariant& v : values)
        out << cellValue(v);
    return out;
}

} // namespace

void Impr_hoj(const QString& prompt, const QString& code, const StaySheet& sheet, const QString& span)
{
    if (Mens_box(prompt, MB::OkCancel | MB::Exclamation) != Answer::Ok)
        return;
    Relo_cur(true);
    // The target and its text live in two shared objects, so both are saved before setTarget and
    // put back at the end, even when the template does not open.
    const OutputTarget kept = salida().target;
    const QString keptText = inicio().Sali_par;
    OutputTarget printer;
    printer.kind = OutputTarget::Kind::Printer;
    printer.text = QStringLiteral("IMPRESORA");
    setTarget(printer);
    const bool open = Abre_pln(par().Plan_par, code, 0);
    Relo_cur(false);
    if (open) {
        if (sheet.found()) {
            Sele_hoj(2);
            // The span has to match the record's length, such as A:K for the eleven cells of a
            // discharge.
            Llen_rng(cells(sheet.record), span, 2);
            Llen_rng(cells(sheet.patient), QStringLiteral("A:Y"), 4);
        }
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln(QString(), 0);
    }
    salida().target = kept;
    inicio().Sali_par = keptText;
}

} // namespace velmor
