// The chart of accounts: the account look-up every account field uses, and the chart form's
// codes, defaults, tree rules and deletes.
#include "accounting/logic/chart.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "lookups/accountlookup.h"
#include "support/masterform.h"
#include "support/workbookrows.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Builds the whole refusal of a delete around the table that still holds the record, since the
// scripted messages are expected with their full text.
QString heldIn(const char* table)
{
    return QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad "
                          "Relacional al Menos en [")
           + QLatin1String(table) + QStringLiteral("] !!");
}

// Gives each test its currencies, the default currency and a recorder in place of the alerts
// window, so a look-up can be checked for the alerts it would open. Accounts are left to the
// tests, which build their own small trees.
class Chart : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"CUENTAS_PRIN", "CUENTAS_DETA", "CUENTAS_CCNT", "CUENTAS_AVIS", "CUENTAS_CARA", "CENTCONT_PRIN",
               "MONEDAS_PRIN", "ASIENTOS_CUEN"});
        // The currencies must exist before the accounts, as each account the helper inserts is
        // kept in P.
        run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES')"));
        // The currency the form is expected to propose for a new account.
        inicio().Mone_par = QStringLiteral("P");
        // Records each opening as kind and code, as in "CUEN:1100000000", so a test can count the
        // openings and see which code was passed.
        lookupWindows().alerts = [this](const QString& kind, const QString& code, const QString&) {
            alerts << kind + QLatin1Char(':') + code;
        };
    }
    // An account of the chart, under a parent code when given; its key.
    int account(const QString& code, const QString& name, const QString& type, int level = 1,
                const QString& parent = {}, bool cancelled = false, int centres = 0)
    {
        // Code, name and type are placed between quotes as they are, so they must hold no quote
        // mark themselves.
        const int key = q(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, ccnt_cta, anul, "
                                         "mone_cta) values ('%1', '%2', '%3', %4, %5, 'P') returning cuen_rgt")
                              .arg(code, name, type)
                              .arg(centres)
                              .arg(cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                            .toInt();
        // The parent is looked up by code in the statement: an empty or unknown code finds no row
        // and leaves null, which makes a top account. Parents must therefore be inserted before
        // their children.
        run(QStringLiteral("update [CUENTAS_DETA] set nive_ctd = '%1', cuen_rgt_madr = (select cuen_rgt from "
                           "[CUENTAS_PRIN] where cuen_cta = '%2') where cuen_rgt = %3")
                .arg(level)
                .arg(parent)
                .arg(key));
        return key;
    }
    Form* chart() { return openCode("RFCA", "frmCUEN"); }
    QStringList alerts;
};

TEST_F(Chart, TheLookUpByFlag)
{
    account(QStringLiteral("1100000000"), QStringLiteral("CAJA"), QStringLiteral("F"));
    // The last argument makes the account take centres, which the look-up shows by adding (CC) to
    // the name.
    account(QStringLiteral("1200000000"), QStringLiteral("BANCOS"), QStringLiteral("F"), 1, {}, false, 1);
    account(QStringLiteral("1300000000"), QStringLiteral("RESTRINGIDA"), QStringLiteral("R"));
    account(QStringLiteral("1400000000"), QStringLiteral("VIEJA"), QStringLiteral("F"), 1, {}, true);
    struct Case {
        // What the look-up returns and what it leaves in the box are checked apart: a refused code
        // returns nothing but stays completed in the box. A null message means that none may be
        // shown.
        const char *typed, *kinds, *flag, *result, *left, *message;
        bool painted;
    };
    // Codes are made ten characters long: "11" is filled with zeros and "120000000099" loses its
    // last two. An empty code is accepted under N, which returns "_", but is painted as an error
    // under O and S. An account of a type not asked for is told as nonexistent, the same as an
    // unknown code.
    const Case cases[] = {
        {"11", "('F')", "N", "CAJA", "1100000000", nullptr, false},
        {"120000000099", "('F')", "N", "BANCOS (CC)", "1200000000", nullptr, false},
        {"", "('F')", "N", "_", "", nullptr, false},
        {"", "('F')", "O", "", "", nullptr, true},
        {"", "('F')", "S", "", "", nullptr, true},
        // Refused, the code stays as completed and marked, whatever the flag: the save stops on it.
        {"13", "('F')", "N", "", "1300000000", "Ítem Inexistente !!", true},
        {"13", "('F','R')", "S", "RESTRINGIDA", "1300000000", nullptr, false},
        {"99", "('F')", "S", "", "9900000000", "Ítem Inexistente !!", true},
        {"14", "('F')", "N", "", "1400000000", "Ítem Anulado !!", true},
        {"14", "('F')", "S", "", "1400000000", "Ítem Anulado !!", true},
        {"   ", "", "", "", "   ", "Código Incorrecto !!", true},
        {" 1", "", "", " 1", " 1", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.kinds + " " + c.flag);
        QLineEdit box;
        box.setText(QString::fromUtf8(c.typed));
        // The message has to be announced before the call that shows it; allShown then proves that
        // it did appear.
        if (c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(Cuen_fnc(&box, QLatin1String(c.kinds), QLatin1String(c.flag)), QString::fromUtf8(c.result));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box.text(), QString::fromUtf8(c.left));
        // Compared both ways, so a box painted without cause fails as much as one left unpainted.
        EXPECT_EQ(backColor(&box) == ErrorColor, c.painted);
    }
    // On a grid the failed cell keeps the completed code.
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("99")));
    // The look-up takes its code from the current cell, so the cell must be made current first.
    grid.setCurrentCell(0, 0);
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    EXPECT_EQ(Cuen_fnc(&grid, QStringLiteral("('F')"), QStringLiteral("N")), QString());
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("9900000000"));
    // A type list that is not one passes nothing into the statement.
    QLineEdit box;
    box.setText(QStringLiteral("11"));
    // Code 11 is a valid final account that the first case finds, so the empty result can come
    // only from the type list.
    EXPECT_EQ(Cuen_fnc(&box, QStringLiteral("('F') or 1=1"), QStringLiteral("N")), QString());
    // None of these accounts has alert rows, so no look-up above, found or refused, may have
    // opened the window.
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(Chart, AnAccountWithAlertsOpensThemOncePerLookUp)
{
    const int key = account(QStringLiteral("1100000000"), QStringLiteral("CAJA"), QStringLiteral("F"));
    // Three alerts, numbered 0001 to 0003, for one account: enough to show an opening repeated for
    // each row if there were one.
    for (int i = 1; i <= 3; ++i)
        run(QStringLiteral("insert into [CUENTAS_AVIS] (cuen_rgt, secu_ctv, avis_ctv) values (%1, '000%2', 'OJO')")
                .arg(key)
                .arg(i));
    QLineEdit box;
    box.setText(QStringLiteral("11"));
    EXPECT_EQ(Cuen_fnc(&box, QStringLiteral("('F')"), QStringLiteral("N")), QStringLiteral("CAJA"));
    // One opening for the three rows, and with the completed code, not the "11" that was typed.
    EXPECT_EQ(alerts, QStringList{QStringLiteral("CUEN:1100000000")});
}

TEST_F(Chart, ANewCodeIsCompletedWithItsDefaultsAndSavedWithItsDisplayText)
{
    // Six digits are filled with four zeros on the right; in the next check eleven digits lose the
    // last one.
    EXPECT_EQ(accounting::Cuen_cod(QStringLiteral("110101")), QStringLiteral("1101010000"));
    EXPECT_EQ(accounting::Cuen_cod(QStringLiteral("11010101019")), QStringLiteral("1101010101"));
    Form* f = chart();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Cuen_trb", QStringLiteral("11"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Cuen_trb")->text(), QStringLiteral("1100000000"));
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb_fina")->isChecked());
    EXPECT_EQ(find<QSlider>(f, "Nive_trb")->value(), 1);
    // The currency proposed is the one the fixture set as default, not simply the first of the
    // list.
    EXPECT_EQ(Codi_cbx(combo(f, "Mone_cbx")).text(), QStringLiteral("P"));
    // The start date is read from the form and not from the clock, so the ten years are measured
    // from the date the form really proposed.
    const QDate today = find<QDateEdit>(f, "Vali_trb_inic")->date();
    EXPECT_EQ(find<QDateEdit>(f, "Vali_trb_fina")->date(), today.addYears(10));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("caja"));
    // Set by hand, as no parent is given. The display text saved below must follow it: two blanks
    // a level, six before CAJA.
    find<QSlider>(f, "Nive_trb")->setValue(3);
    // Centres unticked: no centre stored and nothing mandatory, whatever "Obligatorio" says.
    check(f, "Ccnt_trb_obli")->setChecked(true);
    accept(f);
    // The join gives a row only if the account and its detail were both saved. Mandatory centres
    // come out as 0 although the box was ticked.
    EXPECT_EQ(q(QStringLiteral("select c.nomb_cta || '|' || c.tipo_cta || '|' || d.nive_ctd || '|' || d.exhi_ctd || "
                               "'|' || c.ccnt_cta_obli || '|' || c.mone_cta from [CUENTAS_PRIN] c join [CUENTAS_DETA] "
                               "d on d.cuen_rgt = c.cuen_rgt")),
              QStringLiteral("CAJA|F|3|      CAJA|0|P"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_CCNT]")), QStringLiteral("0"));
}

TEST_F(Chart, TheParentSetsTheLevelAndAMistypedOrCyclicParentIsRefused)
{
    // A chain of three levels: two grouping accounts of type A and, under them, a final one of
    // type F that cannot be a parent.
    account(QStringLiteral("1000000000"), QStringLiteral("ACTIVO"), QStringLiteral("A"), 1);
    account(QStringLiteral("1100000000"), QStringLiteral("DISPONIBILIDADES"), QStringLiteral("A"), 2,
            QStringLiteral("1000000000"));
    account(QStringLiteral("1110000000"), QStringLiteral("CAJA"), QStringLiteral("F"), 3, QStringLiteral("1100000000"));
    Form* f = chart();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Cuen_trb", QStringLiteral("112"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("bancos"));
    enter(f, "Madr_trb", QStringLiteral("11"));
    // The level follows from the parent: DISPONIBILIDADES is at level 2, so its child is put at 3
    // without touching the slider.
    EXPECT_EQ(find<QSlider>(f, "Nive_trb")->value(), 3);
    EXPECT_EQ(box(f, "Nomb_trb_cuen")->text(), QStringLiteral("DISPONIBILIDADES"));

    // A final account is no parent: told, kept in its box, and the save stops on it, told again
    // and sent back there.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    // The code exists but belongs to a final account, and a parent has to be a grouping one, so it
    // is told as nonexistent.
    enter(f, "Madr_trb", QStringLiteral("111"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Madr_trb")->text(), QStringLiteral("1110000000"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    accept(f);
    // The focus goes back to the refused box, so the user lands on what has to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Madr_trb"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_PRIN] where cuen_cta = '1120000000'")),
              QStringLiteral("0"));

    enter(f, "Madr_trb", QStringLiteral("11"));
    accept(f);
    // The parent is stored as a key, so the chart is joined a second time to read its code back.
    EXPECT_EQ(q(QStringLiteral("select m.cuen_cta || '|' || d.nive_ctd from [CUENTAS_PRIN] c join [CUENTAS_DETA] d on "
                               "d.cuen_rgt = c.cuen_rgt join [CUENTAS_PRIN] m on m.cuen_rgt = d.cuen_rgt_madr where "
                               "c.cuen_cta = '1120000000'")),
              QStringLiteral("1100000000|3"));

    // The top account placed under its own grandchild would close a cycle.
    openRecord(f, QStringLiteral("Abrir"), "Cuen_trb", QStringLiteral("1"));
    // 1100000000 already hangs from 1000000000, so this parent would make each of the two depend
    // on the other and the tree would lose its top.
    enter(f, "Madr_trb", QStringLiteral("11"));
    // Two messages are expected: first the reason, then the general one that the process cannot be
    // confirmed.
    scriptedUi().expect(QStringLiteral("Cuenta Agrupadora Incorrecta, Depende de la Cuenta que se Graba !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The refused parent must not have reached the detail: the top account still has none.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_DETA] d join [CUENTAS_PRIN] c on c.cuen_rgt = d.cuen_rgt "
                               "where c.cuen_cta = '1000000000' and d.cuen_rgt_madr is null")),
              QStringLiteral("1"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

TEST_F(Chart, AGroupingAccountWithChildrenStaysGroupingAndIsNotDeleted)
{
    account(QStringLiteral("1000000000"), QStringLiteral("ACTIVO"), QStringLiteral("A"));
    account(QStringLiteral("1100000000"), QStringLiteral("CAJA"), QStringLiteral("F"), 2, QStringLiteral("1000000000"));
    Form* f = chart();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Cuen_trb", QStringLiteral("1"));
    // A final account can have no children, and CAJA hangs from this one, so the change of type
    // must be refused.
    find<QRadioButton>(f, "Tipo_trb_fina")->setChecked(true);
    scriptedUi().expect(QStringLiteral("Tipo de Cuenta Incorrecto, Existen Cuentas que Dependen de Ésta !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select tipo_cta from [CUENTAS_PRIN] where cuen_cta = '1000000000'")),
              QStringLiteral("A"));

    choose(f, QStringLiteral("Eliminar"));
    enter(f, "Cuen_trb", QStringLiteral("1"));
    // The table named is the one of the tree rows, where CAJA keeps this account as its parent.
    scriptedUi().expect(heldIn("CUENTAS_DETA"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_PRIN]")), QStringLiteral("2"));

    // The child is clean: it goes with its tree row.
    openRecord(f, QStringLiteral("Eliminar"), "Cuen_trb", QStringLiteral("11"));
    accept(f);
    // The row left is the parent's. An account's own tree row does not hold back its delete, only
    // a child's row does.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_DETA]")), QStringLiteral("1"));
}

TEST_F(Chart, TheListingIndentsEveryAccountDownToTheLevel)
{
    account(QStringLiteral("1000000000"), QStringLiteral("ACTIVO"), QStringLiteral("A"), 1);
    account(QStringLiteral("1100000000"), QStringLiteral("DISPONIBILIDADES"), QStringLiteral("A"), 2,
            QStringLiteral("1000000000"));
    // Cancelled on purpose: the listing shows the whole chart, so this account must appear as long
    // as its level is reached.
    account(QStringLiteral("1110000000"), QStringLiteral("CAJA"), QStringLiteral("F"), 3, QStringLiteral("1100000000"),
            true);
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmLCTA"));
    // The template folder is given with its closing slash and must be set before the listing is
    // opened and saved.
    par().Plan_par = dir.path() + QLatin1Char('/');
    Form* f = openCode("RFBE", "FrmLCTA");
    ASSERT_TRUE(f);
    workbook::Workbook book;
    // The action is passed as a function, so the helper can have the answer for the file name
    // ready before the form saves.
    workbook::Sheet* s =
        savedSheet([&] { choose(f, QStringLiteral("Guardar")); }, dir.filePath(QStringLiteral("plan.xlsx")), book);
    ASSERT_TRUE(s);
    // Accounts start on row 5, one to a row, with three blanks a level before the code. A top
    // account leaves the parent column empty.
    EXPECT_EQ(rowTexts(s, 5, 5), (QStringList{QStringLiteral("   1000000000 - ACTIVO"), QStringLiteral("1"),
                                              QStringLiteral("A"), QString(), QString()}));
    // Row 7 is the third account: nine blanks for level 3, and its direct parent, not the top one.
    EXPECT_EQ(rowTexts(s, 7, 4), (QStringList{QStringLiteral("         1110000000 - CAJA"), QStringLiteral("3"),
                                              QStringLiteral("F"), QStringLiteral("1100000000")}));
    EXPECT_EQ(underlinedColumns(s, 7, 5), (QList<int>{1, 2, 3, 4, 5}));

    // Down to level 2 the cancelled cash account, at level 3, stays out.
    find<QSlider>(f, "Nive_trb")->setValue(2);
    s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); }, dir.filePath(QStringLiteral("plan2.xlsx")), book);
    ASSERT_TRUE(s);
    // With two levels only rows 5 and 6 are filled, so an empty row 7 shows that the deeper
    // account is out and that nothing of the first listing is left.
    EXPECT_EQ(s->value(7, 1).text(), QString());
}

TEST_F(Chart, TheOptionsOfTheAccountsCharacteristicsWithTheirTexts)
{
    // The fixture's list of tables does not include the characteristics, so they are emptied here;
    // any other one would add a tab and break the count below.
    run(QStringLiteral("delete from [CARACTER_PRIN]"));
    // The rows are inserted before the form is opened, so that its tabs can be made from them.
    const QString color = q(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values ('0001', "
                                           "'RUBRO', 'CTA') returning cara_rgt"));
    const QString option = q(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, "
                                            "'CORRIENTE', 1) returning scar_rgt")
                                 .arg(color));
    Form* f = chart();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Cuen_trb", QStringLiteral("11"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("caja"));
    auto* tabs = f->findChild<QTabBar*>(QStringLiteral("Cara_tab"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 1);
    // An option is chosen when a text is typed for it; the text is stored normalised.
    QList<QTabBar*> strips = f->findChildren<QTabBar*>(QStringLiteral("Scar_tab(1)"));
    // Asserted and not just expected, because the next line takes the first element and an empty
    // list would crash the test.
    ASSERT_EQ(strips.size(), 1);
    strips[0]->setCurrentIndex(0);
    // A text one character longer than its column is refused before anything is written.
    type(f, QStringLiteral("Cara_trb"), QString(256, u'a'));
    // Counted before the refused save and compared after it, so an account written ahead of the
    // check on the text would be noticed.
    const QString accounts = q(QStringLiteral("select count(*) from [CUENTAS_PRIN]"));
    // The field is named by its characteristic and its option, as several texts may share the same
    // box. One character over 255 is enough for the refusal.
    scriptedUi().expect(QStringLiteral("RUBRO - CORRIENTE no Puede Tener Más de 255 Caracteres !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_PRIN]")), accounts);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CUENTAS_CARA]")), QStringLiteral("0"));
    // Emptied first, so the new text does not go in beside the 256 characters the refusal kept.
    box(f, "Cara_trb")->clear();
    type(f, QStringLiteral("Cara_trb"), QStringLiteral("activo corriente"));
    accept(f);
    // The option is stored by its key, the one returned when it was inserted, and the text
    // upper-cased.
    EXPECT_EQ(q(QStringLiteral("select scar_rgt || '|' || deta_ctz from [CUENTAS_CARA]")),
              option + QStringLiteral("|ACTIVO CORRIENTE"));
}

} // namespace
} // namespace velmor::test
