// The charge catalogue opened for real from its menu codes: a charge with every page saved and
// read back, the columns the screen does not show kept, the supplies mode with its code
// proposal, stock and supplier prices, the refused deletes and the saves that write nothing.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "masters/FrmCARG.h"
#include "masters/fixtures.h"
#include "masters/logic/tariff.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace fx = fixture;

// Drives the real form through its keys and lists and then checks the tables with SQL. A test
// usually goes openCode, choose an action, enter a code, type into boxes and cells, accept, and
// then q for what was stored. Messages have to be scripted before the step that shows them.
class Charges : public FormTest {
protected:
    // The form fills its grids from these master rows, so they must exist before openCode. The
    // tables are emptied first because many checks count whole tables or read them without a where
    // clause.
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t :
             {"TRABAJOS_PRIN", "CARGOS_PRIN",   "CARGOS_DETA",   "CARGOS_OBRA",   "CARGOS_PLAN",   "CARGOS_PACI",
              "CARGOS_PROF",   "CARGOS_ESTR",   "CARGOS_COST",   "CARGOS_REQU",   "OBRASOCI_PRIN", "OBRASOCI_DETA",
              "OBRASOCI_PLAN", "PROFESIO_PRIN", "COSTCARG_PRIN", "UNIDCARG_PRIN", "ALMACENE_PRIN", "ENTIDADE_PRIN",
              "ARTICULO_PRIN", "ARTICULO_DETA", "ARTICULO_PREC", "EXISTENC_PRIN", "CONTRATO_CARG", "ARANCELA_CARG",
              "DIAGNOST_CARG", "PRACTICA_CARG", "PRACTICA_PRIN", "TIPOCIRU_CONS", "PLAZAS_PRIN",   "TURNOS_CARG",
              "TICKETS_CARG",  "USUARIOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // The round trip expects this user's code in altabaja of the saved charge.
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        // The last argument marks a type as kept in stock. Of these three only M is, and the
        // supplies mode takes such types alone into account when it proposes a code.
        fx::chargeType(QStringLiteral("P"), QStringLiteral("PRACTICA"), false);
        fx::chargeType(QStringLiteral("M"), QStringLiteral("MEDICAMENTO"), true);
        fx::chargeType(QStringLiteral("O"), QStringLiteral("OTROS"), false);
        // A new charge gets a mirror article whose type follows its own: the tests find PRA for a
        // charge of type P and MED for one of type M.
        for (const char* t : {"PRA", "MED", "OTR"})
            fx::articleType(QLatin1String(t), QLatin1String(t));
        // The two active coverages differ on purpose. AMBITO is priced as a whole and has limits,
        // so its row takes the monthly and yearly maxima; BIENESTAR is priced per plan, has a row
        // for B1 and another for B2, and takes no maxima.
        ambito = fx::coverage({.code = QStringLiteral("A"), .name = QStringLiteral("AMBITO"), .limits = true});
        bienestar = fx::coverage({.code = QStringLiteral("B"), .name = QStringLiteral("BIENESTAR"), .perPlan = true});
        fx::plan(bienestar, QStringLiteral("B1"));
        fx::plan(bienestar, QStringLiteral("B2"));
        // Two cancelled coverages, one priced whole and one per plan, which the round trip checks
        // are left out of each list. DISUELTA has a plan because without one it would have no row
        // to leave out.
        fx::coverage({.code = QStringLiteral("C"), .name = QStringLiteral("CERRADA"), .cancelled = true});
        const int disuelta = fx::coverage(
            {.code = QStringLiteral("D"), .name = QStringLiteral("DISUELTA"), .perPlan = true, .cancelled = true});
        fx::plan(disuelta, QStringLiteral("D1"));
        perez = fx::professional(QStringLiteral("P1"), QStringLiteral("PEREZ"));
        insumos = fx::costFactor(QStringLiteral("INS"), QStringLiteral("INSUMOS"), 1);
        fx::chargeUnit(QStringLiteral("G"), QStringLiteral("GALENO"));
        central = fx::warehouse(QStringLiteral("CENT"), QStringLiteral("CENTRAL"));
        // PRO makes this entity a supplier. The one below keeps the fixture's default type, and
        // its prices must stay out of the supplier list.
        drogueria = fx::entity(QStringLiteral("PRV1"), QStringLiteral("DROGUERIA"), QStringLiteral("PRO"));
        cliente = fx::entity(QStringLiteral("CLI1"), QStringLiteral("CLIENTE"));
    }

    // The form's control of the name.
    template <class T = QLineEdit>
    static T* ctl(FrmCARG* f, const char* name)
    {
        return find<T>(f, QLatin1String(name));
    }
    static QTableWidget* grid(FrmCARG* f, const char* name) { return ctl<QTableWidget>(f, name); }
    static QTreeWidget* tree(FrmCARG* f, const char* name) { return ctl<QTreeWidget>(f, name); }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    // Reads the literal as UTF-8, so that accented text in a statement reaches the database
    // unchanged.
    static QString q(const char* sql) { return Rspt_sql(QString::fromUtf8(sql)); }
    // The assertion leaves run() alone and not the test that called it: after a failed statement
    // the failure is recorded and the test goes on.
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

    // Opens the form the way the menu does, lets the pending events run and then takes the current
    // FrmCARG. A wrong or missing form is recorded as a non-fatal failure and gives null, which is
    // why the callers assert on the result before using it.
    FrmCARG* openCode(const char* code)
    {
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = qobject_cast<FrmCARG*>(currentForm(QStringLiteral("FrmCARG")));
        EXPECT_TRUE(f) << code;
        if (f)
            settle(f);
        return f;
    }
    // Types a code into the code box and leaves it: the charge is read.
    void enter(FrmCARG* f, const QString& code)
    {
        // The order matters: the focus goes to the box first so that Return leaves it, and it is
        // leaving the box that reads the charge. The box is cleared because it may hold an earlier
        // or a proposed code.
        ctl(f, "Carg_trb")->setFocus(Qt::OtherFocusReason);
        ctl(f, "Carg_trb")->clear();
        type(f, QStringLiteral("Carg_trb"), code);
        key(f, Qt::Key_Return);
    }
    // For boxes that may already hold text, where plain typing would leave the old text in place.
    // The keys are sent by the object name, so the box needs one.
    void retype(FrmCARG* f, QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::OtherFocusReason);
        box->clear();
        type(f, box->objectName(), text);
    }
    static void pick(QComboBox* combo, const QString& code)
    {
        // A code the list does not offer would leave another choice or none, so the selection is
        // read back here, where the cause is plain, and not discovered in a later save.
        Sele_cbx(combo, code);
        ASSERT_EQ(Codi_cbx(combo).text(), code);
    }
    // The system's row (1 = first data row) of the grid whose key columns hold the values.
    static int rowOf(const QTableWidget* g, const QString& key, const QString& plan = QString(), int planColumn = 2)
    {
        // Column 0 must hold the key and, unless planColumn is negative, that column must hold the
        // plan. An empty plan therefore finds the row of a coverage priced as a whole. The result
        // counts from 1, so index 2 comes back as 3; 0 means not found and is recorded as a
        // failure.
        for (int r = 0; r < g->rowCount(); ++r) {
            const auto text = [g, r](int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
            if (text(0) == key && (planColumn < 0 || text(planColumn) == plan))
                return r + 1;
        }
        ADD_FAILURE() << "no row " << key.toStdString() << " " << plan.toStdString();
        return 0;
    }
    static QString cell(const QTableWidget* g, int row, int column)
    {
        // Rows are counted from 1, as rowOf returns them, while Qt counts from 0; columns count
        // from 0 in both. A cell without an item reads as empty text.
        const QTableWidgetItem* i = g->item(row - 1, column);
        return i ? i->text() : QString();
    }
    // Types into a cell as the user does: the page shown, the cell made current, the keys sent.
    void typeCell(FrmCARG* f, QTableWidget* g, int row, int column, const QString& text, bool clear = false)
    {
        // The grid's page has to be shown before the grid can take the focus, and the current cell
        // is set after that, since the keys go to it. The grid must be a direct child of its tab
        // page, as its parent is what gets selected.
        ctl<QTabWidget>(f, "Detalle")->setCurrentWidget(g->parentWidget());
        pump();
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row - 1, column);
        // Delete empties a cell that already holds a value, so that the new text replaces it. With
        // an empty text this is the whole edit: the cell is simply cleared.
        if (clear)
            key(f, Qt::Key_Delete);
        type(f, g->objectName(), text);
        pump();
    }
    // Finds a row by the exact text of one column and returns the first match. None is a recorded
    // failure and a null pointer.
    QTreeWidgetItem* item(QTreeWidget* list, int column, const QString& text)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column) == text)
                return list->topLevelItem(i);
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    void accept(FrmCARG* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        // Fails when a scripted message was not shown, so a refusal that stops happening is
        // noticed even if the tables look right.
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // A charge with every page typed in, under "Nuevo".
    void typeFullCharge(FrmCARG* f)
    {
        // Three tests share this input, and their expected texts are derived from it, so a value
        // changed here has to be changed there too. The data panel is enabled only once the code
        // has been entered, which is why that comes first.
        choose(f, QStringLiteral("Nuevo"));
        enter(f, QStringLiteral("c1"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        // The code box turns what is typed into capitals. The name and the subtype are stored in
        // capitals as well, whereas the requirements further down keep their case.
        EXPECT_EQ(ctl(f, "Carg_trb")->text(), QStringLiteral("C1"));
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("consulta o'higgins"));
        pick(ctl<QComboBox>(f, "Tcrg_cbx"), QStringLiteral("P"));
        type(f, QStringLiteral("Subt_trb"), QStringLiteral("ab"));
        retype(f, ctl(f, "Expl_trb"), QStringLiteral("2"));

        // Columns 4 to 7 are the alternative code, the price, the monthly maximum and the yearly
        // maximum. They are stored as X-1, 150.50, 3 and 12.
        typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 4, QStringLiteral("x-1"));
        typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 5,
                 QStringLiteral("150,5"));
        typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 6, QStringLiteral("3"));
        typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 7, QStringLiteral("12"));
        // The price goes to plan B1 and the copayment below to plan B2, so a save that mixed up
        // the two pages or the two plans would show. This price is typed with a point and the one
        // above with a comma, and both are read as decimals.
        const int b1 = rowOf(grid(f, "Obra_hoj"), QString::number(bienestar), QStringLiteral("B1"));
        typeCell(f, grid(f, "Obra_hoj"), b1, 5, QStringLiteral("200.25"));
        // No limits on this coverage: its maxima take nothing.
        typeCell(f, grid(f, "Obra_hoj"), b1, 6, QStringLiteral("9"));
        EXPECT_EQ(cell(grid(f, "Obra_hoj"), b1, 6), QString());

        typeCell(f, grid(f, "Paci_hoj"), rowOf(grid(f, "Paci_hoj"), QString::number(bienestar), QStringLiteral("B2")),
                 4, QStringLiteral("15"));
        // Professionals and cost factors have no plan, so -1 makes rowOf compare the key alone.
        typeCell(f, grid(f, "Prof_hoj"), rowOf(grid(f, "Prof_hoj"), QStringLiteral("P1"), QString(), -1), 2,
                 QStringLiteral("99,99"));
        const int ins = rowOf(grid(f, "Cost_hoj"), QString::number(insumos), QString(), -1);
        typeCell(f, grid(f, "Cost_hoj"), ins, 2, QStringLiteral("10"));
        typeCell(f, grid(f, "Cost_hoj"), ins, 3, QStringLiteral("5,5"));

        // The structure's boxes belong to a frame, not to the page itself, so the page to show is
        // the frame's parent.
        ctl<QTabWidget>(f, "Detalle")->setCurrentWidget(ctl<QGroupBox>(f, "Estr_frm")->parentWidget());
        pump();
        // The first group is complete: factor 1.5, quantity 2, unit G. The second has a quantity
        // but a factor of 0, and exists to show that such a group is not stored.
        retype(f, ctl(f, "Fact_trb(1)"), QStringLiteral("1,5"));
        retype(f, ctl(f, "Cant_trb(1)"), QStringLiteral("2"));
        pick(ctl<QComboBox>(f, "Unid_cbx(1)"), QStringLiteral("G"));
        retype(f, ctl(f, "Fact_trb(2)"), QStringLiteral("0"));
        retype(f, ctl(f, "Cant_trb(2)"), QStringLiteral("4"));

        ctl<QTabWidget>(f, "Detalle")->setCurrentWidget(ctl<QGroupBox>(f, "Requ_frm")->parentWidget());
        pump();
        type(f, QStringLiteral("Requ_trb_gene"), QStringLiteral("Llevar orden"));
        // Typed while both plans of the coverage are selected, the requirement is theirs.
        QTreeWidgetItem* planB1 = item(tree(f, "Requ_lvw_obra"), 3, QStringLiteral("B1"));
        QTreeWidgetItem* planB2 = item(tree(f, "Requ_lvw_obra"), 3, QStringLiteral("B2"));
        ASSERT_TRUE(planB1 && planB2);
        // B1 is made current first and B2 added afterwards, since making an item current can reset
        // the selection. What is then typed is stored once for each of the two plans.
        tree(f, "Requ_lvw_obra")->setCurrentItem(planB1);
        planB2->setSelected(true);
        type(f, QStringLiteral("Requ_trb_part"), QStringLiteral("Con autorización"));
    }

    int ambito = 0, bienestar = 0, perez = 0, insumos = 0, central = 0, drogueria = 0, cliente = 0;
};

// ---- opening ----

TEST_F(Charges, EachMenuCodeOpensItsMode)
{
    // The same form serves two modes. LT opens the billing one with its six tabs and no proposed
    // code; NO opens the supplies one, marked ABA, which hides the tabs and shows the stock frame
    // in their place.
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    EXPECT_TRUE(ctl(f, "Area_trb")->text().isEmpty());
    EXPECT_TRUE(ctl<QTabWidget>(f, "Detalle")->isVisible());
    ASSERT_EQ(ctl<QTabWidget>(f, "Detalle")->count(), 6);
    EXPECT_EQ(ctl<QTabWidget>(f, "Detalle")->currentIndex(), 0);
    EXPECT_EQ(ctl<QTabWidget>(f, "Detalle")->tabText(0), QStringLiteral("Arancel. a Cob. Méd."));
    EXPECT_TRUE(grid(f, "Obra_hoj")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>(f, "Abas_frm")->isVisible());
    // Billing proposes no code.
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(ctl(f, "Carg_trb")->text().isEmpty());

    FrmCARG* s = openCode("NO");
    ASSERT_TRUE(s);
    EXPECT_EQ(ctl(s, "Area_trb")->text(), QStringLiteral("ABA"));
    EXPECT_FALSE(ctl<QTabWidget>(s, "Detalle")->isVisible());
    EXPECT_TRUE(ctl<QGroupBox>(s, "Abas_frm")->isVisible());
}

// ---- the round trip ----

TEST_F(Charges, AChargeWithEveryPageIsSavedAndReadBackEqual)
{
    // The test saves twice. The first save is compared column by column; then columns the screen
    // does not show are changed by SQL, the charge is read again, one price is altered and the
    // second save must leave those columns alone.
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    typeFullCharge(f);
    accept(f);

    const QString key = q("select carg_rgt from [CARGOS_PRIN] where carg_crg = 'C1'");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(q("select nomb_crg || '|' || tcrg_crg || '|' || subt_crg || '|' || expl_crg || '|' || altabaja "
                "from [CARGOS_PRIN]"),
              QStringLiteral("CONSULTA O'HIGGINS|P|AB|2|ADMIN"));
    EXPECT_EQ(q("select alte_cro || '|' || impo_cro || '|' || maxm_cro || '|' || maxa_cro from [CARGOS_OBRA]"),
              QStringLiteral("X-1|150.50|3|12"));
    // The 9 typed into the maximum of a coverage without limits was not taken, so the column is
    // null and shows as "-".
    EXPECT_EQ(q("select plan_crp || '|' || impo_crp || '|' || coalesce(maxm_crp::text, '-') from [CARGOS_PLAN]"),
              QStringLiteral("B1|200.25|-"));
    EXPECT_EQ(q("select plan_crc || '|' || impo_crc from [CARGOS_PACI]"), QStringLiteral("B2|15.00"));
    EXPECT_EQ(q("select prof_rgt || '|' || impo_crf from [CARGOS_PROF]"), QString::number(perez) + "|99.99");
    EXPECT_EQ(q("select impo_crs || '|' || porc_crs from [CARGOS_COST]"), QStringLiteral("10.00|5.50"));
    // A group whose factor is 0 is not stored, whatever its quantity.
    EXPECT_EQ(q("select string_agg(tucr_cre || '|' || fact_cre || '|' || cant_cre || '|' || ucrg_cre, ',') "
                "from [CARGOS_ESTR]"),
              QStringLiteral("HON|1.50|2|G"));
    EXPECT_EQ(q("select requ_crd from [CARGOS_DETA]"), QStringLiteral("Llevar orden"));
    // Two rows are joined into one text, so they are ordered by plan: without that the database
    // may give them in either order.
    EXPECT_EQ(q("select string_agg(plan_crq || '|' || requ_crq, ',' order by plan_crq) from [CARGOS_REQU]"),
              QStringLiteral("B1|Con autorización,B2|Con autorización"));
    // The mirror article of a new practice.
    EXPECT_EQ(
        q("select tart_art || '|' || nomb_art || '|' || (vali_art_fina::date - vali_art_inic::date) from [ARTICULO_PRIN] "
          "where arti_art = 'C1'"),
        QStringLiteral("PRA|CONSULTA O'HIGGINS|365"));
    // An accepted save leaves one row in this table. The tests of refused saves use the same count
    // to show that nothing was recorded.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));

    // What other screens keep in the same rows survives the next save.
    run(QStringLiteral("update [CARGOS_OBRA] set auto_cro = 1"));
    // These columns appear nowhere on the form. A save that deleted the rows and inserted them
    // again from the screen would lose them, and the checks after the second save would tell.
    run(QStringLiteral("update [CARGOS_PLAN] set auto_crp = 2"));
    run(QStringLiteral("update [CARGOS_PROF] set alte_crf = 'ALT'"));
    run(QStringLiteral("update [CARGOS_COST] set obse_crs = 'OBS'"));
    run(QStringLiteral("update [CARGOS_REQU] set fech_crq = '2026-01-02'"));
    run(QStringLiteral("update [CARGOS_DETA] set umed_crd = 'KG'"));

    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("C1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(ctl(f, "Nomb_trb")->text(), QStringLiteral("CONSULTA O'HIGGINS"));
    EXPECT_EQ(Codi_cbx(ctl<QComboBox>(f, "Tcrg_cbx")).text(), QStringLiteral("P"));
    EXPECT_EQ(ctl(f, "Expl_trb")->text(), QStringLiteral("2"));
    const int a = rowOf(grid(f, "Obra_hoj"), QString::number(ambito));
    // Amounts are shown with a decimal comma and two places, so the 150.50 in the table appears as
    // 150,50.
    EXPECT_EQ(QStringList({cell(grid(f, "Obra_hoj"), a, 4), cell(grid(f, "Obra_hoj"), a, 5),
                           cell(grid(f, "Obra_hoj"), a, 6), cell(grid(f, "Obra_hoj"), a, 7)}),
              QStringList({"X-1", "150,50", "3", "12"}));
    EXPECT_EQ(
        cell(grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(bienestar), QStringLiteral("B1")), 5),
        QStringLiteral("200,25"));
    EXPECT_EQ(
        cell(grid(f, "Paci_hoj"), rowOf(grid(f, "Paci_hoj"), QString::number(bienestar), QStringLiteral("B2")), 4),
        QStringLiteral("15,00"));
    // The fixtures make one professional and one cost factor, so their rows are simply the first.
    EXPECT_EQ(cell(grid(f, "Prof_hoj"), 1, 2), QStringLiteral("99,99"));
    EXPECT_EQ(cell(grid(f, "Cost_hoj"), 1, 3), QStringLiteral("5,50"));
    EXPECT_EQ(ctl(f, "Fact_trb(1)")->text(), QStringLiteral("1,50"));
    EXPECT_EQ(ctl(f, "Cant_trb(1)")->text(), QStringLiteral("2"));
    EXPECT_EQ(Codi_cbx(ctl<QComboBox>(f, "Unid_cbx(1)")).text(), QStringLiteral("G"));
    // The group that was not stored comes back empty and not as a 0.
    EXPECT_TRUE(ctl(f, "Fact_trb(2)")->text().isEmpty());
    EXPECT_EQ(ctl<QTextEdit>(f, "Requ_trb_gene")->toPlainText(), QStringLiteral("Llevar orden"));
    EXPECT_EQ(item(tree(f, "Requ_lvw_obra"), 3, QStringLiteral("B1"))->text(4), QStringLiteral("Con autorización"));
    // The cancelled coverages, priced whole or by plan, are not listed on any page.
    const QStringList cancelled = {QStringLiteral("CERRADA"), QStringLiteral("DISUELTA")};
    for (const char* page : {"Obra_hoj", "Paci_hoj"})
        for (int r = 0; r < grid(f, page)->rowCount(); ++r)
            EXPECT_FALSE(cancelled.contains(cell(grid(f, page), r + 1, 1))) << page << " row " << r + 1;
    for (int i = 0; i < tree(f, "Requ_lvw_obra")->topLevelItemCount(); ++i)
        EXPECT_NE(tree(f, "Requ_lvw_obra")->topLevelItem(i)->text(3), QStringLiteral("D1"));

    // The cell now holds 150,50, so it is emptied before 160 is typed. This is the only change
    // made before the second save.
    typeCell(f, grid(f, "Obra_hoj"), a, 5, QStringLiteral("160"), true);
    accept(f);
    EXPECT_EQ(q("select impo_cro || '|' || auto_cro from [CARGOS_OBRA]"), QStringLiteral("160.00|1"));
    EXPECT_EQ(q("select impo_crp || '|' || auto_crp from [CARGOS_PLAN]"), QStringLiteral("200.25|2"));
    EXPECT_EQ(q("select impo_crf || '|' || alte_crf from [CARGOS_PROF]"), QStringLiteral("99.99|ALT"));
    EXPECT_EQ(q("select impo_crs || '|' || obse_crs from [CARGOS_COST]"), QStringLiteral("10.00|OBS"));
    // Both rows have the same text and date, so their order cannot change the result.
    EXPECT_EQ(q("select string_agg(requ_crq || '|' || fech_crq::date, ',') from [CARGOS_REQU]"),
              QStringLiteral("Con autorización|2026-01-02,Con autorización|2026-01-02"));
    EXPECT_EQ(q("select umed_crd from [CARGOS_DETA]"), QStringLiteral("KG"));
    EXPECT_EQ(q("select count(*) from [ARTICULO_PRIN]"), QStringLiteral("1")) << "no second article";
}

TEST_F(Charges, AClearedPriceIsNullOnARowThatKeepsValuesAndAnEmptiedRowGoes)
{
    // Three rows are cleared that differ in what else they hold. The coverage row also has a
    // monthly maximum, so it stays with a null price; the plan price and the copayment have
    // nothing else, so their rows are deleted.
    const int c = fx::charge({.code = QStringLiteral("C2")});
    fx::coveragePrice({.charge = c, .coverage = ambito, .price = QStringLiteral("50.00"), .monthly = 2});
    fx::planPrice({.charge = c, .coverage = bienestar, .plan = QStringLiteral("B1"), .price = QStringLiteral("70.00")});
    fx::copayment(c, bienestar, QStringLiteral("B2"), QStringLiteral("5.00"));
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("C2"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 5, QString(), true);
    typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(bienestar), QStringLiteral("B1")), 5,
             QString(), true);
    typeCell(f, grid(f, "Paci_hoj"), rowOf(grid(f, "Paci_hoj"), QString::number(bienestar), QStringLiteral("B2")), 4,
             QString(), true);
    accept(f);
    EXPECT_EQ(q("select coalesce(impo_cro::text, 'Null') || '|' || maxm_cro from [CARGOS_OBRA]"),
              QStringLiteral("Null|2"));
    EXPECT_EQ(q("select count(*) from [CARGOS_PLAN]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [CARGOS_PACI]"), QStringLiteral("0"));
}

TEST_F(Charges, ATypedZeroIsAPriceThatStopsTheLookUpAndShowsAsZero)
{
    // Two prices compete: the charge's own 50.00 for AMBITO and 80.00 in contract K1, to which the
    // coverage is tied by the update below. The look-up falls back to the contract only when the
    // charge has no price of its own.
    const int c = fx::charge({.code = QStringLiteral("C2")});
    fx::coveragePrice({.charge = c, .coverage = ambito, .price = QStringLiteral("50.00")});
    fx::contractLine({.contract = QStringLiteral("K1"), .charge = c, .price = QStringLiteral("80.00")});
    run(QStringLiteral("update [OBRASOCI_PRIN] set cont_obr = 'K1' where obra_rgt = %1").arg(ambito));
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("C2"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    const int a = rowOf(grid(f, "Obra_hoj"), QString::number(ambito));
    const int b2 = rowOf(grid(f, "Paci_hoj"), QString::number(bienestar), QStringLiteral("B2"));
    const int p1 = rowOf(grid(f, "Prof_hoj"), QStringLiteral("P1"), QString(), -1);
    // Only this cell held a value, so only this one is emptied before typing.
    typeCell(f, grid(f, "Obra_hoj"), a, 5, QStringLiteral("0"), true);
    typeCell(f, grid(f, "Paci_hoj"), b2, 4, QStringLiteral("0"));
    typeCell(f, grid(f, "Prof_hoj"), p1, 2, QStringLiteral("0"));
    accept(f);
    EXPECT_EQ(q("select impo_cro::text from [CARGOS_OBRA]"), QStringLiteral("0.00"));
    EXPECT_EQ(q("select impo_crc::text from [CARGOS_PACI]"), QStringLiteral("0.00"));
    EXPECT_EQ(q("select impo_crf::text from [CARGOS_PROF]"), QStringLiteral("0.00"));
    // Aran_fnc finds the stored 0.00 and stops there. Were a zero taken as no price, the answer
    // would be the contract's 80.
    EXPECT_TRUE(Aran_fnc(QStringLiteral("OBR"), c, QStringLiteral("A"), QString()).isZero()) << "not the contract's";

    // Read again, a zero is shown, and only emptying the cell clears it.
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("C2"));
    // The row numbers found before the save are used again, which relies on the grids listing the
    // same coverages and professionals in the same order after the charge is read anew.
    EXPECT_EQ(cell(grid(f, "Obra_hoj"), a, 5), QStringLiteral("0,00"));
    EXPECT_EQ(cell(grid(f, "Paci_hoj"), b2, 4), QStringLiteral("0,00"));
    EXPECT_EQ(cell(grid(f, "Prof_hoj"), p1, 2), QStringLiteral("0,00"));
    typeCell(f, grid(f, "Obra_hoj"), a, 5, QString(), true);
    accept(f);
    // The price was all the row held, so emptying the cell removes the row and the look-up reaches
    // the contract's 80 once more.
    EXPECT_EQ(q("select count(*) from [CARGOS_OBRA]"), QStringLiteral("0"));
    EXPECT_EQ(Aran_fnc(QStringLiteral("OBR"), c, QStringLiteral("A"), QString()), Decimal(80));
}

// ---- supplies ----

TEST_F(Charges, SuppliesModeProposesCodesAndKeepsTheArticlesPrices)
{
    // The highest code of a type kept in stock is 0000042. "Nuevo" therefore proposes 0000043,
    // with its leading zeros, and "Abrir" proposes 0000042 itself; the 0000099 of type P would
    // give 0000100 if it counted.
    fx::charge({.code = QStringLiteral("0000041"), .type = QStringLiteral("M")});
    fx::charge({.code = QStringLiteral("0000042"), .type = QStringLiteral("M")});
    // A higher code of a type not kept in stock does not count.
    fx::charge({.code = QStringLiteral("0000099"), .type = QStringLiteral("P")});
    // Stock and supplier prices hang on the article and not on the charge. The two are tied by
    // having the same code.
    const int article = fx::article(QStringLiteral("0000042"));
    fx::stock(central, article, QStringLiteral("7"), QStringLiteral("EST-1"));
    fx::articlePrice(article, drogueria, QStringLiteral("3.25"));
    fx::articlePrice(article, cliente, QStringLiteral("4.00"));

    FrmCARG* f = openCode("NO");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(ctl(f, "Carg_trb")->text(), QStringLiteral("0000043"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(ctl(f, "Carg_trb")->text(), QStringLiteral("0000042"));
    // The proposed code is accepted as it stands: Return leaves the box, and that reads the
    // charge.
    key(f, Qt::Key_Return);
    ASSERT_TRUE(f->Datos()->isEnabled());
    QTreeWidgetItem* stock = item(tree(f, "Exis_lvw"), 1, QStringLiteral("CENTRAL"));
    ASSERT_TRUE(stock);
    // Reads the number kept behind the cell and not its text, so the check does not depend on how
    // quantities are displayed.
    EXPECT_EQ(Decimal::fromVariant(stock->data(2, CellRole::Value)), Decimal(7));
    EXPECT_EQ(stock->text(3), QStringLiteral("EST-1"));
    ASSERT_EQ(tree(f, "Prec_lvw")->topLevelItemCount(), 1) << "suppliers only";
    QTreeWidgetItem* price = tree(f, "Prec_lvw")->topLevelItem(0);
    EXPECT_EQ(price->text(0), QStringLiteral("DROGUERIA"));
    EXPECT_EQ(Valr_dbl(price->text(1)), *Decimal::parse(u"3.25"));

    // The keys go to the current row of the focused list, so both are set before the price is
    // edited.
    tree(f, "Prec_lvw")->setFocus(Qt::OtherFocusReason);
    tree(f, "Prec_lvw")->setCurrentItem(price);
    key(f, Qt::Key_Delete);
    // The letter is dropped while typing, so 1a2,5 leaves 12,5. It is stored as 12.5000, as this
    // price has four decimals.
    type(f, QStringLiteral("Prec_lvw"), QStringLiteral("1a2,5"));
    EXPECT_EQ(price->text(1), QStringLiteral("12,5"));
    retype(f, ctl(f, "Crit_trb"), QStringLiteral("5"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select prec_ars::text from [ARTICULO_PREC] where enti_rgt = %1").arg(drogueria)),
              QStringLiteral("12.5000"));
    EXPECT_EQ(q(QStringLiteral("select prec_ars::text from [ARTICULO_PREC] where enti_rgt = %1").arg(cliente)),
              QStringLiteral("4.0000"))
        << "a customer's price is no supplier price of this screen";
    // More than one charge exists in this test, so the value is read through the charge's code and
    // not from the whole table.
    EXPECT_EQ(q("select crit_crd from [CARGOS_DETA] d join [CARGOS_PRIN] p on p.carg_rgt = d.carg_rgt "
                "where carg_crg = '0000042'"),
              QStringLiteral("5"));
}

TEST_F(Charges, AProposedSupplyCodeTakenMeanwhileIsTakenAgainInsideTheLock)
{
    // The form proposes 0000043, then another charge takes that code before the save. Since the
    // code was proposed and not typed, the save takes the next free one, 0000044, without a
    // message, and the mirror article gets the same new code.
    fx::charge({.code = QStringLiteral("0000042"), .type = QStringLiteral("M")});
    FrmCARG* f = openCode("NO");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    ASSERT_EQ(ctl(f, "Carg_trb")->text(), QStringLiteral("0000043"));
    key(f, Qt::Key_Return);
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("gasas"));
    pick(ctl<QComboBox>(f, "Tcrg_cbx"), QStringLiteral("M"));
    // Has to come after the proposal and before the save. Any earlier, and the form would have
    // proposed 0000044 from the start.
    fx::charge({.code = QStringLiteral("0000043"), .type = QStringLiteral("M")}); // another workstation
    accept(f);
    EXPECT_EQ(q("select nomb_crg from [CARGOS_PRIN] where carg_crg = '0000044'"), QStringLiteral("GASAS"));
    EXPECT_EQ(q("select tart_art from [ARTICULO_PRIN] where arti_art = '0000044'"), QStringLiteral("MED"));
}

TEST_F(Charges, SupplierPricesOfAChargeWithoutItsArticleAreRefused)
{
    // Type X is kept in stock, so its charges appear in the supplies mode, but no article is made
    // for this one. There is then nothing a supplier price could be attached to.
    fx::chargeType(QStringLiteral("X"), QStringLiteral("SIN ARTICULO"), true);
    fx::charge({.code = QStringLiteral("0000050"), .name = QStringLiteral("SUELTO"), .type = QStringLiteral("X")});
    FrmCARG* f = openCode("NO");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    // Checks the proposal before using it: type X counts for the highest code just as M does.
    ASSERT_EQ(ctl(f, "Carg_trb")->text(), QStringLiteral("0000050"));
    key(f, Qt::Key_Return);
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The name is changed as well, to show that the refusal covers the whole save: SUELTO must
    // still be stored afterwards.
    retype(f, ctl(f, "Nomb_trb"), QStringLiteral("otro"));
    tree(f, "Prec_lvw")->setFocus(Qt::OtherFocusReason);
    tree(f, "Prec_lvw")->setCurrentItem(tree(f, "Prec_lvw")->topLevelItem(0));
    type(f, QStringLiteral("Prec_lvw"), QStringLiteral("9"));
    scriptedUi().expect(
        QStringLiteral("El Cargo no Tiene Artículo Asociado, No se Pueden Registrar Precios por Proveedor !!"));
    accept(f);
    EXPECT_EQ(q("select nomb_crg from [CARGOS_PRIN]"), QStringLiteral("SUELTO"));
    EXPECT_EQ(q("select count(*) from [ARTICULO_PREC]"), QStringLiteral("0"));
}

// ---- deleting ----

TEST_F(Charges, DeleteIsRefusedNamingTheFirstTableThatRefersToTheCharge)
{
    // Each case names a table that can refer to a charge, the column that does so, the other
    // columns its row needs and the label the message must carry. The values of those columns are
    // SQL literals, so texts bring their own quotes, as in '0001'.
    const struct {
        const char* table;
        const char* column;
        QList<QPair<QString, QString>> others;
        const char* label;
    } cases[] = {
        {"CONTRATO_CARG", "carg_rgt", {{"cont_cog", "'0001'"}, {"secu_cog", "1"}}, "CONTRATOS"},
        {"ARANCELA_CARG", "carg_rgt", {{"aran_rgt", "1"}, {"secu_arg", "1"}}, "ARANCELAMIENTO"},
        {"DIAGNOST_CARG", "carg_rgt", {{"diag_rgt", "1"}, {"secu_dic", "1"}}, "DIAGNÓSTICOS"},
        {"PROFESIO_PRIN", "carg_rgt_aten", {{"prof_prf", "'P9'"}}, "PROFESIONALES"},
        {"PRACTICA_CARG", "carg_rgt", {{"prac_pro", "'PR1'"}, {"item_pro", "1"}}, "PRÁCTICAS COMPUESTAS"},
        {"PRACTICA_PRIN", "carg_rgt", {{"prac_pra", "'PR2'"}}, "PRÁCTICAS"},
        {"TIPOCIRU_CONS", "carg_rgt", {{"tpcr_rgt", "1"}, {"secu_tgc", "1"}}, "TIPOS DE CIRUGÍA"},
        {"PLAZAS_PRIN", "carg_rgt", {{"plaz_pla", "'H1'"}}, "PLAZAS"},
        {"TURNOS_CARG", "carg_rgt", {{"turn_rgt", "1"}, {"secu_tug", "1"}}, "TURNOS"},
        {"TICKETS_CARG", "carg_rgt", {{"tick_rgt", "1"}, {"secu_tkg", "1"}}, "TICKETS"},
    };
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case gets a charge of its own, R1 to R10, so that the rows kept by an earlier
        // refusal do not disturb the next.
        const QString code = QStringLiteral("R%1").arg(++n);
        const int charge = fx::charge({.code = code});
        // Gives the charge a row in a second table. If the refusal came after the deletion had
        // begun and nothing were undone, this row would be missing.
        fx::copayment(charge, bienestar, QStringLiteral("B1"), QStringLiteral("1.00"));
        fx::chargeReference(QLatin1String(c.table), QLatin1String(c.column), charge, c.others);
        choose(f, QStringLiteral("Eliminar"));
        enter(f, code);
        ASSERT_TRUE(f->Datos()->isEnabled());
        scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas "
                                           "de Integridad Relacional (")
                            + QString::fromUtf8(c.label) + QStringLiteral(")!!"));
        accept(f);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [CARGOS_PACI] where carg_rgt = %1").arg(charge)),
                  QStringLiteral("1"));
        EXPECT_EQ(q(QStringLiteral("select count(*) from [CARGOS_PRIN] where carg_rgt = %1").arg(charge)),
                  QStringLiteral("1"));
        // A refused deletion is not recorded either, so the count stays at 0 through all the
        // cases.
        EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
        // Empties the whole table and not just the row added. In the case of PROFESIO_PRIN this
        // removes PEREZ as well, so what follows the loop can use his key but not his row.
        run(QStringLiteral("delete from [%1]").arg(QLatin1String(c.table)));
    }

    // Used by nothing, the charge goes from every charge table; its article stays.
    const int unused = fx::charge({.code = QStringLiteral("LIBRE")});
    fx::copayment(unused, bienestar, QStringLiteral("B1"), QStringLiteral("1.00"));
    fx::professionalPrice(unused, perez, QStringLiteral("2.00"));
    fx::article(QStringLiteral("LIBRE"));
    choose(f, QStringLiteral("Eliminar"));
    enter(f, QStringLiteral("LIBRE"));
    accept(f);
    // The four counts are added up, and the sum is 0 only when each table has lost its rows.
    EXPECT_EQ(q(QStringLiteral("select (select count(*) from [CARGOS_PRIN] where carg_rgt = %1) + "
                               "(select count(*) from [CARGOS_DETA] where carg_rgt = %1) + "
                               "(select count(*) from [CARGOS_PACI] where carg_rgt = %1) + "
                               "(select count(*) from [CARGOS_PROF] where carg_rgt = %1)")
                    .arg(unused)),
              QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [ARTICULO_PRIN] where arti_art = 'LIBRE'"), QStringLiteral("1"));
    // The one accepted deletion is the one recorded; the ten refused before it left nothing.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));
}

// ---- saves that write nothing ----

TEST_F(Charges, ARefusedSaveLeavesTheDatabaseAsItWasAndTheFormInItsAction)
{
    // All pages are filled before one price is made too large, so a save that wrote part of its
    // tables before finding the error would leave rows behind for the counts below.
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    typeFullCharge(f);
    // Eleven whole digits are more than the column takes. The message names the column's caption
    // and the coverage, AMBITO, so that the user can find the cell.
    typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 5,
             QStringLiteral("99999999999"), true);
    scriptedUi().expect(QStringLiteral("El Valor de Importe para AMBITO Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(q("select count(*) from [CARGOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [CARGOS_DETA]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [ARTICULO_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    // The form keeps its action and what was typed, which is what allows the correction below
    // without entering the charge again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(ctl(f, "Nomb_trb")->text(), QStringLiteral("CONSULTA O'HIGGINS"));

    // Corrected, the same input is saved; then a professional removed elsewhere since the
    // reading refuses the next save whole.
    typeCell(f, grid(f, "Obra_hoj"), rowOf(grid(f, "Obra_hoj"), QString::number(ambito)), 5, QStringLiteral("1"), true);
    accept(f);
    ASSERT_EQ(q("select count(*) from [CARGOS_PRIN]"), QStringLiteral("1"));
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("C1"));
    retype(f, ctl(f, "Nomb_trb"), QStringLiteral("otro nombre"));
    // Changing the code has the effect of a removal, because the grid still holds P1 and the save
    // looks the professional up by that code. It matters here since the charge has a price for P1.
    run(QStringLiteral("update [PROFESIO_PRIN] set prof_prf = 'P1X'"));
    scriptedUi().expect(QStringLiteral("Profesional P1 Inexistente !!"));
    accept(f);
    // The new name was valid in itself, but it is not stored either: the save is taken whole or
    // not at all.
    EXPECT_EQ(q("select nomb_crg from [CARGOS_PRIN]"), QStringLiteral("CONSULTA O'HIGGINS"));
    // Still the row of the first accepted save.
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("1"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

// A factor or quantity of a structure that is no number written whole, or holds more decimals than
// its column, is refused as it is left, stays as typed and stops the save; corrected, the charge is
// saved with it, points grouping its thousands.
TEST_F(Charges, AStructureFigureThatDoesNotReadIsRefusedAndNeverSaved)
{
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    typeFullCharge(f);
    ctl<QTabWidget>(f, "Detalle")->setCurrentWidget(ctl<QGroupBox>(f, "Estr_frm")->parentWidget());
    pump();
    // The end of the message; the caption of the box is put before it. The quantity column holds
    // no decimals, so for that box even 1,5 is no valid number, while the factor has a message of
    // its own for too many decimals.
    const QString number = QStringLiteral(" no es un Número Válido !!");
    const struct {
        const char* name;
        const char* caption;
        const char* tooFine; // a decimal more than the column holds
        QString why;
    } boxes[] = {{"Fact_trb(1)", "Factor", "0,005", QStringLiteral(" no Puede Tener Más de 2 Decimales !!")},
                 {"Cant_trb(1)", "Cantidad", "1,5", number}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        // The texts fail in different ways: a comma followed by a point, an exponent, a trailing
        // letter, and one decimal too many for the box. Each must be refused and not cut down to
        // the part that can be read.
        for (const char* typed : {"1,234.56", "1e5", "2A", b.tooFine}) {
            SCOPED_TRACE(typed);
            // Compares pointers and not texts. This works because the last element of the list
            // above is b.tooFine itself; a copy of the text would not match.
            const QString told = QLatin1String(b.caption) + (typed == b.tooFine ? b.why : number);
            scriptedUi().expect(told);
            retype(f, ctl(f, b.name), QLatin1String(typed));
            key(f, Qt::Key_Return);
            pump();
            EXPECT_TRUE(scriptedUi().allShown());
            // The box keeps the refused text but turns it into capitals, so 1e5 stands there as
            // 1E5.
            EXPECT_EQ(ctl(f, b.name)->text(), QString::fromLatin1(typed).toUpper());
            // The same message is scripted a second time, because the box is checked when it is
            // left and again when the save is tried.
            scriptedUi().expect(told);
            accept(f);
            EXPECT_EQ(q("select count(*) from [CARGOS_PRIN]"), QStringLiteral("0"));
            EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
            // Leaves a valid figure before the next round, so that each refusal has a single
            // cause. The point groups thousands here: 1.440 is 1440. Both boxes end with this
            // value, which is why the saved row reads 1440.00/1440.
            retype(f, ctl(f, b.name), QStringLiteral("1.440"));
            key(f, Qt::Key_Return);
            pump();
        }
    }
    accept(f);
    EXPECT_EQ(q("select string_agg(fact_cre || '/' || cant_cre, ',') from [CARGOS_ESTR] where fact_cre > 0"),
              QStringLiteral("1440.00/1440"));
}

// Refused without its type (painted), then told when its code was stored elsewhere since the
// reading: nothing written either time.
TEST_F(Charges, ANewChargeIsRefusedWithoutItsTypeOrWhenItsCodeIsTakenMeanwhile)
{
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, QStringLiteral("DUP"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mio"));
    // The code and the name are given and the type is not, so the missing type is the one reason
    // for the refusal, and its list is the control that must be painted.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(backColor(ctl<QComboBox>(f, "Tcrg_cbx")), ErrorColor);
    EXPECT_EQ(q("select count(*) from [CARGOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    pick(ctl<QComboBox>(f, "Tcrg_cbx"), QStringLiteral("O"));
    // Stored after the form has read DUP as free and before the save. This code was typed by the
    // user, so the save reports it as taken; a code proposed in the supplies mode would be
    // replaced by the next one.
    fx::charge({.code = QStringLiteral("DUP"), .name = QStringLiteral("SUYO")});
    scriptedUi().expect(QStringLiteral("Cargo Existente !!"));
    accept(f);
    // Joins all the names in the table, so it shows both that no second row was added and that the
    // other charge was not overwritten.
    EXPECT_EQ(q("select string_agg(nomb_crg, ',') from [CARGOS_PRIN]"), QStringLiteral("SUYO"));
    EXPECT_EQ(q("select count(*) from [ARTICULO_PRIN]"), QStringLiteral("0"));
}

// Requirements kept as plain text alone (no rich text beside them) show, and a save keeps them.
TEST_F(Charges, ARequirementStoredAsPlainTextShowsAndIsKept)
{
    const int key = fx::charge({.code = QStringLiteral("C9"), .name = QStringLiteral("CURACION")});
    // An update adds no row, so the fixture has to have made the charge's row in CARGOS_DETA
    // already.
    run(QStringLiteral("update [CARGOS_DETA] set requ_crd = 'Ayuno de 8 horas' where carg_rgt = %1").arg(key));
    FrmCARG* f = openCode("LT");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, QStringLiteral("C9"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(ctl<QTextEdit>(f, "Requ_trb_gene")->toPlainText(), QStringLiteral("Ayuno de 8 horas"));
    // Saved without touching anything: the text must survive being loaded into the rich text box
    // and read back from it, with no formatting added to the column.
    accept(f);
    EXPECT_EQ(q("select requ_crd from [CARGOS_DETA]"), QStringLiteral("Ayuno de 8 horas"));
}

} // namespace
} // namespace velmor::test
