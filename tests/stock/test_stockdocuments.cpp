// Stock as the document form leaves it: a purchase and a sale typed and accepted in the form,
// then followed in the stock query by movements, per warehouse and by article at a date.
#include "admin/dispatch.h"
#include "documents/docform/FrmGENE.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "stock/FrmCEXI.h"
#include "support/fixtures.h"
#include "support/formfill.h"
#include "support/masterform.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <tuple>

namespace velmor::test {
namespace {

// Sets up one article, warehouse, customer and stock state with two delivery types of opposite
// sign, enters documents through the real form, and reads the result back through the stock query.
// The test depends on that order: SetUp stores the keys, document() uses them to fill and accept
// the form, and query(), press() and rows() then show what the accepted documents left behind. The
// expected figures follow from the fixed date, the quantities and the unit price of 10.
class StockByDocuments : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"COMPEXIS_PRIN", "EXISTENC_PRIN"});
        // The clock stands at 10 March 2027, so the movements query opens its month on 01/03/2027
        // and the document of 20 February falls into the opening balance. Moving this date changes
        // the expected rows.
        scriptedSeams().fixedNow = QDateTime(QDate(2027, 3, 10), QTime(9, 0));
        inicio().Exit_par = true;
        inicio().Fecn_par = QStringLiteral("#,##0.00");
        inicio().Fevl_par = QStringLiteral("#,##0.00");
        fixture::documentAreas();
        // Each insert is skipped when a row with its code is already there, and the key is read
        // back by code afterwards, so the fixture gets a valid key in both cases.
        run("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
            "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')");
        run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) select 'CLI', 'ZE001', 'CLIENTE STOCK' "
            "where not exists (select 1 from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZE001')");
        entity = q("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CLI' and enti_ent = 'ZE001'");
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                           "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
                .arg(entity));
        run("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) select 'ZE01', 'CUENTA CORRIENTE', 'M' "
            "where not exists (select 1 from [CONDPAGO_PRIN] where cond_cnd = 'ZE01')");
        condition = q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = 'ZE01'");
        run("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, exis_tar) select 'ZEA', 'CON STOCK', 1 where not "
            "exists (select 1 from [TIPOARTI_PRIN] where tart_tar = 'ZEA')");
        // The article takes its type's key and code from the type's row, so the type must be
        // inserted first; without it the select yields nothing and no article is created.
        run("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ZE1', 'ARANDELA', "
            "tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZEA' and not exists "
            "(select 1 from [ARTICULO_PRIN] where arti_art = 'ZE1')");
        article = q("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'ZE1'");
        inicio().Tart_par = QStringLiteral("ZEA");
        run("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm) select 'ZEC', 'CENTRAL', 0, 0 "
            "where not exists (select 1 from [ALMACENE_PRIN] where alma_alm = 'ZEC')");
        warehouse = q("select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'ZEC'");
        run("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) select 'R', 'REAL' where not exists "
            "(select 1 from [ESTAEXIS_PRIN] where eexi_eex = 'R')");
        state = q("select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex = 'R'");
        // The sign is what sets the two apart for stock: 1 adds the quantity and -1 takes it away.
        purchase = type("ZEI", "REMITO DE COMPRA", "MNC", 1);
        sale = type("ZEV", "REMITO DE VENTA", "MNV", -1);
    }

    // A delivery type of the area that moves stock with the sign given and no current account.
    QString type(const char* code, const char* name, const char* area, int sign)
    {
        // Each type has a numerator of its own, named after its code: ZEI gives NZEI and ZEV gives
        // NZEV. The type refers to it here and its row is added below with 0 as the last number.
        const QString numerator = QStringLiteral("N") + QLatin1String(code);
        run(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, emis_tcm, nume_tcm) "
                           "select '%1', '%2', '%3', 0, 0, %4 where not exists (select 1 from [TIPOCOMP_PRIN] "
                           "where tcom_tcm = '%1')")
                .arg(QLatin1String(code), QLatin1String(name), QLatin1String(area), Lite_txt(numerator)));
        const QString key =
            q(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = '%1'").arg(QLatin1String(code)));
        // The companion rows must exist before the update below, which would otherwise match
        // nothing and leave the type without its sign.
        for (const char* table : {"TIPOCOMP_DETA", "TIPOCOMP_EXIS"})
            run(QStringLiteral("insert into [%1] (tcom_rgt) select %2 where not exists "
                               "(select 1 from [%1] where tcom_rgt = %2)")
                    .arg(QLatin1String(table), key));
        // The sign is written outside the conditional insert, so a row that already existed gets
        // it too.
        run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = %1 where tcom_rgt = %2").arg(sign).arg(key));
        run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, ulti_num) select %1, 0 where not exists "
                           "(select 1 from [NUMERADO_PRIN] where nume_num = %1)")
                .arg(Lite_txt(numerator)));
        return key;
    }

    static void set(FrmGENE* f, const char* name, const QString& value) { setField(f, name, value); }
    static void choice(FrmGENE* f, const char* name, const QString& display, const QString& code)
    {
        setChoice(f, name, display, code);
    }

    // One document of the menu's area with one line of the article in the warehouse, typed into
    // the form and accepted from its command bar. Returns the document's code.
    QString document(const char* menu, const char* area, const char* typeCode, const QString& typeKey, int sign,
                     const char* quantity, const char* date)
    {
        Abre_prs(QLatin1String(menu));
        pump();
        auto* f = qobject_cast<FrmGENE*>(documentForm(QLatin1String(menu)));
        // A fatal assertion cannot be used in a function that returns a value, so a missing form
        // is recorded here and an empty code returned, which the test then stops on.
        EXPECT_TRUE(f) << menu;
        if (!f)
            return QString();
        choose(f, QStringLiteral("Nuevo"));
        f->Situacion()->setFocus();
        pump();
        set(f, "Atcm_fij", QLatin1String(area));
        set(f, "Sucu_fij", QStringLiteral("S"));
        set(f, "Pant_fij", QStringLiteral("ART,VAL,VEN,"));
        set(f, "Clav_fij_form", QStringLiteral("TIP,NUM,PUN,"));
        choice(f, "Txxx_cbx", QStringLiteral("REMITO"), QLatin1String(typeCode));
        set(f, "Tcom_rgx", typeKey);
        set(f, "Emis_trb", QStringLiteral("0001"));
        set(f, "Nume_trb", QStringLiteral("00000000"));
        // The number stays at zeros and locked while the form is filled; the code given to the
        // document is read from the database after it is accepted.
        find<QLineEdit>(f, "Nume_trb")->setReadOnly(true);
        set(f, "Tent_trb", QStringLiteral("CLI"));
        set(f, "Enti_trb", QStringLiteral("ZE001"));
        set(f, "Enti_rgx", entity);
        set(f, "Nomb_trb_enti", QStringLiteral("CLIENTE STOCK"));
        set(f, "Fech_trb", QDate::fromString(QLatin1String(date), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
        choice(f, "Mone_cbx", QStringLiteral("PESOS"), QStringLiteral("P"));
        choice(f, "Cond_cbx", QStringLiteral("CUENTA CORRIENTE"), condition);
        set(f, "Pari_trb", QStringLiteral("1"));
        set(f, "Exis_trb", QString::number(sign));
        choice(f, "Eexp_cbx", QStringLiteral("REAL"), state);
        // The total is the quantity at the unit price of 10 set in the line below, so 5 units give
        // 50. The quantity is read as an integer, so it must be a whole number.
        const QString amount = QString::number(QString::fromLatin1(quantity).toInt() * 10);
        set(f, "Subt_trb", amount);
        set(f, "Tota_trb", amount);
        // Cells that are not assigned stay as empty texts, but all 25 are put in the grid, so
        // every one of those columns has an item.
        QStringList line(25);
        line[0] = QStringLiteral("ZEA");
        line[1] = QStringLiteral("ZE1");
        line[2] = article;
        line[3] = QStringLiteral("ARANDELA");
        line[4] = QLatin1String(quantity);
        line[5] = QStringLiteral("10");
        // The line carries its own warehouse, by key; this is the warehouse whose stock the test
        // checks.
        line[15] = warehouse;
        auto* g = find<QTableWidget>(f, "Arti_hoj_comp");
        g->setRowCount(1);
        // The table takes ownership of the items.
        for (int c = 0; c < line.size(); ++c)
            g->setItem(0, c, new QTableWidgetItem(line[c]));
        // The message has to be announced before accepting, since the form shows it while the
        // command runs; allShown() then confirms that it appeared.
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << typeCode;
        // Type and date identify the document only while no two of one type share a date. The test
        // keeps to this: its two purchases are dated 20 February and 2 March.
        return q(QStringLiteral("select max(comp_com) from [COMPROBA_PRIN] where tcom_rgt = %1 and fech_com = '%2'")
                     .arg(typeKey, QLatin1String(date)));
    }

    // Opens the stock query under a menu code with the article already typed in. The result is
    // null when the form does not open, so callers assert it before use.
    FrmCEXI* query(const char* code)
    {
        auto* f = static_cast<FrmCEXI*>(openCode(code, "FrmCEXI"));
        if (f)
            box(f, "Arti_trb")->setText(QStringLiteral("ZE1"));
        return f;
    }
    static void press(Form* f, const char* bar, const QString& word)
    {
        // The button is found by the word kept in the action's data, not by its visible text.
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // Turns the top-level rows of a list into text, one string per row. Column 0 is left out, and
    // empty cells keep their separator, so a value that lands in the wrong column changes the
    // string.
    static QStringList rows(Form* f, const char* name)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, name);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 1; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Database keys as text, filled by SetUp and put directly into the SQL and the combos;
    // purchase and sale are the keys of the two document types.
    QString entity, condition, article, warehouse, state, purchase, sale;
};

TEST_F(StockByDocuments, APurchaseAndASaleOfTheFormMoveTheStockTheQueryFollows)
{
    // Entered in date order, one before the month and two within it, because the checks below rely
    // on both the order of entry and the dates.
    const QString opening = document("RCAA", "MNC", "ZEI", purchase, 1, "10", "2027-02-20");
    const QString bought = document("RCAA", "MNC", "ZEI", purchase, 1, "5", "2027-03-02");
    const QString sold = document("RAAA", "MNV", "ZEV", sale, -1, "3", "2027-03-05");
    ASSERT_FALSE(opening.isEmpty());
    ASSERT_FALSE(bought.isEmpty());
    ASSERT_FALSE(sold.isEmpty());
    // Each document leaves one movement, its quantity times the sign of its type: the sale of 3 is
    // stored as -3.00.
    EXPECT_EQ(q(QStringLiteral("select string_agg(cant_coe::numeric(12,2)::text, ',' order by comp_rgt) from "
                               "[COMPEXIS_PRIN] where arti_rgt = %1")
                    .arg(article)),
              QStringLiteral("10.00,5.00,-3.00"));
    // The stored stock is the sum of the movements: 10 + 5 - 3 = 12.
    EXPECT_EQ(q(QStringLiteral("select cant_exi::numeric(12,2)::text from [EXISTENC_PRIN] where arti_rgt = %1 and "
                               "alma_rgt = %2 and eexi_rgt = %3")
                    .arg(article, warehouse, state)),
              QStringLiteral("12.00"));

    // The month's movements after the ten bought before it: 10, 15, 12.
    FrmCEXI* f = query("RGBBAA");
    ASSERT_TRUE(f);
    // Warehouse and state are chosen by key, the same keys the documents were entered with.
    Sele_cbx(combo(f, "Alma_cbx"), warehouse);
    Sele_cbx(combo(f, "Eexi_cbx"), state);
    press(f, "Movi_bar", QStringLiteral("Actualizar"));
    // Entries and exits have separate columns, so the sale shows 3,00 without a sign, one column
    // after the purchase's 5,00, and the balance follows it.
    EXPECT_EQ(rows(f, "Movi_lvw"), (QStringList{QStringLiteral("SALDO INICIAL|01/03/2027|||||10,00||"),
                                                bought + QStringLiteral("|02/03/2027|ZEC|CLIENTE STOCK|5,00||15,00||"),
                                                sold + QStringLiteral("|05/03/2027|ZEC|CLIENTE STOCK||3,00|12,00||")}));

    // Per warehouse and by article at a date: between the purchase and the sale, and today.
    struct AtDate {
        // Movements after this day are left out of the expected rows.
        QDate limit;
        const char* perWarehouse;
        const char* byArticle;
    };
    // On 3 March the sale is still to come: 10 + 5 = 15 units, worth 150 at 10 each, last moved on
    // 02/03. By 10 March it counts: 12 units, worth 120, last moved on 05/03.
    const AtDate dates[] = {
        {QDate(2027, 3, 3), "ZEC|CENTRAL|15,00|150,00|", "ZEA|ZE1|ARANDELA|15,00|0,00|ZEC |02/03/2027"},
        {QDate(2027, 3, 10), "ZEC|CENTRAL|12,00|120,00|", "ZEA|ZE1|ARANDELA|12,00|0,00|ZEC |05/03/2027"},
    };
    // The article's form lists warehouses and the warehouse's form lists articles, so each
    // variable is paired with the list of the other name.
    FrmCEXI* art = query("RGBBB");
    FrmCEXI* alm = query("RGBBC");
    ASSERT_TRUE(art && alm);
    // Each list and its bar are there to be clicked, not only reached by keys.
    for (const auto& [form, list, bar] :
         {std::tuple{f, "Movi_lvw", "Movi_bar"}, std::tuple{art, "Alma_lvw", "Alma_bar"},
          std::tuple{alm, "Arti_lvw", "Arti_bar"}}) {
        EXPECT_TRUE(find<QTreeWidget>(form, list)->isEnabled()) << list;
        EXPECT_TRUE(find<QToolBar>(form, bar)->isEnabled()) << bar;
    }
    for (const AtDate& d : dates) {
        SCOPED_TRACE(d.limit.toString(Qt::ISODate).toStdString());
        // Date and state are set again on each pass before the refresh, as the same two forms
        // serve both dates.
        find<QDateEdit>(art, "Fech_trb")->setDate(d.limit);
        Sele_cbx(combo(art, "Eexi_cbx"), state);
        press(art, "Alma_bar", QStringLiteral("Actualizar"));
        const QStringList stock = rows(art, "Alma_lvw");
        // The size is asserted fatally because the row is then read by index; the same holds for
        // the three rows of the other list.
        ASSERT_EQ(stock.size(), 2);
        EXPECT_EQ(stock[0], QLatin1String(d.perWarehouse));

        find<QDateEdit>(alm, "Fech_trb")->setDate(d.limit);
        Sele_cbx(combo(alm, "Eexi_cbx"), state);
        press(alm, "Arti_bar", QStringLiteral("Actualizar"));
        const QStringList byArticle = rows(alm, "Arti_lvw");
        ASSERT_EQ(byArticle.size(), 3);
        // The space after ZEC is part of the expected cell.
        EXPECT_EQ(byArticle[0], QLatin1String(d.byArticle));
        // The control total is the stock stored today, whatever the date.
        EXPECT_EQ(byArticle[2], QStringLiteral("||T O T A L E S   D E   C O N T R O L (DIRECTO)|12,00|||"));
    }
}

} // namespace
} // namespace velmor::test
