// Filling a 5,000-row listing template and saving it, against libxlsxwriter writing the same
// cells from scratch in the same run. Prints rows per second and the ratio (goal: at most 2).
#include "platform/workbook/workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

using namespace velmor::workbook;

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 10;

struct Cell {
    QString text;
    QString number;
    QDate date;
};

QList<QList<Cell>> listing()
{
    QList<QList<Cell>> rows;
    for (int r = 0; r < kRows; ++r) {
        QList<Cell> row;
        for (int c = 0; c < 5; ++c)
            row.append({QStringLiteral("Paciente %1 columna %2").arg(r).arg(c), {}, {}});
        for (int c = 0; c < 4; ++c)
            row.append({{}, QStringLiteral("%1.%2").arg(r * 7 + c).arg(r % 100, 2, 10, QLatin1Char('0')), {}});
        row.append({{}, {}, QDate(2024, 1, 1).addDays(r % 700)});
        rows.append(row);
    }
    return rows;
}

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
            const lxw_row_t row = lxw_row_t(r + 2);
            const lxw_col_t col = lxw_col_t(c);
            if (cell.date.isValid()) {
                lxw_datetime dt = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, date);
            } else if (!cell.number.isEmpty()) {
                worksheet_write_number(ws, row, col, cell.number.toDouble(), money);
            } else {
                worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), nullptr);
            }
        }
    workbook_close(wb);
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QByteArray tpl = listingTemplate();
    const auto data = listing();
    double best = 1e9, bestRef = 1e9;
    for (int i = 0; i < 5; ++i) {
        const double a = ours(tpl, data, dir.filePath(QStringLiteral("velmor.xlsx")));
        const double b = xlsxwriter(data, dir.filePath(QStringLiteral("lxw.xlsx")));
        if (a < 0)
            return 1;
        best = std::min(best, a);
        bestRef = std::min(bestRef, b);
    }
    std::printf("plantilla de %d filas x %d columnas, mejor de 5\n", kRows, kCols);
    std::printf("velmor::workbook : %7.1f ms  %9.0f filas/s\n", best * 1e3, kRows / best);
    std::printf("libxlsxwriter    : %7.1f ms  %9.0f filas/s\n", bestRef * 1e3, kRows / bestRef);
    std::printf("relación         : %.2fx\n", best / bestRef);
    return 0;
}
