#pragma once

// Builders of the study requests the authorisation queue and the study queries read, with only
// what a test names; every other column stays Null. Call them on Cnx_prin. Services,
// institutions and charges are the masters'.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "masters/fixtures.h"

#include <QDateTime>
#include <QString>

namespace velmor::test::fixture {

inline namespace studyq {

inline QString studyKey(int key) { return key ? QString::number(key) : QStringLiteral("Null"); }

// The three complexities a new environment is seeded with, when the database lacks them.
inline void complexities()
{
    Grab_sql(QStringLiteral("insert into [COMPLEJI_PRIN] (comp_cmp, nomb_cmp) select v.c, v.n from (values "
                            "('A', 'ALTA'), ('M', 'MEDIANA'), ('B', 'BAJA')) v(c, n) where not exists "
                            "(select 1 from [COMPLEJI_PRIN] x where x.comp_cmp = v.c)"));
}

// A practice family (FAMIPRAC_PRIN) of a display order (0 for none); returns its fmpr_rgt.
inline int orderedFamily(const QString& code, const QString& name, int order)
{
    return Rspt_sql(QStringLiteral("insert into [FAMIPRAC_PRIN] (fmpr_fmp, nomb_fmp, oexh_fmp) values (%1, %2, %3) "
                                   "returning fmpr_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), order ? QString::number(order) : QStringLiteral("Null")))
        .toInt();
}

// A practice with its complexity, family, cost and default charge.
struct StudyPractice {
    QString code = {};
    QString name = {};
    QString complexity = {}; // comp_pra; Null when empty
    int family = 0;
    QString cost = {}; // impo_pra; Null when empty
    int charge = 0;
};

inline void studyPractice(const StudyPractice& p)
{
    Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra, comp_pra, fmpr_rgt, impo_pra, carg_rgt) "
                            "values (")
             + joined({Lite_txt(p.code), Lite_txt(p.name.isEmpty() ? p.code : p.name), Lite_txt(p.complexity),
                       studyKey(p.family), p.cost.isEmpty() ? QStringLiteral("Null") : p.cost, studyKey(p.charge)})
             + QStringLiteral(")"));
}

// A requesting professional with speciality and institution; returns its prof_rgt.
inline int requester(const QString& code, const QString& name, const QString& speciality, int institution = 0)
{
    return Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf, espe_prf, inst_rgt) "
                                   "values (%1, %2, %3, %4) returning prof_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(speciality), studyKey(institution)))
        .toInt();
}

inline void studySpeciality(const QString& code, const QString& name)
{
    Grab_sql(QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values (%1, %2)")
                 .arg(Lite_txt(code), Lite_txt(name)));
}

// A study request (ESTUDIOS_PRIN with its ESTUDIOS_DETA row) and its practice lines, in order.
struct Study {
    QString number = {};
    int patient = 0;
    int professional = 0;
    int service = 0;
    QDateTime when = {};
    QStringList practices = {}; // prac_esp; an empty code is a free-text line
    QString authorisedBy = {};  // set: authorised at `when`
    bool cancelled = false;
};

inline int study(const Study& s)
{
    const int key = Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, prof_rgt, serv_rgt, "
                                            "fech_est, usua_est_auto, fech_est_auto, anul) values (")
                             + joined({Lite_txt(s.number), studyKey(s.patient), studyKey(s.professional),
                                       studyKey(s.service), Lite_fhr(s.when), Lite_txt(s.authorisedBy),
                                       s.authorisedBy.isEmpty() ? QStringLiteral("Null") : Lite_fhr(s.when),
                                       s.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")})
                             + QStringLiteral(") returning estu_rgt"))
                        .toInt();
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_DETA] (estu_rgt) values (%1)").arg(key));
    for (qsizetype i = 0; i < s.practices.size(); ++i)
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp) "
                                "values (%1, %2, %3, 'DETALLE')")
                     .arg(key)
                     .arg(i + 1)
                     .arg(Lite_txt(s.practices[i])));
    return key;
}

} // namespace studyq

} // namespace velmor::test::fixture
