#pragma once

// Article types and articles for the tests of the article masters.
#include "core/literals.h"
#include "core/sqlexec.h"

#include <gtest/gtest.h>

namespace velmor::test::articles {

inline void exec(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// An article type of that code (its key).
inline int type(const QString& code, const QString& name = QString())
{
    exec(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values (%1, %2)")
             .arg(Lite_txt(code), Lite_txt(name.isEmpty() ? code : name)));
    return Rspt_sql(QStringLiteral("select tart_rgt from [TIPOARTI_PRIN] where tart_tar = ") + Lite_txt(code)).toInt();
}

// An article of a stored type (its key).
inline int article(const QString& type, const QString& code, const QString& name)
{
    exec(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) "
                        "select %1, %2, tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = %3")
             .arg(Lite_txt(code), Lite_txt(name), Lite_txt(type)));
    return Rspt_sql(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = ") + Lite_txt(code)).toInt();
}

} // namespace velmor::test::articles
