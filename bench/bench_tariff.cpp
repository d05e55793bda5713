// Pricing the stored charge lines of a liquidation: 100,000 lines priced one by one through the
// tariff look-up, through the set pricing in one statement, and through one hand-written
// set-based statement sent by libpq on the same connection. Checks that the three agree line by
// line and prints the times and their ratios (goal: set pricing <= 2 x the raw statement). Start
// it with bench/run-tariff, which gives it a private server (PGHOST) and an environment of its
// own (VELMOR_BENCH_DB).
//   bench_tariff [LINEAS]
#include "benchsupport.h"
#include "core/connection.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "masters/logic/tariff.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

void run(const char* sql) { PQclear(rawQuery(QString::fromUtf8(sql))); }

// 100 coverages with a contract each and 5 plans (3 with a contract of their own), 2,000 charges
// with plan prices, coverage prices (some left empty) and contract lines, some of a charge listed
// again later at another price or first without one, 200 professionals with prices, and the
// tariffings of 5 lines each that make up the lines asked, beside one in twenty more of another
// voucher kind that are not asked.
void seed(int lines)
{
    for (const char* table :
         {"arancela_carg", "arancela_prin", "cargos_plan", "cargos_obra", "cargos_prof", "contrato_carg",
          "contrato_prin", "obrasoci_plan", "obrasoci_prin", "profesio_prin", "cargos_prin"})
        PQclear(rawQuery(QStringLiteral("delete from %1").arg(QLatin1String(table))));
    run("insert into contrato_prin (cont_con, nomb_con) select lpad(g::text, 4, '0'), 'CONTRATO ' || g "
        "from generate_series(1, 400) g");
    run("insert into obrasoci_prin (obra_obr, nomb_obr, cont_obr, limi_obr_prac) "
        "select 'OS' || g, 'COBERTURA ' || g, lpad(g::text, 4, '0'), 0 from generate_series(1, 100) g");
    run("insert into obrasoci_plan (obra_rgt, plan_obp, nomb_obp, cont_obp) "
        "select o.obra_rgt, 'P' || p, 'PLAN ' || p, case when p <= 3 then lpad((100 + o.obra_rgt % 300)::text, 4, "
        "'0') end from obrasoci_prin o cross join generate_series(1, 5) p");
    run("insert into cargos_prin (carg_crg, nomb_crg, tcrg_crg) select 'C' || g, 'CARGO ' || g, 'P' "
        "from generate_series(1, 2000) g");
    run("insert into profesio_prin (prof_prf, nomb_prf) select lpad(g::text, 4, '0'), 'PROFESIONAL ' || g "
        "from generate_series(1, 200) g");
    run("insert into cargos_plan (carg_rgt, obra_rgt, plan_crp, impo_crp) select c.carg_rgt, l.obra_rgt, l.plan_obp, "
        "case when hashint4(c.carg_rgt * 7 + l.plan_rgt) % 5 = 0 then Null else 100 + c.carg_rgt % 90 end "
        "from cargos_prin c cross join obrasoci_plan l where hashint4(c.carg_rgt + 31 * l.plan_rgt) % 8 = 0");
    run("insert into cargos_obra (carg_rgt, obra_rgt, impo_cro) select c.carg_rgt, o.obra_rgt, "
        "case when hashint4(c.carg_rgt + o.obra_rgt) % 6 = 0 then Null else 80 + c.carg_rgt % 70 end "
        "from cargos_prin c cross join obrasoci_prin o where hashint4(c.carg_rgt * 13 + o.obra_rgt) % 4 = 0");
    run("insert into contrato_carg (cont_cog, secu_cog, carg_rgt, prec_cog) select k.cont_con, "
        "row_number() over (partition by k.cont_con order by c.carg_rgt), c.carg_rgt, 50 + c.carg_rgt % 40 "
        "from contrato_prin k cross join cargos_prin c where hashint4(c.carg_rgt * 3 + k.cont_con::int) % 3 = 0");
    run("insert into contrato_carg (cont_cog, secu_cog, carg_rgt, prec_cog) select cont_cog, secu_cog + 1000, "
        "carg_rgt, prec_cog + 1000 from contrato_carg where hashint4(secu_cog * 7 + cont_cog::int) % 9 = 0");
    run("insert into contrato_carg (cont_cog, secu_cog, carg_rgt, prec_cog, cose_cog) select cont_cog, 0, carg_rgt, "
        "Null, 5 from contrato_carg where secu_cog = 1");
    run("insert into cargos_prof (carg_rgt, prof_rgt, impo_crf) select c.carg_rgt, p.prof_rgt, 30 + c.carg_rgt % 20 "
        "from cargos_prin c cross join profesio_prin p where hashint4(c.carg_rgt + 17 * p.prof_rgt) % 10 = 0");
    PQclear(rawQuery(QStringLiteral("insert into arancela_prin (fech_ara, tcmp_ara, cmpr_rgt) select date '2026-01-01' "
                                    "+ g % 300, case when g % 21 = 0 then 'INT' else 'ATE' end, g from "
                                    "generate_series(1, %1) g")
                         .arg((lines + 4) / 5 * 21 / 20)));
    PQclear(rawQuery(
        QStringLiteral(
            "insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, obra_rgt, plan_arg, prof_rgt) "
            "select a.aran_rgt, s, (select min(carg_rgt) from cargos_prin) + abs(hashint4(a.aran_rgt * 5 + s)) % 2000, "
            "1, (select min(obra_rgt) from obrasoci_prin) + abs(hashint4(a.aran_rgt + s)) % 100, "
            "case abs(hashint4(a.aran_rgt * 11 + s)) % 7 when 0 then Null when 6 then 'P9' "
            "else 'P' || abs(hashint4(a.aran_rgt * 11 + s)) % 7 end, "
            "(select min(prof_rgt) from profesio_prin) + abs(hashint4(a.aran_rgt * 3 + s)) % 200 "
            "from arancela_prin a cross join generate_series(1, 5) s limit %1")
            .arg((lines + 4) / 5 * 21 / 20 * 5)));
    for (const char* table : {"arancela_carg", "arancela_prin", "cargos_plan", "cargos_obra", "cargos_prof",
                              "contrato_carg", "obrasoci_plan", "obrasoci_prin", "profesio_prin", "cargos_prin"})
        PQclear(rawQuery(QStringLiteral("analyze %1").arg(QLatin1String(table))));
}

struct StoredLine {
    TariffLineKey key;
    int charge;
    QString coverage, plan, professional;
};

std::vector<StoredLine> storedLines()
{
    PGresult* r = rawQuery("select a.aran_rgt, a.secu_arg, a.carg_rgt, o.obra_obr, a.plan_arg, p.prof_prf "
                           "from arancela_carg a join arancela_prin h on h.aran_rgt = a.aran_rgt "
                           "left join obrasoci_prin o on o.obra_rgt = a.obra_rgt "
                           "left join profesio_prin p on p.prof_rgt = a.prof_rgt where h.tcmp_ara = 'ATE' "
                           "order by a.aran_rgt, a.secu_arg");
    std::vector<StoredLine> out;
    for (int i = 0; i < PQntuples(r); ++i)
        out.push_back({{std::atoi(PQgetvalue(r, i, 0)), std::atoi(PQgetvalue(r, i, 1))},
                       std::atoi(PQgetvalue(r, i, 2)),
                       QString::fromUtf8(PQgetvalue(r, i, 3)),
                       QString::fromUtf8(PQgetvalue(r, i, 4)),
                       QString::fromUtf8(PQgetvalue(r, i, 5))});
    PQclear(r);
    return out;
}

// What a developer would write by hand to price the lines in one go: the levels joined to each
// line, the first contract line with a price of each contract and charge, the first level found.
const char* const RawSql[] = {
    "with contrato as (select distinct on (cont_cog, carg_rgt) cont_cog, carg_rgt, prec_cog from contrato_carg "
    "where prec_cog is not null order by cont_cog, carg_rgt, secu_cog) "
    "select a.aran_rgt, a.secu_arg, coalesce(p.impo_crp, c.impo_cro, lp.prec_cog, lc.prec_cog, 0) "
    "from arancela_carg a join obrasoci_prin o on o.obra_rgt = a.obra_rgt "
    "left join obrasoci_plan l on l.obra_rgt = a.obra_rgt and l.plan_obp = a.plan_arg "
    "left join cargos_plan p on p.carg_rgt = a.carg_rgt and p.obra_rgt = a.obra_rgt and p.plan_crp = a.plan_arg "
    "left join cargos_obra c on c.carg_rgt = a.carg_rgt and c.obra_rgt = a.obra_rgt "
    "left join contrato lp on lp.cont_cog = l.cont_obp and lp.carg_rgt = a.carg_rgt "
    "left join contrato lc on lc.cont_cog = o.cont_obr and lc.carg_rgt = a.carg_rgt "
    "where a.aran_rgt = any($1::int[])",
    "select a.aran_rgt, a.secu_arg, coalesce(f.impo_crf, 0) from arancela_carg a "
    "left join cargos_prof f on f.carg_rgt = a.carg_rgt and f.prof_rgt = a.prof_rgt "
    "where a.aran_rgt = any($1::int[])",
};

QHash<TariffLineKey, Decimal> viaRaw(const char* sql, const QList<int>& tariffings)
{
    QStringList keys;
    for (const int key : tariffings)
        keys << QString::number(key);
    PGresult* r = rawQuery(QString::fromUtf8(sql), ('{' + keys.join(',') + '}').toUtf8());
    QHash<TariffLineKey, Decimal> out;
    out.reserve(PQntuples(r));
    for (int i = 0; i < PQntuples(r); ++i)
        out.insert({std::atoi(PQgetvalue(r, i, 0)), std::atoi(PQgetvalue(r, i, 1))},
                   Decimal::parse(QString::fromLatin1(PQgetvalue(r, i, 2))).value_or(Decimal()));
    PQclear(r);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = sizeArgument(argc, argv, 100000);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando %d líneas de cargos...\n", lines);
    seed(lines);
    const std::vector<StoredLine> stored = storedLines();
    QList<int> tariffings;
    for (const StoredLine& l : stored)
        if (tariffings.isEmpty() || tariffings.last() != l.key.tariffing)
            tariffings.append(l.key.tariffing);

    const char* kinds[] = {"OBR", "PRF"};
    for (int k = 0; k < 2; ++k) {
        const QString kind = QString::fromLatin1(kinds[k]);
        // One by one, once: the way the liquidation would price without the set.
        const auto a = Clock::now();
        QHash<TariffLineKey, Decimal> single;
        single.reserve(int(stored.size()));
        for (const StoredLine& l : stored)
            single.insert(l.key, k == 0 ? Aran_fnc(kind, l.charge, l.coverage, l.plan)
                                        : Aran_fnc(kind, l.charge, l.professional, QString()));
        const double oneByOne = seconds(Clock::now() - a);

        const QHash<TariffLineKey, Decimal> set = Aran_lot(kind, tariffings);
        const QHash<TariffLineKey, Decimal> direct = viaRaw(RawSql[k], tariffings);
        int priced = 0;
        for (auto it = single.cbegin(); it != single.cend(); ++it) {
            if (set.value(it.key()) != it.value() || direct.value(it.key()) != it.value()) {
                std::fprintf(stderr, "Error: la línea %d/%d no da el mismo precio\n", it.key().tariffing,
                             it.key().sequence);
                return 1;
            }
            priced += it.value().isZero() ? 0 : 1;
        }
        if (set.size() != single.size() || direct.size() != single.size()) {
            std::fprintf(stderr, "Error: los tres caminos no dan las mismas líneas\n");
            return 1;
        }

        // Alternate rounds of both set-based forms, so that drift on the server falls on both alike.
        std::vector<double> layer, plain, ratios;
        for (int round = 0; round < 9; ++round) {
            const auto b = Clock::now();
            (void)Aran_lot(kind, tariffings);
            const auto c = Clock::now();
            (void)viaRaw(RawSql[k], tariffings);
            const auto d = Clock::now();
            layer.push_back(seconds(c - b));
            plain.push_back(seconds(d - c));
            ratios.push_back(seconds(c - b) / seconds(d - c));
        }
        std::printf("\nPrecios \"%s\" de %d líneas (%d con precio):\n", kinds[k], int(stored.size()), priced);
        std::printf("  una por una (Aran_fnc)    %10.1f ms\n", oneByOne * 1000);
        std::printf("  en conjunto (Aran_lot)    %10.1f ms\n", median(layer) * 1000);
        std::printf("  sentencia directa         %10.1f ms\n", median(plain) * 1000);
        std::printf("  una por una / directa     %10.1f\n", oneByOne / median(plain));
        const QByteArray what = QStringLiteral("precios \"%1\", Aran_lot / sentencia directa").arg(kind).toUtf8();
        goal(what.constData(), median(ratios), 2.0);
    }
    return goalsStatus();
}
