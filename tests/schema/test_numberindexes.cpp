// The whole-number indexes the voucher numbers are drawn from, brought by the upgrade to an
// environment built before them.
#include "schemadbtest.h"

#include "schema/upgrade.h"

using namespace velmor;
using velmor::test::scriptedUi;

namespace {

class NumberIndexes : public test::SchemaDbTest {};

TEST_F(NumberIndexes, AnEnvironmentBuiltBeforeThemGetsThemFromTheUpgrade)
{
    ASSERT_TRUE(Grab_sql("insert into parametr_prin (usua_rgt, vers_par) values (0, '2.05')"));
    QStringList whole;
    for (const schema::KeyDef& k : defs().keys())
        if (k.form == schema::KeyDef::Form::WholeNumber) {
            // PostgreSQL folds an unquoted index name to lower case, so the names are lowered here
            // to match what pg_indexes holds.
            whole << k.name.toLower();
            ASSERT_TRUE(Grab_sql(QStringLiteral("drop index %1").arg(k.name)));
        }
    // The query joins the names ordered by indexname, so this list needs the same order for the
    // final comparison to hold.
    whole.sort();
    ASSERT_GT(whole.size(), 10);
    const QString held = QStringLiteral("select coalesce(string_agg(indexname, ',' order by indexname), '') from "
                                        "pg_indexes where schemaname = 'public' and indexname = any('{%1}')")
                             .arg(whole.join(QLatin1Char(',')));
    // Shows that the drops took effect, so a match after Actu_ver can only come from indexes the
    // upgrade created.
    ASSERT_EQ(value(held), QString());

    scriptedUi().expect("Mantenimiento Exitoso !!");
    ASSERT_TRUE(Actu_ver());
    EXPECT_EQ(value(held), whole.join(QLatin1Char(',')));
}

} // namespace
