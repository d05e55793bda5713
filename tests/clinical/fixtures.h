#pragma once

// Builders of the patient rows the clinical tests need, with only what a test names; every other
// column stays Null. Call them on Cnx_prin. Coverages and the patient itself are shared.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velmor::test::fixture {

// ---- the card's lists: profiles of "PAC", statistical parameters, episodes, values ----

// A profile (attribute of type "PAC"); code "0001" to "0008".
inline void attribute(const QString& code, const QString& name, bool cancelled = false)
{
    Grab_sql(
        QStringLiteral("insert into [ATRIBUTO_PRIN] (tatr_atr, atri_atr, nomb_atr, anul) values ('PAC', %1, %2, %3)")
            .arg(Lite_txt(code), Lite_txt(name), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
}

inline void category(const QString& attribute, const QString& code, const QString& name, bool cancelled = false)
{
    Grab_sql(QStringLiteral("insert into [ATRIBUTO_CATE] (tatr_att, atri_att, cate_att, nomb_att, anul) "
                            "values ('PAC', %1, %2, %3, %4)")
                 .arg(Lite_txt(attribute), Lite_txt(code), Lite_txt(name),
                      cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
}

// A statistical parameter of the patients; returns its ppac_rgt.
struct Parameter {
    QString name = {};
    int order = 0;
    bool bold = false; // dest_ppc 1
    bool cancelled = false;
};

inline int parameter(const Parameter& p)
{
    return Rspt_sql(QStringLiteral("insert into [PARAPACI_PRIN] (ppac_ppc, nomb_ppc, orde_ppc, dest_ppc, anul) "
                                   "values (%1, %2, %3, %4, %5) returning ppac_rgt")
                        .arg(Lite_txt(p.name.left(4)), Lite_txt(p.name), QString::number(p.order),
                             p.bold ? QStringLiteral("1") : QStringLiteral("0"),
                             p.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
        .toInt();
}

// A stored episode of the patient; returns its epis_rgt.
inline int episode(int patient, const QString& name, bool cancelled = false)
{
    return Rspt_sql(QStringLiteral("insert into [PACIENTE_EPIS] (paci_rgt, nomb_pap, anul) values (%1, %2, %3) "
                                   "returning epis_rgt")
                        .arg(QString::number(patient), Lite_txt(name),
                             cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
        .toInt();
}

// The patient's category of a profile.
inline void profile(int patient, const QString& attribute, const QString& category)
{
    Grab_sql(QStringLiteral("insert into [PACIENTE_ATRI] (paci_rgt, tatr_paa, atri_paa, cate_paa) "
                            "values (%1, 'PAC', %2, %3)")
                 .arg(QString::number(patient), Lite_txt(attribute), Lite_txt(category)));
}

// The patient's value of a statistical parameter.
inline void value(int patient, int parameter, const QString& text)
{
    Grab_sql(QStringLiteral("insert into [PACIENTE_ESTA] (paci_rgt, ppac_rgt, text_pae) values (%1, %2, %3)")
                 .arg(QString::number(patient), QString::number(parameter), Lite_txt(text)));
}

// An alert of a patient (paci_rgt), numbered secu_pav.
inline void patientAlert(int patient, int sequence, const QString& text = QStringLiteral("AVISO"))
{
    Grab_sql(QStringLiteral("insert into [PACIENTE_AVIS] (paci_rgt, secu_pav, avis_pav) values (%1, %2, %3)")
                 .arg(patient)
                 .arg(sequence)
                 .arg(Lite_txt(text)));
}

// ---- patient queries: vouchers and the detail columns they list

// What the query forms list of a patient beyond his number and name (PACIENTE_DETA and his
// diagnosis); only what is named is written.
struct PatientDetail {
    QString sex = {};        // sexo_pad
    QString state = {};      // esta_pad
    QString occupation = {}; // ocup_pad
    QDate firstVisit = {};   // fech_pad_cons
    int diagnosis = 0;       // PACIENTE_PRIN.diag_rgt; Null when 0
};

inline void patientDetail(int patient, const PatientDetail& d)
{
    Grab_sql(QStringLiteral("update [PACIENTE_DETA] set sexo_pad=%1, esta_pad=%2, ocup_pad=%3, fech_pad_cons=%4 "
                            "where paci_rgt=%5")
                 .arg(Lite_txt(d.sex), Lite_txt(d.state), Lite_txt(d.occupation), Lite_fch(d.firstVisit))
                 .arg(patient));
    if (d.diagnosis)
        Grab_sql(
            QStringLiteral("update [PACIENTE_PRIN] set diag_rgt=%1 where paci_rgt=%2").arg(d.diagnosis).arg(patient));
}

inline int diagnosis(const QString& code, const QString& name)
{
    return Rspt_sql(
               QStringLiteral("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values (%1, %2) returning diag_rgt")
                   .arg(Lite_txt(code), Lite_txt(name)))
        .toInt();
}

// The name of a plan, which orders the plans of its coverage; a cancelled plan is offered nowhere.
inline void planName(int coverage, const QString& code, const QString& name, bool cancelled = false)
{
    Grab_sql(QStringLiteral("update [OBRASOCI_PLAN] set nomb_obp=%1, anul=%2 where obra_rgt=%3 and plan_obp=%4")
                 .arg(Lite_txt(name), cancelled ? QStringLiteral("now()") : QStringLiteral("Null"))
                 .arg(coverage)
                 .arg(Lite_txt(code)));
}

// A voucher of a patient at a time: an attention (ATENCION_PRIN), a study request (ESTUDIOS_PRIN)
// or a prescription (RECETAS_PRIN), by its table's prefix "aten", "estu" or "rece".
inline void voucher(const QString& kind, int patient, const QString& number, const QDateTime& when,
                    bool cancelled = false)
{
    const QString table = kind == QLatin1String("aten")   ? QStringLiteral("ATENCION_PRIN")
                          : kind == QLatin1String("estu") ? QStringLiteral("ESTUDIOS_PRIN")
                                                          : QStringLiteral("RECETAS_PRIN");
    const QString suffix = kind.left(3);
    Grab_sql(QStringLiteral("insert into [%1] (%2_%3, paci_rgt, fech_%3, anul) values (%4, %5, %6, %7)")
                 .arg(table, kind, suffix, Lite_txt(number))
                 .arg(patient)
                 .arg(Lite_fhr(when), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
}

} // namespace velmor::test::fixture
