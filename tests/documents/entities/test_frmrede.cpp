// Senders and destinations: entities of the types "REM" and "DES" kept by one form, one type
// per instance.
#include "core/literals.h"
#include "core/params.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace senders {

// The statement touches ENTIDADE_PRIN alone, yet the tests update the ENTIDADE_DETA row of the
// returned key straight away, so they count on the insert leaving a detail row behind as well.
int entity(const char* type, const char* code, const char* name)
{
    // Lite_txt supplies the quotes, as the placeholders have none. The three values go into one
    // arg call, which fills the places in a single pass, so a percent sign with a digit inside a
    // name is not taken for a place. The name is read as UTF-8 and may carry accents; type and
    // code are read as Latin-1.
    return Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values (%1, %2, %3) "
                                   "returning enti_rgt")
                        .arg(Lite_txt(QLatin1String(type)), Lite_txt(QLatin1String(code)),
                             Lite_txt(QString::fromUtf8(name))))
        .toInt();
}

} // namespace senders

// Starts each test from empty entity tables, the three types REM, DES and CLI, one market, two
// currencies and one cost centre. The keys of the market and the centre stay in members because
// the database gives them out and the expected rows must name them.
class Senders : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"ENTIDADE_PERF", "ENTIDADE_CARA", "ENTIDADE_PRIN", "ENTIDADE_DETA", "ENTIDADE_USUA",
                              "ENTIDADE_AVIS", "MERCADOS_PRIN", "MONEDAS_PRIN", "CENTCONT_PRIN", "NUMERADO_PRIN",
                              "TIPOENTI_PERF", "PERFILES_CATE", "PERFILES_PRIN", "CARACTER_SCAR", "CARACTER_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // Three types are taken out and put back by the next statement, so other rows of
        // TIPOENTI_PRIN stay. Putting them back fresh also rids them of scripts and counters that
        // an earlier test may have set on them.
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('REM', 'DES', 'CLI')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('REM', 'REMITENTES'), "
                           "('DES', 'DESTINOS'), ('CLI', 'CLIENTES')"));
        market = q(QStringLiteral("insert into [MERCADOS_PRIN] (merc_mer, nomb_mer) values ('I', 'INTERNO') "
                                  "returning merc_rgt"));
        run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES')"));
        centre = q(QStringLiteral("insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('C1', 'ADMINISTRACION') "
                                  "returning ccnt_rgt"));
        start({});
        // The market is given by its key and the currency by its code, the same way the detail row
        // keeps them in merc_rgt and mone_end.
        inicio().Merc_par = market;
        inicio().Mone_par = QStringLiteral("P");
    }
    void TearDown() override
    {
        // These defaults live outside the fixture object, so they are emptied here rather than
        // left to whichever test runs next.
        inicio().Merc_par.clear();
        inicio().Mone_par.clear();
        FormTest::TearDown();
    }
    // The entity's main and detail rows as the tests compare them.
    static QString stored(const QString& type, const QString& code)
    {
        // In SQL a Null joined with || makes the whole text Null, so the columns that may be Null
        // are replaced by a dash first. An entity that groups itself reads SELF, which spares the
        // caller from knowing its key. The three flags stand together without a bar, as in 000.
        // The inner join returns no row when the detail row is missing.
        return q(QStringLiteral(
                     "select e.nomb_ent || '|' || e.rest_ent || '|' || coalesce(d.ccte_end::text, '-') || '|' || "
                     "coalesce(d.cuit_end, '-') || '|' || coalesce(d.merc_rgt::text, '-') || '|' || "
                     "coalesce(d.mone_end, '-') || '|' || coalesce(d.ccnt_rgt::text, '-') || '|' || "
                     "case when d.enti_rgt_agru = e.enti_rgt then 'SELF' else coalesce(d.enti_rgt_agru::text, '-') "
                     "end || '|' || d.agru_end || d.agen_end || d.prec_end || '|' || coalesce(d.obse_end, '-') || "
                     "'|' || coalesce(d.deta_end, '-') "
                     "from [ENTIDADE_PRIN] e inner join [ENTIDADE_DETA] d on d.enti_rgt = e.enti_rgt "
                     "where e.tent_ent = %1 and e.enti_ent = %2")
                     .arg(Lite_txt(type), Lite_txt(code)));
    }
    static QString logged()
    {
        // Entries come in the order they were written, each as action, bar and text. With no
        // entries string_agg gives Null, which the tests compare with an empty string.
        return q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',' order by trab_trb) "
                                "from [TRABAJOS_PRIN]"));
    }
    static QTextEdit* detail(Form* f) { return find<QTextEdit>(f, "Deta_trb"); }
    QString market, centre;
};

// Follows one sender from an empty form to the stored rows and back to the screen. The script put
// into proc_ten_cntr divides by zero, so a save that ran it would fail; the save going through
// shows that it is left alone, while the opening and closing scripts leave their marks in dire_end
// and loca_end.
TEST_F(Senders, ANewSenderIsStoredWithItsDetailAndTypeScripts)
{
    // The type's scripts run inside the save with the record's key; older ones hold double
    // quotes for apostrophes.
    run(QStringLiteral("update [TIPOENTI_PRIN] set proc_ten_inic = 'update [ENTIDADE_DETA] set dire_end = \"INICIAL\" "
                       "where enti_rgt = @ENTI', proc_ten_fina = 'update [ENTIDADE_DETA] set loca_end = obse_end "
                       "where enti_rgt = @ENTI', proc_ten_cntr = 'select 1/0' where tent_ten = 'REM'"));
    // The menu code decides the type: RBCA brings up REM with process FRMREMI, and RDCA, in the
    // next test, DES with FRMDEST, both from the same form class.
    Form* f = openCode("RBCA", "FrmREDE");
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLabel>(f, "Tent_fij")->text(), QStringLiteral("REM"));
    EXPECT_EQ(f->process(), QStringLiteral("FRMREMI"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("REMITENTES (")));
    choose(f, QStringLiteral("Nuevo"));
    // Under Nuevo there is no stored record yet, so the alert button and the group that moves a
    // record to another type are both hidden.
    EXPECT_FALSE(find<QToolButton>(f, "Aler_acc")->isVisible());
    EXPECT_FALSE(find<QGroupBox>(f, "TenN_frm")->isVisible());
    // A numeric code is filled with zeros to four digits, 12 becoming 0012. The data area opens
    // after the code has been taken, and the typing below depends on it.
    enter(f, "Enti_trb", QStringLiteral("12"));
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0012"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A new code starts from the user's market and currency.
    EXPECT_EQ(Text_cbx(combo(f, "Merc_cbx")).trimmed(), QStringLiteral("INTERNO"));
    EXPECT_EQ(Text_cbx(combo(f, "Mone_cbx")).trimmed(), QStringLiteral("PESOS"));
    EXPECT_EQ(Text_cbx(combo(f, "TenN_cbx")).trimmed(), QStringLiteral("<NINGUNO>"));
    EXPECT_EQ(Text_cbx(combo(f, "Ccnt_cbx")).trimmed(), QStringLiteral("<NINGUNO>"));

    // The apostrophe checks that the name is quoted properly on its way into the statement. Name
    // and remark are stored in capitals, whereas the detail text further down keeps its case.
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("casa o'brien"));
    Sele_cbx(combo(f, "Ccnt_cbx"), centre);
    Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("D"));
    check(f, "Ccte_trb")->setChecked(true);
    type(f, QStringLiteral("Cuit_trb"), QStringLiteral("20-1234"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("depósito"));
    // In the type's scripts a double quote stands for an apostrophe, but the user's own text must
    // not go through that change: these quotes have to arrive in the table as typed, next to a
    // real apostrophe and an accented letter.
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Entrega el \"lunes\" a l'hôpital"));
    accept(f);
    EXPECT_TRUE(f->atRest());

    // The key is read back because the detail queries and the Enti_rgx check at the end need it,
    // and the form was given just the code.
    const QString key = q(QStringLiteral("select enti_rgt from [ENTIDADE_PRIN] where enti_ent = '0012'"));
    EXPECT_EQ(stored(QStringLiteral("REM"), QStringLiteral("0012")),
              QStringLiteral("CASA O'BRIEN|0|1|20-1234|%1|D|%2|SELF|000|DEPÓSITO|Entrega el \"lunes\" a l'hôpital")
                  .arg(market, centre));
    // DEPÓSITO in loca_end is copied from obse_end by the closing script, so that script must run
    // after the typed detail has been written. INICIAL in dire_end shows that the save does not
    // wipe what the opening script set.
    EXPECT_EQ(q(QStringLiteral("select dire_end || '|' || loca_end from [ENTIDADE_DETA] where enti_rgt = ") + key),
              QStringLiteral("INICIAL|DEPÓSITO"));
    // The second column holds the detail as HTML, where the double quotes are written as entities
    // and the apostrophe stays plain. The plain column was compared above through stored.
    EXPECT_TRUE(q(QStringLiteral("select deta_end_rtfs from [ENTIDADE_DETA] where enti_rgt = ") + key)
                    .contains(QStringLiteral("Entrega el &quot;lunes&quot; a l'hôpital")));
    // The day comes from the test clock and not from the machine's, and the validity runs from it
    // for ten years. The query needs no condition because this sender is the one entity in the
    // table.
    const QDate today = seams().now().date();
    EXPECT_EQ(q(QStringLiteral("select vali_ent_inic::date || '|' || vali_ent_fina::date from [ENTIDADE_PRIN]")),
              today.toString(Qt::ISODate) + QLatin1Char('|') + today.addYears(10).toString(Qt::ISODate));
    EXPECT_EQ(logged(), QStringLiteral("Nuevo|0012 - CASA O'BRIEN"));

    // Opened again it shows what it keeps, the detail as typed.
    openRecord(f, QStringLiteral("Ver"), "Enti_trb", QStringLiteral("12"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("CASA O'BRIEN"));
    EXPECT_EQ(box(f, "Cuit_trb")->text(), QStringLiteral("20-1234"));
    EXPECT_TRUE(check(f, "Ccte_trb")->isChecked());
    EXPECT_EQ(Text_cbx(combo(f, "Mone_cbx")).trimmed(), QStringLiteral("DOLARES"));
    EXPECT_EQ(Text_cbx(combo(f, "Ccnt_cbx")).trimmed(), QStringLiteral("ADMINISTRACION"));
    EXPECT_EQ(detail(f)->toPlainText(), QStringLiteral("Entrega el \"lunes\" a l'hôpital"));
    EXPECT_EQ(box(f, "Enti_rgx")->text(), key);
}

TEST_F(Senders, ADestinationIsRewrittenKeepingWhatOnlyTheEntityFormShows)
{
    // The CLI entity exists to be chosen as the grouping one. Its code 0001 means nothing without
    // its type, which is why the form asks for both.
    const int group = senders::entity("CLI", "0001", "AGRUPA");
    const int key = senders::entity("DES", "0003", "PUERTO");
    // Fills columns with values that tell what the save does to each. The address must come
    // through untouched, the three flags set to 1 are expected back as 000, and the old detail
    // must vanish from both its columns once it is cleared on the form.
    run(QStringLiteral("update [ENTIDADE_DETA] set dire_end = 'CALLE 1', agru_end = 1, agen_end = 1, prec_end = 1, "
                       "deta_end = 'viejo', deta_end_rtfs = '<p>viejo</p>', mone_end = 'P' where enti_rgt = %1")
            .arg(key));
    Form* f = openCode("RDCA", "FrmREDE");
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLabel>(f, "Tent_fij")->text(), QStringLiteral("DES"));
    EXPECT_EQ(f->process(), QStringLiteral("FRMDEST"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("DESTINOS (")));
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("3"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // isVisibleTo asks whether the group would show when the form does, so the answer does not
    // hang on the form itself being on screen.
    EXPECT_TRUE(find<QGroupBox>(f, "TenN_frm")->isVisibleTo(f));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("PUERTO"));
    EXPECT_EQ(detail(f)->toPlainText(), QStringLiteral("viejo"));
    // A stored Null market stays none; the defaults are for new codes only.
    EXPECT_EQ(Text_cbx(combo(f, "Merc_cbx")).trimmed(), QStringLiteral("<NINGUNO>"));

    // The type goes in first because the code is looked up within it. The name box serves both
    // steps: it shows CLIENTES after the type and then AGRUPA once the code 1 has been read as
    // 0001.
    enter(f, "Tent_trb_agru", QStringLiteral("cli"));
    EXPECT_EQ(box(f, "Nomb_trb_enti")->text(), QStringLiteral("CLIENTES"));
    enter(f, "Enti_trb_agru", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Enti_trb_agru")->text(), QStringLiteral("0001"));
    EXPECT_EQ(box(f, "Nomb_trb_enti")->text(), QStringLiteral("AGRUPA"));
    detail(f)->clear();
    accept(f);
    // The current account's box, read from Null and left as it was, keeps its Null.
    EXPECT_EQ(stored(QStringLiteral("DES"), QStringLiteral("0003")),
              QStringLiteral("PUERTO|0|-|-|-|P|-|%1|000|-|-").arg(group));
    // The emptied text is stored as Null in the HTML column too, not as the markup of an empty
    // document, and CALLE 1 shows that the save left the address alone.
    EXPECT_EQ(q(QStringLiteral("select dire_end || '|' || coalesce(deta_end_rtfs, 'NULL') from [ENTIDADE_DETA] "
                               "where enti_rgt = %1")
                    .arg(key)),
              QStringLiteral("CALLE 1|NULL"));

    // Reopened it shows its grouping entity; moved to another type it takes that type's next code
    // and keeps its key.
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0001', 'REMITENTES', 8)"));
    run(QStringLiteral("update [TIPOENTI_PRIN] set nume_ten = '0001' where tent_ten = 'REM'"));
    // The counter stands at 8, so its next number is 9, but this sender already has 0009. The move
    // has to step over it and take 0010.
    senders::entity("REM", "0009", "TOMADO A MANO");
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("3"));
    EXPECT_EQ(box(f, "Tent_trb_agru")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(box(f, "Enti_trb_agru")->text(), QStringLiteral("0001"));
    // Choosing a type here turns the save into a move: the record leaves DES and its old code 0003
    // is replaced by one from REM.
    Sele_cbx(combo(f, "TenN_cbx"), QStringLiteral("REM"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select tent_ent || enti_ent from [ENTIDADE_PRIN] where enti_rgt = %1").arg(key)),
              QStringLiteral("REM0010"));
    // The counter is left at the number really used, 10, not at 9, so the next new code does not
    // meet the taken ones again. The single detail row below shows that the move rewrites the row
    // and adds no second one.
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN]")), QStringLiteral("10"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_DETA] where enti_rgt = %1").arg(key)),
              QStringLiteral("1"));

    // A type without a counter gives the number after its highest code.
    const int next = senders::entity("DES", "0004", "ESTACION");
    // CLI now holds 0001 and 0007 and has no counter, so the expected code is 7 plus 1, or 0008;
    // the gap between 1 and 7 is not filled.
    senders::entity("CLI", "0007", "CLIENTE");
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("4"));
    Sele_cbx(combo(f, "TenN_cbx"), QStringLiteral("CLI"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select tent_ent || enti_ent from [ENTIDADE_PRIN] where enti_rgt = %1").arg(next)),
              QStringLiteral("CLI0008"));
}

// A form that opens a destination hands the type in the Tag; the type set-up is the menu's.
TEST_F(Senders, ATypeHandedByAnOpenerSetsTheFormUp)
{
    run(QStringLiteral("update [TIPOENTI_PRIN] set proc_ten_fina = 'update [ENTIDADE_DETA] set loca_end = ''FINAL'' "
                       "where enti_rgt = @ENTI' where tent_ten = 'DES'"));
    // The form is created without being opened, because the Tag has to be in place before open
    // reads it.
    Form* f = newForm(QStringLiteral("FrmREDE"));
    ASSERT_TRUE(f);
    find<QLabel>(f, "Tent_fij")->setProperty("Tag", QStringLiteral("DES"));
    open(f, QStringLiteral("BCA"), QString(), true, QStringLiteral("Nuevo"));
    EXPECT_EQ(find<QLabel>(f, "Tent_fij")->text(), QStringLiteral("DES"));
    // The Tag is emptied once read, so a later opening of the same form does not take the type
    // from it again.
    EXPECT_EQ(find<QLabel>(f, "Tent_fij")->property("Tag").toString(), QString());
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("DESTINOS (")));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // With no destination stored yet, the proposal starts at 0001.
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0001"));
    // What cannot be stored cannot be typed.
    const std::pair<const char*, int> widths[] = {
        {"Enti_trb", 5}, {"Nomb_trb", 64}, {"Cuit_trb", 13}, {"Obse_trb", 32}};
    // The limits sit on the boxes themselves, so a text too long is cut off while typing and does
    // not reach the server.
    for (const auto& [name, width] : widths)
        EXPECT_EQ(box(f, name)->maxLength(), width) << name;
    enter(f, "Enti_trb", QStringLiteral("1"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("aduana"));
    // The guarded pointer turns null if the form is deleted while closing. That lets the last
    // check accept either ending, deleted or just hidden, without touching a dead object.
    QPointer<Form> alive(f);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select e.tent_ent || e.enti_ent || '|' || d.loca_end from [ENTIDADE_PRIN] e "
                               "inner join [ENTIDADE_DETA] d on d.enti_rgt = e.enti_rgt")),
              QStringLiteral("DES0001|FINAL"));
    // Opened to confirm once, it closes after the confirmation.
    pump();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

TEST_F(Senders, ActionsOnCodesOfTheWrongStateAreTold)
{
    // Code 0002 is a sender in the table. Code 0005, stored under CLI, serves as the code that
    // does not exist, which holds only if the form looks within its own type.
    senders::entity("REM", "0002", "EXISTE");
    // Another type's code is no sender.
    senders::entity("CLI", "0005", "CLIENTE");
    Form* f = openCode("RBCA", "FrmREDE");
    ASSERT_TRUE(f);
    codeStatesAreTold(f, "Enti_trb", QStringLiteral("Entidad"), QStringLiteral("0002"), QStringLiteral("0005"));
    anularTwiceRestores(f, "Enti_trb", QStringLiteral("0002"), QStringLiteral("ENTIDADE_PRIN"));
}

// Goes through three refusals: one by the form before it writes, one by the server in the middle
// of the save, and one because another record depends on the entity. After each the form keeps its
// action, and neither the tables nor the log show a trace.
TEST_F(Senders, RefusedSavesWriteNothing)
{
    const int used = senders::entity("REM", "0004", "USADO");
    const int other = senders::entity("REM", "0006", "AGRUPADO");
    run(QStringLiteral("update [ENTIDADE_DETA] set enti_rgt_agru = %1 where enti_rgt = %2").arg(used).arg(other));
    // The closing script now raises an error, so a save gets as far as its last step and then
    // fails. The apostrophes are doubled because the script is itself inside an SQL text.
    run(QStringLiteral("update [TIPOENTI_PRIN] set proc_ten_fina = 'do $$ begin raise exception ''destino "
                       "rechazado''; end $$' where tent_ten = 'REM'"));
    Form* f = openCode("RBCA", "FrmREDE");
    ASSERT_TRUE(f);

    // A name is required.
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("7"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("sin nombre"));
    // Messages are announced before the action that raises them. The first refusal expects this
    // one alone: with the name missing the save stops before the failing script could run.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("SIN NOMBRE"));

    // A statement that fails inside the save undoes the whole of it; the form keeps its data.
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("nuevo"));
    // Two messages come in this order: the failure with the server's own words, then the notice
    // that nothing was recorded. The name is still in its box afterwards, so the user can try
    // again.
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("destino rechazado"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("NUEVO"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_PRIN] where enti_ent = '0007'")), QStringLiteral("0"));
    // The log entry belongs to the same save and goes back with it; a failed save must leave no
    // line in the log.
    EXPECT_EQ(logged(), QString());

    // An entity that groups another is not deleted, and no success is told.
    run(QStringLiteral("update [TIPOENTI_PRIN] set proc_ten_fina = null"));
    // A second form is opened for the deletions, since the first one still holds its unsaved
    // record 0007.
    Form* g = openCode("RBCA", "FrmREDE");
    ASSERT_TRUE(g);
    openRecord(g, QStringLiteral("Eliminar"), "Enti_trb", QStringLiteral("4"));
    // Sender 0004 is refused because 0006 names it in enti_rgt_agru. The other direction is free:
    // 0006 may go, although it points at 0004.
    scriptedUi().expect(QStringLiteral(
        "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (EXISTE COMO ENTIDAD AGRUPADORA) !!"));
    accept(g);
    EXPECT_EQ(g->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_PRIN] where enti_rgt = %1").arg(used)),
              QStringLiteral("1"));
    EXPECT_EQ(logged(), QString());
    // The grouped one is free to go, and its detail with it.
    openRecord(g, QStringLiteral("Eliminar"), "Enti_trb", QStringLiteral("6"));
    accept(g);
    EXPECT_TRUE(g->atRest());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_DETA] where enti_rgt = %1").arg(other)),
              QStringLiteral("0"));
    EXPECT_EQ(logged(), QStringLiteral("Eliminar|0006 - AGRUPADO"));
}

TEST_F(Senders, TheAlertImageOpensTheEntitysAlerts)
{
    // A sender and a destination share the code 0005, so the code alone would not tell them apart.
    // The opener must receive the key of the sender.
    const int key = senders::entity("REM", "0005", "TRANSPORTE");
    senders::entity("DES", "0005", "OTRO");
    QStringList opened;
    // Stands in for the alerts window and notes what it was asked for. It holds a reference to a
    // local list, so it is taken out again before the test ends; left in place it would write to a
    // list that is gone.
    lookupWindows().alerts = [&](const QString& kind, const QString& record, const QString& name) {
        opened << kind + QLatin1Char('|') + record + QLatin1Char('|') + name;
    };
    Form* f = openCode("RBCA", "FrmREDE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Ver"), "Enti_trb", QStringLiteral("0005"));
    find<QToolButton>(f, "Aler_acc")->click();
    lookupWindows().alerts = nullptr;
    EXPECT_EQ(opened, QStringList{QStringLiteral("ENTI|%1|TRANSPORTE").arg(key)});
    EXPECT_EQ(logged(), QStringLiteral("Ver|0005 - TRANSPORTE"));
}

// The side tabs of a sender: an admitted user, a profile of the type and a characteristic, stored
// in the one save, read back on "Abrir" and kept when it is written again.
TEST_F(Senders, TheSideTabsAreStoredWithTheSenderAndKept)
{
    const QString profile = q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('P1', "
                                             "'RUBRO') returning perf_rgt"));
    // The profile is tied to the type REM, and this tie is what puts it among the combos of a
    // sender.
    run(QStringLiteral("insert into [TIPOENTI_PERF] (tent_rgt, perf_rgt) select tent_rgt, %1 from [TIPOENTI_PRIN] "
                       "where tent_ten = 'REM'")
            .arg(profile));
    run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec) values (%1, 'FERR', 'FERRETERIA')")
            .arg(profile));
    const QString colour = q(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) values "
                                            "('COLO', 'COLOR', 'ENT') returning cara_rgt"));
    const QString red = q(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, "
                                         "'ROJO', 1) returning scar_rgt")
                              .arg(colour));
    // logIn adds ROSA to the candidates but also changes who is logged in, so the key of the
    // current user is kept before it and put back after it, together with the user code.
    const QString admin = par().Urgt_par;
    const QString rosa = QString::number(logIn(QStringLiteral("ROSA"), QStringLiteral("9")));
    par().Urgt_par = admin;
    par().Usua_par = QStringLiteral("ADMIN");
    // The fourth column carries the user's key as text, and a row is found by it and not by its
    // position. The row is looked up afresh each time, as reading a record may fill the list again
    // and leave old row pointers dead.
    const auto rosaRow = [&](Form* f) -> QTreeWidgetItem* {
        auto* list = find<QTreeWidget>(f, "Rest_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(3) == rosa)
                return list->topLevelItem(i);
        return nullptr;
    };
    // Puts the three side tables into one text. Each part lists its rows, so a row stored twice
    // would show up as a repeat, and a part with no rows makes the whole Null and the comparison
    // fail.
    const auto written = [] {
        return q(QStringLiteral(
            "select (select string_agg(e.rest_ent || '/' || u.usua_rgt || '/' || u.comp_enu || u.ccte_enu, ',') from "
            "[ENTIDADE_PRIN] e inner join [ENTIDADE_USUA] u on u.enti_rgt = e.enti_rgt) || '|' || "
            "(select string_agg(perf_rgt || '/' || cate_enp, ',') from [ENTIDADE_PERF]) || '|' || "
            "(select string_agg(scar_rgt || '/' || deta_enz, ',') from [ENTIDADE_CARA])"));
    };
    const QString expected = QStringLiteral("1/%1/11|%2/FERR|%3/OSCURO").arg(rosa, profile, red);

    Form* f = openCode("RBCA", "FrmREDE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("12"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("casa o'brien"));
    // Ticking the restriction is what brings the users into the list, so ROSA's row can be looked
    // for only after it.
    find<QCheckBox>(f, "Rest_trb")->click();
    ASSERT_TRUE(rosaRow(f));
    rosaRow(f)->setCheckState(0, Qt::Checked);
    Sele_cbx(find<QComboBox>(f, "Perf_cbx(1)"), QStringLiteral("FERR"));
    // Cara_trb holds the text of the option picked on the tab, so the tab is chosen before the
    // text is set.
    find<QTabBar>(f, "Scar_tab(1)")->setCurrentIndex(0);
    find<QLineEdit>(f, "Cara_trb")->setText(QStringLiteral("OSCURO"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(written(), expected);

    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("12"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(f, "Rest_trb")->isChecked());
    ASSERT_TRUE(rosaRow(f));
    EXPECT_EQ(rosaRow(f)->checkState(0), Qt::Checked);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Perf_cbx(1)")).text(), QStringLiteral("FERR"));
    EXPECT_EQ(find<QLineEdit>(f, "Cara_trb")->text(), QStringLiteral("OSCURO"));
    // Accepted without a change, the record must give the same text as before: no row lost and
    // none doubled.
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(written(), expected);

    // A text one character longer than its column is refused and changes nothing.
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("12"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    find<QLineEdit>(f, "Cara_trb")->clear();
    // The box itself takes the 256 characters and the limit of 255 is checked on accepting. The
    // message names characteristic and option, COLOR and ROJO, because the same box serves any
    // option. The row still reads OSCURO afterwards.
    type(f, QStringLiteral("Cara_trb"), QString(256, u'x'));
    scriptedUi().expect(QStringLiteral("COLOR - ROJO no Puede Tener Más de 255 Caracteres !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(written(), expected);
}

} // namespace
} // namespace velmor::test
