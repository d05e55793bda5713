/*
 * Fills a spreadsheet template with one liquidation: two header rows go on one sheet, then the
 * stored lines and a total row on another, and the finished workbook is sent to the output. The
 * header comes from a query of its own and the lines from Liqu_lee, so one can be empty while the
 * other is still written. The order of the calls matters, because the calls that fill rows name no
 * sheet and depend on the Sele_hoj before them.
 */
#include "liquidation/liqprint.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "liquidation/logic/liquidations.h"

namespace velmor {

namespace {

workbook::Value text(const QString& s) { return workbook::Value(s); }

QString shortDate(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void Liqu_prn(const QString& number, const QString& kind, bool coverageSheets)
{
    // When the template does not open, nothing has been read or written yet, and Sali_pln is not
    // reached.
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmLIQU"), 0))
        return;
    Sele_hoj(coverageSheets ? 2 : 4);
    Recordset head = Abre_rst(
        QStringLiteral("select l.liqu_liq, l.fech_liq, l.fech_liq_inic, l.fech_liq_fina, o.nomb_obr, l.plan_liq, "
                       "l.impo_liq, p.paci_pac, p.nomb_pac, p.afil_pac, i.inte_int, d.fech_itd_inic, d.fech_itd_fina, "
                       "d.diag_itd from [LIQUIDAC_PRIN] l inner join [LIQUIDAC_DETA] x on x.liqu_rgt = l.liqu_rgt "
                       "left outer join [PACIENTE_PRIN] p on p.paci_rgt = l.paci_rgt left outer join [OBRASOCI_PRIN] o "
                       "on o.obra_rgt = l.obra_rgt left outer join [INTERNAC_PRIN] i on i.inte_rgt = l.inte_rgt "
                       "left outer join [INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt where l.liqu_liq = %1")
            .arg(Lite_txt(number)));
    if (head.isOpen() && !head.eof()) {
        // An admission number decides which period is shown: with one, the admission's start and
        // end dates (columns 11 and 12), without one, the liquidation's own period (columns 2 and
        // 3). The outer join leaves column 10 null when there is no admission.
        const bool admitted = !head.text(10).trimmed().isEmpty();
        Llen_rng({text(head.text(0).trimmed()), text(shortDate(head.field(1))),
                  text(shortDate(head.field(admitted ? 11 : 2))), text(shortDate(head.field(admitted ? 12 : 3))),
                  text(head.text(4).trimmed()), text(head.text(5).trimmed()),
                  text(formatNumber(Decimal::fromVariant(head.field(6)), QStringLiteral("#####0.00")))},
                 QStringLiteral("A:G"), 1);
        Llen_rng({text(head.text(7).trimmed()), text(head.text(8).trimmed()), text(head.text(9).trimmed()),
                  text(head.text(10).trimmed()), text(shortDate(head.field(11))), text(shortDate(head.field(12))),
                  text(head.text(13).trimmed())},
                 QStringLiteral("A:G"), 2);
    }
    Sele_hoj(coverageSheets ? 1 : 3);
    // A liquidation that cannot be read is treated as one without lines, so the total row then
    // comes straight after the titles.
    const liq::Stored s = liq::Liqu_lee(number, kind).value_or(liq::Stored());
    int row = Fila_tit() + 1;
    Decimal total;
    for (const liq::Candidate& c : s.lines) {
        total += c.amount;
        Llen_rng({text(c.origin), text(QString::number(c.voucher)),
                  text(c.date.toString(QStringLiteral("dd/MM/yyyy HH:mm"))), text(c.patient), text(c.patientName),
                  text(c.coverage), text(c.coverageName), text(c.plan), text(c.member), text(c.professional),
                  text(c.professionalName), text(QString::number(c.sequence)), text(c.chargeCode), text(c.chargeName),
                  text(QString::number(c.quantity)), text(formatNumber(c.amount, QStringLiteral("#####0.00")))},
                 QStringLiteral("A:P"), row++);
    }
    // The loop counts columns from 1 but the list counts from 0: c == 3 puts the label in column
    // C, and index 15 is column P, where the lines carry their amount.
    QList<workbook::Value> totals;
    for (int c = 1; c <= 16; ++c)
        totals << text(c == 3 ? QStringLiteral("T O T A L") : c == 15 ? QStringLiteral(" ") : QString());
    totals[15] = text(formatNumber(total, QStringLiteral("#####0.00")));
    // The loop leaves row on the first free row: if Fila_tit gives 5 and there are three lines,
    // they take rows 6 to 8 and the total takes row 9.
    Llen_rng(totals, QStringLiteral("A:P"), row);
    Bord_inf(row, 16);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
}

} // namespace velmor
