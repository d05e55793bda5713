// The special-report designer: the code it proposes, the whole definition it writes at a save,
// with the parameters numbered by their place, and the template it stores or removes.
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "lookups/FrmBUSQ.h"
#include "platform/workbook/workbook.h"
#include "reportfixtures.h"
#include "reports/FrmINFO.h"
#include "reports/FrmLINF.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Drives the FrmINFO form through its toolbars, boxes and lists, then reads the INFORMES_ tables
// with plain SQL to see what a save left in them. SetUp clears the reports and adds a user and a
// group, so that a test starts from no report and has someone to grant it to. step and param each
// fill one line of a panel, and rows flattens a query into one string to compare. Most tests go
// round in the same way: fill the panels, accept, read the tables, then open the record again and
// check that the form shows what was stored.
class Designer : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::clear();
        start({"USUARIOS_PRIN"});
        // The grants list is checked by row number against these two: the group has to be row 0
        // and PEDRO row 2, so another user or group added here can shift those rows.
        fixture::user({.code = "PEDRO", .name = "PEDRO PEREZ"});
        fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJA CENTRAL"));
    }
    // The actions are found by object name, which is the Spanish word itself. A fatal assertion in
    // a void helper ends the helper alone: the caller goes on, so a disabled action shows as this
    // failure and usually others after it.
    static void tool(Form* f, const char* bar, const QString& word)
    {
        QAction* a = find<QToolBar>(f, bar)->findChild<QAction*>(word);
        ASSERT_TRUE(a && a->isEnabled()) << bar << " " << word.toStdString();
        a->trigger();
        pump();
    }
    static void press(Form* f, const char* button)
    {
        find<QPushButton>(f, button)->click();
        pump();
    }
    // Adds one statement line: opens the panel as new, fills it, accepts it and closes it. Nothing
    // is written in the order box, which just gets the focus, so the line keeps the order the form
    // gives it.
    void step(Form* f, const QString& sheet, const QString& sql)
    {
        tool(f, "Proc_bar", QStringLiteral("Nuevo"));
        box(f, "Proc_dat_orde")->setFocus();
        pump();
        enter(f, "Proc_dat_hoja", sheet);
        find<QPlainTextEdit>(f, "Proc_dat_inst")->setPlainText(sql);
        press(f, "Proc_acc_ok");
        press(f, "Proc_acc_nok");
    }
    // Adds one parameter line. The content goes in before the kind because kind P brings a
    // template of its own into that box, which an empty content set later could wipe. The closing
    // press also discards a line that the accept refused.
    void param(Form* f, const QString& name, const QString& kind, const QString& content = {})
    {
        tool(f, "Para_bar", QStringLiteral("Nuevo"));
        enter(f, "Para_dat_nomb", name);
        box(f, "Para_dat_inic")->setText(content);
        enter(f, "Para_dat_tipo", kind);
        press(f, "Para_acc_ok");
        press(f, "Para_acc_nok");
    }
    // Fields are joined by "|" and rows by " / ", with a Null shown as an empty field. A query
    // that fails to open gives the same empty string as one without rows.
    static QString rows(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << rs.text(i);
            out << r.join(QLatin1Char('|'));
        }
        return out.join(QStringLiteral(" / "));
    }
};

// The code proposed is one past the highest, not the first one free: with 0011 alone stored, Nuevo
// offers 0012 although 0001 to 0010 are unused. The other actions propose the highest itself, or
// 0000 when there is no report.
TEST_F(Designer, ProposesTheNextCodeAndTheNewestForOtherActions)
{
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Info_trb")->text(), QStringLiteral("0001"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Info_trb")->text(), QStringLiteral("0000"));
    scriptedUi().expect(QStringLiteral("Informe Inexistente !!"));
    enter(f, "Info_trb", QStringLiteral("0000"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->Datos()->isEnabled());

    report::write({.code = "0011", .name = "UNO", .steps = {"SELECT 1"}});
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Info_trb")->text(), QStringLiteral("0012"));
    choose(f, QStringLiteral("Ver"));
    EXPECT_EQ(box(f, "Info_trb")->text(), QStringLiteral("0011"));
    // Typed as a number, read as its four digits.
    enter(f, "Info_trb", QStringLiteral("11"));
    EXPECT_EQ(box(f, "Info_trb")->text(), QStringLiteral("0011"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("UNO"));
    EXPECT_EQ(find<QTreeWidget>(f, "Proc_lvw")->topLevelItemCount(), 1);
}

// The first of three parameters is deleted before the save, so SUCURSAL, entered second, is stored
// as 0001 and RUBROS, entered third, as 0002. The #0002 inside the statement is not renumbered
// with them: it is stored as it was typed.
TEST_F(Designer, ASaveWritesTheWholeDefinitionWithParametersNumberedByTheirPlace)
{
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Info_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    enter(f, "Nomb_trb", QStringLiteral("ventas del mes"));
    step(f, QStringLiteral("0"), QStringLiteral("select nom from rep_t where cod = 'a1' and imp > #0002  "));
    param(f, QStringLiteral("desde"), QStringLiteral("F"));
    param(f, QStringLiteral("sucursal"), QStringLiteral("C"), QStringLiteral("O'HARA"));
    param(f, QStringLiteral("rubros"), QStringLiteral("P"));
    // X is no parameter kind, so accepting it adds no line: four tries leave three lines.
    param(f, QStringLiteral("mal"), QStringLiteral("X"));
    EXPECT_EQ(find<QTreeWidget>(f, "Para_lvw")->topLevelItemCount(), 3);
    auto* params = find<QTreeWidget>(f, "Para_lvw");
    params->setCurrentItem(params->topLevelItem(0));
    params->topLevelItem(0)->setSelected(true);
    tool(f, "Para_bar", QStringLiteral("Eliminar"));
    auto* users = find<QTreeWidget>(f, "Usua_lvw");
    // Groups first, then users, by name.
    ASSERT_EQ(users->topLevelItemCount(), 3);
    EXPECT_EQ(users->topLevelItem(0)->text(0), QStringLiteral("CAJA CENTRAL"));
    QTreeWidgetItem* pedro = users->topLevelItem(2);
    // The item keeps the code in its user data while its text is for reading. Checking the code
    // first makes sure that the row about to be ticked is the one the stored grant is compared
    // with.
    ASSERT_EQ(pedro->data(0, Qt::UserRole).toString(), QStringLiteral("PEDRO"));
    pedro->setCheckState(0, Qt::Checked);
    auto* macros = find<QTreeWidget>(f, "Macr_lvw");
    // A macro's number is its row counted from one: typed on row index 2, ZERN is stored as 0003.
    // The keys go to the list itself and land in its current row, so the row has to be made
    // current first.
    ASSERT_EQ(macros->topLevelItemCount(), 4);
    macros->setCurrentItem(macros->topLevelItem(2));
    QTest::keyClicks(macros, QStringLiteral("ZERN"));
    accept(f);

    EXPECT_EQ(rows("select nomb_inf, acce_inf from [INFORMES_PRIN]"), QStringLiteral("VENTAS DEL MES|0"));
    EXPECT_EQ(rows("select count(*), max(long_ind_tota) from [INFORMES_DETA]"), QStringLiteral("1|A"));
    // Stored upper-cased with its apostrophes as double quotes; the sheet at least 1.
    EXPECT_EQ(rows("select secu_ini, hoja_ini, sqls_ini from [INFORMES_PROC]"),
              QStringLiteral("0001|1|SELECT NOM FROM REP_T WHERE COD = \"A1\" AND IMP > #0002"));
    // O'HARA comes out as O"HARA with its order field empty, since it is no choice list. RUBROS
    // was given no content and still has the template of kind P, upper-cased like other contents,
    // while its order field keeps xxx1_xxx in lower case.
    EXPECT_EQ(
        rows("select secu_inp, nomb_inp, tipo_inp, cont_inp, pint_inp_pord from [INFORMES_PARA] order by secu_inp"),
        QStringLiteral("0001|SUCURSAL|C|O\"HARA| / 0002|RUBROS|P|NOT (\"\")##XXX2_XXX##|xxx1_xxx"));
    EXPECT_EQ(rows("select usua_inu from [INFORMES_USUA]"), QStringLiteral("PEDRO"));
    EXPECT_EQ(rows("select secu_inm, macr_inm from [INFORMES_MACR]"), QStringLiteral("0003|ZERN"));
    EXPECT_EQ(rows("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'"), QStringLiteral("1"));

    // Opened again it shows what was stored, apostrophes back.
    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("0001"));
    EXPECT_EQ(find<QTreeWidget>(f, "Proc_lvw")->topLevelItem(0)->text(2),
              QStringLiteral("SELECT NOM FROM REP_T WHERE COD = 'A1' AND IMP > #0002"));
    EXPECT_EQ(users->topLevelItem(2)->checkState(0), Qt::Checked);
    // Stored as 0003, the macro still comes back in row 0, without blank rows for the places
    // before it. It joins the four rows of a new report, which makes five.
    EXPECT_EQ(macros->topLevelItem(0)->text(0), QStringLiteral("ZERN"));
    EXPECT_EQ(macros->topLevelItemCount(), 5);
}

// A column's letter is upper-cased as typed: a letter without a capital of its own ("ß") stays,
// so that a column that fills its box is written to the line and stored whole, and opened again
// and accepted it is the same.
TEST_F(Designer, AColumnThatFillsItsBoxIsStoredAsItShows)
{
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Info_trb", QStringLiteral("1"));
    enter(f, "Nomb_trb", QStringLiteral("columnas"));
    step(f, QStringLiteral("1"), QStringLiteral("SELECT 1"));
    auto* grid = find<QTableWidget>(f, "Colu_hoj");
    tool(f, "Colu_bar", QStringLiteral("Nuevo"));
    // Upper-casing the whole string would turn "ß" into "SS", so "aaß" would become "AASS", four
    // characters where three were typed. The check right after the entry catches this before the
    // line or the table is involved.
    enter(f, "Colu_dat(0)", QStringLiteral("aaß"));
    EXPECT_EQ(box(f, "Colu_dat(0)")->text(), QStringLiteral("AAß"));
    enter(f, "Colu_dat(1)", QStringLiteral("calle"));
    enter(f, "Colu_dat(4)", QStringLiteral("20"));
    press(f, "Colu_acc_ok");
    press(f, "Colu_acc_nok");
    // One column makes two grid rows: its data is in row 1, not row 0.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cellText(grid, 1, 0), QStringLiteral("AAß"));
    accept(f);
    EXPECT_EQ(rows("select colu_inc, nomb_inc from [INFORMES_COLU]"), QStringLiteral("AAß|CALLE"));

    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("0001"));
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setCurrentCell(1, 0);
    tool(f, "Colu_bar", QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Colu_dat(0)")->text(), QStringLiteral("AAß"));
    press(f, "Colu_acc_ok");
    EXPECT_EQ(cellText(grid, 1, 0), QStringLiteral("AAß"));
    press(f, "Colu_acc_nok");
    accept(f);
    EXPECT_EQ(rows("select colu_inc, nomb_inc from [INFORMES_COLU]"), QStringLiteral("AAß|CALLE"));
}

// A parameter stored with a name longer than the name box takes (an imported one, within its
// column) and a choice list with orders longer than their boxes open whole in the parameter
// panel: the width changed, " V" takes the line, an untouched line is taken as it was read, and
// the save stores both as they stand. A name typed is still held to the box's own length.
TEST_F(Designer, AStoredParameterLongerThanItsBoxesOpensWholeAndIsStoredAsItStands)
{
    const QString name = QStringLiteral("IMPORTE MINIMO DE LAS FACTURAS DE VENTAS DEL MES");
    const QString first = QStringLiteral("CODIGO_DEL_ARTICULO_"), second = QStringLiteral("NOMBRE_DEL_ARTICULO_1");
    // The length matters: the name box takes 32 characters, as the typing further down shows, so a
    // name of 48 can be shown whole only if the panel makes room for it.
    ASSERT_EQ(name.size(), 48);
    report::write({.code = "0001", .name = "IMPORTADO", .steps = {"SELECT 1"}, .params = {{name, "C"}}});
    ASSERT_TRUE(
        Grab_prm(QStringLiteral("insert into [INFORMES_PARA] (info_inp, secu_inp, nomb_inp, tipo_inp, "
                                "anch_inp, cont_inp, pint_inp_sent, pint_inp_pord, pint_inp_sord, pint_inp_titu) "
                                "values ('0001', '0002', 'RUBRO', 'P', 10, 'B', 'select a, b from t', $1, $2, "
                                "'<Código|<Descripción')"),
                 {first, second}));
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    auto* params = find<QTreeWidget>(f, "Para_lvw");
    auto* panel = find<QWidget>(f, "Para_act");
    ASSERT_EQ(params->topLevelItemCount(), 2);
    const auto cells = [&](int row) {
        QStringList out;
        for (int c = 0; c < params->columnCount(); ++c)
            out << params->topLevelItem(row)->text(c);
        return out;
    };

    params->setCurrentItem(params->topLevelItem(0));
    tool(f, "Para_bar", QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Para_dat_nomb")->text(), name);
    enter(f, "Para_dat_anch", QStringLiteral("12"));
    press(f, "Para_acc_ok");
    // isHidden tells whether the panel itself was hidden, whatever tab is in front, so it can be
    // asked without bringing the parameters' tab forward. Accepting an opened line closes the
    // panel without the second button.
    EXPECT_TRUE(panel->isHidden()) << "the line is taken";
    EXPECT_EQ(params->topLevelItem(0)->text(0), name);
    EXPECT_EQ(params->topLevelItem(0)->text(2), QStringLiteral("12"));

    const QStringList read = cells(1);
    params->setCurrentItem(params->topLevelItem(1));
    tool(f, "Para_bar", QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Para_dat_ordp")->text(), first);
    EXPECT_EQ(box(f, "Para_dat_ords")->text(), second);
    press(f, "Para_acc_ok");
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(cells(1), read) << "an untouched line is written back as it was read";

    tool(f, "Para_bar", QStringLiteral("Nuevo"));
    // The same box has just shown 48 characters, so the room made for a stored name must be gone
    // again for a new one: of 40 letters typed, 32 stay. The cancel that follows keeps this line
    // out of the save.
    type(f, QStringLiteral("Para_dat_nomb"), QString(40, u'X'));
    EXPECT_EQ(box(f, "Para_dat_nomb")->text(), QString(32, u'X'));
    press(f, "Para_acc_nok");

    accept(f);
    EXPECT_EQ(rows("select secu_inp, nomb_inp, anch_inp, cont_inp, pint_inp_pord, pint_inp_sord from "
                   "[INFORMES_PARA] order by secu_inp"),
              QStringLiteral("0001|%1|12||| / 0002|RUBRO|10|B|%2|%3").arg(name, first, second));
}

// Three saves of one report follow each other: one with a file chosen, one that leaves the picture
// alone, and one after the removal. The stored bytes are compared whole with the file's, so a
// template that was converted or cut would show.
TEST_F(Designer, TheTemplateChosenIsStoredAndItsRemovalClearsIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("modelo.xlsx"));
    ASSERT_TRUE(workbook::Workbook::blank().save(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    report::write({.code = "0003", .name = "TRES", .steps = {"SELECT 1"}});

    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("3"));
    scriptedSeams().expect(QStringLiteral("open"), file);
    static_cast<FrmINFO*>(f)->Plnt_trb_DblClick();
    accept(f);
    EXPECT_EQ(Abre_prm(QStringLiteral("select xlts_ind from [INFORMES_DETA]"), {}).field(0).toByteArray(), bytes);

    // Saved again without touching the picture, the template stays.
    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("3"));
    EXPECT_TRUE(find<QLabel>(f, "Plnt_trb")->property("Plantilla").toBool());
    accept(f);
    EXPECT_EQ(Abre_prm(QStringLiteral("select xlts_ind from [INFORMES_DETA]"), {}).field(0).toByteArray(), bytes);

    // The removal has to leave a Null in the column: an empty value would not be counted by the
    // query below.
    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("3"));
    press(f, "Plnt_acc");
    accept(f);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_DETA] where xlts_ind is null")),
              QStringLiteral("1"));
}

// Anular is a toggle: the first run fills anul, and the second, after telling that the report is
// cancelled, empties it again. Neither touches the parameters. The deletion then has to clear the
// main row and its dependent tables alike.
TEST_F(Designer, CancellingTogglesAndDeletingRemovesEveryTable)
{
    report::write(
        {.code = "0005", .name = "CINCO", .steps = {"SELECT 1"}, .params = {{"P", "C"}}, .grants = {"PEDRO"}});
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Anular"), "Info_trb", QStringLiteral("5"));
    accept(f);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_PRIN] where anul is not null")),
              QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Info_trb", QStringLiteral("5"));
    accept(f);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_PRIN] where anul is null")), QStringLiteral("1"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [INFORMES_PARA]")), QStringLiteral("1"));

    openRecord(f, QStringLiteral("Eliminar"), "Info_trb", QStringLiteral("5"));
    accept(f);
    // The report was written with a statement, a parameter and a grant so that there is something
    // to delete in their tables; otherwise a count of 0 would prove nothing.
    for (const char* t : {"INFORMES_PRIN", "INFORMES_DETA", "INFORMES_PROC", "INFORMES_PARA", "INFORMES_USUA"})
        EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), QStringLiteral("0"))
            << t;
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// A seeded report has no accessibility and only its plain help: it is offered, shows its help,
// and a designer save keeps that help.
TEST_F(Designer, ASeededReportIsOfferedAndKeepsItsHelp)
{
    report::write(
        {.code = "0004", .name = "SEMBRADO", .steps = {"SELECT 1"}, .params = {{"DESDE", "F"}}, .grants = {"PEDRO"}});
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set acce_inf = Null")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_DETA] set deta_ind_rtfs = Null, long_ind_tota = Null, "
                                        "deta_ind = 'Línea \"uno\"' || chr(10) || 'Línea <2>'")));
    const QString admin = par().Urgt_par;
    // The session takes PEDRO's key so that the report is offered through his grant and not
    // through the rights of the user who started the session. The key is put back before the
    // designer is opened.
    par().Urgt_par = q(QStringLiteral("select usua_rgt from [USUARIOS_PRIN] where usua_usu = 'PEDRO'"));
    Abre_prs(QStringLiteral("TG"));
    pump();
    Form* runner = currentForm(QStringLiteral("FrmLINF"));
    ASSERT_TRUE(runner);
    auto* reports = find<QComboBox>(runner, "Info_cbx");
    ASSERT_EQ(reports->count(), 1);
    reports->setCurrentIndex(0);
    static_cast<FrmLINF*>(runner)->Most_par();
    EXPECT_TRUE(find<QGroupBox>(runner, "Deta_frm")->isVisibleTo(runner));
    // The "<2>" and the line break tell how the help was loaded: taken as HTML, the first would
    // vanish as an unknown tag and the second would shrink to a blank. The stored double quotes
    // are shown as apostrophes.
    EXPECT_EQ(find<QTextEdit>(runner, "Deta_trb")->toPlainText(), QStringLiteral("Línea 'uno'\nLínea <2>"));

    par().Urgt_par = admin;
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Info_trb", QStringLiteral("4"));
    // No total length stored shows as automatic.
    EXPECT_TRUE(find<QRadioButton>(f, "Long_trb_tota(0)")->isChecked());
    EXPECT_FALSE(find<QRadioButton>(f, "Long_trb_tota(1)")->isChecked());
    accept(f);
    // Accepted as it was shown, it keeps its help as seeded and no accessibility, as it was.
    EXPECT_EQ(q(QStringLiteral("select deta_ind from [INFORMES_DETA]")), QStringLiteral("Línea 'uno'\nLínea <2>"));
    // Two dashes mean that both columns are Null. The number is cast to text because coalesce
    // needs both its values to be of one type.
    EXPECT_EQ(q(QStringLiteral("select coalesce(deta_ind_rtfs, '-') || coalesce(acce_inf::text, '-') from "
                               "[INFORMES_PRIN], [INFORMES_DETA]")),
              QStringLiteral("--"));
}

// "+" in the kind box lists the parameter kinds the environment names (the area's title row is
// no kind), and the kind picked is taken as if typed: "P" brings its choice-list template.
TEST_F(Designer, ThePlusKeyInTheKindBoxOffersTheParameterKinds)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [TIPODATO_PRIN]")));
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values "
                                "('TDT', '*', 'TIPOS DE DATO DE PARÁMETROS DE INFORMES'), ('TDT', 'C', 'TEXTO'), "
                                "('TDT', 'D', 'TEXTO CON BÚSQUEDA'), ('TDT', 'N', 'NÚMERO'), ('TDT', 'F', 'FECHA'), "
                                "('TDT', 'P', 'LISTA DE ELECCIÓN'), ('UNI', 'KG', 'KILOGRAMO')")));
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Info_trb", QStringLiteral("1"));
    tool(f, "Para_bar", QStringLiteral("Nuevo"));
    QLineEdit* kind = box(f, "Para_dat_tipo");
    kind->setFocus(Qt::OtherFocusReason);
    pump();

    QStringList listed;
    bool shown = false;
    // The key press further down does not return while the dialog is open, so what the user does
    // inside it must be handed over beforehand. An assertion that fails in here leaves just this
    // function; shown proves afterwards that it was reached.
    scriptedSeams().duringModal = [&](QDialog* d) {
        shown = true;
        auto* w = d->findChild<FrmBUSQ*>();
        ASSERT_TRUE(w);
        auto* phrase = find<QLineEdit>(w, "Fras_trb");
        phrase->setFocus(Qt::OtherFocusReason);
        phrase->setText(QStringLiteral("*"));
        QTest::keyClick(phrase, Qt::Key_Return);
        auto* list = find<QTreeWidget>(w, "Busq_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            listed << list->topLevelItem(i)->text(0).trimmed();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).trimmed() == QLatin1String("P"))
                list->setCurrentItem(list->topLevelItem(i));
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Return);
    };
    scriptedSeams().expect("modal", "1");
    QTest::keyClick(kind, Qt::Key_Plus, Qt::NoModifier);
    pump();
    // The function holds references to local variables of this test, so it must not stay behind
    // when they are gone.
    scriptedSeams().duringModal = nullptr;
    ASSERT_TRUE(shown);
    // The order is that of the names, not of the codes: FECHA, LISTA, NÚMERO, TEXTO, TEXTO CON
    // BÚSQUEDA. KG is missing because it belongs to another area.
    EXPECT_EQ(listed, (QStringList{"F", "P", "N", "C", "D"}));
    EXPECT_EQ(kind->text(), QStringLiteral("P"));
    EXPECT_EQ(QApplication::focusWidget(), kind);

    // Leaving the kind box is what applies the kind, so the focus has to move before the template
    // can be looked for. The box shows it with apostrophes and in lower case; a save stores it
    // with double quotes and in capitals.
    box(f, "Para_dat_anch")->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(box(f, "Para_dat_inic")->text(), QStringLiteral("NOT ('')##xxx2_xxx##"));
    EXPECT_FALSE(find<QGroupBox>(f, "Pint_frm")->isHidden());
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// The lists' keys run their panel as its bar does: Insert "Nuevo", Enter "Abrir", Delete
// "Eliminar"; on the statements' tab Ctrl+N, Ctrl+A and Ctrl+E do the same from anywhere.
TEST_F(Designer, TheListsKeysAndTheStatementsTabsShortcutsDriveTheirPanels)
{
    Form* f = openCode("YOB", "FrmINFO");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Info_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    auto* tabs = find<QTabWidget>(f, "Detalle");
    // For each list: its panel, a box that must hold something once a line is opened, the button
    // that closes the panel, and the tab it is on. The tab also decides which helper adds the
    // line.
    struct Case {
        const char *list, *panel, *first, *second;
        int tab;
    };
    for (const Case& c : {Case{"Proc_lvw", "Proc_act", "Proc_dat_orde", "Proc_acc_nok", 0},
                          Case{"Para_lvw", "Para_act", "Para_dat_nomb", "Para_acc_nok", 1}}) {
        SCOPED_TRACE(c.list);
        tabs->setCurrentIndex(c.tab);
        pump();
        auto* list = find<QTreeWidget>(f, c.list);
        auto* panel = find<QWidget>(f, c.panel);
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Insert);
        pump();
        ASSERT_FALSE(panel->isHidden()) << "Insert opens the panel";
        press(f, c.second);
        if (c.tab == 0)
            step(f, QStringLiteral("1"), QStringLiteral("SELECT 1"));
        else
            param(f, QStringLiteral("desde"), QStringLiteral("F"));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Return);
        pump();
        ASSERT_FALSE(panel->isHidden()) << "Enter opens the line";
        EXPECT_FALSE(box(f, c.first)->text().isEmpty()) << "with its values";
        press(f, c.second);
        list->setFocus(Qt::OtherFocusReason);
        list->topLevelItem(0)->setSelected(true);
        QTest::keyClick(list, Qt::Key_Delete);
        pump();
        EXPECT_EQ(list->topLevelItemCount(), 0) << "Delete removes the selected lines";
    }

    tabs->setCurrentIndex(0);
    pump();
    auto* steps = find<QTreeWidget>(f, "Proc_lvw");
    auto* panel = find<QWidget>(f, "Proc_act");
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box(f, "Nomb_trb"), Qt::Key_N, Qt::ControlModifier);
    pump();
    ASSERT_FALSE(panel->isHidden()) << "Ctrl+N opens the statements' panel";
    enter(f, "Proc_dat_hoja", QStringLiteral("2"));
    find<QPlainTextEdit>(f, "Proc_dat_inst")->setPlainText(QStringLiteral("SELECT 2"));
    press(f, "Proc_acc_ok");
    press(f, "Proc_acc_nok");
    ASSERT_EQ(steps->topLevelItemCount(), 1);
    steps->setCurrentItem(steps->topLevelItem(0));
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    // In a line edit Ctrl+A normally selects the text. Here it has to open the statement although
    // the focus is in the name box. It works on the current line, whereas Ctrl+E works on the
    // selected ones.
    QTest::keyClick(box(f, "Nomb_trb"), Qt::Key_A, Qt::ControlModifier);
    pump();
    ASSERT_FALSE(panel->isHidden()) << "Ctrl+A opens the current statement";
    EXPECT_EQ(find<QPlainTextEdit>(f, "Proc_dat_inst")->toPlainText(), QStringLiteral("SELECT 2"));
    press(f, "Proc_acc_nok");
    steps->topLevelItem(0)->setSelected(true);
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box(f, "Nomb_trb"), Qt::Key_E, Qt::ControlModifier);
    pump();
    EXPECT_EQ(steps->topLevelItemCount(), 0) << "Ctrl+E removes the selected statements";

    // On another tab they do not reach the statements.
    step(f, QStringLiteral("1"), QStringLiteral("SELECT 3"));
    tabs->setCurrentIndex(1);
    pump();
    // The line is selected on purpose: if the shortcut reached the statements from this tab it
    // would have a line to remove, so a count of 1 means that it did not.
    steps->topLevelItem(0)->setSelected(true);
    box(f, "Nomb_trb")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box(f, "Nomb_trb"), Qt::Key_E, Qt::ControlModifier);
    pump();
    EXPECT_EQ(steps->topLevelItemCount(), 1);
}

} // namespace
} // namespace velmor::test
