// The article lines of the document form: a line typed into the panel and accepted, a free-text
// line, the row writer's places and cells, the batch text, and the totals the lines give.
#include "documents/FrmGENE.h"
#include "documents/genearticles.h"
#include "documents/logic/articlelines.h"

#include "core/values.h"
#include "framework/combos.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "support/masterform.h"

#include "articlefixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(ArticleLines, CellsOfTheRowWriter)
{
    const LineMasks m{.quantity = QStringLiteral("######0.00"), .price = QStringLiteral("########0.000")};
    struct Case {
        const char* quantity;
        const char* price;
        const char* bonus;
        const char* cost;
        QStringList cells; // quantity, price, bonus, cost
    };
    const QList<Case> cases = {
        {"2", "100", "10", "3.5", {"2,00", "100,000", "10", "3,500"}},
        {"0", "0", "0", "0", {"", "", "0", ""}},
        {"1.5", "1234.5678", "12.5", "0", {"1,50", "1234,568", "12,5", ""}},
    };
    for (const Case& c : cases) {
        const GridLine line{.type = QStringLiteral("MER"),
                            .quantity = dec(c.quantity),
                            .price = dec(c.price),
                            .bonus = dec(c.bonus),
                            .cost = dec(c.cost),
                            .related = QStringLiteral("FA00000001"),
                            .batches = QStringLiteral("[\tL1\t2]")};
        const QStringList cells = Arti_cel(line, m);
        ASSERT_EQ(cells.size(), int(ArtiCol::Count));
        EXPECT_EQ((QStringList{cells[4], cells[5], cells[11], cells[12]}), c.cells) << c.quantity;
        EXPECT_EQ(cells[ArtiCol::Related], QStringLiteral("FA00000001"));
        EXPECT_EQ(cells[ArtiCol::Batches], QStringLiteral("[\tL1\t2]"));
        EXPECT_EQ(Arti_lin(cells).quantity, Valr_mon(cells[4]));
    }
}

TEST(ArticleLines, BatchesPackAndUnpack)
{
    const QList<QStringList> rows = {{"", "L1", "2"}, {"", "", "5"}, {"X", "L3", ""}};
    const QString text = Traz_txt(rows);
    EXPECT_EQ(text, QStringLiteral("[\tL1\t2][X\tL3\t]"));
    EXPECT_EQ(Traz_fil(text), (QList<QStringList>{{"", "L1", "2"}, {"X", "L3", ""}}));
    EXPECT_TRUE(Traz_txt({{"", "", ""}}).isEmpty());
    EXPECT_TRUE(Traz_fil(QString()).isEmpty());
}

TEST(ArticleLines, QuantityRulesAndLocks)
{
    EXPECT_EQ(Cant_pla(Decimal(0), false), Decimal(1));
    EXPECT_EQ(Cant_pla(Decimal(0), true), Decimal(0));
    EXPECT_EQ(Cant_pla(Decimal(3), false), Decimal(3));
    EXPECT_EQ(Cant_esc(Decimal(3), false), Decimal(1));
    EXPECT_EQ(Cant_esc(Decimal(3), true), Decimal(3));
    const LineLocks locks = Arti_res(QStringLiteral("CNT,PRC"));
    EXPECT_TRUE(locks.quantity && locks.price && !locks.type && !locks.code);
    EXPECT_EQ(Arti_lug(QString()), RowPlace::Append);
    EXPECT_EQ(Arti_lug(QStringLiteral("Insertar")), RowPlace::Insert);
    EXPECT_EQ(Arti_lug(QStringLiteral("Abrir")), RowPlace::Over);
}

class GeneArticles : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ARTICULO_ENTI", "ARTICULO_CODI", "ARTICULO_PRIN", "TIPOARTI_PRIN"});
        saved = inicio();
        inicio().Fevl_par = QStringLiteral("########0.00");
        inicio().Fepr_par = QStringLiteral("########0.00");
        inicio().Fecn_par = QStringLiteral("######0.00");
        articles::type(QStringLiteral("MER"), QStringLiteral("MERCADERIAS"));
        articles::article(QStringLiteral("MER"), QStringLiteral("A1"), QStringLiteral("ARTICULO UNO"));
        Abre_prs(QStringLiteral("RAAA"));
        pump();
        f = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
        ASSERT_TRUE(f);
        settle(f);
        section = f->findChild<velmor::GeneArticles*>();
        ASSERT_TRUE(section);
        // The controls of the other sections the totals read, where the form does not carry them yet.
        holder = new QWidget(f);
        new QVBoxLayout(holder);
        holder->hide();
        for (const char* name : {"Subt_trb", "Desc_trb", "Desc_trb_porc", "Tota_trb", "Tota_trb_fren", "Punt_trb"})
            if (!f->findChild<QLineEdit*>(QLatin1String(name)))
                Ctrl_new<QLineEdit>(holder, QLatin1String(name));
        for (const char* name : {"Impu_lvw", "Vaco_lvw"})
            if (!f->findChild<QTreeWidget*>(QLatin1String(name)))
                Ctrl_new<QTreeWidget>(holder, QLatin1String(name))->setColumnCount(19);
        auto* iva = new QTreeWidgetItem(find<QTreeWidget>(f, "Impu_lvw"),
                                        QStringList{"IVA", "I.V.A.", "", "21,00", "", "G,", "", "", "0,00"});
        iva->setCheckState(0, Qt::Unchecked);
        f->Acci_mar(QStringLiteral("Nuevo"));
        f->Datos()->setEnabled(true);
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
        grid = find<QTableWidget>(f, "Arti_hoj_comp");
    }
    void TearDown() override
    {
        inicio().Fevl_par = saved.Fevl_par;
        inicio().Fepr_par = saved.Fepr_par;
        inicio().Fecn_par = saved.Fecn_par;
        FormTest::TearDown();
    }

    QLineEdit* field(int i) const { return find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(i)); }
    void command(const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Arti_bar")->actions())
            if (a->data().toString() == word) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no button " << word.toStdString();
    }
    // Types into a panel field and leaves it for the next one, as the user does.
    void fill(int i, const QString& text)
    {
        QLineEdit* box = field(i);
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        type(f, box->objectName(), text);
        find<QPushButton>(f, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
        pump();
    }
    // A line as the panel takes it: type, code (looked up), quantity, price, bonus, then " V".
    void line(const QString& type, const QString& code, const QString& quantity, const QString& price,
              const QString& bonus)
    {
        fill(ArtiCol::Type, type);
        if (!code.isEmpty())
            fill(ArtiCol::Code, code);
        fill(ArtiCol::Quantity, quantity);
        fill(ArtiCol::Price, price);
        fill(ArtiCol::Bonus, bonus);
        find<QPushButton>(f, "Arti_acc_ok")->click();
        pump();
    }
    QString cell(int row, int column) const
    {
        return grid->item(row, column) ? grid->item(row, column)->text() : QString();
    }
    QString text(const char* name) const { return find<QLineEdit>(f, name)->text(); }
    // A control of another section the test needs: the form's own when it has one.
    template <class W>
    W* own(const char* name)
    {
        if (W* w = f->findChild<W*>(QLatin1String(name)))
            return w;
        return Ctrl_new<W>(holder, QLatin1String(name));
    }
    void send(QWidget* w, Qt::Key k, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }

    StartParams saved;
    FrmGENE* f = nullptr;
    velmor::GeneArticles* section = nullptr;
    QWidget* holder = nullptr;
    QTableWidget* grid = nullptr;
};

TEST_F(GeneArticles, ALineTypedAndAcceptedGivesTheTotal)
{
    command(QStringLiteral("Nuevo"));
    ASSERT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(barTag(find<QToolBar>(f, "Arti_bar")), QStringLiteral("Nuevo"));

    field(ArtiCol::TaxCategory)->setText(QStringLiteral("G"));
    fill(ArtiCol::Type, QStringLiteral("MER"));
    fill(ArtiCol::Code, QStringLiteral("A1"));
    EXPECT_EQ(field(ArtiCol::Name)->text(), QStringLiteral("ARTICULO UNO"));
    EXPECT_FALSE(field(ArtiCol::Key)->text().isEmpty());
    fill(ArtiCol::Quantity, QStringLiteral("2"));
    EXPECT_EQ(field(ArtiCol::Quantity)->text(), QStringLiteral("2,00"));
    EXPECT_EQ(field(ArtiCol::Pending)->text(), QStringLiteral("2,00"));
    field(ArtiCol::TaxCategory)->setText(QStringLiteral("G"));
    fill(ArtiCol::Price, QStringLiteral("100"));
    fill(ArtiCol::Bonus, QStringLiteral("10"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    pump();

    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Type), QStringLiteral("MER"));
    EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("A1"));
    EXPECT_EQ(cell(0, ArtiCol::Name), QStringLiteral("ARTICULO UNO"));
    EXPECT_EQ(cell(0, ArtiCol::Quantity), QStringLiteral("2,00"));
    EXPECT_EQ(cell(0, ArtiCol::Price), QStringLiteral("100,00"));
    EXPECT_EQ(cell(0, ArtiCol::Bonus), QStringLiteral("10"));
    EXPECT_EQ(cell(0, ArtiCol::TaxCategory), QStringLiteral("G"));
    // After "Nuevo" the panel stays open for the next line, its fields 0 to 14 emptied.
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    EXPECT_TRUE(field(ArtiCol::Code)->text().isEmpty());
    EXPECT_EQ(field(ArtiCol::TaxCategory)->text(), QStringLiteral("G"));

    EXPECT_EQ(text("Subt_trb"), QStringLiteral("200,00"));
    EXPECT_EQ(text("Desc_trb"), QStringLiteral("20,00"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("217,80"));
    EXPECT_EQ(text("Tota_trb_fren"), QStringLiteral("217,80"));
    EXPECT_EQ(text("Punt_trb"), QStringLiteral("218"));
    const QTreeWidgetItem* iva = find<QTreeWidget>(f, "Impu_lvw")->topLevelItem(0);
    EXPECT_EQ(iva->text(2), QStringLiteral("180,00"));
    EXPECT_EQ(iva->text(4), QStringLiteral("37,80"));

    // Computed again from what it wrote, nothing moves.
    f->Tota_cal(QStringLiteral("N"));
    f->Tota_cal(QStringLiteral("N"));
    EXPECT_EQ(text("Tota_trb_fren"), QStringLiteral("217,80"));
    EXPECT_EQ(iva->text(4), QStringLiteral("37,80"));

    find<QPushButton>(f, "Arti_acc_nok")->click();
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(barTag(find<QToolBar>(f, "Arti_bar")).isEmpty());

    // Deleting the line recomputes: nothing is left to total.
    grid->setCurrentCell(0, 0);
    command(QStringLiteral("Eliminar"));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(text("Tota_trb_fren"), QStringLiteral("0,00"));
    EXPECT_EQ(iva->text(4), QStringLiteral("0,00"));
}

TEST_F(GeneArticles, AFreeTextLineCarriesItsDescription)
{
    command(QStringLiteral("Nuevo"));
    fill(ArtiCol::Type, QStringLiteral("ESC"));
    EXPECT_TRUE(field(ArtiCol::Name)->isEnabled());
    EXPECT_FALSE(field(ArtiCol::Code)->isEnabled());
    fill(ArtiCol::Name, QStringLiteral("HONORARIOS DE MARZO"));
    fill(ArtiCol::Quantity, QStringLiteral("1"));
    fill(ArtiCol::Price, QStringLiteral("50"));
    field(ArtiCol::Cost)->setText(QStringLiteral("9"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    pump();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Type), QStringLiteral("ESC"));
    EXPECT_TRUE(cell(0, ArtiCol::Code).isEmpty());
    EXPECT_EQ(cell(0, ArtiCol::Name), QStringLiteral("HONORARIOS DE MARZO"));
    EXPECT_EQ(cell(0, ArtiCol::Quantity), QStringLiteral("1,00"));
    EXPECT_EQ(cell(0, ArtiCol::Price), QStringLiteral("50,00"));
    EXPECT_TRUE(cell(0, ArtiCol::Cost).isEmpty());
    EXPECT_TRUE(cell(0, ArtiCol::MainStore).isEmpty());

    // A line without a description is not written, and nothing is said.
    fill(ArtiCol::Type, QStringLiteral("ESC"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
}

TEST_F(GeneArticles, TheRowWriterPlacesAndEmptiesAsItsModeSays)
{
    const auto write = [this](const QString& mode, const char* name) {
        Arti_ren(grid, mode, GridLine{.type = QStringLiteral("ESC"), .name = QLatin1String(name)});
    };
    field(ArtiCol::Code)->setText(QStringLiteral("X"));
    field(ArtiCol::MainStore)->setText(QStringLiteral("7"));
    write(QString(), "UNO");
    EXPECT_TRUE(field(ArtiCol::Code)->text().isEmpty());
    EXPECT_EQ(field(ArtiCol::MainStore)->text(), QStringLiteral("7"));
    write(QStringLiteral("Nuevo"), "DOS");
    write(QStringLiteral("Nuevo"), "TRES");
    grid->setCurrentCell(1, 0);
    field(ArtiCol::Code)->setText(QStringLiteral("X"));
    write(QStringLiteral("Insertar"), "INSERTADA");
    EXPECT_EQ(field(ArtiCol::Code)->text(), QStringLiteral("X"));
    EXPECT_EQ(grid->currentRow(), 1);
    write(QStringLiteral("Abrir"), "ENCIMA");
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        names << cell(r, ArtiCol::Name);
    EXPECT_EQ(names, (QStringList{"UNO", "ENCIMA", "DOS", "TRES"}));

    // On a grid without lines, "Insertar" puts the line first.
    grid->setRowCount(0);
    write(QStringLiteral("Insertar"), "PRIMERA");
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Name), QStringLiteral("PRIMERA"));
}

TEST_F(GeneArticles, OpeningALineFillsThePanelAndItsBatches)
{
    GridLine l{.type = QStringLiteral("MER"),
               .code = QStringLiteral("A1"),
               .name = QStringLiteral("ARTICULO UNO"),
               .quantity = Decimal(3),
               .restrictions = QStringLiteral("CNT,PRC"),
               .batches = QStringLiteral("[\tL1\t1][\tL2\t2]")};
    Arti_ren(grid, QStringLiteral("Nuevo"), l);
    grid->setCurrentCell(0, 0);
    command(QStringLiteral("Abrir"));
    EXPECT_EQ(field(ArtiCol::Code)->text(), QStringLiteral("A1"));
    EXPECT_EQ(field(ArtiCol::Quantity)->text(), QStringLiteral("3,00"));
    EXPECT_FALSE(field(ArtiCol::Quantity)->isEnabled());
    EXPECT_FALSE(field(ArtiCol::Price)->isEnabled());
    EXPECT_TRUE(field(ArtiCol::Type)->isEnabled());
    auto* batches = find<QTableWidget>(f, "Arti_hoj_traz");
    ASSERT_EQ(batches->rowCount(), 12);
    EXPECT_EQ(batches->item(0, 1)->text(), QStringLiteral("L1"));
    EXPECT_EQ(batches->item(1, 2)->text(), QStringLiteral("2"));
    find<QPushButton>(f, "Arti_acc_nok")->click();
}

TEST_F(GeneArticles, ViewingRecomputesNothing)
{
    Arti_ren(
        grid, QStringLiteral("Nuevo"),
        GridLine{
            .type = QStringLiteral("ESC"), .name = QStringLiteral("L"), .quantity = Decimal(1), .price = Decimal(10)});
    find<QLineEdit>(f, "Tota_trb")->setText(QStringLiteral("1234,5"));
    f->Acci_mar(QStringLiteral("Ver"));
    f->Tota_cal(QStringLiteral("N"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("1234,5"));
    EXPECT_EQ(text("Tota_trb_fren"), QStringLiteral("1.234,50"));
    // Nor does an editing command act.
    command(QStringLiteral("Nuevo"));
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
}

TEST_F(GeneArticles, AnObligatoryRelatedDocumentIsAskedFirst)
{
    auto* obligatory = f->findChild<QCheckBox*>(QStringLiteral("Rela_trb_obli"));
    if (!obligatory)
        obligatory = Ctrl_new<QCheckBox>(holder, QStringLiteral("Rela_trb_obli"));
    obligatory->setChecked(true);
    scriptedUi().expect(QStringLiteral("Indique el Comprobante Relacionado !!"));
    command(QStringLiteral("Ordenar"));
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
}

// A type that moves the current account: the due dates share the total, the first taking what
// the rounding left, and a cash payment proposes one value for the whole total, which the next
// recomputation replaces; the companion total comes from the value detail alone.
TEST_F(GeneArticles, DueDatesAndTheProposedValueFollowTheTotal)
{
    own<QLineEdit>("Ccte_trb")->setText(QStringLiteral("1"));
    own<QLineEdit>("Tipo_trb_mval")->setText(QStringLiteral("I"));
    own<QWidget>("Deva_frm")->setProperty("Tag", QStringLiteral("EF"));
    auto* dues = own<QTableWidget>("Venc_hoj");
    dues->setColumnCount(6);
    dues->setRowCount(5);
    for (int r = 0; r < 3; ++r)
        dues->setItem(r, 5, new QTableWidgetItem(QStringLiteral("33,33")));
    Arti_ren(grid, QStringLiteral("Nuevo"),
             GridLine{.type = QStringLiteral("ESC"),
                      .name = QStringLiteral("L"),
                      .quantity = Decimal(1),
                      .price = Decimal(100),
                      .taxCategory = QStringLiteral("X")});
    f->Tota_cal(QStringLiteral("N"));
    f->Tota_cal(QStringLiteral("N"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("100,00"));
    QStringList shares;
    for (int r = 0; r < 4; ++r)
        shares << (dues->item(r, 2) ? dues->item(r, 2)->text() : QString());
    EXPECT_EQ(shares, (QStringList{"33,34", "33,33", "33,33", ""}));
    auto* detail = find<QTreeWidget>(f, "Vaco_lvw");
    ASSERT_EQ(detail->topLevelItemCount(), 1);
    EXPECT_EQ(detail->topLevelItem(0)->text(0), QStringLiteral("I"));
    EXPECT_EQ(detail->topLevelItem(0)->text(1), QStringLiteral("EF"));
    EXPECT_EQ(detail->topLevelItem(0)->text(10), QStringLiteral("100,00"));

    // The companion cash document: taxes emptied and no discount, the value detail alone.
    find<QTreeWidget>(f, "Impu_lvw")->clear();
    find<QLineEdit>(f, "Desc_trb_porc")->setText(QStringLiteral("0"));
    detail->topLevelItem(0)->setText(10, QStringLiteral("60,00"));
    f->Tota_cal(QStringLiteral("I"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("60,00"));
    EXPECT_EQ(detail->topLevelItemCount(), 1);
}

// While stock moves, the panel shows each article's stock in the document's warehouse and what
// the lines would move, with the sign of the type's influence.
TEST_F(GeneArticles, TheStockPanelShowsWhatTheLinesMove)
{
    run(QStringLiteral("delete from [EXISTENC_PRIN]"));
    run(QStringLiteral("delete from [ALMACENE_PRIN] where alma_alm = 'ZZ9'"));
    run(QStringLiteral("delete from [ESTAEXIS_PRIN] where eexi_eex = 'Z'"));
    run(QStringLiteral("delete from [TIPOCOMP_PRIN] where tcom_tcm = 'ZZ1'"));
    run(QStringLiteral("update [TIPOARTI_PRIN] set exis_tar = 1 where tart_tar = 'MER'"));
    const QString article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'A1'"));
    const QString store =
        q(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm) values ('ZZ9', 'DEPOSITO') "
                         "returning alma_rgt"));
    const QString state =
        q(QStringLiteral("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) values ('Z', 'LIBRE') returning eexi_rgt"));
    const QString docType =
        q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm) values ('ZZ1', 'SALIDA') "
                         "returning tcom_rgt"));
    run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = -1, eexi_rgt_prin = %1 where tcom_rgt = %2")
            .arg(state, docType));
    run(QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi) values (%1, %2, %3, 10)")
            .arg(store, article, state));
    own<QLineEdit>("Tcom_rgx")->setText(docType);
    auto* stores = own<QComboBox>("Almp_cbx");
    Agre_cbx(stores, QStringLiteral("DEPOSITO"), store);
    Sele_cbx(stores, store);
    Arti_ren(grid, QStringLiteral("Nuevo"),
             GridLine{.type = QStringLiteral("MER"),
                      .code = QStringLiteral("A1"),
                      .key = article,
                      .name = QStringLiteral("ARTICULO UNO"),
                      .quantity = Decimal(3),
                      .mainStore = store});
    Arti_ren(grid, QStringLiteral("Nuevo"),
             GridLine{.type = QStringLiteral("ESC"), .name = QStringLiteral("SIN ALMACEN"), .quantity = Decimal(1)});

    command(QStringLiteral("ExistenciasRelacionadas"));
    ASSERT_TRUE(find<QWidget>(f, "Egen_frm")->isVisible());
    auto* panel = find<QTreeWidget>(f, "Egen_lvw");
    ASSERT_EQ(panel->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = panel->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("A1"));
    EXPECT_EQ(row->text(4), QStringLiteral("-3,00"));
    EXPECT_EQ(row->text(5), store);
    EXPECT_EQ(Valr_mon(row->text(6)), Decimal(10));
    command(QStringLiteral("ExistenciasRelacionadas"));
    EXPECT_FALSE(find<QWidget>(f, "Egen_frm")->isVisible());
}

TEST_F(GeneArticles, EnteringAFieldProposesItsDefault)
{
    command(QStringLiteral("Nuevo"));
    QLineEdit* quantity = field(ArtiCol::Quantity);
    quantity->setProperty("Tag", QStringLiteral("0"));
    quantity->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_TRUE(quantity->text().isEmpty());
    EXPECT_TRUE(quantity->hasFocus());
    field(ArtiCol::Identifier)->setFocus(Qt::TabFocusReason);
    quantity->clear();
    quantity->setProperty("Tag", QStringLiteral("2"));
    quantity->setFocus(Qt::TabFocusReason);
    pump();
    // Left at once, so its check has formatted it.
    EXPECT_EQ(quantity->text(), QStringLiteral("2,00"));
    EXPECT_FALSE(quantity->hasFocus());
}

TEST_F(GeneArticles, BatchCodesAreTypedIntoTheirCells)
{
    command(QStringLiteral("Nuevo"));
    auto* batches = find<QTableWidget>(f, "Arti_hoj_traz");
    ASSERT_EQ(batches->rowCount(), 10);
    batches->setCurrentCell(0, 1);
    send(batches, Qt::Key_Backspace);
    for (const char* c : {"l", "7"})
        send(batches, Qt::Key_A, QLatin1String(c));
    send(batches, Qt::Key_Backspace);
    send(batches, Qt::Key_8, QStringLiteral("8"));
    EXPECT_EQ(batches->item(0, 1)->text(), QStringLiteral("L8"));
    batches->setCurrentCell(1, 0);
    send(batches, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(!batches->item(1, 0) || batches->item(1, 0)->text().isEmpty());
    batches->setCurrentCell(0, 1);
    send(batches, Qt::Key_Delete);
    EXPECT_TRUE(batches->item(0, 1)->text().isEmpty());
    find<QPushButton>(f, "Arti_acc_nok")->click();
}

TEST_F(GeneArticles, TheGridKeysRunTheirCommands)
{
    send(grid, Qt::Key_Return);
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
    send(grid, Qt::Key_Insert);
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    EXPECT_EQ(barTag(find<QToolBar>(f, "Arti_bar")), QStringLiteral("Nuevo"));
    find<QPushButton>(f, "Arti_acc_nok")->click();
    for (const char* name : {"UNO", "DOS", "TRES", "CUATRO"})
        Arti_ren(grid, QStringLiteral("Nuevo"), GridLine{.type = QStringLiteral("ESC"), .name = QLatin1String(name)});
    grid->setCurrentCell(1, 0);
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 3), true);
    send(grid, Qt::Key_Delete);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(0, ArtiCol::Name), QStringLiteral("UNO"));
    EXPECT_EQ(cell(1, ArtiCol::Name), QStringLiteral("CUATRO"));
}

} // namespace
} // namespace velmor::test
