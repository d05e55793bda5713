#pragma once

// Builders of the patient rows the clinical tests need, with only what a test names; every other
// column stays Null. Call them on Cnx_prin. Coverages, plans and charges come from the masters'.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "masters/fixtures.h"

#include <QDate>
#include <QString>

namespace velmor::test::fixture {

// A whole patient: its PACIENTE_PRIN, PACIENTE_DETA and PACIENTE_IMAG rows.
struct Patient {
    QString number = {};
    QString name = {};
    int coverage = 0; // obra_rgt; Null when 0
    QString plan = {};
    QString member = {};     // afil_pac
    QDate birth = {};        // fech_pad_naci
    QString location = {};   // ubic_pad
    QDate coveredUntil = {}; // fech_pac_baja
    bool cancelled = false;
};

inline int patient(const Patient& p)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac, nomb_pac, obra_rgt, plan_pac, afil_pac, "
                                "fech_pac_baja, anul) values (")
                 + joined({Lite_txt(p.number), Lite_txt(p.name.isEmpty() ? p.number : p.name),
                           p.coverage ? QString::number(p.coverage) : QStringLiteral("Null"), Lite_txt(p.plan),
                           Lite_txt(p.member), Lite_fch(p.coveredUntil),
                           p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                 + QStringLiteral(") returning paci_rgt"))
            .toInt();
    Grab_sql(QStringLiteral("insert into [PACIENTE_DETA] (paci_rgt, fech_pad_naci, ubic_pad) values (%1, %2, %3)")
                 .arg(key)
                 .arg(Lite_fch(p.birth), Lite_txt(p.location)));
    Grab_sql(QStringLiteral("insert into [PACIENTE_IMAG] (paci_rgt) values (%1)").arg(key));
    return key;
}

// An alert of a patient (paci_rgt), numbered secu_pav.
inline void patientAlert(int patient, int sequence, const QString& text = QStringLiteral("AVISO"))
{
    Grab_sql(QStringLiteral("insert into [PACIENTE_AVIS] (paci_rgt, secu_pav, avis_pav) values (%1, %2, %3)")
                 .arg(patient)
                 .arg(sequence)
                 .arg(Lite_txt(text)));
}

} // namespace velmor::test::fixture
