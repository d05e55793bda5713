// The rules of the small shared masters beside their common cycle: folders, data types,
// attributes, profiles and predefined texts, their public look-ups, the category editor and the
// alerts image.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "lookups/FrmCARP.h"
#include "lookups/FrmTDAT.h"
#include "lookups/categories.h"
#include "lookups/fixtures.h"
#include "lookups/frmTEXT.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Drives the master forms as a user would and checks what reaches the database: a test inserts
// rows, opens a form by its menu code, chooses an action, enters the key, types into the boxes,
// accepts and then reads the tables back. The key has to come before the data, since entering it
// loads the record and enables the data part of the form. Messages are announced to the scripted
// interface ahead of the step that raises them. The static look-ups are called directly on a loose
// box, without a form.
class Masters : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Many checks count or join whole tables with no filter, so a leftover row in one of these
        // would change their results. TIPODATO_PRIN and NUMERADO_PRIN are not listed; the tests
        // that write to them first delete their own areas and codes.
        start({"CARPETAS_PRIN", "CARPETAS_DETA", "CARPETAS_CARA", "CARACTER_PRIN", "CARACTER_SCAR", "ASIENTOS_DETA",
               "ATRIBUTO_PRIN", "ATRIBUTO_CATE", "PACIENTE_ATRI", "PACIENTE_PRIN", "PERFILES_PRIN", "PERFILES_CATE",
               "ENTIDADE_PERF", "ARTICULO_PERF", "TIPOENTI_PERF", "TIPOARTI_PERF"});
    }
    void TearDown() override
    {
        // The handler is shared state that outlives a test, and the alerts test sets it to a
        // lambda holding a reference to a local list. Left in place, a later click on the image
        // would write to a list that no longer exists.
        lookupWindows().alerts = nullptr;
        FormTest::TearDown();
    }
    using MasterFormTest::q;
    // Takes plain literals, read as UTF-8. A declaration of q here hides the inherited ones, so
    // the using line above is needed for calls that pass a QString, such as a statement joined
    // with a folder's key.
    static QString q(const char* sql) { return Rspt_sql(QString::fromUtf8(sql)); }
    void retype(Form* f, const char* name, const QString& text)
    {
        box(f, name)->clear();
        type(f, QLatin1String(name), text);
    }
};

// ---- the public look-ups ----

struct LookupCase {
    const char* name;
    // Decides how an empty code is treated. With "" the typed text comes back unread, and a blank
    // one is an error with a message; with "N" an empty code is accepted and gives "_"; with "S"
    // it is an error without a message.
    const char* flag;
    const char* typed;
    const char* result;
    const char* message; // "" for none
    // Whether the box ends in ErrorColor. It is kept apart from the message because an empty code
    // under "S" colours the box and says nothing.
    bool error;
    // The text left in the box. It differs from the typed text in one case: "kilo", found as an
    // alternative code, becomes "KG".
    const char* boxAfter;
};

TEST_F(Masters, CarpFncFollowsTheObligationFlag)
{
    run(QStringLiteral("insert into [CARPETAS_PRIN] (carp_cpt, nomb_cpt) values ('OBRA', 'OBRA NUEVA')"));
    // A value in anul marks the folder as cancelled. The row exists, so the look-up must tell
    // "Ítem Anulado" from "Ítem Inexistente".
    run(QStringLiteral("insert into [CARPETAS_PRIN] (carp_cpt, nomb_cpt, anul) values ('VIEJA', 'VIEJA', now())"));
    const LookupCase cases[] = {
        {"empty flag: the code as typed, no read", "", "nada", "nada", "", false, "nada"},
        {"empty flag, blank code", "", "  ", "", "Código Incorrecto !!", true, "  "},
        {"N, empty code", "N", "", "_", "", false, ""},
        {"another flag, empty code", "S", "", "", "", true, ""},
        {"missing folder", "S", "NADA", "", "Ítem Inexistente !!", true, "NADA"},
        {"cancelled folder", "N", "VIEJA", "", "Ítem Anulado !!", true, "VIEJA"},
        {"live folder, typed in lower case", "N", "obra ", "OBRA NUEVA", "", false, "obra "},
    };
    QLineEdit edit;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit.setText(QString::fromUtf8(c.typed));
        // One box serves all the cases, so it is given a colour other than ErrorColor before the
        // call. An error case then cannot pass on the colour left by the case before it.
        Colr_fnd(&edit, ErrorColor + 1);
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(FrmCARP::Carp_fnc(&edit, QLatin1String(c.flag)), QString::fromUtf8(c.result));
        // The message is announced before the call because it comes up during it. This check fails
        // a case whose announced message never appeared.
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(backColor(&edit), c.error ? ErrorColor : normalColor());
        // The look-up trims and capitalises for its search without touching the box: "obra " finds
        // OBRA and returns "OBRA NUEVA", while the box still reads "obra ".
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.boxAfter));
    }
}

TEST_F(Masters, TdatFncFindsByCodeOrAlternativeWithinTheArea)
{
    run(QStringLiteral("delete from [TIPODATO_PRIN] where area_tdt in ('ZZA', 'ZZB')"));
    // The row with code '*' is the area's title, not a type. It has an alternative code, TIT, so
    // that the search by alternative is also seen to pass over it. LB is cancelled and MT belongs
    // to another area.
    run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt, alte_tdt, anul) values "
                       "('ZZA', '*', 'PRUEBA', 'TIT', Null), ('ZZA', 'KG', 'KILOGRAMO', 'KILO', Null), "
                       "('ZZA', 'LB', 'LIBRA', 'LIB', now()), ('ZZB', 'MT', 'METRO', Null, Null)"));
    const LookupCase cases[] = {
        {"empty flag: no read", "", "xx", "xx", "", false, "xx"},
        {"empty flag, blank", "", "", "", "Código Incorrecto !!", true, ""},
        {"N, empty", "N", "", "_", "", false, ""},
        {"another flag, empty", "S", "", "", "", true, ""},
        {"by its code, the box kept", "S", "kg", "KILOGRAMO", "", false, "kg"},
        {"by its alternative code, the box rewritten", "S", "kilo", "KILOGRAMO", "", false, "KG"},
        {"cancelled, by code", "S", "LB", "", "Ítem Anulado !!", true, "LB"},
        {"cancelled, by alternative code", "S", "LIB", "", "Ítem Anulado !!", true, "LIB"},
        {"the title row never matches", "S", "*", "", "Ítem Inexistente !!", true, "*"},
        {"nor its alternative code", "S", "TIT", "", "Ítem Inexistente !!", true, "TIT"},
        {"a type of another area", "S", "MT", "", "Ítem Inexistente !!", true, "MT"},
    };
    QLineEdit edit;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit.setText(QString::fromUtf8(c.typed));
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        // The area is passed in lower case although the rows hold 'ZZA', so the look-up has to
        // match it whatever its case.
        EXPECT_EQ(FrmTDAT::Tdat_fnc(&edit, QStringLiteral("zza"), QLatin1String(c.flag)), QString::fromUtf8(c.result));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(backColor(&edit), c.error ? ErrorColor : normalColor());
        // The box is rewritten when a live type is found by its alternative code. A cancelled one
        // leaves it alone: "LIB" stays "LIB" and does not become "LB".
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.boxAfter));
    }

    // The combos of other forms list the live types of the area by name, without its title.
    QComboBox combo;
    FrmTDAT::Llen_tdat(&combo, QStringLiteral("zza"), QStringLiteral("<NINGUNO>"));
    // Area ZZA has three rows: the title is left out, LB is cancelled and KG remains. With
    // "<NINGUNO>" in front that makes two.
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("<NINGUNO>"));
    combo.setCurrentIndex(1);
    EXPECT_EQ(Codi_cbx(&combo).text(), QStringLiteral("KG"));
}

// ---- folders ----

TEST_F(Masters, FolderNuevoStoresNameObservationsAndChosenOptions)
{
    run(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values ('C1', 'COLOR', 'CPT'), "
                       "('C2', 'OTRA', 'ART')"));
    // The join has no condition, so both characteristics receive ROJO and AZUL, four options in
    // total. A strip of two tabs therefore shows that the options of the other characteristic are
    // not mixed in.
    run(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) select cara_rgt, o, n from "
                       "[CARACTER_PRIN], (values ('ROJO', 1), ('AZUL', 2)) v(o, n)"));
    Form* f = openCode("RFCD", "FrmCARP");
    auto* alert = find<QToolButton>(f, QStringLiteral("Aler_acc"));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(alert->isHidden());
    // Unlike the static look-up, the form rewrites its key box: trailing spaces go and the text is
    // capitalised, so the folder is stored as 'OBRA 1'.
    enter(f, "Carp_trb", QStringLiteral("obra 1  "));
    EXPECT_EQ(box(f, "Carp_trb")->text(), QStringLiteral("OBRA 1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Only the characteristic of area "CPT" is offered, with its options in display order.
    auto* cara = find<QTabBar>(f, QStringLiteral("Cara_tab"));
    ASSERT_EQ(cara->count(), 1);
    auto* strip = find<QTabBar>(f, QStringLiteral("Scar_tab(1)"));
    ASSERT_EQ(strip->count(), 2);
    EXPECT_EQ(strip->tabText(0), QStringLiteral("ROJO"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("obra de la calle ñandú"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("o'brien"));
    strip->setCurrentIndex(1);
    // The text box belongs to the option whose tab is current, here AZUL at index 1. ROJO is left
    // without text and must get no row in CARPETAS_CARA, which the query after saving confirms by
    // returning AZUL alone.
    type(f, QStringLiteral("Cara_trb"), QStringLiteral("x"));
    accept(f);
    const QString folder = q("select carp_rgt from [CARPETAS_PRIN] where carp_cpt = 'OBRA 1'");
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(q("select nomb_cpt || '|' || altabaja from [CARPETAS_PRIN]"),
              QStringLiteral("OBRA DE LA CALLE ÑANDÚ|ADMIN"));
    EXPECT_EQ(q("select obse_cpd from [CARPETAS_DETA] where carp_rgt = " + folder), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(q("select s.nomb_cas || '=' || z.deta_cpz from [CARPETAS_CARA] z "
                "join [CARACTER_SCAR] s on s.scar_rgt = z.scar_rgt"),
              QStringLiteral("AZUL=X"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));

    // Reopened, the chosen option carries its text; emptying it drops the option.
    choose(f, QStringLiteral("Abrir"));
    EXPECT_FALSE(alert->isHidden());
    enter(f, "Carp_trb", QStringLiteral("OBRA 1"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("O'BRIEN"));
    // The strip is looked up again once the folder has been reopened, so the test does not depend
    // on the earlier tab bar having survived the reload.
    strip = find<QTabBar>(f, QStringLiteral("Scar_tab(1)"));
    // An icon on the tab marks an option that has text, so the user sees which ones are filled
    // without visiting them.
    EXPECT_FALSE(strip->tabIcon(1).isNull());
    EXPECT_TRUE(strip->tabIcon(0).isNull());
    strip->setCurrentIndex(1);
    EXPECT_EQ(box(f, "Cara_trb")->text(), QStringLiteral("X"));
    box(f, "Cara_trb")->setFocus();
    // The whole text is selected so that a single Delete empties it. An option left empty loses
    // its row on saving instead of being stored blank.
    box(f, "Cara_trb")->selectAll();
    key(f, Qt::Key_Delete);
    accept(f);
    EXPECT_EQ(q("select count(*) from [CARPETAS_CARA]"), QStringLiteral("0"));

    // An option's text holds 255 characters at most.
    choose(f, QStringLiteral("Abrir"));
    enter(f, "Carp_trb", QStringLiteral("OBRA 1"));
    find<QTabBar>(f, QStringLiteral("Scar_tab(1)"))->setCurrentIndex(0);
    type(f, QStringLiteral("Cara_trb"), QString(300, u'a'));
    accept(f);
    EXPECT_EQ(q("select length(deta_cpz) from [CARPETAS_CARA]"), QStringLiteral("255"));

    // One that fills the column with a letter without a capital of its own ("ß") is stored as it
    // shows: upper case lengthens nothing, so nothing is refused or cut.
    choose(f, QStringLiteral("Abrir"));
    enter(f, "Carp_trb", QStringLiteral("OBRA 1"));
    find<QTabBar>(f, QStringLiteral("Scar_tab(1)"))->setCurrentIndex(1);
    // 254 letters and the "ß" make exactly 255. Capitalising "ß" as "SS" would give 256 and
    // overflow the column.
    type(f, QStringLiteral("Cara_trb"), QString(254, u'a') + QStringLiteral("ß"));
    const QString full = QString(254, u'A') + QStringLiteral("ß");
    EXPECT_EQ(box(f, "Cara_trb")->text(), full);
    // Another tab is made current before saving, so the text of AZUL must have been kept by the
    // form and not just be read from the visible box. ROJO still holds its 255 letters from the
    // previous save, hence the filter by name in the query.
    find<QTabBar>(f, QStringLiteral("Scar_tab(1)"))->setCurrentIndex(0);
    accept(f);
    EXPECT_EQ(q("select string_agg(deta_cpz, ',') from [CARPETAS_CARA] z join [CARACTER_SCAR] s on s.scar_rgt = "
                "z.scar_rgt where s.nomb_cas = 'AZUL'"),
              full);
    // The four accepts above, one "Nuevo" and three "Abrir", leave four log rows. Reopening the
    // folder adds none by itself.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("4"));
}

TEST_F(Masters, AFolderIsDeletedWithItsDetailAndCharacteristics)
{
    run(QStringLiteral("insert into [CARPETAS_PRIN] (carp_cpt, nomb_cpt) values ('OTRA', 'OTRA'), ('LIBRE', 'L')"));
    // Both folders get the same option and text, so a delete that looked at anything but the
    // folder's key would also take the row of OTRA.
    run(QStringLiteral("insert into [CARPETAS_CARA] (carp_rgt, scar_rgt, deta_cpz) select carp_rgt, 1, 'T' "
                       "from [CARPETAS_PRIN]"));
    Form* f = openCode("RFCD", "FrmCARP");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Eliminar"));
    enter(f, "Carp_trb", QStringLiteral("LIBRE"));
    accept(f);
    EXPECT_EQ(q("select string_agg(carp_cpt, ',') from [CARPETAS_PRIN]"), QStringLiteral("OTRA"));
    // The test inserts no detail row of its own. The count of 1 expects the row of OTRA to be
    // there and that of LIBRE to be gone.
    EXPECT_EQ(q("select count(*) from [CARPETAS_DETA]"), QStringLiteral("1"));
    EXPECT_EQ(q("select count(*) from [CARPETAS_CARA]"), QStringLiteral("1"));
}

TEST_F(Masters, AlertsImageOpensTheAlertWindowOfTheRecord)
{
    QStringList opened;
    lookupWindows().alerts = [&](const QString& kind, const QString& code, const QString& name) {
        opened << kind + '|' + code + '|' + name;
    };
    run(QStringLiteral("insert into [CARPETAS_PRIN] (carp_cpt, nomb_cpt) values ('OBRA', 'OBRA NUEVA')"));
    Form* f = openCode("RFCD", "FrmCARP");
    choose(f, QStringLiteral("Ver"));
    enter(f, "Carp_trb", QStringLiteral("OBRA"));
    find<QToolButton>(f, QStringLiteral("Aler_acc"))->click();
    // Comparing the whole list also checks that one click calls the handler once. The arguments
    // are the kind, the code and the name of the folder on show.
    EXPECT_EQ(opened, QStringList{QStringLiteral("CARP|OBRA|OBRA NUEVA")});
    EXPECT_EQ(find<QToolButton>(f, QStringLiteral("Aler_acc"))->toolTip(), QStringLiteral("Alertas al Usuario"));
}

// ---- data types ----

TEST_F(Masters, DataTypeLivesInAnAreaWithATitle)
{
    run(QStringLiteral("delete from [TIPODATO_PRIN] where area_tdt in ('ZZA', 'ZZN')"));
    run(QStringLiteral("delete from [NUMERADO_PRIN] where nume_num = 'ZN01'"));
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num) values ('ZN01', 'ZZ NUMERADOR')"));
    run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('ZZA', '*', 'PRUEBAS')"));
    Form* f = openCode("RXDE", "FrmTDAT");
    auto* nume = find<QComboBox>(f, QStringLiteral("Nume_cbx"));

    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Area_trb", QStringLiteral("zza"));
    // The area's name is read from its title row, the one with code '*'. Without that row the area
    // counts as nonexistent, as the last part of this test shows.
    EXPECT_EQ(box(f, "Nomb_trb_area")->text(), QStringLiteral("PRUEBAS"));
    enter(f, "Tipo_trb", QStringLiteral("kg "));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("kilogramo"));
    type(f, QStringLiteral("Alte_trb"), QStringLiteral("kilo"));
    // The item's text goes on after the name, so the search is by its beginning. For the same
    // reason the later check compares just the first 12 characters, the length of "ZZ NUMERADOR".
    nume->setCurrentIndex(nume->findText(QStringLiteral("ZZ NUMERADOR"), Qt::MatchStartsWith));
    accept(f);
    // The type stores the numerator's code, ZN01, and not the name picked in the combo.
    EXPECT_EQ(q("select nomb_tdt || '|' || alte_tdt || '|' || nume_tdt from [TIPODATO_PRIN] "
                "where area_tdt = 'ZZA' and tdat_tdt = 'KG'"),
              QStringLiteral("KILOGRAMO|KILO|ZN01"));

    // "<NINGUNO>" stores no numerator.
    choose(f, QStringLiteral("Abrir"));
    enter(f, "Area_trb", QStringLiteral("ZZA"));
    enter(f, "Tipo_trb", QStringLiteral("KG"));
    EXPECT_EQ(nume->currentText().trimmed().left(12), QStringLiteral("ZZ NUMERADOR"));
    nume->setCurrentIndex(0);
    accept(f);
    // The condition asks for Null and not for an empty text, so choosing "<NINGUNO>" must clear
    // the column itself.
    EXPECT_EQ(q("select count(*) from [TIPODATO_PRIN] where area_tdt = 'ZZA' and tdat_tdt = 'KG' "
                "and nume_tdt is null"),
              QStringLiteral("1"));

    // An area without a title refuses the save.
    choose(f, QStringLiteral("Nuevo"));
    // Leaving the area box already raises the message, so it is announced before the area is
    // entered. Saving checks the area again, which is why the same message is announced a second
    // time.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    enter(f, "Area_trb", QStringLiteral("ZZN"));
    enter(f, "Tipo_trb", QStringLiteral("X"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("X"));
    // The save stops on the refused area, told again, and sends the user back to it.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    accept(f);
    EXPECT_EQ(q("select count(*) from [TIPODATO_PRIN] where area_tdt = 'ZZN'"), QStringLiteral("0"));
    // A refused save leaves the form in its action with the cursor on the box to correct, so the
    // user can go on without starting over.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Area_trb"));
}

// ---- attributes and profiles: the category editor ----

TEST_F(Masters, AttributeCodesAreProposedPerArea)
{
    Form* f = openCode("VAJ", "FrmATRI");
    auto* area = find<QComboBox>(f, QStringLiteral("Tatr_cbx"));
    choose(f, QStringLiteral("Nuevo"));
    area->setCurrentIndex(0);
    EXPECT_EQ(box(f, "Atri_trb")->text(), QStringLiteral("0001"));
    // The code 0009 belongs to another area and must not count. The highest in 'PAC' is 0007, so
    // "Nuevo" proposes 0008 and "Abrir" proposes 0007 itself.
    run(QStringLiteral("insert into [ATRIBUTO_PRIN] (tatr_atr, atri_atr, nomb_atr) values ('PAC', '0001', 'A'), "
                       "('PAC', '0007', 'B'), ('OTR', '0009', 'C')"));
    choose(f, QStringLiteral("Nuevo"));
    area->setCurrentIndex(0);
    EXPECT_EQ(box(f, "Atri_trb")->text(), QStringLiteral("0008"));
    choose(f, QStringLiteral("Abrir"));
    // A combo signals a change only when its index really changes. Passing through -1 makes the
    // following 0 a change whatever was selected, and the proposal is worked out again.
    area->setCurrentIndex(-1);
    area->setCurrentIndex(0);
    EXPECT_EQ(box(f, "Atri_trb")->text(), QStringLiteral("0007"));

    // The area is part of the key: an attribute without one is not stored.
    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Atri_trb", QStringLiteral("0002"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("x"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(backColor(area), ErrorColor);
    EXPECT_EQ(q("select count(*) from [ATRIBUTO_PRIN]"), QStringLiteral("3"));
}

TEST_F(Masters, AttributeCategoriesInUseAreProtectedAndNewOnesNumberedAfterTheHighest)
{
    run(QStringLiteral("insert into [ATRIBUTO_PRIN] (tatr_atr, atri_atr, nomb_atr) values ('PAC', '0001', 'SANGRE')"));
    run(QStringLiteral("insert into [ATRIBUTO_CATE] (tatr_att, atri_att, cate_att, nomb_att) values "
                       "('PAC', '0001', '0001', 'A'), ('PAC', '0001', '0002', 'B'), ('PAC', '0001', '0003', 'C')"));
    run(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac) values ('P1'), ('P2')"));
    run(QStringLiteral("insert into [PACIENTE_ATRI] (paci_rgt, tatr_paa, atri_paa, cate_paa) "
                       "select paci_rgt, 'PAC', '0001', '0001' from [PACIENTE_PRIN]"));
    Form* f = openCode("VAJ", "FrmATRI");
    choose(f, QStringLiteral("Abrir"));
    find<QComboBox>(f, QStringLiteral("Tatr_cbx"))->setCurrentIndex(0);
    enter(f, "Atri_trb", QStringLiteral("0001"));
    auto* list = find<CategoryList>(f, QStringLiteral("Cate_hoj"));
    // Three stored categories followed by 32 blank rows in which new ones are typed.
    ASSERT_EQ(list->topLevelItemCount(), 3 + 32);
    // Used by two patients, listed once, bold and marked.
    EXPECT_TRUE(list->inUse(0));
    EXPECT_FALSE(list->inUse(1));
    EXPECT_TRUE(list->topLevelItem(0)->font(CategoryList::Name).bold());
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    key(f, Qt::Key_Delete);
    key(f, Qt::Key_Backspace);
    EXPECT_EQ(list->topLevelItem(0)->text(CategoryList::Name), QStringLiteral("A"));
    // The highest category is removed and two are typed: they take 0004 and 0005.
    list->setCurrentItem(list->topLevelItem(2));
    key(f, Qt::Key_Delete);
    list->setCurrentItem(list->topLevelItem(3));
    type(f, QStringLiteral("Cate_hoj"), QStringLiteral("nueva ñ"));
    // Row 4 is left blank between the two typed ones. It is skipped and uses up no number, so the
    // categories get 0004 and 0005. The removed 0003 is not given out again, because numbering
    // follows the highest code the attribute had when opened.
    list->setCurrentItem(list->topLevelItem(5));
    type(f, QStringLiteral("Cate_hoj"), QStringLiteral("otra"));
    accept(f);
    EXPECT_EQ(q("select string_agg(cate_att || '=' || nomb_att, ',' order by cate_att) from [ATRIBUTO_CATE]"),
              QStringLiteral("0001=A,0002=B,0004=NUEVA Ñ,0005=OTRA"));

    // "Eliminar" takes the attribute and its categories; the patients keep their values.
    choose(f, QStringLiteral("Eliminar"));
    find<QComboBox>(f, QStringLiteral("Tatr_cbx"))->setCurrentIndex(0);
    enter(f, "Atri_trb", QStringLiteral("0001"));
    // The category in use resisted the Delete key inside the list, but it does not stop the
    // attribute from being deleted as a whole.
    accept(f);
    EXPECT_EQ(q("select count(*) from [ATRIBUTO_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [ATRIBUTO_CATE]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [PACIENTE_ATRI]"), QStringLiteral("2"));
}

TEST_F(Masters, ProfileCodeIsProposedOnEntryAndReadAsFourDigits)
{
    Form* f = openCode("RXDH", "FrmPERF");
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Perf_trb")->text(), QStringLiteral("0001"));
    // The higher code is inserted first, so the proposal must go by the code and not by the last
    // row written.
    run(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('0007', 'RUBRO'), ('0003', 'ZONA')"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Perf_trb")->text(), QStringLiteral("0007"));
    // A short number is filled with zeros to four digits before the search: "3" becomes "0003" and
    // finds ZONA.
    enter(f, "Perf_trb", QStringLiteral("3"));
    EXPECT_EQ(box(f, "Perf_trb")->text(), QStringLiteral("0003"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("ZONA"));
}

TEST_F(Masters, ProfileCategoriesKeepTheirOrderAndInUseOnesResist)
{
    run(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('0001', 'RUBRO')"));
    const QString profile = q("select perf_rgt from [PERFILES_PRIN]");
    run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec, oexh_pec) values "
                       "(%1, '0001', 'MAYORISTA', 2), (%1, '0002', 'MINORISTA', 1), (%1, '0004', 'OTRO', 3)")
            .arg(profile));
    // Category 0001 is used by an entity here and by an article just below, the two kinds of
    // record that can hold a profile's category in this test.
    run(QStringLiteral("insert into [ENTIDADE_PERF] (enti_rgt, perf_rgt, cate_enp) values (1, %1, '0001')")
            .arg(profile));
    run(QStringLiteral("insert into [ARTICULO_PERF] (arti_rgt, perf_rgt, cate_arp) values (1, %1, '0001')")
            .arg(profile));
    Form* f = openCode("RXDH", "FrmPERF");
    choose(f, QStringLiteral("Abrir"));
    enter(f, "Perf_trb", QStringLiteral("1"));
    auto* list = find<CategoryList>(f, QStringLiteral("Cate_lvw"));
    ASSERT_EQ(list->topLevelItemCount(), 3 + 32);
    // The rows follow oexh_pec and not the code: MINORISTA has 1, MAYORISTA 2 and OTRO 3. The
    // category in use, 0001, is therefore at row 1.
    EXPECT_EQ(list->topLevelItem(0)->text(CategoryList::Name), QStringLiteral("MINORISTA"));
    EXPECT_TRUE(list->inUse(1));
    EXPECT_EQ(list->topLevelItem(1)->foreground(CategoryList::Name).color(), colorFromSystem(255));
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    // MAYORISTA is in use, so this key must do nothing. The proof comes after saving, where 0001
    // is still stored.
    key(f, Qt::Key_Delete);
    list->setCurrentItem(list->topLevelItem(2));
    key(f, Qt::Key_Delete); // OTRO, the highest code, goes
    key(f, Qt::Key_Down);   // the arrows move the row the keys type into, and it shows
    ASSERT_EQ(list->currentItem(), list->topLevelItem(3));
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(3)});
    type(f, QStringLiteral("Cate_lvw"), QStringLiteral("nuevo"));
    accept(f);
    // NUEVO takes 0005 although OTRO, the old 0004, was deleted in the same edit. The categories
    // that stay keep their oexh_pec of 2 and 1, and the new one is stored with 0.
    EXPECT_EQ(q("select string_agg(cate_pec || '=' || nomb_pec || '/' || oexh_pec, ',' order by cate_pec) "
                "from [PERFILES_CATE]"),
              QStringLiteral("0001=MAYORISTA/2,0002=MINORISTA/1,0005=NUEVO/0"));
}

TEST_F(Masters, AProfileIsDeletedWithItsCategories)
{
    run(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('0001', 'RUBRO'), ('0002', 'ZONA')"));
    // Both profiles get a category with the same code, so deleting by cate_pec without the
    // profile's key would empty the table.
    run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec) select perf_rgt, '0001', 'A' "
                       "from [PERFILES_PRIN]"));
    Form* f = openCode("RXDH", "FrmPERF");
    choose(f, QStringLiteral("Eliminar"));
    enter(f, "Perf_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q("select string_agg(p.perf_per, ',') from [PERFILES_PRIN] p join [PERFILES_CATE] c "
                "on c.perf_rgt = p.perf_rgt"),
              QStringLiteral("0002"));
    // The join above would not show a category left without its profile; the plain count does.
    EXPECT_EQ(q("select count(*) from [PERFILES_CATE]"), QStringLiteral("1"));
}

// ---- predefined texts ----

class Texts : public Masters {
protected:
    void SetUp() override
    {
        Masters::SetUp();
        // The article tables are not among those named in the base set-up, so the texts are
        // cleared here. The first proposed code is 0001 only while there are none.
        fixture::noTexts();
    }
    // The arguments are read as Latin-1, so they should be plain ASCII; an accented letter in this
    // UTF-8 source would arrive as two characters.
    static void stored(const char* code, const char* text) { fixture::text(QLatin1String(code), QLatin1String(text)); }
};

TEST_F(Texts, CodesAreProposedFromTheHighestText)
{
    Form* f = openCode("RXBF", "frmTEXT");
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("0001"));
    stored("0003", "UNO");
    stored("0007", "DOS");
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("0008"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("0007"));
    enter(f, "Arti_trb", QStringLiteral("3"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("0003"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("UNO"));
    EXPECT_FALSE(box(f, "Arti_trb")->toolTip().isEmpty());
    choose(f, QStringLiteral("Abrir"));
    scriptedUi().expect(QStringLiteral("Texto Predefinido Inexistente !!"));
    // A code that is not a number cannot be filled to four digits and matches no text. The form
    // says so and empties the box, whereas the folder look-up leaves the wrong code in view.
    enter(f, "Arti_trb", QStringLiteral("AB"));
    EXPECT_TRUE(box(f, "Arti_trb")->text().isEmpty());
}

TEST_F(Texts, AnOpenersCodeIsShownInTheGivenAction)
{
    stored("0003", "UNO");
    stored("0007", "DOS");
    auto* f = new frmTEXT;
    // The opener leaves the code in the box before the form is opened. Opening in "Ver" must load
    // that text and not replace it with a proposed code.
    f->findChild<QLineEdit*>(QStringLiteral("Arti_trb"))->setText(QStringLiteral("0003"));
    open(f, QStringLiteral("RXBF"), QString(), false, QStringLiteral("Ver"));
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("0003"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("UNO"));
}

TEST_F(Texts, NuevoWritesTheArticleAndRunsTheTypeProcesses)
{
    // The two processes are SQL kept in the article type, with @Arti standing for the article's
    // key. One writes its text in double quotes and the other in single ones, doubled here because
    // they sit inside a literal. Finding ALT and FIN in the saved row shows that both ran, with
    // the key filled in.
    run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_inic = "
                       "'update [ARTICULO_PRIN] set alte_art = \"ALT\" where arti_rgt = @Arti', "
                       "proc_tar_fina = 'update [ARTICULO_OBSE] set deta_aro = ''FIN'' where arti_rgt = @Arti' "
                       "where tart_tar = 'TEX'"));
    Form* f = openCode("RXBF", "frmTEXT");
    auto* alert = find<QToolButton>(f, QStringLiteral("Aler_acc"));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(alert->isHidden());
    enter(f, "Arti_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    const QDate today = find<QDateEdit>(f, QStringLiteral("Vali_trb_inic"))->date();
    EXPECT_EQ(find<QDateEdit>(f, QStringLiteral("Vali_trb_fina"))->date(), today.addYears(10));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("entrega en 48 hs, o'higgins"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("nota"));
    auto* ctim = find<QComboBox>(f, QStringLiteral("Ctim_cbx"));
    ctim->setCurrentIndex(0); // "<NINGUNA>"
    accept(f);
    // Joining with || gives Null as soon as one part is Null, so the empty ctim_rgt is spelled out
    // as 'null' to keep the rest of the row comparable.
    EXPECT_EQ(q("select a.nomb_art || '|' || a.tart_art || '|' || o.obse_aro || '|' || "
                "coalesce(d.ctim_rgt::text, 'null') || '|' || a.alte_art || '|' || o.deta_aro "
                "from [ARTICULO_PRIN] a join [ARTICULO_DETA] d on d.arti_rgt = a.arti_rgt "
                "join [ARTICULO_OBSE] o on o.arti_rgt = a.arti_rgt where a.arti_art = '0001'"),
              QStringLiteral("ENTREGA EN 48 HS, O'HIGGINS|TEX|NOTA|null|ALT|FIN"));
    // The dates are compared with the database's own day. On a 29 February both Qt and PostgreSQL
    // bring the date ten years later back to the 28th, so the two calculations agree.
    EXPECT_EQ(q("select count(*) from [ARTICULO_PRIN] where arti_art = '0001' and vali_art_inic = current_date "
                "and vali_art_fina = (current_date + interval '10 years')::date"),
              QStringLiteral("1"));
    EXPECT_EQ(q("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]"),
              QStringLiteral("Nuevo|0001 - ENTREGA EN 48 HS, O'HIGGINS"));

    // "Ver" of an existing text writes one work-log entry.
    choose(f, QStringLiteral("Ver"));
    EXPECT_FALSE(alert->isHidden());
    enter(f, "Arti_trb", QStringLiteral("1"));
    // The save above has already logged its "Nuevo", so the count is restricted to the action
    // under test.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Ver'"), QStringLiteral("1"));
}

TEST_F(Texts, DeleteRemovesTheArticleWithItsRows)
{
    Form* f = openCode("RXBF", "frmTEXT");
    stored("0004", "BORRAR");
    choose(f, QStringLiteral("Eliminar"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("0004"));
    enter(f, "Arti_trb", QStringLiteral("0004"));
    accept(f);
    EXPECT_EQ(q("select count(*) from [ARTICULO_PRIN] where tart_art = 'TEX'"), QStringLiteral("0"));
    // Other articles may have detail rows, so a plain count would say nothing. The query looks
    // instead for details whose article is gone.
    EXPECT_EQ(q("select count(*) from [ARTICULO_DETA] d where not exists "
                "(select 1 from [ARTICULO_PRIN] a where a.arti_rgt = d.arti_rgt)"),
              QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
