// The branches a user may query: the statement of the branch combos and whether "<TODAS>" is
// offered, over branches open, restricted with and without the user, of Null restriction and
// cancelled.
#include "core/recordset.h"
#include "lookups/logic/branches.h"
#include "support/dbtest.h"

#include <QStringList>

using namespace velmor;
using namespace velmor::test;

namespace {

class Branches : public RolledBackTest {
protected:
    // A branch and its admitted users; returns its key.
    static QString branch(const char* code, const char* name, const char* restricted, bool cancelled,
                          const QList<int>& users = {})
    {
        const QString key = Rspt_sql(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc, anul) "
                                                    "values ('%1', '%2', %3, %4) returning sucu_rgt")
                                         .arg(QLatin1String(code), QLatin1String(name), QLatin1String(restricted),
                                              cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
        for (int u : users)
            admit(key, u);
        return key;
    }
    static void admit(const QString& branch, int user)
    {
        ASSERT_TRUE(Grab_sql(
            QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) values (%1, %2)").arg(branch).arg(user)));
    }
    // The combo's rows as "code name", in their order.
    static QStringList offered(int user)
    {
        QStringList rows;
        for (Recordset rs = Abre_rst(Sucu_sql(user)); rs.isOpen() && !rs.eof(); rs.moveNext())
            rows << rs.text(0).trimmed() + QLatin1Char(' ') + rs.text(1);
        return rows;
    }
};

TEST_F(Branches, TheUserQueriesTheBranchesOpenOrAdmittingHimAndAllOfThemOnlyWhenNoneIsBarred)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [SUCURSAL_USUA]")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [SUCURSAL_PRIN]")));
    const int me = fixture::user({.code = QStringLiteral("ZSUC1")});
    const int other = fixture::user({.code = QStringLiteral("ZSUC2")});
    ASSERT_TRUE(me && other);

    // The codes run against the names, so that the order shown is the names'.
    branch("A", "OESTE", "0", false);
    branch("B", "NORTE", "Null", false);
    branch("C", "ESTE", "1", false, {me, other}); // two admitted: listed once
    const QString barred = branch("D", "CENTRO", "1", false, {other});
    branch("E", "BAJA ABIERTA", "0", true);
    branch("F", "BAJA NULA", "Null", true);
    branch("G", "BAJA MIA", "1", true, {me});

    struct Case {
        int user;
        QStringList rows;
        int barred;
    };
    const QStringList all = {"D CENTRO", "C ESTE", "B NORTE", "A OESTE"};
    const Case before[] = {
        {me, {"C ESTE", "B NORTE", "A OESTE"}, 1},
        {other, all, 0},
        {0, {"B NORTE", "A OESTE"}, 2}, // no user: only the open branches
    };
    for (const Case& c : before) {
        EXPECT_EQ(offered(c.user), c.rows) << c.user;
        EXPECT_EQ(Sucu_bar(c.user), c.barred) << c.user;
        EXPECT_EQ(Sucu_tod(c.user), c.barred == 0) << c.user;
    }

    admit(barred, me);
    EXPECT_EQ(offered(me), all);
    EXPECT_TRUE(Sucu_tod(me));
    // A cancelled branch barred to the user does not take "<TODAS>" away.
    branch("H", "BAJA AJENA", "1", true, {other});
    EXPECT_TRUE(Sucu_tod(me));
}

} // namespace
