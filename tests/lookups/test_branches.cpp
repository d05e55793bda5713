// The branches a user may query: the statement of the branch combos and whether "<TODAS>" is
// offered, over branches open, restricted with and without the user, of Null restriction and
// cancelled; and a count that cannot be read, which offers nothing and runs no query.
#include "core/recordset.h"
#include "framework/combos.h"
#include "framework/queryframes.h"
#include "framework/startparams.h"
#include "lookups/branchcombo.h"
#include "lookups/logic/branches.h"
#include "support/dbtest.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QStringList>
#include <QToolBar>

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
    branch("B", "NORTE", "Null", false);          // a Null restriction is not open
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
        {me, {"C ESTE", "A OESTE"}, 2},
        {other, {"D CENTRO", "C ESTE", "A OESTE"}, 1},
        {0, {"A OESTE"}, 3}, // no user: only the open branches
    };
    for (const Case& c : before) {
        EXPECT_EQ(offered(c.user), c.rows) << c.user;
        EXPECT_EQ(Sucu_bar(c.user), c.barred) << c.user;
        EXPECT_EQ(Sucu_tod(c.user), c.barred == 0) << c.user;
    }

    admit(barred, me);
    EXPECT_EQ(offered(me), QStringList({"D CENTRO", "C ESTE", "A OESTE"}));
    EXPECT_EQ(Sucu_tod(me), false);
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [SUCURSAL_PRIN] set rest_suc = 0 where sucu_suc = 'B'")));
    EXPECT_EQ(offered(me), all);
    EXPECT_EQ(Sucu_tod(me), true);
    // A cancelled branch barred to the user does not take "<TODAS>" away.
    branch("H", "BAJA AJENA", "1", true, {other});
    EXPECT_EQ(Sucu_tod(me), true);
}

// The combo of the query forms: a count lost on its way is no "every branch open". The combo
// offers nothing and a query filtered by it is refused with a word, never run unrestricted.
class BranchCombo : public FormTest {};

TEST_F(BranchCombo, ACountThatCannotBeReadOffersNothingAndRunsNoQuery)
{
    logIn(QStringLiteral("ZSUC3"), QStringLiteral("9"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [SUCURSAL_USUA]")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [SUCURSAL_PRIN]")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc) values "
                                        "('A', 'OESTE', 0), ('B', 'NORTE', 1)")));
    QGroupBox parametros;
    auto* combo = new QComboBox(&parametros);
    QToolBar bar;
    int runs = 0;
    const auto query = [&] { Cons_eje(&parametros, &bar, [&] { ++runs; }); };

    EXPECT_FALSE(Sucu_llen(combo, QStringLiteral("A")));
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(Codi_cbx(combo).text(), QStringLiteral("A"));
    query();
    EXPECT_EQ(runs, 1);

    // The admitted users cannot be read: the count is lost.
    ASSERT_TRUE(Grab_sql(QStringLiteral("alter table sucursal_usua rename to sucursal_usua_fuera")));
    scriptedUi().expectAny();
    EXPECT_FALSE(Sucu_llen(combo, QStringLiteral("A")));
    EXPECT_EQ(combo->count(), 0);
    scriptedUi().expect(
        QStringLiteral("No se Pudieron Leer las Sucursales Habilitadas, Cierre y Vuelva a Abrir la Ventana !!"));
    query();
    EXPECT_EQ(runs, 1);

    // Read again, the combo is whole and the query runs.
    ASSERT_TRUE(Grab_sql(QStringLiteral("alter table sucursal_usua_fuera rename to sucursal_usua")));
    EXPECT_FALSE(Sucu_llen(combo, QStringLiteral("A")));
    EXPECT_EQ(combo->count(), 1);
    query();
    EXPECT_EQ(runs, 2);
}

} // namespace
