// Filling a 5,000-row listing template and saving it, against libxlsxwriter writing the same
// cells from scratch in the same run. Both files are read back and every cell compared with the
// listing before the times count; prints the medians, rows per second and the ratio (goal: at
// most 2); then our side alone with a tenth of the rows, to see it grow no faster than they do.
#include "goals.h"
#include "platform/workbook/workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmor::workbook;

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 10;

// One value of the listing, with just one member filled. Readers test the date first, then the
// number, and take anything else as text, so a cell with several members filled would lose the
// later ones. The number stays as decimal text, which each side converts in its own way.
struct Cell {
    QString text;
    QString number;
    QDate date;
};

// Every row holds five texts, four numbers and a date, which must add up to kCols and follow the
// order of the headings in listingTemplate. The values depend only on the row and column, so every
// run writes the same cells.
QList<QList<Cell>> listing()
{
    QList<QList<Cell>> rows;
    for (int r = 0; r < kRows; ++r) {
        QList<Cell> row;
        for (int c = 0; c < 5; ++c)
            row.append({QStringLiteral("Paciente %1 columna %2").arg(r).arg(c), {}, {}});
        // The decimals are padded to two digits: row 5, c = 1 gives "36.05", where an unpadded 5
        // would read as 36.5.
        for (int c = 0; c < 4; ++c)
            row.append({{}, QStringLiteral("%1.%2").arg(r * 7 + c).arg(r % 100, 2, 10, QLatin1Char('0')), {}});
        // Dates repeat every 700 rows, running from 2024-01-01 to 2025-11-30.
        row.append({{}, {}, QDate(2024, 1, 1).addDays(r % 700)});
        rows.append(row);
    }
    return rows;
}

// Title in row 1 and headings in row 2, so the listing's data starts at row 3; the other functions
// count on that offset.
QByteArray listingTemplate()
{
    Workbook wb = Workbook::blank();
    Sheet* s = wb.sheet(1);
    s->set(1, 1, QStringLiteral("LISTADO DE PACIENTES"));
    s->setFont(Range::cell(1, 1), {.size = 14.0, .bold = true});
    const char* heads[kCols] = {"Apellido", "Nombre",  "Documento", "Obra social", "Plan",
                                "Importe",  "Cobrado", "Saldo",     "Sesiones",    "Fecha"};
    for (int c = 0; c < kCols; ++c)
        s->set(2, c + 1, QString::fromLatin1(heads[c]));
    s->setBorder(Range{2, 1, 2, kCols}, Border{Line::None, Line::None, Line::None, Line::Thin, 0});
    PageSetup p;
    p.orientation = Orientation::Landscape;
    p.titleFirstRow = 1;
    p.titleLastRow = 2;
    s->setPageSetup(p);
    return *wb.saveBytes();
}

// Returns the seconds taken, or -1 if the save fails. The time covers loading the template,
// turning the cells into Values, filling and saving; building the template and the listing is left
// out.
double ours(const QByteArray& tpl, const QList<QList<Cell>>& data, const QString& path)
{
    QElapsedTimer t;
    t.start();
    Workbook wb;
    wb.loadBytes(tpl);
    QList<QList<Value>> rows;
    rows.reserve(data.size());
    for (const auto& r : data) {
        QList<Value> row;
        row.reserve(r.size());
        for (const Cell& c : r)
            row.append(c.date.isValid()      ? Value(c.date)
                       : !c.number.isEmpty() ? Value::decimal(c.number)
                                             : Value(c.text));
        rows.append(std::move(row));
    }
    Sheet* s = wb.sheet(1);
    s->setRows(3, 1, rows);
    // Columns 6 to 8 are Importe, Cobrado and Saldo; for the full listing the range ends at row
    // 5002, its last data row.
    s->setNumberFormat(Range{3, 6, 2 + kRows, 8}, QStringLiteral("#,##0.00"));
    wb.setName(QStringLiteral("ENTORNO"), QStringLiteral("velmor"));
    if (!wb.save(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(wb.error()));
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e9;
}

double xlsxwriter(const QList<QList<Cell>>& data, const QString& path)
{
    QElapsedTimer t;
    t.start();
    const QByteArray p = path.toLocal8Bit();
    lxw_workbook* wb = workbook_new(p.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    for (int r = 0; r < data.size(); ++r)
        for (int c = 0; c < data[r].size(); ++c) {
            const Cell& cell = data[r][c];
            // libxlsxwriter counts rows and columns from 0, so r + 2 is sheet row 3, the same
            // place where ours() puts the first record. Rows 1 and 2 stay empty here.
            const lxw_row_t row = lxw_row_t(r + 2);
            const lxw_col_t col = lxw_col_t(c);
            if (cell.date.isValid()) {
                lxw_datetime dt = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                // A date in an xlsx file is a number told apart by its format; without this format
                // the cell would read back as a plain number and not match the listing.
                worksheet_write_datetime(ws, row, col, &dt, date);
            } else if (!cell.number.isEmpty()) {
                worksheet_write_number(ws, row, col, cell.number.toDouble(), money);
            } else {
                worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), nullptr);
            }
        }
    // Closing is what assembles and writes the file, so it has to happen before the clock is read.
    workbook_close(wb);
    return double(t.nsecsElapsed()) / 1e9;
}

// The cell as the listing gave it: a text, a number (by value: one side writes "0.00", the other
// "0") or a date.
bool sameCell(const Value& v, const Cell& c)
{
    if (c.date.isValid())
        return v.kind() == Value::Kind::Date && v.date() == c.date;
    if (!c.number.isEmpty())
        return v.kind() == Value::Kind::Number && v.number() == c.number.toDouble();
    return v.kind() == Value::Kind::Text && v.text() == c.text;
}

// Reads the file back and compares each cell of the listing's rows with the listing; prints the
// first that differs.
bool holdsListing(const QString& path, const QList<QList<Cell>>& data, const char* side)
{
    Workbook wb;
    if (!wb.load(path)) {
        std::fprintf(stderr, "Error: %s: el archivo no se lee: %s\n", side, qPrintable(wb.error()));
        return false;
    }
    const Sheet* s = wb.sheet(1);
    for (int r = 0; r < data.size(); ++r)
        for (int c = 0; c < data[r].size(); ++c)
            if (const Value v = s->value(r + 3, c + 1); !sameCell(v, data[r][c])) {
                // At most one of text and number is filled, so joining them prints whichever the
                // cell has.
                const Cell& e = data[r][c];
                std::fprintf(stderr, "Error: %s: la celda %s tiene «%s», se esperaba «%s»\n", side,
                             qPrintable(cellName(r + 3, c + 1)), qPrintable(v.text()),
                             qPrintable(e.date.isValid() ? e.date.toString(Qt::ISODate) : e.text + e.number));
                return false;
            }
    // The loop above looks only at the listing's own rows; this catches anything left below them.
    // 5000 rows must end at row 5002.
    if (s->lastRow() != data.size() + 2) {
        std::fprintf(stderr, "Error: %s: la última fila es %d, se esperaba %lld\n", side, s->lastRow(),
                     static_cast<long long>(data.size() + 2));
        return false;
    }
    return true;
}

// Sorts its own copy, so the caller's rounds keep their order. The vector must not be empty; seven
// values give the fourth, and an even count the upper of the middle two.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QByteArray tpl = listingTemplate();
    const auto data = listing();
    const QString ourFile = dir.filePath(QStringLiteral("velmor.xlsx"));
    const QString refFile = dir.filePath(QStringLiteral("lxw.xlsx"));
    constexpr int Rounds = 7;
    std::vector<double> times, refTimes, ratios;
    for (int i = 0; i < Rounds; ++i) {
        // Each side goes first in turn, so that a warm cache favours neither.
        double a = 0, b = 0;
        if (i % 2) {
            b = xlsxwriter(data, refFile);
            a = ours(tpl, data, ourFile);
        } else {
            a = ours(tpl, data, ourFile);
            b = xlsxwriter(data, refFile);
        }
        if (a < 0)
            return 1;
        // Checked once, since every round writes the same data, and after both times are taken, so
        // reading back is not counted.
        if (i == 0
            && (!holdsListing(ourFile, data, "velmor::workbook") || !holdsListing(refFile, data, "libxlsxwriter")))
            return 1;
        times.push_back(a);
        refTimes.push_back(b);
        // Each ratio pairs two runs of the same round, so a slow spell of the machine tends to
        // weigh on both. The median of these can differ from the ratio of the medians: 10/5, 30/10
        // and 12/8 give 2, against 12/8 = 1.5.
        ratios.push_back(a / b);
    }
    const double t = median(times), ref = median(refTimes);
    std::printf("plantilla de %d filas x %d columnas, mediana de %d (celdas comparadas con el listado)\n", kRows, kCols,
                Rounds);
    std::printf("velmor::workbook : %7.1f ms  %9.0f filas/s\n", t * 1e3, kRows / t);
    std::printf("libxlsxwriter    : %7.1f ms  %9.0f filas/s\n", ref * 1e3, kRows / ref);
    velmor::bench::goal("planilla, velmor::workbook / libxlsxwriter", median(ratios), 2.0);

    // The same template filled with a tenth of the rows.
    const QList<QList<Cell>> tenthData = data.mid(0, data.size() / 10);
    std::vector<double> tenth;
    for (int i = 0; i < Rounds; ++i) {
        // Reuses ourFile, already checked in the first round, and the same template, so only the
        // number of records passed in changes, 500 instead of 5000.
        const double a = ours(tpl, tenthData, ourFile);
        if (a < 0)
            return 1;
        tenth.push_back(a);
    }
    // Time growing in step with the rows would make t about ten times the tenth's median.
    velmor::bench::growth("planilla (velmor::workbook)", median(tenth), t);
    return velmor::bench::goalsStatus();
}
