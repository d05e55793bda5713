/*
 * Fills the ticket template with what Tick_imp returns and prints it, switching the output target
 * to the printer for the job and putting the former one back whether or not the template opened.
 */
#include "liquidation/tickprint.h"

#include "core/params.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/progress.h"
#include "framework/templates.h"
#include "liquidation/logic/tickets.h"

namespace velmor {

namespace {

QList<workbook::Value> cells(const QStringList& values)
{
    QList<workbook::Value> out;
    for (const QString& v : values)
        out << workbook::Value(v);
    return out;
}

} // namespace

void Impr_tck(int key)
{
    Relo_cur(true);
    const TicketPrint data = Tick_imp(key);
    const OutputTarget kept = currentTarget();
    setTarget(OutputTarget::parse(QStringLiteral("IMPRESORA")));
    const bool opened = Abre_pln(par().Plan_par, QStringLiteral("FrmTICK"), 0);
    Relo_cur(false);
    if (opened) {
        if (data.found) {
            Sele_hoj(2);
            Llen_rng(cells(data.head), QStringLiteral("A:L"), 2);
            Llen_rng(cells(data.patient), QStringLiteral("A:D"), 4);
            // Charges and cost sums stand side by side, in A:C and G:H, and both start at row 10,
            // so the counter is set back between the loops.
            int row = 10;
            for (const QStringList& line : data.lines)
                Llen_rng(cells(line), QStringLiteral("A:C"), row++);
            row = 10;
            for (const QStringList& cost : data.costs)
                Llen_rng(cells(cost), QStringLiteral("G:H"), row++);
        }
        Sele_hoj(1);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln();
    }
    setTarget(kept);
}

} // namespace velmor
