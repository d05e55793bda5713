#pragma once

// Result models and study requests with their results, for the results entry and its masters.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"

#include <QStringList>

namespace velmor::test::fixture {

// Every row a result model or a study result lives in, so that each test starts from none.
inline void clearResultTables()
{
    for (const char* t : {"MODEREST_PARA", "MODEREST_PRIN", "ESTUDIOS_IMAG", "ESTUDIOS_RESU", "ESTUDIOS_PRAC",
                          "ESTUDIOS_DETA", "ESTUDIOS_PRIN", "TRABAJOS_PRIN"})
        Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
}

// A model with its parameters "0001", "0002" ... named in order, each ordered by its position.
inline void resultModel(const QString& code, const QString& name, const QStringList& parameters)
{
    Grab_sql(QStringLiteral("insert into [MODEREST_PRIN] (mres_mre, nomb_mre) values (%1, %2)")
                 .arg(Lite_txt(code), Lite_txt(name)));
    for (int i = 0; i < parameters.size(); ++i)
        Grab_sql(QStringLiteral("insert into [MODEREST_PARA] (mres_mrp, para_mrp, nomb_mrp, orde_mrp) "
                                "values (%1, %2, %3, %4)")
                     .arg(Lite_txt(code), Lite_txt(QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))),
                          Lite_txt(parameters[i]))
                     .arg(i + 1));
}

// A study request of the patient and professional, with its detail row and one practice row per
// code (sequences 1, 2 ...); returns estu_rgt.
struct StudyRequest {
    QString number;
    int patient = 0;
    int professional = 0;
    QStringList practices = {};
    QString model = {};
    bool cancelled = false;
};
inline int studyRequest(const StudyRequest& r)
{
    const int key =
        Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, prof_rgt, fech_est, usua_est, anul) "
                                "values (%1, %2, %3, '2031-03-10 09:05', 'ADMIN', %4) returning estu_rgt")
                     .arg(Lite_txt(r.number), Lite_rgt(r.patient), Lite_rgt(r.professional),
                          r.cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
            .toInt();
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_DETA] (estu_rgt, mres_esd) values (%1, %2)")
                 .arg(key)
                 .arg(Lite_txt(r.model)));
    for (int i = 0; i < r.practices.size(); ++i)
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp) values (%1, %2, %3)")
                     .arg(key)
                     .arg(i + 1)
                     .arg(Lite_txt(r.practices[i])));
    return key;
}

// A value stored for a parameter of a request.
inline void studyValue(int request, const QString& model, const QString& parameter, const QString& value)
{
    Grab_sql(QStringLiteral("insert into [ESTUDIOS_RESU] (estu_rgt, mres_esr, para_esr, text_esr) values (%1, %2, "
                            "%3, %4)")
                 .arg(request)
                 .arg(Lite_txt(model), Lite_txt(parameter), Lite_txt(value)));
}

} // namespace velmor::test::fixture
