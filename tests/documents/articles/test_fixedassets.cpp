// The fixed assets: articles of the type "BUS" with their asset row and three accounts, and the
// production-order form that closes as soon as it is shown.
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/params.h"
#include "documents/articles/logic/fixedassets.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace assets {

// An account of the chart.
void account(const char* code, const char* name, const char* kind, bool cancelled = false)
{
    // The ASSERT ends this helper alone: a failed insert is recorded as fatal, but SetUp goes on
    // with its next line. The cancellation is a date in anul, so now() and Null go in as bare SQL
    // while the three texts pass through Lite_txt. The four values are filled by one arg call, so
    // a percent sign inside a name is not taken for another placeholder.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, anul) "
                                        "values (%1, %2, %3, %4)")
                             .arg(Lite_txt(QLatin1String(code)), Lite_txt(QString::fromUtf8(name)),
                                  Lite_txt(QLatin1String(kind)),
                                  cancelled ? QStringLiteral("now()") : QStringLiteral("Null"))));
}

// An asset stored through the article procedure, as the form stores it; its key.
QString stored(const char* code, const char* name)
{
    // Accounts and amounts stay at the defaults of FixedAsset. Bien_det needs the key that
    // Bien_act returns, so the order is fixed. The checks are EXPECT because an ASSERT cannot be
    // used in a function that returns a value. Nothing reaches the work log this way, which lets
    // tests compare logged() with the form's own entries.
    FixedAsset a;
    a.code = QLatin1String(code);
    a.name = QString::fromUtf8(name);
    a.validFrom = QDate(2024, 1, 1);
    a.validTo = QDate(2034, 1, 1);
    const QString key = Bien_act(QStringLiteral("Nuevo"), a, par().Urgt_par);
    EXPECT_FALSE(key.isEmpty());
    EXPECT_TRUE(Bien_det(key, a));
    return key;
}

} // namespace assets

// Tests run against real tables, and their rows are cleared before each test rather than after it,
// so a test that stopped half way does not disturb the next. What a test leaves outside the rows
// SetUp clears or resets it must remove itself, as the counter test does with its number row.
class FixedAssets : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The asset rows go before the accounts, since ARTICULO_CONT holds account keys (cuen_rgt)
        // that would otherwise still point at the "9%" accounts deleted below.
        clearAssets();
        // The type row is added when missing and otherwise kept.
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'BUS', 'BIENES DE USO' "
                           "where not exists (select 1 from [TIPOARTI_PRIN] where tart_tar = 'BUS')"));
        // Two tests store scripts on this lasting type row, one of them made to fail. Without this
        // reset that script would run in the saves of later tests and undo them.
        run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_cntr = Null, proc_tar_inic = Null, "
                           "proc_tar_fina = Null where tart_tar = 'BUS'"));
        // A row here can tie the type to a counter, which then gives the code and locks its box.
        // With it gone the code is typed by hand, as all tests but the counter's expect.
        run(QStringLiteral("delete from [TIPODATO_PRIN] where area_tdt = 'ART' and tdat_tdt = 'BUS'"));
        run(QStringLiteral("delete from [CUENTAS_PRIN] where cuen_cta like '9%'"));
        // The codes are picked for their short forms: 911, 952 and 919 complete to the three
        // usable accounts, 92 to the cancelled one and 93 to the one of kind P. That last one is
        // in the table, yet the asset's account box tells it as "Ítem Inexistente !!".
        assets::account("9110000000", "RODADOS", "F");
        assets::account("9520000000", "AMORTIZACIONES", "R");
        assets::account("9190000000", "AMORT. ACUMULADAS", "F");
        assets::account("9200000000", "CUENTA ANULADA", "F", true);
        assets::account("9300000000", "CUENTA DE OTRO TIPO", "P");
        run(QStringLiteral("delete from [CATEIMPO_PRIN] where ctim_cti = 'TBUS'"));
        // The key is given by the server, so it is read back here and used both to pick the
        // category in the combo and to check the stored row.
        category = q(QStringLiteral(
            "insert into [CATEIMPO_PRIN] (ctim_cti, tcti_cti, nomb_cti) values ('TBUS', 'A', 'BIENES GRAVADOS') "
            "returning ctim_rgt"));
        start({});
    }

    // No asset, nor the other type's article of these tests.
    void clearAssets()
    {
        // The detail tables are emptied first because their rows are found through ARTICULO_PRIN.
        // With the main rows gone the subselect would be empty and the details would stay behind
        // as orphans.
        const char* details[] = {"ARTICULO_BIEN", "ARTICULO_CONT", "ARTICULO_DETA", "ARTICULO_OBSE"};
        for (const char* t : details)
            run(QStringLiteral("delete from [%1] where arti_rgt in (select arti_rgt from [ARTICULO_PRIN] "
                               "where tart_art = 'BUS' or arti_art like 'TBUS%')")
                    .arg(QLatin1String(t)));
        // The code pattern is for TBUS09, which a test stores under the type UNI and which the
        // type condition alone would miss.
        run(QStringLiteral("delete from [ARTICULO_PRIN] where tart_art = 'BUS' or arti_art like 'TBUS%'"));
    }
    Form* openAssets() { return openCode("RXBG", "frmBUSO"); }
    // Types the text and leaves the box, as the user does.
    void fill(Form* f, const char* name, const QString& text) { enter(f, name, text); }
    // A new asset of the code with the name, ready to confirm.
    Form* newAsset(const QString& code, const QString& name)
    {
        // Callers must check for null before using the form. The code is settled first, since the
        // data area opens once the code is accepted; a short code such as "7" becomes 000007.
        Form* f = openAssets();
        if (!f)
            return nullptr;
        openRecord(f, QStringLiteral("Nuevo"), "Arti_trb", code);
        EXPECT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), name);
        return f;
    }
    static QString assetsStored()
    {
        return q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where tart_art = 'BUS'"));
    }
    static QString logged()
    {
        // With no rows string_agg gives Null, which arrives as an empty text, so comparing with
        // QString() means "nothing logged". The rows are joined without an order, so the
        // comparisons are made when at most one entry is expected.
        return q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]"));
    }

    QString category;
};

TEST_F(FixedAssets, ANewAssetIsStoredWithItsRowsAndShownAgain)
{
    Form* f = openAssets();
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLabel>(f, "Tart_fij")->text(), QStringLiteral("BUS"));
    // With no asset stored the proposed code is 000001. Typing 12 over it gives 000012, as codes
    // are filled with zeros to six characters.
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("000001"));
    enter(f, "Arti_trb", QStringLiteral("12"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("000012"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A new asset starts at a value of 0 and ten years of validity.
    EXPECT_EQ(box(f, "Valo_trb")->text(), QStringLiteral("0,0000000000"));
    EXPECT_EQ(box(f, "Porc_trb_amor")->text(), QStringLiteral("0,00"));
    // The expected dates start from the seams' clock, not the system's. addYears keeps to real
    // days: from 29 February 2024 ten years on is 28 February 2034.
    const QDate today = seams().now().date();
    EXPECT_EQ(find<QDateEdit>(f, "Vali_trb_inic")->date(), today);
    EXPECT_EQ(find<QDateEdit>(f, "Vali_trb_fina")->date(), today.addYears(10));
    EXPECT_EQ(Text_cbx(combo(f, "Ctim_cbx")).trimmed(), QStringLiteral("<NINGUNA>"));

    // Texts are typed in lower case on purpose: they must be kept in capitals, accents included.
    // The details box gets its text by setPlainText, without keystrokes, so the capitals cannot
    // depend on key handling there.
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("camioneta del depósito"));
    fill(f, "Fech_trb_comp", QStringLiteral("15/03/2024"));
    // The comma is the decimal mark. 1500,25 is stored as 1500.2500 with four decimals, and
    // reopening shows 1500,2500000000 with ten.
    fill(f, "Valo_trb", QStringLiteral("1500,25"));
    fill(f, "Porc_trb_amor", QStringLiteral("20"));
    EXPECT_EQ(box(f, "Porc_trb_amor")->text(), QStringLiteral("20,00"));
    fill(f, "Obse_trb", QStringLiteral("patente ab 123"));
    find<QPlainTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Motor diésel"));
    // Accounts are completed to ten characters and named on leaving their box.
    fill(f, "Cuen_trb(0)", QStringLiteral("911"));
    EXPECT_EQ(box(f, "Cuen_trb(0)")->text(), QStringLiteral("9110000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen(0)")->text(), QStringLiteral("RODADOS"));
    fill(f, "Cuen_trb(1)", QStringLiteral("952"));
    fill(f, "Cuen_trb(2)", QStringLiteral("919"));
    Sele_cbx(combo(f, "Ctim_cbx"), category);
    accept(f);
    EXPECT_TRUE(f->atRest());

    // The join goes through tart_rgt while tart_art repeats the type's code, so BUS twice proves
    // that the key and the copied code agree.
    EXPECT_EQ(
        q(QStringLiteral("select a.nomb_art || '|' || a.tart_art || '|' || t.tart_tar || '|' || a.vali_art_inic::date "
                         "|| '|' || a.vali_art_fina::date from [ARTICULO_PRIN] a "
                         "join [TIPOARTI_PRIN] t on t.tart_rgt = a.tart_rgt where a.arti_art = '000012'")),
        QStringLiteral("CAMIONETA DEL DEPÓSITO|BUS|BUS|%1|%2")
            .arg(today.toString(Qt::ISODate), today.addYears(10).toString(Qt::ISODate)));
    // In SQL a Null joined with || makes the whole text Null, hence the coalesce on the removal
    // date, which was left empty and must be stored as Null rather than as some date.
    EXPECT_EQ(q(QStringLiteral("select b.fech_arb_comp::date || '|' || coalesce(b.fech_arb_baja::text, 'null') || '|' "
                               "|| b.valo_arb || '|' || b.porc_arb_amor from [ARTICULO_BIEN] b "
                               "join [ARTICULO_PRIN] a on a.arti_rgt = b.arti_rgt where a.arti_art = '000012'")),
              QStringLiteral("2024-03-15|null|1500.2500|20.00"));
    // The three keys are turned back into codes, so accounts saved in each other's column would
    // show. The joins are inner: one missing account leaves no row at all, and the comparison
    // fails. The sale and cost accounts are not filled by this form and stay Null.
    EXPECT_EQ(
        q(QStringLiteral("select cc.cuen_cta || '|' || cm.cuen_cta || '|' || ca.cuen_cta || '|' "
                         "|| coalesce(k.cuen_rgt_vent::text, 'null') || '|' || coalesce(k.cuen_rgt_cost::text, 'null') "
                         "from [ARTICULO_CONT] k join [ARTICULO_PRIN] a on a.arti_rgt = k.arti_rgt "
                         "join [CUENTAS_PRIN] cc on cc.cuen_rgt = k.cuen_rgt_comp "
                         "join [CUENTAS_PRIN] cm on cm.cuen_rgt = k.cuen_rgt_amor "
                         "join [CUENTAS_PRIN] ca on ca.cuen_rgt = k.cuen_rgt_acum where a.arti_art = '000012'")),
        QStringLiteral("9110000000|9520000000|9190000000|null|null"));
    EXPECT_EQ(q(QStringLiteral("select d.ctim_rgt || '|' || o.obse_aro || '|' || o.deta_aro from [ARTICULO_DETA] d "
                               "join [ARTICULO_OBSE] o on o.arti_rgt = d.arti_rgt "
                               "join [ARTICULO_PRIN] a on a.arti_rgt = d.arti_rgt where a.arti_art = '000012'")),
              category + QStringLiteral("|PATENTE AB 123|MOTOR DIÉSEL"));
    EXPECT_EQ(logged(), QStringLiteral("Nuevo|000012 - CAMIONETA DEL DEPÓSITO"));

    // Opened again it shows what it keeps; a change is written under the same key, and what the
    // article form keeps of it (a supplier, a characteristic) stays.
    const QString key = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = '000012'"));
    // These two rows are put straight into the tables because the asset form does not handle them.
    // They would be lost if a save cleared all that belongs to the article before writing it.
    run(QStringLiteral("insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, item_are) values (%1, 77, 1)").arg(key));
    run(QStringLiteral("insert into [ARTICULO_CARA] (arti_rgt, scar_rgt, deta_arz) values (%1, 5, 'ROJO')").arg(key));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("000012")) << "the highest code, not the next";
    enter(f, "Arti_trb", QStringLiteral("12"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("CAMIONETA DEL DEPÓSITO"));
    EXPECT_EQ(box(f, "Fech_trb_comp")->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(box(f, "Fech_trb_baja")->text(), QString());
    EXPECT_EQ(box(f, "Valo_trb")->text(), QStringLiteral("1500,2500000000"));
    EXPECT_EQ(box(f, "Porc_trb_amor")->text(), QStringLiteral("20,00"));
    EXPECT_EQ(box(f, "Cuen_trb(1)")->text(), QStringLiteral("9520000000"));
    EXPECT_EQ(box(f, "Cuen_trb(2)")->text(), QStringLiteral("9190000000"));
    EXPECT_EQ(Codi_cbx(combo(f, "Ctim_cbx")).text(), category);
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("PATENTE AB 123"));
    EXPECT_EQ(find<QPlainTextEdit>(f, "Deta_trb")->toPlainText(), QStringLiteral("MOTOR DIÉSEL"));
    fill(f, "Fech_trb_baja", QStringLiteral("31/12/2030"));
    // Emptying an account box must take the account off: the stored key goes back to Null instead
    // of keeping 9190000000.
    fill(f, "Cuen_trb(2)", QString());
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select b.fech_arb_baja::date || '|' || coalesce(k.cuen_rgt_acum::text, 'null') "
                               "from [ARTICULO_BIEN] b join [ARTICULO_CONT] k on k.arti_rgt = b.arti_rgt "
                               "where b.arti_rgt = %1")
                    .arg(key)),
              QStringLiteral("2030-12-31|null"));
    EXPECT_EQ(q(QStringLiteral("select e.enti_rgt || '|' || e.item_are || '|' || c.scar_rgt || '|' || c.deta_arz "
                               "from [ARTICULO_ENTI] e join [ARTICULO_CARA] c on c.arti_rgt = e.arti_rgt "
                               "where e.arti_rgt = %1")
                    .arg(key)),
              QStringLiteral("77|1|5|ROJO"));
}

// One wrong value and what the form answers. The box name serves twice, to type into and to check
// where the focus returns, and typed and messages are read as UTF-8 for their accents.
struct Refusal {
    const char* box;
    const char* typed;
    const char* onLeaving; // the message when the box is left, "" for none
    const char* onSaving;
};

// Values that cannot be stored are refused with the save, which writes nothing and keeps the
// form in its action with what was typed.
TEST_F(FixedAssets, TypingIntoAMaskedValueReplacesIt)
{
    Form* f = openAssets();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Arti_trb", QStringLiteral("12"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A click in the middle of "0,0000000000" and digits typed: the value is what was typed.
    for (const auto& [name, typed] : {std::pair{"Valo_trb", "150000"}, std::pair{"Porc_trb_amor", "20"}}) {
        QLineEdit* b = box(f, name);
        // The click puts the cursor inside the shown zeros, where plain insertion would mix the
        // digits with them. The text is compared while the box still has the focus, so 150000 is
        // expected bare, before any decimals are added.
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        pump();
        QTest::keyClicks(b, QString::fromLatin1(typed));
        EXPECT_EQ(b->text(), QString::fromLatin1(typed)) << name;
    }
}

TEST_F(FixedAssets, ValuesThatCannotBeStoredAreRefused)
{
    // Some values are refused on leaving the box and again at the save, others at the save alone.
    // 31/02/2024 has the form of a date but no such day exists, 150 is too high for a percentage,
    // and 12345678901 is a number with eleven whole digits, more than the value admits. "diez"
    // passes the leaving check, which speaks up for 150, and is stopped by the save.
    const Refusal cases[] = {
        {"Fech_trb_comp", "31/02/2024", "Fecha Incorrecta !!", "Fecha Incorrecta !!"},
        {"Fech_trb_baja", "ayer", "Fecha Incorrecta !!", "Fecha Incorrecta !!"},
        {"Valo_trb", "12abc", "", "Valor Origen no es un Número Válido !!"},
        {"Valo_trb", "12345678901", "", "Valor Origen Está Fuera de Rango !!"},
        {"Porc_trb_amor", "150", "Porcentaje Incorrecto !!", "Porcentaje Incorrecto !!"},
        {"Porc_trb_amor", "diez", "", "% Amr. no es un Número Válido !!"},
        // An account cancelled or no chart holds stays as typed and stops the save, told again.
        {"Cuen_trb(1)", "92", "Ítem Anulado !!", "Ítem Anulado !!"},
        {"Cuen_trb(2)", "93", "Ítem Inexistente !!", "Ítem Inexistente !!"},
        {"Nomb_trb", "", "", "No Puede Confirmar este Proceso por Falta de Información !!"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.box + std::string(" ") + c.typed);
        Form* f = newAsset(QStringLiteral("7"), QStringLiteral("torno"));
        ASSERT_TRUE(f);
        // newAsset has already filled the name, so this case has to empty it first.
        if (QLatin1String(c.box) == QLatin1String("Nomb_trb"))
            box(f, "Nomb_trb")->clear();
        if (*c.onLeaving)
            scriptedUi().expect(QString::fromUtf8(c.onLeaving));
        fill(f, c.box, QString::fromUtf8(c.typed));
        // Checked between the two steps because several cases show the same text twice. Without it
        // a message missing on leaving could be made up for by the one at the save.
        EXPECT_TRUE(scriptedUi().allShown());
        scriptedUi().expect(QString::fromUtf8(c.onSaving));
        accept(f);
        EXPECT_EQ(assetsStored(), QStringLiteral("0"));
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(logged(), QString());
        // Sent back to the box its check refused; emptied there, the form closes without a word.
        if (!refusalOf(box(f, c.box)).isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), box(f, c.box));
            box(f, c.box)->clear();
        }
        f->Cier_frm();
        pump();
        // After a proper refusal there is nothing to delete. The clearing keeps a case that
        // wrongly stored something from failing the cases after it, since EXPECT lets the loop go
        // on.
        clearAssets();
        run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    }
}

// A code is settled against the assets: existing ones are not new, missing ones cannot be
// opened, and an article of another type is no asset.
TEST_F(FixedAssets, TheCodeIsSettledAgainstTheAssets)
{
    assets::stored("000003", "BALANZA");
    run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) select 'UNI', 'UNIDADES' "
                       "where not exists (select 1 from [TIPOARTI_PRIN] where tart_tar = 'UNI')"));
    // TBUS09 has the full six characters, so it is not filled up, and its prefix lets clearAssets
    // find it.
    run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'TBUS09', 'OTRO', "
                       "tart_rgt, 'UNI' from [TIPOARTI_PRIN] where tart_tar = 'UNI'"));
    Form* f = openAssets();
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("Bien de Uso Existente !!"));
    openRecord(f, QStringLiteral("Nuevo"), "Arti_trb", QStringLiteral("3"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Arti_trb")->text().isEmpty());
    EXPECT_FALSE(f->Datos()->isEnabled());

    scriptedUi().expect(QStringLiteral("Bien de Uso Inexistente !!"));
    // The search looks among assets, so an article of type UNI counts as missing. For the same
    // reason "Nuevo" accepts the code just below, and the clash comes out at the save.
    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("TBUS09"));
    EXPECT_TRUE(scriptedUi().allShown());
    // A missing code clears what was shown: value 0 and ten years from today.
    openRecord(f, QStringLiteral("Nuevo"), "Arti_trb", QStringLiteral("TBUS09"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Valo_trb")->text(), QStringLiteral("0,0000000000"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("prensa"));
    // Article codes are unique over every type.
    scriptedUi().expect(QStringLiteral("Código Existente en Otro Tipo de Artículo !!"));
    accept(f);
    // The one asset is still BALANZA, stored at the start; the refused save added none.
    EXPECT_EQ(assetsStored(), QStringLiteral("1"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // Seeing an asset is logged; seeing a missing one is not, and "Aceptar" in "Ver" writes nothing.
    openRecord(f, QStringLiteral("Ver"), "Arti_trb", QStringLiteral("3"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("BALANZA"));
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    scriptedUi().expect(QStringLiteral("Bien de Uso Inexistente !!"));
    openRecord(f, QStringLiteral("Ver"), "Arti_trb", QStringLiteral("4"));
    EXPECT_EQ(logged(), QStringLiteral("Ver|000003 - BALANZA"));
}

TEST_F(FixedAssets, ACounterGivesTheCodeAtTheSave)
{
    // The counter row is deleted first because SetUp does not touch it: a run that stopped at an
    // ASSERT would have left it behind. ulti_num is the last number used, so 4 makes the form
    // propose 5.
    run(QStringLiteral("delete from [NUMERADO_PRIN] where nume_num = 'TBUS'"));
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('TBUS', 'BIENES', 4)"));
    // nume_tdt names the counter, and this row is what links it to the type BUS.
    run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt, nume_tdt) "
                       "values ('ART', 'BUS', 'BIENES DE USO', 'TBUS')"));
    Form* f = openAssets();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    box(f, "Arti_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("000005"));
    EXPECT_TRUE(box(f, "Arti_trb")->isReadOnly());
    // Moving on to the name leaves the code box, which settles the proposed code and opens the
    // data area.
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("heladera"));
    // Another workstation takes 5 meanwhile: the save takes 6.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 5 where nume_num = 'TBUS'"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select arti_art from [ARTICULO_PRIN] where nomb_art = 'HELADERA'")),
              QStringLiteral("000006"));
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN] where nume_num = 'TBUS'")), QStringLiteral("6"));
    EXPECT_EQ(logged(), QStringLiteral("Nuevo|000006 - HELADERA"));
    // "Abrir" proposes the counter's last number and leaves the box free.
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("000006"));
    EXPECT_FALSE(box(f, "Arti_trb")->isReadOnly());

    // A number that no longer fits the code is told, never cut into another code.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 999998 where nume_num = 'TBUS'"));
    box(f, "Arti_trb")->clear();
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("999999"));
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("estufa"));
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 999999 where nume_num = 'TBUS'"));
    scriptedUi().expect(QStringLiteral("El Próximo Código 1000000 Excede los 6 Caracteres Admitidos !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where nomb_art = 'ESTUFA'")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    run(QStringLiteral("delete from [TIPODATO_PRIN] where area_tdt = 'ART' and tdat_tdt = 'BUS'"));
    // SetUp does not clear this table, so the counter row is removed here.
    run(QStringLiteral("delete from [NUMERADO_PRIN] where nume_num = 'TBUS'"));
}

// The type's start and final scripts run inside the save with the asset's key.
TEST_F(FixedAssets, TheTypeScriptsRunWithTheAssetsKey)
{
    // The scripts sit inside a single-quoted SQL text, so their own values are in double quotes;
    // INI and FIN in the result show that they are run as texts. Each script updates a row of the
    // asset by @Arti, so it has an effect if that row is already written: the article for the
    // first, the asset row for the second.
    run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_inic = "
                       "'update [ARTICULO_PRIN] set alte_art = \"INI\" where arti_rgt = @Arti', "
                       "proc_tar_fina = 'update [ARTICULO_BIEN] set deta_arb = \"FIN\" where arti_rgt = @Arti' "
                       "where tart_tar = 'BUS'"));
    Form* f = newAsset(QStringLiteral("8"), QStringLiteral("silla"));
    ASSERT_TRUE(f);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select a.alte_art || '|' || b.deta_arb from [ARTICULO_PRIN] a "
                               "join [ARTICULO_BIEN] b on b.arti_rgt = a.arti_rgt where a.arti_art = '000008'")),
              QStringLiteral("INI|FIN"));
}

// A save that fails part way leaves nothing written: the article, its rows and the work log go
// back together, and the form keeps its action and its data.
TEST_F(FixedAssets, AFailedSaveLeavesNothingWritten)
{
    // The final script is the one made to fail because by then the article and its rows are
    // written, so there is something to take back.
    run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_fina = 'update [ARTICULO_BIEN] set no_such_column = 1' "
                       "where tart_tar = 'BUS'"));
    Form* f = newAsset(QStringLiteral("9"), QStringLiteral("mesa"));
    ASSERT_TRUE(f);
    fill(f, "Valo_trb", QStringLiteral("100"));
    // Two messages come in this order: the server's error, with its own text, and then the form's
    // notice that nothing was recorded. The server text is expected in English.
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
        QStringLiteral("column \"no_such_column\" of relation \"articulo_bien\" does not exist"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    EXPECT_EQ(assetsStored(), QStringLiteral("0"));
    // assetsStored() counts main rows alone. This looks for the opposite remainder, an asset row
    // whose article was taken back.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_BIEN] b where not exists "
                               "(select 1 from [ARTICULO_PRIN] a where a.arti_rgt = b.arti_rgt)")),
              QStringLiteral("0"));
    EXPECT_EQ(logged(), QString());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("MESA"));
}

TEST_F(FixedAssets, AnularTogglesAndEliminarRemovesTheAssetUnlessInUse)
{
    const QString lathe = assets::stored("000001", "TORNO");
    const QString part = assets::stored("000002", "REPUESTO");
    // The lathe becomes the family of the part, so 000001 is in use and cannot be deleted while
    // 000002 is free. The reference lies in the part's own detail row and goes when the part is
    // deleted.
    run(QStringLiteral("update [ARTICULO_DETA] set arti_rgt_fami = %1 where arti_rgt = %2").arg(lathe, part));
    Form* f = openAssets();
    ASSERT_TRUE(f);

    const QString cancelled =
        QStringLiteral("select count(*) from [ARTICULO_PRIN] where arti_rgt = %1 and anul is not Null").arg(lathe);
    openRecord(f, QStringLiteral("Anular"), "Arti_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(cancelled), QStringLiteral("1"));
    // Opening a cancelled asset tells its state first; confirming "Anular" after that sets anul
    // back to Null.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Arti_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(cancelled), QStringLiteral("0")) << "a second cancellation restores it";

    // An asset another article refers to stays, and the refusal is no success.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas "
                                       "de Integridad Relacional (ARTICULO (FAMILIA)) !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Arti_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_BIEN] where arti_rgt = %1").arg(lathe)),
              QStringLiteral("1"));
    EXPECT_EQ(logged(), QString());
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));

    // The refused deletion left the form in "Eliminar" with the lathe, so the second deletion
    // starts from a newly opened form.
    f->Cier_frm();
    pump();
    f = openAssets();
    openRecord(f, QStringLiteral("Eliminar"), "Arti_trb", QStringLiteral("2"));
    accept(f);
    for (const char* t : {"ARTICULO_PRIN", "ARTICULO_BIEN", "ARTICULO_CONT", "ARTICULO_DETA", "ARTICULO_OBSE"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from [%1] where arti_rgt = %2").arg(QLatin1String(t), part)),
                  QStringLiteral("0"))
            << t;
    EXPECT_EQ(logged(), QStringLiteral("Eliminar|000002 - REPUESTO"));
}

// Saved production orders are handed to their own form, which closes at its first activation
// without a word.
TEST_F(FixedAssets, AProductionOrderOpenedInVerClosesAtOnce)
{
    // A second form stays open to show that closing the order takes nothing else with it: the
    // frame's list must hold just this one at the end.
    Form* other = openAssets();
    ASSERT_TRUE(other);
    // QPointer turns null when the form is destroyed, so the check at the end proves that it is
    // gone and not merely hidden, and no dangling pointer is read.
    QPointer<Form> order = newForm(QStringLiteral("FrmOPRD"));
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->windowTitle().startsWith(QStringLiteral("ÓRDENES DE PRODUCCIÓN")));
    // The boxes that identify the order are filled before the form is shown, since it closes on
    // its first activation and leaves no time for it afterwards.
    find<QLabel>(order, "Atcm_fij")->setText(QStringLiteral("OPA"));
    find<QLabel>(order, "Sucu_fij")->setText(QStringLiteral("1"));
    Sele_cbx(find<QComboBox>(order, "Tcom_cbx"), QStringLiteral("OPA"));
    find<QLineEdit>(order, "Emis_trb")->setText(QStringLiteral("0001"));
    find<QLineEdit>(order, "Oprd_trb")->setText(QStringLiteral("00000012"));
    Most_frm(order, QStringLiteral("HAE"), QString(), false, QStringLiteral("Ver"));
    pump();
    EXPECT_TRUE(order.isNull());
    EXPECT_EQ(frame->forms(), QList<Form*>{other});
}

} // namespace
} // namespace velmor::test
