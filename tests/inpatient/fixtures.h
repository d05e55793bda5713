#pragma once

// Bed types, beds and their slots as the bed forms and the slot generation leave them. Call them
// on Cnx_prin; every column a test does not name stays Null.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QString>

namespace velmor::test::fixture {

// A bed type with its slot length in minutes; returns its tpla_rgt.
inline int bedType(const QString& code, const QString& name, int minutes = 30)
{
    return Rspt_sql(QStringLiteral("insert into [TIPOPLAZ_PRIN] (tpla_tpl, nomb_tpl, inte_tpl) values (%1, %2, %3) "
                                   "returning tpla_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), QString::number(minutes)))
        .toInt();
}

// A bed of the type; returns its plaz_rgt.
inline int bed(const QString& code, const QString& name, int type, bool cancelled = false)
{
    return Rspt_sql(QStringLiteral("insert into [PLAZAS_PRIN] (plaz_pla, nomb_pla, tpla_rgt, inte_pla, anul) "
                                   "values (%1, %2, %3, 30, %4) returning plaz_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), type ? QString::number(type) : QStringLiteral("Null"),
                             cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
        .toInt();
}

// Free slots of the bed every `minutes` from `from` while before `to`.
inline void freeSlots(int bed, const QDateTime& from, const QDateTime& to, int minutes = 30)
{
    Grab_sql(QStringLiteral("insert into [PLAZAS_DISP] (plaz_rgt, fech_pld, fcor_pld) "
                            "select %1, s, date_trunc('day', s) from generate_series(cast(%2 as timestamp), "
                            "cast(%3 as timestamp) - interval '1 second', make_interval(mins => %4)) s")
                 .arg(QString::number(bed), Lite_fhr(from), Lite_fhr(to), QString::number(minutes)));
}

// The bed's slots of the period (both ends included) held by the patient in the state ("O", "R").
inline void hold(int bed, const QDateTime& from, const QDateTime& to, int patient, const QString& state)
{
    Grab_sql(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = %1, esta_pld = %2 where plaz_rgt = %3 "
                            "and fech_pld between %4 and %5")
                 .arg(QString::number(patient), Lite_txt(state), QString::number(bed), Lite_fhr(from), Lite_fhr(to)));
}

// A disabling of the bed over the period (a "DES" transit); returns its number.
inline QString disabling(int bed, const QDateTime& from, const QDateTime& to, bool cancelled = false)
{
    const QString number = Rspt_sql(QStringLiteral("select lpad(cast(coalesce(max(cast(tran_tra as int)), 0) + 1 "
                                                   "as varchar), 8, '0') from [TRANSITO_PRIN]"));
    Grab_sql(QStringLiteral("insert into [TRANSITO_PRIN] (tran_tra, tipo_tra, plaz_rgt_dest, fech_tra_ingr, "
                            "fech_tra_egre, anul) values (%1, 'DES', %2, %3, %4, %5)")
                 .arg(Lite_txt(number), QString::number(bed), Lite_fhr(from), Lite_fhr(to),
                      cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
    Grab_sql(QStringLiteral("insert into [TRANSITO_DETA] (tran_trd) values (%1)").arg(Lite_txt(number)));
    return number;
}

} // namespace velmor::test::fixture
