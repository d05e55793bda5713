// Gathering and pricing the candidates of a coverage liquidation: a month of 100,000 authorised
// charge lines of one coverage (among lines of other coverages and months) gathered through the
// liquidation's own gathering, against one hand-written set-based statement of the same rows and
// prices sent by libpq on the same connection. Checks that both give the same lines with the same
// amounts and prints the times and their ratio (goal: gathering <= 2 x the raw statement); then
// saves the month's lines as one liquidation through its writer and checks what it stored. Start
// it with bench/run-liquidation, which gives it a private server (PGHOST) and an environment of
// its own (VELMOR_BENCH_DB). The gathering is timed at a tenth of the lines too, first.
//   bench_liquidation [LINEAS]
#include "benchsupport.h"
#include "core/connection.h"
#include "core/params.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "liquidation/logic/liquidations.h"

#include <QCoreApplication>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

// Coverage OS1 with 5 plans (3 with a contract of their own) and a contract, 9 other coverages,
// 2,000 charges priced at the four levels here and there, 200 professionals; the month's lines of
// OS1 in tariffings of 5 lines, and as many again of other coverages and of June.
void seed(int lines)
{
    for (const char* table :
         {"arancela_carg", "arancela_prin", "cargos_plan", "cargos_obra", "contrato_carg", "contrato_prin",
          "obrasoci_plan", "obrasoci_prin", "profesio_prin", "cargos_prin", "paciente_prin", "atencion_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    run("insert into contrato_prin (cont_con, nomb_con) select lpad(g::text, 4, '0'), 'CONTRATO ' || g "
        "from generate_series(1, 20) g");
    run("insert into obrasoci_prin (obra_obr, nomb_obr, cont_obr, aran_obr_auto) "
        "select 'OS' || g, 'COBERTURA ' || g, lpad(g::text, 4, '0'), 1 from generate_series(1, 10) g");
    run("insert into obrasoci_plan (obra_rgt, plan_obp, nomb_obp, cont_obp) "
        "select o.obra_rgt, 'P' || p, 'PLAN ' || p, case when p <= 3 then lpad((10 + p)::text, 4, '0') end "
        "from obrasoci_prin o cross join generate_series(1, 5) p");
    run("insert into cargos_prin (carg_crg, nomb_crg, tcrg_crg) select 'C' || g, 'CARGO ' || g, 'P' "
        "from generate_series(1, 2000) g");
    run("insert into profesio_prin (prof_prf, nomb_prf) select lpad(g::text, 4, '0'), 'PROFESIONAL ' || g "
        "from generate_series(1, 200) g");
    run("insert into paciente_prin (paci_pac, nomb_pac, afil_pac) select lpad(g::text, 8, '0'), 'PACIENTE ' || g, "
        "'AF' || g from generate_series(1, 5000) g");
    run("insert into cargos_plan (carg_rgt, obra_rgt, plan_crp, impo_crp) select c.carg_rgt, l.obra_rgt, l.plan_obp, "
        "case when hashint4(c.carg_rgt * 7 + l.plan_rgt) % 5 = 0 then Null else 100 + c.carg_rgt % 90 end "
        "from cargos_prin c cross join obrasoci_plan l where hashint4(c.carg_rgt + 31 * l.plan_rgt) % 8 = 0");
    run("insert into cargos_obra (carg_rgt, obra_rgt, impo_cro) select c.carg_rgt, o.obra_rgt, "
        "case when hashint4(c.carg_rgt + o.obra_rgt) % 6 = 0 then Null else 80 + c.carg_rgt % 70 end "
        "from cargos_prin c cross join obrasoci_prin o where hashint4(c.carg_rgt * 13 + o.obra_rgt) % 4 = 0");
    run("insert into contrato_carg (cont_cog, secu_cog, carg_rgt, prec_cog) select k.cont_con, "
        "row_number() over (partition by k.cont_con order by c.carg_rgt), c.carg_rgt, 50 + c.carg_rgt % 40 "
        "from contrato_prin k cross join cargos_prin c where hashint4(c.carg_rgt * 3 + k.cont_con::int) % 3 = 0");
    // Twice the tariffings: the even ones in May, the odd ones in June; the month's lines all of
    // OS1, the others of any coverage.
    const int tariffings = (lines + 4) / 5;
    run(QStringLiteral("insert into arancela_prin (paci_rgt, fech_ara, tcmp_ara, cmpr_rgt, fech_ara_auto) "
                       "select (select min(paci_rgt) from paciente_prin) + g % 5000, "
                       "case when g % 2 = 0 then timestamp '2026-05-01' + (g % 44640) * interval '1 minute' "
                       "else timestamp '2026-06-01' + (g % 1440) * interval '1 minute' end, 'ATE', g, now() "
                       "from generate_series(1, %1) g")
            .arg(tariffings * 2));
    run(QStringLiteral(
        "insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, obra_rgt, plan_arg, prof_rgt) "
        "select a.aran_rgt, s, (select min(carg_rgt) from cargos_prin) + abs(hashint4(a.aran_rgt * 5 + s)) % 2000, "
        "1 + abs(hashint4(a.aran_rgt + 7 * s)) % 3, case when a.cmpr_rgt % 2 = 0 then "
        "(select obra_rgt from obrasoci_prin where obra_obr = 'OS1') else "
        "(select min(obra_rgt) from obrasoci_prin) + abs(hashint4(a.aran_rgt + s)) % 10 end, "
        "'P' || (1 + abs(hashint4(a.aran_rgt * 11 + s)) % 6), "
        "(select min(prof_rgt) from profesio_prin) + abs(hashint4(a.aran_rgt * 3 + s)) % 200 "
        "from arancela_prin a cross join generate_series(1, 5) s"));
    // What the gathering must leave out among the month's lines of OS1: tariffings not authorised
    // (the coverage asks for it), cancelled, of an admission or of a cancelled attention (beside
    // attentions that stand), and lines another liquidation holds.
    run("update arancela_prin set fech_ara_auto = null where cmpr_rgt % 26 = 0");
    run("update arancela_prin set anul = timestamp '2026-06-02' where cmpr_rgt % 38 = 0");
    run("update arancela_prin set inte_rgt = 1 where cmpr_rgt % 46 = 0");
    run("insert into atencion_prin (aten_rgt, aten_ate, anul) overriding system value select cmpr_rgt, "
        "lpad(cmpr_rgt::text, 8, '0'), case when cmpr_rgt % 58 = 0 then timestamp '2026-06-02' end from "
        "arancela_prin where cmpr_rgt % 29 = 0");
    run("update arancela_carg set liqu_rgt_obra = -1 where secu_arg = 2 and aran_rgt % 31 = 0");
    for (const char* table : {"arancela_carg", "arancela_prin", "cargos_plan", "cargos_obra", "contrato_carg",
                              "obrasoci_plan", "obrasoci_prin", "profesio_prin", "cargos_prin", "paciente_prin"})
        run(QStringLiteral("analyze %1").arg(QLatin1String(table)));
}

// What a developer would write by hand: the month's authorised, free lines of the coverage with
// their names, each priced at the first level found, times the quantity, to the cent.
const char* const RawSql =
    "with contrato as (select distinct on (cont_cog, carg_rgt) cont_cog, carg_rgt, prec_cog from contrato_carg "
    "where prec_cog is not null order by cont_cog, carg_rgt, secu_cog) "
    "select h.aran_rgt, a.secu_arg, h.tcmp_ara, h.fech_ara, pa.paci_pac, pa.nomb_pac, o.obra_obr, f.prof_prf, "
    "c.carg_crg, c.nomb_crg, a.cant_arg, "
    "round(coalesce(p.impo_crp, co.impo_cro, lp.prec_cog, lc.prec_cog, 0) * a.cant_arg, 2) "
    "from arancela_prin h join arancela_carg a on a.aran_rgt = h.aran_rgt "
    "join paciente_prin pa on pa.paci_rgt = h.paci_rgt join obrasoci_prin o on o.obra_rgt = a.obra_rgt "
    "left join profesio_prin f on f.prof_rgt = a.prof_rgt join cargos_prin c on c.carg_rgt = a.carg_rgt "
    "left join obrasoci_plan l on l.obra_rgt = a.obra_rgt and l.plan_obp = a.plan_arg "
    "left join cargos_plan p on p.carg_rgt = a.carg_rgt and p.obra_rgt = a.obra_rgt and p.plan_crp = a.plan_arg "
    "left join cargos_obra co on co.carg_rgt = a.carg_rgt and co.obra_rgt = a.obra_rgt "
    "left join contrato lp on lp.cont_cog = l.cont_obp and lp.carg_rgt = a.carg_rgt "
    "left join contrato lc on lc.cont_cog = o.cont_obr and lc.carg_rgt = a.carg_rgt "
    "where (coalesce(o.aran_obr_auto, 0) = 0 or h.fech_ara_auto is not null) and h.anul is null "
    "and not exists (select 1 from atencion_prin v where v.aten_rgt = h.cmpr_rgt and v.anul is not null) "
    "and h.inte_rgt is null and o.obra_obr = 'OS1' "
    "and h.fech_ara between '2026-05-01' and '2026-05-31 23:59' and a.liqu_rgt_obra is null "
    "order by h.fech_ara, h.cmpr_rgt, h.aran_rgt, a.secu_arg";

QStringList viaRaw()
{
    PGresult* r = rawQuery(QString::fromUtf8(RawSql));
    QStringList out;
    out.reserve(PQntuples(r));
    for (int i = 0; i < PQntuples(r); ++i)
        out << QStringLiteral("%1/%2 %3 %4 %5 %6")
                   .arg(QString::fromLatin1(PQgetvalue(r, i, 0)), QString::fromLatin1(PQgetvalue(r, i, 1)),
                        QString::fromUtf8(PQgetvalue(r, i, 8)), QString::fromUtf8(PQgetvalue(r, i, 7)),
                        QString::fromLatin1(PQgetvalue(r, i, 10)), QString::fromLatin1(PQgetvalue(r, i, 11)));
    PQclear(r);
    return out;
}

QStringList viaGathering(int coverage)
{
    const liq::Gathering g{.kind = liq::Coverage,
                           .scope = liq::Scope::Coverage,
                           .from = QDate(2026, 5, 1),
                           .to = QDate(2026, 5, 31),
                           .coverage = coverage,
                           .number = QStringLiteral("00000001")};
    QStringList out;
    const auto found = liq::Cand_liq(g);
    if (!found)
        return out;
    out.reserve(int(found->size()));
    for (const liq::Candidate& c : *found)
        out << QStringLiteral("%1/%2 %3 %4 %5 %6")
                   .arg(QString::number(c.tariffing), QString::number(c.sequence), c.chargeCode, c.professional,
                        QString::number(c.quantity), c.amount.toString(2));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = sizeArgument(argc, argv, 100000);
    if (!bench::openEnvironment())
        return 1;
    // The gathering at a tenth of the lines first; the seed empties what the one before it left.
    std::printf("Generando %d líneas de cargos del mes y otras tantas fuera de él...\n", lines / 10);
    seed(lines / 10);
    std::vector<double> tenth;
    for (int round = 0; round < 5; ++round) {
        const int tenthCoverage =
            Rspt_sql(QStringLiteral("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = 'OS1'")).toInt();
        const auto b = Clock::now();
        (void)viaGathering(tenthCoverage);
        tenth.push_back(seconds(Clock::now() - b));
    }
    std::printf("Generando %d líneas de cargos del mes y otras tantas fuera de él...\n", lines);
    seed(lines);
    const int coverage =
        Rspt_sql(QStringLiteral("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = 'OS1'")).toInt();

    const QStringList ours = viaGathering(coverage);
    const QStringList theirs = viaRaw();
    if (ours.size() < lines / 2) {
        std::fprintf(stderr, "Error: la reunión dio %d líneas\n", int(ours.size()));
        return 1;
    }
    if (!sameRows("líneas del mes y sus importes", ours, theirs))
        return 1;

    // Alternate rounds of both, so that drift on the server falls on both alike.
    std::vector<double> layer, plain, ratios;
    for (int round = 0; round < 7; ++round) {
        const auto b = Clock::now();
        (void)viaGathering(coverage);
        const auto c = Clock::now();
        (void)viaRaw();
        const auto d = Clock::now();
        layer.push_back(seconds(c - b));
        plain.push_back(seconds(d - c));
        ratios.push_back(seconds(c - b) / seconds(d - c));
    }
    std::printf("\nReunión y precio de %d líneas de un mes de una cobertura:\n", int(ours.size()));
    std::printf("  reunión de la liquidación (Cand_liq) %10.1f ms\n", median(layer) * 1000);
    std::printf("  sentencia directa                    %10.1f ms\n", median(plain) * 1000);
    goal("reunión de candidatos, Cand_liq / sentencia directa", median(ratios), 2.0);
    growth("reunión de candidatos (Cand_liq)", median(tenth), median(layer));

    // The month saved as one liquidation: every line numbered and linked, far past a smallint.
    liq::Liquidation l{.number = QStringLiteral("00000001"),
                       .date = QDate(2026, 6, 2),
                       .from = QDate(2026, 5, 1),
                       .to = QDate(2026, 5, 31),
                       .coverage = coverage,
                       .branch = QStringLiteral("1"),
                       .user = QStringLiteral("ADMIN")};
    for (const liq::Candidate& c : liq::Cand_liq({.kind = liq::Coverage,
                                   .scope = liq::Scope::Coverage,
                                   .from = l.from,
                                   .to = l.to,
                                   .coverage = coverage,
                                   .number = l.number})
                                       .value_or(QList<liq::Candidate>())) {
        l.lines << liq::Line{c.tariffing, c.sequence, c.amount};
        l.total += c.amount;
    }
    liq::Refusal why;
    const auto b = Clock::now();
    const bool saved =
        Grab_exc(nullptr, QStringLiteral("FRMLIQU"), [&] { return liq::Liqu_grb(QStringLiteral("Nuevo"), l, why); })
        == SaveResult::Committed;
    const double took = seconds(Clock::now() - b);
    const QString stored = Rspt_sql(QStringLiteral("select count(*) || '/' || max(secu_lia) || '/' || "
                                                   "(select count(*) from [ARANCELA_CARG] where liqu_rgt_obra > 0) "
                                                   "from [LIQUIDAC_ARAN]"));
    const QString expected = QStringLiteral("%1/%1/%1").arg(l.lines.size());
    if (!saved || stored != expected) {
        std::fprintf(stderr, "Error: la liquidación de %d líneas no se grabó (%s) %s\n", int(l.lines.size()),
                     qPrintable(stored), qPrintable(why.text));
        return 1;
    }
    std::printf("  grabación de la liquidación de %d líneas (Liqu_grb) %8.1f ms\n", int(l.lines.size()), took * 1000);
    return goalsStatus();
}
