/*
 * Prints a laboratory protocol by filling a workbook template with what protocolPrint has already
 * worked out. The two data rows go to sheet 2, the result lines to the sheet that suits the
 * template, and Ejec_mac and Sali_pln end the job. The selected sheet and the output target are
 * shared state, so the order of the calls matters.
 */
#include "clinical/protocols/laboprint.h"

#include "clinical/protocols/logic/protocolprint.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/templates.h"

namespace velmor {

namespace {

QList<workbook::Value> values(const QStringList& texts)
{
    QList<workbook::Value> out;
    for (const QString& t : texts)
        out << workbook::Value(t);
    return out;
}

void heading(workbook::Sheet* s, int row)
{
    s->merge(workbook::Range{row, 2, row, 5});
    for (int c = 2; c <= 5; ++c) {
        // Starts from the border the cell already has and changes its top edge only, so the
        // template's other edges stay.
        workbook::Border b = s->format(row, c).border;
        b.top = workbook::Line::Dashed;
        s->setBorder(workbook::Range::cell(row, c), b);
    }
    s->setFont(workbook::Range::cell(row, 2), workbook::FontChange{.size = 10, .bold = true});
}

} // namespace

bool Impr_prt(int key)
{
    Relo_cur(true);
    const ProtocolPrint p = protocolPrint(key, seams().now().date());
    if (!p.found) {
        Relo_cur(false);
        Mens_box(QStringLiteral("Protocolo Inexistente !!"), MB::Exclamation);
        return false;
    }
    // Kept before the switch to the screen, since both ways out below have to put it back.
    const OutputTarget kept = currentTarget();
    setTarget(OutputTarget::screen());
    const bool open = p.templateBytes.isEmpty() ? Abre_pln(par().Plan_par, QStringLiteral("FRMPROT"), 0)
                                                : Abre_pln(p.templateBytes, 0);
    Relo_cur(false);
    if (!open) {
        setTarget(kept);
        return false;
    }
    Sele_hoj(2);
    Llen_rng(values(p.protocol), QStringLiteral("A:L"), 2);
    QList<workbook::Value> patient = values(p.patient);
    // values() makes every cell a text; the age is replaced with a number so that the sheet
    // receives a numeric cell.
    patient[ProtocolAgeColumn] = workbook::Value(p.patient[ProtocolAgeColumn].toDouble());
    Llen_rng(patient, QStringLiteral("A:Y"), 4);
    Sele_hoj(p.practiceTemplate ? 2 : 1);
    workbook::Sheet* s = plantilla().current();
    for (const ProtocolPrintLine& line : p.lines) {
        if (line.kind == ProtocolPrintLine::Kind::Result) {
            Llen_rng(values(line.cells), QStringLiteral("B:E"), line.row);
        } else {
            Llen_rng(workbook::Value(line.cells.value(0)), QStringLiteral("B"), line.row);
        }
        // The texts are written through Llen_rng either way; only the formatting below needs the
        // sheet object.
        if (!s)
            continue;
        if (line.kind == ProtocolPrintLine::Kind::Heading)
            heading(s, line.row);
        else if (line.kind == ProtocolPrintLine::Kind::Above)
            s->setFont(workbook::Range::cell(line.row, 2), workbook::FontChange{.bold = true, .italic = true});
        if (line.wrap) {
            const workbook::Range result{line.row, 3, line.row, 5};
            s->setAlignment(result, {workbook::HAlign::Left, workbook::VAlign::Top, true});
            s->merge(result);
            s->setRowHeight(line.row, line.height);
        }
    }
    Sele_hoj(1);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln(QString(), 0);
    setTarget(kept);
    return true;
}

} // namespace velmor
