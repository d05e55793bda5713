// The printout of the journal entry the last confirmation saved, from what was stored.
#include "accounting/FrmASIE.h"
#include "accounting/logic/entryreads.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"

namespace velmor {

using namespace accounting;

void FrmASIE::Asie_imp()
{
    // Taking the data and emptying printed_ in one step means a saved entry is offered for
    // printing once, even if the user then cancels.
    const Printed p = std::exchange(printed_, {});
    if (p.action != Act::Nuevo && p.action != Act::Abrir && p.action != Act::Imprimir)
        return;
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), MB::OkCancel) != Answer::Ok)
        return;
    // This setting is shared with the rest of the program, so it is switched to the printer for
    // this output and put back at the end. A return added in between would leave it changed.
    const QString kept = inicio().Sali_par;
    inicio().Sali_par = QStringLiteral("IMPRESORA");
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmASIE"), 0)) {
        const EntryPrint printed = Asie_prn(p.branch, p.id);
        if (printed.found) {
            Sele_hoj(2);
            // Head texts are taken by position. Positions 5 and 11 are not read here: the date and
            // the rate fill those places from their own fields.
            const auto t = [&](int i) { return workbook::Value(printed.head[i].trimmed()); };
            Llen_rng({t(0), t(1), t(2), t(3), t(4), workbook::Value(printed.date.toString(DateShape)),
                      workbook::Value(QStringLiteral("1"))},
                     QStringLiteral("A:G"), 1);
            Llen_rng({t(6), t(7)}, QStringLiteral("A:B"), 2);
            Llen_rng({t(8), t(9)}, QStringLiteral("A:B"), 3);
            Llen_rng({t(10), cellValue(QVariant::fromValue(printed.rate))}, QStringLiteral("A:B"), 4);
            Llen_rng({t(12), t(13), t(14), t(15)}, QStringLiteral("A:D"), 5);
        }
        Sele_hoj(1);
        int row = Fila_tit();
        for (const EntryPrint::Line& l : printed.lines) {
            const auto amount = [](const Decimal& d) {
                // A zero amount is left blank, so a line shows just the side it moves.
                return d.isZero() ? workbook::Value(QString()) : cellValue(QVariant::fromValue(d));
            };
            // The row advances before writing: if Fila_tit gives 5, the first line goes to row 6,
            // and Bord_inf later receives the last row written.
            Llen_rng({workbook::Value(l.account), workbook::Value(l.name), amount(l.debit), amount(l.credit)},
                     QStringLiteral("A:D"), ++row);
        }
        Bord_inf(row, 4);
        Ejec_mac();
        Sali_pln(QString(), 1);
    }
    inicio().Sali_par = kept;
}

} // namespace velmor
