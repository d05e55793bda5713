// One year of appointment slots for 100 professionals made from their weekly schemes: the period
// generation of the availability form (in one transaction as under the save lock) against one
// set-based statement for the whole year written by hand and sent by libpq on the same
// connection, and, for scale, the road of four statements per slot (look-up, insert, key read,
// payment row), timed over January. The first two start from the same slots of the period and
// around it and must leave the same slots, every cell and payment row, before the times count.
// Prints the times and the ratio of the generation to the hand-written statement (goal <= 1,5). Start it with
// bench/run-availability, which gives it a private server (PGHOST) and an environment of its own.
//   bench_availability [PROFESIONALES]
#include "benchsupport.h"
#include "clinical/appointments/logic/availability.h"
#include "core/sqlexec.h"

#include <QCoreApplication>
#include <QDate>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

const QDate First(2027, 1, 1);
const QDate Last(2027, 12, 31);

// Every professional works Monday to Friday: timed slots every half hour from 08:00 to 11:30,
// and a counted line of 10 arrival numbers in the afternoon; some also on Saturday mornings, some
// with Saturday lines of no numbers and of more than a count holds. One more professional,
// cancelled, has the weekday scheme too, which makes no slots.
void seed(int professionals)
{
    for (const char* table : {"turnos_liqu", "turnos_prin", "profesio_hora", "profesio_prin"})
        PQclear(rawQuery(QStringLiteral("delete from %1").arg(QLatin1String(table))));
    PQclear(rawQuery(QStringLiteral("insert into profesio_prin (prof_prf, nomb_prf, turn_prf) "
                                    "select 'P' || g, 'PROFESIONAL ' || g, 1 from generate_series(1, %1) g")
                         .arg(professionals)));
    PQclear(rawQuery("insert into profesio_prin (prof_prf, nomb_prf, turn_prf, anul) "
                     "values ('PX', 'PROFESIONAL DADO DE BAJA', 1, timestamp '2026-06-30 10:00')"));
    PQclear(rawQuery("insert into profesio_hora (prof_rgt, dias_prh, hora_prh) "
                     "select p.prof_rgt, d, to_char(time '08:00' + m * interval '30 minutes', 'HH24:MI') "
                     "from profesio_prin p cross join generate_series(2, 6) d cross join generate_series(0, 7) m"));
    PQclear(rawQuery("insert into profesio_hora (prof_rgt, dias_prh, hora_prh, cant_prh) "
                     "select p.prof_rgt, d, '15:00', 10 from profesio_prin p cross join generate_series(2, 6) d"));
    PQclear(rawQuery("insert into profesio_hora (prof_rgt, dias_prh, hora_prh) select p.prof_rgt, 7, '09:00' "
                     "from profesio_prin p where p.prof_rgt % 3 = 0"));
    PQclear(rawQuery("insert into profesio_hora (prof_rgt, dias_prh, hora_prh, cant_prh) select p.prof_rgt, 7, "
                     "'16:00', case when p.prof_rgt % 2 = 0 then 0 else 40000 end from profesio_prin p "
                     "where p.prof_rgt % 5 = 0"));
    PQclear(rawQuery("vacuum analyze profesio_prin"));
    PQclear(rawQuery("vacuum analyze profesio_hora"));
}

// The slots the period starts with, for the first five professionals and the cancelled one: free
// generated slots on the days either side of the year, which stay, and on its first and last day,
// which go; a slot of the scheme given to a patient and one added by hand, which stay (the given
// one keeping its hour from the scheme's), and a free generated one with a note, which is made
// again without it. Each with its payment row.
void clearSlots()
{
    PQclear(rawQuery("truncate turnos_liqu"));
    PQclear(rawQuery("truncate turnos_prin restart identity"));
    PQclear(rawQuery("insert into turnos_prin (prof_rgt, fech_tur, hora_tur, esta_tur, paci_rgt, obse_tur) "
                     "select p.prof_rgt, s.fech, s.hora, s.esta, s.paci, s.obse from profesio_prin p, (values "
                     "(timestamp '2026-12-31', '08:00', 'N', null::int, null), ('2028-01-03', '08:00', 'N', null, "
                     "null), ('2027-01-01', '12:00', 'N', null, null), ('2027-12-31 00:00', '12:00', 'N', null, null), "
                     "('2027-03-01', '08:00', 'N', 7, 'DADO'), ('2027-03-02', '12:30', 'A', null, 'AGREGADO'), "
                     "('2027-03-03', '08:30', 'N', null, 'NOTA')) s(fech, hora, esta, paci, obse) "
                     "where p.prof_prf in ('P1', 'P2', 'P3', 'P4', 'P5', 'PX')"));
    PQclear(rawQuery("insert into turnos_liqu (turn_rgt, fpag_tuq, impo_tuq) select turn_rgt, case when paci_rgt is "
                     "not null then 'EFE' end, case when paci_rgt is not null then 150 end from turnos_prin"));
}

// Every slot by its professional, day and hour, with each cell and its payment rows; and the
// payment rows of no slot.
QString slotsSeen()
{
    PGresult* r = rawQuery(
        "select count(*) || '/' || md5(string_agg(concat_ws(' ', p.prof_prf, t.fech_tur, t.hora_tur, t.esta_tur, "
        "t.paci_rgt, t.obse_tur, t.fech_tur_otor, t.usua_tur_otor, (select string_agg(concat_ws(' ', l.fpag_tuq, "
        "l.impo_tuq), ';') from turnos_liqu l where l.turn_rgt = t.turn_rgt)), ',' order by p.prof_prf, t.fech_tur, "
        "t.hora_tur)) || '/' || (select count(*) from turnos_liqu l where not exists (select 1 from turnos_prin x "
        "where x.turn_rgt = l.turn_rgt)) from turnos_prin t join profesio_prin p on p.prof_rgt = t.prof_rgt");
    const QString seen = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return seen;
}

// The generation as the form runs it, in one transaction.
void viaLayer()
{
    Tran_ini();
    if (!Disp_per(true, First, Last, Prof_sel(QStringLiteral("not ('')##nomb_prf##"))))
        std::exit(1);
    Tran_fin();
}

// The year written by hand as one set-based statement: every day of the period with the lines of
// its weekday, each line's hours, the slots that do not exist yet and their payment rows.
const char* HandWritten =
    "with days as (select d::timestamp as fech, extract(dow from d)::int + 1 as dia from generate_series(date "
    "'2027-01-01', date '2027-12-31', interval '1 day') d), "
    "lines as (select h.prof_rgt, h.hora_prh, h.cant_prh, days.fech from days join profesio_hora h on h.dias_prh = "
    "days.dia join profesio_prin p on p.prof_rgt = h.prof_rgt where p.anul is null), "
    "hours as (select prof_rgt, fech, hora_prh as hora_tur from lines where cant_prh is null union all "
    "select prof_rgt, fech, to_char(n, 'FM00000') from lines cross join lateral generate_series(1, cant_prh) n "
    "where cant_prh between 1 and 32767), "
    "made as (insert into turnos_prin (prof_rgt, fech_tur, hora_tur, esta_tur) select prof_rgt, fech, hora_tur, 'N' "
    "from hours on conflict do nothing returning turn_rgt) "
    "insert into turnos_liqu (turn_rgt) select turn_rgt from made";

void viaRaw()
{
    PQclear(rawQuery("begin"));
    PQclear(rawQuery("delete from turnos_liqu where turn_rgt in (select turn_rgt from turnos_prin where fech_tur "
                     "between '2027-01-01' and '2027-12-31 23:59' and paci_rgt is null and esta_tur = 'N')"));
    PQclear(rawQuery("delete from turnos_prin where fech_tur between '2027-01-01' and '2027-12-31 23:59' "
                     "and paci_rgt is null and esta_tur = 'N'"));
    PQclear(rawQuery(QString::fromLatin1(HandWritten)));
    PQclear(rawQuery("commit"));
}

// Four statements per slot, as a slot at a time would be made; over January only, it is slow.
void slotAtATime()
{
    PQclear(rawQuery("begin"));
    for (QDate d = First; d.month() == 1; d = d.addDays(1)) {
        const QByteArray day = d.toString(Qt::ISODate).toUtf8();
        PGresult* lines = rawQuery(QStringLiteral("select h.prof_rgt, h.hora_prh, h.cant_prh from profesio_prin p "
                                                  "join profesio_hora h on h.prof_rgt = p.prof_rgt where h.dias_prh = "
                                                  "%1 and p.anul is null")
                                       .arg(Dias_sem(d)));
        for (int i = 0; i < PQntuples(lines); ++i) {
            const QString prof = QString::fromLatin1(PQgetvalue(lines, i, 0));
            const QVariant count = PQgetisnull(lines, i, 2) ? QVariant() : QVariant(std::atoi(PQgetvalue(lines, i, 2)));
            for (const QString& hour : Hora_lin(QString::fromUtf8(PQgetvalue(lines, i, 1)), count)) {
                const QString where = QStringLiteral("prof_rgt = %1 and fech_tur = '%2' and hora_tur = '%3'")
                                          .arg(prof, QString::fromLatin1(day), hour);
                PGresult* found = rawQuery(QStringLiteral("select turn_rgt from turnos_prin where ") + where);
                const bool exists = PQntuples(found) > 0;
                PQclear(found);
                if (exists)
                    continue;
                PQclear(rawQuery(QStringLiteral("insert into turnos_prin (prof_rgt, fech_tur, hora_tur, esta_tur) "
                                                "values (%1, '%2', '%3', 'N')")
                                     .arg(prof, QString::fromLatin1(day), hour)));
                PGresult* key = rawQuery(QStringLiteral("select turn_rgt from turnos_prin where ") + where);
                PQclear(rawQuery(QStringLiteral("insert into turnos_liqu (turn_rgt) values (%1)")
                                     .arg(QString::fromLatin1(PQgetvalue(key, 0, 0)))));
                PQclear(key);
            }
        }
        PQclear(lines);
    }
    PQclear(rawQuery("commit"));
}

double once(const std::function<void()>& run)
{
    clearSlots();
    const auto a = Clock::now();
    run();
    return seconds(Clock::now() - a);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int professionals = sizeArgument(argc, argv, 100, 1);
    if (!bench::openEnvironment())
        return 1;
    seed(professionals);

    clearSlots();
    viaLayer();
    const QString expected = slotsSeen();
    clearSlots();
    viaRaw();
    if (slotsSeen() != expected) {
        std::fprintf(stderr, "Error: la generación dio %s, la sentencia %s\n", qPrintable(expected),
                     qPrintable(slotsSeen()));
        return 1;
    }
    std::printf("Un año de turnos para %d profesionales: %s turnos\n", professionals,
                qPrintable(expected.section(QLatin1Char('/'), 0, 0)));

    // Alternate rounds, so that drift on the server falls on both alike; the medians.
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 5; ++round) {
        const double a = once(viaLayer);
        const double b = once(viaRaw);
        layer.push_back(a);
        direct.push_back(b);
        ratios.push_back(a / b);
    }
    const double single = once(slotAtATime);
    std::printf("  Disp_per                   %8.3f s\n", median(layer));
    std::printf("  sentencia del año (libpq)  %8.3f s\n", median(direct));
    std::printf("  turno a turno (libpq)      %8.3f s   (enero por 12; 4 sentencias por turno, sin objetivo)\n",
                single * 12);
    goal("turnos del período, Disp_per / sentencia del año", median(ratios), 1.5);
    return goalsStatus();
}
