/*
 * Stores a special report directly with SQL, so tests can exercise the code that reads it without
 * going through the designer. A test fills a Definition and passes it to write, which stores the
 * header first and then the rows that carry its code. The ASSERT_ macros return only from the
 * function they stand in, so a failed statement ends write or clear but not the test that called
 * it.
 */
#pragma once

// Special-report definitions written straight into the environment, as the designer leaves them.
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace velmor::test::report {

struct Param {
    QString name, kind, content = {};
};

struct Definition {
    QString code;
    QString name;
    int access = 0;
    QStringList steps;      // statement texts as stored, run in this order
    QList<int> sheets = {}; // the sheet of each step; 1 when not given
    QList<Param> params = {};
    QStringList grants = {}; // user or group codes
    QString totalLength = QStringLiteral("A");
    QString help = {};
    QByteArray templateBytes = {};
};

inline void write(const Definition& d)
{
    // Lite_txt serves only the statement assembled as text; the bound statements below take d.code
    // unquoted.
    const QString c = Lite_txt(d.code);
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf, acce_inf) values (%1, %2, %3)")
                     .arg(c, Lite_txt(d.name), QString::number(d.access))));
    // An update, not an insert: the INFORMES_DETA row must already exist once the header is in.
    ASSERT_TRUE(Grab_prm(QStringLiteral("update [INFORMES_DETA] set long_ind_tota = $1, deta_ind = $2, "
                                        "deta_ind_rtfs = $2, xlts_ind = $3 where info_ind = $4"),
                         {d.totalLength, d.help.isEmpty() ? QVariant() : QVariant(d.help),
                          d.templateBytes.isEmpty() ? QVariant() : QVariant(d.templateBytes), d.code}));
    // Steps are numbered from "0001". With three steps and sheets = {2}, the sheets stored are 2,
    // 1, 1.
    for (int i = 0; i < d.steps.size(); ++i)
        ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [INFORMES_PROC] (info_ini, secu_ini, sqls_ini, hoja_ini) "
                                            "values ($1, $2, $3, $4::smallint)"),
                             {d.code, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), d.steps[i],
                              i < d.sheets.size() ? d.sheets[i] : 1}));
    // Width is fixed at 10; empty content is stored as Null.
    for (int i = 0; i < d.params.size(); ++i)
        ASSERT_TRUE(
            Grab_prm(QStringLiteral("insert into [INFORMES_PARA] (info_inp, secu_inp, nomb_inp, tipo_inp, "
                                    "anch_inp, cont_inp) values ($1, $2, $3, $4, 10, $5)"),
                     {d.code, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), d.params[i].name,
                      d.params[i].kind, d.params[i].content.isEmpty() ? QVariant() : QVariant(d.params[i].content)}));
    for (const QString& g : d.grants)
        ASSERT_TRUE(
            Grab_prm(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ($1, $2)"), {d.code, g}));
}

inline void clear()
{
    // INFORMES_PRIN goes last, after the rows that carry its codes.
    for (const char* t : {"INFORMES_COLU", "INFORMES_MACR", "INFORMES_USUA", "INFORMES_PARA", "INFORMES_PROC",
                          "INFORMES_DETA", "INFORMES_PRIN"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
}

} // namespace velmor::test::report
