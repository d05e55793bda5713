// The treasury's cheque books, the tax books, the reception tickets and the masters of lines,
// predefined texts and fixed assets, each made through its form as a user makes it: opened with
// "Abrir" and accepted with nothing changed, every table is row for row as it was, as made and
// again after what came later took the record up (a cheque issued and delivered, a document of
// the book's period saved after it, a text and an asset taken on documents' lines).
#include "app/resave.h"

namespace velmor::test {
namespace {

const ResaveWalk rsmoneyTreasury("Resave.ChequeBooksAndTaxBooksAcceptedUnchangedLeaveEveryTableAsItWas",
                                 {QStringLiteral("FrmCHEQ"), QStringLiteral("FrmLIQI")});
const ResaveWalk rsmoneyDesk("Resave.TicketsAndArticleMastersAcceptedUnchangedLeaveEveryTableAsItWas",
                             {QStringLiteral("FrmTICK"), QStringLiteral("frmBUSO"), QStringLiteral("frmLINE"),
                              QStringLiteral("frmTEXT")});

// The boxes typed as a user types them; only its static helpers are used.
struct Typing : Resave {
    // The first item of a combo that names a record, as a user picks one from its list.
    static void pickFirst(Form* f, const char* name)
    {
        QComboBox* c = combo(f, name);
        ASSERT_TRUE(c && reachable(c, f)) << name;
        for (int i = 0; i < c->count(); ++i) {
            c->setCurrentIndex(i);
            if (!Codi_cbx(c).isEmpty() && Codi_cbx(c).text() != QLatin1String("0")) {
                Q_EMIT c->activated(i);
                pump();
                return;
            }
        }
        ADD_FAILURE() << name << " lists nothing to choose";
    }
    // A box typed over and left with Tab, as the keyboard goes on down the form.
    static void typed(Form* f, const char* name, const QString& text)
    {
        QLineEdit* b = box(f, name);
        ASSERT_TRUE(b && reachable(b, f)) << name;
        b->setFocus(Qt::OtherFocusReason);
        b->selectAll();
        type(f, QLatin1String(name), text);
        key(f, Qt::Key_Tab);
        pump();
    }
    static void dated(Form* f, const char* name, const QDate& day)
    {
        auto* d = find<QDateEdit>(f, name);
        ASSERT_TRUE(d && reachable(d, f)) << name;
        d->setDate(day);
    }
    // "Nuevo" on the code the form proposes, its data opened.
    static void proposed(Form* f, const char* codeBox)
    {
        choose(f, QStringLiteral("Nuevo"));
        pump();
        if (QApplication::focusWidget() == box(f, codeBox))
            key(f, Qt::Key_Return);
        for (int i = 0; i < 3 && !f->Datos()->isEnabled(); ++i) {
            box(f, codeBox)->setFocus(Qt::OtherFocusReason);
            key(f, Qt::Key_Tab);
        }
        pump();
        EXPECT_TRUE(f->Datos()->isEnabled()) << f->objectName().toStdString() << ": no data to type";
    }
};

TEST_F(Resave, ChequeBooksAndTaxBooksAcceptedUnchangedLeaveEveryTableAsItWas)
{
    using T = Typing;
    firstMasters();
    servicesSupplier();
    // The road's book of fifty, no remarks; and a second one of ten, with its remarks.
    ownCheques();
    {
        Form* f = openCode("RECC", "FrmCHEQ");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Cheq_trb", QString(), QStringLiteral("nación 101 a 110"), [&] {
            EXPECT_EQ(box(f, "Cheq_trb")->text(), QStringLiteral("0002"));
            select(f, "Tval_cbx", keyOf("select tval_rgt from [TIPOVALO_PRIN] where tval_tvl = 'CP'"));
            select(f, "Enti_cbx",
                   keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'CUE' and enti_ent = '0001'"));
            enter(f, "Inic_trb", QStringLiteral("101"));
            enter(f, "Fina_trb", QStringLiteral("110"));
            T::typed(f, "Obse_trb", QStringLiteral("talonario de reserva"));
        });
        close(f);
    }
    ASSERT_EQ(q("select count(*) from [CHEQUERA_VALO]"), QStringLiteral("60"));
    EXPECT_EQ(q("select string_agg(cheq_che || ':' || coalesce(obse_che, '-'), ' ' order by cheq_che) from "
                "[CHEQUERA_PRIN]"),
              QStringLiteral("0001:- 0002:TALONARIO DE RESERVA"));
    const Case books[] = {
        {QStringLiteral("chequera 0001"), "FrmCHEQ", record("RECC", "FrmCHEQ", "Cheq_trb", "0001")},
        {QStringLiteral("chequera 0002"), "FrmCHEQ", record("RECC", "FrmCHEQ", "Cheq_trb", "0002")},
    };
    for (const Case& c : books)
        resave(c);

    // The month's purchases and the purchases' tax book of the month, liquidated through its form.
    purchase();
    services =
        purchaseOf(QStringLiteral("0003"), QStringLiteral("FCB"), QStringLiteral("3310"),
                   {QStringLiteral("VARIOS"), QStringLiteral("1"), QStringLiteral("300")}, QStringLiteral("363,00"));
    ASSERT_FALSE(services.isEmpty());
    supplierCreditNote();
    {
        Form* f = openCode("RNAC", "FrmLIQI");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), "Liqi_trb", QStringLiteral("1"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("iva compras del mes"));
        T::dated(f, "Fech_trb", last);
        T::typed(f, "Pagi_trb", QStringLiteral("3"));
        QComboBox* types = combo(f, "Tlqi_cbx");
        types->setCurrentIndex(types->findData(QStringLiteral("0002")));
        Q_EMIT types->activated(types->currentIndex());
        T::dated(f, "Fini_trb", first);
        T::dated(f, "Ffin_trb", through());
        check(f, "Tota_trb")->setChecked(true);
        press(f, "Actualizar");
        ASSERT_GT(find<QTreeWidget>(f, "Anal_lvw")->topLevelItemCount(), 3);
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString();
        close(f);
    }
    ASSERT_EQ(q("select count(*) from [LIQUIMPU_COMP]"), QStringLiteral("3"));
    EXPECT_EQ(q("select pagi_lqi || '|' || to_char(fech_lqi, 'YYYY-MM-DD') || '|' || tlqi_lqi from [LIQUIMPU_PRIN]"),
              QStringLiteral("3|") + last.toString(Qt::ISODate) + QStringLiteral("|0002"));
    const Case book = {QStringLiteral("liquidación de iva compras"), "FrmLIQI",
                       record("RNAC", "FrmLIQI", "Liqi_trb", QStringLiteral("1"))};
    resave(book);

    // The first cheque of the book issued into the portfolio, then delivered to the supplier.
    issueOwnCheque();
    resave(books[0]);
    payments();
    ASSERT_FALSE(paidByOwnCheque.isEmpty());
    resave(books[0]);
    resave(books[1]);
    // A document of the book's period saved after the book: the book keeps what it took.
    purchaseOf(QStringLiteral("0002"), QString(), QStringLiteral("4480"),
               {QStringLiteral("DESCARTABLES"), QStringLiteral("1"), QStringLiteral("8")}, QStringLiteral("9,68"));
    resave(book);

    EXPECT_EQ(covered,
              walkedBy(QStringLiteral("Resave.ChequeBooksAndTaxBooksAcceptedUnchangedLeaveEveryTableAsItWas")));
}

TEST_F(Resave, TicketsAndArticleMastersAcceptedUnchangedLeaveEveryTableAsItWas)
{
    using T = Typing;
    firstMasters();
    professional();
    patientForm();

    const QString noPrinter = QStringLiteral("La Impresora Elegida No se Encuentra Disponible !!\r\n"
                                             "Este puesto no tiene una impresora predeterminada.");
    // A ticket of the patient's visit: the professional, one charge line, the amount with its
    // cents, a date of the month, the form of payment, the voucher and the remarks.
    {
        Form* f = openCode("PE", "FrmTICK");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        ASSERT_TRUE(f->Datos()->isEnabled());
        T::typed(f, "Paci_trb", QStringLiteral("1"));
        EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
        select(f, "Prof_cbx", QStringLiteral("0002"));
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(1, 1);
        type(f, QStringLiteral("Carg_hoj"), QStringLiteral("RX"));
        grid->setCurrentCell(1, 3);
        pump();
        EXPECT_EQ(grid->item(1, 2) ? grid->item(1, 2)->text() : QString(), QStringLiteral("RX TÓRAX"));
        T::typed(f, "Impo_trb", QStringLiteral("150,75"));
        T::dated(f, "Fech_trb", first);
        tick(f, "Tipo_trb(2)");
        select(f, "Fpag_cbx", QStringLiteral("E"));
        T::typed(f, "Comp_trb", QStringLiteral("turno 0815"));
        T::typed(f, "Obse_trb", QStringLiteral("pago en mostrador"));
        // The ticket is printed once saved, and the workstation has no printer.
        scriptedUi().expect(noPrinter);
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString() << " " << marked(f).join(QLatin1Char(',')).toStdString();
        close(f);
    }
    // What is paid out at the desk: no professional, no charges, no voucher and no remarks.
    {
        Form* f = openCode("PE", "FrmTICK");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        ASSERT_TRUE(f->Datos()->isEnabled());
        T::typed(f, "Paci_trb", QStringLiteral("1"));
        T::typed(f, "Impo_trb", QStringLiteral("20,1"));
        tick(f, "Tipo_trb(0)");
        scriptedUi().expect(noPrinter);
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString() << " " << marked(f).join(QLatin1Char(',')).toStdString();
        close(f);
    }
    ASSERT_EQ(q("select count(*) from [TICKETS_CARG]"), QStringLiteral("1"));
    EXPECT_EQ(q("select string_agg(to_char(fech_tck, 'YYYY-MM-DD') || '|' || impo_tck || '|' || fpag_tck || '|' || "
                "coalesce(comp_tck, '-') || '|' || coalesce(obse_tck, '-') || '|' || movi_tck || '|' || (prof_rgt is "
                "not null), ' ' order by tick_tck) from [TICKETS_PRIN]"),
              first.toString(Qt::ISODate) + QStringLiteral("|150.75|E|TURNO 0815|PAGO EN MOSTRADOR|1|true ")
                  + last.toString(Qt::ISODate) + QStringLiteral("|20.10|E|-|-|-1|false"));

    // A line of articles, with its remarks.
    {
        Form* f = openCode("RXBE", "frmLINE");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Line_trb", QStringLiteral("DESC"), QStringLiteral("descartables"),
               [&] { T::typed(f, "Obse_trb", QStringLiteral("material de un solo uso")); });
        close(f);
    }
    // A predefined text with its accounts and category, its remarks left empty.
    QString text;
    {
        Form* f = openCode("RXBF", "frmTEXT");
        ASSERT_TRUE(f);
        T::proposed(f, "Arti_trb");
        text = box(f, "Arti_trb")->text();
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("entrega sujeta a conformidad"));
        enter(f, "Cuen_trb(0)", QStringLiteral("5110000000"));
        enter(f, "Cuen_trb(1)", QStringLiteral("4110000000"));
        T::pickFirst(f, "Ctim_cbx");
        T::dated(f, "Vali_trb_inic", first);
        T::dated(f, "Vali_trb_fina", last.addYears(1));
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString();
        close(f);
    }
    // A fixed asset bought this month, its value and rate with decimals, its retirement left empty.
    QString asset;
    {
        Form* f = openCode("RXBG", "frmBUSO");
        ASSERT_TRUE(f);
        T::proposed(f, "Arti_trb");
        asset = box(f, "Arti_trb")->text();
        box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ecógrafo portátil"));
        T::typed(f, "Fech_trb_comp", first.toString(QStringLiteral("dd/MM/yyyy")));
        T::typed(f, "Valo_trb", QStringLiteral("12345,6789"));
        T::typed(f, "Porc_trb_amor", QStringLiteral("12,5"));
        T::typed(f, "Obse_trb", QStringLiteral("sala de guardia"));
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
        pump();
        enter(f, "Cuen_trb(0)", QStringLiteral("1150000000"));
        enter(f, "Cuen_trb(1)", QStringLiteral("5110000000"));
        enter(f, "Cuen_trb(2)", QStringLiteral("1150000000"));
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
        pump();
        T::pickFirst(f, "Ctim_cbx");
        accept(f);
        EXPECT_TRUE(f->atRest()) << f->action().toStdString() << " " << marked(f).join(QLatin1Char(',')).toStdString();
        close(f);
    }
    EXPECT_EQ(q("select obse_lin from [LINEAS_PRIN] where line_lin = 'DESC'"),
              QStringLiteral("MATERIAL DE UN SOLO USO"));
    EXPECT_EQ(q("select coalesce(cuen_cta_comp, '') || '|' || coalesce(cuen_cta_vent, '') || '|' || (ctim_rgt is not "
                "null) || '|' || coalesce(obse_aro, '-') || '|' || to_char(vali_art_fina, 'YYYY-MM-DD') from "
                "[ARTICULO_VIEW] where tart_tar = 'TEX'"),
              QStringLiteral("5110000000|4110000000|true|-|") + last.addYears(1).toString(Qt::ISODate));
    EXPECT_EQ(q("select to_char(fech_arb_comp, 'YYYY-MM-DD') || '|' || coalesce(fech_arb_baja::text, '-') || '|' || "
                "valo_arb || '|' || porc_arb_amor from [ARTICULO_BIEN]"),
              first.toString(Qt::ISODate) + QStringLiteral("|-|12345.6789|12.50"));

    const Case made[] = {
        {QStringLiteral("ticket 00000001"), "FrmTICK", record("PE", "FrmTICK", "Tick_trb", "00000001"), {noPrinter}},
        {QStringLiteral("ticket 00000002"), "FrmTICK", record("PE", "FrmTICK", "Tick_trb", "00000002"), {noPrinter}},
        {QStringLiteral("línea DESC"), "frmLINE", record("RXBE", "frmLINE", "Line_trb", "DESC")},
        {QStringLiteral("texto ") + text, "frmTEXT", record("RXBF", "frmTEXT", "Arti_trb", text)},
        {QStringLiteral("bien de uso ") + asset, "frmBUSO", record("RXBG", "frmBUSO", "Arti_trb", asset)},
    };
    for (const Case& c : made)
        resave(c);

    // The text taken on a sale's line and the asset on a purchase's, then both opened again.
    purchase();
    {
        FrmGENE* sale = newDocument("RAAA", QStringLiteral("0003"));
        ASSERT_TRUE(sale);
        line(sale, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("2"), QStringLiteral("50"));
        line(sale, QStringLiteral("TEX"), text, QStringLiteral("1"), QStringLiteral("0"));
        ASSERT_FALSE(save(sale, true).isEmpty());
        close(sale);
    }
    {
        FrmGENE* bill = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4490"));
        ASSERT_TRUE(bill);
        line(bill, QStringLiteral("BUS"), asset, QStringLiteral("1"), QStringLiteral("12345,68"));
        ASSERT_FALSE(save(bill).isEmpty());
        close(bill);
    }
    EXPECT_EQ(q("select string_agg(a.tart_art, ',' order by a.tart_art) from [COMPARTI_PRIN] l join [ARTICULO_PRIN] a "
                "on a.arti_rgt = l.arti_rgt where a.tart_art in ('TEX', 'BUS')"),
              QStringLiteral("BUS,TEX"));
    resave(made[2]);
    resave(made[3]);

    EXPECT_EQ(covered,
              walkedBy(QStringLiteral("Resave.TicketsAndArticleMastersAcceptedUnchangedLeaveEveryTableAsItWas")));
}

} // namespace
} // namespace velmor::test
