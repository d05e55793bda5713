// The invoicing of liquidations: the list of those a period has to invoice, one invoice per
// customer, and the link to the invoice written inside its save, which bills a liquidation once.
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/savelock.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneaccept.h"
#include "framework/actions.h"
#include "framework/commandbar.h"
#include "framework/startparams.h"
#include "liquidation/FrmFACT.h"
#include "liquidation/liqfixtures.h"
#include "liquidation/logic/invoicing.h"
#include "liquidation/logic/liquidations.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace velmor::liq;

// Three liquidations of June 2026: 00000001 to OSDE (250.00), 00000002 to OSDE of a patient
// (0.00), 00000003 to OTRA; 00000004 annulled and 00000005 invoiced, both to OSDE.
class Invoicing : public FormTest, public fixture::Clinic {
protected:
    // The liquidations are stored before the invoice, and the invoice before the link, since each
    // step needs a key the database returned earlier. The members keep these generated keys; the
    // numbers such as 00000001 are separate text.
    void SetUp() override
    {
        FormTest::SetUp();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        build();
        otra = fixture::coverage({.code = QStringLiteral("OTRA"), .name = QStringLiteral("OTRA")});
        // Stores one liquidation dated 10 June 2026 for the period 1 to 31 May and returns its
        // key. A patient of 0 becomes SQL Null. anul is spliced in as an SQL expression, so it
        // takes "Null" or "now()", not a quoted value.
        const auto stored = [](const char* number, int coverage, const char* amount, int patient, const char* anul) {
            const int key = Rspt_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, "
                                                    "fech_liq_inic, fech_liq_fina, obra_rgt, impo_liq, paci_rgt, "
                                                    "anul) values ('%1', 'OBR', '2026-06-10', '2026-05-01', "
                                                    "'2026-05-31', %2, %3, %4, %5) returning liqu_rgt")
                                         .arg(QLatin1String(number))
                                         .arg(coverage)
                                         .arg(QLatin1String(amount), patient ? QString::number(patient) : "Null",
                                              QLatin1String(anul)))
                                .toInt();
            Grab_sql(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(key));
            return key;
        };
        first = stored("00000001", osde, "250.00", 0, "Null");
        second = stored("00000002", osde, "0", patient, "Null");
        third = stored("00000003", otra, "10.00", 0, "Null");
        stored("00000004", osde, "5.00", 0, "now()");
        const int billed = stored("00000005", osde, "7.00", 0, "Null");
        invoice = Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_com) values "
                                          "('1', 'FAC0001-00000031', 'FAC') returning comp_rgt"))
                      .toInt();
        // 00000005 counts as billed only through this comp_rgt. The invoice's own row leaves anul
        // unset, so it starts out valid.
        Grab_sql(
            QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = %1 where liqu_rgt = %2").arg(invoice).arg(billed));
    }

    // A document of the area with its lines, each a free-text article named as given.
    static int document(const char* code, std::initializer_list<const char*> lines)
    {
        // Stores a document without going through the form, so a test can hand the save hook one
        // whose lines it chose itself. The returned key is what the hook takes as its document.
        const int key = Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_com) values "
                                                "('1', '%1', 'FAC') returning comp_rgt")
                                     .arg(QLatin1String(code)))
                            .toInt();
        int item = 0;
        for (const char* name : lines) {
            // The line's text lives in an article of its own, coded by document key and position:
            // the second line of document 40 gets "40-2", so codes do not clash between documents.
            // Names go through Lite_txt because they are spliced without quotes. The insert
            // selects from the 'ESC' type, so without that row no article is made.
            const QString article =
                Rspt_sql(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_art, tart_rgt) select "
                                        "'%1', %2, 'ESC', tart_rgt from [TIPOARTI_PRIN] where tart_tar = 'ESC' "
                                        "returning arti_rgt")
                             .arg(QStringLiteral("%1-%2").arg(key).arg(++item), Lite_txt(QString::fromUtf8(name))));
            Grab_sql(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa) "
                                    "values (%1, %2, %3, 1, 10)")
                         .arg(key)
                         .arg(item)
                         .arg(article));
        }
        return key;
    }

    // Flattens the list so that one comparison checks which liquidations came, their order and
    // their amounts: an amount of 0 for 00000002 reads "00000002/0.00". No rows give an empty
    // string.
    static QString numbers(const QList<Billable>& rows)
    {
        QStringList out;
        for (const Billable& b : rows)
            out << b.number + QLatin1Char('/') + b.amount.toString(2);
        return out.join(QLatin1Char(' '));
    }

    // The billing form on June's liquidations, listed.
    FrmFACT* june()
    {
        // The count taken before opening is the index the new form will have. If nothing opens,
        // value() gives null, the cast keeps it null, and the callers stop at their ASSERT_TRUE.
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("LD"));
        settle(frame.get());
        auto* f = qobject_cast<FrmFACT*>(frame->forms().value(before));
        if (!f)
            return nullptr;
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 6, 1));
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 6, 30));
        f->Anal_cmd(QStringLiteral("Actualizar"));
        return f;
    }
    // The document form opened last.
    FrmGENE* document() const
    {
        // There is no break on purpose: a later match replaces an earlier one, and null remains
        // when no open form is a FrmGENE.
        FrmGENE* g = nullptr;
        for (Form* open : frame->forms())
            if (auto* doc = qobject_cast<FrmGENE*>(open))
                g = doc;
        return g;
    }

    int otra = 0, first = 0, second = 0, third = 0, invoice = 0;
};

TEST_F(Invoicing, ThePeriodListsTheValidLiquidationsNoValidInvoiceBills)
{
    // Both bounds are the day of the liquidations, so the range includes its ends. Coverage 0
    // means all of them. 00000004 is left out as annulled and 00000005 as billed.
    EXPECT_EQ(numbers(Fact_arm(QDate(2026, 6, 10), QDate(2026, 6, 10), 0).value()),
              QStringLiteral("00000001/250.00 00000002/0.00 00000003/10.00"));
    EXPECT_EQ(numbers(Fact_arm(QDate(2026, 6, 1), QDate(2026, 6, 30), osde).value()),
              QStringLiteral("00000001/250.00 00000002/0.00"));
    // The date compared is the liquidation's own, 10 June, not the May period it covers; starting
    // one day later lists nothing.
    EXPECT_TRUE(Fact_arm(QDate(2026, 6, 11), QDate(2026, 6, 30), 0).value().isEmpty());
    // An annulled invoice bills nothing: its liquidation is listed again.
    Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = %1").arg(invoice));
    // The three are 00000001, 00000002 and the freed 00000005. 00000004 stays out because the
    // liquidation itself is annulled, whatever happens to invoices.
    EXPECT_EQ(Fact_arm(QDate(2026, 6, 10), QDate(2026, 6, 10), osde).value().size(), 3);
    EXPECT_EQ(Fact_ent(osde), QStringLiteral("OSDE"));
    EXPECT_TRUE(Fact_ent(otra).isEmpty());

    // The ambulatory invoice of one liquidation names its number and period.
    const OneInvoice one = Fact_uno(first, 0, QStringLiteral("00000001"));
    // An ASSERT, because the checks below index both lines. The first carries the price; the
    // second is text built from the liquidation's own start and end dates.
    ASSERT_EQ(one.lines.size(), 2);
    EXPECT_FALSE(one.admission);
    EXPECT_EQ(one.lines[0].name, QStringLiteral("LIQUIDACION AMBULATORIO Nº 00000001"));
    EXPECT_TRUE(one.lines[0].priced);
    EXPECT_EQ(one.lines[1].name, QStringLiteral("Por la prestación de servicios del 01/05/2026 al 31/05/2026"));
}

TEST_F(Invoicing, AnInvoiceSavedLinksTheLiquidationsItsLinesHoldAndASecondInvoiceIsRefused)
{
    // The hook the document form runs inside its save, on a form the invoicing preset.
    FrmGENE form;
    // The preset holds liquidation keys, while the document's lines name liquidations by number.
    // The hook needs both: the cases below vary one against the other.
    form.setProperty(FrmFACT::Billing, QVariantList{first, second});
    // Runs the hook inside Grab_exc and returns its result with the refusal text. The result is
    // computed first, so the text is already filled in when the pair copies it.
    const auto save = [&](int document, const QString& action) {
        QString refusal;
        const SaveResult r = Grab_exc(nullptr, QStringLiteral("FRMGENE"),
                                      [&] { return acceptHooks().Grab_rel(form, action, document, refusal); });
        return std::pair{r, refusal};
    };
    // string_agg over no rows gives Null, which coalesce turns into an empty string, so "nothing
    // linked" compares equal to QString().
    const auto linked = [](int document) {
        return Rspt_sql(QStringLiteral("select coalesce(string_agg(liqu_liq, ' ' order by liqu_liq), '') from "
                                       "[LIQUIDAC_PRIN] where comp_rgt = %1")
                            .arg(document));
    };
    // Both opened with the invoice; the user took the second's line out before saving.
    const int mine = document("FAC0001-00000032", {"LIQUIDACION INTERNACIÓN Nº 00000001"});
    // The preset names 00000001 and 00000002 but the document holds a line for 00000001 only, so
    // only that one is linked. 00000002 must stay available for another invoice, as the listing
    // below confirms.
    EXPECT_EQ(save(mine, QStringLiteral("Nuevo")).first, SaveResult::Committed);
    EXPECT_EQ(linked(mine), QStringLiteral("00000001"));
    EXPECT_EQ(Liqu_fac(first), QStringLiteral("FAC0001-00000032"));
    EXPECT_EQ(numbers(Fact_arm(QDate(2026, 6, 10), QDate(2026, 6, 10), osde).value()), QStringLiteral("00000002/0.00"));

    // Both lines held: the one billed meanwhile refuses the save and nothing is linked.
    const int other = document("FAC0001-00000033", {"LIQUIDACION AMBULATORIO Nº 00000002", "Por la prestación",
                                                    "LIQUIDACION INTERNACIÓN Nº 00000001"});
    const auto [result, refusal] = save(other, QStringLiteral("Nuevo"));
    EXPECT_EQ(result, SaveResult::Declined);
    EXPECT_EQ(refusal,
              QStringLiteral("La Liquidación 00000001 ya fue Facturada en el Comprobante FAC0001-00000032 !!"));
    // All or nothing: 00000002 was free and its line comes first, yet it is not linked either once
    // 00000001 refuses the save.
    EXPECT_EQ(linked(other), QString());

    // Re-saving an invoice, or a document the invoicing did not preset, links nothing.
    EXPECT_EQ(save(other, QStringLiteral("Abrir")).first, SaveResult::Committed);
    form.setProperty(FrmFACT::Billing, QVariant());
    EXPECT_EQ(save(other, QStringLiteral("Nuevo")).first, SaveResult::Committed);
    EXPECT_EQ(linked(other), QString());
}

// The document form's cancellation has cancelled or restored the document when the hook runs.
TEST_F(Invoicing, ACancelledInvoiceFreesItsLiquidationsAndARestoredOneTakesThoseStillFree)
{
    FrmGENE form;
    // One action both cancels and restores: the case has no else, so a Null anul becomes now() and
    // a set one goes back to Null. Any other action deletes the row. The change and the hook run
    // inside the same Grab_exc call, in that order.
    const auto toggle = [&](int document, const QString& action) {
        QString refusal;
        return Grab_exc(nullptr, QStringLiteral("FRMGENE"), [&] {
            if (action == Act::Anular)
                Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set anul = case when anul is Null then now() end "
                                        "where comp_rgt = %1")
                             .arg(document));
            else
                Grab_sql(QStringLiteral("delete from [COMPROBA_PRIN] where comp_rgt = %1").arg(document));
            return acceptHooks().Grab_rel(form, action, document, refusal);
        });
    };
    // A free liquidation reads "-", so three free ones joined together read "---".
    const auto billedBy = [](int liquidation) {
        return Rspt_sql(QStringLiteral("select coalesce(comp_rgt::text, '-') from [LIQUIDAC_PRIN] where liqu_rgt = %1")
                            .arg(liquidation));
    };
    // Dated 12 June, two days after the others, so the one-day listing further down leaves it out
    // even while it is free.
    const int sixth = Rspt_sql(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, obra_rgt, "
                                              "impo_liq) values ('00000006', 'OBR', '2026-06-12', %1, 3) returning "
                                              "liqu_rgt")
                                   .arg(osde))
                          .toInt();
    Grab_sql(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(sixth));
    const int mine =
        document("FAC0001-00000032", {"LIQUIDACION INTERNACIÓN Nº 00000001", "LIQUIDACION INTERNACIÓN Nº 00000002",
                                      "LIQUIDACION AMBULATORIO Nº 00000006"});
    // The links are written directly, so this test starts from a billed state without depending on
    // the save of a new invoice.
    Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = %1 where liqu_rgt in (%2, %3, %4)")
                 .arg(mine)
                 .arg(first)
                 .arg(second)
                 .arg(sixth));

    ASSERT_EQ(toggle(mine, Act::Anular), SaveResult::Committed);
    EXPECT_EQ(billedBy(first) + billedBy(second) + billedBy(sixth), QStringLiteral("---"));
    EXPECT_EQ(numbers(Fact_arm(QDate(2026, 6, 10), QDate(2026, 6, 10), osde).value()),
              QStringLiteral("00000001/250.00 00000002/0.00"));

    // Meanwhile the second is billed by another invoice and the sixth is annulled: the restored
    // one takes the first only.
    Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = %1 where liqu_rgt = %2").arg(invoice).arg(second));
    Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set anul = now() where liqu_rgt = %1").arg(sixth));
    // The second toggle finds anul set and clears it, which restores the invoice. Cancelling
    // removed the links and this form carries no preset, so the document's lines are what still
    // names its liquidations. Unlike a new invoice, one that finds a liquidation taken still
    // commits and skips it.
    ASSERT_EQ(toggle(mine, Act::Anular), SaveResult::Committed);
    EXPECT_EQ(billedBy(first), QString::number(mine));
    EXPECT_EQ(billedBy(second), QString::number(invoice));
    EXPECT_EQ(billedBy(sixth), QStringLiteral("-"));

    // A deleted invoice bills nothing either.
    ASSERT_EQ(toggle(mine, Act::Eliminar), SaveResult::Committed);
    // Deleting frees only what this invoice held: the second keeps its link to the other invoice.
    EXPECT_EQ(billedBy(first), QStringLiteral("-"));
    EXPECT_EQ(billedBy(second), QString::number(invoice));
}

TEST_F(Invoicing, TheFormListsThePeriodAndNeverBillsTwoCoveragesToOneCustomer)
{
    const int before = int(frame->forms().size());
    Abre_prs(QStringLiteral("LD"));
    settle(frame.get());
    auto* f = qobject_cast<FrmFACT*>(frame->forms().value(before));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("FACTURACIÓN DE LIQUIDACIONES (") + par().Base_par + QLatin1Char(')'));
    // The message is announced before the action that raises it. Nothing has been listed yet, so
    // exporting meets an empty sheet.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    f->Anal_cmd(QStringLiteral("Exportar"));

    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 6, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 6, 30));
    f->Anal_cmd(QStringLiteral("Actualizar"));
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << list->topLevelItem(i)->text(1) + QLatin1Char('/') + list->topLevelItem(i)->text(4) + QLatin1Char('/')
                     + list->topLevelItem(i)->text(8);
    // Columns 1, 4 and 8 are the number, the patient and the amount. Without a patient the row
    // shows AMBULATORIO, and an amount of zero is left blank, so 00000002 ends in a bare slash.
    EXPECT_EQ(shown.join(QLatin1Char(' ')),
              QStringLiteral("00000001/AMBULATORIO/250,00 00000002/GÓMEZ, ANA/ 00000003/AMBULATORIO/10,00"));

    // Rows 0 and 2 belong to OSDE and OTRA. The form count taken next shows that the refusal comes
    // before any document is opened.
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    const int forms = int(frame->forms().size());
    scriptedUi().expect(QStringLiteral("Las Liquidaciones Seleccionadas Corresponden a Distintas Coberturas Médicas, "
                                       "Facture cada Cobertura por Separado !!"));
    f->Anal_cmd(QStringLiteral("Exportar"));
    EXPECT_EQ(int(frame->forms().size()), forms);

    // Changing the coverage empties the list.
    auto* obra = find<QComboBox>(f, "Obra_cbx");
    obra->setCurrentIndex(obra->findText(QStringLiteral("OSDE"), Qt::MatchStartsWith));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to reach the form's handler.
    emit obra->activated(obra->currentIndex());
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

// The invoice "Exportar" opens is a new document the user's rights must hold: without them it is
// refused at once and nothing of the liquidations is written into it.
TEST_F(Invoicing, ExportarWithoutTheRightToANewDocumentIsRefused)
{
    fixture::documentAreas();
    FrmFACT* f = june();
    ASSERT_TRUE(f);
    find<QTreeWidget>(f, "Anal_lvw")->topLevelItem(0)->setSelected(true);
    // The list is made and selected as ADMIN and the user changes only now, so the refusal comes
    // from the rights held at the moment of exporting.
    logIn(QStringLiteral("SINDER"), QStringLiteral("6"));
    scriptedUi().expect(QStringLiteral("Usted No Dispone de Dicha Acción !!!"));
    f->Anal_cmd(QStringLiteral("Exportar"));
    settle(frame.get());
    EXPECT_TRUE(scriptedUi().allShown());
    FrmGENE* g = document();
    ASSERT_TRUE(g);
    // The document form does open, but it stays at rest with "Aceptar" disabled, so there is
    // nothing the user could save.
    EXPECT_TRUE(g->atRest());
    EXPECT_FALSE(g->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
}

TEST_F(Invoicing, ExportarOpensOneSalesDocumentForTheCoveragesCustomerWithALineEach)
{
    fixture::documentAreas();
    // The sales area invoices customers: the entity written is looked up as one.
    Grab_sql(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' "
                            "where not exists (select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')"));
    // Must follow documentAreas(): an update on a missing MNV row would change nothing, and the
    // customer would not be looked up as 'CLI'.
    Grab_sql(QStringLiteral("update [AREATCOM_PRIN] set tent_atc_habi = 'CLI' where atcm_atc = 'MNV'"));
    FrmFACT* f = june();
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    f->Anal_cmd(QStringLiteral("Exportar"));
    settle(frame.get());
    FrmGENE* g = document();
    ASSERT_TRUE(g);
    EXPECT_EQ(find<QLabel>(g, "Atcm_fij")->text(), QStringLiteral("MNV"));
    EXPECT_EQ(find<QLineEdit>(g, "Enti_trb")->text(), QStringLiteral("OSDE"));
    EXPECT_EQ(find<QLineEdit>(g, "Nomb_trb_enti")->text(), QStringLiteral("OSDE S.A."));
    // These keys, in the order of the list, are the preset the save hook reads to link the
    // liquidations.
    EXPECT_EQ(g->property(FrmFACT::Billing).toList(), (QVariantList{first, second}));
    // The lines come once the document type opens the article grid.
    auto* grid = find<QTableWidget>(g, "Arti_hoj_comp");
    // While the grid is disabled its first line must still be blank. A widget in Qt stays disabled
    // as long as an ancestor is, so the loop enables the grid and each parent below the form,
    // standing in for the choice of a document type.
    const bool waiting = !grid->isEnabled();
    if (waiting) {
        EXPECT_EQ(grid->rowCount() > 0 && grid->item(0, 3) ? grid->item(0, 3)->text() : QString(), QString());
        for (QWidget* w = grid; w && w != g; w = w->parentWidget())
            w->setEnabled(true);
    }
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 3))
            names << grid->item(r, 3)->text();
    // One line per liquidation, in list order. 00000001 alone was worded AMBULATORIO with a period
    // line after it; billed together with another it reads INTERNACIÓN and has no period line.
    EXPECT_EQ(names.join(QLatin1Char(',')),
              QStringLiteral("LIQUIDACION INTERNACIÓN Nº 00000001,LIQUIDACION INTERNACIÓN Nº 00000002"));
}

} // namespace
} // namespace velmor::test
