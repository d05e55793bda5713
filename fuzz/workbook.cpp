// The workbook reader on damaged packages. An input that starts like a zip is read as it is;
// any other input is a list of parts ("== name" lines, each followed by the part's text), packed
// here, so that mutations reach the XML of the parts instead of breaking the archive.
#include "common.h"

#include "platform/workbook/package.h"
#include "platform/workbook/workbook.h"

using namespace velmor::workbook;

namespace {

QByteArray pack(const QByteArray& listing)
{
    zip::Entries parts;
    qsizetype at = listing.startsWith("== ") ? 0 : listing.indexOf("\n== ");
    while (at >= 0) {
        const qsizetype nameStart = at + (at == 0 && listing.startsWith("== ") ? 3 : 4);
        qsizetype nameEnd = listing.indexOf('\n', nameStart);
        if (nameEnd < 0)
            nameEnd = listing.size();
        const qsizetype next = listing.indexOf("\n== ", nameEnd);
        const qsizetype bodyStart = std::min(nameEnd + 1, listing.size());
        const qsizetype bodyEnd = next < 0 ? listing.size() : next;
        parts.emplace_back(listing.mid(nameStart, nameEnd - nameStart).toStdString(),
                           listing.mid(bodyStart, std::max<qsizetype>(0, bodyEnd - bodyStart)));
        at = next;
    }
    return zip::write(parts);
}

// Everything a listing does with a template: read it, fill and format it, copy and delete
// sheets, save it.
void exercise(Workbook& wb)
{
    for (int n = 1; n <= wb.sheetCount(); ++n) {
        Sheet* s = wb.sheet(n);
        (void)s->name();
        const int last = std::min(s->lastRow(), 30);
        for (int r = 1; r <= last; ++r)
            for (int c = 1; c <= 10; ++c) {
                (void)s->value(r, c).text();
                (void)s->format(r, c);
            }
        (void)s->value(1048576, 16384);
        (void)s->pageSetup();
        (void)s->merges();
        (void)s->columnWidth(2);
        (void)s->rowHeight(2);
    }
    (void)wb.name(QStringLiteral("ENTORNO"));
    Sheet* s = wb.sheet(1);
    s->set(1, 1, QStringLiteral("Paciente"));
    s->set(2, 3, QDate(2024, 2, 29));
    s->setRows(3, 1,
               {{Value(1), Value::decimal(QStringLiteral("-10.50")), Value::formula(QStringLiteral("SUM(A1:A2)"))},
                {Value::boolean(true), Value(0.1), Value(QStringLiteral("_x0041_ ñ"))}});
    s->set(1048576, 16384, QStringLiteral("fin"));
    s->setFont(Range{1, 1, 2, 3}, {.size = 12.0, .bold = true});
    s->setBorder(Range{1, 1, 1, 3}, Border::box(Line::Thin));
    s->setFill(Range::cell(1, 1), 0xFFFF00);
    s->setNumberFormat(Range{3, 2, 4, 2}, QStringLiteral("#,##0.00"));
    s->merge(Range{6, 1, 6, 3});
    s->setColumnWidth(2, 18.5);
    s->setRowHeight(1, 24);
    PageSetup p;
    p.titleFirstRow = 1;
    p.titleLastRow = 2;
    p.fitToPage = true;
    s->setPageSetup(p);
    wb.setName(QStringLiteral("USUARIO"), QStringLiteral("ADMIN"));
    if (Sheet* copy = wb.copySheet(1)) {
        copy->rename(QStringLiteral("Copia %2"));
        copy->set(1, 2, 7);
    }
    if (wb.sheetCount() > 1)
        wb.deleteSheet(1);
}

// The sheets, their names and the corner cells a listing writes are the same in both.
void sameSheets(Workbook& saved, Workbook& read)
{
    if (saved.sheetCount() != read.sheetCount())
        velmor::fuzz::fault(QStringLiteral("read back with another number of sheets"));
    for (int n = 1; n <= saved.sheetCount(); ++n) {
        Sheet* a = saved.sheet(n);
        Sheet* b = read.sheet(n);
        if (a->name() != b->name())
            velmor::fuzz::fault(QStringLiteral("sheet %1 read back with another name").arg(n));
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 3; ++c)
                if (a->value(r, c).text() != b->value(r, c).text())
                    velmor::fuzz::fault(QStringLiteral("a cell of sheet %1 read back changed").arg(n));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmor::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!bytes.startsWith("PK"))
        bytes = pack(bytes);
    Workbook wb;
    if (!wb.loadBytes(bytes)) {
        if (wb.error().isEmpty() || wb.isOpen())
            velmor::fuzz::fault(QStringLiteral("a refused workbook without its error"));
        return 0;
    }
    exercise(wb);
    // What the program writes it must read again as it wrote it, and edit and save again.
    for (int round = 0; round < 2; ++round) {
        const auto saved = wb.saveBytes();
        if (!saved)
            velmor::fuzz::fault(QStringLiteral("an open workbook not saved: ") + wb.error());
        Workbook back;
        if (!back.loadBytes(*saved))
            velmor::fuzz::fault(QStringLiteral("a saved workbook not read back: ") + back.error());
        sameSheets(wb, back);
        wb = std::move(back);
        exercise(wb);
    }
    return 0;
}
