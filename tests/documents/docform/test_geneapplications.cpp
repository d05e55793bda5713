// The document form's applications of pending due items, related documents and vouchers.
#include "core/values.h"
#include "documents/articlefixtures.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneapplications.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/geneheader.h"
#include "documents/docform/logic/applicationlines.h"
#include "documents/docform/logic/articlelines.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "support/masterform.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmor::test {
namespace {

// ---- rules without the database ----

TEST(ApplicationTotals, LinesInAnotherCurrencyCountAtTheirParity)
{
    // The cells that matter here are index 6 (debit), 7 (credit), 12 (currency) and 13 (parity).
    // Debits give 1000 + 100 * 3.5 = 1350, and the last line adds nothing because its parity is
    // blank. The one credit is 400, so the difference is 950.
    const docwriters::Rows lines = {
        {"FAZ", "", "1", "", "1", "", "1.000,00", "", "", "", "", "1", "P", ""},
        {"NCZ", "", "2", "", "1", "", "", "400,00", "", "", "", "2", "P", ""},
        {"FAZ", "", "3", "", "1", "", "100,00", "", "", "", "", "3", "D", "3,5"},
        {"FAZ", "", "4", "", "1", "", "100,00", "", "", "", "", "4", "D", ""}, // no parity: counts 0
    };
    // The second argument is the currency the totals are expressed in: lines marked with it count
    // at face value, and the parity matters for the others.
    const ApplicationTotals t = Apli_tot(lines, QStringLiteral("P"));
    EXPECT_EQ(t.debit, Decimal(1350));
    EXPECT_EQ(t.credit, Decimal(400));
    EXPECT_EQ(t.difference, Decimal(950));
}

// Apli_lim answers nothing when the typed amount is acceptable and the highest permitted amount
// when it is not, so an empty optional means success here.
TEST(ApplicationLimits, AnAmountMayReachThePendingOneButNotPassIt)
{
    // The flags and figures are Apli_lim's arguments in call order, followed by the expected
    // answer. An own line is measured against total, another document's line against pending.
    struct Case {
        bool debit, own;
        int pending, typed, total;
        std::optional<int> limit;
    };
    // The pending amount is signed, while what is typed and the limit returned are magnitudes: a
    // credit of 31 against -30 is cut to 30. A credit typed against a positive 100 has no ceiling,
    // so 500 passes. On an own line the pending 0 is ignored, and 250 is held to the total of 200
    // while 200 passes.
    const Case cases[] = {
        {true, false, 100, 100, 0, std::nullopt}, {true, false, 100, 101, 0, 100},
        {false, false, -30, 31, 0, 30},           {false, false, 100, 500, 0, std::nullopt}, // opposite side
        {true, true, 0, 250, 200, 200},           {true, true, 0, 200, 200, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> limit =
            Apli_lim(c.debit, c.own, Decimal(c.pending), Decimal(c.typed), Decimal(c.total));
        // Both sides must agree on having a limit before either is read. Otherwise the next block
        // would dereference an empty expected value.
        ASSERT_EQ(limit.has_value(), c.limit.has_value()) << c.pending << " " << c.typed;
        if (limit) {
            EXPECT_EQ(*limit, Decimal(*c.limit));
        }
    }
    // A cent over the pending amount is refused.
    EXPECT_TRUE(Apli_lim(true, false, Decimal(100), Valr_mon(QStringLiteral("100,01")), Decimal(0)));
}

// The answer has three forms: a formatted amount, an engaged but blank string, and no value at
// all. The rate applies to the whole base and not to the part above 400: 500 * 0.0175 = 8.75.
TEST(RelatedDetermined, TheLetterBTakesOneAndThreeQuartersPercentOverFourHundred)
{
    const QString mask = QStringLiteral("#,##0.00");
    // Exactly 400 is still under the threshold and gives a blank text. One cent more gives 400.01
    // * 0.0175 = 7.000175, shown as 7,00.
    EXPECT_EQ(*Rela_dete(QStringLiteral("B"), Decimal(400), mask), QString());
    EXPECT_EQ(*Rela_dete(QStringLiteral("B"), Valr_mon(QStringLiteral("400,01")), mask), QStringLiteral("7,00"));
    EXPECT_EQ(*Rela_dete(QStringLiteral("B"), Decimal(500), mask), QStringLiteral("8,75"));
    EXPECT_EQ(*Rela_dete(QStringLiteral("B"), Decimal(1000), mask), QStringLiteral("17,50"));
    // 0.0175 * 430 = 7.525: halves go to the even cent.
    EXPECT_EQ(*Rela_dete(QStringLiteral("B"), Decimal(430), mask), QStringLiteral("7,52"));
    // "G" yields no value, so it is checked with has_value and never dereferenced. "A" yields a
    // value that is blank, and callers can tell the two apart.
    EXPECT_FALSE(Rela_dete(QStringLiteral("G"), Decimal(1000), mask).has_value());
    EXPECT_EQ(*Rela_dete(QStringLiteral("A"), Decimal(1000), mask), QString());
}

// ---- the tabs on the form ----

class GeneApplicationsTest : public MasterFormTest {
protected:
    // The order matters. The application's settings have to exist before two of them are replaced,
    // the rows are inserted before the form opens, and carriers() uses both the form and the
    // section. A fatal failure here keeps the test body from running on null pointers.
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
        // inicio() is shared by the tests of the process, so the mask and the branch are kept to
        // be put back in TearDown. The expected texts such as "100,00" depend on the mask set
        // here.
        savedMask = inicio().Fevl_par;
        savedBranch = inicio().Sucu_par;
        inicio().Fevl_par = QStringLiteral("#,##0.00");
        inicio().Sucu_par = QStringLiteral("1");
        fixture();
        form = open(new FrmGENE);
        section = form->findChild<GeneApplications*>();
        ASSERT_TRUE(section);
        carriers();
    }
    // The shared settings go back before the base class takes its own environment down.
    void TearDown() override
    {
        inicio().Fevl_par = savedMask;
        inicio().Sucu_par = savedBranch;
        FormTest::TearDown();
    }

    // Runs a statement that gives back one value, normally the new key of a "returning" clause,
    // though a plain select works too. A result that is no number becomes 0, as toInt does.
    int insert(const QString& sql) { return q(sql).toInt(); }

    // Adds a document type and returns its key. The sign decides the side on which its documents
    // show in the applications: 1 is debit, -1 is credit and 0 is neither.
    int docType(const char* code, int sign, const char* area = "ZAP")
    {
        return insert(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, ccte_tcm) "
                                     "values ('%1', 'TIPO %1', '%2', 1, %3) returning tcom_rgt")
                          .arg(QLatin1String(code), QLatin1String(area))
                          .arg(sign));
    }
    // Adds an entity named "CLIENTE" plus its code, a text the other-entity warning repeats. With
    // a grouping key it is tied to another entity. That step is an update, so it counts on the
    // ENTIDADE_DETA row existing once the entity has been inserted.
    int entity(const char* code, int grouping = 0)
    {
        const int key = insert(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) "
                                              "values ('CLZ', '%1', 'CLIENTE %1') returning enti_rgt")
                                   .arg(QLatin1String(code)));
        if (grouping)
            run(QStringLiteral("update [ENTIDADE_DETA] set enti_rgt_agru = %1 where enti_rgt = %2")
                    .arg(grouping)
                    .arg(key));
        return key;
    }
    // Adds a document of branch 1 dated 2 January 2026 and returns its key. Its number and point
    // must come fully padded, since they are stored as given.
    int document(int type, const char* typeCode, const char* number, int ent, const char* point = "0001")
    {
        // The code joins type, number and point in that order, so PDZ, 00000005 and 0001 make
        // PDZ000000050001. The related documents and the grid lines are checked against this text.
        const QString code = QLatin1String(typeCode) + QLatin1String(number) + QLatin1String(point);
        // After the first two replacements, the call with three strings fills the places 3 to 5
        // together, so type, point and number must keep this order. The point comes before the
        // number here, the reverse of the joined code.
        const int key = insert(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, "
                                              "punt_com, nume_com, fech_com, enti_rgt) values ('1', '%1', %2, '%3', "
                                              "'%4', '%5', '2026-01-02', %6) returning comp_rgt")
                                   .arg(code)
                                   .arg(type)
                                   .arg(QLatin1String(typeCode), QLatin1String(point), QLatin1String(number))
                                   .arg(ent));
        // The amounts are changed by an update, which needs the COMPROBA_IMPO row to be there
        // already. The 1500 is the same for each document and is unrelated to its due items.
        run(QStringLiteral("update [COMPROBA_IMPO] set subt_coi = 1500, tota_coi = 1500 where comp_rgt = %1").arg(key));
        return key;
    }
    // Adds one instalment, with its amount and its pending amount both taken from the same
    // argument, so "0" makes a paid one. Pending is written without a sign: the credit note's 30
    // becomes a credit through its type.
    void due(int doc, int item, const char* pending, const char* date)
    {
        run(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) "
                           "values (%1, %2, %3, %3, '%4')")
                .arg(doc)
                .arg(item)
                .arg(QLatin1String(pending), QLatin1String(date)));
    }
    // Lets documents of the first type take documents of the second. The rule starts with enti_tcr
    // at 1, which admits the entity's own documents. A test that needs other entities' documents
    // sets it to 0.
    void rule(int type, int related)
    {
        run(QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, punt_tcr, requ_tcr_auto, pega_tcr, "
                           "pend_tcr_arti, tras_tcr_prec, orde_tcr, enti_tcr, inhi_tcr_exis) "
                           "values (%1, %2, 0, 0, 1, 1, 1, 1, 1, 0)")
                .arg(type)
                .arg(related));
    }

    // Builds the data the tests share. The area and the entity type go in first because the later
    // rows name them by code, and keys are kept in members as soon as they are known because the
    // following rows refer to them.
    void fixture()
    {
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, clav_atc, pant_atc) "
                           "values ('ZAP', 'PRUEBA', 'TIP,NUM,PNT,', 'APL,REL,')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLZ', 'CLIENTES PRUEBA')"));
        invoice = docType("FAZ", 1);
        credit = docType("NCZ", -1);
        // The receipt is the current document's type in most tests. Its rules let it apply
        // invoices and credit notes, while invoices may take orders, so tests about related
        // documents switch the current type to invoice.
        receipt = docType("RCZ", -1);
        order = docType("PDZ", 0);
        rule(receipt, invoice);
        rule(receipt, credit);
        rule(invoice, order);
        customer = entity("A001");
        // The grouped entity needs the customer's key and so comes after it. Its credit note must
        // show up among the customer's own pending items.
        grouped = entity("A002", customer);
        const int other = entity("A003");
        inv1 = document(invoice, "FAZ", "00000001", customer);
        due(inv1, 1, "100", "2026-01-10");
        due(inv1, 2, "50", "2026-02-10");
        const int note = document(credit, "NCZ", "00000002", grouped);
        due(note, 1, "30", "2026-01-20");
        due(document(invoice, "FAZ", "00000003", other), 1, "70", "2026-01-05");   // another customer's
        due(document(invoice, "FAZ", "00000004", customer), 1, "0", "2026-01-01"); // paid
        orderKey = document(order, "PDZ", "00000005", customer);
        articles::type(QStringLiteral("ARZ"));
        article = articles::article(QStringLiteral("ARZ"), QStringLiteral("ART1"), QStringLiteral("ARTICULO UNO"));
        // The order line has 5 ordered and 3 pending at a price of 10. The two quantities differ
        // on purpose, so a paste that took the ordered one would be noticed.
        run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, pend_coa) "
                           "values (%1, 1, %2, 5, 10, 3)")
                .arg(orderKey)
                .arg(article));
    }

    // Returns the named line edit, creating it under Para_frm when the form has none, and sets its
    // text. Leaving the value out empties the box, so each call overwrites what was there. The
    // parent widget owns a created box.
    QLineEdit* carrier(const char* name, const QString& value = QString())
    {
        auto* box = form->findChild<QLineEdit*>(QLatin1String(name));
        if (!box) {
            box = new QLineEdit(form->findChild<QWidget*>(QStringLiteral("Para_frm")));
            box->setObjectName(QLatin1String(name));
        }
        box->setText(value);
        return box;
    }
    // The header and type carriers the other sections keep, as a saved type and entity leave them.
    void carriers()
    {
        // The labels looked up here have to exist on the form already, whereas the carriers below
        // are created when absent.
        find<QLabel>(form, "Sucu_fij")->setText(QStringLiteral("1"));
        find<QLabel>(form, "Atcm_fij")->setText(QStringLiteral("ZAP"));
        // The tab codes are a list with a comma after each one. This set has neither ART nor VAL,
        // the condition under which the applications write an adjustment line into the article
        // grid.
        find<QLabel>(form, "Pant_fij")->setText(QStringLiteral("APL,REL,"));
        carrier("Tcom_rgx", QString::number(receipt));
        carrier("Enti_rgx", QString::number(customer));
        carrier("Tent_trb", QStringLiteral("CLZ"));
        carrier("Enti_trb", QStringLiteral("A001"));
        carrier("Emis_trb", QStringLiteral("0001"));
        carrier("Nume_trb", QStringLiteral("00000099"));
        carrier("Fech_trb", QStringLiteral("02/03/2026"));
        carrier("Tota_trb");
        // The sign agrees with the receipt type stored by fixture(). It gives the side of the line
        // that stands for the document itself.
        carrier("Ccte_trb", QStringLiteral("-1"));
        carrier("Tart_trb", QStringLiteral("ARZ"));
        carrier("Arti_trb", QStringLiteral("ART1"));
        carrier("Argt_trb", QString::number(article));
        carrier("Nomb_trb_arti", QStringLiteral("ARTICULO UNO"));
        carrier("Exis_trb", QStringLiteral("0"));
        // The grid and the detail tree are made just when no section has built them, so the code
        // under test and the helpers find one widget of each name.
        if (!form->findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp"))) {
            auto* grid = new QTableWidget(0, 25, form->Detalle_page(0));
            grid->setObjectName(QStringLiteral("Arti_hoj_comp"));
        }
        if (!form->findChild<QTreeWidget*>(QStringLiteral("Vaco_lvw"))) {
            auto* detail = new QTreeWidget(form->Detalle_page(2));
            detail->setObjectName(QStringLiteral("Vaco_lvw"));
        }
        // The section adapts itself to the area code and tabs, so this call has to follow the
        // labels. A test that changes the area later must call it again.
        section->areaConfigured();
        form->Datos()->setEnabled(true);
        // The commands look at the action kept in the bar's tag. Under "Nuevo" the lists can be
        // edited, while under "Ver" the paste and the Insert key do nothing.
        form->Comm_bar()->setTag(QStringLiteral("Nuevo"));
    }

    // The document type chosen in the header's combo.
    void chooseType(const char* code)
    {
        // Finds or creates the type combo, adds the code when it is not listed and selects it.
        // Looking the code up first keeps repeated calls from adding the same entry twice.
        auto* type = form->findChild<QComboBox*>(QStringLiteral("Txxx_cbx"));
        if (!type) {
            type = new QComboBox(form->findChild<QWidget*>(QStringLiteral("Para_frm")));
            type->setObjectName(QStringLiteral("Txxx_cbx"));
        }
        if (type->findData(QLatin1String(code), ComboRole::Code) < 0)
            Agre_cbx(type, QStringLiteral("TIPO ") + QLatin1String(code), QLatin1String(code));
        Sele_cbx(type, QLatin1String(code));
        // A failure here returns from this helper and not from the calling test, which goes on
        // with the type unselected.
        ASSERT_EQ(Codi_cbx(type).text(), QLatin1String(code));
    }
    // The boxes of a panel are named by prefix and index, so field("Apli", 4) is "Apli_dat(4)". In
    // the applications panel 0 to 2 are type, point and number, 4 is the instalment, 6 the debit
    // and 7 the credit.
    QLineEdit* field(const char* prefix, int i)
    {
        return find<QLineEdit>(form, QStringLiteral("%1_dat(%2)").arg(QLatin1String(prefix)).arg(i));
    }
    // The field typed and left, as its LostFocus check runs.
    void enterField(const char* prefix, int i, const QString& text)
    {
        // Setting the text does not by itself run the check made on leaving the box, so a
        // focus-out event is sent as well. It is delivered synchronously: the check, with whatever
        // message or proposal it makes, is finished when this helper returns.
        QLineEdit* box = field(prefix, i);
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    QTreeWidget* list(const char* name) { return find<QTreeWidget>(form, name); }
    QTableWidget* grid() { return find<QTableWidget>(form, "Arti_hoj_comp"); }
    QString cell(int row, int column) { return cellText(grid(), row, column); }
    // Copies the first cells of a tree line into a list, so that one comparison covers the whole
    // line and a failure prints it complete.
    static QStringList row(const QTreeWidgetItem* item, int columns)
    {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << item->text(c);
        return cells;
    }

    QString savedMask, savedBranch;
    FrmGENE* form = nullptr;
    GeneApplications* section = nullptr;
    // Database keys filled by fixture(). The first four belong to document types, the next two to
    // entities, and then come the invoice with two instalments, the order and the article.
    int invoice = 0, credit = 0, receipt = 0, order = 0, customer = 0, grouped = 0, inv1 = 0, orderKey = 0, article = 0;
};

// Covers what the paste selects, how it sorts, and the two things derived from it: the totals with
// the adjustment line, and the line for the document itself.
TEST_F(GeneApplicationsTest, PasteOffersThePendingItemsOfTheEntityAndItsGroupByDueDate)
{
    section->Apli_cmd(QStringLiteral("Pegar"));
    QTreeWidget* lines = list("Apli_lvw");
    // The fixture holds five due items. The other customer's and the paid one are left out
    // although their dates are the earliest, which leaves 10 January, 20 January and 10 February
    // in that order.
    ASSERT_EQ(lines->topLevelItemCount(), 3);
    EXPECT_EQ(row(lines->topLevelItem(0), 12), (QStringList{"FAZ", "0001", "00000001", "", "1", "10/01/2026", "100,00",
                                                            "", "", "100,00", "", QString::number(inv1)}));
    // The grouped entity's credit note: its signed pending amount is a credit.
    EXPECT_EQ(lines->topLevelItem(1)->text(ApliCol::Numero), QStringLiteral("00000002"));
    EXPECT_EQ(lines->topLevelItem(1)->text(ApliCol::Debe), QString());
    EXPECT_EQ(lines->topLevelItem(1)->text(ApliCol::Haber), QStringLiteral("30,00"));
    EXPECT_EQ(lines->topLevelItem(2)->text(ApliCol::Venc), QStringLiteral("10/02/2026"));
    // The debits are 100 + 50 = 150 and the credit is 30, so the difference and the price of the
    // adjustment line are both 120.
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_debe")->text(), QStringLiteral("150,00"));
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_habe")->text(), QStringLiteral("30,00"));
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_dife")->text(), QStringLiteral("120,00"));
    // Without the articles and values tabs the difference is the document's one article line.
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("ART1"));
    EXPECT_EQ(cell(0, ArtiCol::Quantity), QStringLiteral("1"));
    // Reading the text back as a number keeps the check independent of the mask that prices are
    // shown with.
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(120));

    // With the values tab and a total, the document itself closes the list.
    find<QLabel>(form, "Pant_fij")->setText(QStringLiteral("VAL,APL,"));
    carrier("Tota_trb", QStringLiteral("200"));
    section->Apli_cmd(QStringLiteral("Pegar"));
    // Three pending items and the document itself. The second paste replaces the earlier lines,
    // since adding to them would give seven.
    ASSERT_EQ(lines->topLevelItemCount(), 4);
    const QTreeWidgetItem* own = lines->topLevelItem(3);
    EXPECT_EQ(own->text(ApliCol::Obse), QStringLiteral("Comprobante en Curso"));
    EXPECT_EQ(own->text(ApliCol::Haber), QStringLiteral("200,00")); // sign -1 times the total
    EXPECT_EQ(own->text(ApliCol::PendDebe), QStringLiteral("200,00"));
    // The document is new and has no key of its own yet, so its line carries 0 where the others
    // carry the key of the applied document.
    EXPECT_EQ(own->text(ApliCol::Clave), QStringLiteral("0"));
}

// The adjustment line is the one line of an area that has neither articles nor values: where the
// user types lines or values, the paste, the removal and the accept of applications leave his
// lines as they are.
TEST_F(GeneApplicationsTest, TheApplicationsLeaveTheLinesOfAnAreaWithArticlesOrValuesAlone)
{
    // The tabs of an area and whether the applications may write an adjustment line there.
    struct Case {
        const char* tabs;
        bool adjusts;
    };
    for (const Case& c :
         {Case{"ART,VAL,APL,", false}, Case{"ART,APL,", false}, Case{"VAL,APL,", false}, Case{"APL,REL,", true}}) {
        SCOPED_TRACE(c.tabs);
        find<QLabel>(form, "Pant_fij")->setText(QLatin1String(c.tabs));
        // The grid starts empty in each round. The application list needs no reset, because the
        // paste replaces whatever the previous round left.
        grid()->setRowCount(0);
        ArticleRow typed;
        typed.code = QStringLiteral("ART1");
        // Quantity 2 at price 8 cannot be mistaken for an adjustment, which has quantity 1 and the
        // difference as its price.
        typed.quantity = Decimal(2);
        typed.price = Decimal(8);
        Arti_ren(grid(), QStringLiteral("Nuevo"), typed);
        // Checks after each command that the typed line is still there and unchanged. A failed
        // assertion inside the lambda leaves the lambda alone, and the area that does adjust is
        // skipped because its line is meant to be replaced.
        const auto kept = [&] {
            if (c.adjusts)
                return;
            ASSERT_EQ(grid()->rowCount(), 1);
            EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Quantity)), Decimal(2));
            EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(8));
        };
        section->Apli_cmd(QStringLiteral("Pegar"));
        kept();
        // The first line is the invoice's instalment of 100, the earliest by due date.
        list("Apli_lvw")->topLevelItem(0)->setSelected(true);
        section->Apli_cmd(QStringLiteral("Eliminar"));
        kept();
        if (c.adjusts) {
            // The invoice's second instalment and the grouped entity's credit note are left.
            ASSERT_EQ(grid()->rowCount(), 1);
            EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("ART1"));
            EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Quantity)), Decimal(1));
            // With the 100 removed, 50 - 30 = 20 remains. The single row also shows that the typed
            // line was replaced instead of getting a second one beside it.
            EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(20));
        }
    }
}

// Follows the panel from the typed number to the accepted line, first for an invoice with two
// instalments and then for a credit note with one, and ends with the removal of a line.
TEST_F(GeneApplicationsTest, AReceiptAppliesTwoDueItemsThroughThePanel)
{
    QTreeWidget* lines = list("Apli_lvw");
    section->Apli_cmd(QStringLiteral("Nuevo"));
    ASSERT_FALSE(find<QWidget>(form, "Apli_act")->isHidden());
    // The list is locked while the panel is open, so lines cannot be picked or removed during an
    // entry.
    EXPECT_FALSE(lines->isEnabled());

    // An invoice with two pending instalments: the instalment is typed, its pending debit proposed.
    enterField("Apli", 0, QStringLiteral("FAZ"));
    enterField("Apli", 1, QStringLiteral("0001"));
    enterField("Apli", 2, QStringLiteral("1"));
    // The typed number is filled with zeros to eight digits. The instalment stays blank because
    // two are pending and the choice belongs to the user.
    EXPECT_EQ(field("Apli", 2)->text(), QStringLiteral("00000001"));
    EXPECT_EQ(field("Apli", 4)->text(), QString());
    enterField("Apli", 4, QStringLiteral("1"));
    EXPECT_EQ(field("Apli", 6)->text(), QStringLiteral("100,00"));
    // The sign of the pending amount picks the box that can be typed in: an invoice opens the
    // debit and closes the credit.
    EXPECT_TRUE(field("Apli", 6)->isEnabled());
    EXPECT_FALSE(field("Apli", 7)->isEnabled());
    // A cent more than is pending is refused and the pending amount comes back.
    scriptedUi().expect(QStringLiteral("Importe Superior al Permitido !!"));
    enterField("Apli", 6, QStringLiteral("100,01"));
    EXPECT_EQ(field("Apli", 6)->text(), QStringLiteral("100,00"));
    find<QPushButton>(form, "Apli_acc_ok")->click();
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(lines->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(lines->topLevelItem(0)->text(ApliCol::Clave), QString::number(inv1));
    // "Nuevo" keeps the panel open, emptied, for the next line.
    EXPECT_FALSE(find<QWidget>(form, "Apli_act")->isHidden());
    EXPECT_EQ(field("Apli", 0)->text(), QString());

    // The grouped entity's credit note has one instalment: it is filled in by itself.
    enterField("Apli", 0, QStringLiteral("NCZ"));
    enterField("Apli", 1, QStringLiteral("0001"));
    enterField("Apli", 2, QStringLiteral("2"));
    EXPECT_EQ(field("Apli", 4)->text(), QStringLiteral("1"));
    // The instalment was filled in without the user passing through the box. Leaving the box is
    // what proposes the amount.
    enterField("Apli", 4, QStringLiteral("1"));
    EXPECT_EQ(field("Apli", 7)->text(), QStringLiteral("30,00"));
    find<QPushButton>(form, "Apli_acc_ok")->click();
    // Cancelling closes the panel and unlocks the list, but the two lines accepted before it
    // remain.
    find<QPushButton>(form, "Apli_acc_nok")->click();
    EXPECT_TRUE(find<QWidget>(form, "Apli_act")->isHidden());
    EXPECT_TRUE(lines->isEnabled());

    ASSERT_EQ(lines->topLevelItemCount(), 2);
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_debe")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_habe")->text(), QStringLiteral("30,00"));
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_dife")->text(), QStringLiteral("70,00"));
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(70));

    // Removing the invoice line leaves the credit alone, as a negative adjustment.
    lines->topLevelItem(0)->setSelected(true);
    // What remains is 0 - 30 = -30. The debit total then shows blank and not 0,00, while the
    // adjustment line keeps the negative amount as its price.
    section->Apli_cmd(QStringLiteral("Eliminar"));
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(find<QLineEdit>(form, "Apli_trb_debe")->text(), QString());
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(-30));
}

// With the bar on "Ver" the lists refuse to open a panel or to paste. Commands that need a line
// answer with a message when the list is empty.
TEST_F(GeneApplicationsTest, EditingWaitsForTheDocumentsActionAndEmptyListsAreTold)
{
    form->Comm_bar()->setTag(QStringLiteral("Ver"));
    for (const char* name : {"Apli_lvw", "Rela_lvw", "Vouc_lvw"}) {
        QTest::keyClick(list(name), Qt::Key_Insert);
        // The panel's name is built from the first four letters of the list's, so "Rela_lvw" leads
        // to "Rela_act".
        EXPECT_TRUE(find<QWidget>(form, QStringLiteral("%1_act").arg(QLatin1String(name).left(4)))->isHidden()) << name;
    }
    section->Apli_cmd(QStringLiteral("Pegar"));
    EXPECT_EQ(list("Apli_lvw")->topLevelItemCount(), 0);
    // What only shows a line needs one.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    // Showing a document is allowed under "Ver", so this command gets as far as looking for a line
    // and reports the empty list.
    section->Apli_cmd(QStringLiteral("VerComprobante"));
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    section->Vouc_cmd(QStringLiteral("VerComprobante"));
    form->Comm_bar()->setTag(QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    section->Rela_cmd(QStringLiteral("Abrir"));
    // "Abrir" would edit the selected line. With none to load, it stops at the message and the
    // panel stays closed.
    EXPECT_TRUE(find<QWidget>(form, "Rela_act")->isHidden());
}

TEST_F(GeneApplicationsTest, ARelatedDocumentBringsItsPendingLinesIntoTheGrid)
{
    // The fixture's rule for orders belongs to the invoice type, so the current document has to be
    // an invoice for PDZ to be admitted.
    carrier("Tcom_rgx", QString::number(invoice));
    auto* detail = list("Vaco_lvw");
    // A line placed in the value detail beforehand, so that its disappearance after the acceptance
    // can be seen.
    new QTreeWidgetItem(detail, QStringList{QStringLiteral("I")});

    section->Rela_cmd(QStringLiteral("Nuevo"));
    enterField("Rela", 0, QStringLiteral("PDZ"));
    EXPECT_EQ(field("Rela", 1)->text(), QStringLiteral("0001")); // the document's own point
    enterField("Rela", 2, QStringLiteral("5"));
    EXPECT_EQ(field("Rela", 2)->text(), QStringLiteral("00000005"));
    EXPECT_EQ(field("Rela", 8)->text(), QStringLiteral("PDZ000000050001"));
    // Box 9 holds the key of the document found and box 8 its code. Both go into the accepted
    // line.
    EXPECT_EQ(field("Rela", 9)->text(), QString::number(orderKey));
    find<QPushButton>(form, "Rela_acc_ok")->click();

    QTreeWidget* related = list("Rela_lvw");
    ASSERT_EQ(related->topLevelItemCount(), 1);
    EXPECT_EQ(related->topLevelItem(0)->text(RelaCol::Codigo), QStringLiteral("PDZ000000050001"));
    EXPECT_EQ(related->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(detail->topLevelItemCount(), 0); // the value detail is proposed again
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("ART1"));
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Quantity)), Decimal(3)); // what is pending
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(10));
    // The pasted line keeps the code and the item it came from. This is the link between a grid
    // line and its related document.
    EXPECT_EQ(cell(0, ArtiCol::Related), QStringLiteral("PDZ000000050001"));
    EXPECT_EQ(cell(0, ArtiCol::RelatedItem), QStringLiteral("1"));

    // A number with nothing the rules admit is emptied.
    enterField("Rela", 0, QStringLiteral("PDZ"));
    enterField("Rela", 2, QStringLiteral("77"));
    EXPECT_EQ(field("Rela", 2)->text(), QString());
    find<QPushButton>(form, "Rela_acc_nok")->click();

    // Removing the document takes its lines with it.
    related->topLevelItem(0)->setSelected(true);
    section->Rela_cmd(QStringLiteral("Eliminar"));
    EXPECT_EQ(related->topLevelItemCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
}

// A related document of another entity is taken, and the user is warned whose it is: where the
// rule takes any entity's documents and in the withholding areas. A rule for the entity's own
// documents does not find it; the entity's own document is taken without a word.
TEST_F(GeneApplicationsTest, ARelatedDocumentOfAnotherEntityIsTakenWithAWarning)
{
    carrier("Tcom_rgx", QString::number(invoice));
    // This entity belongs to no group of the customer, so its order is foreign under any reading
    // of the rule.
    const int stranger = document(order, "PDZ", "00000021", entity("A009"));
    struct Case {
        const char* what;
        const char* area;
        int ownEntityOnly;
        bool found;
    };
    // The second case keeps the rule limited to the entity's own documents, yet the order is
    // found: the withholding area overrides that limit. The third has the same rule in an ordinary
    // area and finds nothing.
    for (const Case& c : {Case{"a rule for any entity", "ZAP", 0, true}, Case{"a withholding area", "RTC", 1, true},
                          Case{"a rule for the entity's own documents", "ZAP", 1, false}}) {
        SCOPED_TRACE(c.what);
        run(QStringLiteral("update [TIPOCOMP_RELA] set enti_tcr = %1 where tcom_rgt = %2 and tcom_rgt_rela = %3")
                .arg(c.ownEntityOnly)
                .arg(invoice)
                .arg(order));
        find<QLabel>(form, "Atcm_fij")->setText(QLatin1String(c.area));
        section->areaConfigured();
        section->Rela_cmd(QStringLiteral("Nuevo"));
        enterField("Rela", 0, QStringLiteral("PDZ"));
        enterField("Rela", 2, QStringLiteral("5"));
        // The customer's own order is tried first in each round. No message is expected for it, so
        // the warning below can come from the stranger's order alone.
        EXPECT_EQ(field("Rela", 9)->text(), QString::number(orderKey));
        // The name in the warning is the one entity() gives, "CLIENTE" followed by the code.
        if (c.found)
            scriptedUi().expect(QStringLiteral("Atención, Corresponde a CLIENTE A009 !!"));
        enterField("Rela", 0, QStringLiteral("PDZ"));
        enterField("Rela", 2, QStringLiteral("21"));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(field("Rela", 2)->text(), c.found ? QStringLiteral("00000021") : QString());
        EXPECT_EQ(field("Rela", 9)->text(), c.found ? QString::number(stranger) : QString::number(orderKey));
        find<QPushButton>(form, "Rela_acc_nok")->click();
    }
}

// Vouchers are found by number while still usable, and their pending articles go into the grid
// with signs that depend on the item.
TEST_F(GeneApplicationsTest, AVoucherPastesItsPendingArticles)
{
    const int type = insert(QStringLiteral("insert into [TIPOVOUC_PRIN] (tvou_tvo, nomb_tvo) values ('VCZ', 'VOUCHER') "
                                           "returning tvou_rgt"));
    // Adds a voucher with two article lines and returns its key. The expiry is counted in days
    // from now, so the test does not age. The release is put into the statement without quotes,
    // which lets "null" arrive as a real null.
    const auto voucher = [&](const char* number, int days, const char* released) {
        const int key = insert(QStringLiteral("insert into [VOUCHERS_PRIN] (vouc_vou, tvou_rgt, nume_vou, "
                                              "fech_vou_venc, fech_vou_libe, punt_vou) values ('VCZ%1', %2, '%1', "
                                              "now() + interval '%3 days', %4, 5) returning vouc_rgt")
                                   .arg(QLatin1String(number))
                                   .arg(type)
                                   .arg(days)
                                   .arg(QLatin1String(released)));
        // Item 1 has quantity 1 at a price of 25 and item 2 has quantity 2 at no price. The
        // differing figures show which item each grid line came from.
        run(QStringLiteral("insert into [VOUCHERS_ARTI] (vouc_rgt, item_voa, arti_rgt, cant_voa, prec_voa, pend_voa) "
                           "values (%1, 1, %2, 1, 25, 1), (%1, 2, %2, 2, 0, 2)")
                .arg(key)
                .arg(article));
        return key;
    };
    const int live = voucher("00000007", 10, "null");
    voucher("00000008", -20, "null"); // expired more than 15 days ago

    section->Vouc_cmd(QStringLiteral("Nuevo"));
    // The expired voucher is typed without a type, and its number is emptied on leaving the box.
    enterField("Vouc", 1, QStringLiteral("8"));
    EXPECT_EQ(field("Vouc", 1)->text(), QString());
    enterField("Vouc", 0, QStringLiteral("VCZ"));
    enterField("Vouc", 1, QStringLiteral("7"));
    EXPECT_EQ(field("Vouc", 1)->text(), QStringLiteral("00000007"));
    // A voucher's code joins its type and its number, with no point as documents have.
    EXPECT_EQ(field("Vouc", 3)->text(), QStringLiteral("VCZ00000007"));
    EXPECT_EQ(field("Vouc", 4)->text(), QString::number(live));
    EXPECT_EQ(field("Vouc", 5)->text(), QStringLiteral("-5")); // not released: points negated
    find<QPushButton>(form, "Vouc_acc_ok")->click();

    QTreeWidget* vouchers = list("Vouc_lvw");
    ASSERT_EQ(vouchers->topLevelItemCount(), 1);
    EXPECT_EQ(vouchers->topLevelItem(0)->text(VoucCol::Codigo), QStringLiteral("VCZ00000007"));
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Quantity)), Decimal(1)); // item 1 releases the voucher
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(25));
    EXPECT_EQ(Valr_mon(cell(1, ArtiCol::Quantity)), Decimal(-2)); // the others are consumed
    EXPECT_EQ(cell(1, ArtiCol::Voucher), QStringLiteral("VCZ00000007"));
    EXPECT_EQ(cell(1, ArtiCol::VoucherItem), QStringLiteral("2"));
    find<QPushButton>(form, "Vouc_acc_nok")->click();

    vouchers->topLevelItem(0)->setSelected(true);
    section->Vouc_cmd(QStringLiteral("Eliminar"));
    EXPECT_EQ(vouchers->topLevelItemCount(), 0);
    // Both lines leave the grid with the voucher they were pasted from.
    EXPECT_EQ(grid()->rowCount(), 0);
}

// The account box mirrors the adjustment line: gaining focus loads the line's account, and leaving
// it completes, names and stores the typed one.
TEST_F(GeneApplicationsTest, TheAdjustmentAccountIsWrittenIntoTheAdjustmentLine)
{
    run(QStringLiteral(
        "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1110000000', 'AJUSTES', 'F')"));
    section->Apli_cmd(QStringLiteral("Pegar"));
    // There has to be an adjustment line first, since the account is read from it and written back
    // to it.
    ASSERT_EQ(grid()->rowCount(), 1);
    QLineEdit* account = find<QLineEdit>(form, "Cuen_trb_ajus");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(account, &in);
    EXPECT_EQ(account->text(), cell(0, ArtiCol::Account));
    // Three digits are typed and the account is found as 1110000000, filled with zeros on the
    // right to ten digits.
    account->setText(QStringLiteral("111"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(account, &out);
    EXPECT_EQ(find<QLineEdit>(form, "Nomb_trb_ajus")->text(), QStringLiteral("AJUSTES"));
    EXPECT_EQ(cell(0, ArtiCol::Account), QStringLiteral("1110000000"));
}

// The document is opened by the key kept in the line. A key that leads nowhere must leave the
// number of open forms as it was.
TEST_F(GeneApplicationsTest, VerComprobanteOpensTheAppliedDocumentByItsKey)
{
    section->Apli_cmd(QStringLiteral("Pegar"));
    QTreeWidget* lines = list("Apli_lvw");
    // The line of a document deleted since the paste opens nothing.
    lines->setCurrentItem(lines->topLevelItem(0));
    lines->topLevelItem(0)->setText(ApliCol::Clave, QStringLiteral("999999"));
    section->Apli_cmd(QStringLiteral("VerComprobante"));
    // Pending events are run first, so that a form opened with a delay would be counted too.
    pump();
    EXPECT_EQ(frame->findChildren<FrmGENE*>().size(), 1);

    lines->topLevelItem(0)->setText(ApliCol::Clave, QString::number(inv1));
    section->Apli_cmd(QStringLiteral("VerComprobante"));
    pump();
    FrmGENE* shown = nullptr;
    // Both forms live under the same frame, so the new one is recognised by not being the test's
    // own form.
    for (FrmGENE* f : frame->findChildren<FrmGENE*>())
        if (f != form)
            shown = f;
    ASSERT_TRUE(shown);
    // The applied document opens for viewing, and its area and number show that it was loaded from
    // the key.
    EXPECT_EQ(shown->action(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLabel>(shown, "Atcm_fij")->text(), QStringLiteral("ZAP"));
    EXPECT_EQ(find<QLineEdit>(shown, "Nume_trb")->text(), QStringLiteral("00000001"));
}

// The paste goes through each admitted order with something pending, listing it, bringing its
// article lines and adding its detail text to the document's.
TEST_F(GeneApplicationsTest, RelatedPasteListsTheAdmittedDocumentsAndTheirPendingLines)
{
    carrier("Tcom_rgx", QString::number(invoice));
    // The trailing space matters: the order's text is appended directly, which gives "NOTA DEL
    // PEDIDO".
    carrier("Deta_trb", QStringLiteral("NOTA "));
    run(QStringLiteral("update [COMPROBA_DETA] set deta_cod = 'DEL PEDIDO' where comp_rgt = %1").arg(orderKey));
    // A second order with nothing pending is not offered.
    const int done = document(order, "PDZ", "00000006", customer);
    // Same article, quantity and price as the first order, but with 0 pending. The pending
    // quantity is thus what keeps this order out.
    run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, pend_coa) "
                       "values (%1, 1, %2, 5, 10, 0)")
            .arg(done)
            .arg(article));
    section->Rela_cmd(QStringLiteral("Pegar"));
    QTreeWidget* related = list("Rela_lvw");
    ASSERT_EQ(related->topLevelItemCount(), 1);
    // The base and determined amounts come as 0,00 and not blank, since a paste determines
    // nothing.
    EXPECT_EQ(row(related->topLevelItem(0), RelaCol::Count),
              (QStringList{"PDZ", "0001", "00000005", "", "", "0,00", "0,00", "", "PDZ000000050001",
                           QString::number(orderKey)}));
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Pending)), Decimal(3));
    EXPECT_EQ(find<QLineEdit>(form, "Deta_trb")->text(), QStringLiteral("NOTA DEL PEDIDO"));
}

// Stores a receipt with its three kinds of links directly in the tables, loads it through the
// header and compares the lists line by line.
TEST_F(GeneApplicationsTest, ASavedDocumentShowsItsApplicationsRelationsAndVouchers)
{
    const int saved = document(receipt, "RCZ", "00000010", customer);
    // An invoice shows in "Debe", a credit note in "Haber", a document of a type without current
    // account in neither.
    const int note = insert(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where comp_com = 'NCZ000000020001'"));
    // The three applied amounts are stored without a sign. The side they appear on comes from the
    // type of the applied document, here 1, -1 and 0.
    run(QStringLiteral("insert into [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) "
                       "values (%1, 1, %2, 1, 40), (%1, 2, %3, 1, 30), (%1, 3, %4, 1, 25)")
            .arg(saved)
            .arg(inv1)
            .arg(note)
            .arg(orderKey));
    run(QStringLiteral("insert into [COMPRELA_PRIN] (comp_rgt, item_cor, comp_rgt_rela, tipo_cor_clas, impo_cor_base, "
                       "impo_cor_dete) values (%1, 1, %2, 'ABC', 500, 8.75)")
            .arg(saved)
            .arg(orderKey));
    const int type = insert(QStringLiteral("insert into [TIPOVOUC_PRIN] (tvou_tvo, nomb_tvo) values ('VCZ', 'VOUCHER') "
                                           "returning tvou_rgt"));
    const int voucher = insert(QStringLiteral("insert into [VOUCHERS_PRIN] (vouc_vou, tvou_rgt, nume_vou) "
                                              "values ('VCZ00000009', %1, '00000009') returning vouc_rgt")
                                   .arg(type));
    run(QStringLiteral("insert into [COMPVOUC_PRIN] (comp_rgt, item_cob, vouc_rgt) values (%1, 1, %2)")
            .arg(saved)
            .arg(voucher));

    // Leaving the number in "Ver" loads the document through the header, as the form does.
    form->Acci_mar(QStringLiteral("Ver"));
    form->Inicial_frm()->setEnabled(true);
    chooseType("RCZ");
    find<QWidget>(form, "Emis_frm")->show(); // the type is numbered by point
    // The number is given unpadded, as a user would type it, and has to find 00000010.
    carrier("Nume_trb", QStringLiteral("10"));
    auto* header = form->findChild<GeneHeader*>();
    ASSERT_TRUE(header);
    header->Comp_crg();
    // Stops the test if another document or none was loaded, because the lists below would then
    // say nothing about this one.
    ASSERT_EQ(header->documentKey(), saved);
    QTreeWidget* lines = list("Apli_lvw");
    ASSERT_EQ(lines->topLevelItemCount(), 3);
    // The instalment's due date is read from the applied invoice, while 40,00 is what this receipt
    // applied. The pending columns, filled by a paste, stay blank for a saved document.
    EXPECT_EQ(row(lines->topLevelItem(0), 12), (QStringList{"FAZ", "0001", "00000001", "", "1", "10/01/2026", "40,00",
                                                            "", "", "", "", QString::number(inv1)}));
    EXPECT_EQ(row(lines->topLevelItem(1), 12), (QStringList{"NCZ", "0001", "00000002", "", "1", "20/01/2026", "",
                                                            "30,00", "", "", "", QString::number(note)}));
    // The order has no due items, so its date is blank, and its type has sign 0, so the stored 25
    // appears on neither side.
    EXPECT_EQ(row(lines->topLevelItem(2), 12),
              (QStringList{"PDZ", "0001", "00000005", "", "1", "", "", "", "", "", "", QString::number(orderKey)}));
    EXPECT_EQ(lines->topLevelItem(0)->checkState(0), Qt::Checked);
    ASSERT_EQ(list("Rela_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(list("Rela_lvw")->topLevelItem(0), RelaCol::Count),
              (QStringList{"PDZ", "0001", "00000005", "", "ABC", "500,00", "8,75", "", "PDZ000000050001",
                           QString::number(orderKey)}));
    ASSERT_EQ(list("Vouc_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(list("Vouc_lvw")->topLevelItem(0), VoucCol::Count),
              (QStringList{"VCZ", "00000009", "", "VCZ00000009", QString::number(voucher), ""}));

    // Clearing empties the lists without touching the database, which leaves the form ready for
    // another document.
    section->clearDocument();
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    EXPECT_EQ(list("Vouc_lvw")->topLevelItemCount(), 0);
}

// A receipt may be applied against itself. Its line has no pending amount to be measured by, so
// the document's total takes that place.
TEST_F(GeneApplicationsTest, ALineNamingTheDocumentItselfIsLimitedByItsTotal)
{
    // Without this rule the receipt type would not be admitted in the panel, as the fixture allows
    // it invoices and credit notes.
    rule(receipt, receipt);
    chooseType("RCZ");
    // The type's own settings, as its choice leaves them.
    carrier("Tcom_rgx", QString::number(receipt));
    carrier("Ccte_trb", QStringLiteral("-1"));
    carrier("Emis_trb", QStringLiteral("0001"));
    // This is the number typed below as 99. The match in type, point and number is what makes the
    // line the document's own.
    carrier("Nume_trb", QStringLiteral("00000099"));
    carrier("Tota_trb", QStringLiteral("200"));

    section->Apli_cmd(QStringLiteral("Nuevo"));
    enterField("Apli", 0, QStringLiteral("RCZ"));
    enterField("Apli", 1, QStringLiteral("0001"));
    enterField("Apli", 2, QStringLiteral("99"));
    EXPECT_EQ(field("Apli", 4)->text(), QStringLiteral("1"));
    enterField("Apli", 4, QStringLiteral("1"));
    // Nothing of it is pending yet: the total with the type's sign is proposed.
    EXPECT_EQ(field("Apli", 7)->text(), QStringLiteral("200,00"));
    // The type's sign is -1, so the 200 goes to the credit and the debit is closed.
    EXPECT_FALSE(field("Apli", 6)->isEnabled());
    scriptedUi().expect(QStringLiteral("Importe Superior al Permitido !!"));
    enterField("Apli", 7, QStringLiteral("250"));
    // The refused 250 gives way to the limit, written here without decimals. The accepted line
    // shows it through the mask as 200,00.
    EXPECT_EQ(field("Apli", 7)->text(), QStringLiteral("200"));
    find<QPushButton>(form, "Apli_acc_ok")->click();
    ASSERT_EQ(list("Apli_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(list("Apli_lvw")->topLevelItem(0)->text(ApliCol::Clave), QStringLiteral("0"));
    EXPECT_EQ(list("Apli_lvw")->topLevelItem(0)->text(ApliCol::Haber), QStringLiteral("200,00"));
}

// In a withholding area the related documents do not bring their articles. Their determined
// amounts are added up into one grid line instead.
TEST_F(GeneApplicationsTest, WithholdingAreasCarryTheDeterminedAmountsAsTheOneArticleLine)
{
    find<QLabel>(form, "Atcm_fij")->setText(QStringLiteral("RTC"));
    section->areaConfigured();
    carrier("Tcom_rgx", QString::number(invoice));
    EXPECT_FALSE(find<QWidget>(form, "Rela_frm(5)")->isHidden());
    grid()->insertRow(0);
    // A line already in the grid, which has to be gone once the determined amounts are written.
    grid()->setItem(0, ArtiCol::Code, new QTableWidgetItem(QStringLiteral("OTRO")));

    section->Rela_cmd(QStringLiteral("Nuevo"));
    // The same order is accepted twice with different amounts, and both lines stay in the list.
    // Their sum, 8.75 + 1.25 = 10, becomes the price of the article line, whose quantity is left
    // blank.
    for (const char* determined : {"8,75", "1,25"}) {
        enterField("Rela", 0, QStringLiteral("PDZ"));
        enterField("Rela", 2, QStringLiteral("5"));
        enterField("Rela", 6, QLatin1String(determined));
        find<QPushButton>(form, "Rela_acc_ok")->click();
    }
    ASSERT_EQ(list("Rela_lvw")->topLevelItemCount(), 2);
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("ART1"));
    EXPECT_EQ(cell(0, ArtiCol::Quantity), QString());
    EXPECT_EQ(Valr_mon(cell(0, ArtiCol::Price)), Decimal(10));
}

// This command works the other way round from a paste: the lines are in the grid already and get
// linked to a pending order line of the same article.
TEST_F(GeneApplicationsTest, PegarExistenciasLinksTheGridsLinesToTheNewestPendingLine)
{
    carrier("Tcom_rgx", QString::number(invoice));
    const int newer = document(order, "PDZ", "00000011", customer);
    // Both orders have the article pending. The date of 1 February makes this one newer than the
    // fixture's, dated 2 January.
    run(QStringLiteral("update [COMPROBA_PRIN] set fech_com = '2026-02-01' where comp_rgt = %1").arg(newer));
    // Item 4 and price 12 differ from the older order's item 1 and price 10, so a link to the
    // wrong order would show.
    run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, pend_coa) "
                       "values (%1, 4, %2, 2, 12, 2)")
            .arg(newer)
            .arg(article));
    // Two lines of the same article and one whose code matches nothing pending.
    for (const char* code : {"ART1", "ART1", "OTRO"}) {
        const int r = grid()->rowCount();
        grid()->insertRow(r);
        grid()->setItem(r, ArtiCol::Code, new QTableWidgetItem(QLatin1String(code)));
    }
    section->Rela_cmd(QStringLiteral("PegarExistencias"));
    QTreeWidget* related = list("Rela_lvw");
    // Both ART1 lines point to the same order, which is listed once.
    ASSERT_EQ(related->topLevelItemCount(), 1);
    EXPECT_EQ(related->topLevelItem(0)->text(RelaCol::Clave), QString::number(newer));
    for (int r : {0, 1}) {
        EXPECT_EQ(cell(r, ArtiCol::Related), QStringLiteral("PDZ000000110001")) << r;
        EXPECT_EQ(cell(r, ArtiCol::RelatedItem), QStringLiteral("4"));
        EXPECT_EQ(cell(r, ArtiCol::Price), QStringLiteral("12"));
    }
    EXPECT_EQ(cell(2, ArtiCol::Related), QString());
    // Linking fills in existing lines and adds none, and the unmatched line stays in place without
    // a link.
    EXPECT_EQ(grid()->rowCount(), 3);
}

// Loads a saved document and then adds the same lines as if typed. Text and alignment have to
// agree, because the two kinds of line take different paths into the grid.
TEST_F(GeneApplicationsTest, AReopenedDocumentsLinesShowAsTypedOnes)
{
    // The quantity and price masks are shared settings as well. SetUp does not keep them, so this
    // test saves them and restores them at its end.
    const QString quantityMask = inicio().Fecn_par, priceMask = inicio().Fepr_par;
    inicio().Fecn_par = QStringLiteral("######0.00");
    inicio().Fepr_par = QStringLiteral("#,##0.0000");
    const int saved = document(receipt, "RCZ", "00000010", customer);
    // The second line is all zeros, to compare how an empty quantity and price are shown on both
    // paths.
    run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, pend_coa) "
                       "values (%1, 1, %2, 5, 1234.5, 0), (%1, 2, %2, 0, 0, 0)")
            .arg(saved)
            .arg(article));
    run(QStringLiteral("insert into [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) "
                       "values (%1, 1, 10, 10, '2026-03-01')")
            .arg(saved));
    form->Acci_mar(QStringLiteral("Abrir"));
    form->Inicial_frm()->setEnabled(true);
    chooseType("RCZ");
    find<QWidget>(form, "Emis_frm")->show();
    carrier("Nume_trb", QStringLiteral("10"));
    form->findChild<GeneHeader*>()->Comp_crg();
    ASSERT_EQ(grid()->rowCount(), 2);
    // The same lines typed, below the reopened ones.
    for (const auto& [quantity, price] :
         {std::pair{Decimal(5), Valr_mon(QStringLiteral("1234,5"))}, {Decimal(), Decimal()}}) {
        ArticleRow typed;
        typed.quantity = quantity;
        typed.price = price;
        // No cell is current when Arti_ren runs, so the new rows follow the reopened ones and
        // become rows 2 and 3.
        grid()->setCurrentCell(-1, -1);
        Arti_ren(grid(), QStringLiteral("Nuevo"), typed);
    }
    ASSERT_EQ(grid()->rowCount(), 4);
    for (int r : {0, 1})
        for (int c : {ArtiCol::Quantity, ArtiCol::Price}) {
            // Rows 0 and 1 are the reopened lines and rows 2 and 3 their typed twins, hence the
            // distance of two.
            EXPECT_EQ(cell(r, c), cell(r + 2, c)) << r << " " << c;
            EXPECT_EQ(grid()->item(r, c)->textAlignment(), grid()->item(r + 2, c)->textAlignment()) << r << " " << c;
        }
    // 1234.5 under the mask "#,##0.0000" gives four decimals, with a point for the thousands and a
    // comma for the decimals.
    EXPECT_EQ(cell(0, ArtiCol::Price), QStringLiteral("1.234,5000"));
    EXPECT_EQ(grid()->item(0, ArtiCol::Price)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
    // The due dates' numbers and amounts stand to the right, as their headings say.
    auto* dues = find<QTableWidget>(form, "Venc_hoj");
    for (int c : {0, 2})
        EXPECT_EQ(dues->item(0, c)->textAlignment() & Qt::AlignRight, Qt::AlignRight) << c;
    inicio().Fecn_par = quantityMask;
    inicio().Fepr_par = priceMask;
}

// A "+" typed in a box opens its search where it has one, and while the text still ends in "+" the
// check on leaving is held back.
TEST_F(GeneApplicationsTest, APlusSearchesTheFieldsThatHaveASearchAndHoldsTheirCheck)
{
    struct Search {
        QString type, origin, filter;
    };
    QList<Search> searches;
    const auto saved = lookupWindows().searchModeless;
    // The search window is replaced by a recorder. It refers to a local list, so the previous
    // handler must be back in place before this test ends.
    lookupWindows().searchModeless = [&](const QString& type, QWidget* origin, const QString& filter) {
        searches.append({type, origin->objectName(), filter});
    };
    section->Apli_cmd(QStringLiteral("Nuevo"));
    // The boxes get "F+" or "+" typed key by key. Of the seven tried in the two panels, three
    // start a search.
    for (int i : {0, 2, 3, 8, 13})
        QTest::keyClicks(field("Apli", i), QStringLiteral("F+"));
    section->Apli_pnl(false);
    section->Vouc_cmd(QStringLiteral("Nuevo"));
    for (int i : {0, 1})
        QTest::keyClicks(field("Vouc", i), QStringLiteral("+"));
    lookupWindows().searchModeless = saved;

    ASSERT_EQ(searches.size(), 3);
    EXPECT_EQ(searches[0].type, QStringLiteral("TCOM"));
    EXPECT_EQ(searches[0].origin, QStringLiteral("Apli_dat(0)"));
    EXPECT_TRUE(searches[0].filter.contains(QStringLiteral("r.tcom_rgt = %1").arg(receipt)));
    EXPECT_EQ(searches[1].type, QStringLiteral("COMP"));
    // The document search is narrowed by what the type box holds at that moment, which is the "F+"
    // typed there earlier.
    EXPECT_TRUE(searches[1].filter.contains(QStringLiteral("v.tcom_tcm = 'F+'")));
    EXPECT_TRUE(searches[2].type.startsWith(QStringLiteral("<Código |<Descripción")));
    EXPECT_TRUE(searches[2].filter.contains(QStringLiteral("like #tecl#")));

    // Leaving a field that still holds the "+" checks nothing.
    section->Vouc_pnl(false);
    section->Apli_cmd(QStringLiteral("Nuevo"));
    enterField("Apli", 0, QStringLiteral("XX+"));
    EXPECT_EQ(field("Apli", 0)->text(), QStringLiteral("XX+"));
    // The same unknown type without the "+" is checked on leaving and emptied, which shows that
    // the sign alone held the check back.
    enterField("Apli", 0, QStringLiteral("XX"));
    EXPECT_EQ(field("Apli", 0)->text(), QString());
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// A document "Pegar" no longer offers (paid, or applied meanwhile by another document) is told
// when its number or its amount is typed, never emptied without a word.
TEST_F(GeneApplicationsTest, ADocumentThePasteNoLongerOffersIsTold)
{
    section->Apli_cmd(QStringLiteral("Nuevo"));
    enterField("Apli", 0, QStringLiteral("FAZ"));
    enterField("Apli", 1, QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral("Comprobante Inexistente o Sin Saldo Pendiente !!"));
    // Invoice 00000004 belongs to the customer, but its single instalment has 0 pending.
    enterField("Apli", 2, QStringLiteral("4"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(field("Apli", 2)->text(), QString());

    enterField("Apli", 2, QStringLiteral("1"));
    enterField("Apli", 4, QStringLiteral("1"));
    EXPECT_EQ(field("Apli", 6)->text(), QStringLiteral("100,00"));
    // The instalment is settled after the panel proposed its 100. The check of the amount
    // therefore has to ask the database again and cannot rely on what was shown.
    run(QStringLiteral("update [COMPVENC_PRIN] set pend_coc = 0 where comp_rgt = %1 and item_coc = 1").arg(inv1));
    scriptedUi().expect(QStringLiteral("El Comprobante No Tiene Saldo Pendiente para Aplicar !!"));
    enterField("Apli", 6, QStringLiteral("100"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(field("Apli", 6)->text(), QString());

    // The instalment box has its own message for the same situation, so the user learns which
    // entry is at fault.
    scriptedUi().expect(QStringLiteral("Cuota Inexistente o Sin Saldo Pendiente !!"));
    enterField("Apli", 4, QStringLiteral("1"));
    EXPECT_TRUE(scriptedUi().allShown());
}

// An applied or a related amount typed with a comma and a point mixed up, an exponent, letters or
// a decimal more than its column holds is told as it is left and again at the acceptance, stays as
// typed and adds no line; a good one is the line's.
TEST_F(GeneApplicationsTest, AnAmountIsTakenAsItReadsWholeOrAddsNoLine)
{
    // The related amounts are typed in a withholding area.
    const auto withholding = [&] {
        // Does nothing when the area is already a withholding one. The applications box comes
        // first in the table because the area is not set back afterwards.
        if (find<QLabel>(form, "Atcm_fij")->text() == QLatin1String("RTC"))
            return;
        find<QLabel>(form, "Atcm_fij")->setText(QStringLiteral("RTC"));
        section->areaConfigured();
    };
    // One entry for each amount box: where it is typed, the caption its messages start with, the
    // list column it ends in, what "50" looks like there, and how many decimals the column holds.
    const struct {
        const char* prefix;
        int box;
        const char* caption;
        int column;
        const char* stored;
        const char* tooFine; // a decimal more than the column holds
        int decimals;
        // Fills the panel up to the point where the amount can be typed. It runs again for each
        // text, as the panel is opened anew each time.
        std::function<void()> open;
        const char* fine = nullptr; // more decimals than the mask shows: listed as typed
    } boxes[] = {
        {"Apli", 6, "Debe", ApliCol::Debe, "50,00", "0,00005", 4,
         [&] {
             carrier("Tcom_rgx", QString::number(receipt));
             enterField("Apli", 0, QStringLiteral("FAZ"));
             enterField("Apli", 1, QStringLiteral("0001"));
             enterField("Apli", 2, QStringLiteral("1"));
             enterField("Apli", 4, QStringLiteral("1"));
         },
         "12,345"},
        {"Rela", 5, "Imp. Base", RelaCol::Base, "50,00", "0,005", 2,
         [&] {
             withholding();
             carrier("Tcom_rgx", QString::number(invoice));
             enterField("Rela", 0, QStringLiteral("PDZ"));
             enterField("Rela", 2, QStringLiteral("5"));
         }},
        {"Rela", 6, "Imp. Determ.", RelaCol::Dete, "50,00", "12,345", 2,
         [&] {
             withholding();
             carrier("Tcom_rgx", QString::number(invoice));
             enterField("Rela", 0, QStringLiteral("PDZ"));
             enterField("Rela", 2, QStringLiteral("5"));
         }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        const QString prefix = QLatin1String(b.prefix);
        QTreeWidget* lines = list((b.prefix + std::string("_lvw")).c_str());
        // Four bad texts, a good one and, where the box has one, an amount finer than the mask. A
        // box without the last supplies a null pointer, which is skipped.
        for (const char* typed : {"1,234.56", "1e5", "abc", b.tooFine, "50", b.fine}) {
            if (!typed)
                continue;
            SCOPED_TRACE(typed);
            // The comparison with b.fine is between pointers, not texts. It works because the loop
            // takes that very pointer from the table; the same holds for b.tooFine below.
            const bool bad = QLatin1String(typed) != QLatin1String("50") && typed != b.fine;
            const QString told =
                QString::fromUtf8(b.caption)
                + (typed == b.tooFine ? QStringLiteral(" no Puede Tener Más de %1 Decimales !!").arg(b.decimals)
                                      : QStringLiteral(" no es un Número Válido !!"));
            // Accepted lines stay in the list from one text to the next, so the result is measured
            // against this count, which is also the index of the line to be added.
            const int before = lines->topLevelItemCount();
            if (prefix == QLatin1String("Apli"))
                section->Apli_cmd(QStringLiteral("Nuevo"));
            else
                section->Rela_cmd(QStringLiteral("Nuevo"));
            b.open();
            if (bad)
                scriptedUi().expect(told);
            enterField(b.prefix, b.box, QLatin1String(typed));
            EXPECT_TRUE(scriptedUi().allShown());
            if (bad) {
                EXPECT_EQ(field(b.prefix, b.box)->text(), QLatin1String(typed));
                // The message was used up when the box was left. The acceptance checks the amount
                // again and has to show it a second time.
                scriptedUi().expect(told);
            }
            find<QPushButton>(form, prefix + QStringLiteral("_acc_ok"))->click();
            pump();
            EXPECT_TRUE(scriptedUi().allShown());
            if (bad) {
                EXPECT_EQ(lines->topLevelItemCount(), before);
            } else {
                ASSERT_EQ(lines->topLevelItemCount(), before + 1);
                // "50" is listed through the mask as 50,00. The finer 12,345 is listed as typed,
                // because rounding it to two decimals would hide part of the amount.
                EXPECT_EQ(lines->topLevelItem(before)->text(b.column),
                          QLatin1String(typed == b.fine ? b.fine : b.stored));
            }
            // After a refusal the panel is still open with the bad text, and after an acceptance
            // it is open for the next line. Cancelling closes it in both cases before the next
            // round.
            find<QPushButton>(form, prefix + QStringLiteral("_acc_nok"))->click();
            pump();
        }
    }
}

} // namespace
} // namespace velmor::test
