// The query forms filtered by branch, opened by a user who may not query every branch and whose
// default branch is barred to him: no "<TODAS>", nothing chosen, and every statement that reads
// the rows keeps to the branches offered, never every branch.
#include "admin/dispatch.h"
#include "app/program.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/startparams.h"
#include "support/formtest.h"
#include "support/statementtrace.h"

#include <QAction>
#include <QComboBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class QueryBranches : public FormTest {};

TEST_F(QueryBranches, ARestrictedUserWithoutABranchChosenQueriesOnlyTheBranchesOffered)
{
    registerProgramForms();
    const int me = logIn(QStringLiteral("ZSUCR"), QStringLiteral("9"));
    for (const char* sql : {"delete from [SUCURSAL_USUA]", "delete from [SUCURSAL_PRIN]",
                            "insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc, anul) values ('A', 'OESTE', "
                            "0, Null), ('B', 'NORTE', 1, Null), ('C', 'ESTE', 1, Null), ('D', 'BAJA', 0, now())"})
        ASSERT_TRUE(Grab_sql(QString::fromLatin1(sql)));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) select sucu_rgt, %1 from "
                                        "[SUCURSAL_PRIN] where sucu_suc = 'C'")
                             .arg(me)));
    // His default branch is one he may not query.
    inicio().Sucu_par = QStringLiteral("B");

    struct Case {
        const char *menu, *form;
    };
    const Case cases[] = {
        {"REBC", "FrmCBAN"},  // the cash-box query
        {"RDBCA", "FrmCCTE"}, // the balances of the current accounts
        {"RBBDB", "FrmCVCC"}, // the due dates
        {"RFBDA", "FrmCASI"}, // the ledgers' monthly evolution
        {"RABAA", "FrmCCOM"}, // the documents
    };
    static const QRegularExpression restricted(QStringLiteral("sucu_(com|asi) in \\('C','A'\\)"));
    static const QRegularExpression branch(QStringLiteral("sucu_(com|asi)\\s*(=|in)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QList<Form*> before = frame->forms();
        Abre_prs(QString::fromLatin1(c.menu));
        settle(frame.get());
        Form* f = nullptr;
        for (Form* open : frame->forms())
            if (!before.contains(open))
                f = open;
        ASSERT_TRUE(f);
        EXPECT_EQ(f->objectName(), QLatin1String(c.form));
        auto* branches = f->findChild<QComboBox*>(QStringLiteral("Sucu_cbx"));
        ASSERT_TRUE(branches);
        EXPECT_EQ(branches->findText(QStringLiteral("<TODAS>")), -1);
        EXPECT_EQ(branches->count(), 2);
        EXPECT_EQ(Codi_cbx(branches).text(), QString());
        QAction* refresh = nullptr;
        for (QAction* a : f->findChildren<QAction*>(QStringLiteral("Actualizar")))
            if (a->isVisible() && a->isEnabled())
                refresh = a;
        ASSERT_TRUE(refresh);
        const QStringList sent = tracedStatements([&] {
            refresh->trigger();
            settle(frame.get());
        });
        int filtered = 0;
        for (const QString& s : sent) {
            if (!branch.match(s).hasMatch())
                continue;
            ++filtered;
            EXPECT_TRUE(restricted.match(s).hasMatch()) << s.toStdString();
        }
        // The rows are read under the branches' condition: a statement with none reads them all.
        EXPECT_GT(filtered, 0) << sent.join(QLatin1Char('\n')).toStdString();
        f->Cier_frm();
        settle(frame.get());
    }
    inicio().Sucu_par.clear();
}

} // namespace
} // namespace velmor::test
