// The query forms filtered by branch: every statement that reads the rows keeps to the branches the
// branch combo gives, never every branch.
#include "admin/dispatch.h"
#include "app/program.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/startparams.h"
#include "support/formtest.h"
#include "support/statementtrace.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class QueryBranches : public FormTest {};

// Each query form filtered by branch, refreshed: every statement that reads the rows keeps to the
// scope the combo gives, never every branch. A user who may not query every branch and whose
// default branch is barred to him gets no "<TODAS>" and nothing chosen, and queries the branches
// offered; a user who may query them all and picks one queries that one alone.
TEST_F(QueryBranches, EveryStatementReadingTheRowsKeepsToTheBranchesTheComboGives)
{
    registerProgramForms();
    for (const char* sql : {"delete from [SUCURSAL_USUA]", "delete from [SUCURSAL_PRIN]",
                            "insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc, anul) values ('A', 'OESTE', "
                            "0, Null), ('B', 'NORTE', 1, Null), ('C', 'ESTE', 1, Null), ('D', 'BAJA', 0, now())"})
        ASSERT_TRUE(Grab_sql(QString::fromLatin1(sql)));
    const struct {
        const char* user;
        const char* admitted; // the restricted branches that admit him
        const char* home;     // his default branch
        const char* picked;   // the branch he chooses; none: as the form opens
        bool every;           // "<TODAS>" offered
        int offered;          // the combo's items
        QRegularExpression kept;
    } users[] = {
        {"ZSUCR", "('C')", "B", "", false, 2, QRegularExpression(QStringLiteral("sucu_(com|asi) in \\('C','A'\\)"))},
        {"ZSUCT", "('B','C')", "A", "C", true, 4, QRegularExpression(QStringLiteral("sucu_(com|asi)\\s*=\\s*'C'"))},
    };
    // What a query asks before it runs: an account in the chart, the bank account, the entity.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values "
                                        "('1000000000', 'ACTIVO', 'F')")));
    for (const char* type : {"CUE", "CLI"})
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select '%1', '%1' where "
                                            "not exists (select 1 from [TIPOENTI_PRIN] where tent_ten = '%1')")
                                 .arg(QLatin1String(type))));
    const QString customer = QStringLiteral("93").rightJustified(std::max(2, int(inicio().Fent_par.size())), u'0');
    const QString bank = Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values "
                                                 "('CUE', 'ZB01', 'BANCO ZETA') returning enti_rgt"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLI', "
                                        "%1, 'CLIENTE ZETA')")
                             .arg(Lite_txt(customer))));
    const auto bankAccount = [&](Form* f) { Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Enti_cbx")), bank); };
    const auto entity = [&](Form* f) {
        auto* box = f->findChild<QLineEdit*>(QStringLiteral("Enti_trb"));
        box->setText(customer);
        emit box->editingFinished();
    };
    const struct {
        const char *menu, *form;
        std::function<void(Form*)> asked = {};
    } cases[] = {
        {"REBC", "FrmCBAN"},               // the cash-box query
        {"REBBA", "FrmCBAN", bankAccount}, // a bank account's, by date
        {"REBBB", "FrmCBAN", bankAccount}, // and by clearing
        {"RBBBA", "FrmCCTE", entity},      // an entity's statement
        {"RBBBB", "FrmCCTE"},              // several entities'
        {"RDBCA", "FrmCCTE"},              // the balances of the current accounts
        {"RBBDA", "FrmCVCC"},              // the due dates of a period
        {"RBBDB", "FrmCVCC"},              // the due dates by week
        {"RFBAAAA", "FrmCASI"},            // the entries
        {"RFBCAA", "FrmCBAL"},             // the trial balance
        {"RFBDB", "FrmCBAL"},              // the balances per currency
        {"RFBDA", "FrmCASI"},              // the ledgers' monthly evolution
        {"RABAA", "FrmCCOM"},              // the documents
    };
    static const QRegularExpression branch(QStringLiteral("sucu_(com|asi)\\s*(=|in)"));
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        const int me = logIn(QLatin1String(u.user), QStringLiteral("9"));
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) select sucu_rgt, %1 from "
                                            "[SUCURSAL_PRIN] where sucu_suc in %2")
                                 .arg(me)
                                 .arg(QLatin1String(u.admitted))));
        inicio().Sucu_par = QLatin1String(u.home);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.menu);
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
            EXPECT_EQ(branches->findText(QStringLiteral("<TODAS>")) >= 0, u.every);
            EXPECT_EQ(branches->count(), u.offered);
            if (*u.picked)
                Sele_cbx(branches, QLatin1String(u.picked));
            if (c.asked)
                c.asked(f);
            EXPECT_EQ(Codi_cbx(branches).text(), QLatin1String(u.picked));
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
                EXPECT_TRUE(u.kept.match(s).hasMatch()) << s.toStdString();
            }
            // The rows are read under the branches' condition: a statement with none reads them all.
            EXPECT_GT(filtered, 0) << sent.join(QLatin1Char('\n')).toStdString();
            f->Cier_frm();
            settle(frame.get());
        }
    }
    inicio().Sucu_par.clear();
}

} // namespace
} // namespace velmor::test
