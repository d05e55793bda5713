// The appointment book's month calendar for a professional with ten years of agenda among
// others of the same size: the grouped count of the month's slots per day through the logic
// (statement built, run through the SQL layer, rows read into day counts) against the same
// statement sent by libpq on the same connection; both must give the same days and counts
// before the times count. Also the day list's two statements for a full day, whose counts and
// slots, field by field, must be the same on both sides, as must the day's free slots and a
// speciality's month, checked by statements written apart. Prints both times and their ratio
// (goal <= 1,5). Start it with bench/run-appointmentbook, which gives it a private
// server (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
//   bench_appointmentbook [PROFESIONALES]
#include "benchsupport.h"
#include "clinical/appointments/logic/appointments.h"
#include "core/connection.h"
#include "core/recordset.h"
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

const QDate Last(2026, 12, 31);

// Sixteen slots a weekday for ten years and a week past them for every professional, one in four
// of another speciality, three in four of the slots given (to a patient on file, with who gave
// it, when and a note on some), one in twenty an extra slot; every slot has its payment row.
void seed(int professionals)
{
    for (const char* table : {"turnos_liqu", "turnos_prin", "profesio_prin", "paciente_prin"})
        PQclear(rawQuery(QStringLiteral("delete from %1").arg(QLatin1String(table))));
    PQclear(rawQuery(QStringLiteral("insert into profesio_prin (prof_prf, nomb_prf, espe_prf, turn_prf) "
                                    "select 'P' || g, 'PROFESIONAL ' || g, case when g % 4 = 3 then 'TRA' else "
                                    "'CLI' end, 1 from generate_series(1, %1) g")
                         .arg(professionals)));
    PQclear(rawQuery("insert into paciente_prin (paci_rgt, paci_pac, nomb_pac) select g, 'T' || g, 'PACIENTE ' || g "
                     "from generate_series(1, 65536) g"));
    PQclear(rawQuery(
        QStringLiteral(
            "insert into turnos_prin (prof_rgt, fech_tur, hora_tur, esta_tur, paci_rgt, usua_tur_otor, "
            "fech_tur_otor, obse_tur) select prof_rgt, d, hora, esta, paci, case when paci is not null then 'U' || "
            "prof_rgt % 3 end, case when paci is not null then d - (s % 9) * interval '1 day' - interval '2 hours' "
            "end, case when paci is not null and s % 5 = 0 then 'NOTA ' || s end from (select p.prof_rgt, d, s, "
            "to_char(time '08:00' + s * interval '20 minutes', 'HH24:MI') as hora, "
            "case when (hashint4(p.prof_rgt * 31 + s) + extract(doy from d)::int) % 20 = 0 then 'A' "
            "else 'N' end as esta, case when (hashint4(p.prof_rgt + s * 7 + extract(doy from d)::int) & 3) <> 0 "
            "then 1 + (hashint4(s + p.prof_rgt) & 65535) end as paci "
            "from profesio_prin p, generate_series(date '%1' - interval '10 years', date '%1' + interval '7 days', "
            "interval '1 day') d, generate_series(0, 15) s where extract(isodow from d) < 6) x")
            .arg(Last.toString(Qt::ISODate))));
    PQclear(rawQuery("insert into turnos_liqu (turn_rgt) select turn_rgt from turnos_prin"));
    for (const char* table : {"turnos_prin", "turnos_liqu", "profesio_prin", "paciente_prin"})
        PQclear(rawQuery(QStringLiteral("vacuum analyze %1").arg(QLatin1String(table))));
}

// What a developer would send by hand for the month's counts.
QString rawMonth(const QString& professional, const QDate& first)
{
    return QStringLiteral("select t.fech_tur, count(t.esta_tur), count(case when t.esta_tur = 'A' then 1 end), "
                          "count(t.paci_rgt) from turnos_prin t join profesio_prin p on p.prof_rgt = t.prof_rgt "
                          "where p.prof_prf = '%1' and t.fech_tur >= '%2' and t.fech_tur < '%3' "
                          "group by t.fech_tur order by t.fech_tur")
        .arg(professional, first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate));
}

// The day's slots, or its free ones alone.
QString rawDay(const QString& professional, const QDate& day, bool freeOnly = false)
{
    return QStringLiteral("select t.turn_rgt, p.prof_prf, p.nomb_prf, t.hora_tur, c.paci_pac, c.nomb_pac, t.obse_tur, "
                          "t.usua_tur_otor, t.fech_tur_otor, t.esta_tur from turnos_prin t "
                          "join profesio_prin p on p.prof_rgt = t.prof_rgt "
                          "left join paciente_prin c on c.paci_rgt = t.paci_rgt "
                          "where p.prof_prf = '%1' and t.fech_tur = '%2'%3 order by t.hora_tur, p.nomb_prf")
        .arg(professional, day.toString(Qt::ISODate), freeOnly ? QStringLiteral(" and t.paci_rgt is null") : QString());
}

QString rawSpeciality(const QString& speciality, const QDate& first)
{
    return QStringLiteral("select fech_tur, count(*), sum(case when esta_tur = 'A' then 1 else 0 end), "
                          "count(paci_rgt) from turnos_prin where prof_rgt in (select prof_rgt from profesio_prin "
                          "where espe_prf = '%1') and fech_tur between '%2' and '%3' group by fech_tur order by 1")
        .arg(speciality, first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate));
}

QString describe(const QList<turnos::DayCount>& days)
{
    QStringList parts;
    for (const turnos::DayCount& d : days)
        parts << QStringLiteral("%1:%2/%3/%4").arg(d.day.toString(Qt::ISODate)).arg(d.total).arg(d.extra).arg(d.booked);
    return parts.join(QLatin1Char(' '));
}

QList<turnos::DayCount> viaRaw(const QString& sql)
{
    PGresult* r = rawQuery(sql);
    QList<turnos::DayCount> days;
    for (int i = 0; i < PQntuples(r); ++i)
        days.append({QDate::fromString(QString::fromLatin1(PQgetvalue(r, i, 0)).left(10), Qt::ISODate),
                     std::atoi(PQgetvalue(r, i, 1)), std::atoi(PQgetvalue(r, i, 2)), std::atoi(PQgetvalue(r, i, 3))});
    PQclear(r);
    return days;
}

// Alternate rounds of both, so that drift on the server falls on both alike; the medians.
void compare(const char* title, const std::function<void()>& layer, const std::function<void()>& raw)
{
    std::vector<double> ours, direct, ratios;
    for (int round = 0; round < 31; ++round) {
        const auto a = Clock::now();
        for (int i = 0; i < 5; ++i)
            layer();
        const auto b = Clock::now();
        for (int i = 0; i < 5; ++i)
            raw();
        const auto d = Clock::now();
        ours.push_back(seconds(b - a) / 5);
        direct.push_back(seconds(d - b) / 5);
        ratios.push_back(seconds(b - a) / seconds(d - b));
    }
    std::printf("\n%s:\n", title);
    std::printf("  libro de turnos       %8.3f ms\n", median(ours) * 1000);
    std::printf("  consulta directa      %8.3f ms\n", median(direct) * 1000);
    const QByteArray what = QByteArray(title) + ", libro de turnos / consulta directa";
    goal(what.constData(), median(ratios), 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int professionals = sizeArgument(argc, argv, 20, 1);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando diez años de agenda para %d profesionales...\n", professionals);
    const auto start = Clock::now();
    seed(professionals);
    std::printf("  %.1f s\n", seconds(Clock::now() - start));

    const QString prof = QStringLiteral("P%1").arg((professionals + 1) / 2);
    const turnos::Effector e{prof, QString()};
    for (const QDate& first : {QDate(2021, 6, 1), QDate(2026, 12, 1)}) {
        const QString raw = rawMonth(prof, first);
        const QString got = describe(turnos::Cale_cnt(e, first.year(), first.month()));
        if (got.isEmpty() || got != describe(viaRaw(raw))) {
            std::fprintf(stderr, "Error: el mes %s dio «%s», la consulta «%s»\n", qPrintable(first.toString("MM/yyyy")),
                         qPrintable(got), qPrintable(describe(viaRaw(raw))));
            return 1;
        }
        const QByteArray title = QStringLiteral("Calendario de %1 (%2)").arg(first.toString("MM/yyyy"), prof).toUtf8();
        compare(
            title.constData(), [&] { (void)turnos::Cale_cnt(e, first.year(), first.month()); },
            [&] { PQclear(rawQuery(raw)); });
    }
    const QDate day(2026, 12, 14);
    const QString rawList = rawDay(prof, day);
    const QString rawCount =
        QStringLiteral("select t.fech_tur, count(t.esta_tur), count(case when t.esta_tur = 'A' then 1 end), "
                       "count(t.paci_rgt) from turnos_prin t join profesio_prin p on p.prof_rgt = t.prof_rgt "
                       "where p.prof_prf = '%1' and t.fech_tur = '%2' group by t.fech_tur")
            .arg(prof, day.toString(Qt::ISODate));
    // The day's counts and slots, the same on both sides, field by field.
    const QString count = describe({turnos::Dia_cnt(e, day)});
    if (count != describe(viaRaw(rawCount))) {
        std::fprintf(stderr, "Error: el día dio «%s», la consulta «%s»\n", qPrintable(count),
                     qPrintable(describe(viaRaw(rawCount))));
        return 1;
    }
    std::printf("\n");
    if (!sameRows("Turnos del día", layerRows(turnos::Dia_sql(e, day, false)), rawRows(rawList)))
        return 1;
    // The day's free slots alone, and a speciality's month: every professional of it, none of another.
    if (!sameRows("Turnos libres del día", layerRows(turnos::Dia_sql(e, day, true)), rawRows(rawDay(prof, day, true))))
        return 1;
    const QDate june(2021, 6, 1);
    const QString speciality =
        describe(turnos::Cale_cnt({QString(), QStringLiteral("CLI")}, june.year(), june.month()));
    if (speciality.isEmpty() || speciality != describe(viaRaw(rawSpeciality(QStringLiteral("CLI"), june)))) {
        std::fprintf(stderr, "Error: el mes de la especialidad dio «%s», la consulta «%s»\n", qPrintable(speciality),
                     qPrintable(describe(viaRaw(rawSpeciality(QStringLiteral("CLI"), june)))));
        return 1;
    }
    compare(
        "Lista del día (cuenta y turnos)",
        [&] {
            (void)turnos::Dia_cnt(e, day);
            for (Recordset rs = Abre_rst(turnos::Dia_sql(e, day, false)); !rs.eof(); rs.moveNext())
                (void)rs.text(0);
        },
        [&] {
            PQclear(rawQuery(rawCount));
            PQclear(rawQuery(rawList));
        });
    return goalsStatus();
}
