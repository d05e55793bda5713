#pragma once

// Stored attentions as the attention form's save leaves them: the main row, its detail row and
// its parameter values. Call them on Cnx_prin.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QString>

namespace velmor::test::fixture {
// Its own names: the other fixture headers of this binary make rows of the same tables their way.
inline namespace aten {

struct Attention {
    QString number = {};
    int patient = 0;
    int professional = 0; // Null when 0
    QDateTime when = {};
    QString text = {}; // deta_atd; Null when empty
    int admission = 0; // inte_rgt; Null when 0
    bool cancelled = false;
    QString diagnosis = {};
};

inline int attention(const Attention& a)
{
    const auto key = [](int k) { return k ? QString::number(k) : QStringLiteral("Null"); };
    const int rgt =
        Rspt_sql(QStringLiteral("insert into [ATENCION_PRIN] (aten_ate, paci_rgt, prof_rgt, fech_ate, inte_rgt, "
                                "diag_ate_pres, anul) values (")
                 + joined({Lite_txt(a.number), key(a.patient), key(a.professional), Lite_fhr(a.when), key(a.admission),
                           Lite_txt(a.diagnosis), a.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                 + QStringLiteral(") returning aten_rgt"))
            .toInt();
    Grab_sql(QStringLiteral("insert into [ATENCION_DETA] (aten_rgt, deta_atd, deta_atd_rtfs, posi_atd_impr) "
                            "values (%1, %2, %3, 0)")
                 .arg(rgt)
                 .arg(Lite_txt(a.text), Lite_txt(QStringLiteral("<p>") + a.text + QStringLiteral("</p>"))));
    return rgt;
}

// A statistical parameter of the type, in the order given, and its value in an attention's column.
inline void attentionValue(int attention, const QString& code, const QString& type, int order, const QString& column,
                           const QString& literal)
{
    Grab_sql(
        QStringLiteral("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, orde_ehc, tipo_ehc) "
                       "select %1, %2, %3, %4 where not exists (select 1 from [ESTADIST_PRIN] where esta_ehc = %1)")
            .arg(Lite_txt(code), Lite_txt(QStringLiteral("PARAMETRO ") + code))
            .arg(order)
            .arg(Lite_txt(type)));
    Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, %1) values (%2, %3, %4)")
                 .arg(column)
                 .arg(attention)
                 .arg(Lite_txt(code), literal));
}

} // namespace aten
} // namespace velmor::test::fixture
