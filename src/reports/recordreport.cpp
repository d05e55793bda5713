/*
 * Runs one stored report for a record and shows the outcome in a new FrmEXCE. Info_eje picks one
 * of two paths by whether the report has template bytes: the steps fill the open workbook, which
 * is then saved and shown, or their rows go straight into the viewer's list through addListRow.
 * Ejec_pas drives both, calling back into the bind and rows functions set here. The template must
 * be open before the steps run.
 */
#include "reports/recordreport.h"

#include "core/params.h"
#include "core/recordset.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "reports/FrmEXCE.h"
#include "reports/reportrun.h"

#include <QFontMetrics>
#include <QTreeWidget>

namespace velmor {

namespace {

// The first row that reaches a column gives it its heading: ">" right, "^" centre.
void addListRow(QTreeWidget* list, const Recordset& rs)
{
    auto* item = new QTreeWidgetItem(list);
    for (int k = 0; k < rs.fieldCount(); ++k) {
        const QString value = rs.text(k);
        // Field k belongs in column k + 1, leaving column 0 free. With one column present, a first
        // row of three fields creates columns 1 to 3 from its values, and the next row fills them
        // as data.
        if (list->columnCount() > k + 1) {
            item->setText(k + 1, value);
            continue;
        }
        QString heading = value;
        heading.remove(QLatin1Char('>')).remove(QLatin1Char('^'));
        const int column = list->columnCount();
        list->setColumnCount(column + 1);
        list->headerItem()->setText(column, heading);
        const Qt::Alignment align = value.contains(QLatin1Char('^'))   ? Qt::AlignHCenter
                                    : value.contains(QLatin1Char('>')) ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
        list->headerItem()->setTextAlignment(column, align | Qt::AlignVCenter);
        // Sized from the raw heading, markers included, at 110 twips a character.
        list->setColumnWidth(column, twipsToPx(110 * int(value.size())));
        // Kept on the list itself, so that rows added by later calls can read the alignment back.
        list->setProperty(QStringLiteral("align%1").arg(column).toUtf8().constData(), int(align));
    }
    for (int c = 1; c < list->columnCount(); ++c)
        item->setTextAlignment(
            c, Qt::Alignment(list->property(QStringLiteral("align%1").arg(c).toUtf8().constData()).toInt())
                   | Qt::AlignVCenter);
}

} // namespace

FrmEXCE* Info_eje(const QString& report, int article, int entity, int document)
{
    auto* viewer = new FrmEXCE();
    Acti_vnt(QStringLiteral("I"), QString());
    const ReportHead head = Info_lee(report);
    const bool templated = !head.templateBytes.isEmpty();
    ReportSteps steps;
    // Captures the keys by value; each step's stored text is bound to the same record.
    steps.bind = [=](const QString& stored) { return Bind_reg(stored, article, entity, document); };
    steps.toWorkbook = templated;
    QTreeWidget* list = viewer->list();
    if (!templated) {
        Cols_lvw(list, QString());
        list->show();
        steps.rows = [list](Recordset& rs) {
            Avan_prg(QStringLiteral("I"), std::max(rs.rowCount(), 2));
            for (; !rs.eof(); rs.moveNext()) {
                Avan_prg(QStringLiteral("A"));
                addListRow(list, rs);
            }
            Avan_prg(QStringLiteral("F"));
        };
    } else if (!Abre_pln(head.templateBytes)) {
        // Nothing has shown the viewer yet, so it is freed here, and the activity begun above is
        // ended before leaving.
        Acti_vnt(QStringLiteral("F"), QString());
        delete viewer;
        return nullptr;
    }
    const ReportRows r = Ejec_pas(report, steps);
    if (templated) {
        // After a failed run the workbook is closed unsaved, yet the viewer is still shown and
        // returned, without a workbook.
        if (r.failed) {
            plantilla().close();
        } else {
            // The steps may have left another sheet current, while R1 counts rows of sheet 1. If
            // its titles end at row 3 and 40 rows follow, R1 is 43 and the print area "$1:$43"; R1
            // stays 0 when no rows reached that sheet.
            Sele_hoj(1);
            if (workbook::Sheet* sheet = plantilla().current(); sheet && r.R1 > 0) {
                sheet->setPrintArea(QStringLiteral("$1:$%1").arg(r.R1));
                Bord_inf(r.R1, r.lastColumns);
            }
            // Macros run while the workbook is still open and before the copy is saved for the
            // viewer.
            Ejec_mcr(report);
            // The viewer's copy, whatever output another form chose last.
            const QString file = par().Temp_par + QStringLiteral("$$$.xlsx");
            Sali_pln(file, 1);
            viewer->showWorkbook(file);
        }
    }
    Acti_vnt(QStringLiteral("F"), QString());
    Most_frm(viewer, QStringLiteral("0"), QString(), false, QString());
    return viewer;
}

} // namespace velmor
