// The values of the document form: a value typed, checked and listed, the existing values a
// line takes, the paste of values in portfolio and the value detail proposed for the total.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/genearticles.h"
#include "documents/docform/genevalues.h"
#include "documents/docform/logic/documenttotals.h"
#include "documents/docform/logic/valuelines.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "platform/workbook/workbook.h"
#include "support/masterform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Number of the document type under test. SetUp ties the admitted value states to it in
// TIPOCOMP_EVAL and fixtureControls writes it into Tcom_rgx, so both must use this constant or the
// form would look up states that were seeded for another type.
constexpr int DocType = 7;

// Seeds the value tables, opens one document form on a new document and drives it as a user would:
// press starts an action of a bar, fill types into a field of the open panel and leaves it, and
// row reads back what was listed. The tests share nothing but the seeds of SetUp, so what one
// expects of cheques 100, 150, 200 and 300 depends on the rows written there.
class GeneValues : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"TIPOCOMP_EVAL", "VALORES_DETA", "VALORES_PRIN", "TIPOVALO_PRIN", "ESTAVALO_PRIN", "MONEDAS_PRIN",
               "CUENTAS_PRIN", "ENTIDADE_DETA", "ENTIDADE_PRIN"});
        mask = inicio().Fevl_par;
        // The mask lives outside the fixture, so its former value is kept in the line above and
        // put back in TearDown. Two decimals are what make the tests read 1234,5 back as 1.234,50.
        inicio().Fevl_par = QStringLiteral("###,###,##0.00");
        run("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS')");
        run("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta) values ('1110100000', 'CAJA')");
        for (const char* s : {"C", "E", "D"})
            run(QStringLiteral("insert into [ESTAVALO_PRIN] (eval_evl, nomb_evl) values ('%1', '%1')")
                    .arg(QLatin1String(s)));
        // The account's key is selected from its row instead of being written as a number, and one
        // type is inserted for each account found, so CUENTAS_PRIN must hold just the one row when
        // this runs. The type names no entity and sets every request flag to 0, which is why the
        // first test finds the entity frame hidden and the date filled from the document.
        run("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, cuen_rgt, nume_tvl_soli, fech_tvl_soli, clea_tvl_soli, "
            "cuot_tvl_soli, emis_tvl_soli) select 'EF', 'EFECTIVO', cuen_rgt, 0, 0, 0, 0, 0 from [CUENTAS_PRIN]");
        // CH belongs to an entity of type BAN and CP to one of type CUE. This difference drives
        // the tests: a CH line looks for values in portfolio by bank, while a CP line goes by the
        // cheques of a bank account.
        run("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, tent_tvl, nume_tvl_soli, fech_tvl_soli, clea_tvl_soli, "
            "cuot_tvl_soli, emis_tvl_soli) values ('CH', 'CHEQUES', 'BAN', 1, 1, 1, 0, 1), "
            "('CP', 'CHEQUES PROPIOS', 'CUE', 1, 1, 0, 0, 0)");
        run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('BAN', '0001', 'BANCO UNO'), "
            "('PRV', '0002', 'PROVEEDOR DOS')");
        // Egress and pass take values in portfolio; an ingress takes back a delivered one.
        run(QStringLiteral("insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) select %1, m, eval_rgt "
                           "from [ESTAVALO_PRIN], (values (-1), (0)) as s(m) where eval_evl = 'C'")
                .arg(DocType));
        // The movement numbers are those Valo_sgn gives: -1 for E, 0 for P and 1 for I. With these
        // rows an egress or a pass may take a value in state C, such as 100, and an ingress one in
        // state E, such as 300.
        run(QStringLiteral("insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) select %1, 1, eval_rgt "
                           "from [ESTAVALO_PRIN] where eval_evl = 'E'")
                .arg(DocType));
        // Each cheque has a part. 100 and 150 are held, with dates on either side of the
        // 10/12/2026 limit used by the paste test; 200 is held but cancelled; 300 is delivered.
        // Changing a state, date or amount here changes the figures expected further down.
        value("100", "C", "500", "2026-12-01");
        value("150", "C", "250", "2026-12-20");
        value("200", "C", "700", "2026-12-02", true);
        value("300", "E", "800", "2026-12-03");
        // The receiver of 300 is the entity whose name the warning "Valor Entregado a PROVEEDOR
        // DOS !!" must show when an ingress takes the cheque back.
        run("update [VALORES_DETA] set enti_rgt_dest = (select enti_rgt from [ENTIDADE_PRIN] where enti_ent = '0002') "
            "where valo_rgt = (select valo_rgt from [VALORES_PRIN] where nume_val = '300')");

        area(QStringLiteral("MNV"), QStringLiteral("CLI"));
        // EVB is the area the bank account's own document opens in, so its row has to exist for
        // BankAccountOpensItsOwnValuesDocument, and OwnChequesOfTheBankAccountAreNumberedInTurn
        // puts the code on the open form.
        area(QStringLiteral("EVB"), QStringLiteral("CUE"));
        Abre_prs(QStringLiteral("RAAA"));
        pump();
        f = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
        // A fatal failure here ends SetUp, and gtest then skips the test body but still runs
        // TearDown, which does not touch the form. Without the check a null pointer would be used
        // by settle and by every helper below.
        ASSERT_TRUE(f);
        settle(f);
        fixtureControls();
        f->Acci_mar(QStringLiteral("Nuevo"));
        f->Datos()->setEnabled(true);
        // Tab 1 holds the values panel and tab 2 the value detail. The frame is shown as well
        // because the tests type through the keyboard focus, and Qt gives no focus to a widget
        // that is not visible.
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
        find<QGroupBox>(f, "Valo_frm_comp")->show();
        pump();
    }
    void TearDown() override
    {
        // The mask goes back before the base class tears down, while the state behind inicio() is
        // still the one SetUp changed.
        inicio().Fevl_par = mask;
        FormTest::TearDown();
    }

    // A document area with the values among its tabs, every action allowed.
    void area(const QString& code, const QString& entityType)
    {
        // The row is deleted before it is inserted, so the actions, tabs and entity type given
        // here replace those of an area that already has the code.
        run(QStringLiteral("delete from [AREATCOM_PRIN] where atcm_atc=") + Lite_txt(code));
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, acci_atc, pant_atc, clav_atc, "
                           "tent_atc_habi) values (%1, %1, 'NUEVO,ABRIR,AUTORIZAR,VER,ANULAR,ELIMINAR,IMPRIMIR,"
                           "VISTAPRELIMINAR,ENVIAR,EXPORTAR,', 'ART,VAL,VEN,', 'TIP,NUM,', %2)")
                .arg(Lite_txt(code), Lite_txt(entityType)));
        // Here an existing row is kept and one is added just when there is none, so calling this
        // again for the same code does not leave two.
        if (q(QStringLiteral("select count(*) from [AREATCOM_OBJE] where atcm_ato=") + Lite_txt(code)) == "0")
            run(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) values (") + Lite_txt(code) + ")");
    }

    // A cheque of the bank "0001" in the state given.
    void value(const char* number, const char* state, const char* amount, const char* date, bool cancelled = false)
    {
        // The keys of type and state are looked up by code, so the row is inserted only if both
        // codes exist; a wrong state letter would add nothing and raise no error here. The
        // cancellation goes in unquoted, as the SQL expression now() or Null.
        run(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val, eval_rgt, anul) select t.tval_rgt, '%1', "
                           "s.eval_rgt, %2 from [TIPOVALO_PRIN] t, [ESTAVALO_PRIN] s where t.tval_tvl = 'CH' "
                           "and s.eval_evl = '%3'")
                .arg(QLatin1String(number), cancelled ? QStringLiteral("now()") : QStringLiteral("Null"),
                     QLatin1String(state)));
        // This updates and does not insert, so a VALORES_DETA row for the new value must already
        // be there once VALORES_PRIN has been written. The value is found by its number alone, so
        // numbers must be unique: with two equal ones the subquery would return more than one row
        // and fail.
        run(QStringLiteral("update [VALORES_DETA] set impo_vad = %1, mone_vad = 'P', fech_vad = '%2', ocur_vad = 1, "
                           "emis_vad = '20-12345678-6', enti_rgt = (select enti_rgt from [ENTIDADE_PRIN] "
                           "where enti_ent = '0001') where valo_rgt = (select valo_rgt from [VALORES_PRIN] "
                           "where nume_val = '%3')")
                .arg(QLatin1String(amount), QLatin1String(date), QLatin1String(number)));
    }

    // The header controls the values read, where the form does not hold them yet.
    template <class W>
    W* control(const char* name)
    {
        // A control the form already holds is used as it is. Creating a second one with the same
        // name would leave it open which of the two findChild returns.
        if (auto* w = f->findChild<W*>(QLatin1String(name)))
            return w;
        // The parent owns the new widget and deletes it with the form, and the object name is what
        // lets later look-ups find it.
        auto* w = new W(f->findChild<QWidget*>(QStringLiteral("Para_frm")));
        w->setObjectName(QLatin1String(name));
        return w;
    }
    // Gives the header the values that the panels read when a line is opened: the document date
    // for a cash line, the currency proposed in field 9, the total from which the remainder is
    // worked out and the movement of the type. Tests that need another header overwrite single
    // controls afterwards through control.
    void fixtureControls()
    {
        control<QLineEdit>("Tcom_rgx")->setText(QString::number(DocType));
        control<QLineEdit>("Enti_trb")->setText(QStringLiteral("0003"));
        control<QLineEdit>("Tota_trb")->setText(QStringLiteral("121,00"));
        control<QDateEdit>("Fech_trb")->setDate(QDate(2026, 12, 28));
        auto* currency = control<QComboBox>("Mone_cbx");
        // The currency is added just when the list is empty, so a form that has filled its own
        // combo gets no second PESOS entry. The code P must match mone_vad of the seeded values.
        if (currency->count() == 0)
            Agre_cbx(currency, QStringLiteral("PESOS"), QStringLiteral("P"));
        Sele_cbx(currency, QStringLiteral("P"));
        control<QComboBox>("Caja_cbx_prin");
        control<QComboBox>("Caja_cbx_secu");
        auto* applications = control<QTreeWidget>("Apli_lvw");
        applications->setColumnCount(1);
        // One application is listed so that the first test can see that opening a value line does
        // not empty this list. The tree takes ownership of the item.
        applications->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("FAC")}));
        movement(QStringLiteral("I"));
    }
    void movement(const QString& m) { find<QLineEdit>(f, "Tipo_trb_mval")->setText(m); }

    void press(const char* bar, const QString& word)
    {
        // The action is found by the word in its data, not by its caption, and the search stops at
        // the first match. If none matches, the failure is recorded but the test goes on, so later
        // checks may fail as a consequence.
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word) {
                a->trigger();
                pump();
                return;
            }
        ADD_FAILURE() << "no button " << word.toStdString();
    }
    // Fields are named by prefix and index, as in Valo_dat(10), with Vaco for the value detail.
    // The tests use 0 for the movement, 1 type, 2 entity type, 3 entity code, 4 entity name, 5
    // number, 6 date, 9 currency, 10 amount and 13 issuer.
    QLineEdit* dat(int i, const char* prefix = "Valo")
    {
        return find<QLineEdit>(f, QStringLiteral("%1_dat(%2)").arg(QLatin1String(prefix)).arg(i));
    }
    // Types into a field of the open panel and leaves it with Tab.
    void fill(int i, const QString& text, const char* prefix = "Valo")
    {
        // The focus comes first and the events are run before typing, because entering a field can
        // fill it: the amount of the value detail gets 50,00 that way in one test. Leaving with
        // Tab is what sets off the field's check. Tests that want a field filled without that path
        // call setText on it.
        dat(i, prefix)->setFocus(Qt::OtherFocusReason);
        pump();
        // Selecting everything makes the typed text replace whatever the field held or was just
        // proposed, instead of being added to it.
        dat(i, prefix)->selectAll();
        type(f, dat(i, prefix)->objectName(), text);
        key(f, Qt::Key_Tab);
    }
    QTreeWidget* list(const char* name = "Valo_lvw") { return find<QTreeWidget>(f, name); }
    // Gives the cell texts of one line, or an empty list when there is no such line. Indexing that
    // empty list is not allowed, so tests assert the line count before they read a cell.
    QStringList row(int r, const char* name = "Valo_lvw")
    {
        QStringList cells;
        const QTreeWidgetItem* item = list(name)->topLevelItem(r);
        for (int c = 0; item && c < ValueCol::Count; ++c)
            cells << item->text(c);
        return cells;
    }
    // isHidden looks at the panel's own flag and not at its parents, so the answer stays right
    // even when the tab that holds the panel is not the one in front.
    bool panelOpen(const char* name = "Valo_act") { return !find<QGroupBox>(f, name)->isHidden(); }

    // Found in SetUp among the open forms. The fixture does not own it and must not delete it.
    FrmGENE* f = nullptr;
    QString mask;
};

// Follows a cash line from its proposals to the list. The movement comes from the header, the type
// is put in capitals, the account comes from the type, and the date from the document because the
// type asks for none.
TEST_F(GeneValues, CashValueTypedIsCheckedAndListedWithItsAccount)
{
    press("Valo_bar", QStringLiteral("Nuevo"));
    ASSERT_TRUE(panelOpen());
    EXPECT_EQ(find<QTreeWidget>(f, "Apli_lvw")->topLevelItemCount(), 1) << "opening a line keeps the applications";
    EXPECT_EQ(dat(0)->text(), QStringLiteral("I")) << "the type's movement is proposed";
    EXPECT_EQ(dat(9)->text(), QStringLiteral("P")) << "the document's currency is proposed";
    fill(1, QStringLiteral("ef"));
    EXPECT_EQ(dat(1)->text(), QStringLiteral("EF"));
    EXPECT_TRUE(find<QGroupBox>(f, "Valo_frm(3)")->isHidden()) << "cash has no entity";
    EXPECT_TRUE(find<QGroupBox>(f, "Valo_frm(5)")->isHidden());
    EXPECT_EQ(dat(6)->text(), QStringLiteral("28/12/2026")) << "without its date frame, the document's date";
    fill(10, QStringLiteral("1234,5"));
    EXPECT_EQ(dat(10)->text(), QStringLiteral("1.234,50"));
    find<QPushButton>(f, "Valo_acc_ok")->click();
    pump();

    ASSERT_EQ(list()->topLevelItemCount(), 1);
    const QStringList line = row(0);
    EXPECT_EQ(line.mid(0, 2), QStringList({"I", "EF"}));
    EXPECT_EQ(line[ValueCol::Fech], QStringLiteral("28/12/2026"));
    EXPECT_EQ(line[ValueCol::Clea], QStringLiteral("0"));
    EXPECT_EQ(line[ValueCol::Mone], QStringLiteral("P"));
    EXPECT_EQ(line[ValueCol::Impo], QStringLiteral("1.234,50"));
    // The cell shows masked text, but the item also carries the amount as a Decimal. Checking both
    // makes sure the figure used later is the exact 1234.5 and not one read back from the text.
    EXPECT_EQ(cellValue(list()->topLevelItem(0), ValueCol::Impo).value<Decimal>(), Decimal::read(u"1234.5"));
    EXPECT_EQ(line[ValueCol::Cuen], QStringLiteral("1110100000"));
    EXPECT_EQ(line[ValueCol::Nint], QString()) << "a value the document creates has no key";
    // "Nuevo" stays open for the next value, with empty fields and the bar locked.
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(dat(10)->text(), QString());
    EXPECT_FALSE(find<QToolBar>(f, "Valo_bar")->actions().first()->isEnabled());

    // Cancelling is what ends a run of new lines: it closes the panel, unlocks the bar and empties
    // the bar's Tag. The other tests click it after each accepted line for this reason, since
    // press on a locked bar would start nothing.
    find<QPushButton>(f, "Valo_acc_nok")->click();
    pump();
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(find<QToolBar>(f, "Valo_bar")->actions().first()->isEnabled());
    EXPECT_EQ(find<QToolBar>(f, "Valo_bar")->property("Tag").toString(), QString());
}

TEST_F(GeneValues, IncompleteLinesAndRefusedFieldsAreNotListed)
{
    // An empty list has nothing to open or remove.
    for (const char* word : {"Abrir", "Eliminar", "Ver", "PegarExcel"}) {
        // The message is scripted before the press because it comes up while the action is still
        // running.
        scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
        press("Valo_bar", QLatin1String(word));
        EXPECT_FALSE(panelOpen()) << word;
    }
    press("Valo_bar", QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("Tipo de Valor Inexistente !!"));
    fill(1, QStringLiteral("ZZ"));
    EXPECT_EQ(dat(1)->text(), QString());

    fill(1, QStringLiteral("EF"));
    for (const char* amount : {"0", "-5", ""}) {
        // Zero, a negative amount and an empty one are refused when the line is accepted, and the
        // panel stays open with the line, so the next amount can be typed over it without pressing
        // Nuevo again.
        fill(10, QLatin1String(amount));
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        EXPECT_EQ(list()->topLevelItemCount(), 0) << amount;
        EXPECT_TRUE(panelOpen()) << "the panel keeps the line: " << amount;
    }
    // A cheque needs its bank, number and date.
    fill(1, QStringLiteral("CH"));
    EXPECT_FALSE(find<QGroupBox>(f, "Valo_frm(3)")->isHidden());
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    // Day and month are both out of range, so the date is told as wrong. The line then still lacks
    // bank, number and date, and accepting it must list nothing even though its amount of 10 is
    // good.
    fill(6, QStringLiteral("32/13/2026"));
    fill(10, QStringLiteral("10"));
    find<QPushButton>(f, "Valo_acc_ok")->click();
    pump();
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    // Nothing is edited while the document is only shown.
    find<QPushButton>(f, "Valo_acc_nok")->click();
    // The panel was closed just before, so finding it closed after the press shows that Nuevo
    // itself did nothing in this mode.
    f->Acci_mar(QStringLiteral("Ver"));
    press("Valo_bar", QStringLiteral("Nuevo"));
    EXPECT_FALSE(panelOpen());
}

TEST_F(GeneValues, NumberTakesTheExistingValueTheMovementAdmits)
{
    press("Valo_bar", QStringLiteral("Nuevo"));
    // In the values panel option 0 gives movement I, 1 gives E and 2 gives P. In the value detail
    // option 2 gives E as well.
    find<QRadioButton>(f, "Valo_dat_movi(1)")->click();
    EXPECT_EQ(dat(0)->text(), QStringLiteral("E"));
    // Type and bank are set without leaving the fields, so the look-up by number is the one check
    // put to work here.
    dat(1)->setText(QStringLiteral("CH"));
    dat(2)->setText(QStringLiteral("BAN"));
    dat(3)->setText(QStringLiteral("0001"));
    dat(4)->setText(QStringLiteral("BANCO UNO"));

    // Given out: only a value held, not cancelled; the number emptied is told.
    for (const char* number : {"999", "200", "300"}) {
        // Each number fails for its own reason: 999 does not exist, 200 is in state C but
        // cancelled, and 300 is in state E, which an egress may not take. The message is the same
        // for all three.
        scriptedUi().expect(QStringLiteral("No Hay Valores en Cartera con el Número %1 que Este Comprobante Pueda "
                                           "Tomar !!")
                                .arg(QLatin1String(number)));
        fill(5, QLatin1String(number));
        EXPECT_EQ(dat(5)->text(), QString()) << number;
    }
    fill(5, QStringLiteral("100"));
    EXPECT_EQ(dat(5)->text(), QStringLiteral("100"));
    EXPECT_EQ(dat(6)->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(dat(10)->text(), QStringLiteral("500,00"));
    EXPECT_FALSE(dat(10)->isEnabled()) << "its figures come from the value";
    find<QPushButton>(f, "Valo_acc_ok")->click();
    pump();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    // A line that takes an existing value carries that value's key, while a cash line leaves the
    // cell empty. This is how the two kinds can be told apart in the list.
    EXPECT_EQ(row(0)[ValueCol::Nint], q("select valo_rgt from [VALORES_PRIN] where nume_val = '100'"));
    EXPECT_EQ(row(0)[ValueCol::Emis], QStringLiteral("20-12345678-6"));

    // Taken in: one in portfolio is refused, a delivered one comes back with a warning.
    find<QRadioButton>(f, "Valo_dat_movi(0)")->click();
    // The accepted line left the panel open with empty fields, so type and bank have to be given
    // again for the ingress.
    dat(1)->setText(QStringLiteral("CH"));
    dat(2)->setText(QStringLiteral("BAN"));
    dat(3)->setText(QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral("El Valor Número 150 Ya Está en Cartera !!"));
    fill(5, QStringLiteral("150"));
    EXPECT_EQ(dat(5)->text(), QString());
    // This message is a warning and not a refusal: state E is admitted for an ingress, so the
    // number stays and the amount of 800,00 is brought in from the value.
    scriptedUi().expect(QStringLiteral("Valor Entregado a PROVEEDOR DOS !!"));
    fill(5, QStringLiteral("300"));
    EXPECT_EQ(dat(10)->text(), QStringLiteral("800,00"));
}

TEST_F(GeneValues, RemovingSelectedLinesAndReopeningOne)
{
    for (const char* amount : {"10", "20", "30"}) {
        // Each round opens, accepts and cancels. The cancel is needed because an accepted new line
        // leaves the panel open and the bar locked, and the next Nuevo would not start.
        press("Valo_bar", QStringLiteral("Nuevo"));
        fill(1, QStringLiteral("EF"));
        fill(10, QLatin1String(amount));
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Valo_acc_nok")->click();
        pump();
    }
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    // Abrir works on the current line, so the middle one is made current. The acceptance must then
    // change that line in place and not add a fourth.
    list()->setCurrentItem(list()->topLevelItem(1));
    press("Valo_bar", QStringLiteral("Abrir"));
    EXPECT_EQ(dat(10)->text(), QStringLiteral("20,00"));
    fill(10, QStringLiteral("25"));
    find<QPushButton>(f, "Valo_acc_ok")->click();
    pump();
    EXPECT_FALSE(panelOpen()) << "an opened line closes the panel";
    EXPECT_EQ(row(1)[ValueCol::Impo], QStringLiteral("25,00"));

    list()->clearSelection();
    list()->topLevelItem(0)->setSelected(true);
    list()->topLevelItem(2)->setSelected(true);
    // The lines chosen are not next to each other on purpose. Taking out positions 0 and 2 in
    // rising order would go wrong, because after the first removal the third line stands at
    // position 1. The amount of 25,00 shows that the right line is left.
    press("Valo_bar", QStringLiteral("Eliminar"));
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(row(0)[ValueCol::Impo], QStringLiteral("25,00"));
}

TEST_F(GeneValues, PasteTakesTheValuesInPortfolio)
{
    press("Valo_bar", QStringLiteral("Nuevo"));
    // With an ingress the button does nothing.
    find<QRadioButton>(f, "Valo_dat_movi(0)")->click();
    fill(1, QStringLiteral("CH"));
    EXPECT_TRUE(find<QToolButton>(f, "Valo_acc_impo")->isHidden());

    find<QRadioButton>(f, "Valo_dat_movi(2)")->click();
    EXPECT_EQ(dat(0)->text(), QStringLiteral("P"));
    fill(1, QStringLiteral("CH"));
    auto* paste = find<QToolButton>(f, "Valo_acc_impo");
    EXPECT_FALSE(paste->isHidden());
    EXPECT_EQ(paste->toolTip(), QStringLiteral("Pegar Valores en Cartera"));
    // Just the type has been typed. Of the four cheques 200 is cancelled and 300 is delivered,
    // which leaves 100, due on 01/12/2026, and then 150, due on 20/12/2026.
    paste->click();
    pump();
    // Cancelled values and values held elsewhere stay out; the rest come by date.
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(row(0).mid(0, 6), QStringList({"P", "CH", "BAN", "0001", "BANCO UNO", "100"}));
    EXPECT_EQ(row(1)[ValueCol::Nume], QStringLiteral("150"));
    EXPECT_EQ(row(1)[ValueCol::Impo], QStringLiteral("250,00"));

    // Up to a date: the list is replaced.
    find<QRadioButton>(f, "Valo_dat_movi(1)")->click();
    dat(1)->setText(QStringLiteral("CH"));
    // The limit falls between the two dates, so 100 stays and 150 drops out. One line in all shows
    // that the list was replaced: adding to it would have given three.
    dat(6)->setText(QStringLiteral("10/12/2026"));
    paste->click();
    pump();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(row(0).mid(0, 1), QStringList({"E"}));

    // A bank account must be named.
    dat(2)->setText(QStringLiteral("CUE"));
    dat(3)->clear();
    scriptedUi().expect(QStringLiteral("Indique la Cuenta Bancaria !!"));
    paste->click();
    pump();
}

TEST_F(GeneValues, SheetPasteReplacesTheListWithTheValuesFound)
{
    // A cash line is listed first for two reasons. PegarExcel on an empty list is answered with
    // "Hoja Vacía !!", and a line already there lets the test see that the paste replaces it: the
    // count stays at 1 but the line becomes an E of type CH.
    press("Valo_bar", QStringLiteral("Nuevo"));
    fill(1, QStringLiteral("EF"));
    fill(10, QStringLiteral("10"));
    find<QPushButton>(f, "Valo_acc_ok")->click();
    find<QPushButton>(f, "Valo_acc_nok")->click();
    pump();
    ASSERT_EQ(list()->topLevelItemCount(), 1);

    // The folder is deleted when this object goes out of scope, so it must live until the paste
    // has read the book.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("valores.xlsx"));
    workbook::Workbook book = workbook::Workbook::blank();
    // The cells follow the first six columns of the list, from movement to number, and carry no
    // amount. The first row names a held cheque and the second a number that does not exist.
    const QList<QStringList> rows = {{"E", "CH", "BAN", "0001", "BANCO UNO", "100"},
                                     {"E", "CH", "BAN", "0001", "BANCO UNO", "999"}};
    // Sheet rows and columns count from 1 and the list from 0, hence the added 1 in both places.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            ASSERT_TRUE(book.sheet(1)->set(r + 1, c + 1, workbook::Value(rows[r][c])));
    ASSERT_TRUE(book.save(path)) << book.error().toStdString();
    scriptedSeams().expect(QStringLiteral("open"), path);
    // A number not found is told by type and number in the paste's own message, not in the one the
    // number field gives, and it does not stop the found row from being listed.
    scriptedUi().expect(QStringLiteral("Valores Inexistentes (CH 999) !!"));
    press("Valo_bar", QStringLiteral("PegarExcel"));

    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(row(0).mid(0, 6), QStringList({"E", "CH", "BAN", "0001", "BANCO UNO", "100"}));
    EXPECT_EQ(row(0)[ValueCol::Impo], QStringLiteral("500,00")) << "the figures come from the value found";
    EXPECT_FALSE(panelOpen());

    // Once the paste is over, a number typed that the line cannot take is told again.
    press("Valo_bar", QStringLiteral("Nuevo"));
    find<QRadioButton>(f, "Valo_dat_movi(1)")->click();
    dat(1)->setText(QStringLiteral("CH"));
    dat(2)->setText(QStringLiteral("BAN"));
    dat(3)->setText(QStringLiteral("0001"));
    dat(4)->setText(QStringLiteral("BANCO UNO"));
    scriptedUi().expect(
        QStringLiteral("No Hay Valores en Cartera con el Número 999 que Este Comprobante Pueda Tomar !!"));
    fill(5, QStringLiteral("999"));
    // Checks that the scripted message really came up. An emptied field alone would not show that
    // the user was told why.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(dat(5)->text(), QString());
}

TEST_F(GeneValues, IssuerLookUpSendsItsDigits)
{
    press("Valo_bar", QStringLiteral("Nuevo"));
    dat(13)->setText(QStringLiteral("20-12345678-6"));
    // The scripted answer stands in for the launch, and the command is kept in shelled so that it
    // can be examined.
    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    find<QToolButton>(f, "Cuit_acc(0)")->click();
    pump();
    ASSERT_EQ(scriptedSeams().shelled.size(), 1);
    EXPECT_TRUE(scriptedSeams().shelled[0].contains(QStringLiteral("cenries/cr010000.asp")));
    // The separators are dropped on the way out: 20-12345678-6 typed in the field is sent as
    // 20123456786.
    EXPECT_TRUE(scriptedSeams().shelled[0].contains(QStringLiteral("cuit=20123456786")));
}

// Runs the calculation and the listing apart from the form's own totals: Tota_cal works out from
// plain input whether a value is to be proposed, and Vaco_pro puts that proposal into the list.
TEST_F(GeneValues, ValueDetailIsProposedForTheTotalAndAgainAfterAChange)
{
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    find<QGroupBox>(f, "Deva_frm")->show();
    auto propose = [this](const char* price) {
        TotalsInput in;
        // With a quantity of 1 the price is also the total, so 121 must come back as a proposed
        // value of 121,00.
        in.lines = {TotalsLine{.quantity = 1, .price = Decimal::read(QString::fromLatin1(price))}};
        in.currentAccount = 1;
        in.valueMovement = QStringLiteral("I");
        in.currency = in.localCurrency = QStringLiteral("P");
        in.defaultValueType = QStringLiteral("EF");
        // Taken from the list at each call, this flag decides whether anything is proposed. It is
        // false on the second call, so 121,00 stays although the total is now 150; once the list
        // is cleared the same call lists 150,00.
        in.valueDetailEmpty = list("Vaco_lvw")->topLevelItemCount() == 0;
        const DocumentTotals t = Tota_cal(in);
        if (t.proposedValue)
            Vaco_pro(*f, *t.proposedValue);
    };
    propose("121");
    ASSERT_EQ(list("Vaco_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(0, "Vaco_lvw").mid(0, 2), QStringList({"I", "EF"}));
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Impo], QStringLiteral("121,00"));
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Fech], QStringLiteral("28/12/2026"));
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Cuen], QStringLiteral("1110100000"));
    propose("150");
    EXPECT_EQ(list("Vaco_lvw")->topLevelItemCount(), 1) << "a value detail at hand is kept";
    list("Vaco_lvw")->clear();
    propose("150");
    ASSERT_EQ(list("Vaco_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Impo], QStringLiteral("150,00"));

    // The proposal opened and changed by hand is the user's line from then on.
    list("Vaco_lvw")->topLevelItem(0)->setData(0, Qt::UserRole, QStringLiteral("PROPUESTO"));
    list("Vaco_lvw")->setCurrentItem(list("Vaco_lvw")->topLevelItem(0));
    press("Vaco_bar", QStringLiteral("Abrir"));
    fill(10, QStringLiteral("140"), "Vaco");
    find<QPushButton>(f, "Vaco_acc_ok")->click();
    pump();
    ASSERT_EQ(list("Vaco_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Impo], QStringLiteral("140,00"));
    EXPECT_FALSE(list("Vaco_lvw")->topLevelItem(0)->data(0, Qt::UserRole).isValid());
    list("Vaco_lvw")->clear();
    propose("150");

    // What is left of the total is proposed for the next line.
    control<QLineEdit>("Tota_trb")->setText(QStringLiteral("200,00"));
    press("Vaco_bar", QStringLiteral("Nuevo"));
    ASSERT_TRUE(panelOpen("Vaco_act"));
    EXPECT_EQ(dat(1, "Vaco")->text(), QString()) << "the detail proposes no type of its own";
    // The amount is proposed on entering the field. The header total is now 200,00 and the line at
    // hand has 150,00, so 50,00 is left.
    dat(10, "Vaco")->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(dat(10, "Vaco")->text(), QStringLiteral("50,00"));
    // "Egr." and "Pas" both give out.
    find<QRadioButton>(f, "Vaco_dat_movi(2)")->click();
    EXPECT_EQ(dat(0, "Vaco")->text(), QStringLiteral("E"));
    find<QRadioButton>(f, "Vaco_dat_movi(0)")->click();
    EXPECT_EQ(dat(0, "Vaco")->text(), QStringLiteral("I"));
}

// Covers the same rule as the previous test, but through the form's own Tota_cal, which gathers
// its input from the controls, the article grid and the value list.
TEST_F(GeneValues, FormTotalsProposeTheValueDetailAndProposeItAgainAfterAChange)
{
    control<QLineEdit>("Ccte_trb")->setText(QStringLiteral("1"));
    // The Tag of the detail's frame gives the default value type. It plays the part that
    // defaultValueType has in the input built by hand in the previous test.
    find<QGroupBox>(f, "Deva_frm")->setProperty("Tag", QStringLiteral("EF"));
    auto* grid = find<QTableWidget>(f, "Arti_hoj_comp");
    Arti_ren(grid, QStringLiteral("Nuevo"), ArticleRow{.quantity = 1, .price = 121});
    f->Tota_cal(QStringLiteral("N"));
    ASSERT_EQ(list("Vaco_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(0, "Vaco_lvw").mid(0, 2), QStringList({"I", "EF"}));
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Impo], QStringLiteral("121,00"));
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Cuen], QStringLiteral("1110100000"));

    // A change of the total empties the value detail, which is proposed again for the new total.
    grid->setCurrentCell(0, 0);
    Arti_ren(grid, QStringLiteral("Abrir"), ArticleRow{.quantity = 2, .price = 75});
    // The detail must be emptied before the totals run. A detail that still holds a line is kept,
    // and the 121,00 of the first total would stay.
    Vaco_vac(*f);
    f->Tota_cal(QStringLiteral("N"));
    ASSERT_EQ(list("Vaco_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(row(0, "Vaco_lvw")[ValueCol::Impo], QStringLiteral("150,00"));
}

TEST_F(GeneValues, TypeDefaultIsProposedAndCheckedOnEntry)
{
    // The Tag of the type field holds the default type and is read when the line is opened, so it
    // has to be set before Nuevo. The entity type BAN in field 2 shows that the proposed type went
    // through the same check as a typed one.
    dat(1)->setProperty("Tag", QStringLiteral("CH"));
    press("Valo_bar", QStringLiteral("Nuevo"));
    pump();
    EXPECT_EQ(dat(1)->text(), QStringLiteral("CH"));
    EXPECT_EQ(dat(2)->text(), QStringLiteral("BAN")) << "the default type is checked at once";
    EXPECT_TRUE(dat(3)->hasFocus()) << "then the value's bank is asked";

    // Esc cancels the panel; the arrows move it.
    const int y = find<QGroupBox>(f, "Valo_act")->y();
    key(f, Qt::Key_Down);
    EXPECT_EQ(find<QGroupBox>(f, "Valo_act")->y(), y + 7);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Valo_dat(3)"));
    key(f, Qt::Key_Escape);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // F12 on a button of the open panel cancels the panel, not the form.
    press("Valo_bar", QStringLiteral("Nuevo"));
    // The focus is put on a button because keys go to the focused widget, and a button must hand
    // F12 to the panel just as a field does.
    find<QPushButton>(f, "Valo_acc_ok")->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_F12);
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(f->isVisible());
}

// In the account's own document the next cheque is proposed on entering the number. 00000501 comes
// first; the second line must go on to 00000503, since 00000502 has already moved and 00000501 is
// on the list, although nothing has been saved to the tables.
TEST_F(GeneValues, OwnChequesOfTheBankAccountAreNumberedInTurn)
{
    run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CUE', '0009', 'CUENTA NUEVE')");
    for (const char* number : {"00000501", "00000502", "00000503"}) {
        run(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val, eval_rgt) select t.tval_rgt, '%1', "
                           "s.eval_rgt from [TIPOVALO_PRIN] t, [ESTAVALO_PRIN] s where t.tval_tvl = 'CP' "
                           "and s.eval_evl = 'E'")
                .arg(QLatin1String(number)));
        // All three cheques are in state E, so the state does not tell a free one from a used one.
        // What differs is ocur_vad: 1 for 00000502 and 0 for the other two.
        run(QStringLiteral("update [VALORES_DETA] set ocur_vad = %1, mone_vad = 'P', enti_rgt = (select enti_rgt "
                           "from [ENTIDADE_PRIN] where enti_ent = '0009') where valo_rgt = (select valo_rgt from "
                           "[VALORES_PRIN] where nume_val = '%2')")
                .arg(QLatin1String(number) == QLatin1String("00000502") ? 1 : 0)
                .arg(QLatin1String(number)));
    }
    // Area EVB together with entity 0009 in the header makes this the document of the account
    // itself. The type CP then takes its account from the header and locks the code field.
    find<QLabel>(f, "Atcm_fij")->setText(QStringLiteral("EVB"));
    control<QLineEdit>("Enti_trb")->setText(QStringLiteral("0009"));
    for (const char* expected : {"00000501", "00000503"}) {
        press("Valo_bar", QStringLiteral("Nuevo"));
        fill(1, QStringLiteral("CP"));
        pump();
        EXPECT_EQ(dat(3)->text(), QStringLiteral("0009")) << "the document's own account";
        EXPECT_TRUE(dat(3)->isReadOnly());
        dat(5)->setFocus(Qt::OtherFocusReason);
        pump();
        EXPECT_EQ(dat(5)->text(), QLatin1String(expected)) << "the next cheque never moved";
        // Tab leaves the proposed number as it stands, so the proposal passes the same check as a
        // number typed by hand.
        key(f, Qt::Key_Tab);
        fill(10, QStringLiteral("90"));
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        find<QPushButton>(f, "Valo_acc_nok")->click();
        pump();
    }
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(row(1)[ValueCol::Nume], QStringLiteral("00000503"));
    // A cheque typed that is not a free one of the account is refused, and told where it stands.
    press("Valo_bar", QStringLiteral("Nuevo"));
    fill(1, QStringLiteral("CP"));
    scriptedUi().expect(QStringLiteral("El Cheque Propio Número 00000502 Ya Fue Entregado !!"));
    fill(5, QStringLiteral("00000502"));
    EXPECT_EQ(dat(5)->text(), QString());
}

// Outside the bank account's own document an own cheque is given out only from the portfolio,
// and comes back only once delivered: a number the line cannot take is emptied and the user
// told why, in either panel; an empty number says nothing.
TEST_F(GeneValues, AnOwnChequeTheLineCannotTakeIsToldWhy)
{
    run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CUE', '0009', 'CUENTA NUEVE')");
    // The account has no cheques at all, so 777 fails in both movements, and the movement alone
    // decides which message is told.
    const struct {
        const char* movement; // the option of the movement
        const char* message;
    } cases[] = {
        // In no cheque book of the account: no egress would bring it into the portfolio.
        {"Valo_dat_movi(1)", "No Hay Cheques Propios con el Número 777 en las Chequeras de la Cuenta !!"},
        {"Valo_dat_movi(0)", "El Cheque Propio Número 777 No Fue Entregado !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movement);
        press("Valo_bar", QStringLiteral("Nuevo"));
        find<QRadioButton>(f, c.movement)->click();
        fill(1, QStringLiteral("CP"));
        fill(3, QStringLiteral("0009"));
        fill(5, QString());
        EXPECT_TRUE(scriptedUi().allShown());
        // Scripted only after the empty number has been left, so a message wrongly raised by the
        // empty field could not pass for this one.
        scriptedUi().expect(QString::fromUtf8(c.message));
        fill(5, QStringLiteral("777"));
        EXPECT_EQ(dat(5)->text(), QString());
        find<QPushButton>(f, "Valo_acc_nok")->click();
        pump();
    }
}

// The entity's name is the look-up's answer: Tab from the bank's code goes on to the number,
// and what is typed next is the number, in the values panel and in the value detail.
TEST_F(GeneValues, TabFromTheBanksCodeGoesToTheNumber)
{
    for (const char* prefix : {"Valo", "Vaco"}) {
        SCOPED_TRACE(prefix);
        const QString panel = QLatin1String(prefix);
        // Each panel sits in its own frame and the value detail also on its own tab. Both must be
        // in view before the focus can be followed with Tab.
        find<QGroupBox>(f, panel == QLatin1String("Vaco") ? "Deva_frm" : "Valo_frm_comp")->show();
        if (panel == QLatin1String("Vaco"))
            find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
        pump();
        press(qPrintable(panel + QStringLiteral("_bar")), QStringLiteral("Nuevo"));
        fill(1, QStringLiteral("CH"), prefix);
        ASSERT_EQ(QApplication::focusWidget(), dat(3, prefix)) << "the bank's code is asked";
        QTest::keyClicks(dat(3, prefix), QStringLiteral("0001"));
        key(f, Qt::Key_Tab);
        EXPECT_EQ(dat(4, prefix)->text(), QStringLiteral("BANCO UNO"));
        EXPECT_EQ(QApplication::focusWidget(), dat(5, prefix));
        // The keys go to whichever widget has the focus, not to the number field by name. If Tab
        // had stopped on the entity's name, these digits would overwrite BANCO UNO and the next
        // two checks would fail.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45120077"));
        EXPECT_EQ(dat(4, prefix)->text(), QStringLiteral("BANCO UNO"));
        EXPECT_EQ(dat(5, prefix)->text(), QStringLiteral("45120077"));
        find<QPushButton>(f, qPrintable(panel + QStringLiteral("_acc_nok")))->click();
        pump();
    }
}

// For a type held by a bank account the paste button changes its role: it opens a new document of
// area EVB and leaves the line being typed untouched.
TEST_F(GeneValues, BankAccountOpensItsOwnValuesDocument)
{
    run("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CUE', '0009', 'CUENTA NUEVE')");
    press("Valo_bar", QStringLiteral("Nuevo"));
    find<QRadioButton>(f, "Valo_dat_movi(1)")->click();
    fill(1, QStringLiteral("CP"));
    fill(3, QStringLiteral("0009"));
    auto* paste = find<QToolButton>(f, "Valo_acc_impo");
    EXPECT_EQ(paste->toolTip(), QStringLiteral("Nuevo Valor"));
    const int before = frame->findChildren<FrmGENE*>().size();
    paste->click();
    pump();
    const QList<FrmGENE*> forms = frame->findChildren<FrmGENE*>();
    ASSERT_EQ(forms.size(), before + 1);
    // The order in which findChildren lists the forms is not taken for granted. With two forms
    // open, whichever end of the list is not the form at hand is the new one.
    FrmGENE* bank = forms.last() == f ? forms.first() : forms.last();
    EXPECT_EQ(find<QLabel>(bank, "Atcm_fij")->text(), QStringLiteral("EVB"));
    EXPECT_EQ(dat(3)->text(), QStringLiteral("0009")) << "the document at hand is left as it was";
    // The new document has not been confirmed, so closing it brings up the loss warning, which has
    // to be scripted before the close.
    scriptedUi().expect(QStringLiteral("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!"));
    bank->close();
    pump();

    // A user without the right to the bank's own document is refused it there too.
    logIn(QStringLiteral("SINDER"), QStringLiteral("6"));
    scriptedUi().expect(QStringLiteral("Usted No Dispone de Dicha Acción !!!"));
    paste->click();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    // The form opened by this second click is the one not in the earlier list. If none was opened
    // the pointer stays null and the assertion below ends the test.
    FrmGENE* refused = nullptr;
    for (FrmGENE* g : frame->findChildren<FrmGENE*>())
        if (!forms.contains(g))
            refused = g;
    ASSERT_TRUE(refused);
    // The form does open for this user, but it stays at rest with Aceptar disabled, so nothing can
    // be confirmed in it. No loss warning is scripted for its closing, unlike for the first one.
    EXPECT_TRUE(refused->atRest());
    EXPECT_FALSE(refused->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    refused->close();
    pump();
}

// Checks the plain rules behind the panels without opening a form. An empty movement counts as an
// egress and gives -1, while an unknown letter gives -2, a number that none of the seeded
// movements uses.
TEST(ValueLines, MovementSignsClearingAndInstalments)
{
    const QList<QPair<QString, int>> signs = {{"E", -1}, {"P", 0}, {"I", 1}, {"", -1}, {"X", -2}};
    for (const auto& [m, s] : signs)
        EXPECT_EQ(Valo_sgn(m), s) << m.toStdString();
    // A clearing figure comes down to a lower step: 47 becomes 24, 23 is below that step and is
    // emptied, and 72 stands.
    const QList<QPair<QString, QString>> clearing = {{"47", "24"}, {"23", ""}, {"72", "72"}, {"", ""}};
    for (const auto& [typed, kept] : clearing)
        EXPECT_EQ(Clea_nrm(typed), kept) << typed.toStdString();
    // 18 instalments are cut to 12 and 0 is emptied. Halves go to the even neighbour, so 2,5
    // becomes 2 while 3,5 becomes 4.
    const QList<QPair<QString, QString>> instalments = {{"18", "12"}, {"0", ""}, {"2,5", "2"}, {"3,5", "4"}};
    for (const auto& [typed, kept] : instalments)
        EXPECT_EQ(Ctas_nrm(typed), kept) << typed.toStdString();
    EXPECT_EQ(Valo_rest(Decimal(100), {Decimal(40), Decimal(60)}), Decimal());
}

// A value's amount typed with a comma and a point mixed up, an exponent, letters or a third decimal
// is told as it is left and again at the acceptance, stays as typed and lists no value; a good one
// is listed exactly, points grouping its thousands.
TEST_F(GeneValues, AnAmountIsTakenAsItReadsWholeOrListsNoValue)
{
    press("Valo_bar", QStringLiteral("Nuevo"));
    ASSERT_TRUE(panelOpen());
    fill(1, QStringLiteral("EF"));
    const QString number = QStringLiteral("Importe no es un Número Válido !!");
    const QString cents = QStringLiteral("Importe no Puede Tener Más de 2 Decimales !!");
    // The comma marks decimals and the point groups thousands. 1,234.56 has them the wrong way
    // round and is no number, whereas 0,005 and 1.234,567 read well but have three decimals, so
    // they get the other message.
    const struct {
        const char* typed;
        QString told;
    } refused[] = {{"1,234.56", number}, {"1e5", number}, {"abc", number}, {"0,005", cents}, {"1.234,567", cents}};
    for (const auto& [typed, told] : refused) {
        SCOPED_TRACE(typed);
        scriptedUi().expect(told);
        fill(10, QLatin1String(typed));
        EXPECT_TRUE(scriptedUi().allShown());
        // The refused text is kept for the user to correct, though in capitals like any other
        // entry: 1e5 is left as 1E5 and abc as ABC.
        EXPECT_EQ(dat(10)->text(), QString::fromLatin1(typed).toUpper());
        // The message is scripted a second time because accepting the line checks the amount
        // again. A field that kept a bad text must not slip into the list that way.
        scriptedUi().expect(told);
        find<QPushButton>(f, "Valo_acc_ok")->click();
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(list()->topLevelItemCount(), 0);
        EXPECT_TRUE(panelOpen());
    }
    // Points in threes group thousands, never a fraction.
    fill(10, QStringLiteral("1.440"));
    // 1.440 is read as one thousand four hundred and forty and never as 1,44. Taking the point for
    // a decimal mark would list a value a thousand times too small.
    EXPECT_EQ(dat(10)->text(), QStringLiteral("1.440,00"));
    fill(10, QStringLiteral("1.234,5"));
    find<QPushButton>(f, "Valo_acc_ok")->click();
    pump();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(row(0)[ValueCol::Impo], QStringLiteral("1.234,50"));
    EXPECT_EQ(cellValue(list()->topLevelItem(0), ValueCol::Impo).value<Decimal>(), Decimal::read(u"1234.5"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// On a 1366x768 screen, Tab through the open values panel leaves the body where it is while the
// field that takes the focus is wholly in view, so that "V" and "X" stay under the pointer; a
// field out of view is scrolled to.
TEST_F(GeneValues, TabThroughTheValuesPanelScrollsOnlyToAFieldOutOfView)
{
    frame->resize(1366, 768 - 70);
    frame->area()->activeSubWindow()->showMaximized();
    pump();
    press("Valo_bar", QStringLiteral("Nuevo"));
    fill(1, QStringLiteral("CH"));
    QScrollArea* area = f->bodyArea();
    QScrollBar* bar = area->verticalScrollBar();
    QWidget* body = area->widget();
    // Gives a widget's rectangle in the coordinates of the scrolled body, which do not change when
    // the bar moves. The widget must lie inside the body for mapTo to work.
    const auto place = [body](QWidget* w) { return QRect(w->mapTo(body, QPoint()), w->size()); };
    // Tells whether a rectangle would be wholly in view with the bar at a given position. The
    // position is a parameter because the loop asks it both for the place before Tab and for the
    // one after.
    const auto inView = [area](const QRect& r, int at) {
        return QRect(0, at, area->viewport()->width(), area->viewport()->height()).contains(r);
    };
    int still = 0, scrolled = 0;
    QSet<QWidget*> passed;
    for (int i = 0; i < 40 && panelOpen(); ++i) {
        const int at = bar->value();
        key(f, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_TRUE(now);
        // The walk ends when the focus leaves the panel or returns to a field already seen. The
        // limit of 40 rounds keeps it from running on if neither happens.
        if (!find<QGroupBox>(f, "Valo_act")->isAncestorOf(now) || passed.contains(now))
            break;
        passed.insert(now);
        SCOPED_TRACE(now->objectName().toStdString());
        // Judged with the position from before the key. If the field was wholly in view the bar
        // must not have moved at all; otherwise it must have moved far enough to show the whole
        // field.
        if (inView(place(now), at)) {
            EXPECT_EQ(bar->value(), at);
            ++still;
        } else {
            EXPECT_TRUE(inView(place(now), bar->value()));
            ++scrolled;
        }
        // Every other field starts out of view: scrolled away from the panel.
        if (i % 2 == 1) {
            const QRect next = place(find<QGroupBox>(f, "Valo_act"));
            // The view is placed just below the panel: with its bottom edge at 599 the bar goes to
            // 600. If that is past the bar's maximum, Qt would hold it at the maximum and the
            // panel could stay in view, so the body goes to the top instead.
            bar->setValue(next.bottom() + 1 > bar->maximum() ? 0 : next.bottom() + 1);
            pump();
        }
    }
    // Both counts must be above zero, or one of the two branches was never run and the test would
    // pass without having checked its rule.
    EXPECT_GT(still, 0);
    EXPECT_GT(scrolled, 0);
}

} // namespace
} // namespace velmor::test
