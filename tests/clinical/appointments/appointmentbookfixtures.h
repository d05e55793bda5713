#pragma once

// The rows the appointment book's tests need: a speciality, professionals who take appointments,
// their weekly scheme, slots and bookings. Only what a test names is written.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QDate>
#include <QString>

namespace velmor::test::fixture {
// Its own names: the other fixture headers of this binary make rows of the same tables their way.
inline namespace book {

inline void speciality(const QString& code, const QString& name)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values (%1, %2)")
                 .arg(Lite_txt(code), Lite_txt(name)));
}

// A professional who takes appointments (turn_prf 1) in the speciality; returns its key.
inline int bookedProfessional(const QString& code, const QString& name, const QString& speciality, bool ticket = false)
{
    return Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf, espe_prf, turn_prf, "
                                   "impr_prf_turn) values (%1, %2, %3, 1, %4) returning prof_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(speciality), ticket ? "1" : "0"))
        .toInt();
}

// A line of the weekly scheme: one slot at the hour, or `count` numbered slots.
inline void schemeLine(int professional, int weekday, const QString& hour, int count = 0)
{
    Grab_sql(
        QStringLiteral("insert into [PROFESIO_HORA] (prof_rgt, dias_prh, hora_prh, cant_prh) values (%1, %2, %3, %4)")
            .arg(professional)
            .arg(weekday)
            .arg(Lite_txt(hour), count ? QString::number(count) : QStringLiteral("null")));
}

// A slot with its payment row, free unless a patient is given; returns its key.
struct Slot {
    int professional = 0;
    QDate day = {};
    QString hour = {};
    int patient = 0;
    QString origin = QStringLiteral("N");
    QString givenBy = {};
};

inline int slot(const Slot& s)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, esta_tur, paci_rgt, "
                                "usua_tur_otor, fech_tur_otor) values (%1, %2, %3, %4, %5, %6, %7) "
                                "returning turn_rgt")
                     .arg(s.professional)
                     .arg(Lite_fch(s.day), Lite_txt(s.hour), Lite_txt(s.origin),
                          s.patient ? QString::number(s.patient) : QStringLiteral("null"), Lite_txt(s.givenBy),
                          s.patient ? QStringLiteral("localtimestamp(0)") : QStringLiteral("null")))
            .toInt();
    Grab_sql(QStringLiteral("insert into [TURNOS_LIQU] (turn_rgt) values (%1)").arg(key));
    return key;
}

} // namespace book
} // namespace velmor::test::fixture
