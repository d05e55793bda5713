#pragma once

// Builders of the rows the tests of the shared masters need.
#include "core/params.h"
#include "core/sqlexec.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmor::test::fixture {

// The article type of the predefined texts with none of them, and without processes to run.
inline void noTexts()
{
    for (const char* sql : {"delete from [ARTICULO_PRIN] where tart_art = 'TEX'",
                            "insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'TEX', 'TEXTOS' "
                            "where not exists (select 1 from [TIPOARTI_PRIN] where tart_tar = 'TEX')",
                            "update [TIPOARTI_PRIN] set proc_tar_inic = Null, proc_tar_fina = Null "
                            "where tart_tar = 'TEX'"})
        ASSERT_TRUE(Grab_sql(QString::fromUtf8(sql))) << sql;
}

// A predefined text stored as its form stores it, through the article procedure.
inline void text(const QString& code, const QString& name)
{
    QStringList args{QStringLiteral("Nuevo"),
                     code,
                     QStringLiteral("TEX"),
                     name,
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("20250101"),
                     QStringLiteral("20300101"),
                     par().Urgt_par};
    ASSERT_FALSE(Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args).isEmpty());
}

} // namespace velmor::test::fixture
