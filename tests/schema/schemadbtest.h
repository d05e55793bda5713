#pragma once

#include "core/connection.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "schema/definitions.h"
#include "support/dbtest.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor::test {

// Cnx_prin open on this process's copy of the template environment.
class SchemaDbTest : public DbTest {
protected:
    void SetUp() override
    {
        schema::Definitions::instance();
        DbTest::SetUp();
    }

    static const schema::Definitions& defs() { return schema::Definitions::instance(); }

    // The values of the first column of every row, as text.
    static QStringList column(const QString& sql, const ConnectionPtr& cnx = nullptr)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql, false, cnx); rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out;
    }
    static QString value(const QString& sql, const ConnectionPtr& cnx = nullptr) { return Rspt_sql(sql, false, cnx); }

    static std::vector<std::string> strs(const QStringList& l)
    {
        std::vector<std::string> out;
        for (const QString& s : l)
            out.push_back(s.toStdString());
        return out;
    }
};

} // namespace velmor::test
