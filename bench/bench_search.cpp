// The patient search of the search window by the beginning of a name, on an environment of
// 1,000,000 patients: the catalogue's statement run through the execution layer and read as the
// window reads it, against the raw query by the name alone that its index serves, sent by libpq
// on the same connection. Both must list the same rows, every column of them, before the times
// count. Prints both times, their ratio (goal <= 1,5 in every run) and the plan of the
// catalogue's statement. Start it with bench/run-search, which gives it a private server
// (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
//   bench_search [PACIENTES]
#include "benchsupport.h"
#include "core/connection.h"
#include "core/dialect.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "lookups/logic/search.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

const char* const Prefix = "GARCIA M";

// Patients with names from common surnames and given names, spread over 200 coverages; one in ten
// cancelled and one in fifty without a coverage, which the search keeps out, and one whose name is
// the beginning looked for, which it lists first.
void seed(int patients)
{
    PQclear(rawQuery("delete from paciente_prin"));
    PQclear(rawQuery("delete from obrasoci_prin"));
    PQclear(rawQuery("insert into obrasoci_prin (obra_obr, nomb_obr) select 'OS' || g, (array['OSDE', 'GALENO', "
                     "'SWISS MEDICAL', 'IOMA', 'PAMI', 'MEDIFE', 'OMINT', 'ACCORD'])[1 + g % 8] || ' ' || g "
                     "from generate_series(1, 200) g"));
    PQclear(rawQuery(
        QStringLiteral(
            "insert into paciente_prin (paci_pac, nomb_pac, obra_rgt, afil_pac, ndoc_pac, anul) "
            "select lpad(g::text, 12, '0'), (array['GARCIA', 'GONZALEZ', 'RODRIGUEZ', 'FERNANDEZ', 'LOPEZ', "
            "'MARTINEZ', 'SANCHEZ', 'PEREZ', 'GOMEZ', 'MARTIN', 'JIMENEZ', 'RUIZ', 'HERNANDEZ', 'DIAZ', 'MORENO', "
            "'ALVAREZ', 'MUÑOZ', 'ROMERO', 'ALONSO', 'GUTIERREZ', 'NAVARRO', 'TORRES', 'DOMINGUEZ', 'VAZQUEZ', "
            "'RAMOS', 'GIL', 'RAMIREZ', 'SERRANO', 'BLANCO', 'SUAREZ', 'MOLINA', 'MORALES', 'ORTEGA', 'DELGADO', "
            "'CASTRO', 'ORTIZ', 'RUBIO', 'MARIN', 'SANZ', 'NUÑEZ'])[1 + (hashint4(g) & 2147483647) % 40] || ' ' || "
            "(array['JUAN', 'MARIA', 'JOSE', 'ANA', 'LUIS', 'CARMEN', 'PEDRO', 'LAURA', 'JORGE', 'SOFIA', 'DIEGO', "
            "'LUCIA'])[1 + (hashint4(g + 7) & 2147483647) % 12] || ' ' || chr(65 + (hashint4(g + 3) & 2147483647) % "
            "26), case when g % 50 <> 7 then (select min(obra_rgt) from obrasoci_prin) + g % 200 end, 'AF' || "
            "(hashint4(g + 11) & 2147483647) % 100000000, (hashint4(g + 5) & 2147483647) % 40000000, case when "
            "g % 10 = 3 then timestamp '2025-03-01 10:00' end from generate_series(1, %1) g")
            .arg(patients)));
    PQclear(rawQuery(QStringLiteral("insert into paciente_prin (paci_pac, nomb_pac, obra_rgt, afil_pac, ndoc_pac) "
                                    "select 'B1', '%1', min(obra_rgt), 'AF0', 1 from obrasoci_prin")
                         .arg(QLatin1String(Prefix))));
    PQclear(rawQuery("analyze paciente_prin"));
    PQclear(rawQuery("analyze obrasoci_prin"));
}

SearchStatement catalogueStatement()
{
    return searchStatement(*searchEntry(QStringLiteral("PACI")), QString(), searchPattern(Prefix, false), false, {});
}

// The window's read: every column of every row as text, kept in `rows` when given.
int viaCatalogue(QStringList* rows = nullptr)
{
    const SearchStatement s = catalogueStatement();
    Recordset rs = Abre_prm(s.sql, s.params);
    if (!rs.isOpen())
        std::exit(1);
    int n = 0;
    for (; !rs.eof(); rs.moveNext(), ++n) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (rows)
                row << rs.text(i);
            else
                (void)rs.text(i).size();
        if (rows)
            *rows << row.join(QLatin1Char('|'));
    }
    return n;
}

// The name alone, as a developer would ask its index for the first page.
const QString RawSql = QStringLiteral(
    "select * from (select p.paci_pac, p.nomb_pac, p.afil_pac, p.ndoc_pac, o.nomb_obr from paciente_prin p "
    "inner join obrasoci_prin o on o.obra_rgt = p.obra_rgt where p.nomb_pac like $1 and p.anul is Null offset 0) m "
    "order by nomb_pac limit 1000");

int viaRaw(const QString& sql, QStringList* rows = nullptr, const QByteArray& param = QByteArray(Prefix) + '%')
{
    PGresult* r = rawQuery(sql, param);
    const int n = PQntuples(r);
    for (int row = 0; row < n; ++row) {
        QStringList fields;
        for (int i = 0; i < PQnfields(r); ++i)
            if (rows)
                fields << QString::fromUtf8(PQgetvalue(r, row, i));
            else
                (void)QString::fromUtf8(PQgetvalue(r, row, i)).size();
        if (rows)
            *rows << fields.join(QLatin1Char('|'));
    }
    PQclear(r);
    return n;
}

// Both list the same rows: the same names in the same order, the same patients before the last
// name, and under the last name (where the first page may stop among patients of one name, in no
// order of their own) patients who have that name.
bool sameRows()
{
    QStringList ours, theirs, lastName;
    viaCatalogue(&ours);
    viaRaw(RawSql, &theirs);
    const auto name = [](const QString& row) { return row.section(QLatin1Char('|'), 1, 1); };
    if (ours.isEmpty() || ours.size() != theirs.size()) {
        std::fprintf(stderr, "Error: el catálogo lista %lld filas, la consulta %lld\n",
                     static_cast<long long>(ours.size()), static_cast<long long>(theirs.size()));
        return false;
    }
    const QString last = name(ours.last());
    viaRaw(QStringLiteral("select p.paci_pac, p.nomb_pac, p.afil_pac, p.ndoc_pac, o.nomb_obr from paciente_prin p "
                          "inner join obrasoci_prin o on o.obra_rgt = p.obra_rgt where p.nomb_pac = $1 and p.anul "
                          "is Null"),
           &lastName, last.toUtf8());
    QStringList before, beforeTheirs;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        if (name(ours[i]) != name(theirs[i])) {
            std::fprintf(stderr, "Error: fila %lld: el catálogo lista «%s», la consulta «%s»\n",
                         static_cast<long long>(i + 1), qPrintable(ours[i]), qPrintable(theirs[i]));
            return false;
        }
        if (name(ours[i]) != last) {
            before << ours[i];
            beforeTheirs << theirs[i];
        } else if (!lastName.contains(ours[i])) {
            std::fprintf(stderr, "Error: el catálogo lista «%s», que no es un paciente de ese nombre\n",
                         qPrintable(ours[i]));
            return false;
        }
    }
    before.sort();
    beforeTheirs.sort();
    if (before != beforeTheirs) {
        std::fprintf(stderr, "Error: las dos búsquedas no listan los mismos pacientes\n");
        return false;
    }
    return true;
}

void printPlan(const QString& sql, const QByteArray& param)
{
    PGresult* r = rawQuery(QStringLiteral("explain ") + sql, param);
    for (int i = 0; i < PQntuples(r); ++i)
        std::printf("    %s\n", PQgetvalue(r, i, 0));
    PQclear(r);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int patients = sizeArgument(argc, argv, 1000000);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando %d pacientes...\n", patients);
    seed(patients);

    if (!sameRows())
        return 1;
    // Alternate rounds of both, so that drift on the server falls on both alike; the medians.
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 31; ++round) {
        const auto a = Clock::now();
        for (int i = 0; i < 5; ++i)
            viaCatalogue();
        const auto b = Clock::now();
        for (int i = 0; i < 5; ++i)
            viaRaw(RawSql);
        const auto c = Clock::now();
        layer.push_back(seconds(b - a) / 5);
        direct.push_back(seconds(c - b) / 5);
        ratios.push_back(seconds(b - a) / seconds(c - b));
    }
    const SearchStatement s = catalogueStatement();
    std::printf("\nBúsqueda de pacientes por \"%s\" (%d filas, primera página):\n", Prefix, viaCatalogue());
    std::printf("  catálogo por la capa  %8.2f ms\n", median(layer) * 1000);
    std::printf("  consulta indexada     %8.2f ms\n", median(direct) * 1000);
    std::printf("\n  Plan del catálogo:\n");
    printPlan(Trad_sql(s.sql, Cnx_prin), s.params.value(0).toString().toUtf8());
    std::printf("\n  Plan de la consulta indexada:\n");
    printPlan(RawSql, QByteArray(Prefix) + '%');
    std::printf("\n");
    goal("búsqueda de pacientes, catálogo / consulta indexada (en cada ejecución)", median(ratios), 1.5);
    return goalsStatus();
}
