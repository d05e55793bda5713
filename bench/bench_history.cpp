// The clinical history of a patient with 2,000 events of every kind (attentions with their
// statistical values, study requests with practices, prescriptions with medicines, admissions,
// indications, news notes and discharges), among other patients with as many, built by the
// history builder against a read of the same rows by hand, a statement for the list and one for
// each kind's details sent by libpq, every field read. The patients have a coverage whose plan's
// code another coverage shares and parameters the history leaves out, and a twentieth of each
// kind's events more, cancelled. Both must give the same patient's lines and the same events with
// the same texts and shading before the times count. Prints both times and their ratio (goal <= 2). Start it with
// bench/run-history, which gives it a private server (PGHOST) and an environment of its own
// (VELMOR_BENCH_DB).
//   bench_history [EVENTOS]
#include "benchsupport.h"
#include "clinical/history/logic/history.h"
#include "core/params.h"
#include "core/sqlexec.h"

#include <QCoreApplication>
#include <QHash>

#include <libpq-fe.h>

#include <cstdio>
#include <tuple>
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
    for (const char* t :
         {"atencion_opci", "atencion_esta", "atencion_deta", "atencion_prin", "estudios_prac", "estudios_deta",
          "estudios_prin", "recetas_medi",  "recetas_deta",  "recetas_prin",  "internac_deta", "internac_prin",
          "inteindi_deta", "inteindi_prin", "intenove_prin", "intealta_deta", "intealta_prin", "estadist_opci",
          "estadist_prin", "paciente_esta", "paciente_deta", "paciente_prin", "practica_prin", "medicame_prin",
          "profesio_prin", "parapaci_prin", "obrasoci_plan", "obrasoci_prin", "diagnost_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    run("insert into profesio_prin (prof_prf, titu_prf, nomb_prf) values ('MED', 'DR', 'ANA GOMEZ'), "
        "('OTR', 'LIC', 'LUIS RUIZ'), ('TER', 'DRA', 'EVA DIAZ')");
    // Two coverages with a plan of the same code, the patients of the first on that plan; two
    // diagnoses; the patient parameters the history shows and one it leaves out, each patient
    // with a value of each.
    run("insert into obrasoci_prin (obra_obr, nomb_obr) values ('OS1', 'COBERTURA UNO'), ('OS2', 'COBERTURA DOS')");
    run("insert into obrasoci_plan (obra_rgt, plan_obp, nomb_obp) select obra_rgt, 'P1', 'PLAN DE ' || nomb_obr "
        "from obrasoci_prin");
    run("insert into diagnost_prin (diag_dia, nomb_dia) values ('D1', 'HIPERTENSION'), ('D2', 'ASMA')");
    run("insert into paciente_prin (paci_pac, nomb_pac, afil_pac, obra_rgt, plan_pac, diag_rgt) select 'B' || "
        "lpad(g::text, 7, '0'), 'PACIENTE ' || g, 'AF-' || g, (select min(obra_rgt) from obrasoci_prin), 'P1', "
        "(select min(diag_rgt) from diagnost_prin) + g % 2 from generate_series(1, 9) g");
    run("insert into paciente_deta (paci_rgt, fech_pad_naci) select paci_rgt, date '1970-01-01' + paci_rgt "
        "from paciente_prin");
    run("insert into parapaci_prin (ppac_ppc, nomb_ppc, orde_ppc, hist_ppc) values ('GRUP', 'GRUPO', 2, 1), "
        "('ALER', 'ALERGIAS', 1, 1), ('INTE', 'INTERNO', 0, 0)");
    run("insert into paciente_esta (paci_rgt, ppac_rgt, text_pae) select p.paci_rgt, pp.ppac_rgt, pp.ppac_ppc || "
        "' DE ' || p.paci_pac from paciente_prin p cross join parapaci_prin pp");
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
    // Every kind's rows: number from the patient and the sequence, a day each, the professional by
    // turns; then one cancelled for every twentieth, at the time of one that stands.
    const QString rows = QStringLiteral(
        "select lpad((p.paci_rgt * 100000 + g)::text, 8, '0'), timestamp '2000-01-01 08:00' + (case when g > %1 "
        "then (g - %1) * 20 else g end) * interval '1 day' + p.paci_rgt * interval '1 minute', p.paci_rgt, "
        "(select min(prof_rgt) from profesio_prin) + g % 3, case when g > %1 then timestamp '2025-01-01' end "
        "from paciente_prin p cross join generate_series(1, %1 + %1 / 20) g");
    run(QStringLiteral("insert into atencion_prin (aten_ate, fech_ate, paci_rgt, prof_rgt, anul) ")
        + rows.arg(attentions));
    run("insert into atencion_deta (aten_rgt, deta_atd) select aten_rgt, repeat('CONTROL DE RUTINA, SIN NOVEDAD. ', "
        "1 + aten_rgt % 6) from atencion_prin");
    run("insert into atencion_esta (aten_rgt, esta_ats, nume_ats, text_ats, opci_ats) "
        "select aten_rgt, '0001', 120 + aten_rgt % 30, Null, Null from atencion_prin union all "
        "select aten_rgt, '0002', Null, 'ESTABLE', Null from atencion_prin union all "
        "select aten_rgt, '0003', Null, Null, '\"01\",\"04\"' from atencion_prin");
    run(QStringLiteral("insert into estudios_prin (estu_est, fech_est, paci_rgt, prof_rgt, anul) ")
        + rows.arg(requests));
    run("insert into estudios_deta (estu_rgt, resu_esd) select estu_rgt, 'RESULTADO NORMAL' from estudios_prin");
    run("insert into estudios_prac (estu_rgt, secu_esp, prac_esp, deta_esp, resu_esp) select estu_rgt, s, "
        "'4201' || lpad((1 + (estu_rgt + s) % 10)::text, 2, '0'), 'DETALLE', 'SIN ALTERACIONES' "
        "from estudios_prin cross join generate_series(1, 2) s");
    run(QStringLiteral("insert into recetas_prin (rece_rec, fech_rec, paci_rgt, prof_rgt, anul) ")
        + rows.arg(prescriptions));
    run("insert into recetas_deta (rece_rgt) select rece_rgt from recetas_prin");
    run("insert into recetas_medi (rece_rgt, secu_rem, medi_rem, deta_rem, dosi_rem) select rece_rgt, s, "
        "lpad((1 + (rece_rgt + s) % 10)::text, 7, '0'), ' 500 MG', 'C/8 HS' "
        "from recetas_prin cross join generate_series(1, 2) s");
    run(QStringLiteral("insert into internac_prin (inte_int, fech_int, paci_rgt, prof_rgt, anul) ")
        + rows.arg(inpatient));
    run("insert into internac_deta (inte_rgt, diag_itd, deta_itd) select inte_rgt, 'NEUMONIA', 'REPOSO' "
        "from internac_prin");
    run(QStringLiteral("insert into inteindi_prin (indi_ini, fech_ini, paci_rgt, prof_rgt, anul) ")
        + rows.arg(inpatient));
    run("insert into inteindi_deta (indi_rgt, deta_iid) select indi_rgt, 'DIETA BLANDA' from inteindi_prin");
    run(QStringLiteral("insert into intealta_prin (inta_ina, fech_ina, paci_rgt, prof_rgt, anul) ")
        + rows.arg(inpatient));
    run("insert into intealta_deta (inta_rgt, diag_iad, deta_iad) select inta_rgt, 'CURADO', 'CONTROL' "
        "from intealta_prin");
    run(QStringLiteral("insert into intenove_prin (fech_inn, paci_rgt, prof_rgt, deta_inn, anul) "
                       "select timestamp '2000-01-01 09:00' + (case when g > %1 then (g - %1) * 20 else g end) * "
                       "interval '1 day', p.paci_rgt, Null, 'DURMIO BIEN', case when g > %1 then timestamp "
                       "'2025-01-01' end from paciente_prin p cross join generate_series(1, %1 + %1 / 20) g")
            .arg(inpatient));
    run("vacuum analyze");
}

// What a developer would send by hand for the same history: the patient, his parameters, the list
// of events and the details of every kind of event, a statement each, every field read as text
// and the details kept by event.
struct RawHistory {
    QString header;                      // the patient's lines
    QStringList events;                  // kind|number|date|shaded|key|professional, newest first
    QHash<QString, QStringList> details; // by kind|key: the event's texts in their order
};

const QDate Today(2026, 1, 1);
const QString Patient = QStringLiteral("(select paci_rgt from paciente_prin where paci_pac = 'B0000001')");

QString rawList()
{
    QStringList parts;
    for (const auto& [kind, table, key, number, date] :
         {std::tuple{"A", "atencion_prin", "aten_rgt", "t.aten_ate", "fech_ate"},
          std::tuple{"E", "estudios_prin", "estu_rgt", "t.estu_est", "fech_est"},
          std::tuple{"R", "recetas_prin", "rece_rgt", "t.rece_rec", "fech_rec"},
          std::tuple{"I", "internac_prin", "inte_rgt", "t.inte_int", "fech_int"},
          std::tuple{"D", "inteindi_prin", "indi_rgt", "t.indi_ini", "fech_ini"},
          std::tuple{"N", "intenove_prin", "intn_rgt", "''", "fech_inn"},
          std::tuple{"L", "intealta_prin", "inta_rgt", "t.inta_ina", "fech_ina"}})
        parts << QStringLiteral("select '%1' as tipo, t.%3 as registro, %4 as numero, t.%5 as fecha, "
                                "f.titu_prf || '. ' || f.nomb_prf, f.prof_prf from %2 t left join profesio_prin f on "
                                "f.prof_rgt = t.prof_rgt where t.anul is null and t.paci_rgt = %6")
                     .arg(QLatin1String(kind), QLatin1String(table), QLatin1String(key), QLatin1String(number),
                          QLatin1String(date), Patient);
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by fecha desc, tipo");
}

// Each kind's details: the key, the texts of the event itself (read from its first row), then
// the texts of each of its lines.
struct RawKind {
    const char* kind;
    int own;
    QString sql;
};
const QList<RawKind>& rawKinds()
{
    static const QList<RawKind> kinds{
        {"A", 1,
         QStringLiteral("select t.aten_rgt, d.deta_atd, e.nomb_ehc, s.text_ats, (select string_agg(o.nomb_eho, ', ' "
                        "order by o.nomb_eho) from estadist_opci o where o.esta_eho = s.esta_ats and "
                        "position('\"' || o.opci_eho || '\"' in s.opci_ats) > 0) from atencion_prin t "
                        "left join atencion_deta d on d.aten_rgt = t.aten_rgt left join atencion_esta s on "
                        "s.aten_rgt = t.aten_rgt left join estadist_prin e on e.esta_ehc = s.esta_ats "
                        "where t.anul is null and t.paci_rgt = %1 order by t.aten_rgt, e.orde_ehc, e.esta_ehc")
             .arg(Patient)},
        {"E", 1,
         QStringLiteral("select t.estu_rgt, d.resu_esd, r.prac_pra, r.nomb_pra, p.deta_esp, p.resu_esp "
                        "from estudios_prin t left join estudios_deta d on d.estu_rgt = t.estu_rgt "
                        "left join estudios_prac p on p.estu_rgt = t.estu_rgt left join practica_prin r on "
                        "r.prac_pra = p.prac_esp where t.anul is null and t.paci_rgt = %1 "
                        "order by t.estu_rgt, p.secu_esp")
             .arg(Patient)},
        {"R", 0,
         QStringLiteral("select t.rece_rgt, m.nomb_med, l.deta_rem, l.dosi_rem from recetas_prin t "
                        "join recetas_deta d on d.rece_rgt = t.rece_rgt left join recetas_medi l on "
                        "l.rece_rgt = t.rece_rgt left join medicame_prin m on m.medi_med = l.medi_rem "
                        "where t.anul is null and t.paci_rgt = %1 order by t.rece_rgt, l.secu_rem")
             .arg(Patient)},
        {"I", 0,
         QStringLiteral("select t.inte_rgt, d.diag_itd, d.deta_itd from internac_prin t join internac_deta d on "
                        "d.inte_rgt = t.inte_rgt where t.anul is null and t.paci_rgt = %1 order by t.inte_rgt")
             .arg(Patient)},
        {"D", 0,
         QStringLiteral("select t.indi_rgt, d.deta_iid from inteindi_prin t join inteindi_deta d on "
                        "d.indi_rgt = t.indi_rgt where t.anul is null and t.paci_rgt = %1 order by t.indi_rgt")
             .arg(Patient)},
        {"N", 0,
         QStringLiteral("select t.intn_rgt, t.deta_inn from intenove_prin t where t.anul is null and "
                        "t.paci_rgt = %1 order by t.intn_rgt")
             .arg(Patient)},
        {"L", 0,
         QStringLiteral("select t.inta_rgt, d.diag_iad, d.deta_iad from intealta_prin t join intealta_deta d on "
                        "d.inta_rgt = t.inta_rgt where t.anul is null and t.paci_rgt = %1 order by t.inta_rgt")
             .arg(Patient)},
    };
    return kinds;
}

QString text(PGresult* r, int row, int c) { return QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)); }

RawHistory rawRead()
{
    RawHistory h;
    PGresult* p = rawQuery("select p.paci_rgt, p.nomb_pac, p.afil_pac, d.fech_pad_naci, o.nomb_obr, l.nomb_obp, "
                           "g.nomb_dia from paciente_prin p join paciente_deta d on d.paci_rgt = p.paci_rgt "
                           "left join diagnost_prin g on g.diag_rgt = p.diag_rgt left join obrasoci_prin o on "
                           "o.obra_rgt = p.obra_rgt left join obrasoci_plan l on l.obra_rgt = p.obra_rgt and "
                           "l.plan_obp = p.plan_pac where p.paci_pac = 'B0000001'");
    if (PQntuples(p) == 1) {
        const QDate born = QDate::fromString(text(p, 0, 3).left(10), Qt::ISODate);
        const int age = Today.year() - born.year() - (Today < born.addYears(Today.year() - born.year()) ? 1 : 0);
        h.header = QStringLiteral("Nombre : %1   Edad : %2 años\nCobertura Médica : %3   Plan : %4   Nº de Afil. : "
                                  "%5\nDiagnóstico : %6")
                       .arg(text(p, 0, 1))
                       .arg(age)
                       .arg(text(p, 0, 4), text(p, 0, 5), text(p, 0, 2), text(p, 0, 6));
    }
    PQclear(p);
    PGresult* parameters = rawQuery(QStringLiteral("select pp.nomb_ppc, pe.text_pae from paciente_esta pe join "
                                                   "parapaci_prin pp on pp.ppac_rgt = pe.ppac_rgt where pe.paci_rgt "
                                                   "= %1 and pp.hist_ppc = 1 order by pp.orde_ppc, pp.ppac_rgt")
                                        .arg(Patient));
    for (int row = 0; row < PQntuples(parameters); ++row)
        h.header += QLatin1Char('\n') + text(parameters, row, 0) + QStringLiteral(": ") + text(parameters, row, 1);
    PQclear(parameters);
    PGresult* list = rawQuery(rawList());
    for (int row = 0; row < PQntuples(list); ++row) {
        const QString date = text(list, row, 3);
        const bool shaded = !PQgetisnull(list, row, 5) && text(list, row, 5) != QLatin1String("MED");
        h.events << text(list, row, 0) + QLatin1Char('|') + text(list, row, 2).trimmed() + QLatin1Char('|')
                        + date.mid(8, 2) + QLatin1Char('/') + date.mid(5, 2) + QLatin1Char('/') + date.left(4)
                        + QLatin1Char('|') + (shaded ? QLatin1Char('S') : QLatin1Char('-')) + QLatin1Char('|')
                        + text(list, row, 1) + QLatin1Char('|') + text(list, row, 4);
    }
    PQclear(list);
    for (const RawKind& k : rawKinds()) {
        PGresult* r = rawQuery(k.sql);
        QString previous;
        QStringList* texts = nullptr;
        for (int row = 0, rows = PQntuples(r), cols = PQnfields(r); row < rows; ++row) {
            const QString key = QLatin1String(k.kind) + QLatin1Char('|') + text(r, row, 0);
            const bool first = key != previous;
            if (first) {
                previous = key;
                texts = &h.details[key];
            }
            for (int c = first ? 1 : 1 + k.own; c < cols; ++c)
                if (!PQgetisnull(r, row, c))
                    texts->append(text(r, row, c));
        }
        PQclear(r);
    }
    return h;
}

// The builder's rows against the read by hand: the patient's lines, the same events in the same
// order (kind, number, date, the date shaded when another professional's), and each row's detail
// holds the professional and every text of the event, in order.
bool sameHistory(const HistoryResult& built, const RawHistory& raw)
{
    if (!sameRows("paciente", {built.rows.value(0).cells.value(4)}, {raw.header}))
        return false;
    QStringList ours, theirs;
    for (const HistoryRow& row : built.rows.mid(1))
        ours << row.cells.mid(0, 2).join(QLatin1Char('|')) + QLatin1Char('|') + row.cells.value(3) + QLatin1Char('|')
                    + (row.colors.contains(3) ? QLatin1Char('S') : QLatin1Char('-'));
    for (const QString& e : raw.events)
        theirs << e.section(QLatin1Char('|'), 0, 3);
    if (!sameRows("eventos (tipo, número, fecha, sombreada)", ours, theirs))
        return false;
    qsizetype texts = 0;
    for (qsizetype i = 0; i < raw.events.size(); ++i) {
        const QString& e = raw.events.at(i);
        QStringList wanted{e.section(QLatin1Char('|'), 5)};
        wanted +=
            raw.details.value(e.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + e.section(QLatin1Char('|'), 4, 4));
        const QString& cell = built.rows.at(i + 1).cells.at(4);
        qsizetype at = 0;
        for (const QString& w : std::as_const(wanted)) {
            const QString t = w.trimmed();
            const qsizetype found = cell.indexOf(t, at);
            if (found < 0) {
                std::fprintf(stderr, "Error: el evento %s no muestra «%s»:\n%s\n", qPrintable(e), qPrintable(t),
                             qPrintable(cell));
                return false;
            }
            at = found + t.size();
            ++texts;
        }
    }
    std::printf("  detalles: %lld textos de los eventos, los mismos y en el mismo orden en ambos lados\n",
                static_cast<long long>(texts));
    return true;
}

// The statements the layer traced while it built one history.
qsizetype tracedStatements(const HistoryRequest& request)
{
    return bench::tracedStatements([&] { (void)Armahist(request); }).size();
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

    const HistoryRequest request{QStringLiteral("B0000001"), QStringLiteral("MED"), 0, 0, true, Today};
    const qsizetype statements = tracedStatements(request);
    const HistoryResult check = Armahist(request);
    if (check.rows.size() != events + 1) {
        std::fprintf(stderr, "Error: la historia tiene %d filas; se esperaban %d\n", int(check.rows.size()),
                     events + 1);
        return 1;
    }
    std::printf("\nHistoria de %d eventos (%lld sentencias, documento de %d caracteres):\n", events,
                static_cast<long long>(statements), int(check.document.size()));
    if (!sameHistory(check, rawRead()))
        return 1;
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 11; ++round) {
        const auto a = Clock::now();
        (void)Armahist(request);
        const auto b = Clock::now();
        (void)rawRead();
        const auto d = Clock::now();
        layer.push_back(seconds(b - a));
        direct.push_back(seconds(d - b));
        ratios.push_back(seconds(b - a) / seconds(d - b));
    }
    std::printf("  Armahist                  %8.1f ms\n", median(layer) * 1000);
    std::printf("  lectura directa (libpq)   %8.1f ms\n", median(direct) * 1000);
    goal("historia clínica, Armahist / lectura directa", median(ratios), 2.0);
    return goalsStatus();
}
