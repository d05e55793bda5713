/*
 * Prints a saved document by filling the numbered sheets of its type's template and sending them
 * to an output target. Comp_imp checks the action, chooses target and template, then opens, fills
 * and outputs the template once per copy. Within a copy, fill writes the header and short lists,
 * and section splits the long line lists into pages. Writes go to the sheet last selected and
 * output to the current target, so the order of these calls matters.
 */
#include "documents/docform/geneprinting.h"

#include "core/params.h"
#include "core/ui.h"
#include "documents/docform/logic/documentprinting.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"

namespace velmor {

namespace {

// A substring test: an empty action would match any list, which is why Comp_imp rejects it first.
bool among(const QString& action, const char* words) { return QLatin1String(words).contains(action); }

QList<workbook::Value> cells(const PrintRow& row)
{
    QList<workbook::Value> out;
    for (const QVariant& v : row)
        out << cellValue(v);
    return out;
}

void pageMarks(int page, int pages)
{
    // Leaves sheet 2 selected, so the caller has to select its own sheet again before writing
    // lines.
    Sele_hoj(2);
    Llen_rng({workbook::Value(QString::number(page)), workbook::Value(QString::number(pages))}, QStringLiteral("I:J"),
             1);
}

// One line section on its sheet: a sheet full of lines is output, with the page and the page
// count on sheet 2, before the next line is written at the top of the emptied sheet.
void section(int sheet, const QList<PrintRow>& rows, int count, const QString& span, int lines, int& page)
{
    if (count <= 0)
        return;
    const int pages = Pags_sec(count, lines);
    int line = 0;
    Sele_hoj(sheet);
    for (const PrintRow& row : rows) {
        if (++line > lines) {
            pageMarks(page, pages);
            Ejec_mac(QStringLiteral("ZERN"));
            Sali_pln(QString(), 1, QStringLiteral("N"));
            ++page;
            pageMarks(page, pages);
            Sele_hoj(sheet);
            // Without this, a shorter last page would still show the previous page's lines below
            // its own.
            for (int r = 1; r <= lines; ++r)
                Llen_rng(workbook::Value(), span, r);
            line = 1;
        }
        Llen_rng(cells(row), span, line);
    }
}

void fill(int key, int companion, const PrintSettings& settings, int copy, int lines)
{
    const DocumentSheets data = Comp_hoj(key, companion, settings, copy, par().Base_par, inicio().Fevl_par);
    if (data.found) {
        // One span per header row, by index, so the header may have at most six rows. The first
        // span covers I:J, where pageMarks writes later, so the header has to go in first.
        static const char* spans[] = {"A:L", "A:O", "A:F", "A:D", "A:E", "A:G"};
        Sele_hoj(2);
        for (int r = 0; r < data.header.size(); ++r)
            Llen_rng(cells(data.header[r]), QLatin1String(spans[r]), r + 1);
        Llen_rng(cells(data.amounts), QStringLiteral("A:K"), 10);

        OutputTarget target = currentTarget();
        if (target.text.contains(QLatin1Char('@'))) {
            // "?@?" stands for the document's own address; with none on record a bare "@" keeps
            // the target a mail one.
            if (target.text == QLatin1String("?@?"))
                target.text = data.mail.isEmpty() ? QStringLiteral("@") : data.mail;
            target.subject = data.typeName + QLatin1Char(' ') + data.number;
            setTarget(target);
        }
    }
    if (settings.taxes > 0) {
        int r = 15;
        // Taxes start at row 15 of the sheet selected for the header, so no other sheet may be
        // selected in between.
        for (const PrintRow& tax : data.taxes)
            Llen_rng(cells(tax), QStringLiteral("A:E"), r++);
    }
    const struct {
        int sheet;
        const QList<PrintRow>& rows;
        const char* span;
    } plain[] = {{8, data.characteristics, "A:E"}, {7, data.dueDates, "A:D"}, {6, data.related, "A:I"}};
    for (const auto& part : plain) {
        // These lists are not paged: row n of the list goes to row n of its sheet, and an empty
        // list leaves its sheet alone.
        if (part.rows.isEmpty())
            continue;
        Sele_hoj(part.sheet);
        int r = 1;
        for (const PrintRow& row : part.rows)
            Llen_rng(cells(row), QLatin1String(part.span), r++);
    }
    int page = 1;
    section(3, data.articles, settings.articles, QStringLiteral("A:AE"), lines, page);
    section(4, data.values, settings.values, QStringLiteral("A:L"), lines, page);
    section(5, data.applications, settings.applications, QStringLiteral("A:K"), lines, page);
}

} // namespace

void Comp_imp(const QString& action, int key, int typeKey, int companion)
{
    if (action.isEmpty() || !among(action, "Nuevo,Abrir,Autorizar,Imprimir,VistaPreliminar,Enviar,"))
        return;
    const PrintSettings settings = Comp_cnf(key, companion);
    if (settings.output <= 0)
        return;
    const QString question = among(action, "Nuevo,Abrir,Autorizar,Imprimir,") && settings.output == 1
                                 ? QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!")
                                 : QString();
    if (Mens_box(question, MB::OkCancel) != Answer::Ok)
        return;

    Relo_cur(true);
    // Restored at the end; a return added between here and there would leave the caller with this
    // print's target.
    const OutputTarget kept = currentTarget();
    OutputTarget target = OutputTarget::parse(QStringLiteral("IMPRESORA"));
    if (among(action, "VistaPreliminar,"))
        target = OutputTarget::screen();
    if (among(action, "Enviar,"))
        target = kept;
    // The settings choose the target just for "Nuevo" and "Abrir": output 2 gives the screen, 3
    // mail, anything else the printer. "Autorizar" and "Imprimir" keep the printer set above.
    if (among(action, "Nuevo,Abrir,"))
        target = OutputTarget::parse(settings.output == 2   ? QStringLiteral("PANTALLA")
                                     : settings.output == 3 ? QStringLiteral("?@?")
                                                            : QStringLiteral("IMPRESORA"));
    const int copies = target.text.contains(QLatin1Char('@')) ? 1 : settings.copies;
    // A type without lines per sheet pages as a new type does.
    const int lines = settings.linesPerSheet > 0 ? settings.linesPerSheet : 999;
    // Applies to printer output alone, so a preview or a mail is not diverted to the type's
    // printer.
    if (!settings.printer.isEmpty() && target.text == QLatin1String("IMPRESORA"))
        target = OutputTarget::parse(settings.printer);

    QByteArray bytes;
    if (settings.ownTemplate)
        bytes = Plan_tip(typeKey);
    else if (settings.storedTemplate)
        bytes = Plan_alm(typeKey);
    // The code is looked up when neither setting yielded template bytes, and the template is then
    // opened by code from Plan_par.
    const QString code = bytes.isEmpty() ? Plan_tcd(typeKey) : QString();
    Relo_cur(false);

    for (int copy = 1; copy <= copies; ++copy) {
        // Set before fill runs, because fill reads the current target to complete a mail's address
        // and subject.
        setTarget(target);
        const bool opened = bytes.isEmpty() ? Abre_pln(par().Plan_par, code, 0) : Abre_pln(bytes, 0);
        if (!opened)
            break; // told by the opening; the next copy could not open it either
        fill(key, companion, settings, copy, lines);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln(QString(), 1);
    }
    setTarget(kept);
}

} // namespace velmor
