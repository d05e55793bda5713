// The parts of the article and entity forms that keep rows of their own, each on a small host
// window: suppliers and customers, stock and prices, characteristics.
#include "documents/articles/articleparties.h"
#include "documents/articles/articleprices.h"
#include "documents/characteristicstabs.h"

#include "core/values.h"
#include "documents/articlerows.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace velmor::test {
namespace {

using documents::ArticleParties;
using documents::ArticlePrices;
using documents::CharacteristicsTabs;
using documents::RecordContext;

class ArticleTabs : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        articlerows::emptyTables();
        start({});
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
        away = new QLineEdit(host.get());
        host->layout()->addWidget(away);
        article = articlerows::article(QStringLiteral("A1"));
        savedToday = todayProvider();
        todayProvider() = [] { return QDate(2026, 5, 20); };
        savedMask = inicio().Fepr_par;
        inicio().Fepr_par = QStringLiteral("#,##0.00");
    }
    void TearDown() override
    {
        todayProvider() = savedToday;
        inicio().Fepr_par = savedMask;
        host.reset();
        MasterFormTest::TearDown();
    }
    void showHost()
    {
        host->show();
        QApplication::setActiveWindow(host.get());
        pump();
    }
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        pump();
    }
    // Typed into the box on entering it, then left: what it showed is replaced, as entering
    // selects it.
    void fill(QLineEdit* box, const QString& text)
    {
        focus(box);
        QTest::keyClicks(box, text);
        focus(away);
    }
    static void press(QToolBar* bar, const QString& word)
    {
        for (QAction* a : bar->actions())
            if (a->data().toString() == word) {
                a->trigger();
                pump();
                return;
            }
        ADD_FAILURE() << "no " << word.toStdString();
    }
    static QStringList texts(const QTreeWidgetItem* line)
    {
        QStringList t;
        for (int i = 0; i < line->columnCount(); ++i)
            t << line->text(i);
        return t;
    }
    // The section's save inside a transaction, as the record's save runs it.
    static bool save(documents::RecordSection& section, const RecordContext& context)
    {
        EXPECT_TRUE(Tran_ini());
        const bool ok = section.saveRecord(context);
        return Tran_fin() && ok;
    }
    RecordContext articleContext() const
    {
        return {.key = article,
                .type = QStringLiteral("ART"),
                .code = QStringLiteral("A1"),
                .action = Act::Abrir,
                .process = {}};
    }

    std::unique_ptr<QWidget> host;
    QLineEdit* away = nullptr;
    int article = 0;
    std::function<QDate()> savedToday;
    QString savedMask;
};

// ---- suppliers and customers ---------------------------------------------------------------

class ArticlePartiesTab : public ArticleTabs {
protected:
    void SetUp() override
    {
        ArticleTabs::SetUp();
        articlerows::entity(QStringLiteral("PRO"), QStringLiteral("0001"), QStringLiteral("ACME SA"));
        articlerows::entity(QStringLiteral("CLI"), QStringLiteral("0002"), QStringLiteral("GOMEZ"));
        parties = new ArticleParties(host.get());
        parties->loadRecord(articleContext());
        parties->setEditable(true);
        showHost();
    }
    // A new row of the side opened, its entity given; the defaults are what entering left.
    void open(ArticleParties::Side& side, const QString& code)
    {
        press(side.bar, Act::Nuevo);
        ASSERT_FALSE(side.act->isHidden());
        fill(side.dat[1], code);
        focus(side.dat[4]);
        focus(away);
    }
    QString stored() const
    {
        return q(
            QStringLiteral(
                "select string_agg(concat_ws('|', a.tipo_are, e.enti_ent, a.item_are, a.prio_are, a.part_are, a.lead_are, "
                "a.cant_are_mini, a.cant_are_maxi, a.alte_are), ';' order by a.tipo_are desc, a.item_are) "
                "from [ARTICULO_ENTI] a join [ENTIDADE_PRIN] e on e.enti_rgt = a.enti_rgt where a.arti_rgt = %1")
                .arg(article));
    }
    ArticleParties* parties = nullptr;
};

// A supplier and a customer added in their panels are stored as typed, the batches with the
// decimals their mask does not show, and come back on the next load.
TEST_F(ArticlePartiesTab, SupplierAndCustomerSavedAsRows)
{
    ArticleParties::Side& prov = parties->Prov;
    open(prov, QStringLiteral("1"));
    EXPECT_EQ(prov.dat[0]->text(), QStringLiteral("PRO"));
    EXPECT_EQ(prov.dat[1]->text(), QStringLiteral("0001"));
    EXPECT_EQ(prov.dat[2]->text(), QStringLiteral("ACME SA"));
    EXPECT_EQ(prov.dat[4]->text(), QStringLiteral("100,00"));
    fill(prov.dat[3], QStringLiteral("X-12"));
    fill(prov.dat[5], QStringLiteral("13"));
    fill(prov.dat[6], QStringLiteral("5.5"));
    fill(prov.dat[7], QStringLiteral("40"));
    prov.acc_ok->click();
    EXPECT_FALSE(prov.act->isHidden()) << "Nuevo stays open for the next row";
    prov.acc_nok->click();
    ASSERT_EQ(prov.lvw->topLevelItemCount(), 1);
    QTreeWidgetItem* row = prov.lvw->topLevelItem(0);
    EXPECT_EQ(texts(row), QStringList({"PRO", "0001", "ACME SA", "X-12", "100,00", "13", "6", "40"}));
    row->setCheckState(0, Qt::Checked);

    ArticleParties::Side& clie = parties->Clie;
    open(clie, QStringLiteral("2"));
    EXPECT_EQ(clie.dat[0]->text(), QStringLiteral("CLI"));
    fill(clie.dat[4], QStringLiteral("33.7"));
    clie.acc_ok->click();
    EXPECT_TRUE(parties->cancelPanel()) << "Esc on the tab closes the open panel";
    EXPECT_TRUE(clie.act->isHidden());
    EXPECT_FALSE(parties->cancelPanel());
    ASSERT_EQ(clie.lvw->topLevelItemCount(), 1);

    ASSERT_TRUE(save(*parties, articleContext()));
    EXPECT_EQ(stored(), QStringLiteral("O|0001|1|1|100.00|13|5.50|40.00|X-12;D|0002|1|0|33.00|0|0.00|0.00"));

    parties->loadRecord(articleContext());
    ASSERT_EQ(prov.lvw->topLevelItemCount(), 1);
    EXPECT_EQ(texts(prov.lvw->topLevelItem(0)),
              QStringList({"PRO", "0001", "ACME SA", "X-12", "100,00", "13", "6", "40"}));
    EXPECT_EQ(prov.lvw->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(clie.lvw->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Saved again untouched, the batch keeps its cents.
    ASSERT_TRUE(save(*parties, articleContext()));
    EXPECT_EQ(stored(), QStringLiteral("O|0001|1|1|100.00|13|5.50|40.00|X-12;D|0002|1|0|33.00|0|0.00|0.00"));
}

// The participation is its whole part, at most 100; a row without one is refused silently.
TEST_F(ArticlePartiesTab, ParticipationIsWholeAndAtMostAHundred)
{
    ArticleParties::Side& prov = parties->Prov;
    open(prov, QStringLiteral("1"));
    const struct {
        const char* typed;
        const char* shown;
        bool refused = false; // told, and kept as typed
    } cases[] = {{"33.7", "33,00"}, {"250", "100,00"}, {"33,7", "33,00"}, {"abc", "abc", true}, {"0", "0,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.refused)
            scriptedUi().expect(QStringLiteral("% de Particip. no es un Número Válido !!"));
        fill(prov.dat[4], QLatin1String(c.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(prov.dat[4]->text(), QLatin1String(c.shown));
    }
    prov.acc_ok->click();
    EXPECT_EQ(prov.lvw->topLevelItemCount(), 0);
    EXPECT_EQ(prov.dat[2]->text(), QStringLiteral("ACME SA")) << "the values typed stay";
}

// A share, lead time or batch that is no number read whole, or holds more decimals than its column,
// is told as it is left and again at the acceptance, stays as typed and adds no row; points group
// thousands, and the batch keeps the decimals its mask does not show.
TEST_F(ArticlePartiesTab, ANumberOfThePanelIsReadWholeForItsColumnOrAddsNoRow)
{
    ArticleParties::Side& prov = parties->Prov;
    const QString number = QStringLiteral(" no es un Número Válido !!");
    const QString cents = QStringLiteral(" no Puede Tener Más de 2 Decimales !!");
    const struct {
        int box;
        const char* caption;
        const char* tooFine; // a decimal more than the column holds
        QString why;
        const char* good;
        const char* stored; // the row's columns 4 to 7 once saved
    } boxes[] = {
        {4, "% de Particip.", "12,345", cents, "1.440", "100.00|0|0.00|0.00"},
        {5, "Lead Time", "12,6", number, "1.440", "100.00|1440|0.00|0.00"},
        {6, "Lote Mínimo", "0,005", cents, "1.440,5", "100.00|0|1440.50|0.00"},
        {7, "Lote Máximo", "0,005", cents, "1.440", "100.00|0|0.00|1440.00"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        for (const char* typed : {"1,234.56", "1e5", b.tooFine, b.good}) {
            SCOPED_TRACE(typed);
            const bool bad = typed != b.good;
            const QString told = QString::fromUtf8(b.caption) + (typed == b.tooFine ? b.why : number);
            open(prov, QStringLiteral("1"));
            if (bad)
                scriptedUi().expect(told);
            fill(prov.dat[b.box], QLatin1String(typed));
            EXPECT_TRUE(scriptedUi().allShown());
            if (bad) {
                EXPECT_EQ(prov.dat[b.box]->text(), QLatin1String(typed));
                scriptedUi().expect(told);
            }
            prov.acc_ok->click();
            pump();
            EXPECT_TRUE(scriptedUi().allShown());
            prov.acc_nok->click();
            EXPECT_EQ(prov.lvw->topLevelItemCount(), bad ? 0 : 1);
        }
        ASSERT_TRUE(save(*parties, articleContext()));
        EXPECT_EQ(stored(), QStringLiteral("O|0001|1|0|") + QLatin1String(b.stored));
        prov.lvw->clear();
        ASSERT_TRUE(save(*parties, articleContext()));
    }
}

// "+" in the entity box searches the entities of the type typed, and the box is not checked
// while the "+" is in it.
TEST_F(ArticlePartiesTab, PlusSearchesEntitiesOfTheType)
{
    QString kind, filter;
    QWidget* origin = nullptr;
    const auto saved = lookupWindows().searchModeless;
    lookupWindows().searchModeless = [&](const QString& t, QWidget* o, const QString& f) {
        kind = t;
        origin = o;
        filter = f;
    };
    ArticleParties::Side& prov = parties->Prov;
    press(prov.bar, Act::Nuevo);
    fill(prov.dat[1], QStringLiteral("+"));
    lookupWindows().searchModeless = saved;
    EXPECT_EQ(kind, QStringLiteral("ENTI"));
    EXPECT_EQ(filter, QStringLiteral("PRO"));
    EXPECT_EQ(origin, prov.dat[1]);
    EXPECT_EQ(prov.dat[2]->text(), QString());
}

// An entity is related to an article once, as supplier or as customer.
TEST_F(ArticlePartiesTab, AnEntityListedOnceAcrossBothLists)
{
    open(parties->Prov, QStringLiteral("1"));
    parties->Prov.acc_ok->click();
    parties->Prov.acc_nok->click();
    ArticleParties::Side& clie = parties->Clie;
    press(clie.bar, Act::Nuevo);
    fill(clie.dat[0], QStringLiteral("PRO"));
    fill(clie.dat[1], QStringLiteral("0001"));
    focus(clie.dat[4]);
    scriptedUi().expect(QStringLiteral("La Entidad ya Está Relacionada con el Artículo !!"));
    clie.acc_ok->click();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(clie.lvw->topLevelItemCount(), 0);
    // Opened again on its own list, the row is its own entity, not a second one.
    parties->Prov.lvw->setCurrentItem(parties->Prov.lvw->topLevelItem(0));
    press(parties->Prov.bar, Act::Abrir);
    fill(parties->Prov.dat[3], QStringLiteral("ZZ"));
    parties->Prov.acc_ok->click();
    EXPECT_TRUE(parties->Prov.act->isHidden());
    ASSERT_GT(parties->Prov.lvw->topLevelItemCount(), 0);
    EXPECT_EQ(parties->Prov.lvw->topLevelItem(0)->text(3), QStringLiteral("ZZ"));
}

// ---- stock and prices -------------------------------------------------------------------------

class ArticlePricesTab : public ArticleTabs {
protected:
    void SetUp() override
    {
        ArticleTabs::SetUp();
        user = par().Urgt_par.toInt();
        open_ = articlerows::priceList({.code = QStringLiteral("MAYO"), .order = 1});
        closed = articlerows::priceList({.code = QStringLiteral("REST"), .order = 2, .restricted = true});
        exact = articlerows::priceList({.code = QStringLiteral("EXAC"), .order = 3});
        articlerows::listPrice(open_, article, QStringLiteral("12.5"), QStringLiteral("P"), QDate(2026, 1, 10));
        articlerows::listPrice(closed, article, QStringLiteral("8"), QStringLiteral("P"), QDate(2026, 1, 10));
        articlerows::listPrice(exact, article, QStringLiteral("3.4567"), QStringLiteral("D"), QDate(2026, 1, 10));
        customer = articlerows::entity(QStringLiteral("CLI"), QStringLiteral("0002"), QStringLiteral("GOMEZ"), true);
        supplier = articlerows::entity(QStringLiteral("PRO"), QStringLiteral("0001"), QStringLiteral("ACME SA"), true);
        articlerows::entity(QStringLiteral("CLI"), QStringLiteral("0003"), QStringLiteral("SIN PRECIOS"));
        run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, prec_ars, mone_ars, marg_ars, boni_ars, "
                           "fech_ars, obse_ars) values (%1, %2, 10, 'D', 5, 2, '2026-03-01', 'CONTADO')")
                .arg(article)
                .arg(customer));
        prices = new ArticlePrices(host.get());
        prices->loadRecord(articleContext());
        prices->setEditable(true);
        showHost();
    }
    QTreeWidgetItem* listRow(int i) const { return prices->Prec_lvw_list->topLevelItem(i); }
    void typeKeys(QTreeWidget* list, QTreeWidgetItem* row, const QList<QVariant>& keys)
    {
        list->setCurrentItem(row);
        focus(list);
        for (const QVariant& k : keys)
            if (k.typeId() == QMetaType::Int)
                QTest::keyClick(list, static_cast<Qt::Key>(k.toInt()));
            else
                QTest::keyClicks(list, k.toString());
    }
    int user = 0, open_ = 0, closed = 0, exact = 0, customer = 0, supplier = 0;
    ArticlePrices* prices = nullptr;
};

// Every list with the article's price; only the lists the user may update carry an edit key.
TEST_F(ArticlePricesTab, ListsShownWithTheirEditKeys)
{
    ASSERT_EQ(prices->Prec_lvw_list->topLevelItemCount(), 3);
    EXPECT_EQ(texts(listRow(0)),
              QStringList({QStringLiteral(" %1").arg(open_), "MAYO - LISTA MAYO", "P", "12,50", "", "", "10/01/2026"}));
    EXPECT_EQ(listRow(1)->text(0), QString()) << "restricted, and the user has no right on it";
    EXPECT_EQ(listRow(2)->text(3), QStringLiteral("3,46"));

    run(QStringLiteral("insert into [LISTPREC_USUA] (list_rgt, usua_rgt, actu_lpu) values (%1, %2, 1)")
            .arg(closed)
            .arg(user));
    ArticlePrices::Prec_crg_arti(prices->Prec_lvw_list, QStringLiteral("A1"));
    EXPECT_EQ(listRow(1)->text(0), QStringLiteral(" %1").arg(closed));

    // A list with no price of the article: its currency, nothing else, today's server date.
    run(QStringLiteral("delete from [LISTPREC_ARTI] where list_rgt = %1").arg(open_));
    ArticlePrices::Prec_crg_arti(prices->Prec_lvw_list, QStringLiteral("A1"));
    EXPECT_EQ(listRow(0)->text(3), QString());
    EXPECT_EQ(listRow(0)->text(6), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// A code holding what QString::arg takes for a place marker finds its own prices.
TEST_F(ArticlePricesTab, ACodeHoldingAPlaceMarkerShowsItsPrices)
{
    run(QStringLiteral("update [ARTICULO_PRIN] set arti_art = 'A%1' where arti_rgt = ") + QString::number(article));
    ArticlePrices::Prec_crg_arti(prices->Prec_lvw_list, QStringLiteral("A%1"));
    ASSERT_EQ(prices->Prec_lvw_list->topLevelItemCount(), 3);
    EXPECT_EQ(listRow(0)->text(3), QStringLiteral("12,50"));
    EXPECT_EQ(listRow(2)->text(3), QStringLiteral("3,46"));
}

// Keys typed on the price of a row just selected replace it; further keys edit it.
TEST_F(ArticlePricesTab, TypedPriceReplacesTheValue)
{
    const struct {
        const char* what;
        QList<QVariant> keys;
        const char* price;
    } cases[] = {
        {"a digit", {QStringLiteral("5")}, "5"},
        {"a price", {QStringLiteral("5,75")}, "5,75"},
        {"backspace first", {int(Qt::Key_Backspace), QStringLiteral("7")}, "7"},
        {"backspace after typing", {QStringLiteral("57"), int(Qt::Key_Backspace)}, "5"},
        {"delete, then a digit", {int(Qt::Key_Delete), QStringLiteral("5")}, "5"},
        {"letters ignored", {QStringLiteral("a")}, "12,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArticlePrices::Prec_crg_arti(prices->Prec_lvw_list, QStringLiteral("A1"));
        typeKeys(prices->Prec_lvw_list, listRow(0), c.keys);
        EXPECT_EQ(listRow(0)->text(3), QLatin1String(c.price));
        const bool typed = QLatin1String(c.price) != u"12,50";
        EXPECT_EQ(listRow(0)->text(6), typed ? QStringLiteral("20/05/2026") : QStringLiteral("10/01/2026"));
    }
    // A list the user may not update ignores every key.
    typeKeys(prices->Prec_lvw_list, listRow(1), {QStringLiteral("5"), int(Qt::Key_Delete)});
    EXPECT_EQ(listRow(1)->text(3), QStringLiteral("8,00"));
}

// The price typed is stored with a history row of its day; an untouched row keeps its exact
// price and adds no history.
TEST_F(ArticlePricesTab, PriceListPriceEditedWithItsHistoryRow)
{
    typeKeys(prices->Prec_lvw_list, listRow(0), {QStringLiteral("5,75")});
    ASSERT_TRUE(save(*prices, articleContext()));
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', l.list_lis, a.prec_lpa, a.mone_lpa, "
                               "to_char(a.fech_lpa, 'YYYY-MM-DD')), ';' order by l.oexh_lis) from [LISTPREC_ARTI] a "
                               "join [LISTPREC_PRIN] l on l.list_rgt = a.list_rgt where a.arti_rgt = %1")
                    .arg(article)),
              QStringLiteral("MAYO|5.7500|P|2026-05-20;REST|8.0000|P|2026-01-10;EXAC|3.4567|D|2026-01-10"));
    EXPECT_EQ(
        q(QStringLiteral("select string_agg(concat_ws('|', list_rgt, arti_rgt, to_char(fech_lph, "
                         "'YYYY-MM-DD HH24:MI'), prec_lph, marg_lph, boni_lph, mone_lph, usua_rgt, enti_rgt), ';') "
                         "from [LISTPREC_ARTI_HIST]")),
        QStringLiteral("%1|%2|2026-05-20 00:00|5.7500|P|%3").arg(open_).arg(article).arg(user));
}

// The special prices keep their currency, margin, bonus, date and remark through a save that
// rewrote them; an entity given a price gets its row.
TEST_F(ArticlePricesTab, SpecialPricesKeptWholeThroughASave)
{
    ASSERT_EQ(prices->Prec_lvw[1]->topLevelItemCount(), 1) << "customers that keep prices of their own";
    ASSERT_EQ(prices->Prec_lvw[2]->topLevelItemCount(), 1);
    EXPECT_EQ(texts(prices->Prec_lvw[1]->topLevelItem(0)), QStringList({"GOMEZ", "10,00", "CONTADO"}));
    prices->Prec_tab->setCurrentIndex(2);
    EXPECT_TRUE(prices->Prec_lvw_list->isHidden());
    EXPECT_FALSE(prices->Prec_lvw[2]->isHidden());
    typeKeys(prices->Prec_lvw[2], prices->Prec_lvw[2]->topLevelItem(0), {QStringLiteral("7,5")});
    typeKeys(prices->Prec_lvw[1], prices->Prec_lvw[1]->topLevelItem(0), {QStringLiteral("11")});

    // The record's own procedure empties the rows the sections write again.
    run(QStringLiteral("delete from [ARTICULO_PREC] where arti_rgt = %1").arg(article));
    ASSERT_TRUE(save(*prices, articleContext()));
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', e.nomb_ent, p.prec_ars, p.mone_ars, p.marg_ars, "
                               "p.boni_ars, to_char(p.fech_ars, 'YYYY-MM-DD'), p.obse_ars), ';' order by e.nomb_ent) "
                               "from [ARTICULO_PREC] p join [ENTIDADE_PRIN] e on e.enti_rgt = p.enti_rgt "
                               "where p.arti_rgt = %1")
                    .arg(article)),
              QStringLiteral("ACME SA|7.5000;GOMEZ|11.0000|D|5.00|2.00|2026-03-01|CONTADO"));
}

// Stock rows with a quantity or a location are listed; a row added twice for one warehouse and
// state ends as one stock row with the later values; an unknown state is refused.
TEST_F(ArticlePricesTab, StockLocationsKeptPerWarehouseAndState)
{
    const QString alma = q("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm) values ('CENT', 'CENTRAL') "
                           "returning alma_rgt");
    const QString eexi = q("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) values ('D', 'DISPONIBLE') "
                           "returning eexi_rgt");
    run(QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, mini_exi) values "
                       "(%1, %2, %3, 0, 4)")
            .arg(alma)
            .arg(article)
            .arg(eexi));
    ArticlePrices::Exis_crg_arti(prices->Exis_lvw, QStringLiteral("A1"));
    EXPECT_EQ(prices->Exis_lvw->topLevelItemCount(), 0) << "no quantity, no location";

    const auto add = [&](const QString& state, const QString& location, const QString& minimum) {
        press(prices->Exis_bar, Act::Nuevo);
        fill(prices->Exis_dat[0], QStringLiteral("CENT"));
        fill(prices->Exis_dat[2], state);
        fill(prices->Exis_dat[3], location);
        fill(prices->Exis_dat[4], minimum);
        prices->Exis_acc_ok->click();
        prices->Exis_acc_nok->click();
    };
    add(QStringLiteral("D"), QStringLiteral("A-1"), QStringLiteral("2,5"));
    add(QStringLiteral("D"), QStringLiteral("B-2"), QStringLiteral("3"));
    scriptedUi().expect(QStringLiteral("Estado de Existencia Inexistente !!"));
    add(QStringLiteral("X"), QStringLiteral("C-3"), QStringLiteral("1"));
    EXPECT_TRUE(scriptedUi().allShown());
    // A minimum that is no number read whole keeps no row.
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        SCOPED_TRACE(typed);
        scriptedUi().expect(QStringLiteral("Mínimo no es un Número Válido !!"));
        add(QStringLiteral("D"), QStringLiteral("C-3"), QLatin1String(typed));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    ASSERT_EQ(prices->Exis_lvw->topLevelItemCount(), 2);
    EXPECT_EQ(prices->Exis_lvw->topLevelItem(0)->text(1), QStringLiteral("CENTRAL"));

    ASSERT_TRUE(save(*prices, articleContext()));
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', cant_exi, mini_exi, maxi_exi, ubic_exi), ';') "
                               "from [EXISTENC_PRIN] where arti_rgt = %1")
                    .arg(article)),
              QStringLiteral("0.0000|3.00|0.00|B-2"));
    ArticlePrices::Exis_crg_arti(prices->Exis_lvw, QStringLiteral("A1"));
    ASSERT_EQ(prices->Exis_lvw->topLevelItemCount(), 1);
    EXPECT_EQ(texts(prices->Exis_lvw->topLevelItem(0)), QStringList({"CENT", "CENTRAL", "D", "B-2", "3", "", ""}));
}

// ---- characteristics --------------------------------------------------------------------------

class CharacteristicsTab : public ArticleTabs {
protected:
    // COLOR with three options and TALLE with two, in the area; returns the options' keys.
    QList<int> catalogue(const QString& area)
    {
        QList<int> options;
        const auto characteristic = [&](const QString& code, const QStringList& names) {
            const QString key = q(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values "
                                                 "(%1, %1, %2) returning cara_rgt")
                                      .arg(Lite_txt(code), Lite_txt(area)));
            for (int i = 0; i < names.size(); ++i)
                options << q(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values "
                                            "(%1, %2, %3) returning scar_rgt")
                                 .arg(key, Lite_txt(names[i]))
                                 .arg(i + 1))
                               .toInt();
        };
        characteristic(QStringLiteral("TALL"), {QStringLiteral("CHICO"), QStringLiteral("GRANDE")});
        characteristic(QStringLiteral("COLO"),
                       {QStringLiteral("ROJO"), QStringLiteral("VERDE"), QStringLiteral("AZUL")});
        return options;
    }
};

// For an entity and for an article: the chosen option shown marked with its text, options
// chosen and unchosen by their text, a blank text stored as Null, one longer than its column
// refused before the save with that option shown, and only the chosen options written.
TEST_F(CharacteristicsTab, WrittenForAnEntityAndForAnArticle)
{
    const int entity = articlerows::entity(QStringLiteral("CLI"), QStringLiteral("0001"), QStringLiteral("GOMEZ"));
    const struct {
        CharacteristicArea area;
        const char* code;
        RecordContext record;
        const char* table;
        const char* key;
        const char* text;
    } areas[] = {
        {CharacteristicArea::Entity,
         "ENT",
         {.key = entity, .type = QStringLiteral("CLI"), .code = QStringLiteral("0001"), .action = {}, .process = {}},
         "ENTIDADE_CARA",
         "enti_rgt",
         "deta_enz"},
        {CharacteristicArea::Article, "ART", articleContext(), "ARTICULO_CARA", "arti_rgt", "deta_arz"},
    };
    for (const auto& a : areas) {
        SCOPED_TRACE(a.code);
        run("delete from [CARACTER_SCAR]");
        run("delete from [CARACTER_PRIN]");
        run("delete from [ENTIDADE_CARA]");
        run("delete from [ARTICULO_CARA]");
        const QList<int> o = catalogue(QLatin1String(a.code)); // CHICO, GRANDE, ROJO, VERDE, AZUL
        run(QStringLiteral("insert into [%1] (%2, scar_rgt, %3) values (%4, %5, 'OSCURO')")
                .arg(QLatin1String(a.table), QLatin1String(a.key), QLatin1String(a.text))
                .arg(a.record.key)
                .arg(o[3]));
        auto tabs = std::make_unique<CharacteristicsTabs>(host.get(), a.area);
        showHost();
        tabs->loadRecord(a.record);
        tabs->setEditable(true);
        ASSERT_TRUE(tabs->Cara_frm->isVisibleTo(host.get()));
        ASSERT_EQ(tabs->Cara_tab->count(), 2);
        EXPECT_EQ(tabs->Cara_tab->tabText(0), QStringLiteral("COLO"));
        ASSERT_EQ(tabs->Scar_tab.size(), 3);
        QTabBar* colour = tabs->Scar_tab[1];
        QTabBar* size = tabs->Scar_tab[2];
        ASSERT_EQ(colour->count(), 3);
        EXPECT_EQ(colour->tabText(1), QStringLiteral("VERDE"));
        EXPECT_EQ(CharacteristicsTabs::optionImage(colour, 1), QStringLiteral("Notas"));
        EXPECT_EQ(CharacteristicsTabs::optionImage(colour, 0), QString());
        colour->setCurrentIndex(1);
        EXPECT_EQ(tabs->Cara_trb->text(), QStringLiteral("OSCURO"));

        tabs->Cara_trb->clear();
        colour->setCurrentIndex(2);
        EXPECT_EQ(tabs->Cara_trb->text(), QString());
        tabs->Cara_trb->setText(QStringLiteral("claro"));
        tabs->Cara_tab->setCurrentIndex(1);
        EXPECT_TRUE(colour->isHidden());
        EXPECT_FALSE(size->isHidden());
        tabs->Cara_trb->setText(QStringLiteral("   "));
        size->setCurrentIndex(1);
        tabs->Cara_trb->setText(QString(256, QLatin1Char('x')));
        tabs->Cara_tab->setCurrentIndex(0);
        EXPECT_EQ(tabs->Cara_trb->text(), QStringLiteral("claro")) << "each strip keeps its text";

        // A text one character longer than its column is refused before the save, its option
        // shown in the box; it is stored whole once it fits.
        RecordContext editing = a.record;
        editing.action = Act::Abrir;
        const QString tooLong = QStringLiteral("TALL - GRANDE no Puede Tener Más de 255 Caracteres !!");
        scriptedUi().expect(tooLong);
        EXPECT_EQ(tabs->checkRecord(editing), tooLong);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(tabs->Cara_tab->currentIndex(), 1);
        EXPECT_EQ(size->currentIndex(), 1);
        EXPECT_EQ(tabs->Cara_trb->text(), QString(256, QLatin1Char('x')));
        tabs->Cara_trb->backspace();
        EXPECT_EQ(tabs->checkRecord(editing), QString());
        tabs->Cara_tab->setCurrentIndex(0);

        const QString chosen = QStringLiteral("select string_agg(concat_ws('|', scar_rgt, coalesce(%1, '<null>')), ';' "
                                              "order by scar_rgt) from [%2] where %3 = %4")
                                   .arg(QLatin1String(a.text), QLatin1String(a.table), QLatin1String(a.key))
                                   .arg(a.record.key);
        ASSERT_TRUE(save(*tabs, a.record));
        EXPECT_EQ(q(chosen), QStringLiteral("%1|<null>;%2|%3;%4|CLARO")
                                 .arg(o[0])
                                 .arg(o[1])
                                 .arg(QString(255, QLatin1Char('X')))
                                 .arg(o[4]));

        // Loaded again, the blank option is marked but empty, and the next save drops it.
        tabs->loadRecord(a.record);
        EXPECT_EQ(CharacteristicsTabs::optionImage(tabs->Scar_tab[2], 0), QStringLiteral("Notas"));
        EXPECT_EQ(CharacteristicsTabs::optionTag(tabs->Scar_tab[2], 0), QString());
        ASSERT_TRUE(save(*tabs, a.record));
        EXPECT_EQ(q(chosen), QStringLiteral("%1|%2;%3|CLARO").arg(o[1]).arg(QString(255, QLatin1Char('X'))).arg(o[4]));

        // An area without characteristics hides the frame.
        run("delete from [CARACTER_SCAR]");
        run("delete from [CARACTER_PRIN]");
        tabs->loadRecord(a.record);
        EXPECT_FALSE(tabs->Cara_frm->isVisibleTo(host.get()));
        EXPECT_EQ(tabs->Scar_tab.size(), 1);
    }
}

// The forms reach the frame's object by its class among the other objects of the host.
TEST_F(CharacteristicsTab, FoundByItsClassAmongTheHostsObjects)
{
    new QObject(host.get());
    auto tabs = std::make_unique<CharacteristicsTabs>(host.get(), CharacteristicArea::Entity);
    EXPECT_EQ(host->findChild<CharacteristicsTabs*>(), tabs.get());
}

} // namespace
} // namespace velmor::test
