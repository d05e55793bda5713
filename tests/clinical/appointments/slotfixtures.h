#pragma once

// Professionals with weekly schemes and the slots of their agendas, for the availability and
// confirmation tests. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace velmor::test::fixture {
// Its own names: the other fixture headers of this binary make rows of the same tables their way.
inline namespace availability {

struct Professional {
    QString code = {};
    QString name = {};
    bool books = true;     // turn_prf 1
    bool confirms = false; // turn_prf_conf 1
    bool cancelled = false;
    QString speciality = {}; // espe_prf
};

inline int professional(const Professional& p)
{
    return Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf, turn_prf, turn_prf_conf, anul, "
                                   "espe_prf) values (%1, %2, %3, %4, %5, %6) returning prof_rgt")
                        .arg(Lite_txt(p.code), Lite_txt(p.name.isEmpty() ? p.code : p.name),
                             p.books ? QStringLiteral("1") : QStringLiteral("0"),
                             p.confirms ? QStringLiteral("1") : QStringLiteral("0"),
                             p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null"),
                             p.speciality.isEmpty() ? QStringLiteral("Null") : Lite_txt(p.speciality)))
        .toInt();
}

// One line of the weekly scheme: weekday 1 Sunday ... 7 Saturday; a count, or Null for one
// timed slot.
inline void schemeLine(int professional, int weekday, const QString& hour, const QVariant& count = {})
{
    Grab_sql(
        QStringLiteral("insert into [PROFESIO_HORA] (prof_rgt, dias_prh, hora_prh, cant_prh) values (%1, %2, %3, %4)")
            .arg(professional)
            .arg(weekday)
            .arg(Lite_txt(hour), count.isValid() ? Lite_num(count) : QStringLiteral("Null")));
}

// A slot of the agenda with its payment row, free unless a patient is given.
inline int slot(int professional, const QDate& day, const QString& hour, const QString& origin = QStringLiteral("N"),
                int patient = 0)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, esta_tur, paci_rgt) "
                                "values (%1, %2, %3, %4, %5) returning turn_rgt")
                     .arg(professional)
                     .arg(Lite_fch(day), Lite_txt(hour), Lite_txt(origin),
                          patient ? QString::number(patient) : QStringLiteral("Null")))
            .toInt();
    Grab_sql(QStringLiteral("insert into [TURNOS_LIQU] (turn_rgt) values (%1)").arg(key));
    return key;
}

} // namespace availability
} // namespace velmor::test::fixture
