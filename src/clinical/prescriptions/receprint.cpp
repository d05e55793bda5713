/*
 * Prints a prescription through a workbook template, and tells from a stored setting whether a
 * professional's prescriptions are to be printed. Impr_rec() reads the data first, then fills the
 * template's second sheet, returns to the first and runs the macro there before closing.
 */
#include "clinical/prescriptions/receprint.h"

#include "clinical/prescriptions/logic/prescriptions.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/progress.h"
#include "framework/templates.h"

namespace velmor {

// False when the user declines the prompt or the template does not open.
bool Impr_rec(const QString& number)
{
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Medicación !!"),
                 MB::OkCancel + MB::Exclamation)
        != Answer::Ok)
        return false;
    Relo_cur(true);
    const PrescriptionPrint data = Rece_imp(number);
    // The output target is shared, so it is put back at the end whether or not the template
    // opened.
    const OutputTarget kept = currentTarget();
    setTarget(OutputTarget::parse(QStringLiteral("IMPRESORA")));
    const bool opened = Abre_pln(par().Plan_par, QStringLiteral("FrmRECE"), 0);
    Relo_cur(false);
    if (opened) {
        if (!data.head.isEmpty()) {
            Sele_hoj(2);
            QList<workbook::Value> head, patient;
            for (const QVariant& v : data.head)
                head << workbook::Value(v.toString());
            // Integers such as the age go in as numbers, everything else as text.
            for (const QVariant& v : data.patient)
                patient << (v.typeId() == QMetaType::Int ? workbook::Value(v.toDouble())
                                                         : workbook::Value(v.toString()));
            Llen_rng(head, QStringLiteral("A:K"), 2);
            Llen_rng(patient, QStringLiteral("A:Y"), 4);
            // Medicine lines start at row 10, one row each: three lines fill rows 10 to 12.
            int row = 10;
            for (const QStringList& line : data.lines) {
                QList<workbook::Value> cells;
                for (const QString& c : line)
                    cells << workbook::Value(c);
                Llen_rng(cells, QStringLiteral("A:F"), row++);
            }
        }
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    setTarget(kept);
    return opened;
}

// Any answer but "1" after trimming, an empty one included, means no.
bool Rece_prn(const QString& professional)
{
    return Rspt_sql(QStringLiteral("select impr_prf_rece from [PROFESIO_PRIN] where prof_prf = %1")
                        .arg(Lite_txt(professional)))
               .trimmed()
           == QLatin1String("1");
}

} // namespace velmor
