// The article lines of the document form: a line typed into the panel and accepted, a free-text
// line, the row writer's places and cells, the batch text, and the totals the lines give.
#include "documents/docform/FrmGENE.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/duedateentry.h"
#include "documents/docform/logic/valuelines.h"

#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "support/masterform.h"

#include "documents/articlefixtures.h"
#include "documents/articlerows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Turns a literal written with a decimal point into a Decimal. The result of the parse is
// dereferenced at once, so the text must be a readable number; the shown amounts with a decimal
// comma are compared as strings or read through Valr_mon and typedNumber instead.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Writes one ArticleRow through Arti_cel and checks the texts, then reads them back with Arti_lin.
// The two masks differ in their decimals, so a quantity formatted with the price mask would show
// up as a third decimal.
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
    // The first row shows plain mask formatting: the cost 3.5 takes the price mask and becomes
    // "3,500". In the second, a zero quantity, price or cost gives an empty cell, while a zero
    // bonus is written as "0", because the bonus does not go through a mask.
    const QList<Case> cases = {
        {"2", "100", "10", "3.5", {"2,00", "100,000", "10", "3,500"}},
        {"0", "0", "0", "0", {"", "", "0", ""}},
        // A decimal the mask does not show is kept: the line is saved from these texts.
        {"1.5", "1234.5678", "12.5", "0", {"1,50", "1234,5678", "12,5", ""}},
    };
    for (const Case& c : cases) {
        const ArticleRow line{.type = QStringLiteral("MER"),
                              .quantity = dec(c.quantity),
                              .price = dec(c.price),
                              .bonus = dec(c.bonus),
                              .cost = dec(c.cost),
                              .related = QStringLiteral("FA00000001"),
                              .batches = QStringLiteral("[\tL1\t2]")};
        const QStringList cells = Arti_cel(line, m);
        ASSERT_EQ(cells.size(), int(ArtiCol::Count));
        // The columns are addressed by number here on purpose of the check: 4, 5, 11 and 12 pin
        // the positions of quantity, price, bonus and cost, so reordering the ArtiCol values fails
        // even if the writer and the reader still agree with each other.
        EXPECT_EQ((QStringList{cells[4], cells[5], cells[11], cells[12]}), c.cells) << c.quantity;
        EXPECT_EQ(cells[ArtiCol::Related], QStringLiteral("FA00000001"));
        EXPECT_EQ(cells[ArtiCol::Batches], QStringLiteral("[\tL1\t2]"));
        // Reading the cells back must give the same quantity as reading the text alone. In the
        // zero case the cell is empty, so this also holds Arti_lin and Valr_mon to the same answer
        // for an empty text.
        EXPECT_EQ(Arti_lin(cells).quantity, Valr_mon(cells[4]));
    }
}

// A line's batches travel in one cell: each row goes between brackets with its three columns
// separated by tabs, and Traz_fil takes that text apart again.
TEST(ArticleLines, BatchesPackAndUnpack)
{
    // The middle row has a quantity but no batch code, so it is dropped from the packed text. The
    // last has a code and no quantity and is kept, with its empty third column still marked by the
    // tab before the bracket.
    const QList<QStringList> rows = {{"", "L1", "2"}, {"", "", "5"}, {"X", "L3", ""}};
    const QString text = Traz_txt(rows);
    EXPECT_EQ(text, QStringLiteral("[\tL1\t2][X\tL3\t]"));
    EXPECT_EQ(Traz_fil(text), (QList<QStringList>{{"", "L1", "2"}, {"X", "L3", ""}}));
    // A table whose rows are all blank packs to an empty text, not to an empty pair of brackets,
    // and an empty text unpacks to no rows. A line without batches therefore keeps an empty cell.
    EXPECT_TRUE(Traz_txt({{"", "", ""}}).isEmpty());
    EXPECT_TRUE(Traz_fil(QString()).isEmpty());
}

TEST(ArticleLines, QuantityRulesAndLocks)
{
    // With the flag off, Cant_pla turns a zero quantity into 1; with it on, zero stays zero. Any
    // other quantity, such as the 3 tried here, passes unchanged. Cant_esc works the other way
    // round: with its flag off it replaces even a 3 by 1.
    EXPECT_EQ(Cant_pla(Decimal(0), false), Decimal(1));
    EXPECT_EQ(Cant_pla(Decimal(0), true), Decimal(0));
    EXPECT_EQ(Cant_pla(Decimal(3), false), Decimal(3));
    EXPECT_EQ(Cant_esc(Decimal(3), false), Decimal(1));
    EXPECT_EQ(Cant_esc(Decimal(3), true), Decimal(3));
    // The restriction text is a comma list of short codes, each locking one panel field. Naming
    // two of them must leave the type and the code open, which the single combined expectation
    // checks.
    const LineLocks locks = Arti_res(QStringLiteral("CNT,PRC"));
    EXPECT_TRUE(locks.quantity && locks.price && !locks.type && !locks.code);
    // The command word decides where the row writer puts a line, and an empty word means the end
    // of the grid, as "Nuevo" does in the form tests.
    EXPECT_EQ(Arti_lug(QString()), RowPlace::Append);
    EXPECT_EQ(Arti_lug(QStringLiteral("Insertar")), RowPlace::Insert);
    EXPECT_EQ(Arti_lug(QStringLiteral("Abrir")), RowPlace::Over);
}

// The totals read from the form's view: lines, taxes with their ticks, values, and the due-date
// percentages down to the first row without one.
TEST(ArticleLines, TheTotalsInputComesFromTheView)
{
    // DocumentView is filled by hand with plain texts, so the reading of the totals can be checked
    // without opening a form. Numbers go in as a user sees them, with a decimal comma.
    DocumentView view;
    view.fields = {{"Comm_bar", "Nuevo"},  {"Desc_trb_porc", "5"}, {"Mone_cbx", "P"},
                   {"Tipo_trb_mval", "I"}, {"Ccte_trb", "-1"},     {"Tota_trb", "12,50"}};
    view.tags = {{"Deva_frm", "EF"}};
    // The list starts with one empty string per column, so the four assigned columns are the ones
    // with content and the index of any other column is still valid to read.
    QStringList lineCells(ArtiCol::Count);
    lineCells[ArtiCol::Quantity] = QStringLiteral("2,00");
    lineCells[ArtiCol::Price] = QStringLiteral("100,00");
    lineCells[ArtiCol::Bonus] = QStringLiteral("10");
    lineCells[ArtiCol::TaxCategory] = QStringLiteral("G");
    view.lists.insert(QStringLiteral("Arti_hoj_comp"), {lineCells});
    // Column 3 is the rate, 4 the amount and 5 the list of tax categories the row applies to, each
    // followed by a comma. The second row already carries an amount, which has to reach the input
    // unchanged.
    view.lists.insert(QStringLiteral("Impu_lvw"), {{"IVA", "I.V.A.", "", "21,00", "", "G,", "", "", "0"},
                                                   {"FIJ", "FIJO", "10,00", "1,00", "0,10", "G,", "", "", "0"}});
    view.lists.insert(QStringLiteral("Valo_lvw"), {{"E", "EF", "", "", "", "", "", "", "", "P", "3,00"}});
    // The percentage sits in column 5. The third row has none and ends the reading, so the 9 of
    // the fourth row is ignored and two percentages come out, not three.
    view.lists.insert(
        QStringLiteral("Venc_hoj"),
        {{"", "", "", "", "", "50"}, {"", "", "", "", "", "50"}, {"", "", "", "", "", ""}, {"", "", "", "", "", "9"}});
    // The list of booleans gives the ticks of the tax rows in their order: the first tax is free
    // to be recomputed and the second is fixed. Ticks are passed apart because the view holds
    // texts alone.
    const TotalsInput in = Tota_inp(view, QStringLiteral("N"), {false, true}, true, QStringLiteral("P"));
    ASSERT_EQ(in.lines.size(), 1);
    EXPECT_EQ(in.lines[0].quantity, Decimal(2));
    EXPECT_EQ(in.lines[0].bonus, Decimal(10));
    EXPECT_EQ(in.lines[0].taxCategory, QStringLiteral("G"));
    EXPECT_TRUE(in.quantityFixed);
    ASSERT_EQ(in.taxes.size(), 2);
    EXPECT_FALSE(in.taxes[0].fixed);
    EXPECT_TRUE(in.taxes[1].fixed);
    EXPECT_EQ(in.taxes[1].amount, dec("0.1"));
    ASSERT_EQ(in.values.size(), 1);
    EXPECT_EQ(in.values[0].amount, Decimal(3));
    EXPECT_EQ(in.discountPercent, Decimal(5));
    EXPECT_EQ(in.currentAccount, -1);
    EXPECT_EQ(in.defaultValueType, QStringLiteral("EF"));
    // The view was given no list for the value detail, and a missing list has to count as an empty
    // one rather than as an error.
    EXPECT_TRUE(in.valueDetailEmpty);
    EXPECT_EQ(in.duePercentages.size(), 2);
    EXPECT_EQ(in.shownTotal, dec("12.5"));
    // Mode "I" reads the value detail and no line.
    const TotalsInput detail = Tota_inp(view, QStringLiteral("I"), {}, false, QStringLiteral("P"));
    EXPECT_TRUE(detail.lines.isEmpty());
    EXPECT_TRUE(detail.values.isEmpty());
    EXPECT_EQ(detail.mode, TotalsMode::ValueDetail);
}

// Opens a real document form on a prepared database and gives each test shortcuts to its article
// section. The fixture has the same name as the section class it tests, which is why the
// production class is written with its full velmor:: qualification inside it.
class GeneArticles : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ARTICULO_ENTI", "ARTICULO_CODI", "ARTICULO_PRIN", "TIPOARTI_PRIN"});
        // The start parameters are copied before the three masks are replaced, since they are
        // shared state that outlives the form. The replaced masks fix two decimals for values,
        // prices and quantities, and the expected texts such as "2,00" rest on that.
        saved = inicio();
        inicio().Fevl_par = QStringLiteral("########0.00");
        inicio().Fepr_par = QStringLiteral("########0.00");
        inicio().Fecn_par = QStringLiteral("######0.00");
        articles::type(QStringLiteral("MER"), QStringLiteral("MERCADERIAS"));
        articles::article(QStringLiteral("MER"), QStringLiteral("A1"), QStringLiteral("ARTICULO UNO"));
        // The sales area the menu code opens, with every tab.
        run(QStringLiteral("delete from [AREATCOM_PRIN] where atcm_atc='MNV'"));
        run(QStringLiteral("delete from [AREATCOM_OBJE] where atcm_ato='MNV'"));
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, acci_atc, pant_atc, clav_atc) values "
                           "('MNV', 'VENTAS', 'NUEVO,ABRIR,VER,ANULAR,ELIMINAR,', 'ART,VAL,VEN,DAT,', 'TIP,NUM,')"));
        // The row is inserted only when the table does not already have one for this area, so the
        // update further down has a row to change and the insert cannot add a second.
        if (q(QStringLiteral("select count(*) from [AREATCOM_OBJE] where atcm_ato='MNV'")) == QStringLiteral("0"))
            run(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) values ('MNV')"));
        QStringList shown;
        // Nine fields times three flags give 27 assignments, such as arti_ato_cant_visi=1. Each
        // panel field is thereby switched on before the form opens, which matters because the form
        // is opened after this update.
        for (const char* field : {"cant", "prec", "fech", "cuen", "iden", "boni", "ubic", "obse", "rela"})
            for (const char* flag : {"visi", "foco", "modi"})
                shown << QStringLiteral("arti_ato_%1_%2=1").arg(QLatin1String(field), QLatin1String(flag));
        run(QStringLiteral("update [AREATCOM_OBJE] set ") + shown.join(QLatin1Char(','))
            + QStringLiteral(" where atcm_ato='MNV'"));
        Abre_prs(QStringLiteral("RAAA"));
        pump();
        f = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
        // A fatal failure here ends the set-up with the remaining pointers still null, and the
        // test body is then not run. TearDown still runs and puts the masks back, which were saved
        // earlier.
        ASSERT_TRUE(f);
        settle(f);
        section = f->findChild<velmor::GeneArticles*>();
        ASSERT_TRUE(section);
        // The controls of the other sections the totals read, where the form does not carry them yet.
        holder = new QWidget(f);
        new QVBoxLayout(holder);
        holder->hide();
        // A control is created only if the form has none of that name and kind. Two with the same
        // name would leave it open which one the totals write and which one the test reads.
        for (const char* name : {"Subt_trb", "Desc_trb", "Desc_trb_porc", "Tota_trb", "Tota_trb_fren", "Punt_trb"})
            if (!f->findChild<QLineEdit*>(QLatin1String(name)))
                Ctrl_new<QLineEdit>(holder, QLatin1String(name));
        for (const char* name : {"Impu_lvw", "Vaco_lvw"})
            if (!f->findChild<QTreeWidget*>(QLatin1String(name)))
                Ctrl_new<QTreeWidget>(holder, QLatin1String(name))->setColumnCount(19);
        // Passing the tree as parent both appends the row and gives the tree its ownership.
        // Several tests read this tax as top-level item 0, so the list must be empty before it.
        // Its rate is 21 and its category list "G,", so it applies to lines of category G.
        auto* iva = new QTreeWidgetItem(find<QTreeWidget>(f, "Impu_lvw"),
                                        QStringList{"IVA", "I.V.A.", "", "21,00", "", "G,", "", "", "0,00"});
        // An unticked tax is one whose base and amount the recomputation may overwrite. Ticked, it
        // would count as fixed and keep its zero amount.
        iva->setCheckState(0, Qt::Unchecked);
        // The form is put in entry mode with its data area enabled, because in "Ver" the totals
        // are not recomputed and with the area disabled a choice in the header has no effect. The
        // first tab is selected so that the panel can be visible when a command opens it.
        f->Acci_mar(QStringLiteral("Nuevo"));
        f->Datos()->setEnabled(true);
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
        grid = find<QTableWidget>(f, "Arti_hoj_comp");
    }
    void TearDown() override
    {
        // Puts back the three masks that SetUp replaced, before the base class takes down the
        // rest.
        inicio().Fevl_par = saved.Fevl_par;
        inicio().Fepr_par = saved.Fepr_par;
        inicio().Fecn_par = saved.Fecn_par;
        FormTest::TearDown();
    }

    // The panel's boxes are numbered like the grid's columns, so one ArtiCol value addresses both
    // field(i) and cell(row, i).
    QLineEdit* field(int i) const { return find<QLineEdit>(f, QStringLiteral("Arti_dat(%1)").arg(i)); }
    void command(const QString& word)
    {
        // A button is found by the word kept in its action's data, not by its caption or position.
        // A word no button carries is recorded as a failure without stopping the test, so the
        // checks that follow may fail as a consequence.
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
        // Focus is given with the Tab reason, as when a user tabs in, and the box is cleared
        // afterwards because entering a field may have put a default in it.
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        type(f, box->objectName(), text);
        // Leaving the box is what runs its check, its formatting and the article lookup. Focus
        // goes to the cancel button, which is not clicked, and not to " V", because reaching that
        // one can accept the line by itself.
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
        // An item that was not created yet reads as an empty text, so the tests cannot tell a
        // missing cell from a blank one; the row count has to be checked apart.
        return grid->item(row, column) ? grid->item(row, column)->text() : QString();
    }
    QString text(const char* name) const { return find<QLineEdit>(f, name)->text(); }
    // A control of another section the test needs: the form's own when it has one.
    template <class W>
    W* own(const char* name)
    {
        // The search goes by name and kind over the whole form, including the holder. A second
        // call with the same name therefore returns the control made by the first one, and the
        // test and the section work on the same object.
        if (W* w = f->findChild<W*>(QLatin1String(name)))
            return w;
        return Ctrl_new<W>(holder, QLatin1String(name));
    }
    // A flag the document type sets, in whichever kind of control carries it.
    void setFlag(const char* name)
    {
        // A flag may live in a line edit, where "1" means set, or in a check box. If the form has
        // neither, a check box is created.
        if (auto* box = f->findChild<QLineEdit*>(QLatin1String(name)))
            box->setText(QStringLiteral("1"));
        else
            own<QCheckBox>(name)->setChecked(true);
    }
    void send(QWidget* w, Qt::Key k, const QString& text = QString())
    {
        // Sends the press straight to the widget, without a release and without needing focus. The
        // key and its text are independent, so a test can send Key_A with the text "7" to show
        // that it is the text that gets written. The event can live on the stack because sendEvent
        // is synchronous.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }

    StartParams saved;
    // These pointers are borrowed: the widgets belong to the form, and the fixture deletes none of
    // them. They are valid from the end of SetUp until the base class's TearDown.
    FrmGENE* f = nullptr;
    velmor::GeneArticles* section = nullptr;
    QWidget* holder = nullptr;
    QTableWidget* grid = nullptr;
};

// Follows one line through the whole chain: panel entry, article lookup, acceptance, grid row, and
// the totals with their tax. It ends by deleting the line and finding the totals back at zero.
TEST_F(GeneArticles, ALineTypedAndAcceptedGivesTheTotal)
{
    command(QStringLiteral("Nuevo"));
    ASSERT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    // The grid is disabled while the panel is open, so the current row cannot change under the
    // line being edited; closing the panel enables it again. The toolbar's tag holds the command
    // in progress.
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(barTag(find<QToolBar>(f, "Arti_bar")), QStringLiteral("Nuevo"));

    field(ArtiCol::TaxCategory)->setText(QStringLiteral("G"));
    fill(ArtiCol::Type, QStringLiteral("MER"));
    fill(ArtiCol::Code, QStringLiteral("A1"));
    EXPECT_EQ(field(ArtiCol::Name)->text(), QStringLiteral("ARTICULO UNO"));
    EXPECT_FALSE(field(ArtiCol::Key)->text().isEmpty());
    fill(ArtiCol::Quantity, QStringLiteral("2"));
    // Leaving the quantity formats it with the mask and copies it to the pending quantity, since
    // nothing of a new line has been delivered yet in this document.
    EXPECT_EQ(field(ArtiCol::Quantity)->text(), QStringLiteral("2,00"));
    EXPECT_EQ(field(ArtiCol::Pending)->text(), QStringLiteral("2,00"));
    // The tax category is set again after the article lookup, which may fill the panel's fields
    // with the article's own data. The sum below needs the line in category G.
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

    // 2 x 100 gives 200,00, and the 10 % bonus takes off 20,00. The tax base is the remaining
    // 180,00, 21 % of it is 37,80, and 180,00 + 37,80 makes 217,80, which Punt_trb shows as the
    // whole number 218.
    EXPECT_EQ(text("Subt_trb"), QStringLiteral("200,00"));
    EXPECT_EQ(text("Desc_trb"), QStringLiteral("20,00"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("217,80"));
    EXPECT_EQ(text("Tota_trb_fren"), QStringLiteral("217,80"));
    EXPECT_EQ(text("Punt_trb"), QStringLiteral("218"));
    // The row pointer is kept across the later recomputations, so these must update the tax row in
    // place. Rebuilding the list would leave this pointer hanging.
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

// The save and the journal entry take a tax's exact amounts, not its shown text: a tax row that a
// new document proposes at zero must carry what the recomputation gives it.
TEST_F(GeneArticles, RecomputedTaxesCarryTheirExactAmounts)
{
    // Base and amount are seeded with an exact zero in the Value role beside their text, as a
    // proposed tax row has them. If the recomputation refreshed the text alone, the stored zeros
    // would survive and the checks at the end would catch it.
    QTreeWidgetItem* iva = find<QTreeWidget>(f, "Impu_lvw")->topLevelItem(0);
    for (int column : {2, 4})
        setCell(iva, column, QVariant::fromValue(Decimal()), inicio().Fevl_par);

    command(QStringLiteral("Nuevo"));
    field(ArtiCol::TaxCategory)->setText(QStringLiteral("G"));
    fill(ArtiCol::Type, QStringLiteral("MER"));
    fill(ArtiCol::Code, QStringLiteral("A1"));
    fill(ArtiCol::Quantity, QStringLiteral("3"));
    field(ArtiCol::TaxCategory)->setText(QStringLiteral("G"));
    fill(ArtiCol::Price, QStringLiteral("100,50"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    pump();

    // 3 x 100,50 gives a base of 301.50, and 21 % of it is 63.315, which rounds to 63.32. The
    // exact value behind the cell must be that rounded amount too, so that text and stored number
    // agree.
    ASSERT_EQ(iva->text(4), QStringLiteral("63,32"));
    EXPECT_EQ(iva->data(2, CellRole::Value).value<Decimal>().toString(), QStringLiteral("301.50"));
    EXPECT_EQ(iva->data(4, CellRole::Value).value<Decimal>().toString(), QStringLiteral("63.32"));
}

// Type "ESC" is a line with no article behind it: the description is typed by hand, the code is
// locked, and the cost and the warehouse must stay out of the written row.
TEST_F(GeneArticles, AFreeTextLineCarriesItsDescription)
{
    command(QStringLiteral("Nuevo"));
    fill(ArtiCol::Type, QStringLiteral("ESC"));
    EXPECT_TRUE(field(ArtiCol::Name)->isEnabled());
    EXPECT_TRUE(field(ArtiCol::Code)->isReadOnly());
    // The cost is given a value first, so that finding it empty proves it was cleared and not
    // simply left blank. A read-only box still takes the focus, and leaving it runs the code's
    // check.
    field(ArtiCol::Cost)->setText(QStringLiteral("9"));
    // Leaving the locked code completes the line's accounts and empties its cost.
    field(ArtiCol::Code)->setFocus(Qt::TabFocusReason);
    find<QPushButton>(f, "Arti_acc_nok")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(field(ArtiCol::Cost)->text().isEmpty());
    fill(ArtiCol::Name, QStringLiteral("HONORARIOS DE MARZO"));
    fill(ArtiCol::Quantity, QStringLiteral("1"));
    fill(ArtiCol::Price, QStringLiteral("50"));
    // The cost is filled again after the code's check, so this time the acceptance itself has to
    // drop it; the empty cost cell below depends on that second clearing.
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
    // The panel stayed open after the first line and its fields were emptied, so this second line
    // has a type and no description. No dialog is expected here, and the panel stays open for the
    // user to complete the line.
    find<QPushButton>(f, "Arti_acc_ok")->click();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
}

// Calls the row writer directly with each mode and follows both the order of the rows and what
// happens to the panel: appending empties its code, inserting leaves it as it was.
TEST_F(GeneArticles, TheRowWriterPlacesAndEmptiesAsItsModeSays)
{
    const auto write = [this](const QString& mode, const char* name) {
        Arti_ren(grid, mode, ArticleRow{.type = QStringLiteral("ESC"), .name = QLatin1String(name)});
    };
    field(ArtiCol::Code)->setText(QStringLiteral("X"));
    field(ArtiCol::MainStore)->setText(QStringLiteral("7"));
    write(QString(), "UNO");
    EXPECT_TRUE(field(ArtiCol::Code)->text().isEmpty());
    // The emptying is partial: the code goes, but the warehouse stays for the next line.
    EXPECT_EQ(field(ArtiCol::MainStore)->text(), QStringLiteral("7"));
    write(QStringLiteral("Nuevo"), "DOS");
    write(QStringLiteral("Nuevo"), "TRES");
    // The grid holds UNO, DOS, TRES and row 1, DOS, is current. "Insertar" puts the new line at
    // row 1, pushes DOS down and leaves row 1 current, so "Abrir" then overwrites INSERTADA and
    // not DOS.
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

// Runs the way back from grid to panel: the row's texts return to the fields, its restrictions
// lock some of them, and its packed batches spread over the batch table.
TEST_F(GeneArticles, OpeningALineFillsThePanelAndItsBatches)
{
    ArticleRow l{.type = QStringLiteral("MER"),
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
    // The restriction text "CNT,PRC" is stored in the row itself and disables the quantity and the
    // price when the line is opened. The type, which it does not name, stays editable.
    EXPECT_FALSE(field(ArtiCol::Quantity)->isEnabled());
    EXPECT_FALSE(field(ArtiCol::Price)->isEnabled());
    EXPECT_TRUE(field(ArtiCol::Type)->isEnabled());
    auto* batches = find<QTableWidget>(f, "Arti_hoj_traz");
    // The table has the line's two batches plus ten blank rows for further ones; a new line starts
    // with the ten alone. Batch codes go in column 1 and quantities in column 2.
    ASSERT_EQ(batches->rowCount(), 12);
    EXPECT_EQ(batches->item(0, 1)->text(), QStringLiteral("L1"));
    EXPECT_EQ(batches->item(1, 2)->text(), QStringLiteral("2"));
    find<QPushButton>(f, "Arti_acc_nok")->click();
}

// A stored document on view has to show the total it was saved with, even if its lines would now
// add up to something else.
TEST_F(GeneArticles, ViewingRecomputesNothing)
{
    Arti_ren(
        grid, QStringLiteral("Nuevo"),
        ArticleRow{
            .type = QStringLiteral("ESC"), .name = QStringLiteral("L"), .quantity = Decimal(1), .price = Decimal(10)});
    // The line is worth 10, so 1234,5 cannot come from it. The total keeps that very text, without
    // even being reformatted, while Tota_trb_fren shows the same number formatted as "1.234,50".
    find<QLineEdit>(f, "Tota_trb")->setText(QStringLiteral("1234,5"));
    f->Acci_mar(QStringLiteral("Ver"));
    f->Tota_cal(QStringLiteral("N"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("1234,5"));
    EXPECT_EQ(text("Tota_trb_fren"), QStringLiteral("1.234,50"));
    // Nor does an editing command act.
    command(QStringLiteral("Nuevo"));
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
}

// When the document type requires a related document and none is given, the command stops with a
// message before doing its work.
TEST_F(GeneArticles, AnObligatoryRelatedDocumentIsAskedFirst)
{
    setFlag("Rela_trb_obli");
    // The expected message has to be registered before the command, because the dialog comes up
    // while the command is still running.
    scriptedUi().expect(QStringLiteral("Indique el Comprobante Relacionado !!"));
    command(QStringLiteral("Ordenar"));
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
}

// A type that moves the current account: the due dates share the total, the first taking what
// the rounding left, and a cash payment proposes one value for the whole total, which the next
// recomputation replaces; the companion total comes from the value detail alone.
TEST_F(GeneArticles, DueDatesAndTheProposedValueFollowTheTotal)
{
    // Current account 1, value type "EF" and Tipo_trb_mval "I" together are the conditions under
    // which the recomputation proposes a value. The existing controls are used if the form has
    // them.
    own<QLineEdit>("Ccte_trb")->setText(QStringLiteral("1"));
    own<QLineEdit>("Tipo_trb_mval")->setText(QStringLiteral("I"));
    own<QWidget>("Deva_frm")->setProperty("Tag", QStringLiteral("EF"));
    auto* dues = own<QTableWidget>("Venc_hoj");
    dues->setColumnCount(6);
    dues->setRowCount(5);
    // Three rows of 33,33 % add up to 99,99, so the cent lost on a total of 100 has to be placed
    // somewhere. The fourth row has no percentage and must get no share.
    for (int r = 0; r < 3; ++r)
        dues->setItem(r, 5, new QTableWidgetItem(QStringLiteral("33,33")));
    // No tax row lists category X, so the line adds no tax and the total is the round 100,00 the
    // shares are worked out from.
    Arti_ren(grid, QStringLiteral("Nuevo"),
             ArticleRow{.type = QStringLiteral("ESC"),
                        .name = QStringLiteral("L"),
                        .quantity = Decimal(1),
                        .price = Decimal(100),
                        .taxCategory = QStringLiteral("X")});
    f->Tota_cal(QStringLiteral("N"));
    // The second run shows that the proposed value is replaced and not added: the detail must
    // still have one row afterwards.
    f->Tota_cal(QStringLiteral("N"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("100,00"));
    QStringList shares;
    for (int r = 0; r < 4; ++r)
        shares << (dues->item(r, 2) ? dues->item(r, 2)->text() : QString());
    // Each share is 33,33 and the three make 99,99, so the missing 0,01 goes to the first, which
    // becomes 33,34. The shares then add up to the total exactly.
    EXPECT_EQ(shares, (QStringList{"33,34", "33,33", "33,33", ""}));
    auto* detail = find<QTreeWidget>(f, "Vaco_lvw");
    ASSERT_EQ(detail->topLevelItemCount(), 1);
    EXPECT_EQ(detail->topLevelItem(0)->text(0), QStringLiteral("I"));
    EXPECT_EQ(detail->topLevelItem(0)->text(1), QStringLiteral("EF"));
    EXPECT_EQ(detail->topLevelItem(0)->text(10), QStringLiteral("100,00"));

    // The companion cash document: taxes emptied and no discount, the value detail alone.
    find<QTreeWidget>(f, "Impu_lvw")->clear();
    find<QLineEdit>(f, "Desc_trb_porc")->setText(QStringLiteral("0"));
    // The proposed value is changed to 60 while the line still says 100. Mode "I" has to total the
    // detail, giving 60,00, and must leave the edited row alone instead of proposing a new one.
    detail->topLevelItem(0)->setText(10, QStringLiteral("60,00"));
    f->Tota_cal(QStringLiteral("I"));
    EXPECT_EQ(text("Tota_trb"), QStringLiteral("60,00"));
    EXPECT_EQ(detail->topLevelItemCount(), 1);
}

// While stock moves, the panel shows each article's stock in the document's warehouse and what
// the lines would move, with the sign of the type's influence.
TEST_F(GeneArticles, TheStockPanelShowsWhatTheLinesMove)
{
    // Leftovers of an earlier run are removed first, since the codes inserted below are fixed. All
    // stock rows go as well, so the 10 units added here are the whole stock of the article.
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
    // This is an update, so a row for the new document type must already exist when it runs;
    // inserting the type is expected to have brought it along. The influence -1 makes the type an
    // outgoing one.
    run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = -1, eexi_rgt_prin = %1 where tcom_rgt = %2")
            .arg(state, docType));
    run(QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi) values (%1, %2, %3, 10)")
            .arg(store, article, state));
    own<QLineEdit>("Tcom_rgx")->setText(docType);
    auto* stores = own<QComboBox>("Almp_cbx");
    // Agre_cbx adds an entry with a text and a key, and Sele_cbx chooses it by that key. The
    // warehouse is chosen by its database key and not by the name it shows.
    Agre_cbx(stores, QStringLiteral("DEPOSITO"), store);
    Sele_cbx(stores, store);
    Arti_ren(grid, QStringLiteral("Nuevo"),
             ArticleRow{.type = QStringLiteral("MER"),
                        .code = QStringLiteral("A1"),
                        .key = article,
                        .name = QStringLiteral("ARTICULO UNO"),
                        .quantity = Decimal(3),
                        .mainStore = store});
    // This line has no article and no warehouse, so it moves no stock and must not appear in the
    // panel, which is why one row is expected for two lines.
    Arti_ren(grid, QStringLiteral("Nuevo"),
             ArticleRow{.type = QStringLiteral("ESC"), .name = QStringLiteral("SIN ALMACEN"), .quantity = Decimal(1)});

    command(QStringLiteral("ExistenciasRelacionadas"));
    ASSERT_TRUE(find<QWidget>(f, "Egen_frm")->isVisible());
    auto* panel = find<QTreeWidget>(f, "Egen_lvw");
    ASSERT_EQ(panel->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = panel->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("A1"));
    // The 3 units of the line times the type's influence of -1 give -3,00. The next columns hold
    // the warehouse key and the 10 units in stock, read as a number because the way they are
    // written does not matter here.
    EXPECT_EQ(row->text(4), QStringLiteral("-3,00"));
    EXPECT_EQ(row->text(5), store);
    EXPECT_EQ(Valr_mon(row->text(6)), Decimal(10));
    // The same command closes the panel when it is already open.
    command(QStringLiteral("ExistenciasRelacionadas"));
    EXPECT_FALSE(find<QWidget>(f, "Egen_frm")->isVisible());
}

// The Tag of a panel box is the default proposed on entering it. A default that fills the box also
// moves the focus on, so the user does not stop at it.
TEST_F(GeneArticles, EnteringAFieldProposesItsDefault)
{
    command(QStringLiteral("Nuevo"));
    QLineEdit* quantity = field(ArtiCol::Quantity);
    // A Tag of "0" proposes nothing: the box stays empty and keeps the focus, waiting for the
    // user.
    quantity->setProperty("Tag", QStringLiteral("0"));
    quantity->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_TRUE(quantity->text().isEmpty());
    EXPECT_TRUE(quantity->hasFocus());
    // The focus has to leave the quantity first, otherwise giving it the focus again would raise
    // no event and no default would be proposed. The box is cleared too, so the text found later
    // comes from the Tag.
    field(ArtiCol::Identifier)->setFocus(Qt::TabFocusReason);
    quantity->clear();
    quantity->setProperty("Tag", QStringLiteral("2"));
    quantity->setFocus(Qt::TabFocusReason);
    pump();
    // Left at once, so its check has formatted it.
    EXPECT_EQ(quantity->text(), QStringLiteral("2,00"));
    EXPECT_FALSE(quantity->hasFocus());
}

// The batch table takes its keys one by one and edits the current cell itself, without opening an
// editor.
TEST_F(GeneArticles, BatchCodesAreTypedIntoTheirCells)
{
    command(QStringLiteral("Nuevo"));
    auto* batches = find<QTableWidget>(f, "Arti_hoj_traz");
    ASSERT_EQ(batches->rowCount(), 10);
    batches->setCurrentCell(0, 1);
    // Backspace on a cell that is still empty must do no harm. After it, "l" and "7" make L7,
    // backspace takes off the 7 and "8" makes L8; letters are written in capitals.
    send(batches, Qt::Key_Backspace);
    for (const char* c : {"l", "7"})
        send(batches, Qt::Key_A, QLatin1String(c));
    send(batches, Qt::Key_Backspace);
    send(batches, Qt::Key_8, QStringLiteral("8"));
    EXPECT_EQ(batches->item(0, 1)->text(), QStringLiteral("L8"));
    // Column 0 takes no typing. The check accepts either a missing item or an empty one, because
    // both look the same to the user.
    batches->setCurrentCell(1, 0);
    send(batches, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(!batches->item(1, 0) || batches->item(1, 0)->text().isEmpty());
    batches->setCurrentCell(0, 1);
    send(batches, Qt::Key_Delete);
    EXPECT_TRUE(batches->item(0, 1)->text().isEmpty());
    find<QPushButton>(f, "Arti_acc_nok")->click();
}

// Every text of a line takes no more than the column it is written to, and so does a batch code.
TEST_F(GeneArticles, TheLinesTextsTakeNoMoreThanTheirColumns)
{
    command(QStringLiteral("Nuevo"));
    // Each width is the number of characters kept for that field; the box itself must stop at it,
    // so that a text too long is cut while it is entered and not refused by the database on
    // saving.
    const struct {
        int field;
        int width;
    } texts[] = {{ArtiCol::Code, 20},
                 {ArtiCol::Name, 128},
                 {ArtiCol::Identifier, 8},
                 {ArtiCol::Notes, 32},
                 {ArtiCol::Location, 16},
                 {ArtiCol::Centre, 4},
                 {ArtiCol::Related, 20},
                 // A costed line's three accounts, ten places each.
                 {ArtiCol::Account, 30}};
    for (const auto& t : texts) {
        QLineEdit* box = field(t.field);
        SCOPED_TRACE(box->objectName().toStdString());
        // What is typed or pasted, without leaving the box (leaving a code looks it up).
        box->clear();
        // insert() goes through the box's length limit as typed or pasted text does. Five
        // characters more than fit are put in, and exactly the width must remain. One repeated
        // letter is enough, as only the length counts.
        box->insert(QString(t.width + 5, QLatin1Char('Z')));
        EXPECT_EQ(box->text(), QString(t.width, QLatin1Char('Z')));
    }

    auto* batches = find<QTableWidget>(f, "Arti_hoj_traz");
    batches->setCurrentCell(0, 1);
    // Twenty presses are sent and sixteen must stay. The table has no length limit of its own for
    // a cell, so the key handling has to count.
    for (int i = 0; i < 20; ++i)
        send(batches, Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(batches->item(0, 1)->text(), QString(16, QLatin1Char('Z')));
    find<QPushButton>(f, "Arti_acc_nok")->click();
}

// The document's other texts the writers keep: the value panel's, the entry's reference and detail
// and a due item's note take no more than their columns.
TEST_F(GeneArticles, TheValueEntryAndDueTextsTakeNoMoreThanTheirColumns)
{
    // The boxes of the value panel are numbered by ValueCol, as those of the article panel are by
    // ArtiCol, and their names are built from that number.
    const struct {
        QString box;
        int width;
    } texts[] = {{QStringLiteral("Valo_dat(%1)").arg(ValueCol::Nume), 10},
                 {QStringLiteral("Valo_dat(%1)").arg(ValueCol::Obse), 64},
                 {QStringLiteral("Valo_dat(%1)").arg(ValueCol::Iden), 32},
                 {QStringLiteral("Valo_dat(%1)").arg(ValueCol::Emis), 13},
                 {QStringLiteral("Refe_trb"), 60},
                 {QStringLiteral("Dasi_trb"), 80}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.box.toStdString());
        auto* box = find<QLineEdit>(f, t.box);
        box->clear();
        box->insert(QString(t.width + 5, QLatin1Char('Z')));
        EXPECT_EQ(box->text(), QString(t.width, QLatin1Char('Z')));
    }

    auto* dues = find<QTableWidget>(f, "Venc_hoj");
    dues->setCurrentCell(0, VencCol::Note);
    // The due-date note is typed key by key like a batch code, so its limit of 32 is enforced
    // while the keys are handled: 40 presses leave 32 characters. The item is checked first
    // because a missing one would be dereferenced.
    for (int i = 0; i < 40; ++i)
        send(dues, Qt::Key_Z, QStringLiteral("z"));
    ASSERT_TRUE(dues->item(0, VencCol::Note));
    EXPECT_EQ(dues->item(0, VencCol::Note)->text().size(), 32);
}

// With the grid focused, the keys stand for the toolbar's commands: Insert starts a new line and
// Delete removes the selected ones.
TEST_F(GeneArticles, TheGridKeysRunTheirCommands)
{
    // There is no line to open yet, so Return must do nothing instead of showing an empty panel.
    send(grid, Qt::Key_Return);
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
    send(grid, Qt::Key_Insert);
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    EXPECT_EQ(barTag(find<QToolBar>(f, "Arti_bar")), QStringLiteral("Nuevo"));
    find<QPushButton>(f, "Arti_acc_nok")->click();
    for (const char* name : {"UNO", "DOS", "TRES", "CUATRO"})
        Arti_ren(grid, QStringLiteral("Nuevo"), ArticleRow{.type = QStringLiteral("ESC"), .name = QLatin1String(name)});
    grid->setCurrentCell(1, 0);
    // The selection covers rows 1 and 2 but only the first four columns. Both rows must go,
    // although neither is selected in full width and only row 1 is current. Removing from the top
    // without care for the shift would take CUATRO instead of TRES.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 3), true);
    send(grid, Qt::Key_Delete);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(0, ArtiCol::Name), QStringLiteral("UNO"));
    EXPECT_EQ(cell(1, ArtiCol::Name), QStringLiteral("CUATRO"));
}

// A button whose window this build lacks says so instead of doing nothing.
TEST_F(GeneArticles, TheStructureButtonTellsItIsNotInThisVersion)
{
    Arti_ren(grid, QStringLiteral("Nuevo"),
             ArticleRow{.type = QStringLiteral("PRD"), .code = QStringLiteral("E1"), .name = QStringLiteral("UNO")});
    grid->setCurrentCell(0, 0);
    command(QStringLiteral("Estructura"));
    // The message goes to the main window's status bar, so that window must exist before its text
    // can be read.
    ASSERT_TRUE(FrmMDIS::instance());
    EXPECT_EQ(FrmMDIS::instance()->statusBar()->currentMessage(),
              QStringLiteral("FrmESTR: Prestación No Disponible en Esta Versión"));
}

// The header's price list reprices the lines it has a price for; the warehouses go only to the
// lines that move stock; a new market re-accounts the lines with a quantity.
TEST_F(GeneArticles, HeaderChoicesBringTheLinesInLine)
{
    articlerows::emptyTables();
    const int priced = articlerows::article(QStringLiteral("P1"));
    const int unpriced = articlerows::article(QStringLiteral("P2"));
    const int list = articlerows::priceList({.code = QStringLiteral("L1")});
    // The price is in the document's currency and dated before the document's date of 1 March 2026
    // set below, so it is the one in force. P2 is deliberately left without a price in the list.
    articlerows::listPrice(list, priced, QStringLiteral("12.5"), QStringLiteral("P"), QDate(2026, 1, 10));
    run(QStringLiteral("insert into [LISTPREC_BONI] (list_rgt, arti_rgt, boni_lpb) values (%1, %2, 5)")
            .arg(list)
            .arg(priced));
    own<QDateEdit>("Fech_trb")->setDate(QDate(2026, 3, 1));
    auto* currency = own<QComboBox>("Mone_cbx");
    Agre_cbx(currency, QStringLiteral("PESOS"), QStringLiteral("P"));
    Sele_cbx(currency, QStringLiteral("P"));
    auto* lists = own<QComboBox>("List_cbx");
    Agre_cbx(lists, QStringLiteral("LISTA L1"), QString::number(list));
    Sele_cbx(lists, QString::number(list));
    // The lines start with values that can be recognised: account KEEP and warehouse 9 come from
    // no table here, so any change to them, or the lack of one, can be put down to the reaction
    // under test.
    const auto add = [this](int key, const char* code, const char* price, const char* quantity) {
        Arti_ren(grid, QStringLiteral("Nuevo"),
                 ArticleRow{.type = QStringLiteral("ART"),
                            .code = QLatin1String(code),
                            .key = QString::number(key),
                            .name = QLatin1String(code),
                            .quantity = dec(quantity),
                            .price = dec(price),
                            .account = QStringLiteral("KEEP"),
                            .mainStore = QStringLiteral("9"),
                            .taxCategory = QStringLiteral("X")});
    };
    add(priced, "P1", "1", "2");
    add(unpriced, "P2", "7", "0");

    // P1 goes from 1 to the list's 12,50 and takes its bonus of 5. P2 has no price in the list and
    // keeps its 7,00 and its bonus. The totals are recomputed too; P2 has quantity 0, so the
    // subtotal is 25,00 from P1 before the bonus.
    section->List_cam();
    EXPECT_EQ(cell(0, ArtiCol::Price), QStringLiteral("12,50"));
    EXPECT_EQ(cell(0, ArtiCol::Bonus), QStringLiteral("5,00"));
    EXPECT_EQ(cell(1, ArtiCol::Price), QStringLiteral("7,00"));
    EXPECT_EQ(cell(1, ArtiCol::Bonus), QStringLiteral("0"));
    EXPECT_EQ(text("Subt_trb"), QStringLiteral("25,00"));

    // A type that moves stock: only the article types that keep it take the warehouse.
    run(QStringLiteral("delete from [TIPOCOMP_PRIN] where tcom_tcm = 'ZZ2'"));
    const QString docType = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm) values ('ZZ2', "
                                             "'ENTRADA') returning tcom_rgt"));
    own<QLineEdit>("Tcom_rgx")->setText(docType);
    auto* stores = own<QComboBox>("Almp_cbx");
    Agre_cbx(stores, QStringLiteral("CENTRAL"), QStringLiteral("4"));
    Sele_cbx(stores, QStringLiteral("4"));
    auto* seconds = own<QComboBox>("Alms_cbx");
    Agre_cbx(seconds, QStringLiteral("SUCURSAL"), QStringLiteral("5"));
    Sele_cbx(seconds, QStringLiteral("5"));
    // The second warehouse's reaction leaves the main one alone: the 9 is still there. While the
    // document type moves no stock, the chosen warehouse is not written either.
    section->Alms_cam();
    EXPECT_TRUE(cell(0, ArtiCol::SecondStore).isEmpty()) << "the type moves no stock yet";
    EXPECT_EQ(cell(0, ArtiCol::MainStore), QStringLiteral("9"));
    run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = 1 where tcom_rgt = ") + docType);
    // Now the type moves stock but the article type keeps none, so the line's warehouse is emptied
    // and the old 9 does not stay. Once the article type keeps stock, the same call writes 4, also
    // on the line with quantity 0.
    section->Almp_cam();
    EXPECT_TRUE(cell(0, ArtiCol::MainStore).isEmpty()) << "its article type keeps no stock";
    run(QStringLiteral("update [TIPOARTI_PRIN] set exis_tar = 1 where tart_tar = 'ART'"));
    section->Almp_cam();
    EXPECT_EQ(cell(0, ArtiCol::MainStore), QStringLiteral("4"));
    EXPECT_EQ(cell(1, ArtiCol::MainStore), QStringLiteral("4"));

    auto* markets = own<QComboBox>("Merc_cbx");
    Agre_cbx(markets, QStringLiteral("LOCAL"), QStringLiteral("3"));
    Sele_cbx(markets, QStringLiteral("3"));
    // P1 has a quantity, so its account is worked out again; with a type that posts nothing the
    // result is empty and KEEP is lost. P2 has no quantity and is passed over.
    section->Merc_cam();
    EXPECT_TRUE(cell(0, ArtiCol::Account).isEmpty()) << "the type posts nothing";
    EXPECT_EQ(cell(1, ArtiCol::Account), QStringLiteral("KEEP")) << "a line without quantity keeps its account";
}

// A type that explodes structures writes the components of every level in place of the article,
// each with its scaled quantity and the line's own data; over an opened line they all stay.
TEST_F(GeneArticles, AStructureArticleIsWrittenAsItsComponents)
{
    run(QStringLiteral("delete from [ESTRARTI_PRIN]"));
    run(QStringLiteral("delete from [ARTICULO_NESA]"));
    const auto make = [](const char* code) {
        return articles::article(QStringLiteral("MER"), QLatin1String(code), QLatin1String(code));
    };
    const int kit = make("KIT"), part = make("PARTE"), screw = make("TORNILLO"), box = make("CAJA");
    // Registers the components of one article as its structure 1. The item number counts up from 1
    // in the order of the list, and each quantity is stated for a base of 1.
    const auto structure = [this](int article, std::initializer_list<std::pair<int, const char*>> parts) {
        run(QStringLiteral("insert into [ARTICULO_NESA] (arti_rgt, nesa_rgt) values (%1, 1)").arg(article));
        int item = 0;
        for (const auto& [component, quantity] : parts)
            run(QStringLiteral("insert into [ESTRARTI_PRIN] (arti_rgt, nesa_rgt, item_esa, arti_rgt_rela, cant_esa, "
                               "base_esa) values (%1, 1, %2, %3, %4, 1)")
                    .arg(article)
                    .arg(++item)
                    .arg(component)
                    .arg(QLatin1String(quantity)));
    };
    // A KIT takes 2 PARTE and 1 CAJA, and a PARTE takes 3 TORNILLO, so there are two levels to go
    // through and a quantity that must be multiplied twice.
    structure(kit, {{part, "2"}, {box, "1"}});
    structure(part, {{screw, "3"}});
    own<QDateEdit>("Fech_trb")->setDate(QDate(2026, 3, 1));
    setFlag("Estr_trb_arti");
    const auto kitLine = [&](const char* quantity) {
        // The texts are set directly and not typed, so no lookup runs and the article's key has to
        // be filled in by hand. The click on " V" is what resolves the structure.
        field(ArtiCol::Type)->setText(QStringLiteral("MER"));
        field(ArtiCol::Code)->setText(QStringLiteral("KIT"));
        field(ArtiCol::Key)->setText(QString::number(kit));
        field(ArtiCol::Name)->setText(QStringLiteral("KIT"));
        field(ArtiCol::Quantity)->setText(QLatin1String(quantity));
        field(ArtiCol::Identifier)->setText(QStringLiteral("ID1"));
        find<QPushButton>(f, "Arti_acc_ok")->click();
    };
    const auto rows = [this] {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << cell(r, ArtiCol::Code) + QLatin1Char(' ') + cell(r, ArtiCol::Quantity) + QLatin1Char(' ')
                       + cell(r, ArtiCol::Identifier);
        return out;
    };

    command(QStringLiteral("Nuevo"));
    kitLine("2");
    // For 2 kits: 2 x 2 = 4 PARTE, 4 x 3 = 12 TORNILLO and 2 x 1 = 2 CAJA. Each part is followed
    // at once by its own components, so TORNILLO comes before CAJA. The KIT itself is not written,
    // and every row carries the identifier of the typed line.
    EXPECT_EQ(rows(), (QStringList{"PARTE 4,00 ID1", "TORNILLO 12,00 ID1", "CAJA 2,00 ID1"}));
    EXPECT_EQ(cell(0, ArtiCol::Pending), QStringLiteral("4,00"));
    find<QPushButton>(f, "Arti_acc_nok")->click();

    Arti_ren(grid, QStringLiteral("Nuevo"), ArticleRow{.type = QStringLiteral("ESC"), .name = QStringLiteral("FIN")});
    grid->setCurrentCell(0, 0);
    command(QStringLiteral("Abrir"));
    kitLine("1");
    // The opened row was the first PARTE. The new kit's first component takes its place and the
    // other two are inserted after it, ahead of the older TORNILLO and CAJA. The last entry is
    // FIN, which has no code, quantity or identifier, so the two separators are left.
    EXPECT_EQ(rows(), (QStringList{"PARTE 2,00 ID1", "TORNILLO 6,00 ID1", "CAJA 1,00 ID1", "TORNILLO 12,00 ID1",
                                   "CAJA 2,00 ID1", "  "}));
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
}

// The structured entry: one combo per code part, each narrowed by the choices before it, and the
// article that has the five options chosen written into the panel's code field.
TEST_F(GeneArticles, TheStructuredEntryFindsTheArticleOfTheChosenOptions)
{
    run(QStringLiteral("delete from [CODIARTI_OPCI]"));
    run(QStringLiteral("delete from [CODIARTI_PRIN]"));
    QHash<QString, QString> option;
    for (int k = 1; k <= 5; ++k) {
        // The keys are forced to 1 to 5, overriding the generated ones, because the combos are
        // later looked up as Cart_cbx(1) to Cart_cbx(5).
        run(QStringLiteral(
                "insert into [CODIARTI_PRIN] (cart_rgt, cart_cda, nomb_cda, oexh_cda) overriding system value "
                "values (%1, 'P%1', 'PARTE %1', %1)")
                .arg(k));
        for (const char* letter : {"A", "B"}) {
            const QString name = QLatin1String(letter) + QString::number(k);
            // The generated key of each option is kept under its name, A1 to B5, so that the
            // articles below can be described by option names.
            option[name] =
                q(QStringLiteral("insert into [CODIARTI_OPCI] (cart_rgt, caro_cdo, nomb_cdo, oexh_cdo) values "
                                 "(%1, %2, %2, 1) returning caro_rgt")
                      .arg(QString::number(k), Lite_txt(name)));
        }
    }
    const auto coded = [&](const char* code, const QStringList& options) {
        const int article = articles::article(QStringLiteral("MER"), QLatin1String(code), QLatin1String(code));
        for (int k = 1; k <= 5; ++k)
            run(QStringLiteral("insert into [ARTICULO_CODI] (arti_rgt, cart_rgt, caro_rgt) values (%1, %2, %3)")
                    .arg(article)
                    .arg(k)
                    .arg(option[options[k - 1]]));
    };
    // Both articles share the options A3 to A5 and differ in the first two parts. Choosing B1
    // therefore leaves E2 as the only candidate, and the second combo must shrink from two options
    // to B2.
    coded("E1", {"A1", "A2", "A3", "A4", "A5"});
    coded("E2", {"B1", "B2", "A3", "A4", "A5"});

    find<QPushButton>(f, "Arti_acc_estr")->click();
    ASSERT_TRUE(find<QWidget>(f, "Cart_frm")->isVisible());
    EXPECT_FALSE(find<QWidget>(f, "Arti_acc_estr")->isVisible());
    QList<QComboBox*> combos;
    for (int k = 1; k <= 5; ++k)
        combos << find<QComboBox>(f, QStringLiteral("Cart_cbx(%1)").arg(k));
    ASSERT_EQ(combos[1]->count(), 2);
    // An option chosen in a combo and the combo left with Tab, as the user goes through them.
    const auto choose = [this](QComboBox* combo, const char* name) {
        combo->setFocus(Qt::TabFocusReason);
        pump();
        // Setting the index from code does not count as a choice by the user, so the combo is left
        // with Tab for its reaction to run.
        combo->setCurrentIndex(combo->findText(QLatin1String(name)));
        key(f, Qt::Key_Tab);
    };
    // With the panel closed the search writes nothing.
    find<QPushButton>(f, "Cart_acc_ok")->click();

    choose(combos[0], "B1");
    ASSERT_EQ(combos[1]->count(), 1);
    EXPECT_EQ(combos[1]->itemText(0), QStringLiteral("B2"));
    command(QStringLiteral("Nuevo"));
    choose(combos[1], "B2");
    EXPECT_EQ(combos[2]->count(), 1);
    // The remaining three parts have one option left each, but the search needs all five chosen,
    // so each is still gone through.
    for (int k = 2; k < 5; ++k)
        choose(combos[k], qPrintable(QStringLiteral("A%1").arg(k + 1)));
    find<QPushButton>(f, "Cart_acc_ok")->click();
    EXPECT_EQ(field(ArtiCol::Code)->text(), QStringLiteral("E2"));

    find<QPushButton>(f, "Cart_acc_nok")->click();
    EXPECT_FALSE(find<QWidget>(f, "Cart_frm")->isVisible());
    // The combos are looked for right after closing, without running the event loop in between, so
    // they must be gone at once. Lingering ones would be found by name when the entry is opened
    // again.
    EXPECT_FALSE(f->findChild<QComboBox*>(QStringLiteral("Cart_cbx(1)")));
    // Opened again: fresh combos with every option.
    find<QPushButton>(f, "Arti_acc_estr")->click();
    EXPECT_EQ(find<QComboBox>(f, "Cart_cbx(2)")->count(), 2);
}

// An opened line of a related document takes no warehouse when that document already moved the
// line's stock in the same direction and state, or when the relation of the two types inhibits
// stock; otherwise the warehouses of the header.
TEST_F(GeneArticles, AnOpenedRelatedLineKeepsTheStockItsDocumentMoved)
{
    run(QStringLiteral("delete from [TIPOCOMP_PRIN] where tcom_tcm in ('ZR1', 'ZR2')"));
    run(QStringLiteral("delete from [COMPROBA_PRIN] where comp_com like 'ZR%'"));
    const QString type = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm) values ('ZR1', 'REMITO') "
                                          "returning tcom_rgt"));
    const QString related = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm) values ('ZR2', "
                                             "'PEDIDO') returning tcom_rgt"));
    // The related type moves stock out in state 7, the same direction and state the document gets
    // below. With another direction or state the exception for stock already moved would not
    // apply.
    run(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx = -1, eexi_rgt_prin = 7 where tcom_rgt = ") + related);
    const QString moved = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt) values ('A', "
                                           "'ZR200000001', %1) returning comp_rgt")
                                .arg(related));
    run(QStringLiteral("insert into [COMPEXIS_PRIN] (comp_rgt, item_coe, alma_rgt, item_coe_rela) values (%1, 1, 4, 2)")
            .arg(moved));
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt) values ('A', 'ZR200000002', %1)")
            .arg(related));
    own<QLineEdit>("Tcom_rgx")->setText(type);
    own<QLineEdit>("Exis_trb")->setText(QStringLiteral("-1"));
    // Document numbers are looked up together with their branch, so the form's branch must be the
    // "A" the two related documents were stored with.
    if (auto* branch = f->findChild<QLabel*>(QStringLiteral("Sucu_fij")))
        branch->setText(QStringLiteral("A"));
    auto* state = own<QComboBox>("Eexp_cbx");
    Agre_cbx(state, QStringLiteral("LIBRE"), QStringLiteral("7"));
    Sele_cbx(state, QStringLiteral("7"));
    auto* stores = own<QComboBox>("Almp_cbx");
    Agre_cbx(stores, QStringLiteral("CENTRAL"), QStringLiteral("4"));
    Sele_cbx(stores, QStringLiteral("4"));

    struct Case {
        const char* what;
        const char* document;
        const char* item;
        bool inhibited;
        const char* store;
    };
    // Each line starts with warehouse 4, the header's own. An empty result therefore means that
    // the acceptance took the warehouse away, and a 4 that it was left or written again.
    const Case cases[] = {
        {"moved by its document", "ZR200000001", "2", false, ""},
        {"another line of it", "ZR200000001", "3", false, "4"},
        {"a document that moved nothing", "ZR200000002", "2", false, "4"},
        {"a relation that inhibits stock", "ZR200000002", "2", true, ""},
    };
    for (const Case& c : cases) {
        // The relation between the two types is removed on each round, so that the inhibition of
        // one case cannot reach another whatever their order.
        run(QStringLiteral("delete from [TIPOCOMP_RELA] where tcom_rgt = ") + type);
        if (c.inhibited)
            run(QStringLiteral(
                    "insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, inhi_tcr_exis) values (%1, %2, 1)")
                    .arg(type, related));
        grid->setRowCount(0);
        Arti_ren(grid, QStringLiteral("Nuevo"),
                 ArticleRow{.type = QStringLiteral("MER"),
                            .code = QStringLiteral("A1"),
                            .key = QStringLiteral("1"),
                            .name = QStringLiteral("ARTICULO UNO"),
                            .quantity = Decimal(1),
                            .mainStore = QStringLiteral("4"),
                            .related = QLatin1String(c.document),
                            .relatedItem = QLatin1String(c.item)});
        grid->setCurrentCell(0, 0);
        command(QStringLiteral("Abrir"));
        // The line is accepted just as it was opened. The relation to the document and its item
        // must survive this round trip even when the warehouse is dropped.
        find<QPushButton>(f, "Arti_acc_ok")->click();
        EXPECT_EQ(cell(0, ArtiCol::MainStore), QLatin1String(c.store)) << c.what;
        EXPECT_EQ(cell(0, ArtiCol::Related), QLatin1String(c.document)) << c.what;
        EXPECT_EQ(cell(0, ArtiCol::RelatedItem), QLatin1String(c.item)) << c.what;
    }
}

// A type that accepts its lines by itself: reaching " V" accepts the line.
TEST_F(GeneArticles, AutomaticAcceptanceTakesTheLineOnReachingTheButton)
{
    auto* ok = find<QPushButton>(f, "Arti_acc_ok");
    // A Tag of "1" on the button switches on the automatic acceptance. The test then gives it the
    // focus without clicking, and one row, not two, must come out.
    ok->setProperty("Tag", QStringLiteral("1"));
    command(QStringLiteral("Nuevo"));
    field(ArtiCol::Type)->setText(QStringLiteral("ESC"));
    field(ArtiCol::Name)->setText(QStringLiteral("AUTOMATICA"));
    ok->setFocus(Qt::TabFocusReason);
    pump();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Name), QStringLiteral("AUTOMATICA"));
}

// A workbook's rows replace the lines: code, quantity and price from columns A to C down to the
// first empty code; codes no article has are told together at the end.
TEST_F(GeneArticles, AWorkbookPastesItsRowsAsLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lineas.xlsx"));
    {
        // The workbook lives in its own block, so it is closed before the command opens the file.
        // The temporary folder removes the file when the test ends.
        workbook::Workbook book = workbook::Workbook::blank();
        workbook::Sheet* sheet = book.sheet(1);
        ASSERT_TRUE(sheet);
        // The second code belongs to no article and is left out. "a1" in lower case must find A1.
        // The blank fourth row ends the reading, so the row with 9 after it is not taken.
        const QList<QList<workbook::Value>> rows = {
            {"A1", 2.0, 100.0}, {"ZZZ", 1.0, 1.0}, {"a1", 1.0, 50.0}, {}, {"A1", 9.0, 9.0}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                sheet->set(r + 1, c + 1, rows[r][c]);
        QString error;
        ASSERT_TRUE(saveExchangeBook(book, path, &error)) << error.toStdString();
    }
    Arti_ren(grid, QStringLiteral("Nuevo"), ArticleRow{.type = QStringLiteral("ESC"), .name = QStringLiteral("VIEJA")});
    scriptedSeams().expect(QStringLiteral("open"), path);
    // Two messages are expected in this order: one when the unknown code is met, and one at the
    // end that lists the unknown codes together.
    scriptedUi().expect(QStringLiteral("ZZZ Artículo Inexistente !!"));
    scriptedUi().expect(QStringLiteral("Artículos Inexistentes (ZZZ) !!"));
    command(QStringLiteral("PegarExcel"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("A1"));
    EXPECT_EQ(cell(0, ArtiCol::Quantity), QStringLiteral("2,00"));
    EXPECT_EQ(cell(0, ArtiCol::Price), QStringLiteral("100,00"));
    EXPECT_EQ(cell(1, ArtiCol::Price), QStringLiteral("50,00"));
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());

    // A cancelled dialog changes nothing.
    scriptedSeams().expect(QStringLiteral("open"), QString());
    command(QStringLiteral("PegarExcel"));
    EXPECT_EQ(grid->rowCount(), 2);
}

// "Pegar" adds the entity's articles with their minimum quantities and the type's own article,
// in code order, with the header's warehouses; "PegarExistencias" replaces the lines by the
// stock of the main warehouse, leaving out what sums to nothing.
TEST_F(GeneArticles, PastesAddTheEntitysArticlesOrTheStock)
{
    articlerows::emptyTables();
    const int zeta = articles::article(QStringLiteral("MER"), QStringLiteral("Z9"), QStringLiteral("ZETA"));
    const int alfa = articles::article(QStringLiteral("MER"), QStringLiteral("B2"), QStringLiteral("BETA"));
    articles::article(QStringLiteral("MER"), QStringLiteral("D0"), QStringLiteral("PROPIO"));
    const int entity = articlerows::entity(QStringLiteral("CLI"), QStringLiteral("0001"), QStringLiteral("GOMEZ"));
    // Z9 has a minimum of 4 and B2 has none. The null must lead to an empty quantity, and not keep
    // the article out.
    run(QStringLiteral("insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, cant_are_mini) values (%1, %3, 4), (%2, %3, "
                       "null)")
            .arg(zeta)
            .arg(alfa)
            .arg(entity));
    own<QLineEdit>("Enti_rgx")->setText(QString::number(entity));
    own<QLineEdit>("Arti_trb")->setText(QStringLiteral("D0"));
    auto* stores = own<QComboBox>("Almp_cbx");
    Agre_cbx(stores, QStringLiteral("CENTRAL"), QStringLiteral("4"));
    Sele_cbx(stores, QStringLiteral("4"));
    Arti_ren(grid, QStringLiteral("Nuevo"),
             ArticleRow{.type = QStringLiteral("ESC"), .name = QStringLiteral("PREVIA")});

    command(QStringLiteral("Pegar"));
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << QStringList{cell(r, ArtiCol::Code), cell(r, ArtiCol::Quantity), cell(r, ArtiCol::Pending),
                            cell(r, ArtiCol::MainStore)}
                    .join(QLatin1Char('|'));
    // The first entry is the earlier line, which stays because this command adds. Then come B2, D0
    // and Z9 by code, although Z9 was inserted first. The minimum of 4 fills both quantity and
    // pending, and the added lines take warehouse 4.
    EXPECT_EQ(rows, (QStringList{"|||", "B2|||4", "D0|||4", "Z9|4,00|4,00|4"}));

    // The stock of the main warehouse in its state at the document's date.
    const QString store = q(
        QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm) values ('ZP1', 'PASTE') returning alma_rgt"));
    const QString state =
        q(QStringLiteral("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) values ('P', 'PASTE') returning eexi_rgt"));
    run(QStringLiteral("update [TIPOARTI_PRIN] set exis_tar = 1 where tart_tar = 'MER'"));
    run(QStringLiteral("delete from [COMPROBA_PRIN] where comp_com like 'ZP%'"));
    const QString moved = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, fech_com) values ('A', "
                                           "'ZP100000001', '2026-02-01') returning comp_rgt"));
    // Z9 moves 6 units, while B2 comes in with 2 and goes out with 2. B2 sums to zero and is left
    // out, so one line remains. The movement is dated in February, before the document's date of 1
    // March, and so counts.
    run(QStringLiteral(
            "insert into [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, alma_rgt, eexi_rgt, cant_coe) values "
            "(%1, 1, %2, %4, %5, 6), (%1, 2, %3, %4, %5, 2), (%1, 3, %3, %4, %5, -2)")
            .arg(moved)
            .arg(zeta)
            .arg(alfa)
            .arg(store, state));
    Agre_cbx(stores, QStringLiteral("PASTE"), store);
    Sele_cbx(stores, store);
    auto* states = own<QComboBox>("Eexp_cbx");
    Agre_cbx(states, QStringLiteral("PASTE"), state);
    Sele_cbx(states, state);
    own<QDateEdit>("Fech_trb")->setDate(QDate(2026, 3, 1));
    command(QStringLiteral("PegarExistencias"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cell(0, ArtiCol::Code), QStringLiteral("Z9"));
    EXPECT_EQ(cell(0, ArtiCol::Quantity), QStringLiteral("6,00"));
    // Unlike the paste from a workbook, this one ends with the panel open for a further line, so
    // it has to be closed here.
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    find<QPushButton>(f, "Arti_acc_nok")->click();
    run(QStringLiteral("delete from [COMPEXIS_PRIN] where comp_rgt = ") + moved);
}

// Keys on the detail tabs go to a list of the current page: on page 0 the article grid, or the
// related documents with Ctrl held; nowhere on a page without one.
TEST_F(GeneArticles, TheDetailTabsPassTheirKeysOn)
{
    auto* tabs = find<QTabWidget>(f, "Detalle");
    auto* related = own<QTreeWidget>("Rela_lvw");
    int relatedKeys = 0;
    // Counts the key presses that reach the list. Returning false lets each event go on to the
    // widget, so the counting does not change what the list does with the key.
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++*count;
            return false;
        }
    } counter(&relatedKeys);
    related->installEventFilter(&counter);
    tabs->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabs->hasFocus());
    QKeyEvent ctrlInsert(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier);
    // With Ctrl held, the key must reach the related documents once and leave the article panel
    // closed. The same key without Ctrl, sent further down, opens that panel instead.
    QApplication::sendEvent(tabs, &ctrlInsert);
    EXPECT_EQ(relatedKeys, 1);
    EXPECT_FALSE(find<QWidget>(f, "Arti_act")->isVisible());
    // The related documents' own panel may have opened on it.
    if (auto* cancel = f->findChild<QPushButton*>(QStringLiteral("Rela_acc_nok")))
        cancel->click();
    // Focus is given back to the tabs, since opening or cancelling a panel may have moved it.
    tabs->setFocus(Qt::TabFocusReason);
    send(tabs, Qt::Key_Insert);
    EXPECT_TRUE(find<QWidget>(f, "Arti_act")->isVisible());
    find<QPushButton>(f, "Arti_acc_nok")->click();
    tabs->setCurrentIndex(3);
    tabs->setFocus(Qt::TabFocusReason);
    QApplication::sendEvent(tabs, &ctrlInsert);
    EXPECT_EQ(relatedKeys, 1);
    related->removeEventFilter(&counter);
}

// The header's list and warehouses react when chosen while the document is being entered.
TEST_F(GeneArticles, ChoosingInTheHeaderRunsItsReaction)
{
    auto* seconds = own<QComboBox>("Alms_cbx");
    Agre_cbx(seconds, QStringLiteral("SUCURSAL"), QStringLiteral("5"));
    section->areaConfigured();
    Arti_ren(
        grid, QStringLiteral("Nuevo"),
        ArticleRow{.type = QStringLiteral("MER"), .name = QStringLiteral("L"), .secondStore = QStringLiteral("8")});
    // Selecting by key only sets the combo. The signal activated is emitted by hand below, because
    // Qt sends it for a choice made by the user and not for one made from code.
    Sele_cbx(seconds, QStringLiteral("5"));
    // With the data area disabled the same signal must leave the 8 in place, as when a form is
    // being filled from the database. Enabled again, the reaction runs and empties the warehouse.
    f->Datos()->setEnabled(false);
    emit seconds->activated(0);
    EXPECT_EQ(cell(0, ArtiCol::SecondStore), QStringLiteral("8"));
    f->Datos()->setEnabled(true);
    emit seconds->activated(0);
    EXPECT_TRUE(cell(0, ArtiCol::SecondStore).isEmpty()) << "no document type moves its stock";
}

// A saved document on view shows the stock rows and traces it wrote, as stored.
TEST_F(GeneArticles, TheStockPanelOfASavedDocumentShowsItsMovements)
{
    run(QStringLiteral("delete from [COMPROBA_PRIN] where comp_com like 'ZS%'"));
    run(QStringLiteral("delete from [ALMACENE_PRIN] where alma_alm = 'ZS1'"));
    const QString article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'A1'"));
    const QString store = q(
        QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm) values ('ZS1', 'SALON') returning alma_rgt"));
    const QString document = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com) values ('A', "
                                              "'ZS100000001') returning comp_rgt"));
    // Item 2 is inserted before item 1, so the panel has to sort by item: -3 is expected first and
    // 5 second. The quantities are shown with their stored sign and are not worked out from the
    // line.
    run(QStringLiteral("insert into [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, alma_rgt, cant_coe) values "
                       "(%1, 2, %2, %3, 5), (%1, 1, %2, %3, -3)")
            .arg(document, article, store));
    own<QLineEdit>("Comp_rgx")->setText(document);
    Arti_ren(grid, QStringLiteral("Nuevo"), ArticleRow{.type = QStringLiteral("MER"), .code = QStringLiteral("A1")});
    f->Acci_mar(QStringLiteral("Ver"));
    command(QStringLiteral("ExistenciasRelacionadas"));
    auto* panel = find<QTreeWidget>(f, "Egen_lvw");
    ASSERT_EQ(panel->topLevelItemCount(), 2);
    EXPECT_EQ(Valr_mon(panel->topLevelItem(0)->text(4)), Decimal(-3));
    // For a saved document this column shows the warehouse's code, where the preview of a document
    // in entry shows its key. The text is trimmed because the column may pad it.
    EXPECT_EQ(panel->topLevelItem(0)->text(5).trimmed(), QStringLiteral("ZS1"));
    EXPECT_EQ(Valr_mon(panel->topLevelItem(1)->text(4)), Decimal(5));
    EXPECT_EQ(find<QTreeWidget>(f, "Tgen_lvw")->topLevelItemCount(), 0);
    run(QStringLiteral("delete from [COMPEXIS_PRIN] where comp_rgt = ") + document);
}

// A number of the line typed with a comma and a point mixed up, an exponent, letters or a decimal
// more than its column holds is told (as it is left, where the box rewrites what it reads) and at
// the acceptance, stays as typed and adds no line; a good one, points grouping its thousands, is
// the line's, as the check read it.
TEST_F(GeneArticles, ALinesNumbersAreTakenAsTheyReadWholeOrAddNoLine)
{
    // Each row describes one numeric box: whether it complains when left or only at acceptance, a
    // good text with the cell it must give, and a text with one decimal too many. The bonus allows
    // two decimals, so 0,005 is too fine; the others allow four.
    const struct {
        int box;
        const char* caption;
        bool toldOnLeaving;
        const char* good;
        const char* stored;
        const char* tooFine; // a decimal more than the line's column holds
        int decimals;
    } boxes[] = {
        {ArtiCol::Quantity, "Cantidad", true, "1.234,5", "1234,50", "0,00005", 4},
        {ArtiCol::Price, "Precio Unit.", true, "1.234,5", "1234,50", "1,23456", 4},
        {ArtiCol::Bonus, "% Bnf.", true, "12,5", "12,5", "0,005", 2},
        {ArtiCol::Pending, "Pendiente", false, "1.234.567", "1234567,00", "0,00005", 4},
        {ArtiCol::Cost, "Costo", false, "1.440", "1440,00", "1,23456", 4},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        for (const char* typed : {"1,234.56", "1e5", "abc", b.tooFine, b.good}) {
            SCOPED_TRACE(typed);
            // The comparisons with good and tooFine compare pointers, not texts. That works
            // because the loop's list is built from those same pointers.
            const bool bad = typed != b.good;
            const QString told =
                QString::fromUtf8(b.caption)
                + (typed == b.tooFine ? QStringLiteral(" no Puede Tener Más de %1 Decimales !!").arg(b.decimals)
                                      : QStringLiteral(" no es un Número Válido !!"));
            const int before = grid->rowCount();
            command(QStringLiteral("Nuevo"));
            fill(ArtiCol::Type, QStringLiteral("MER"));
            fill(ArtiCol::Code, QStringLiteral("A1"));
            // Quantity, price and bonus are told twice, once on leaving and once at acceptance.
            // Pending and cost are told at acceptance alone, so no message may be registered for
            // them here.
            if (bad && b.toldOnLeaving)
                scriptedUi().expect(told);
            fill(b.box, QLatin1String(typed));
            EXPECT_TRUE(scriptedUi().allShown());
            if (bad) {
                // The refused text must stay for the user to correct, changed only to capitals:
                // "1e5" becomes "1E5" and "abc" becomes "ABC".
                EXPECT_EQ(field(b.box)->text(), QString::fromLatin1(typed).toUpper());
                scriptedUi().expect(told);
            }
            find<QPushButton>(f, "Arti_acc_ok")->click();
            pump();
            EXPECT_TRUE(scriptedUi().allShown());
            if (bad) {
                EXPECT_EQ(grid->rowCount(), before);
            } else {
                // Rows from earlier boxes stay in the grid, so the count is compared with the one
                // taken before and the new line is read at that index.
                ASSERT_EQ(grid->rowCount(), before + 1);
                EXPECT_EQ(cell(before, b.box), QLatin1String(b.stored));
            }
            // A refused line leaves the panel open with its bad text, and an accepted one leaves
            // it open for the next; both are closed before the next round.
            find<QPushButton>(f, "Arti_acc_nok")->click();
            pump();
        }
    }
}

// A quantity or price holding a decimal its column keeps but the mask does not show keeps it as it
// is left and in the line: the mask never rounds what the line stores (0,005 was a quantity of 0).
TEST_F(GeneArticles, ALinesNumberKeepsTheDecimalsItsColumnHoldsThoughTheMaskShowsFewer)
{
    // The masks of this fixture show two decimals, while the columns hold four. The last two cases
    // differ in one sign: "12,345" is a little over twelve, and "12.345" groups thousands and is
    // 12345.
    const struct {
        int box;
        const char* typed;
        const char* value;
    } cases[] = {{ArtiCol::Quantity, "0,005", "0.005"},
                 {ArtiCol::Quantity, "12,345", "12.345"},
                 {ArtiCol::Price, "12,345", "12.345"},
                 {ArtiCol::Price, "12.345", "12345"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = grid->rowCount();
        command(QStringLiteral("Nuevo"));
        fill(ArtiCol::Type, QStringLiteral("MER"));
        fill(ArtiCol::Code, QStringLiteral("A1"));
        fill(c.box, QLatin1String(c.typed));
        const Decimal value = *Decimal::parse(QString::fromLatin1(c.value));
        // The box is compared by the number it reads as, not by its text, so the way it is written
        // is left open while a rounding is caught: 0,005 cut to two decimals would read as another
        // number.
        EXPECT_EQ(typedNumber(field(c.box)->text()), std::optional<Decimal>(value))
            << field(c.box)->text().toStdString();
        find<QPushButton>(f, "Arti_acc_ok")->click();
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        ASSERT_EQ(grid->rowCount(), before + 1);
        // The same value must come back from the grid cell, since the line is later stored from
        // these texts. An unreadable cell gives an empty optional, which differs from the expected
        // value and fails as well.
        EXPECT_EQ(typedNumber(cell(before, c.box)), std::optional<Decimal>(value)) << cell(before, c.box).toStdString();
        find<QPushButton>(f, "Arti_acc_nok")->click();
        pump();
    }
}

} // namespace
} // namespace velmor::test
