// The patient look-up of every patient field on an environment of 1,000,000 patients: by the
// exact number, by the beginning of a name shared by many patients, by one shared by few, and by
// one nobody has, each through the logic's one statement against the raw indexed query for the
// same patient sent by libpq on the same connection; both must give the same patient, every
// field of it, before the times count. Prints both times and their ratio (goal <= 1,2), the plans of the look-up, and
// the times of the next patient number and the next file location (no goal). Start it with bench/run-patients, which
// gives it a private server (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
//   bench_patients [PACIENTES]
#include "benchsupport.h"
#include "clinical/patients/logic/patients.h"
#include "core/connection.h"
#include "core/sqlexec.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

// Names from common surnames, given names and an initial; one number in a thousand typed by
// hand with a letter, one patient in ten cancelled, file locations by the name's letter, an
// alert for one patient in fifty. Beside them, names on the bounds of the beginnings looked for:
// one that is the whole text, ones that sort just before and after those that begin with it, and
// one with an underscore where others have a letter.
void seed(int patients)
{
    for (const char* table : {"paciente_avis", "paciente_deta", "paciente_prin"})
        PQclear(rawQuery(QStringLiteral("delete from %1").arg(QLatin1String(table))));
    PQclear(
        rawQuery(QStringLiteral(
                     "insert into paciente_prin (paci_pac, nomb_pac, fech_pac_baja, anul) "
                     "select case when g % 1000 = 0 then 'H' || g else g::text end, (array['GARCIA', 'GONZALEZ', "
                     "'RODRIGUEZ', 'FERNANDEZ', 'LOPEZ', 'MARTINEZ', 'SANCHEZ', 'PEREZ', 'GOMEZ', 'MARTIN', 'JIMENEZ', "
                     "'RUIZ', 'HERNANDEZ', 'DIAZ', 'MORENO', 'ALVAREZ', 'MUÑOZ', 'ROMERO', 'ALONSO', 'GUTIERREZ', "
                     "'NAVARRO', 'TORRES', 'DOMINGUEZ', 'VAZQUEZ', 'RAMOS', 'GIL', 'RAMIREZ', 'SERRANO', 'BLANCO', "
                     "'SUAREZ', 'MOLINA', 'MORALES', 'ORTEGA', 'DELGADO', 'CASTRO', 'ORTIZ', 'RUBIO', 'MARIN', 'SANZ', "
                     "'NUÑEZ'])[1 + (hashint4(g) & 2147483647) % 40] || ' ' || (array['JUAN', 'MARIA', 'JOSE', 'ANA', "
                     "'LUIS', 'CARMEN', 'PEDRO', 'LAURA', 'JORGE', 'SOFIA', 'DIEGO', 'LUCIA'])[1 + (hashint4(g + 7) & "
                     "2147483647) % 12] || ' ' || chr(65 + (hashint4(g + 3) & 2147483647) % 26), "
                     "case when g % 7 = 0 then date '2027-12-31' end, case when g % 10 = 1 then timestamp '2025-03-01 "
                     "10:00' end from generate_series(1, %1) g")
                     .arg(patients)));
    PQclear(rawQuery("insert into paciente_prin (paci_pac, nomb_pac, fech_pac_baja) values ('H0', 'GARCIA', Null), "
                     "('H00', 'GARCI', Null), ('H000', 'GARCIB A', Null), ('H0000', 'GARC_A PRUEBA', '2026-06-30'), "
                     "('H00000', 'VAZQUEZ DIEGO P', Null), ('H000000', 'VAZQUEZ DIEGO R', Null)"));
    PQclear(rawQuery("insert into paciente_deta (paci_rgt, ubic_pad) select paci_rgt, left(nomb_pac, 1) || "
                     "lpad((paci_rgt % 99999)::text, 5, '0') from paciente_prin"));
    PQclear(rawQuery("insert into paciente_avis (paci_rgt, secu_pav, avis_pav) select paci_rgt, 1, 'AVISO' "
                     "from paciente_prin where paci_rgt % 50 = 0"));
    for (const char* table : {"paciente_avis", "paciente_deta", "paciente_prin"})
        PQclear(rawQuery(QStringLiteral("vacuum analyze %1").arg(QLatin1String(table))));
}

// What a developer would ask the indexes by hand: the patient of the number, or the first in name
// order of the names that begin with the text, read from the name index from the text on (the
// parameter is the text with "%" after it), its alerts looked up for that patient alone.
const QString RawByNumber =
    QStringLiteral("select p.paci_pac, p.nomb_pac, p.anul, p.fech_pac_baja, exists (select 1 from paciente_avis a "
                   "where a.paci_rgt = p.paci_rgt) from paciente_prin p where p.paci_pac = $1");
const QString RawByName = QStringLiteral(
    "select f.paci_pac, f.nomb_pac, f.anul, f.fech_pac_baja, exists (select 1 from paciente_avis a where a.paci_rgt "
    "= f.paci_rgt) from (select p.paci_rgt, p.paci_pac, p.nomb_pac, p.anul, p.fech_pac_baja from paciente_prin p "
    "where p.nomb_pac >= left($1, -1) and p.nomb_pac like $1 order by p.nomb_pac limit 1) f");

// The first patient whose name begins with the text taken as it stands, wildcards and all.
const QString RawByStart = QStringLiteral(
    "select p.paci_pac, p.nomb_pac, p.anul, p.fech_pac_baja, exists (select 1 from paciente_avis a where a.paci_rgt "
    "= p.paci_rgt) from paciente_prin p where left(p.nomb_pac, length($1)) = $1 order by p.nomb_pac limit 1");

// The patient of the raw query, every field read as the look-up reads its row.
PatientFound viaRaw(const QString& sql, const QByteArray& param, bool byName)
{
    PGresult* r = rawQuery(sql, param);
    PatientFound found;
    if (PQntuples(r) > 0) {
        found.number = QString::fromUtf8(PQgetvalue(r, 0, 0));
        found.name = QString::fromUtf8(PQgetvalue(r, 0, 1));
        found.byName = byName;
        found.cancelled = !PQgetisnull(r, 0, 2);
        if (!PQgetisnull(r, 0, 3))
            found.coveredUntil = QDate::fromString(QString::fromLatin1(PQgetvalue(r, 0, 3)).left(10), Qt::ISODate);
        found.hasAlerts = *PQgetvalue(r, 0, 4) == 't';
    }
    PQclear(r);
    return found;
}

QString describe(const PatientFound& p)
{
    return QStringList{p.number,
                       p.name,
                       p.byName ? QStringLiteral("nombre") : QStringLiteral("número"),
                       p.cancelled ? QStringLiteral("anulado") : QStringLiteral("activo"),
                       p.hasAlerts ? QStringLiteral("avisos") : QStringLiteral("sin avisos"),
                       p.coveredUntil.toString(Qt::ISODate)}
        .join(QLatin1Char('|'));
}

// The plans of the look-up's statements as the server runs them, told by the server itself.
void printLookUpPlan(const QString& typed)
{
    const PQnoticeProcessor quiet = PQsetNoticeProcessor(
        raw, [](void*, const char* message) { std::printf("    %s", message); }, nullptr);
    for (const char* sql : {"load 'auto_explain'", "set auto_explain.log_level = notice",
                            "set auto_explain.log_analyze = on", "set auto_explain.log_timing = off",
                            "set auto_explain.log_nested_statements = on", "set auto_explain.log_min_duration = 0"})
        PQclear(rawQuery(QString::fromLatin1(sql)));
    (void)Paci_bus(typed);
    PQclear(rawQuery(QStringLiteral("set auto_explain.log_min_duration = -1")));
    PQsetNoticeProcessor(raw, quiet, nullptr);
}

struct Case {
    const char* title;
    const char* typed;
    const QString* raw;
    bool prefix;
};

// The look-up's patient for the text against the raw query's, every field; the raw one.
PatientFound checked(const char* text, const QString& raw, const QByteArray& param, bool byName)
{
    PatientFound expected = viaRaw(raw, param, byName);
    const PatientFound got = Paci_bus(QString::fromUtf8(text));
    // Patients of the same name are all first in name order: the look-up's is checked by its number.
    if (byName && got.found() && got.number != expected.number && got.name == expected.name)
        expected = viaRaw(RawByNumber, got.number.toUtf8(), true);
    if (describe(got) != describe(expected)) {
        std::fprintf(stderr, "Error: \"%s\": la búsqueda dio «%s», la consulta «%s»\n", text, qPrintable(describe(got)),
                     qPrintable(describe(expected)));
        std::exit(1);
    }
    return expected;
}

// Alternate rounds of both, so that drift on the server falls on both alike; the medians.
void compare(const Case& c)
{
    const QString typed = QString::fromUtf8(c.typed);
    const QByteArray param = c.prefix ? QByteArray(c.typed) + '%' : QByteArray(c.typed);
    const PatientFound expected = checked(c.typed, *c.raw, param, c.prefix);
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 31; ++round) {
        const auto a = Clock::now();
        for (int i = 0; i < 5; ++i)
            (void)Paci_bus(typed);
        const auto b = Clock::now();
        for (int i = 0; i < 5; ++i)
            (void)viaRaw(*c.raw, param, c.prefix);
        const auto d = Clock::now();
        layer.push_back(seconds(b - a) / 5);
        direct.push_back(seconds(d - b) / 5);
        ratios.push_back(seconds(b - a) / seconds(d - b));
    }
    int matches = 1;
    if (c.prefix) {
        PGresult* r = rawQuery(QStringLiteral("select count(*) from paciente_prin where nomb_pac like $1"), param);
        matches = std::atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    std::printf("\n%s \"%s\" (%d coinciden; paciente %s):\n", c.title, c.typed, matches,
                expected.found() ? qPrintable(expected.number) : "ninguno");
    std::printf("  Paci_bus              %8.3f ms\n", median(layer) * 1000);
    std::printf("  consulta indexada     %8.3f ms\n", median(direct) * 1000);
    if (matches >= 100)
        std::printf("  (objetivo también: el mismo tiempo con cualquier número de pacientes)\n");
    const QByteArray what = QStringLiteral("%1 \"%2\", Paci_bus / consulta indexada").arg(c.title, typed).toUtf8();
    goal(what.constData(), median(ratios), 1.2);
}

double timed(const std::function<void()>& call)
{
    std::vector<double> times;
    for (int round = 0; round < 31; ++round) {
        const auto a = Clock::now();
        call();
        times.push_back(seconds(Clock::now() - a));
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int patients = sizeArgument(argc, argv, 1000000);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando %d pacientes...\n", patients);
    const auto start = Clock::now();
    seed(patients);
    std::printf("  %.1f s\n", seconds(Clock::now() - start));

    const QByteArray number = QByteArray::number(patients / 2 + 1);
    const Case cases[] = {
        {"Por número", number.constData(), &RawByNumber, false},
        {"Por nombre, comienzo frecuente", "GARCIA", &RawByName, true},
        {"Por nombre, comienzo raro", "VAZQUEZ DIEGO Q", &RawByName, true},
        {"Por nombre, comienzo que nadie tiene", "ZAPATA", &RawByName, true},
    };
    for (const Case& c : cases)
        compare(c);
    // Untimed: an underscore and a percent sign typed are themselves, and a beginning that is a
    // whole name or just misses others.
    for (const char* text : {"GARC_A", "GARC%", "GARCI", "GARCIA ", "VAZQUEZ DIEGO Q"})
        (void)checked(text, RawByStart, text, true);
    std::printf("\n  Comienzos en los límites, con comodines: los mismos pacientes de ambos lados\n");

    // The next number among the whole numbers alone, and the next location of the name's letter.
    const QString next = Paci_sig(), location = Ubic_sig(QStringLiteral("ALVAREZ"));
    PGresult* r = rawQuery("select (select max(paci_pac::numeric) + 1 from paciente_prin where paci_pac !~ '[^0-9]' "
                           "and paci_pac <> ''), (select 'A' || lpad((max(substr(ubic_pad, 2)::int) + 1)::text, 5, "
                           "'0') from paciente_deta where ubic_pad like 'A%')");
    const QString nextRaw = QString::fromLatin1(PQgetvalue(r, 0, 0)),
                  locationRaw = QString::fromLatin1(PQgetvalue(r, 0, 1));
    PQclear(r);
    if (next != nextRaw || location != locationRaw) {
        std::fprintf(stderr, "Error: próximo número y ubicación «%s» «%s», la consulta «%s» «%s»\n", qPrintable(next),
                     qPrintable(location), qPrintable(nextRaw), qPrintable(locationRaw));
        return 1;
    }

    std::printf("\nPróximo número (Paci_sig \"%s\")       %8.3f ms\n", qPrintable(Paci_sig()),
                timed([] { (void)Paci_sig(); }) * 1000);
    std::printf("Próxima ubicación (Ubic_sig \"%s\")   %8.3f ms\n", qPrintable(Ubic_sig(QStringLiteral("ALVAREZ"))),
                timed([] { (void)Ubic_sig(QStringLiteral("ALVAREZ")); }) * 1000);
    std::printf("\n  Plan de la búsqueda por número:\n");
    printLookUpPlan(QString::fromLatin1(number));
    std::printf("\n  Plan de la búsqueda por un comienzo frecuente:\n");
    printLookUpPlan(QStringLiteral("GARCIA"));
    std::printf("\n  Plan de la consulta a mano por el mismo comienzo:\n");
    PGresult* plan = rawQuery(QStringLiteral("explain (analyze, costs off, timing off) ") + RawByName, "GARCIA%");
    for (int i = 0; i < PQntuples(plan); ++i)
        std::printf("    %s\n", PQgetvalue(plan, i, 0));
    PQclear(plan);
    return goalsStatus();
}
