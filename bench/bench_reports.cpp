// A special report of 100,000 rows run through the report engine into its stored template and
// saved, against libxlsxwriter writing the same rows that libpq read, in the same run. Both files
// are read back and every cell compared with the rows before the times count; prints the medians
// and the ratio (goal: at most 1.5).
#include "benchsupport.h"
#include "framework/output.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "reports/reportrun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace velmor;
using namespace velmor::workbook;

namespace {

// The row count replaces %1; the "% 365" is left alone because no digit follows its percent sign.
// Both sides run this same text, and holdsRows works the same values out again in C++, so a change
// here needs one there. The amounts are multiples of 0.25, so NUMERIC(12,2) rounds nothing: G = 3
// gives 3.75 and 2025-01-04.
const QString Step = QStringLiteral("SELECT G, 'PACIENTE ' || G, (G * 1.25)::NUMERIC(12,2), "
                                    "DATE '2025-01-01' + (G % 365) FROM GENERATE_SERIES(1, %1) G");

// Row 1 holds the heading and repeats on each printed page; holdsRows expects the data from row 2
// on.
QByteArray reportTemplate()
{
    Workbook wb = Workbook::blank();
    wb.sheet(1)->set(1, 1, QStringLiteral("INFORME DE PRUEBA"));
    PageSetup p;
    p.titleFirstRow = 1;
    p.titleLastRow = 1;
    wb.sheet(1)->setPageSetup(p);
    return *wb.saveBytes();
}

// Clears what an earlier run left under '9999', then stores the report again, stopping at the
// first statement that fails. No statement here inserts into INFORMES_DETA: the update counts on a
// '9999' row being there once INFORMES_PRIN has its own.
bool defineReport(int rows)
{
    // Each table names its report column differently, hence the nested choice.
    for (const char* t : {"INFORMES_PROC", "INFORMES_DETA", "INFORMES_PRIN"})
        if (!Grab_sql(QStringLiteral("delete from [%1] where %2 = '9999'")
                          .arg(QLatin1String(t), QLatin1String(t) == QLatin1String("INFORMES_PRIN")   ? "info_inf"
                                                 : QLatin1String(t) == QLatin1String("INFORMES_DETA") ? "info_ind"
                                                                                                      : "info_ini")))
            return false;
    return Grab_sql(QStringLiteral(
               "insert into [INFORMES_PRIN] (info_inf, nomb_inf, acce_inf) values ('9999', 'PRUEBA', 0)"))
           && Grab_prm(
               QStringLiteral("update [INFORMES_DETA] set xlts_ind = $1, long_ind_tota = 'A' where info_ind = '9999'"),
               {reportTemplate()})
           && Grab_prm(QStringLiteral("insert into [INFORMES_PROC] (info_ini, secu_ini, sqls_ini, hoja_ini) "
                                      "values ('9999', '0001', $1, 1)"),
                       {Step.arg(rows)});
}

// Seconds from reading the report's definition to saving the file, or -1 when the template does
// not open or a step fails; main stops on a negative time.
double ours(const QString& path)
{
    QElapsedTimer t;
    t.start();
    const ReportHead head = Info_lee(QStringLiteral("9999"));
    if (!Abre_pln(head.templateBytes))
        return -1;
    ReportSteps steps;
    // The stored statement already carries its row count, so it is bound with no values.
    steps.bind = [](const QString& stored) { return Bind_inf(stored, {}); };
    const ReportRows r = Ejec_pas(QStringLiteral("9999"), steps);
    if (r.failed)
        return -1;
    Sele_hoj(1);
    // Whole rows, from the heading to the row the run ended on: an R1 of 100001 gives
    // "$1:$100001".
    plantilla().current()->setPrintArea(QStringLiteral("$1:$%1").arg(r.R1));
    Bord_inf(r.R1, r.lastColumns);
    Sali_pln(path, 1);
    return double(t.nsecsElapsed()) / 1e9;
}

// The query is inside the timed stretch, as it is in ours. Rows and columns count from 0 here, so
// result row 0 goes to index 1, which is row 2 of the sheet.
double xlsxwriter(int rows, const QString& path)
{
    QElapsedTimer t;
    t.start();
    PGresult* res = bench::rawQuery(Step.arg(rows));
    const QByteArray p = path.toLocal8Bit();
    lxw_workbook* wb = workbook_new(p.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "INFORME DE PRUEBA", nullptr);
    // An xlsx date is a number told apart only by its format; without this one the cell would not
    // read back as a Date in holdsRows.
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    for (int r = 0; r < PQntuples(res); ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        worksheet_write_number(ws, row, 0, std::atof(PQgetvalue(res, r, 0)), nullptr);
        worksheet_write_string(ws, row, 1, PQgetvalue(res, r, 1), nullptr);
        worksheet_write_number(ws, row, 2, std::atof(PQgetvalue(res, r, 2)), nullptr);
        const QDate d = QDate::fromString(QString::fromLatin1(PQgetvalue(res, r, 3)), Qt::ISODate);
        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(ws, row, 3, &dt, date);
    }
    PQclear(res);
    // The file is written here, so the clock is read afterwards; this also frees the workbook with
    // its sheet and format.
    workbook_close(wb);
    return double(t.nsecsElapsed()) / 1e9;
}

// Every row as the statement gives it: number, text, amount, date.
bool holdsRows(const QString& path, int rows, const char* side)
{
    Workbook wb;
    if (!wb.load(path)) {
        std::fprintf(stderr, "Error: %s: el archivo no se lee: %s\n", side, qPrintable(wb.error()));
        return false;
    }
    const Sheet* s = wb.sheet(1);
    // For g = 365 the remainder is 0, so row 366 must hold 365, "PACIENTE 365", 456.25 and
    // 2025-01-01.
    for (int g = 1; g <= rows; ++g) {
        const int row = g + 1;
        const QDate d = QDate(2025, 1, 1).addDays(g % 365);
        const bool same = s->value(row, 1).number() == g
                          && s->value(row, 2).text() == QStringLiteral("PACIENTE %1").arg(g)
                          && s->value(row, 3).kind() == Value::Kind::Number && s->value(row, 3).number() == g * 1.25
                          && s->value(row, 4).kind() == Value::Kind::Date && s->value(row, 4).date() == d;
        if (!same) {
            std::fprintf(stderr, "Error: %s: la fila %d no es la del informe\n", side, row);
            return false;
        }
    }
    // The loop sees only the expected rows; this catches extra ones below them.
    if (s->lastRow() != rows + 1) {
        std::fprintf(stderr, "Error: %s: la última fila es %d, se esperaba %d\n", side, s->lastRow(), rows + 1);
        return false;
    }
    return true;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty; with three values
// it takes index 1, the middle one.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = bench::sizeArgument(argc, argv, 100000);
    // Qt picks its platform when the application is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets the program name alone, not the row count. It keeps references to both variables, so
    // they must live as long as app.
    int argc2 = 1;
    char* argv2[] = {argv[0], nullptr};
    QApplication app(argc2, argv2);
    if (!bench::openEnvironment() || !defineReport(rows))
        return 1;
    inicio().Verb_par = false;
    QTemporaryDir dir;
    const QString ourFile = dir.filePath(QStringLiteral("informe.xlsx"));
    const QString refFile = dir.filePath(QStringLiteral("lxw.xlsx"));
    constexpr int Rounds = 3;
    std::vector<double> times, refTimes, ratios;
    for (int i = 0; i < Rounds; ++i) {
        double a = 0, b = 0;
        // The order swaps each round, so neither side always runs first.
        if (i % 2) {
            b = xlsxwriter(rows, refFile);
            a = ours(ourFile);
        } else {
            a = ours(ourFile);
            b = xlsxwriter(rows, refFile);
        }
        if (a < 0)
            return 1;
        // Only the first round's files are compared, outside both timed stretches; later rounds
        // overwrite them.
        if (i == 0 && (!holdsRows(ourFile, rows, "informe especial") || !holdsRows(refFile, rows, "libxlsxwriter")))
            return 1;
        times.push_back(a);
        refTimes.push_back(b);
        // The goal takes the median of these per-round ratios, not the ratio of the medians: 2, 3,
        // 4 against 2, 2, 4 gives 1, not 1.5.
        ratios.push_back(a / b);
    }
    std::printf("informe de %d filas x 4 columnas, mediana de %d (celdas comparadas con las filas)\n", rows, Rounds);
    std::printf("informe especial : %8.1f ms\n", median(times) * 1e3);
    std::printf("libxlsxwriter    : %8.1f ms\n", median(refTimes) * 1e3);
    bench::goal("informe de 100.000 filas, informe especial / libxlsxwriter", median(ratios), 1.5);
    return bench::goalsStatus();
}
