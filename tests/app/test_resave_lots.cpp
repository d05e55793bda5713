// Documents whose lines carry lots and costs, on the month the money road leaves: a purchase and a
// sale of a traceable article and a transfer between warehouses keep every lot row and the lot
// stock when they are opened with "Abrir" and accepted unchanged, and a costed purchase posts its
// cost lines and keeps them so.
#include "app/resave.h"

#include "framework/listviews.h"

namespace velmor::test {
namespace {

class ResaveLots : public Resave {
protected:
    // The masters as their forms keep them: the disposables traced by lot, the purchase, the sale
    // and the transfer tracing theirs, the transfer moving them from the main warehouse into a
    // second one.
    void tracedMasters()
    {
        firstMasters();
        article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'DESCARTABLES'"));
        run(QStringLiteral("update [ARTICULO_DETA] set traz_ard = 1 where arti_rgt = ") + article);
        run(QStringLiteral("update [TIPOCOMP_EXIS] set traz_tcx = 1, traz_tcx_ingr = 1 where tcom_rgt in "
                           "(select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm in ('FCA', 'FAB', 'MOV'))"));
        store = q(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm) values ('DEP2', 'DEPOSITO DOS') "
                                 "returning alma_rgt"));
        run(QStringLiteral("update [TIPOCOMP_EXIS] set tipo_tcx_rela = 'D', alma_rgt_secu = %1, "
                           "eexi_rgt_prin = (select min(eexi_rgt) from [ESTAEXIS_PRIN]), "
                           "eexi_rgt_secu = (select min(eexi_rgt) from [ESTAEXIS_PRIN]) "
                           "where tcom_rgt = (select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'MOV')")
                .arg(store));
    }

    // A line of the disposables typed into the panel with its lots ("code", "quantity").
    void lotLine(FrmGENE* f, const QString& quantity, const QString& price, const QList<QStringList>& lots)
    {
        panel(f, "Arti", QStringLiteral("Nuevo"));
        const auto fill = [&](int i, const QString& text) {
            auto* box = find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(i));
            box->setFocus(Qt::TabFocusReason);
            box->clear();
            type(f, box->objectName(), text);
            find<QPushButton>(f, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
            pump();
        };
        fill(ArtiCol::Type, QStringLiteral("PRO"));
        fill(ArtiCol::Code, QStringLiteral("DESCARTABLES"));
        fill(ArtiCol::Quantity, quantity);
        if (!price.isEmpty())
            fill(ArtiCol::Price, price);
        typeLots(f, lots);
        find<QPushButton>(f, "Arti_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Arti_acc_nok")->click();
        pump();
    }
    // The lots typed into the panel's grid, over what it held.
    void typeLots(FrmGENE* f, const QList<QStringList>& lots)
    {
        auto* grid = find<QTableWidget>(f, "Arti_hoj_traz");
        ASSERT_TRUE(reachable(grid, f)) << "the lots are not asked for";
        grid->setFocus(Qt::TabFocusReason);
        for (int r = 0; r < lots.size(); ++r)
            for (int c : {1, 2}) {
                grid->setCurrentCell(r, c);
                QTest::keyClick(grid, Qt::Key_Delete);
                QTest::keyClicks(grid, lots[r].value(c - 1));
            }
        pump();
    }
    // The lots the panel shows for the grid's first line, opened with "Abrir": "code quantity".
    QStringList shownLots(FrmGENE* f)
    {
        find<QTableWidget>(f, "Arti_hoj_comp")->setCurrentCell(0, 0);
        panel(f, "Arti", QStringLiteral("Abrir"));
        QStringList shown;
        auto* grid = find<QTableWidget>(f, "Arti_hoj_traz");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!cellText(grid, r, 1).isEmpty())
                shown << cellText(grid, r, 1) + QLatin1Char(' ') + cellText(grid, r, 2);
        find<QPushButton>(f, "Arti_acc_nok")->click();
        pump();
        return shown;
    }
    // The lot stock of the disposables: "warehouse lot quantity", none at zero.
    QStringList lotStock()
    {
        QStringList rows;
        for (Recordset rs = Abre_rst(
                 QStringLiteral(
                     "select rtrim(a.alma_alm) || ' ' || rtrim(z.traz_trz) || ' ' || e.cant_exz::numeric(12,0) "
                     "from [EXISTENC_TRAZ] e join [ALMACENE_PRIN] a on a.alma_rgt = e.alma_rgt join "
                     "[TRAZABIL_PRIN] z on z.traz_rgt = e.traz_rgt where e.cant_exz <> 0 and e.arti_rgt = %1 "
                     "order by 1")
                     .arg(article));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            rows << rs.text(0);
        return rows;
    }
    // A transfer of the main warehouse, its header typed: the type, then Tab until the data open.
    FrmGENE* transfer()
    {
        Abre_prs(QStringLiteral("RGAA"));
        pump();
        auto* f = qobject_cast<FrmGENE*>(areaForm("RGAA"));
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        settle(f);
        choose(f, QStringLiteral("Nuevo"));
        combo(f, "Txxx_cbx")->setFocus(Qt::OtherFocusReason);
        select(f, "Txxx_cbx", QStringLiteral("MOV"));
        for (int i = 0; i < 8 && !f->Datos()->isEnabled(); ++i)
            key(f, Qt::Key_Tab);
        EXPECT_TRUE(f->Datos()->isEnabled());
        EXPECT_EQ(Codi_cbx(combo(f, "Alms_cbx")).text(), store);
        return f->Datos()->isEnabled() ? f : nullptr;
    }

    // The purchase and the sale costed on the list 0002, the disposables bought into the goods and
    // costed to the purchases, as the article's accounting tab keeps them.
    void costedMasters()
    {
        firstMasters();
        article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'DESCARTABLES'"));
        const QString list = q(QStringLiteral("select list_rgt from [LISTPREC_PRIN] where list_lis = '0002'"));
        ASSERT_FALSE(list.isEmpty());
        run(QStringLiteral("update [TIPOCOMP_CONT] set list_rgt_cost = %1 where tcom_rgt in "
                           "(select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm in ('FCA', 'FAB'))")
                .arg(list));
        run(QStringLiteral("delete from [ARTICULO_CONT] where arti_rgt = ") + article);
        run(QStringLiteral("insert into [ARTICULO_CONT] (arti_rgt, cuen_rgt_comp, cuen_rgt_cost) select %1, "
                           "(select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = '1150000000'), "
                           "(select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = '5110000000')")
                .arg(article));
    }
    // The disposables' price on the cost list, typed into the list's price detail and saved.
    void costPrice(const QString& price)
    {
        Form* f = openCode("RXAABA", "FrmLPRD");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Abrir"));
        enter(f, "List_trb", QStringLiteral("0002"));
        find<QRadioButton>(f, "Area_trb_prec")->click();
        pump();
        for (QAction* a : find<QToolBar>(f, "Arti_bar")->actions())
            if (a->data().toString() == QLatin1String("Nuevo"))
                a->trigger();
        pump();
        enter(f, "Arti_dat(0)", QStringLiteral("PRO"));
        enter(f, "Arti_dat(1)", QStringLiteral("DESCARTABLES"));
        enter(f, "Arti_dat(4)", price);
        find<QPushButton>(f, "Arti_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Arti_acc_nok")->click();
        pump();
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString();
        close(f);
    }
    // An article's price and bonus on a list, the list by its key.
    void listed(const QString& list, const QString& code, const QString& price, const QString& bonus)
    {
        const QString key =
            q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = ") + Lite_txt(code));
        run(QStringLiteral(
                "insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) values (%1, %2, %3, %4)")
                .arg(list, key, price, Lite_txt(inicio().Mone_par)));
        run(QStringLiteral("insert into [LISTPREC_BONI] (list_rgt, arti_rgt, boni_lpb) values (%1, %2, %3)")
                .arg(list, key, bonus));
    }
    // A document's lines: "code price bonus cost".
    static QString linesOf(const QString& document)
    {
        return q(QStringLiteral("select string_agg(concat_ws(' ', rtrim(arti_art), prec_coa, boni_coa, cost_coa), ', ' "
                                "order by item_coa) from [COMPARTI_VIEW] where comp_rgx = ")
                 + document);
    }
    // A document's entry: "account debit credit" by account.
    static QString entryOf(const QString& document)
    {
        return q(QStringLiteral("select string_agg(u.cuen_cta || ' ' || c.debe_asc || ' ' || c.habe_asc, ', ' order "
                                "by u.cuen_cta) from [COMPROBA_PRIN] d join [ASIENTOS_CUEN] c on c.asie_rgt = "
                                "d.asie_rgt join [CUENTAS_PRIN] u on u.cuen_rgt = c.cuen_rgt where d.comp_rgt = ")
                 + document);
    }

    QString article, store;
};

TEST_F(ResaveLots, ADocumentsLotsStayWhenItIsAcceptedUnchanged)
{
    tracedMasters();
    // Ten bought in two lots, two of the first sold, three of it moved to the second warehouse.
    FrmGENE* buy = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4471"));
    ASSERT_TRUE(buy);
    lotLine(buy, QStringLiteral("10"), QStringLiteral("8"), {{"L001", "6"}, {"L002", "4"}});
    bought = save(buy);
    ASSERT_FALSE(bought.isEmpty());
    close(buy);
    FrmGENE* sale = newDocument("RAAA", QStringLiteral("0003"));
    ASSERT_TRUE(sale);
    lotLine(sale, QStringLiteral("2"), QStringLiteral("50"), {{"L001", "2"}});
    sold = save(sale, true);
    ASSERT_FALSE(sold.isEmpty());
    close(sale);
    FrmGENE* move = transfer();
    ASSERT_TRUE(move);
    lotLine(move, QStringLiteral("3"), QString(), {{"L001", "3"}});
    const QString moved = save(move);
    ASSERT_FALSE(moved.isEmpty());
    close(move);
    // The second warehouse holds what the transfer took into it, lot by lot.
    const QStringList lotted = {"DEP2 L001 3", "GENE L001 1", "GENE L002 4"};
    EXPECT_EQ(lotStock(), lotted);

    const QStringList sales = {QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!")};
    const Case cases[] = {
        {QStringLiteral("compra con lotes"), "FrmGENE", document("RCAA", bought)},
        {QStringLiteral("venta con lote"), "FrmGENE", document("RAAA", sold), sales},
        {QStringLiteral("transferencia con lote"), "FrmGENE", document("RGAA", moved)},
    };
    for (const Case& c : cases)
        resave(c);
    EXPECT_EQ(lotStock(), lotted);

    // Opened again, each line shows its lots as they were typed; lots changed are written anew.
    auto* again = qobject_cast<FrmGENE*>(document("RCAA", bought)());
    ASSERT_TRUE(again);
    EXPECT_EQ(shownLots(again), (QStringList{"L001 6", "L002 4"}));
    find<QTableWidget>(again, "Arti_hoj_comp")->setCurrentCell(0, 0);
    panel(again, "Arti", QStringLiteral("Abrir"));
    typeLots(again, {{"L001", "5"}, {"L003", "5"}});
    find<QPushButton>(again, "Arti_acc_ok")->click();
    pump();
    EXPECT_FALSE(save(again).isEmpty());
    close(again);
    EXPECT_EQ(lotStock(), (QStringList{"DEP2 L001 3", "GENE L003 5"}));
    EXPECT_EQ(stock(), (QStringList{"DESCARTABLES|DEP2|3.00", "DESCARTABLES|GENE|5.00"}));
}

// The purchase of a type with a cost list: the line takes the article's cost and its three
// accounts, posts the cost lines, and keeps them when it is accepted unchanged.
TEST_F(ResaveLots, ACostedPurchasePostsItsCostAndKeepsItOnAResave)
{
    costedMasters();
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) select list_rgt, %1, 5, "
                       "%2 from [LISTPREC_PRIN] where list_lis = '0002'")
            .arg(article, Lite_txt(inicio().Mone_par)));

    FrmGENE* f = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4471"));
    ASSERT_TRUE(f);
    line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8"));
    auto* grid = find<QTableWidget>(f, "Arti_hoj_comp");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cellText(grid, 0, ArtiCol::Cost), QStringLiteral("5,00"));
    EXPECT_EQ(cellText(grid, 0, ArtiCol::Account), QStringLiteral("115000000011500000005110000000"));
    // Opened and passed through its accounts box, the line keeps all three.
    grid->setCurrentCell(0, 0);
    panel(f, "Arti", QStringLiteral("Abrir"));
    auto* accounts = find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::Account));
    accounts->setFocus(Qt::TabFocusReason);
    pump();
    key(f, Qt::Key_Tab);
    EXPECT_EQ(accounts->text(), QStringLiteral("115000000011500000005110000000"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    pump();
    EXPECT_EQ(cellText(grid, 0, ArtiCol::Account), QStringLiteral("115000000011500000005110000000"));
    bought = save(f);
    ASSERT_FALSE(bought.isEmpty());
    close(f);
    const QString entry = entryOf(bought);
    // Ten at 5,00 between the goods' account and the purchases'.
    EXPECT_TRUE(entry.contains(QStringLiteral("5110000000 0.00 50.00"))) << qPrintable(entry);
    // The line keeps its direct account.
    EXPECT_EQ(q(QStringLiteral("select u.cuen_cta from [COMPARTI_PRIN] a join [CUENTAS_PRIN] u on u.cuen_rgt = "
                               "a.cuen_rgt where a.comp_rgt = ")
                + bought),
              QStringLiteral("1150000000"));

    resave({QStringLiteral("compra costeada"), "FrmGENE", document("RCAA", bought)});
    EXPECT_EQ(entryOf(bought), entry);

    // The sale costs what it takes out at the same list, and keeps it so too.
    FrmGENE* sale = newDocument("RAAA", QStringLiteral("0003"));
    ASSERT_TRUE(sale);
    line(sale, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("2"), QStringLiteral("50"));
    EXPECT_EQ(cellText(find<QTableWidget>(sale, "Arti_hoj_comp"), 0, ArtiCol::Cost), QStringLiteral("5,00"));
    sold = save(sale, true);
    ASSERT_FALSE(sold.isEmpty());
    close(sale);
    const QString soldEntry = entryOf(sold);
    EXPECT_TRUE(soldEntry.contains(QStringLiteral("5110000000 10.00 0.00"))) << qPrintable(soldEntry);
    resave({QStringLiteral("venta costeada"),
            "FrmGENE",
            document("RAAA", sold),
            {QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!")}});
}

// A costed line keeps the cost it posted while its list moves on: accepted unchanged it posts that
// cost again, opened it shows it, and passed through its article it keeps it; once its quantity
// changes it costs what the list says then (sixteen at 5,00 keep the total and its due date).
TEST_F(ResaveLots, ACostedLineKeepsThePostedCostWhenItsListMovesOn)
{
    costedMasters();
    costPrice(QStringLiteral("5"));
    FrmGENE* f = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4473"));
    ASSERT_TRUE(f);
    line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8"));
    EXPECT_EQ(cellText(find<QTableWidget>(f, "Arti_hoj_comp"), 0, ArtiCol::Cost), QStringLiteral("5,00"));
    bought = save(f);
    ASSERT_FALSE(bought.isEmpty());
    close(f);
    const QString entry = entryOf(bought);
    // The goods take the net and the stock, the purchases the cost.
    EXPECT_EQ(entry, QStringLiteral("1150000000 130.00 0.00, 2110000000 0.00 96.80, 2140000000 16.80 0.00, "
                                    "5110000000 0.00 50.00"));

    costPrice(QStringLiteral("6"));
    resave({QStringLiteral("compra costeada, su lista de costos cambiada"), "FrmGENE", document("RCAA", bought)});
    EXPECT_EQ(entryOf(bought), entry);

    auto* again = qobject_cast<FrmGENE*>(document("RCAA", bought)());
    ASSERT_TRUE(again);
    auto* grid = find<QTableWidget>(again, "Arti_hoj_comp");
    EXPECT_EQ(cellText(grid, 0, ArtiCol::Cost), QStringLiteral("5,00"));
    grid->setCurrentCell(0, 0);
    panel(again, "Arti", QStringLiteral("Abrir"));
    auto* cost = find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::Cost));
    auto* code = find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::Code));
    code->setFocus(Qt::TabFocusReason);
    pump();
    key(again, Qt::Key_Tab);
    EXPECT_EQ(cost->text(), QStringLiteral("5,00")) << "the article looked up again";
    auto* quantity = find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::Quantity));
    quantity->setFocus(Qt::TabFocusReason);
    quantity->clear();
    type(again, quantity->objectName(), QStringLiteral("16"));
    find<QPushButton>(again, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(cost->text(), QStringLiteral("6,00"));
    auto* price = find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::Price));
    price->setFocus(Qt::TabFocusReason);
    price->clear();
    type(again, price->objectName(), QStringLiteral("5"));
    find<QPushButton>(again, "Arti_acc_ok")->click();
    pump();
    EXPECT_EQ(cellText(grid, 0, ArtiCol::Cost), QStringLiteral("6,00"));
    EXPECT_FALSE(save(again).isEmpty());
    close(again);
    EXPECT_EQ(entryOf(bought), QStringLiteral("1150000000 176.00 0.00, 2110000000 0.00 96.80, 2140000000 16.80 0.00, "
                                              "5110000000 0.00 96.00"));
}

// An opened line costs what it posted exactly while it stands at the article and the quantity it
// was saved with, reached through its code or its quantity, in either order, in one opening or over
// several; at any other article or quantity it costs what its list says for the article it holds.
// Its other values are the ones it holds while the article found is its own. A cost typed by hand
// meanwhile stays the user's.
TEST_F(ResaveLots, AnOpenedLineLookedUpAgainAtItsOwnArticleKeepsWhatItHolds)
{
    costedMasters();
    costPrice(QStringLiteral("5"));
    FrmGENE* f = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4477"));
    ASSERT_TRUE(f);
    const QString saleList = Codi_cbx(combo(f, "List_cbx")).text();
    ASSERT_FALSE(saleList.isEmpty());
    line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("10"), QStringLiteral("8"));
    bought = save(f);
    ASSERT_FALSE(bought.isEmpty());
    close(f);
    const QString entry = entryOf(bought);
    ASSERT_EQ(entry, QStringLiteral("1150000000 130.00 0.00, 2110000000 0.00 96.80, 2140000000 16.80 0.00, "
                                    "5110000000 0.00 50.00"));
    const QString held = linesOf(bought);
    ASSERT_EQ(held, QStringLiteral("DESCARTABLES 8.0000 0.00 5.0000"));
    // The lists move on: the disposables cost 6 and sell at 16 less 50 %; the sundries sell at 10
    // less 20 % and cost nothing (each at the line's net, which keeps the total and its due date).
    costPrice(QStringLiteral("6"));
    listed(saleList, QStringLiteral("DESCARTABLES"), QStringLiteral("16"), QStringLiteral("50"));
    listed(saleList, QStringLiteral("VARIOS"), QStringLiteral("10"), QStringLiteral("20"));
    // The entry of the line of the disposables at the cost given: the goods take the net and the
    // cost, the purchases the cost.
    const auto costed = [](const char* goods, const char* cost) {
        return QStringLiteral("1150000000 %1 0.00, 2110000000 0.00 96.80, 2140000000 16.80 0.00, 5110000000 0.00 %2")
            .arg(QLatin1String(goods), QLatin1String(cost));
    };

    struct Case {
        const char* name;
        // Each case opens the line saved by the one before. Its steps in turn: "código" and a code
        // types the code into the code box, "código" alone passes through it; "cantidad" and
        // "costo" type into the quantity and the cost box; "V" accepts the line and opens it again.
        QStringList steps;
        QString shown; // the panel's price, bonus and cost after the last step
        QString line;  // the stored line after "Aceptar"
        QString entry;
    };
    const Case cases[] = {
        {"pasada por su código", {QStringLiteral("código")}, QStringLiteral("8,00||5,00"), held, entry},
        {"a otro artículo y de vuelta",
         {QStringLiteral("código VARIOS"), QStringLiteral("código DESCARTABLES")},
         QStringLiteral("8,00||5,00"),
         held,
         entry},
        {"su cantidad cambiada y de vuelta",
         {QStringLiteral("cantidad 12"), QStringLiteral("cantidad 10")},
         QStringLiteral("8,00||5,00"),
         held,
         entry},
        {"abierta dos veces: su cantidad cambiada, V, y de vuelta",
         {QStringLiteral("cantidad 12"), QStringLiteral("V"), QStringLiteral("cantidad 10")},
         QStringLiteral("8,00|0|5,00"),
         held,
         entry},
        {"su cantidad cambiada, V, a otro artículo y de vuelta, y su cantidad de vuelta",
         {QStringLiteral("cantidad 12"), QStringLiteral("V"), QStringLiteral("código VARIOS"),
          QStringLiteral("código DESCARTABLES"), QStringLiteral("cantidad 10")},
         QStringLiteral("8,00|0|5,00"),
         held,
         entry},
        // The rows below keep the cost typed: the line is stored at it from here on.
        {"un costo tecleado y pasada por su código",
         {QStringLiteral("costo 5,60"), QStringLiteral("código")},
         QStringLiteral("8,00||5,60"),
         QStringLiteral("DESCARTABLES 8.0000 0.00 5.6000"),
         costed("136.00", "56.00")},
        {"un costo tecleado, V, y su cantidad de vuelta",
         {QStringLiteral("cantidad 12"), QStringLiteral("costo 5,50"), QStringLiteral("V"),
          QStringLiteral("cantidad 10")},
         QStringLiteral("8,00|0|5,50"),
         QStringLiteral("DESCARTABLES 8.0000 0.00 5.5000"),
         costed("135.00", "55.00")},
        {"un costo tecleado y su cantidad de vuelta",
         {QStringLiteral("cantidad 12"), QStringLiteral("costo 5,40"), QStringLiteral("cantidad 10")},
         QStringLiteral("8,00||5,40"),
         QStringLiteral("DESCARTABLES 8.0000 0.00 5.4000"),
         costed("134.00", "54.00")},
        {"un costo tecleado, V, a otro artículo y de vuelta",
         {QStringLiteral("costo 5,30"), QStringLiteral("V"), QStringLiteral("código VARIOS"),
          QStringLiteral("código DESCARTABLES")},
         QStringLiteral("8,00|0|5,30"),
         QStringLiteral("DESCARTABLES 8.0000 0.00 5.3000"),
         costed("133.00", "53.00")},
        // Back at the article it was saved with after "V" at another, the line is the other
        // article's in its row: it takes the lists' price, and the cost it posted (5,30).
        {"a otro artículo, V, y de vuelta",
         {QStringLiteral("código VARIOS"), QStringLiteral("V"), QStringLiteral("código DESCARTABLES")},
         QStringLiteral("16,00|50,00|5,30"),
         QStringLiteral("DESCARTABLES 16.0000 50.00 5.3000"),
         costed("133.00", "53.00")},
        {"a otro artículo y otra cantidad, V, y de vuelta a los dos",
         {QStringLiteral("código VARIOS"), QStringLiteral("cantidad 12"), QStringLiteral("V"),
          QStringLiteral("código DESCARTABLES"), QStringLiteral("cantidad 10")},
         QStringLiteral("16,00|50,00|5,30"),
         QStringLiteral("DESCARTABLES 16.0000 50.00 5.3000"),
         costed("133.00", "53.00")},
        {"abierta tres veces: otra cantidad, V, otro artículo, V, y de vuelta a los dos",
         {QStringLiteral("cantidad 12"), QStringLiteral("V"), QStringLiteral("código VARIOS"), QStringLiteral("V"),
          QStringLiteral("código DESCARTABLES"), QStringLiteral("cantidad 10")},
         QStringLiteral("16,00|50,00|5,30"),
         QStringLiteral("DESCARTABLES 16.0000 50.00 5.3000"),
         costed("133.00", "53.00")},
        {"a otro artículo",
         {QStringLiteral("código VARIOS")},
         QStringLiteral("10,00|20,00|"),
         QStringLiteral("VARIOS 10.0000 20.00 0.0000"),
         QStringLiteral("2110000000 0.00 96.80, 2140000000 16.80 0.00, 5110000000 80.00 0.00")},
        // Saved at the sundries: the disposables at their saved quantity are another article, and
        // cost what their list says.
        {"a otro artículo y otra cantidad, V, y de vuelta a la cantidad",
         {QStringLiteral("código DESCARTABLES"), QStringLiteral("cantidad 12"), QStringLiteral("V"),
          QStringLiteral("cantidad 10")},
         QStringLiteral("16,00|50|6,00"),
         QStringLiteral("DESCARTABLES 16.0000 50.00 6.0000"),
         costed("140.00", "60.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* again = qobject_cast<FrmGENE*>(document("RCAA", bought)());
        ASSERT_TRUE(again);
        find<QTableWidget>(again, "Arti_hoj_comp")->setCurrentCell(0, 0);
        panel(again, "Arti", QStringLiteral("Abrir"));
        const auto box = [again](int i) { return find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(i)); };
        for (const QString& step : c.steps) {
            if (step == QLatin1String("V")) {
                find<QPushButton>(again, "Arti_acc_ok")->click();
                pump();
                panel(again, "Arti", QStringLiteral("Abrir"));
                continue;
            }
            const QString word = step.section(QLatin1Char(' '), 0, 0);
            const QString text = step.section(QLatin1Char(' '), 1);
            QLineEdit* typed = box(word == QStringLiteral("código")    ? ArtiCol::Code
                                   : word == QLatin1String("cantidad") ? ArtiCol::Quantity
                                                                       : ArtiCol::Cost);
            typed->setFocus(Qt::TabFocusReason);
            if (text.isEmpty())
                pump();
            else
                typed->clear();
            type(again, typed->objectName(), text);
            if (typed == box(ArtiCol::Code)) {
                key(again, Qt::Key_Tab);
                continue;
            }
            find<QPushButton>(again, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
            pump();
        }
        EXPECT_EQ(QStringList({box(ArtiCol::Price)->text(), box(ArtiCol::Bonus)->text(), box(ArtiCol::Cost)->text()})
                      .join(QLatin1Char('|')),
                  c.shown);
        find<QPushButton>(again, "Arti_acc_ok")->click();
        pump();
        EXPECT_FALSE(save(again).isEmpty());
        close(again);
        EXPECT_EQ(linesOf(bought), c.line);
        EXPECT_EQ(entryOf(bought), c.entry);
    }
}

} // namespace
} // namespace velmor::test
