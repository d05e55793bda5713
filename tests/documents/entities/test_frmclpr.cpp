// The entity form: customers, grouped customers, prospects and suppliers, opened from their menu
// codes, read, checked and saved in one transaction.
#include "core/literals.h"
#include "core/params.h"
#include "documents/entities/FrmCLPR.h"
#include "framework/FrmMDIS.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/output.h"
#include "framework/startparams.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"
#include "support/scriptedui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace clpr {

const QString CuitRefused = QStringLiteral("La C.U.I.T. no es Válida, Verifíquela !!");
const QString Incomplete = QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!");
// The last digit follows from the CUIT weights 5, 4, 3, 2, 7, 6, 5, 4, 3, 2: the products add up
// to 148, 148 mod 11 is 5, and 11 - 5 gives 6. The same ten digits ending in 7 are therefore a
// wrong number.
const QString GoodCuit = QStringLiteral("20-12345678-6");

// The stored entity of type and code, its main and detail columns in one line.
QString stored(const char* type, const char* code)
{
    // The "#" parts the main columns from the detail ones, so a test can cut out one side. Each
    // coalesce keeps a Null from blanking the whole line, and float8 drops trailing zeros. The
    // last field is "true" when the entity groups itself and "-" when it has no grouping entity.
    // The inner join yields nothing if the detail row is missing.
    return Rspt_sql(
        QStringLiteral(
            "select e.nomb_ent || '|' || e.rest_ent || '|' || coalesce(e.alte_ent, '-') || '|' || "
            "e.vali_ent_inic::date || '|' || e.vali_ent_fina::date || '#' || coalesce(d.dire_end, '-') "
            "|| '|' || coalesce(d.cpos_end, '-') || '|' || coalesce(d.loca_end, '-') || '|' || "
            "coalesce(d.tele_end, '-') || '|' || coalesce(d.wwww_end, '-') || '|' || coalesce(d.entr_end, '-') || '|' || coalesce(d.fiva_end, "
            "'-') || '|' || coalesce(d.cuit_end, '-') || '|' || coalesce(d.ctim_rgt::text, '-') || '|' || "
            "d.ccte_end || '|' || d.boni_end::float8 || '|' || d.cred_end::float8 || '|' || d.anti_end || "
            "'|' || d.firm_end || '|' || d.agen_end || '|' || coalesce(d.mone_end, '-') || '|' || "
            "coalesce((d.enti_rgt_agru = e.enti_rgt)::text, '-') from [ENTIDADE_PRIN] e inner join "
            "[ENTIDADE_DETA] d on d.enti_rgt = e.enti_rgt where e.tent_ent = %1 and e.enti_ent = %2")
            .arg(Lite_txt(QLatin1String(type)), Lite_txt(QLatin1String(code))));
}

// A line edited in a section: its text set and left.
void leave(QLineEdit* box, const QString& text)
{
    // setText by itself does not emit editingFinished, so the signal is sent by hand to run what
    // the section does when the box is left.
    box->setText(text);
    emit box->editingFinished();
}

} // namespace clpr

// Opens the entity form on known types, VAT conditions and one tax category. The tests drive it by
// its boxes and then read the tables to see what the save wrote.
class EntityForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"AGENDAS_TELE",  "ENTIDADE_USUA", "ENTIDADE_AVIS", "ENTIDADE_PERF", "ENTIDADE_CARA",
               "ARTICULO_ENTI", "COMPARTI_PRIN", "COMPROBA_PRIN", "ENTIDADE_DETA", "ENTIDADE_PRIN",
               "NUMERADO_PRIN", "CONDFIVA_PRIN", "CATEIMPO_PRIN", "MERCADOS_PRIN", "TIPOENTI_PERF",
               "PERFILES_CATE", "PERFILES_PRIN", "CARACTER_SCAR", "CARACTER_PRIN", "CONSAFIP_PRIN"});
        // The types are deleted and inserted again with just a code and a name. No type then has a
        // numerator or a script unless a test sets nume_ten or proc_ten_fina itself.
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'CLA', 'CLP', 'PRO', 'PRA')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('CLA', 'CLIENTES AGRUPADOS'), ('CLP', 'POTENCIALES'), ('PRO', 'PROVEEDORES'), "
                           "('PRA', 'PROVEEDORES AGRUPADOS')"));
        run(QStringLiteral("insert into [CONDFIVA_PRIN] (civa_iva, nomb_iva) values ('I', 'RESP. INSCRIPTO'), "
                           "('C', 'CONSUMIDOR FINAL')"));
        // The generated key is kept as text, because the category combo is chosen and compared by
        // it.
        category = q(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values ('GEN', "
                                    "'GENERAL', 'E') returning ctim_rgt"));
    }
    // The data of a new entity as far as the checks need: a name, a VAT condition, a category.
    void fill(Form* f, const QString& vat, const QString& cuit)
    {
        // Lower case, an accent and an apostrophe in one name: it must come back in capitals and
        // pass the SQL quoting unharmed.
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ferretería o'hara"));
        Sele_cbx(combo(f, "Fiva_cbx"), vat);
        Sele_cbx(combo(f, "Ctim_cbx"), category);
        // The tax id is only put in the box, without leaving it, so here it is not yet checked or
        // reformatted; that is left to the save or to a test that leaves the box.
        box(f, "Cuit_trb")->setText(cuit);
    }
    // Returns the form with the new code entered and ready for its data, or null if the menu code
    // did not open it. Callers assert on the result before they use it.
    Form* newCode(const char* menu, const QString& code)
    {
        Form* f = openCode(menu, "FrmCLPR");
        if (f)
            openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", code);
        return f;
    }
    static QString count(const char* table)
    {
        return q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table)));
    }
    // Key of the one tax category, as text, set anew for each test by SetUp.
    QString category;
};

// The code and name the entity writer keeps take no more than their columns.
TEST_F(EntityForm, TheWritersTextsTakeNoMoreThanTheirColumns)
{
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    for (const auto& [name, width] : {std::pair{"Enti_trb", 5}, {"Nomb_trb", 64}}) {
        SCOPED_TRACE(name);
        auto* text = find<QLineEdit>(f, QLatin1String(name));
        text->clear();
        // insert works like typing and stops at the box's maximum length: ten letters go into the
        // code box and five remain. Capitals are used so that a change of case cannot disturb the
        // comparison.
        text->insert(QString(width + 5, QLatin1Char('Z')));
        EXPECT_EQ(text->text(), QString(width, QLatin1Char('Z')));
    }
}

// Follows one customer through its whole life on the form: proposed code, default grouping, save,
// reading back, second save and viewing, with the phone book and the work log compared on the way.
TEST_F(EntityForm, ANewCustomerIsStoredAndShownAgain)
{
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    // The opening bracket is part of the comparison, since "CLIENTES" alone would also match the
    // grouped and the prospective customers.
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("CLIENTES (")));
    choose(f, QStringLiteral("Nuevo"));
    // With no numerator and no customer stored, the first code proposed is 0001. The "1" entered
    // next is padded to the same four digits.
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0001"));
    enter(f, "Enti_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The alerts button and the change of type are kept from an entity that is not stored yet; the
    // frame for the type shows once the entity is opened again below.
    EXPECT_FALSE(find<QToolButton>(f, "Aler_acc")->isVisibleTo(f));
    EXPECT_FALSE(find<QGroupBox>(f, "TenN_frm")->isVisibleTo(f));
    // A new entity groups itself, for a customer under the customers' type.
    EXPECT_EQ(box(f, "Tent_trb_agru")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(box(f, "Enti_trb_agru")->text(), QStringLiteral("0001"));
    // The tax id box stays hidden until a VAT condition that needs it is chosen; fill chooses "I"
    // and the box appears.
    EXPECT_FALSE(box(f, "Cuit_trb")->isVisibleTo(f));
    fill(f, QStringLiteral("I"), QStringLiteral("20123456786"));
    EXPECT_TRUE(box(f, "Cuit_trb")->isVisibleTo(f));
    // The address dialog writes the parts back into the hidden boxes.
    box(f, "Dire_trb")->setText(QStringLiteral("SAN MARTÍN 120"));
    box(f, "Cpos_trb")->setText(QStringLiteral("5000"));
    box(f, "Loca_trb")->setText(QStringLiteral("CÓRDOBA"));
    type(f, QStringLiteral("Comu_trb_tele"), QStringLiteral("351-4440000"));
    // Set in mixed case and expected back unchanged: a web address is not turned into capitals as
    // names are.
    box(f, "Comu_trb_wwww")->setText(QStringLiteral("www.OHara.com.ar"));
    // Typed, a raw text takes capitals too and keeps its blanks and apostrophes.
    type(f, QStringLiteral("Entr_trb"), QStringLiteral("depósito d'elía "));
    type(f, QStringLiteral("Alte_trb"), QStringLiteral("alt1"));
    // This mark makes the save write a phone-book entry as well, which is looked up below under
    // CLI0001.
    check(f, "Agen_trb")->setChecked(true);
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The date comes from the replaceable clock of the tests and not from the system, so that it
    // agrees with the validity dates the form proposes.
    const QDate today = seams().now().date();
    // Nothing was entered for the validity, so it runs from today to the same day ten years on.
    // The tax id typed as bare digits is stored with its hyphens. The numbers after the category
    // are the current-account mark at 1, bonus, credit, days and signature at 0, and the
    // phone-book mark at 1.
    EXPECT_EQ(clpr::stored("CLI", "0001"),
              QStringLiteral("FERRETERÍA O'HARA|0|ALT1|%1|%2#SAN MARTÍN 120|5000|CÓRDOBA|351-4440000|"
                             "www.OHara.com.ar|DEPÓSITO D'ELÍA |I|20-12345678-6|%3|1|0|0|0|0|1|-|true")
                  .arg(today.toString(Qt::ISODate), today.addYears(10).toString(Qt::ISODate), category));
    EXPECT_EQ(q(QStringLiteral("select usua_agt || '|' || tipo_agt || '|' || nomb_agt || '|' || tele_agt || '|' || "
                               "coalesce(mail_agt, '-') || '|' || clav_agt from [AGENDAS_TELE]")),
              QStringLiteral("ADMIN|G|FERRETERÍA O'HARA|351-4440000|-|CLI0001"));
    // The work log names the action, then code and name as they were stored.
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|0001 - FERRETERÍA O'HARA"));

    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("FERRETERÍA O'HARA"));
    // The address box is put together from three stored parts: street, postal code in brackets and
    // town.
    EXPECT_EQ(box(f, "Domi_trb")->text(), QStringLiteral("SAN MARTÍN 120   - (5000)  CÓRDOBA"));
    EXPECT_EQ(box(f, "Comu_trb_wwww")->text(), QStringLiteral("www.OHara.com.ar"));
    EXPECT_EQ(box(f, "Alte_trb")->text(), QStringLiteral("ALT1"));
    EXPECT_EQ(Codi_cbx(combo(f, "Fiva_cbx")).text(), QStringLiteral("I"));
    EXPECT_EQ(Codi_cbx(combo(f, "Ctim_cbx")).text(), category);
    EXPECT_TRUE(box(f, "Cuit_trb")->isVisibleTo(f));
    EXPECT_EQ(box(f, "Cuit_trb")->text(), clpr::GoodCuit);
    EXPECT_EQ(box(f, "Enti_trb_agru")->text(), QStringLiteral("0001"));
    // The stored zero shows with two decimals and a comma in the bonus box, but as a bare 0 in
    // Anti_trb.
    EXPECT_EQ(box(f, "Boni_trb")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(box(f, "Anti_trb")->text(), QStringLiteral("0"));
    EXPECT_TRUE(check(f, "Agen_trb")->isChecked());
    // Enti_rgx carries the key of the entity that was read, and not its code.
    EXPECT_EQ(box(f, "Enti_rgx")->text(), q(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN]")));
    EXPECT_TRUE(find<QGroupBox>(f, "TenN_frm")->isVisibleTo(f));
    // Written again, the entity keeps its key and its one phone-book entry.
    box(f, "Comu_trb_tele")->setText(QStringLiteral("351-5550000"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(tele_agt, ',') from [AGENDAS_TELE]")), QStringLiteral("351-5550000"));
    // Seeing it is logged.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    // The log was emptied just before, so the one line found must come from this viewing.
    openRecord(f, QStringLiteral("Ver"), "Enti_trb", QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver|0001 - FERRETERÍA O'HARA"));
}

// Without a numerator the code past the type's highest is proposed, open to typing, and the
// user starts at the following field, the data open.
TEST_F(EntityForm, WithoutANumeratorTheProposedCodeIsPassedOverToTheData)
{
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    // The focus moves on while waiting events are handled, so they must run before the focus is
    // looked at.
    pump();
    QLineEdit* code = box(f, "Enti_trb");
    EXPECT_EQ(code->text(), QStringLiteral("0001"));
    // The proposal may be typed over here, unlike the code of a numbered type, whose box is
    // read-only.
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_FALSE(code->hasFocus());
    EXPECT_TRUE(f->Datos()->isEnabled());
    // isAncestorOf gives false for a null widget, so having no focus at all fails the check
    // instead of crashing it.
    EXPECT_TRUE(f->Datos()->isAncestorOf(QApplication::focusWidget()));
}

// A numbered type takes its code from the numerator inside the save, the grouping code with it;
// "Transformar en" moves the entity to another type under that type's next code, keeping its key.
TEST_F(EntityForm, CodesComeFromTheNumeratorInsideTheSave)
{
    // The numerator holds the last number given out. With 4 stored, the form proposes 0005.
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0001', 'CLIENTES', 4)"));
    run(QStringLiteral("update [TIPOENTI_PRIN] set nume_ten = '0001' where tent_ten = 'CLI'"));
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    // The focus is moved into the code box and out again to take the same path as a user: entering
    // shows the proposal, leaving opens the data.
    box(f, "Enti_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0005"));
    EXPECT_TRUE(box(f, "Enti_trb")->isReadOnly());
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The entity groups itself by default, so the grouping code shows the proposed number too and
    // has to change with it in the save.
    EXPECT_EQ(box(f, "Enti_trb_agru")->text(), QStringLiteral("0005"));
    fill(f, QStringLiteral("C"), QString());
    // Another workstation takes 5 meanwhile.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 5"));
    accept(f);
    // The save reads the numerator again, finds 5 and stores 0006. The last field is "true" only
    // if the grouping entity was also moved from the proposed 0005 to the new code.
    EXPECT_EQ(clpr::stored("CLI", "0006").section(QLatin1Char('|'), -1), QStringLiteral("true"));
    // The work log names the code stored, not the one proposed.
    EXPECT_EQ(q(QStringLiteral("select split_part(deta_trb, ' - ', 1) from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'")),
              QStringLiteral("0006"));
    // Kept to show later that the change of type renames this same row and does not create
    // another.
    const QString key = q(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN]"));

    // Suppliers have no numerator: the change takes the code past their highest.
    run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('PRO', '0009', 'OTRO')"));
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("6"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The combo starts at no type, which leaves the entity where it is; choosing one is what asks
    // for the change.
    EXPECT_EQ(Text_cbx(combo(f, "TenN_cbx")).trimmed(), QStringLiteral("<NINGUNO>"));
    Sele_cbx(combo(f, "TenN_cbx"), QStringLiteral("PRO"));
    accept(f);
    // The highest supplier is 0009, so the moved entity becomes 0010. It is looked up by the old
    // key, which must still find it.
    EXPECT_EQ(q(QStringLiteral("select tent_ent || enti_ent from [ENTIDADE_PRIN] where enti_rgt = %1").arg(key)),
              QStringLiteral("PRO0010"));
    // Neither saving an opened entity nor moving it away uses up a customer number, so the
    // numerator stays at 6.
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN]")), QStringLiteral("6"));
}

// A bonus above 100 is refused; a tax id held by another entity is only a warning.
TEST_F(EntityForm, BonusAndTaxIdRulesOnLeaving)
{
    // A supplier takes the tax id first. The customer that follows has the same code 3 but another
    // type, so the warning has to look across types.
    Form* f = newCode("RCCA", QStringLiteral("3"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("I"), clpr::GoodCuit);
    accept(f);
    f = newCode("RACA", QStringLiteral("3"));
    ASSERT_TRUE(f);
    // Messages are scripted before the step that raises them, since they are answered while the
    // box is being left.
    scriptedUi().expect(QStringLiteral("Porcentaje Incorrecto !!"));
    enter(f, "Boni_trb", QStringLiteral("100,5"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Boni_trb")->text(), QStringLiteral("100,5")); // refused as typed, never emptied
    // A valid bonus is rewritten with two decimals on leaving, so 12,5 becomes 12,50.
    enter(f, "Boni_trb", QStringLiteral("12,5"));
    EXPECT_EQ(box(f, "Boni_trb")->text(), QStringLiteral("12,50"));
    // A credit of zero is shown as an empty box, unlike the bonus, which shows its zero.
    enter(f, "Cred_trb", QStringLiteral("0"));
    EXPECT_EQ(box(f, "Cred_trb")->text(), QString());

    Sele_cbx(combo(f, "Fiva_cbx"), QStringLiteral("I"));
    scriptedUi().expect(QStringLiteral("Atención, CUIT Correspondiente a FERRETERÍA O'HARA !!"));
    enter(f, "Cuit_trb", QStringLiteral("20123456786"));
    EXPECT_TRUE(scriptedUi().allShown());
    // The warning does not reject the number: it stays in the box, now with hyphens, and the save
    // below goes through with it.
    EXPECT_EQ(box(f, "Cuit_trb")->text(), clpr::GoodCuit);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cliente"));
    Sele_cbx(combo(f, "Ctim_cbx"), category);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(d.boni_end::text, ',') from [ENTIDADE_DETA] d inner join "
                               "[ENTIDADE_PRIN] e on e.enti_rgt = d.enti_rgt where e.tent_ent = 'CLI'")),
              QStringLiteral("12.50"));
    // Reopened, the entity does not warn about itself.
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("3"));
    // With the supplier gone, the customer itself is the only holder of the tax id left, and no
    // message is scripted for leaving the box.
    run(QStringLiteral("delete from [ENTIDADE_PRIN] where tent_ent = 'PRO'"));
    enter(f, "Cuit_trb", clpr::GoodCuit);
    EXPECT_TRUE(scriptedUi().allShown());
}

// A prospect keeps no tax situation: saved without a VAT condition or a category.
TEST_F(EntityForm, AProspectIsSavedWithoutAVatCondition)
{
    auto* form = new FrmCLPR;
    // The type is handed over in the Tag before the form is opened, because the form sets up its
    // caption and frames from it as it opens.
    find<QLabel>(form, "Tent_fij")->setProperty("Tag", QStringLiteral("CLP"));
    Form* f = open<Form>(form, QStringLiteral("ACA"), QStringLiteral("FRMCLIE"));
    EXPECT_EQ(find<QLabel>(f, "Tent_fij")->text(), QStringLiteral("CLP"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("CLIENTES POTENCIALES (")));
    // The tax frame is hidden for a prospect, and the save that follows must not ask for what the
    // user cannot see there.
    EXPECT_TRUE(find<QGroupBox>(f, "Impo_frm")->isHidden());
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("5"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("posible"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Its default grouping is the customer of the same code, here none.
    EXPECT_EQ(clpr::stored("CLP", "0005").section(QLatin1Char('#'), 1),
              QStringLiteral("-|-|-|-|-|-|-|-|-|1|0|0|0|0|0|-|-"));
}

// The tax id is checked by the VAT condition chosen; a refused one writes nothing.
TEST_F(EntityForm, TheCuitIsCheckedBeforeAnythingIsWritten)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    // Name and category are filled in once, so that the tax id is the one thing that can stop the
    // save in each round.
    fill(f, QStringLiteral("I"), QString());
    struct Case {
        const char* vat;
        const char* cuit;
        bool refused;
    };
    // The refused numbers are an empty one, one with check digit 7 where 6 is due, one a digit
    // short, and one with the right eleven digits but a hyphen out of place. Under "C" the number
    // with the wrong digit is accepted, since that condition does not ask for a valid one.
    const Case cases[] = {{"I", "", true},
                          {"I", "20123456787", true},
                          {"I", "2012345678", true},
                          {"I", "20-1234567-86", true},
                          {"C", "20123456787", false},
                          {"C", "", false},
                          {"I", "20123456786", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vat) + " " + c.cuit);
        // A refusal sent the user to the CUIT box: leaving it reads what it holds.
        if (&c != cases)
            scriptedUi().expect(clpr::CuitRefused);
        Sele_cbx(combo(f, "Fiva_cbx"), QLatin1String(c.vat));
        box(f, "Cuit_trb")->setText(QLatin1String(c.cuit));
        // A refused save tells two things in this order: the fault of the tax id itself, then that
        // the process cannot be confirmed.
        if (c.refused) {
            scriptedUi().expect(clpr::CuitRefused);
            scriptedUi().expect(clpr::Incomplete);
        }
        accept(f);
        // A refusal must leave the table empty and the form still in its action, so that the next
        // round can go on with the same screen.
        EXPECT_EQ(count("ENTIDADE_PRIN"), c.refused ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(f->atRest(), !c.refused);
        if (!c.refused)
            break;
    }
}

// Checks that missing data stops the save before the server is touched, and that the user can go
// on from the same screen.
TEST_F(EntityForm, AnIncompleteScreenWritesNothing)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    // No name, no category; the grouping code emptied.
    Sele_cbx(combo(f, "Fiva_cbx"), QStringLiteral("C"));
    // The grouping code was filled in by default, so it has to be emptied by hand to count as
    // missing.
    box(f, "Enti_trb_agru")->clear();
    scriptedUi().expect(clpr::Incomplete);
    accept(f);
    EXPECT_EQ(count("ENTIDADE_PRIN"), QStringLiteral("0"));
    // The work log is part of the save, so a refused one must not leave a line there either.
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
    // The form keeps its action and its data open, ready to be completed and accepted again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(f->Datos()->isEnabled());
}

// Each menu code opens the form on its type, with the frames of that type.
TEST_F(EntityForm, EachMenuCodeSetsUpItsType)
{
    struct Case {
        const char* menu;
        const char* type;
        const char* caption;
        bool grouped;
        bool supplier;
    };
    // NQ and RCCA both lead to suppliers. The two flags are apart because grouping and supplier
    // each switch their own frames; RCCB has both.
    const Case cases[] = {{"RACA", "CLI", "CLIENTES (", false, false},
                          {"RACB", "CLA", "CLIENTES AGRUPADOS (", true, false},
                          {"NQ", "PRO", "PROVEEDORES (", false, true},
                          {"RCCA", "PRO", "PROVEEDORES (", false, true},
                          {"RCCB", "PRA", "PROVEEDORES AGRUPADOS (", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        Form* f = openCode(c.menu, "FrmCLPR");
        ASSERT_TRUE(f);
        EXPECT_EQ(find<QLabel>(f, "Tent_fij")->text(), QLatin1String(c.type));
        EXPECT_TRUE(f->windowTitle().startsWith(QLatin1String(c.caption))) << f->windowTitle().toStdString();
        // Counting the word also catches a caption that was extended twice, which the comparison
        // of the beginning would miss.
        EXPECT_EQ(f->windowTitle().count(QStringLiteral("AGRUPADOS")), c.grouped ? 1 : 0);
        // The frame that names a grouping entity belongs to the grouped types, while the mark for
        // being one belongs to the plain types, so one shows where the other is hidden. isHidden
        // reads the widget's own state, whatever tab is in front.
        EXPECT_EQ(find<QGroupBox>(f, "Agru_frm")->isHidden(), !c.grouped);
        EXPECT_EQ(check(f, "Agru_trb")->isHidden(), c.grouped);
        EXPECT_EQ(find<QGroupBox>(f, "Zona_frm")->isHidden(), c.supplier);
        EXPECT_EQ(find<QGroupBox>(f, "Ccrd_frm")->isHidden(), c.supplier);
        EXPECT_FALSE(find<QGroupBox>(f, "Impo_frm")->isHidden());
        // With no market the frame is hidden.
        EXPECT_TRUE(find<QGroupBox>(f, "Merc_frm")->isHidden());
        // A second activation does not set the type up again.
        f->frameActivation(false);
        f->frameActivation(true);
        // Setting the type up twice would extend the caption again, and the count would then be 2
        // for the grouped types.
        EXPECT_EQ(f->windowTitle().count(QStringLiteral("AGRUPADOS")), c.grouped ? 1 : 0);
        // Each form is closed and its events handled before the next menu code is opened, so that
        // no round meets the form of the one before.
        f->close();
        pump();
    }
}

// A grouped customer names its grouping entity, which must be one.
TEST_F(EntityForm, AGroupedCustomerPointsAtItsGroupingEntity)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    // This mark makes the customer a grouping entity; the code entered in the second form is
    // accepted on the strength of it.
    check(f, "Agru_trb")->setChecked(true);
    accept(f);
    f = newCode("RACB", QStringLiteral("2"));
    ASSERT_TRUE(f);
    // Even a grouped customer starts with its own code as the proposal, which the test then
    // replaces with 1.
    EXPECT_EQ(box(f, "Enti_trb_agru")->text(), QStringLiteral("0002"));
    fill(f, QStringLiteral("C"), QString());
    // Leaving the box reads the grouping entity and shows its name beside the code, so the name
    // proves that it was found.
    enter(f, "Enti_trb_agru", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Nomb_trb_enti")->text(), QStringLiteral("FERRETERÍA O'HARA"));
    EXPECT_EQ(Codi_cbx(combo(f, "Fiva_cbx")).text(), QStringLiteral("C"));
    accept(f);
    // The detail row holds the grouping entity's key, so a second join to the main table turns it
    // back into type and code.
    EXPECT_EQ(q(QStringLiteral("select g.tent_ent || g.enti_ent from [ENTIDADE_PRIN] e inner join [ENTIDADE_DETA] d "
                               "on d.enti_rgt = e.enti_rgt inner join [ENTIDADE_PRIN] g on g.enti_rgt = "
                               "d.enti_rgt_agru where e.tent_ent = 'CLA'")),
              QStringLiteral("CLI0001"));
}

TEST_F(EntityForm, ACodeIsReadOnlyAmongTheFormsType)
{
    // Code 0002 exists, but only as a supplier. To the customers' form it must look like a code
    // nobody has.
    run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLI', '0001', 'UNO'), "
                       "('PRO', '0002', 'DOS')"));
    Form* f = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(f);
    // Code 1 is the one that exists for this type and 2 the one that does not.
    codeStatesAreTold(f, "Enti_trb", QStringLiteral("Entidad"), QStringLiteral("1"), QStringLiteral("2"));
    // The alerts go by type and code.
    QStringList opened;
    lookupWindows().alerts = [&](const QString& kind, const QString& record, const QString& name) {
        opened << kind + QLatin1Char('|') + record + QLatin1Char('|') + name;
    };
    openRecord(f, QStringLiteral("Ver"), "Enti_trb", QStringLiteral("1"));
    find<QToolButton>(f, "Aler_acc")->click();
    // The hook holds a reference to the local list, so it is taken away before the list goes out
    // of scope.
    lookupWindows().alerts = nullptr;
    // The record is named by type and code joined together, the same form of key the phone book
    // uses.
    EXPECT_EQ(opened, QStringList{QStringLiteral("ENTI|CLI0001|UNO")});
}

// Another form opens an entity to be seen: the type in the Tag, the code in the box, "Ver" at once.
TEST_F(EntityForm, AnOpenerShowsTheEntityOfTheTypeItHandsOver)
{
    // Both types have a 0004 with different names, so the name shown tells whether the type handed
    // over was respected.
    run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLP', '0004', 'QUIZÁS'), "
                       "('CLI', '0004', 'OTRO')"));
    auto* form = new FrmCLPR;
    find<QLabel>(form, "Tent_fij")->setProperty("Tag", QStringLiteral("CLP"));
    find<QLineEdit>(form, "Enti_trb")->setText(QStringLiteral("0004"));
    // Tag and code are already in place when the form opens, because the action passed here reads
    // the entity at once.
    Form* f = open(form, QStringLiteral("ACA"), QStringLiteral("FRMCLIE"), true, QStringLiteral("Ver"));
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("QUIZÁS"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver|0004 - QUIZÁS"));
}

// "Anular" toggles the cancellation; "Eliminar" of an entity in use is refused and told.
TEST_F(EntityForm, CancelAndDeleteGoThroughTheServer)
{
    // Two customers are stored, the second grouped by the first, so that the first is in use when
    // its deletion is tried.
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    accept(f);
    f = newCode("RACA", QStringLiteral("2"));
    fill(f, QStringLiteral("C"), QString());
    // Replaces the default, which would have grouped the customer under itself.
    box(f, "Enti_trb_agru")->setText(QStringLiteral("0001"));
    accept(f);
    anularTwiceRestores(f, "Enti_trb", QStringLiteral("0001"), QStringLiteral("ENTIDADE_PRIN"));
    // Emptied so that a count of zero after the refused deletion means that the refusal was not
    // logged.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));

    // The server's refusal to break a reference is told in the user's terms, with the kind of use
    // that stands in the way in brackets.
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas "
                                       "de Integridad Relacional (EXISTE COMO ENTIDAD AGRUPADORA) !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Enti_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(count("ENTIDADE_PRIN"), QStringLiteral("2"));
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
    // After the refusal the form stays in its action, and the entity is still there.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));

    openRecord(f, QStringLiteral("Eliminar"), "Enti_trb", QStringLiteral("2"));
    accept(f);
    // Once the second customer is gone the first can be deleted. It still groups itself, and that
    // reference to its own row does not hold the deletion back.
    openRecord(f, QStringLiteral("Eliminar"), "Enti_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(count("ENTIDADE_PRIN"), QStringLiteral("0"));
}

// The type's scripts run inside the save with the entity's key; one that fails undoes it all.
TEST_F(EntityForm, TheTypesScriptsRunInsideTheSave)
{
    // The script is stored with double quotes because it sits inside an SQL literal; they become
    // apostrophes when it is run. @ENTI is replaced by the key that the save has just created.
    run(QStringLiteral("update [TIPOENTI_PRIN] set proc_ten_fina = 'update [ENTIDADE_DETA] set hora_end = "
                       "\"FIN\" where enti_rgt = @ENTI' where tent_ten = 'CLI'"));
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select hora_end from [ENTIDADE_DETA]")), QStringLiteral("FIN"));
    f->close();
    pump();

    // The script names a column that does not exist, so the server raises the error after the
    // entity itself has been written.
    run(QStringLiteral("update [TIPOENTI_PRIN] set proc_ten_fina = 'update [ENTIDADE_DETA] set no_such = 1' "
                       "where tent_ten = 'CLI'"));
    f = newCode("RACA", QStringLiteral("2"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    // Asks for a phone-book entry too, so that there is a second table in which the undoing can be
    // checked.
    check(f, "Agen_trb")->setChecked(true);
    // Two messages are due: the server's own error, then the notice that nothing was recorded.
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("column \"no_such\" of relation \"entidade_deta\" does not exist"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    // The one entity left is the first customer, and the one line in the work log is also from
    // that first save.
    EXPECT_EQ(count("ENTIDADE_PRIN"), QStringLiteral("1"));
    EXPECT_EQ(count("AGENDAS_TELE"), QStringLiteral("0"));
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("1"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // What the user typed stays on the screen after the failed save, so it can be accepted again.
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("FERRETERÍA O'HARA"));
}

// The sections of a customer: a profile of its type, a characteristic of the entities and an
// article to relate, besides the user logged in and a second one to admit.
class EntitySections : public EntityForm {
protected:
    void SetUp() override
    {
        EntityForm::SetUp();
        // The profile must be tied to the customers' type through TIPOENTI_PERF, or the form would
        // have no reason to offer it for this entity.
        profile = q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('P1', 'RUBRO') "
                                   "returning perf_rgt"));
        run(QStringLiteral("insert into [TIPOENTI_PERF] (tent_rgt, perf_rgt) select tent_rgt, %1 from "
                           "[TIPOENTI_PRIN] where tent_ten = 'CLI'")
                .arg(profile));
        // arg replaces every %1 at once, so a single call gives both categories the same profile
        // key.
        run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec) values (%1, 'FERR', "
                           "'FERRETERIA'), (%1, 'PINT', 'PINTURERIA')")
                .arg(profile));
        const QString colour = q(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values "
                                                "('COLO', 'COLOR', 'ENT') returning cara_rgt"));
        red = q(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, 'ROJO', 1) "
                               "returning scar_rgt")
                    .arg(colour));
        // Articles and their types are not among the tables named in SetUp, so earlier rows with
        // these codes are removed here, the article before the type it refers to.
        run(QStringLiteral("delete from [ARTICULO_PRIN] where arti_art = 'A1'"));
        run(QStringLiteral("delete from [TIPOARTI_PRIN] where tart_tar = 'MER'"));
        const QString goods = q(QStringLiteral(
            "insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('MER', 'MER') returning tart_rgt"));
        article = q(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) values ('A1', "
                                   "'TORNILLO', %1, 'MER') returning arti_rgt")
                        .arg(goods));
        // logIn makes ROSA the current user, so the first user's key is kept beforehand, and key
        // and name are put back afterwards. The forms then open as ADMIN, with ROSA as the second
        // user on the list.
        admin = par().Urgt_par;
        rosa = QString::number(logIn(QStringLiteral("ROSA"), QStringLiteral("9")));
        par().Urgt_par = admin;
        par().Usua_par = QStringLiteral("ADMIN");
    }
    // Finds a user's row by the key in column 3. It returns null when the list has no such user,
    // for instance while it is not filled.
    static QTreeWidgetItem* userRow(Form* f, const QString& key)
    {
        auto* list = find<QTreeWidget>(f, "Rest_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(3) == key)
                return list->topLevelItem(i);
        return nullptr;
    }
    // What the save wrote beside the entity's rows, one line each, in order.
    static QString written()
    {
        // Each line begins with a letter for its section, so sorting the text puts the sections in
        // a fixed order. A Null in a column without coalesce makes its line Null, and string_agg
        // leaves that line out. The count of entities closes the text, so a second entity would
        // show as well.
        return q(QStringLiteral(
            "select string_agg(r, ',' order by r) || ',' || (select count(*) from [ENTIDADE_PRIN]) from ("
            "select 'U|' || e.rest_ent || '|' || u.usua_rgt || '|' || u.comp_enu || '/' || u.ccte_enu as r from "
            "[ENTIDADE_PRIN] e inner join [ENTIDADE_USUA] u on u.enti_rgt = e.enti_rgt "
            "union all select 'P|' || perf_rgt || '|' || cate_enp || '|' || coalesce(deta_enp, '-') from "
            "[ENTIDADE_PERF] union all select 'C|' || scar_rgt || '|' || deta_enz from [ENTIDADE_CARA] "
            "union all select 'A|' || arti_rgt || '|' || tipo_are || '/' || item_are || '|' || "
            "cant_are_mini::float8 from [ARTICULO_ENTI] union all select 'D|' || deta_end || '|' || "
            "(deta_end_rtfs is not null) from [ENTIDADE_DETA]) x"));
    }
    QString expected() const
    {
        // The lines stand in the order the query sorts them: A, C, D, P, U and then the count. The
        // article has quantity 3 as item 1, and ROSA is the only user admitted, with both
        // permissions at 1.
        return QStringList{QStringLiteral("A|%1|D/1|3").arg(article),  QStringLiteral("C|%1|OSCURO").arg(red),
                           QStringLiteral("D|Atiende de mañana|true"), QStringLiteral("P|%1|FERR|-").arg(profile),
                           QStringLiteral("U|1|%1|1/1").arg(rosa),     QStringLiteral("1")}
            .join(QLatin1Char(','));
    }
    // Keys as text, ready for the SQL and for comparison with the lists: the profile, the option
    // ROJO, the article and the two users.
    QString profile, red, article, admin, rosa;
};

// A new customer with admitted users, a profile, a characteristic and a related article: all
// stored in the one save, read back on "Abrir", and kept when it is written again.
TEST_F(EntitySections, AreStoredWithTheEntityAndKeptWhenItIsWrittenAgain)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    EXPECT_FALSE(find<QGroupBox>(f, "Mens_frm")->isEnabled()) << "no notes before the entity is stored";
    // click sends the same signals as a user's click, whereas setChecked would leave out clicked.
    // Restricting the entity is what makes the list of users matter.
    find<QCheckBox>(f, "Rest_trb")->click();
    ASSERT_TRUE(userRow(f, rosa));
    userRow(f, rosa)->setCheckState(0, Qt::Checked);
    Sele_cbx(find<QComboBox>(f, "Perf_cbx(1)"), QStringLiteral("FERR"));
    find<QTabBar>(f, "Scar_tab(1)")->setCurrentIndex(0);
    // The text belongs to the option whose tab is selected, here ROJO, and is stored together with
    // that option's key.
    find<QLineEdit>(f, "Cara_trb")->setText(QStringLiteral("OSCURO"));
    find<QToolBar>(f, "Arti_bar")->actions().at(0)->trigger();
    // The type goes in before the code, because an article is identified by both. Each box is left
    // in turn so that its check runs before the next one is filled.
    clpr::leave(box(f, "Arti_dat_tart"), QStringLiteral("MER"));
    clpr::leave(box(f, "Arti_dat_arti"), QStringLiteral("A1"));
    clpr::leave(box(f, "Arti_dat_cant"), QStringLiteral("3"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    find<QPushButton>(f, "Arti_acc_nok")->click();
    // The two blanks at the end are there on purpose: the plain column is expected without them,
    // while the form must show them again when the entity is opened.
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Atiende de mañana  "));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(written(), expected());

    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(f, "Rest_trb")->isChecked());
    ASSERT_TRUE(userRow(f, rosa));
    EXPECT_EQ(userRow(f, rosa)->checkState(0), Qt::Checked);
    // The user who stored the entity is listed but not marked: restricting it admits just the
    // users who were chosen.
    EXPECT_EQ(userRow(f, admin)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Perf_cbx(1)")).text(), QStringLiteral("FERR"));
    find<QTabBar>(f, "Scar_tab(1)")->setCurrentIndex(0);
    EXPECT_EQ(find<QLineEdit>(f, "Cara_trb")->text(), QStringLiteral("OSCURO"));
    ASSERT_EQ(find<QTreeWidget>(f, "Arti_lvw")->topLevelItemCount(), 1);
    // Column 1 of the list holds the article's code.
    EXPECT_EQ(find<QTreeWidget>(f, "Arti_lvw")->topLevelItem(0)->text(1), QStringLiteral("A1"));
    // The blanks at the end are back although the plain column dropped them, so the text shown
    // comes from the formatted copy.
    EXPECT_EQ(find<QTextEdit>(f, "Deta_trb")->toPlainText(), QStringLiteral("Atiende de mañana  "));
    EXPECT_TRUE(find<QGroupBox>(f, "Mens_frm")->isEnabled());
    // The procedure removes users, profiles and characteristics; the sections write them anew.
    accept(f);
    ASSERT_TRUE(f->atRest());
    // The second save must end with exactly the same rows: none lost by the removal and none
    // doubled by the writing.
    EXPECT_EQ(written(), expected());
}

// A section that refuses inside the save undoes all of it: the article went away meanwhile.
TEST_F(EntitySections, ASectionsRefusalUndoesTheWholeSave)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    // The profile is chosen so that there is another section whose rows must vanish when the
    // article is refused.
    Sele_cbx(find<QComboBox>(f, "Perf_cbx(1)"), QStringLiteral("FERR"));
    find<QToolBar>(f, "Arti_bar")->actions().at(0)->trigger();
    clpr::leave(box(f, "Arti_dat_tart"), QStringLiteral("MER"));
    clpr::leave(box(f, "Arti_dat_arti"), QStringLiteral("A1"));
    clpr::leave(box(f, "Arti_dat_cant"), QStringLiteral("3"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    // Esc or F12 closes the open entry panel, not the form, wherever the focus is.
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
    // Each key is tried from a different place, a text box and a button, to show that the panel
    // catches it whichever part has the focus.
    for (const auto& [k, where] : {std::pair{Qt::Key_Escape, "Arti_dat_tart"}, {Qt::Key_F12, "Arti_acc_nok"}}) {
        // The key of the round before has closed the panel, so it is opened again when needed.
        if (find<QGroupBox>(f, "Arti_act")->isHidden())
            find<QToolBar>(f, "Arti_bar")->actions().at(0)->trigger();
        ASSERT_FALSE(find<QGroupBox>(f, "Arti_act")->isHidden());
        find(f, where)->setFocus(Qt::OtherFocusReason);
        key(f, k);
        EXPECT_TRUE(find<QGroupBox>(f, "Arti_act")->isHidden()) << where;
        EXPECT_TRUE(f->isVisible());
        // Had the key reached the form, the action would have been dropped; it must still be
        // "Nuevo" with the window open.
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    }
    // The article is already in the form's list when it disappears, so only the new look-up inside
    // the save can notice it.
    run(QStringLiteral("delete from [ARTICULO_PRIN] where arti_art = 'A1'"));
    scriptedUi().expect(QStringLiteral("A1 Artículo Inexistente !!"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(count("ENTIDADE_PRIN"), QStringLiteral("0"));
    // The profile is checked as well as the entity: what other sections write belongs to the same
    // transaction.
    EXPECT_EQ(count("ENTIDADE_PERF"), QStringLiteral("0"));
}

// An option's text one character longer than its column: "Aceptar" tells why, writes nothing and
// keeps the form in its action with the option shown; the text as long as the column is stored
// whole.
TEST_F(EntitySections, ACharacteristicsTextLongerThanItsColumnIsRefusedNotCut)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    find<QTabBar>(f, "Scar_tab(1)")->setCurrentIndex(0);
    auto* text = find<QLineEdit>(f, "Cara_trb");
    text->setFocus(Qt::OtherFocusReason);
    // The text is typed key by key, as a limit on the box would cut it there. All 256 characters
    // must arrive, so that the refusal is left to the save.
    QTest::keyClicks(text, QString(256, QLatin1Char('x')));
    ASSERT_EQ(text->text().size(), 256);
    // The message names the characteristic and the option, so the user can tell which of the texts
    // is too long.
    scriptedUi().expect(QStringLiteral("COLOR - ROJO no Puede Tener Más de 255 Caracteres !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(count("ENTIDADE_PRIN"), QStringLiteral("0"));
    EXPECT_EQ(count("ENTIDADE_CARA"), QStringLiteral("0"));
    EXPECT_EQ(count("TRABAJOS_PRIN"), QStringLiteral("0"));
    // The refusal leaves the text whole; shortening it is up to the user.
    EXPECT_EQ(text->text().size(), 256);

    // One character less gives 255, the longest text the column takes, and the same form can now
    // be accepted.
    QTest::keyClick(text, Qt::Key_Backspace);
    accept(f);
    ASSERT_TRUE(f->atRest());
    // The letters were typed small and are stored as capitals, with nothing cut off.
    EXPECT_EQ(q(QStringLiteral("select scar_rgt || '|' || deta_enz from [ENTIDADE_CARA]")),
              red + QLatin1Char('|') + QString(255, QLatin1Char('X')));
}

// The history tab lists the documents of the entity shown.
TEST_F(EntitySections, TheHistoryTabListsTheEntitysDocuments)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("C"), QString());
    accept(f);
    run(QStringLiteral("delete from [TIPOCOMP_PRIN] where tcom_tcm = 'FAC'"));
    // The area is added only when it is missing, since a second insert of the same code could
    // clash with the row already there.
    if (q(QStringLiteral("select count(*) from [AREATCOM_PRIN] where atcm_atc = 'VEN'")) == u"0")
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc) values ('VEN', 'VENTAS')"));
    const QString kind = q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) values ('FAC', "
                                          "'FACTURA', 'VEN') returning tcom_rgt"));
    // The entity's key is taken from the main table in the same statement; with one customer
    // stored, exactly one document is created.
    const QString document =
        q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, nume_com, fech_com, "
                         "enti_rgt) select '1', '00000007', %1, 'FAC', '00000007', '2026-02-01', enti_rgt from "
                         "[ENTIDADE_PRIN] returning comp_rgt")
              .arg(kind));
    ASSERT_FALSE(document.isEmpty());
    openRecord(f, QStringLiteral("Ver"), "Enti_trb", QStringLiteral("1"));
    // The list is filled on request, by the first button of its bar.
    find<QToolBar>(f, "Hist_bar")->actions().at(0)->trigger();
    auto* list = find<QTreeWidget>(f, "Hist_lvw");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Column 0 holds the document's key, which ties the row shown to the one inserted above.
    EXPECT_EQ(list->topLevelItem(0)->text(0), document);
}

// A double click on the mail box opens the mail form for that address with the messages' poll
// stopped, started again only with messaging on; on the web box, the page in the browser.
TEST_F(EntityForm, TheMailAndWebBoxesOpenTheirProgramsOnADoubleClick)
{
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    FrmMDIS* mdi = FrmMDIS::instance();
    ASSERT_TRUE(mdi);
    auto* tabs = find<QTabBar>(f, "Scom_trb");
    // The contact boxes lie on tabs, and the one for mail has to be in front to receive the double
    // click.
    tabs->setCurrentIndex(1);
    QLineEdit* mail = box(f, "Comu_trb_mail");
    mail->setText(QStringLiteral("VENTAS@OHARA.COM.AR"));
    // The hook refers to variables of the loop, so it is reset even when an assertion ends the
    // test early.
    const auto restore = qScopeGuard([] { resetOutputHooks(); });
    for (const bool messaging : {true, false}) {
        SCOPED_TRACE(messaging);
        inicio().Mens_par = messaging;
        // The timer is started by hand in both rounds. Otherwise a timer that never ran would pass
        // for one that was stopped.
        mdi->Mens_tmr()->start();
        QStringList asked;
        bool stopped = false;
        // The timer is looked at while the mail is being asked for, because by the time the double
        // click has been handled it may be running again. Returning false leaves the mail
        // unhandled.
        outputHooks().composeMail = [&](OutputTarget& t) {
            asked << t.text;
            stopped = !mdi->Mens_tmr()->isActive();
            return false;
        };
        QTest::mouseDClick(mail, Qt::LeftButton);
        pump();
        EXPECT_EQ(asked, QStringList{QStringLiteral("VENTAS@OHARA.COM.AR")});
        EXPECT_TRUE(stopped);
        // Afterwards the poll runs again only in the round with messaging on.
        EXPECT_EQ(mdi->Mens_tmr()->isActive(), messaging);
    }
    mdi->Mens_tmr()->stop();
    tabs->setCurrentIndex(2);
    box(f, "Comu_trb_wwww")->setText(QStringLiteral("www.ohara.com.ar"));
    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    QTest::mouseDClick(box(f, "Comu_trb_wwww"), Qt::LeftButton);
    pump();
    EXPECT_EQ(scriptedSeams().shelled, QStringList{QStringLiteral("http://www.ohara.com.ar")});
}

// The tax-id buttons: the registry copy's name told, the public pages opened for the digits.
TEST_F(EntitySections, TheTaxIdButtonsQueryTheRegistryAndThePublicPages)
{
    // The registry copy keeps its tax ids with hyphens, so the look-up has to use that form.
    run(QStringLiteral("insert into [CONSAFIP_PRIN] (cuit_cna, nomb_cna) values ('20-12345678-6', 'EMPRESA SA')"));
    Form* f = newCode("RACA", QStringLiteral("1"));
    ASSERT_TRUE(f);
    fill(f, QStringLiteral("I"), clpr::GoodCuit);
    scriptedUi().expect(QStringLiteral("Constancia de Inscripción Correspondiente a EMPRESA SA !!"));
    find<QToolButton>(f, "Cuit_acc")->click();
    // One answer is scripted for each of the two buttons that open a page.
    for (int i = 0; i < 2; ++i)
        scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    find<QToolButton>(f, "Afip_acc")->click();
    find<QToolButton>(f, "Bcra_acc")->click();
    // Asserted because the two entries are read by index right after.
    ASSERT_EQ(scriptedSeams().shelled.size(), 2);
    // The pages take bare digits, so 20-12345678-6 goes out as 20123456786. Only the end of each
    // address is compared, where the number stands.
    EXPECT_TRUE(scriptedSeams().shelled[0].endsWith("ConsultaConstanciaAction.do?cuit=20123456786"));
    EXPECT_TRUE(scriptedSeams().shelled[1].endsWith("/cenries/cr010000.asp?error=0&cuit=20123456786"));
}

} // namespace
} // namespace velmor::test
