// The bank account's queries on a newly generated environment, over the document types it is
// delivered with: an own cheque issued into the portfolio and paid out by a payment order leaves
// the bank once, as the account's ledger has it, in the accounting and in the financial query.
#include "support/newenvironment.h"
#include "treasury/logic/bankqueries.h"
#include "treasuryfixtures.h"

#include <QAction>
#include <QDateEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

class DeliveredBank : public NewEnvironmentTest {};

TEST_F(DeliveredBank, AnOwnChequeLeavesTheBankWhenItIsPaidOut)
{
    const QDate day = scriptedSeams().now().date();
    const int bank = fixture::entity({.type = "BAN", .code = "0011", .name = "BANCO ONCE"});
    const int account =
        fixture::entity({.type = "CUE", .code = "0001", .name = "CUENTA ONCE", .currency = "P", .owner = bank});
    fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
    const auto delivered = [&](const char* code) {
        return q(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = '%1'").arg(QLatin1String(code)))
            .toInt();
    };
    const int supplier = q(QStringLiteral("select min(enti_rgt) from [ENTIDADE_PRIN] where tent_ent = 'PRO'")).toInt();
    ASSERT_TRUE(delivered("EGV") && delivered("OPA") && supplier);
    const QString line = QStringLiteral("{%1|CP|CUE|0001|900|%2|0|1|P|50.00|||||||%3|}");
    const QString due = day.toString(QStringLiteral("yyyyMMdd"));
    // Issued into the portfolio from the account, then paid out to the supplier; a second
    // payment order with the same cheque, cancelled, moves nothing.
    fixture::document(delivered("EGV"), account, QStringLiteral("00000001"), day,
                      line.arg(QStringLiteral("I"), due, QStringLiteral("0")));
    const QString cheque = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = '900'"));
    ASSERT_FALSE(cheque.isEmpty());
    fixture::document(delivered("OPA"), supplier, QStringLiteral("00000001"), day,
                      line.arg(QStringLiteral("E"), due, cheque));
    const int cancelled = fixture::document(delivered("OPA"), supplier, QStringLiteral("00000002"), day,
                                            line.arg(QStringLiteral("E"), due, cheque));
    run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = %1").arg(cancelled));
    // In the environment's one branch.
    run(QStringLiteral("update [COMPROBA_PRIN] set sucu_com = %1").arg(Lite_txt(inicio().Sucu_par)));
    ASSERT_TRUE(Acre_val(cheque.toInt(), day.addDays(2)));

    const struct {
        const char* code;
        QString date; // where the movement shows
    } kinds[] = {{"REBBB", day.toString(QStringLiteral("dd/MM/yyyy"))},
                 {"REBBA", day.addDays(2).toString(QStringLiteral("dd/MM/yyyy"))}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.code);
        Form* f = openCode(k.code, "FrmCBAN");
        ASSERT_TRUE(f);
        Sele_cbx(combo(f, "Enti_cbx"), QString::number(account));
        find<QDateEdit>(f, "Fini_trb")->setDate(day);
        find<QDateEdit>(f, "Ffin_trb")->setDate(day.addDays(30));
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == QStringLiteral("Actualizar"))
                a->trigger();
        pump();
        QStringList rows;
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c : {2, 3, 7, 9, 10, 11})
                cells << list->topLevelItem(i)->text(c).trimmed();
            rows << cells.join(u'|');
        }
        EXPECT_EQ(rows, (QStringList{QStringLiteral("|SALDO INICIAL||||0,00"),
                                     k.date + QStringLiteral("|OPA00000001|900||50,00|-50,00")}));
    }
}

} // namespace
} // namespace velmor::test
