// The vademecum import of 50,000 presentations from baspre.txt, read, checked and written by the
// import, against a COPY of the same rows sent by libpq on the same connection; both start from an
// empty table and must leave the same rows before the times count. Also the re-import of the same
// file over the stored rows (every row updated). Prints the times and the ratio (goal <= 3). Start
// it with bench/run-vademecum, which gives it a private server (PGHOST) and an environment of its
// own (VELMOR_BENCH_DB).
//   bench_vademecum [PRESENTACIONES]
#include "benchsupport.h"
#include "clinical/vademecum/logic/vademecum.h"
#include "core/connection.h"
#include "core/sqlexec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

// One presentation of every line: five per medicine, a troquel for most, a bar code for all.
struct Presentation {
    QString medicine, number, name, troquel, barcode;
};

std::vector<Presentation> presentations(int count)
{
    std::vector<Presentation> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("%1").arg(i / 5 + 1, 7, 10, QLatin1Char('0')),
                       QStringLiteral("%1").arg(i % 5 + 1, 2, 10, QLatin1Char('0')),
                       QStringLiteral("COMPRIMIDOS X %1 PRESENTACION %2").arg(10 * (i % 5 + 1)).arg(i),
                       i % 7 == 0 ? QString() : QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                       QStringLiteral("779%1").arg(i, 10, 10, QLatin1Char('0'))});
    return out;
}

// The file as the vademecum writes it: fixed columns, CR LF.
void writeFile(const QString& path, const std::vector<Presentation>& rows)
{
    QByteArray bytes;
    for (const Presentation& p : rows) {
        QString l(98, QLatin1Char(' '));
        l.replace(0, 7, p.medicine);
        l.replace(8, 2, p.number);
        l.replace(10, p.name.size(), p.name);
        l[71] = QLatin1Char('S');
        if (!p.troquel.isEmpty())
            l.replace(73, 8, p.troquel);
        l.replace(84, 13, p.barcode);
        bytes += l.toLatin1() + "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Error: no se pudo escribir %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The same rows as COPY text.
QByteArray copyText(const std::vector<Presentation>& rows)
{
    QByteArray text;
    for (const Presentation& p : rows)
        text += (QStringList{p.medicine, p.number, p.name, p.troquel.isEmpty() ? QStringLiteral("\\N") : p.troquel,
                             p.barcode, QStringLiteral("S")}
                     .join(QLatin1Char('\t'))
                 + QLatin1Char('\n'))
                    .toUtf8();
    return text;
}

void copyRows(const QByteArray& text)
{
    PGresult* r = PQexec(raw, "copy medicame_pres (medi_mes, prsn_mes, nomb_mes, troq_mes, barr_mes, pami_mes) "
                              "from stdin");
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        std::fprintf(stderr, "Error: %s\n", PQerrorMessage(raw));
        std::exit(1);
    }
    PQclear(r);
    if (PQputCopyData(raw, text.constData(), int(text.size())) != 1 || PQputCopyEnd(raw, nullptr) != 1) {
        std::fprintf(stderr, "Error: %s\n", PQerrorMessage(raw));
        std::exit(1);
    }
    while ((r = PQgetResult(raw))) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "Error: %s\n", PQerrorMessage(raw));
            std::exit(1);
        }
        PQclear(r);
    }
}

QString contents()
{
    PGresult* r = rawQuery(QStringLiteral(
        "select count(*) || '|' || md5(string_agg(concat_ws('|', medi_mes, prsn_mes, nomb_mes, troq_mes, barr_mes, "
        "pami_mes), ',' order by medi_mes, prsn_mes)) from medicame_pres"));
    const QString s = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return s;
}

void emptyTables()
{
    run(QStringLiteral("truncate medicame_pres"));
    run(QStringLiteral("vacuum analyze medicame_pres"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = sizeArgument(argc, argv, 50000);
    if (!bench::openEnvironment())
        return 1;
    QTemporaryDir dir;
    const std::vector<Presentation> rows = presentations(count);
    writeFile(QDir(dir.path()).filePath(QStringLiteral("baspre.txt")), rows);
    const QByteArray copy = copyText(rows);
    for (const char* t : {"medicame_prin", "medicame_deta", "medicame_pres"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(t)));

    auto import = [&] {
        const VadeResult r = Impo_vad(dir.path(), false);
        if (!r.ok) {
            std::fprintf(stderr, "Error: %s\n", qPrintable(r.error));
            std::exit(1);
        }
    };
    emptyTables();
    import();
    const QString imported = contents();
    emptyTables();
    copyRows(copy);
    if (contents() != imported) {
        std::fprintf(stderr, "Error: la importación dejó «%s», el COPY «%s»\n", qPrintable(imported),
                     qPrintable(contents()));
        return 1;
    }

    std::vector<double> layer, direct, again, ratios;
    for (int round = 0; round < 7; ++round) {
        emptyTables();
        auto a = Clock::now();
        import();
        layer.push_back(seconds(Clock::now() - a));
        a = Clock::now();
        import();
        again.push_back(seconds(Clock::now() - a));
        emptyTables();
        a = Clock::now();
        copyRows(copy);
        direct.push_back(seconds(Clock::now() - a));
        ratios.push_back(layer.back() / direct.back());
    }
    std::printf("\nImportación de %d presentaciones (baspre.txt):\n", count);
    std::printf("  Impo_vad, tabla vacía     %8.1f ms\n", median(layer) * 1000);
    std::printf("  Impo_vad, de nuevo        %8.1f ms   (cada fila actualizada; sin objetivo)\n", median(again) * 1000);
    std::printf("  COPY de las mismas filas  %8.1f ms\n", median(direct) * 1000);
    goal("importación del vademécum, Impo_vad / COPY", median(ratios), 3.0);
    return goalsStatus();
}
