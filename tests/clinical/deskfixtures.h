#pragma once

// Slots as a give leaves them, and the people and masters around them, for the attendance desk
// and the appointment queries. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "masters/fixtures.h"
#include "support/fixtures.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velmor::test::fixture {
// Its own names: the other fixture headers of this binary make rows of the same tables their way.
inline namespace desk {

// A professional with an appointment book, in the speciality (created when missing).
inline int bookedProfessional(const QString& code, const QString& name, const QString& speciality = "CLI")
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) select %1, %1 "
                            "where not exists (select 1 from [ESPECIAL_PRIN] where espe_esp = %1)")
                 .arg(Lite_txt(speciality)));
    const int key = professional(code, name);
    Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set turn_prf = 1, espe_prf = %1 where prof_rgt = %2")
                 .arg(Lite_txt(speciality))
                 .arg(key));
    return key;
}

struct Slot {
    int professional = 0;
    QDate day = {};
    QString time = {};
    int patient = 0; // 0: free
    QString origin = QStringLiteral("N");
    QString observation = {};
    QString givenBy = QStringLiteral("RECEP");
    QDateTime givenAt = {};
};

// A slot with its payment row; a slot with a patient is given by `givenBy` at `givenAt`.
inline int slot(const Slot& s)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur, esta_tur, paci_rgt, "
                                "obse_tur, usua_tur_otor, fech_tur_otor) values (")
                 + joined({QString::number(s.professional), Lite_fch(s.day), Lite_txt(s.time), Lite_txt(s.origin),
                           s.patient ? QString::number(s.patient) : QStringLiteral("Null"), Lite_txt(s.observation),
                           s.patient ? Lite_txt(s.givenBy) : QStringLiteral("Null"),
                           s.patient ? Lite_fhr(s.givenAt.isValid() ? s.givenAt : QDateTime(s.day, QTime(8, 0)))
                                     : QStringLiteral("Null")})
                 + QStringLiteral(") returning turn_rgt"))
            .toInt();
    Grab_sql(QStringLiteral("insert into [TURNOS_LIQU] (turn_rgt) values (%1)").arg(key));
    return key;
}

// A charge booked with the slot (TURNOS_CARG).
inline void bookedCharge(int slot, int sequence, int charge, int quantity)
{
    Grab_sql(
        QStringLiteral("insert into [TURNOS_CARG] (turn_rgt, secu_tug, carg_rgt, cant_tug) values (%1, %2, %3, %4)")
            .arg(slot)
            .arg(sequence)
            .arg(charge)
            .arg(quantity));
}

// The attendance columns of a slot.
inline void attended(int slot, const QString& column, const QDateTime& when, const QString& user = QString())
{
    Grab_sql(QStringLiteral("update [TURNOS_PRIN] set fech_tur_%1 = %2%3 where turn_rgt = %4")
                 .arg(column, Lite_fhr(when),
                      user.isEmpty() ? QString() : QStringLiteral(", usua_tur_%1 = %2").arg(column, Lite_txt(user)))
                 .arg(slot));
}

// Every day of the year in the calendar.
inline void calendarYear(int year)
{
    Grab_sql(QStringLiteral("delete from [CALENDAR_PRIN] where extract(year from dias_cal) = %1").arg(year));
    Grab_sql(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal) select d from generate_series('%1-01-01'::date, "
                            "'%1-12-31'::date, interval '1 day') d")
                 .arg(year));
}

} // namespace desk
} // namespace velmor::test::fixture
