// The patient search of the search window by the beginning of a name, on an environment of
// 1,000,000 patients: the catalogue's statement run through the execution layer and read as the
// window reads it, against the raw query by the name alone that its index serves, sent by libpq
// on the same connection. Prints both times, their ratio (goal <= 1,5) and the plan of the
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

// Patients with names from common surnames and given names, spread over 200 coverages.
void seed(int patients)
{
    PQclear(rawQuery("delete from paciente_prin"));
    PQclear(rawQuery("delete from obrasoci_prin"));
    PQclear(rawQuery("insert into obrasoci_prin (obra_obr, nomb_obr) select 'OS' || g, (array['OSDE', 'GALENO', "
                     "'SWISS MEDICAL', 'IOMA', 'PAMI', 'MEDIFE', 'OMINT', 'ACCORD'])[1 + g % 8] || ' ' || g "
                     "from generate_series(1, 200) g"));
    PQclear(rawQuery(
        QStringLiteral(
            "insert into paciente_prin (paci_pac, nomb_pac, obra_rgt, afil_pac, ndoc_pac) "
            "select lpad(g::text, 12, '0'), (array['GARCIA', 'GONZALEZ', 'RODRIGUEZ', 'FERNANDEZ', 'LOPEZ', "
            "'MARTINEZ', 'SANCHEZ', 'PEREZ', 'GOMEZ', 'MARTIN', 'JIMENEZ', 'RUIZ', 'HERNANDEZ', 'DIAZ', 'MORENO', "
            "'ALVAREZ', 'MUÑOZ', 'ROMERO', 'ALONSO', 'GUTIERREZ', 'NAVARRO', 'TORRES', 'DOMINGUEZ', 'VAZQUEZ', "
            "'RAMOS', 'GIL', 'RAMIREZ', 'SERRANO', 'BLANCO', 'SUAREZ', 'MOLINA', 'MORALES', 'ORTEGA', 'DELGADO', "
            "'CASTRO', 'ORTIZ', 'RUBIO', 'MARIN', 'SANZ', 'NUÑEZ'])[1 + (hashint4(g) & 2147483647) % 40] || ' ' || "
            "(array['JUAN', 'MARIA', 'JOSE', 'ANA', 'LUIS', 'CARMEN', 'PEDRO', 'LAURA', 'JORGE', 'SOFIA', 'DIEGO', "
            "'LUCIA'])[1 + (hashint4(g + 7) & 2147483647) % 12] || ' ' || chr(65 + (hashint4(g + 3) & 2147483647) % "
            "26), (select min(obra_rgt) from obrasoci_prin) + g % 200, 'AF' || (hashint4(g + 11) & 2147483647) % "
            "100000000, (hashint4(g + 5) & 2147483647) % 40000000 from generate_series(1, %1) g")
            .arg(patients)));
    PQclear(rawQuery("analyze paciente_prin"));
    PQclear(rawQuery("analyze obrasoci_prin"));
}

SearchStatement catalogueStatement()
{
    return searchStatement(*searchEntry(QStringLiteral("PACI")), QString(), searchPattern(Prefix, false), false, {});
}

// The window's read: every column of every row as text.
int viaCatalogue()
{
    const SearchStatement s = catalogueStatement();
    Recordset rs = Abre_prm(s.sql, s.params);
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows)
        for (int i = 0; i < rs.fieldCount(); ++i)
            (void)rs.text(i).size();
    return rows;
}

// The name alone, as a developer would ask its index for the first page.
const QString RawSql = QStringLiteral(
    "select * from (select p.paci_pac, p.nomb_pac, p.afil_pac, p.ndoc_pac, o.nomb_obr from paciente_prin p "
    "inner join obrasoci_prin o on o.obra_rgt = p.obra_rgt where p.nomb_pac like $1 and p.anul is Null offset 0) m "
    "order by nomb_pac limit 1000");

int viaRaw(const QString& sql)
{
    PGresult* r = rawQuery(sql, QByteArray(Prefix) + '%');
    const int n = PQntuples(r);
    for (int row = 0; row < n; ++row)
        for (int i = 0; i < PQnfields(r); ++i)
            (void)QString::fromUtf8(PQgetvalue(r, row, i)).size();
    PQclear(r);
    return n;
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

    if (viaCatalogue() != viaRaw(RawSql)) {
        std::fprintf(stderr, "Error: las dos búsquedas no listan las mismas filas\n");
        return 1;
    }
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
    std::printf("  proporción            %8.2f   (objetivo <= 1,50)\n", median(ratios));
    std::printf("\n  Plan del catálogo:\n");
    printPlan(Trad_sql(s.sql, Cnx_prin), s.params.value(0).toString().toUtf8());
    std::printf("\n  Plan de la consulta indexada:\n");
    printPlan(RawSql, QByteArray(Prefix) + '%');
    return median(ratios) <= 1.5 ? 0 : 2;
}
