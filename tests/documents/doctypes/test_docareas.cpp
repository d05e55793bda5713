// The document areas: the word lists and flags they store, what reading one shows, the key parts
// that lock once documents exist, the reports offered and the delete rule.
#include "documents/doctypes/logic/docareas.h"
#include "support/masterform.h"

#include <QTreeWidget>

namespace velmor::test {
namespace {

using docareas::Word_has;

TEST(AreaWords, MembershipIsTheWordWithItsComma)
{
    // The comma closes a word, so "TIP" stored without it doesn't match. A match must also begin
    // where a word begins: "ENVIAR," ends in "VIAR," and still doesn't hold it.
    struct Case {
        const char* stored;
        const char* word;
        bool has;
    };
    for (const Case& c : {Case{"NUEVO,VER,", "VER,", true},
                          {"VISTAPRELIMINAR,", "VER,", false},
                          {"ENVIAR,", "VIAR,", false},
                          {"", "VER,", false},
                          {"TIP", "TIP,", false},
                          {"ENT,TIP,", "TIP,", true}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Word_has(QLatin1String(c.stored), QLatin1String(c.word)), c.has);
    }
}

class AreaForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"AREATCOM_INFO", "AREATCOM_OBJE", "AREATCOM_PRIN", "TIPOCOMP_PRIN", "COMPROBA_PRIN", "INFORMES_PRIN",
               "TIPOENTI_PRIN"});
        // I002 is the interactive report, with acce_inf 0, and is not offered. The other two are
        // listed by name, which puts I003, CAJA DIARIA, ahead of I001, VENTAS POR ZONA.
        run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf, acce_inf) values "
                           "('I001', 'VENTAS POR ZONA', 1), ('I002', 'AGENDA', 0), ('I003', 'CAJA DIARIA', 1)"));
    }
    Form* form() { return openCode("RXDC", "FrmATCM"); }
    void tick(Form* f, const char* box, bool on = true) { check(f, box)->setChecked(on); }
    QTreeWidget* reports(Form* f) { return find<QTreeWidget>(f, "Info_lvw"); }
};

TEST_F(AreaForm, NuevoStoresTheListsInTheirOrderAndTheLineDefaults)
{
    Form* f = form();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Atcm_trb", QStringLiteral("ven"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Every integrated report is offered, none ticked; the interactive one is not.
    ASSERT_EQ(reports(f)->topLevelItemCount(), 2);
    EXPECT_EQ(reports(f)->topLevelItem(0)->text(0), QStringLiteral("I003"));
    EXPECT_EQ(reports(f)->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Row 1 is I001, the report expected in the stored list at the end.
    reports(f)->topLevelItem(1)->setCheckState(0, Qt::Checked);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ventas"));
    // Ticked in another order than the lists keep; every tab, which takes the whole column.
    for (const char* box :
         {"Acci_trb_vist", "Acci_trb_ver", "Acci_trb_nuev", "Pant_trb_cara", "Pant_trb_arti", "Pant_trb_valo",
          "Pant_trb_apli", "Pant_trb_rela", "Pant_trb_venc", "Pant_trb_deta", "Pant_trb_cont", "Merc_trb"})
        tick(f, box);
    accept(f);
    // The lists are stored in their own fixed order whatever the order of ticking. With no key
    // part ticked the column holds NULL, not an empty text. The coalesce calls matter because ||
    // with a NULL makes the whole result NULL.
    EXPECT_EQ(q(QStringLiteral("select nomb_atc || '|' || coalesce(clav_atc, 'NULL') || '|' || pant_atc || '|' || "
                               "acci_atc || '|' || dcfi_atc || '|' || coalesce(tent_atc_habi, 'NULL') "
                               "from [AREATCOM_PRIN] where atcm_atc = 'VEN'")),
              QStringLiteral("VENTAS|NULL|ART,VAL,APL,REL,VEN,DAT,CON,CAR,|NUEVO,VER,VISTAPRELIMINAR,|0|NULL"));
    // The line settings weren't touched, so apart from the leading 1 of the ticked Merc_trb these
    // are the defaults. concat_ws skips NULLs, so the last column is turned into -9 to stay
    // visible.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', merc_ato_visi, clea_ato_visi, impo_ato_visi, "
                               "arti_ato_cant_visi, arti_ato_cant_foco, arti_ato_cant_modi, arti_ato_cant_obli, "
                               "arti_ato_prec_visi, arti_ato_prec_foco, arti_ato_fech_visi, arti_ato_rela_modi, "
                               "coalesce(tota_ato_visi, -9)) from [AREATCOM_OBJE] where atcm_ato = 'VEN'")),
              QStringLiteral("1|0|0|1|1|1|0|1|0|0|1|-9"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(info_ati, ',') from [AREATCOM_INFO] where atcm_ati = 'VEN'")),
              QStringLiteral("I001"));
}

TEST_F(AreaForm, ReadingTicksTheStoredWordsAndSavingWritesThemBackInOrder)
{
    // The words are stored out of their usual order, and 'TIP' lacks its comma, so that both the
    // reading and the rewriting are put to the test.
    run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, clav_atc, acci_atc, pant_atc) values "
                       "('COM', 'COMPRAS', 'ENT,TIP,', 'VISTAPRELIMINAR,ELIMINAR,', 'TIP')"));
    // An update is enough because inserting the area has already made its row in AREATCOM_OBJE.
    run(QStringLiteral("update [AREATCOM_OBJE] set arti_ato_cuen_visi = 1, impo_ato_visi = 1 where atcm_ato = 'COM'"));
    run(QStringLiteral("insert into [AREATCOM_INFO] (atcm_ati, info_ati) values ('COM', 'I003'), ('COM', 'I002')"));
    Form* f = form();
    openRecord(f, QStringLiteral("Abrir"), "Atcm_trb", QStringLiteral("com"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(check(f, "Clav_trb_enti")->isChecked());
    EXPECT_TRUE(check(f, "Clav_trb_tipo")->isChecked());
    EXPECT_FALSE(check(f, "Acci_trb_ver")->isChecked());
    EXPECT_TRUE(check(f, "Acci_trb_vist")->isChecked());
    // A word stored without its comma is no word.
    EXPECT_FALSE(check(f, "Pant_trb_arti")->isChecked());
    EXPECT_TRUE(check(f, "Arti_trb_cuen_visi")->isChecked());
    // The frame follows its stored flag: impo_ato_visi was set to 1 above.
    EXPECT_TRUE(find<QWidget>(f, "Comp_frm_impo")->isVisibleTo(f));
    ASSERT_GT(reports(f)->topLevelItemCount(), 0);
    EXPECT_EQ(reports(f)->topLevelItem(0)->checkState(0), Qt::Checked);
    // No document exists yet for this area, so its key parts may still be changed.
    EXPECT_TRUE(find<QWidget>(f, "Clav_frm")->isEnabled());
    accept(f);
    // Saving writes back the ticked words in the fixed order. The word without a comma ticked
    // nothing, so it is lost and the column becomes NULL.
    EXPECT_EQ(q(QStringLiteral("select clav_atc || '|' || acci_atc || '|' || coalesce(pant_atc, 'NULL') "
                               "from [AREATCOM_PRIN]")),
              QStringLiteral("TIP,ENT,|ELIMINAR,VISTAPRELIMINAR,|NULL"));
    // The report no longer offered (interactive) is dropped.
    EXPECT_EQ(q(QStringLiteral("select string_agg(info_ati, ',') from [AREATCOM_INFO]")), QStringLiteral("I003"));
}

TEST_F(AreaForm, DocumentsLockTheKeyPartsAndTypesKeepTheArea)
{
    run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, clav_atc) values ('VEN', 'VENTAS', 'NUM,')"));
    // The type is cancelled from the start, yet it still counts below, both for the lock and for
    // the delete rule.
    run(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, anul) values "
                       "('FAC', 'FACTURA', 'VEN', now())"));
    // The document reaches the area only through its type, so the lock has to be found by way of
    // TIPOCOMP_PRIN.
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt) "
                       "select 'A', 'FAC-1', tcom_rgt from [TIPOCOMP_PRIN]"));
    Form* f = form();
    openRecord(f, QStringLiteral("Abrir"), "Atcm_trb", QStringLiteral("VEN"));
    EXPECT_FALSE(find<QWidget>(f, "Clav_frm")->isEnabled());
    // The cancelled type is not offered as the default.
    EXPECT_EQ(combo(f, "Tcom_cbx")->count(), 1);
    accept(f);
    // A locked frame must not empty its column: the key parts are saved as they were read.
    EXPECT_EQ(q(QStringLiteral("select clav_atc from [AREATCOM_PRIN]")), QStringLiteral("NUM,"));

    // The message has to be announced before the confirmation that raises it.
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [TIPOCOMP_PRIN] !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Atcm_trb", QStringLiteral("VEN"));
    accept(f);
    // The refused deletion must leave the area's dependent row in place as well.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [AREATCOM_OBJE]")), QStringLiteral("1"));

    // The document goes before the type, since it carries the type's key.
    run(QStringLiteral("delete from [COMPROBA_PRIN]"));
    run(QStringLiteral("delete from [TIPOCOMP_PRIN]"));
    openRecord(f, QStringLiteral("Eliminar"), "Atcm_trb", QStringLiteral("VEN"));
    accept(f);
    // The two counts are joined as text: "00" means that the area and its dependent row are both
    // gone.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [AREATCOM_PRIN]"))
                  + q(QStringLiteral("select count(*) from "
                                     "[AREATCOM_OBJE]")),
              QStringLiteral("00"));
}

TEST_F(AreaForm, OnlyTheHighestLevelChangesTheOpenAction)
{
    // The login comes before the form is opened, so that the form is built for a user of level 5.
    logIn(QStringLiteral("CAJA"), QStringLiteral("5"));
    Form* f = form();
    ASSERT_TRUE(f);
    EXPECT_FALSE(check(f, "Acci_trb_abri")->isEnabled());
}

} // namespace
} // namespace velmor::test
