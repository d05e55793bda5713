// Records opened from another form, the way a user opens them from the form he works in: the
// form opened shows the record whole at once.
#include "app/moneyroad.h"
#include "documents/docform/recordopening.h"

namespace velmor::test {
namespace {

class Openers : public MoneyRoad {
protected:
    // The form a step of the user opened: the one the frame did not hold before it.
    Form* opening(const std::function<void()>& step)
    {
        const QList<Form*> before = frame->forms();
        step();
        settle(frame.get());
        for (Form* f : frame->forms())
            if (!before.contains(f))
                return f;
        return nullptr;
    }
    // As the window system sends it: a click, then a second press that is a double click.
    static void doubleClick(QTreeWidget* list, const QTreeWidgetItem* item)
    {
        ASSERT_TRUE(item);
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // A row of a list or a grid clicked, as the user chooses it before a button.
    static void clickRow(QAbstractItemView* view, int row)
    {
        ASSERT_TRUE(view->model()->rowCount() > row) << view->objectName().toStdString();
        // On a column shown: the first ones may be kept at no width.
        QModelIndex at = view->model()->index(row, 0);
        for (int c = 0; view->visualRect(at).width() <= 0 && c < view->model()->columnCount(); ++c)
            at = view->model()->index(row, c);
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    }
    // The first row whose column holds the text.
    static QTreeWidgetItem* rowWith(QTreeWidget* list, int column, const QString& text)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column).trimmed() == text)
                return list->topLevelItem(i);
        return nullptr;
    }
    // A button of one of the form's item bars, clicked.
    static void click(Form* f, const char* bar, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word) {
                ASSERT_TRUE(a->isEnabled()) << bar << " " << word.toStdString();
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no " << word.toStdString() << " in " << bar;
    }
    // A list form of the menu, its rows asked for over the road's days.
    Form* listed(const char* code, const char* className, const std::function<void(Form*)>& asked = {})
    {
        Form* f = openCode(code, className);
        if (!f)
            return nullptr;
        roadPeriod(f);
        if (asked)
            asked(f);
        press(f, "Actualizar");
        return f;
    }
    // The entry form of the menu, showing the day-book entry of the number.
    Form* entry(const char* number)
    {
        Form* f = openCode("RFAA", "FrmASIE");
        if (!f)
            return nullptr;
        choose(f, QStringLiteral("Ver"));
        select(f, "Tasi_cbx", QStringLiteral("DIA"));
        enter(f, "Nume_trb", QLatin1String(number));
        EXPECT_TRUE(f->Datos()->isEnabled()) << "entry " << number;
        return f;
    }
    // The manual entry reversed by an entry of its own, related to it in its panel.
    void reversal()
    {
        Form* f = newDiaryEntry();
        ASSERT_TRUE(f);
        find<QTabWidget>(f, "Detalle")->setCurrentWidget(find(f, "Rela_tab"));
        pump();
        click(f, "Rela_bar", QStringLiteral("Nuevo"));
        pump();
        for (const auto& [name, text] : {std::pair{"Rela_dat(0)", "DIA"}, std::pair{"Rela_dat(1)", "3"}}) {
            box(f, name)->setFocus(Qt::OtherFocusReason);
            pump();
            QTest::keyClicks(box(f, name), QLatin1String(text));
            find<QWidget>(f, "Rela_acc_nok")->setFocus(Qt::TabFocusReason);
            pump();
        }
        find<QPushButton>(f, "Rela_acc_ok")->click();
        find<QPushButton>(f, "Rela_acc_nok")->click();
        pump();
        EXPECT_EQ(find<QTableWidget>(f, "Cuen_hoj")->rowCount(), 2);
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Asiento !!"), Answer::Cancel);
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
    }
    // A location of the main warehouse, made in its window from the locations' list.
    void location()
    {
        Form* f = openCode("RGCC", "FrmCUBI");
        ASSERT_TRUE(f);
        select(f, "Alma_cbx", keyOf("select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'GENE'"));
        Form* u = opening([&] { click(f, "Ubic_bar", QStringLiteral("Nuevo")); });
        ASSERT_TRUE(u);
        enter(u, "Ubic_trb", QStringLiteral("a-01"));
        enter(u, "Prio_trb", QStringLiteral("3"));
        enter(u, "Peso_trb", QStringLiteral("12"));
        accept(u);
        close(f);
        EXPECT_EQ(q("select ubic_alu || '|' || prio_alu from [ALMACENE_UBIC]"), QStringLiteral("A-01|3"));
    }
    // The sundry article as the disposables' replacement, given in the article's form.
    void replacement()
    {
        Form* kinds = openCode("RXDE", "FrmTDAT");
        ASSERT_TRUE(kinds);
        choose(kinds, QStringLiteral("Nuevo"));
        enter(kinds, "Area_trb", QStringLiteral("TRE"));
        enter(kinds, "Tipo_trb", QStringLiteral("SUS"));
        ASSERT_TRUE(kinds->Datos()->isEnabled());
        enter(kinds, "Nomb_trb", QStringLiteral("sustituto"));
        accept(kinds);
        close(kinds);
        Form* f = openCode("RXBA", "frmCONC");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("DESCARTABLES"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(4);
        pump();
        click(f, "Reem_bar", QStringLiteral("Nuevo"));
        pump();
        const QStringList typed{"1", "PRO", "VARIOS", "", "1", "SUS", last.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int i = 0; i < typed.size(); ++i)
            if (!typed[i].isEmpty()) {
                QLineEdit* b = box(f, qPrintable(QStringLiteral("Reem_dat(%1)").arg(i)));
                b->setFocus(Qt::OtherFocusReason);
                pump();
                b->selectAll();
                QTest::keyClicks(b, typed[i]);
                find<QWidget>(f, "Reem_acc_nok")->setFocus(Qt::OtherFocusReason);
                pump();
            }
        find<QPushButton>(f, "Reem_acc_ok")->click();
        find<QPushButton>(f, "Reem_acc_nok")->click();
        pump();
        accept(f);
        EXPECT_TRUE(f->atRest());
        close(f);
        EXPECT_EQ(q("select count(*) from [ARTICULO_REEM]"), QStringLiteral("1"));
    }
};

// Each opener of a record "to be seen", started from its calling form as the user starts it: a
// double click on the row, or the button of the list or of the panel. The form opened shows the
// record whole (its name or number, its data open to be read), though the calling form had the
// keyboard when the opening began.
TEST_F(Openers, ARecordOpenedFromAnotherFormIsShownWhole)
{
    firstMasters();
    purchase();
    directSale();
    fundMovements();
    manualEntry();
    reversal();
    location();
    replacement();
    const auto list = [](Form* f) { return find<QTreeWidget>(f, "Anal_lvw"); };
    const struct {
        const char* opener;
        std::function<Form*()> caller;
        std::function<void(Form*)> start;
        const char* form;
        std::vector<std::pair<const char*, QString>> shown;
        std::function<void(Form*)> then = {}; // the user's own step in the form opened
    } cases[] = {
        {"entity of a current account's heading row",
         [&] { return listed("RBBBB", "FrmCCTE"); },
         [&](Form* f) { doubleClick(list(f), rowWith(list(f), 1, QStringLiteral("GÓMEZ, ANA   (0003)"))); },
         "FrmCLPR",
         {{"Enti_trb", QStringLiteral("0003")}, {"Nomb_trb", QStringLiteral("GÓMEZ, ANA")}}},
        {"document of a current account's row",
         [&] { return listed("RBBBB", "FrmCCTE"); },
         [&](Form* f) { doubleClick(list(f), rowWith(list(f), 1, QStringLiteral("FAB000100000001"))); },
         "FrmGENE",
         {{"Nume_trb", QStringLiteral("00000001")}, {"Tota_trb", QStringLiteral("121,00")}}},
        {"article of the documents' query",
         [&] {
             return listed("RABAA", "FrmCCOM", [](Form* f) { find<QAbstractButton>(f, "Deta_trb_arti")->click(); });
         },
         [&](Form* f) {
             clickRow(list(f), list(f)->indexOfTopLevelItem(rowWith(list(f), 6, QStringLiteral("DESCARTABLES"))));
             press(f, "Ver");
         },
         "frmCONC",
         {{"Arti_trb", QStringLiteral("DESCARTABLES")}, {"Nomb_trb", QStringLiteral("MATERIAL DESCARTABLE")}}},
        {"entry of a ledger's line",
         [&] {
             return listed("RFBBAA", "FrmCMAY",
                           [this](Form* f) { enter(f, "Cuen_trb", QStringLiteral("4110000000")); });
         },
         [&](Form* f) { doubleClick(list(f), rowWith(list(f), 2, QStringLiteral("00000002"))); },
         "FrmASIE",
         {{"Nume_trb", QStringLiteral("00000002")}, {"Refe_trb", QStringLiteral("FACTURA B N° 0001-00000001")}}},
        {"entry of the entries' query",
         [&] { return listed("RFBAAAA", "FrmCASI"); },
         [&](Form* f) { doubleClick(list(f), rowWith(list(f), 3, QStringLiteral("00000001"))); },
         "FrmASIE",
         {{"Nume_trb", QStringLiteral("00000001")}, {"Refe_trb", QStringLiteral("FACTURA DE COMPRA A N° 00004471")}}},
        {"account of an entry's line",
         [&] { return entry("00000003"); },
         [&](Form* f) {
             clickRow(find<QTableWidget>(f, "Cuen_hoj"), 0);
             click(f, "Cuen_bar", QStringLiteral("Ver"));
         },
         "frmCUEN",
         {{"Cuen_trb", QStringLiteral("5110000000")}, {"Nomb_trb", QStringLiteral("COMPRAS Y GASTOS")}}},
        {"entry related to an entry",
         [&] { return entry("00000004"); },
         [&](Form* f) {
             find<QTabWidget>(f, "Detalle")->setCurrentWidget(find(f, "Rela_tab"));
             clickRow(find<QTableWidget>(f, "Rela_hoj"), 0);
             click(f, "Rela_bar", QStringLiteral("Ver"));
         },
         "FrmASIE",
         {{"Nume_trb", QStringLiteral("00000003")}}},
        {"document of an entry",
         [&] { return entry("00000002"); },
         [&](Form* f) { click(f, "Cuen_bar", QStringLiteral("VerComprobante")); },
         "FrmGENE",
         {{"Nume_trb", QStringLiteral("00000001")}, {"Tota_trb", QStringLiteral("121,00")}}},
        {"movement of the fund's query",
         [&] { return listed("PNAB", "FrmCFND"); },
         [&](Form* f) { doubleClick(list(f), rowWith(list(f), 0, QStringLiteral("00000001"))); },
         "FrmFOND",
         {{"Fond_trb", QStringLiteral("00000001")}, {"Impo_trb", QStringLiteral("500,00")}}},
        // The sale, as a document's row opens it.
        {"article of a document's line",
         [&] { return opening([&] { Comp_abr(sold); }); },
         [&](Form* f) {
             clickRow(find<QTableWidget>(f, "Arti_hoj_comp"), 0);
             click(f, "Arti_bar", QStringLiteral("Ver"));
         },
         "frmCONC",
         {{"Arti_trb", QStringLiteral("DESCARTABLES")}, {"Nomb_trb", QStringLiteral("MATERIAL DESCARTABLE")}}},
        {"article's replacement",
         [&] {
             Form* f = openCode("RXBA", "frmCONC");
             if (f) {
                 openRecord(f, QStringLiteral("Ver"), "Arti_trb", QStringLiteral("DESCARTABLES"));
                 find<QTabWidget>(f, "Detalle")->setCurrentIndex(4);
             }
             return f;
         },
         [&](Form* f) {
             clickRow(find<QTableWidget>(f, "Reem_hoj"), 0);
             click(f, "Reem_bar", QStringLiteral("Ver"));
         },
         "frmCONC",
         {{"Arti_trb", QStringLiteral("VARIOS")}}},
        {"location of the locations' list",
         [&] {
             Form* f = openCode("RGCC", "FrmCUBI");
             if (f) {
                 select(f, "Alma_cbx", keyOf("select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'GENE'"));
                 click(f, "Ubic_bar", QStringLiteral("Actualizar"));
             }
             return f;
         },
         [&](Form* f) {
             clickRow(find<QTreeWidget>(f, "Ubic_lvw"), 0);
             click(f, "Ubic_bar", QStringLiteral("Ver"));
         },
         "FrmUBIC",
         {{"Ubic_trb", QStringLiteral("A-01")}, {"Prio_trb", QStringLiteral("3")}},
         // The location is read as its code is left: the user's Tab goes where the keyboard is.
         [&](Form*) {
             ASSERT_TRUE(QApplication::focusWidget());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             pump();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        Form* from = c.caller();
        ASSERT_TRUE(from);
        Form* shown = opening([&] { c.start(from); });
        ASSERT_TRUE(shown);
        if (c.then)
            c.then(shown);
        EXPECT_EQ(shown->objectName(), QLatin1String(c.form));
        EXPECT_EQ(shown->action(), QStringLiteral("Ver"));
        EXPECT_TRUE(shown->Datos()->isEnabled());
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(box(shown, name)->text(), text) << name;
        EXPECT_TRUE(scriptedUi().allShown());
        for (Form* f : frame->forms())
            close(f);
    }
}

} // namespace
} // namespace velmor::test
