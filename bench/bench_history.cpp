// The clinical history of a patient with 2,000 events of every kind (attentions with their
// statistical values, study requests with practices, prescriptions with medicines, admissions,
// indications, news notes and discharges), among other patients with as many, built by the
// history builder against the very statements it runs sent by libpq on the same connection and
// read field by field. The statements are taken from the layer's own trace of one build, so
// both sides run the same text. Prints both times and their ratio (goal <= 2). Start it with
// bench/run-history, which gives it a private server (PGHOST) and an environment of its own
// (VELMOR_BENCH_DB).
//   bench_history [EVENTOS]
#include "benchsupport.h"
#include "clinical/logic/history.h"
#include "core/params.h"
#include "core/sqlexec.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

// Nine patients with `events` events each; the first, "B0000001", is the one whose history is
// built. A tenth of the events are of the inpatient kinds, the rest attentions, requests and
// prescriptions two to one to one.
void seed(int events)
{
    for (const char* t : {"atencion_opci", "atencion_esta", "atencion_deta", "atencion_prin", "estudios_prac",
                          "estudios_deta", "estudios_prin", "recetas_medi",  "recetas_deta",  "recetas_prin",
                          "internac_deta", "internac_prin", "inteindi_deta", "inteindi_prin", "intenove_prin",
                          "intealta_deta", "intealta_prin", "estadist_opci", "estadist_prin", "paciente_esta",
                          "paciente_deta", "paciente_prin", "practica_prin", "medicame_prin", "profesio_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    run("insert into profesio_prin (prof_prf, titu_prf, nomb_prf) values ('MED', 'DR', 'ANA GOMEZ'), "
        "('OTR', 'LIC', 'LUIS RUIZ'), ('TER', 'DRA', 'EVA DIAZ')");
    run("insert into paciente_prin (paci_pac, nomb_pac, afil_pac) select 'B' || lpad(g::text, 7, '0'), "
        "'PACIENTE ' || g, 'AF-' || g from generate_series(1, 9) g");
    run("insert into paciente_deta (paci_rgt, fech_pad_naci) select paci_rgt, date '1970-01-01' + paci_rgt "
        "from paciente_prin");
    run("insert into estadist_prin (esta_ehc, nomb_ehc, orde_ehc, tipo_ehc) values ('0001', 'TENSION', 1, 'N'), "
        "('0002', 'OBSERVACION', 2, 'T'), ('0003', 'SINTOMAS', 3, 'O')");
    run("insert into estadist_opci (esta_eho, opci_eho, nomb_eho) select '0003', lpad(g::text, 2, '0'), "
        "'SINTOMA ' || g from generate_series(1, 5) g");
    run("insert into practica_prin (prac_pra, nomb_pra) select '4201' || lpad(g::text, 2, '0'), 'PRACTICA ' || g "
        "from generate_series(1, 10) g");
    run("insert into medicame_prin (medi_med, nomb_med) select lpad(g::text, 7, '0'), 'MEDICAMENTO ' || g "
        "from generate_series(1, 10) g");
    const int inpatient = events / 40, attentions = (events - 4 * inpatient) / 2,
              requests = (events - 4 * inpatient - attentions) / 2,
              prescriptions = events - 4 * inpatient - attentions - requests;
    // Every kind's rows: number from the patient and the sequence, a day each, the professional by turns.
    const QString rows = QStringLiteral(
        "select lpad((p.paci_rgt * 100000 + g)::text, 8, '0'), timestamp '2000-01-01 08:00' + g * interval '1 day' "
        "+ p.paci_rgt * interval '1 minute', p.paci_rgt, (select min(prof_rgt) from profesio_prin) + g % 3 "
        "from paciente_prin p cross join generate_series(1, %1) g");
    run(QStringLiteral("insert into atencion_prin (aten_ate, fech_ate, paci_rgt, prof_rgt) ") + rows.arg(attentions));
    run("insert into atencion_deta (aten_rgt, deta_atd) select aten_rgt, repeat('CONTROL DE RUTINA, SIN NOVEDAD. ', "
        "1 + aten_rgt % 6) from atencion_prin");
    run("insert into atencion_esta (aten_rgt, esta_ats, nume_ats, text_ats, opci_ats) "
        "select aten_rgt, '0001', 120 + aten_rgt % 30, Null, Null from atencion_prin union all "
        "select aten_rgt, '0002', Null, 'ESTABLE', Null from atencion_prin union all "
        "select aten_rgt, '0003', Null, Null, '\"01\",\"04\"' from atencion_prin");
    run(QStringLiteral("insert into estudios_prin (estu_est, fech_est, paci_rgt, prof_rgt) ") + rows.arg(requests));
    run("insert into estudios_deta (estu_rgt, resu_esd) select estu_rgt, 'RESULTADO NORMAL' from estudios_prin");
    run("insert into estudios_prac (estu_rgt, secu_esp, prac_esp, deta_esp, resu_esp) select estu_rgt, s, "
        "'4201' || lpad((1 + (estu_rgt + s) % 10)::text, 2, '0'), 'DETALLE', 'SIN ALTERACIONES' "
        "from estudios_prin cross join generate_series(1, 2) s");
    run(QStringLiteral("insert into recetas_prin (rece_rec, fech_rec, paci_rgt, prof_rgt) ") + rows.arg(prescriptions));
    run("insert into recetas_deta (rece_rgt) select rece_rgt from recetas_prin");
    run("insert into recetas_medi (rece_rgt, secu_rem, medi_rem, deta_rem, dosi_rem) select rece_rgt, s, "
        "lpad((1 + (rece_rgt + s) % 10)::text, 7, '0'), ' 500 MG', 'C/8 HS' "
        "from recetas_prin cross join generate_series(1, 2) s");
    run(QStringLiteral("insert into internac_prin (inte_int, fech_int, paci_rgt, prof_rgt) ") + rows.arg(inpatient));
    run("insert into internac_deta (inte_rgt, diag_itd, deta_itd) select inte_rgt, 'NEUMONIA', 'REPOSO' "
        "from internac_prin");
    run(QStringLiteral("insert into inteindi_prin (indi_ini, fech_ini, paci_rgt, prof_rgt) ") + rows.arg(inpatient));
    run("insert into inteindi_deta (indi_rgt, deta_iid) select indi_rgt, 'DIETA BLANDA' from inteindi_prin");
    run(QStringLiteral("insert into intealta_prin (inta_ina, fech_ina, paci_rgt, prof_rgt) ") + rows.arg(inpatient));
    run("insert into intealta_deta (inta_rgt, diag_iad, deta_iad) select inta_rgt, 'CURADO', 'CONTROL' "
        "from intealta_prin");
    run(QStringLiteral("insert into intenove_prin (fech_inn, paci_rgt, prof_rgt, deta_inn) "
                       "select timestamp '2000-01-01 09:00' + g * interval '1 day', p.paci_rgt, Null, 'DURMIO BIEN' "
                       "from paciente_prin p cross join generate_series(1, %1) g")
            .arg(inpatient));
    run("vacuum analyze");
}

// The statements the layer traced while it built one history, one a line.
QStringList tracedStatements(const HistoryRequest& request)
{
    QTemporaryDir dir;
    par().Temp_par = dir.path();
    par().Acce_par = QStringLiteral("9");
    QFile::remove(traceFilePath());
    (void)Armahist(request);
    par().Acce_par.clear();
    QFile f(traceFilePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The statements sent by libpq, every field of every row read as text.
qint64 rawRun(const QStringList& statements)
{
    qint64 chars = 0;
    for (const QString& sql : statements) {
        PGresult* r = rawQuery(sql);
        for (int row = 0, rows = PQntuples(r), cols = PQnfields(r); row < rows; ++row)
            for (int c = 0; c < cols; ++c)
                chars += QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)).size();
        PQclear(r);
    }
    return chars;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int events = sizeArgument(argc, argv, 2000, 100);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando 9 pacientes de %d eventos...\n", events);
    const auto start = Clock::now();
    seed(events);
    std::printf("  %.1f s\n", seconds(Clock::now() - start));

    const HistoryRequest request{QStringLiteral("B0000001"), QStringLiteral("MED"), 0, 0, true, QDate(2026, 1, 1)};
    const QStringList statements = tracedStatements(request);
    const HistoryResult check = Armahist(request);
    if (check.rows.size() != events + 1 || statements.isEmpty()) {
        std::fprintf(stderr, "Error: la historia tiene %d filas y %d sentencias; se esperaban %d filas\n",
                     int(check.rows.size()), int(statements.size()), events + 1);
        return 1;
    }
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 11; ++round) {
        const auto a = Clock::now();
        (void)Armahist(request);
        const auto b = Clock::now();
        (void)rawRun(statements);
        const auto d = Clock::now();
        layer.push_back(seconds(b - a));
        direct.push_back(seconds(d - b));
        ratios.push_back(seconds(b - a) / seconds(d - b));
    }
    std::printf("\nHistoria de %d eventos (%d sentencias, documento de %d caracteres):\n", events,
                int(statements.size()), int(check.document.size()));
    std::printf("  Armahist              %8.1f ms\n", median(layer) * 1000);
    std::printf("  sentencias por libpq  %8.1f ms\n", median(direct) * 1000);
    std::printf("  proporción            %8.2f   (objetivo <= 2,00)\n", median(ratios));
    return median(ratios) <= 2.0 ? 0 : 2;
}
