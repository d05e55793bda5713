#include "reports/reportrun.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/messages.h"
#include "framework/progress.h"
#include "framework/templates.h"

#include <QApplication>

namespace velmor {

namespace {

constexpr int Block = 200;

workbook::Sheet* current() { return plantilla().current(); }

// The rows of a query go to the current sheet below what the previous statements wrote.
bool placeRows(Recordset& rows, int h, ReportRows& r, const ReportSteps& steps)
{
    workbook::Sheet* sheet = current();
    if (!sheet)
        return false;
    const int columns = rows.fieldCount();
    if (h != r.S) {
        r.R = Fila_tit();
        if (h == 1)
            r.R1 = r.R;
    }
    const int count = rows.rowCount();
    Avan_prg(QStringLiteral("I"), std::max(count, 2));
    QList<QList<workbook::Value>> block;
    block.reserve(Block);
    int done = 0;
    const auto flush = [&] {
        if (block.isEmpty())
            return;
        sheet->setRows(r.R + 1, 1, block);
        r.R += int(block.size());
        if (h == 1)
            r.R1 += int(block.size());
        done += int(block.size());
        block.clear();
        Avan_prg(QStringLiteral("P"), done);
    };
    while (!rows.eof()) {
        if (block.size() == Block) {
            flush();
            QApplication::processEvents();
            if (steps.stopped())
                break;
        }
        QList<workbook::Value> cells;
        cells.reserve(columns);
        for (int k = 0; k < columns; ++k)
            cells << cellValue(rows.field(k));
        block << cells;
        rows.moveNext();
    }
    flush();
    r.lastColumns = columns;
    if (h == 1)
        Bord_inf(r.R, columns);
    Avan_prg(QStringLiteral("F"));
    r.S = h;
    return true;
}

ReportRows runSteps(const QString& code, const ReportSteps& steps)
{
    ReportRows r;
    const std::optional<QList<ReportStep>> all = Info_pro(code);
    if (!all) {
        r.failed = true;
        return r;
    }
    for (const ReportStep& s : *all) {
        if (steps.stopped())
            break;
        Acti_vnt(QStringLiteral("A"), QStringLiteral("RIS"));
        Relo_cur(true);
        const BoundStep bound = steps.bind(s.stored);
        const auto fail = [&](const QString& why) {
            Relo_cur(false);
            Mens_box(QStringLiteral("Error en el Paso %1 del Informe, se Interrumpe la Emisión !!").arg(s.order)
                         + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                     MB::Critical);
            r.failed = true;
        };
        if (!bound.error.isEmpty()) {
            fail(bound.error);
            return r;
        }
        // No step may leave a lock of the session or a transaction behind: either would outlive
        // the step and hold the saves of every workstation, and the next save would commit what
        // the step did inside the transaction.
        const bool inTransaction = Tran_act();
        const std::optional<QStringList> locks = Bloq_ses();
        if (!locks) {
            fail(QString());
            return r;
        }
        const auto unlocked = [&] {
            const StepLeft left = Bloq_lib(*locks, inTransaction);
            if (left.clean())
                return true;
            fail(stepLeftText(left));
            return false;
        };
        if (bound.action) {
            const bool ran = Grab_prm(bound.sql, bound.params);
            if (!unlocked())
                return r;
            if (!ran) {
                fail(QString());
                return r;
            }
            if (steps.toWorkbook)
                Sele_hoj(s.sheet);
            Relo_cur(false);
            continue;
        }
        Recordset rs = Info_sel(bound);
        if (!unlocked())
            return r;
        if (!rs.isOpen()) {
            fail(QString());
            return r;
        }
        if (steps.toWorkbook)
            Sele_hoj(s.sheet);
        Relo_cur(false);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("TIE"));
        if (rs.eof())
            continue;
        if (steps.toWorkbook) {
            // The sheet that was current takes the rows when the asked one is missing.
            const int h = plantilla().sheet;
            placeRows(rs, h == s.sheet ? s.sheet : h, r, steps);
        } else if (steps.rows) {
            steps.rows(rs);
            r.lastColumns = std::max(r.lastColumns, rs.fieldCount());
        }
    }
    return r;
}

} // namespace

ReportRows Ejec_pas(const QString& code, const ReportSteps& steps)
{
    // The steps find the session as the connection opened it, with none of the workstation's
    // statements prepared: a step may prepare one under any name.
    if (const ConnectionPtr c = Cnx_prin; c && !c->restoreSettings())
        c->reopen();
    ReportRows r = runSteps(code, steps);
    // What the steps set in the session (the search path, the time zone, read-only, a time
    // limit, triggers off, how backslashes read, a temporary table standing for a real one) and
    // what they left in it (a prepared statement, a held cursor, a listen) ends with the report:
    // the workstation's next statements find the session as it was.
    const ConnectionPtr c = Cnx_prin;
    if (!c || c->restoreSettings())
        return r;
    StepLeft left;
    left.reset = true;
    left.lost = !c->reopen();
    Relo_cur(false);
    Mens_box(stepLeftText(left), MB::Critical);
    r.failed = r.failed || left.lost;
    return r;
}

void Ejec_mcr(const QString& code)
{
    for (const QString& stored : Info_mac(code)) {
        const QString name = stored.trimmed();
        if (name.isEmpty())
            continue;
        Acti_vnt(QStringLiteral("A"), QStringLiteral("Ejecutando Macro ") + name);
        Ejec_mac(name);
    }
}

void Gene_ini(const QString& name)
{
    workbook::Sheet* sheet = current();
    if (!sheet)
        return;
    sheet->setPageHeader(QStringLiteral("&C&\"Times New Roman,Negrita Cursiva\"&E") + name
                         + QStringLiteral("&R&P de &N"));
    workbook::PageSetup p = sheet->pageSetup();
    p.titleFirstRow = 1;
    p.titleLastRow = 2;
    sheet->setPageSetup(p);
}

void Gene_fin(const QString& code, const ReportRows& r)
{
    workbook::Sheet* sheet = current();
    if (!sheet || r.lastColumns == 0)
        return;
    const int last = r.lastColumns;
    sheet->setPrintArea(QStringLiteral("$1:$%1").arg(r.R));
    for (int k = 0; k < last; ++k)
        sheet->set(2, k + 1, workbook::Value(QStringLiteral("COL:%1").arg(k + 1)));
    const workbook::Range heads{2, 1, 2, last};
    workbook::Border heading;
    heading.top = heading.bottom = workbook::Line::Double;
    sheet->setBorder(heads, heading);
    sheet->setFont(heads, workbook::FontChange{.bold = true});
    sheet->setAlignment(heads, workbook::Alignment{workbook::HAlign::Center});
    // Fitted to the longest text of each column.
    for (int k = 1; k <= last; ++k) {
        qsizetype widest = 4;
        for (int row = 2; row <= std::min(r.R, 1000); ++row)
            widest = std::max(widest, sheet->value(row, k).text().size());
        sheet->setColumnWidth(k, double(std::min<qsizetype>(widest, 80)) + 2);
    }
    for (const ReportColumn& col : Info_col(code)) {
        const auto range = workbook::Range::parse(col.column.trimmed() + QStringLiteral("1"));
        if (!range)
            continue;
        const int c = range->col1;
        const QString kind = col.kind.trimmed();
        const QString align = col.align.trimmed();
        if (r.R >= 3) {
            const workbook::Range body{3, c, r.R, c};
            sheet->setNumberFormat(body, kind == QLatin1String("N")   ? QStringLiteral("0")
                                         : kind == QLatin1String("F") ? QStringLiteral("dd/mm/yyyy")
                                                                      : QStringLiteral("@"));
            sheet->setAlignment(body, workbook::Alignment{align == QLatin1String("C")   ? workbook::HAlign::Center
                                                          : align == QLatin1String("D") ? workbook::HAlign::Right
                                                                                        : workbook::HAlign::Left});
        }
        if (!col.width.isNull())
            sheet->setColumnWidth(c, col.width.toDouble());
        if (!col.heading.isNull())
            sheet->set(2, c, workbook::Value(col.heading.toString()));
    }
    // Lines on both sides of every column, from the headings to the last row, keeping the
    // lines under each statement's rows.
    for (int row = 2; row <= r.R; ++row)
        for (int k = 1; k <= last; ++k) {
            workbook::Border b = sheet->format(row, k).border;
            b.left = b.right = workbook::Line::Thin;
            sheet->setBorder(workbook::Range::cell(row, k), b);
        }
    Bord_inf(r.R, last);
    const workbook::Range title{1, 1, 1, last};
    if (last > 1)
        sheet->merge(title);
    sheet->setAlignment(title, workbook::Alignment{workbook::HAlign::Center});
}

} // namespace velmor
