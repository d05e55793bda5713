// The commercial masters' own rules: the instalments of a payment condition, the numerators'
// codes and last numbers, the points of issue of each branch, the entity-type look-up, and what
// the logic computes without windows.
#include "core/literals.h"
#include "core/params.h"
#include "documents/doctypes/FrmNUME.h"
#include "documents/masters/FrmTENT.h"
#include "documents/masters/frmPUNT.h"
#include "documents/masters/frmSUCU.h"
#include "documents/masters/logic/commercialmasters.h"
#include "support/fixtures.h"
#include "support/masterform.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

TEST(CommercialLogic, CodesNumbersAndShares)
{
    // Numerator codes: numbers take four digits, letter codes stay.
    const std::pair<const char*, const char*> codes[] = {{"7", "0007"}, {"12", "0012"}, {"esc", "ESC"}, {"0", "0"}};
    // A lone 0 is the exception among the numbers: it stays 0 and does not become 0000.
    for (const auto& [typed, code] : codes)
        EXPECT_EQ(Nume_cod(QString::fromUtf8(typed)), QString::fromUtf8(code)) << typed;
    // Reading stops at the first character that is no digit, so 1,5 gives 1 and not 2 by rounding.
    // With no digit in front the answer is 0, for an empty text as well.
    const std::pair<const char*, const char*> numbers[] = {{"12AB", "12"}, {"1,5", "1"}, {"", "0"}, {"AB", "0"}};
    for (const auto& [typed, number] : numbers)
        EXPECT_EQ(Lead_num(QString::fromUtf8(typed)), QString::fromUtf8(number)) << typed;
    // A share typed with a comma keeps its decimals.
    EXPECT_EQ(Porc_txt(QStringLiteral("12,5")), QStringLiteral("12,50"));
    // Point and comma are both taken as the decimal mark, and the answer is written with a comma
    // and two decimals. What is no number gives an empty text, which a caller can tell from a
    // share of zero.
    EXPECT_EQ(Porc_txt(QStringLiteral("12.5")), QStringLiteral("12,50"));
    EXPECT_EQ(Porc_txt(QStringLiteral("x")), QString());
    // The shares add up exactly, as hundredths.
    EXPECT_TRUE(Venc_cien({QStringLiteral("33,33"), QStringLiteral("33,33"), QStringLiteral("33,34")}));
    // In hundredths this is 3333 three times, 9999 against the 10000 required, while the set above
    // ends in 3334 and reaches it. No tolerance is allowed for rounding.
    EXPECT_FALSE(Venc_cien({QStringLiteral("33,33"), QStringLiteral("33,33"), QStringLiteral("33,33")}));
    // Eleven shares of 833 hundredths make 9163, and 837 more make 10000. Added as binary
    // fractions, so many shares could miss the hundred by a hair.
    QStringList twelve(11, QStringLiteral("8,33"));
    twelve << QStringLiteral("8,37");
    EXPECT_TRUE(Venc_cien(twelve));
    EXPECT_FALSE(Venc_cien({}));
    EXPECT_TRUE(Venc_cien({QStringLiteral("100")}));
    // 6000 plus 4001 hundredths is 10001: one hundredth too many is refused just as one too few
    // is. An empty list adds up to nothing and fails too.
    EXPECT_FALSE(Venc_cien({QStringLiteral("60"), QStringLiteral("40,01")}));
    // An hour given twice, however typed, is found; rows without an hour do not count.
    EXPECT_EQ(Hora_dup({QStringLiteral("08:00"), QString(), QStringLiteral("9"), QStringLiteral("0800")}),
              QStringLiteral("08:00"));
    // Two rows without an hour are not a repeat of each other. In the call above, 0800 counted as
    // 08:00 and was reported in that written form, while the 9 occurred once.
    EXPECT_EQ(Hora_dup({QStringLiteral("08:00"), QString(), QString(), QStringLiteral("09:00")}), QString());
}

// Gives the master forms a common start with the tables named in SetUp cleared, so proposals such
// as the first free code can be foretold. Tests that need other tables empty clear them on their
// own.
class CommercialMasters : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The dependent tables stand before the ones they refer to: instalments before conditions,
        // points of issue before branches.
        start({"CONDPAGO_VENC", "CONDPAGO_USUA", "CONDPAGO_PRIN", "NUMERADO_PRIN", "PUNTVENT_PRIN", "SUCURSAL_PRIN",
               "COMPROBA_PRIN", "TIPOENTI_PRIN"});
    }
    static void bar(Form* f, const char* name, const QString& word)
    {
        // Buttons are matched by the word kept in their data, not by their caption. A word that no
        // button carries triggers nothing, and the test notices it later by the missing effect.
        for (QAction* a : find<QToolBar>(f, name)->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // One instalment typed into the entry panel and accepted.
    void instalment(Form* f, const QString& days, const QString& share)
    {
        // Expects the entry panel to be open already. Accepting leaves it open for the next
        // instalment, so several calls may follow one Nuevo; Venc_acc_nok closes it.
        enter(f, "Venc_dat_dias", days);
        enter(f, "Venc_dat_porc", share);
        find<QPushButton>(f, "Venc_acc_ok")->click();
        pump();
    }
};

// Tries the sum rule just below the hundred and then exactly on it, with the same form and the
// same list, so that the correction is made on a refused record and not on a new one.
TEST_F(CommercialMasters, InstalmentsMustAddUpToExactlyAHundred)
{
    Form* f = openCode("RXAB", "FrmCOND");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Cond_trb", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Cond_trb")->text(), QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("tres pagos"));
    bar(f, "Venc_bar", QStringLiteral("Nuevo"));
    for (const char* days : {"30", "60", "90"})
        instalment(f, QLatin1String(days), QStringLiteral("33,33"));
    // The panel is closed before the record is accepted, as the entry of instalments is over.
    find<QPushButton>(f, "Venc_acc_nok")->click();
    pump();
    // 99.99 in all: told, nothing written, the action kept.
    scriptedUi().expect(QStringLiteral("La Suma de Porcentajes Debe Ser Igual a 100 !!"));
    // The sum rule gives its own message first, and the general one follows because the record as
    // a whole is refused.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CONDPAGO_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // The last one opened and made 33,34: exactly 100.00, stored in the list's order.
    auto* list = find<QTreeWidget>(f, "Venc_lvw");
    // Row 2 is the third instalment, counted from zero. It is opened in the panel and entered
    // again as a whole, so the accepted entry replaces that row instead of adding a fourth.
    list->setCurrentItem(list->topLevelItem(2));
    bar(f, "Venc_bar", QStringLiteral("Abrir"));
    instalment(f, QStringLiteral("90"), QStringLiteral("33,34"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Items are numbered from 1 in the order of the list, and shares typed with a comma are stored
    // with a point. The condition is also looked for under type F, which the test did not choose:
    // a new condition takes it by itself.
    EXPECT_EQ(
        q(QStringLiteral("select string_agg(item_cnv || ':' || dias_cnv || ':' || porc_cnv, ',' order by item_cnv) "
                         "from [CONDPAGO_VENC] v join [CONDPAGO_PRIN] p on p.cond_rgt = v.cond_rgt "
                         "where p.cond_cnd = '0001' and p.tipo_cnd = 'F'")),
        QStringLiteral("1:30:33.33,2:60:33.33,3:90:33.34"));
}

TEST_F(CommercialMasters, OneInstalmentMayTakeTheWholeAndNoneMore)
{
    Form* f = openCode("RXAB", "FrmCOND");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Cond_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("un pago"));
    bar(f, "Venc_bar", QStringLiteral("Nuevo"));
    auto* list = find<QTreeWidget>(f, "Venc_lvw");
    // A single share above the hundred is turned away in the panel, before it gets into the list,
    // whereas a wrong sum is found on accepting the record. The panel stays usable, and the next
    // entry of exactly 100 goes in.
    instalment(f, QStringLiteral("30"), QStringLiteral("100,01"));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    instalment(f, QStringLiteral("30"), QStringLiteral("100"));
    EXPECT_EQ(list->topLevelItemCount(), 1);
    find<QPushButton>(f, "Venc_acc_nok")->click();
    pump();
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(item_cnv || ':' || dias_cnv || ':' || porc_cnv, ',') "
                               "from [CONDPAGO_VENC]")),
              QStringLiteral("1:30:100.00"));
}

TEST_F(CommercialMasters, AnImmediateConditionFallsDueAtOnce)
{
    // The condition is stored without any instalment row, so the row found at the end can come
    // only from the save.
    run(QStringLiteral("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) values ('0004', 'CONTADO', 'I')"));
    Form* f = openCode("RXAB", "FrmCOND");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Cond_trb", QStringLiteral("4"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // An immediate condition hides the instalments and shows the value type in their place.
    // isHidden looks at the widget's own state, whatever the form around it does.
    EXPECT_TRUE(find<QWidget>(f, "Venc_frm(0)")->isHidden());
    EXPECT_FALSE(find<QWidget>(f, "Tval_frm")->isHidden());
    accept(f);
    // Accepting writes one instalment by itself: item 1, zero days, the full 100.00. The condition
    // thus has an instalment row like the other types.
    EXPECT_EQ(q(QStringLiteral("select string_agg(item_cnv || ':' || dias_cnv || ':' || porc_cnv, ',') "
                               "from [CONDPAGO_VENC]")),
              QStringLiteral("1:0:100.00"));
}

// A plan or monthly condition falls due in instalments: a default value type stored with it is
// not offered, and its save drops it.
TEST_F(CommercialMasters, APlanOrMonthlyConditionDropsAStoredDefaultValueType)
{
    // This table is not among those cleared by the fixture, so the one code the test needs is
    // removed before it is inserted.
    run(QStringLiteral("delete from [TIPOVALO_PRIN] where tval_tvl = 'ZV'"));
    run(QStringLiteral(
        "insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, nume_tvl_soli) values ('ZV', 'VALOR ZETA', 0)"));
    run(QStringLiteral("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, tval_cnd_omis) values "
                       "('0005', 'PLAN', 'F', 'ZV'), ('0006', 'MENSUAL', 'M', 'ZV')"));
    // Both conditions get a single instalment of 100 after 30 days; without it the sum rule would
    // refuse the save before the value type came into play.
    run(QStringLiteral("insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv) select cond_rgt, 1, 30, "
                       "100 from [CONDPAGO_PRIN] where cond_cnd in ('0005', '0006')"));
    Form* f = openCode("RXAB", "FrmCOND");
    ASSERT_TRUE(f);
    for (const char* code : {"5", "6"}) {
        // Names the code in a failure message, since the same checks run for the plan and for the
        // monthly condition.
        SCOPED_TRACE(code);
        openRecord(f, QStringLiteral("Abrir"), "Cond_trb", QLatin1String(code));
        ASSERT_TRUE(f->Datos()->isEnabled());
        // The stored ZV must not show in the combo. The save writes what the combo holds, nothing,
        // and the column ends as Null, read below as a dash.
        EXPECT_TRUE(Codi_cbx(combo(f, "Tval_cbx")).isEmpty());
        accept(f);
        EXPECT_TRUE(f->atRest());
    }
    EXPECT_EQ(q(QStringLiteral("select string_agg(cond_cnd || ':' || coalesce(tval_cnd_omis, '-'), ',' order by "
                               "cond_cnd) from [CONDPAGO_PRIN] where cond_cnd in ('0005', '0006')")),
              QStringLiteral("0005:-,0006:-"));
}

TEST_F(CommercialMasters, NumeratorCodesAndTheLastNumberIssuedMeanwhile)
{
    // This is the highest numbered code, 0007, so the proposal expected under Nuevo is 0008. VAL,
    // which comes later, would sort behind it as text and must not be taken for the highest code.
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('0007', 'FACTURAS', 10)"));
    Form* f = openCode("RXDG", "FrmNUME");
    ASSERT_TRUE(f);
    // Letter codes do not hide the numbered ones from the proposal.
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('VAL', 'VALORES', 0)"));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("0008"));

    openRecord(f, QStringLiteral("Abrir"), "Nume_trb", QStringLiteral("7"));
    EXPECT_EQ(box(f, "Nume_trb")->text(), QStringLiteral("0007"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Ulti_trb")->text(), QStringLiteral("10"));
    // Another workstation issues numbers while the form holds the row.
    run(QStringLiteral("update [NUMERADO_PRIN] set ulti_num = 15 where nume_num = '0007'"));
    enter(f, "Nomb_trb", QStringLiteral("facturas a"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select nomb_num || '|' || ulti_num || '|' || coalesce(altabaja, '-') "
                               "from [NUMERADO_PRIN] where nume_num = '0007'")),
              QStringLiteral("FACTURAS A|15|-"));

    // A last number the user sets is written, read up to what is no number.
    openRecord(f, QStringLiteral("Abrir"), "Nume_trb", QStringLiteral("0007"));
    // Here the user does change the last number, so it is written, even though 12 is lower than
    // the 15 in the table. The letters are cut off as the box is left, before the save.
    enter(f, "Ulti_trb", QStringLiteral("12AB"));
    EXPECT_EQ(box(f, "Ulti_trb")->text(), QStringLiteral("12"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select ulti_num from [NUMERADO_PRIN] where nume_num = '0007'")), QStringLiteral("12"));
}

TEST_F(CommercialMasters, PointsOfIssueAreProposedAndKeptPerBranch)
{
    run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc) values ('A', 'CENTRAL'), ('B', 'NORTE')"));
    // Point 0003 of branch A is cancelled. It was given out once, so the next new point there must
    // be 0004 and not 0003 again.
    run(QStringLiteral(
        "insert into [PUNTVENT_PRIN] (sucu_pun, punt_pun, nomb_pun, anul) values "
        "('A', '0001', 'CAJA 1', Null), ('A', '0003', 'CAJA 3', now()), ('B', '0001', 'NORTE 1', Null)"));
    Form* f = openCode("RXAF", "frmPUNT");
    ASSERT_TRUE(f);
    // The proposal is made when the empty code box receives the focus, so the box is emptied and
    // entered as if by the Tab key. The text is copied before the box is emptied again, because
    // leaving it filled would start the reading of that record.
    auto proposal = [&](const QString& action, const QString& branch) {
        choose(f, action);
        Sele_cbx(combo(f, "Sucu_cbx"), branch);
        box(f, "Emis_trb")->clear();
        box(f, "Emis_trb")->setFocus(Qt::TabFocusReason);
        pump();
        const QString proposed = box(f, "Emis_trb")->text();
        box(f, "Emis_trb")->clear(); // nothing to read when the focus moves on
        combo(f, "Sucu_cbx")->setFocus(Qt::TabFocusReason);
        pump();
        return proposed;
    };
    // Cancelled points count; each branch numbers its own.
    EXPECT_EQ(proposal(QStringLiteral("Nuevo"), QStringLiteral("A")), QStringLiteral("0004"));
    // Under Abrir the proposal is the highest code that exists, 0003, though cancelled; under
    // Nuevo it was one more. Branch B has just 0001 and so proposes 0002.
    EXPECT_EQ(proposal(QStringLiteral("Abrir"), QStringLiteral("A")), QStringLiteral("0003"));
    EXPECT_EQ(proposal(QStringLiteral("Nuevo"), QStringLiteral("B")), QStringLiteral("0002"));

    // Point 0001 of branch B is read, and deleted alone once no document of any branch holds it.
    beforeCode = [this](Form* form) { giveScope(form, "Sucu_cbx", QStringLiteral("B")); };
    // openRecord knows nothing of branches. The beforeCode hook sets branch B before the code is
    // typed; without it the code 1 could be read in another branch.
    openRecord(f, QStringLiteral("Abrir"), "Emis_trb", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("NORTE 1"));
    // The document belongs to branch A, yet it stops the deletion of point 0001 in branch B,
    // because the check goes by the point's code alone.
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, punt_com) values ('A', '1', '0001')"));
    openRecord(f, QStringLiteral("Eliminar"), "Emis_trb", QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [COMPROBA_PRIN] !!"));
    accept(f);
    run(QStringLiteral("delete from [COMPROBA_PRIN]"));
    openRecord(f, QStringLiteral("Eliminar"), "Emis_trb", QStringLiteral("1"));
    accept(f);
    // A0001 has the same code as the deleted point and must still be there: the deletion itself
    // goes by branch and code together.
    EXPECT_EQ(q(QStringLiteral("select string_agg(sucu_pun || punt_pun, ',' order by sucu_pun, punt_pun) "
                               "from [PUNTVENT_PRIN]")),
              QStringLiteral("A0001,A0003"));
}

// Leaves each test with the form open on the new record 0001, its name filled in and its hour grid
// at hand. A failed ASSERT in SetUp keeps the test body from running, so the bodies may use both
// pointers unchecked.
class HourScheme : public CommercialMasters {
protected:
    Form* f = nullptr;
    QTableWidget* grid = nullptr;
    void SetUp() override
    {
        CommercialMasters::SetUp();
        run(QStringLiteral("delete from [RESPONSA_HORA]"));
        run(QStringLiteral("delete from [RESPONSA_PRIN]"));
        f = openCode("RXAD", "FrmRESP");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), "Resp_trb", QStringLiteral("0001"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("perez"));
        grid = find<QTableWidget>(f, "Hora_hoj");
    }
    // Needs the form in a state that allows changes. The three values are passed as typed, so
    // callers can try short forms such as 8 or 1200.
    void generate(const QString& from, const QString& to, const QString& minutes)
    {
        enter(f, "Hora_trb_inic", from);
        enter(f, "Hora_trb_fina", to);
        enter(f, "Inte_trb", minutes);
        find<QPushButton>(f, "Gene_acc_ok")->click();
        pump();
    }
    // Cells that were not filled yet have no item and read as empty. Blank rows at the end are
    // dropped, but one between two hours stays in the list, so a gap would show.
    QStringList hours() const
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    // Marks a weekday of a row of the grid (0 the first under the heading) from the keyboard.
    void mark(int row, int day)
    {
        // The day serves as the column number, column 0 being the hour itself: mark(0, 2) is
        // stored as 2@08:00. The grid needs the focus for the Insert key to reach it.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, day);
        key(f, Qt::Key_Insert);
    }
};

TEST_F(HourScheme, TheGeneratorFillsTheHoursAndAlwaysEnds)
{
    // Both ends are included: from 8 to 12 in steps of 60 minutes makes five rows. The short forms
    // 8 and 1200 are read as 08:00 and 12:00.
    generate(QStringLiteral("8"), QStringLiteral("1200"), QStringLiteral("60"));
    EXPECT_EQ(hours(), (QStringList{"08:00", "09:00", "10:00", "11:00", "12:00"}));
    // Behind the five hours come 32 blank rows for typing more by hand.
    EXPECT_EQ(grid->rowCount(), 5 + 32);
    for (const char* name : {"Hora_trb_inic", "Hora_trb_fina", "Inte_trb"})
        EXPECT_TRUE(box(f, name)->text().isEmpty()) << name;
    generate(QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("25"));
    // The steps are 08:00, 08:25 and 08:50; the next one, 09:15, lies past the end and is left
    // out. The new series replaces the five earlier hours.
    EXPECT_EQ(hours(), (QStringList{"08:00", "08:25", "08:50"}));
    // An interval below five minutes changes nothing.
    generate(QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("4"));
    // Four minutes is just under the limit. The earlier series stays as it was, so a refused
    // interval must be noticed before the grid is cleared.
    EXPECT_EQ(hours(), (QStringList{"08:00", "08:25", "08:50"}));
    // A series that would pass midnight ends with the day's last hour.
    generate(QStringLiteral("22:30"), QStringLiteral("23:59"), QStringLiteral("60"));
    // After 23:30 the next step is 00:30 of the following day. Compared as a plain time of day, it
    // would lie before the end of 23:59 and the series would go round for ever, so the passing of
    // midnight has to stop it.
    EXPECT_EQ(hours(), (QStringList{"22:30", "23:30"}));
}

TEST_F(HourScheme, MarkedDaysAreStoredAndAnHourGivenTwiceIsRefused)
{
    generate(QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("60"));
    // Two days on the 08:00 row and one on the 09:00 row, so that the stored rows can show both
    // the day and the hour they came from.
    mark(0, 2);
    mark(0, 4);
    mark(1, 7);
    // The same hour typed again on a blank row.
    grid->setCurrentCell(2, 0);
    grid->setFocus(Qt::OtherFocusReason);
    type(f, QStringLiteral("Hora_hoj"), QStringLiteral("0800"));
    // Moving to another row ends the typing, and that is when 0800 becomes 08:00 in the cell. Row
    // 3 is blank, so the move itself adds nothing.
    grid->setCurrentCell(3, 0);
    pump();
    ASSERT_EQ(hours(), (QStringList{"08:00", "09:00", "08:00"}));
    // The message shows the hour in its full form, and the refusal covers the whole record, so the
    // responsible person is not stored either.
    scriptedUi().expect(QStringLiteral("La Hora 08:00 Figura Más de una Vez en el Esquema Horario !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESPONSA_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // Emptying the repeated hour is enough to mend the record. The row stays as a blank one, and
    // rows without an hour are not counted as repeats.
    grid->setCurrentCell(2, 0);
    grid->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_Delete);
    accept(f);
    EXPECT_TRUE(f->atRest());
    // There is one row for each marked day with its hour, ordered here by hour and then by day.
    EXPECT_EQ(q(QStringLiteral("select string_agg(dias_rsh || '@' || hora_rsh, ',' order by hora_rsh, dias_rsh) "
                               "from [RESPONSA_HORA] where resp_rsh = '0001'")),
              QStringLiteral("2@08:00,4@08:00,7@09:00"));
    // Read again, the scheme shows as it was stored.
    openRecord(f, QStringLiteral("Abrir"), "Resp_trb", QStringLiteral("0001"));
    EXPECT_EQ(hours(), (QStringList{"08:00", "09:00"}));
    // Two stored hours and the same 32 blank rows. The row deleted earlier leaves no trace.
    EXPECT_EQ(grid->rowCount(), 2 + 32);
}

// A scheme accepted unchanged is left as stored, with the user who saved it; a changed one is
// written anew under the user who saves it.
TEST_F(HourScheme, AnUnchangedSchemeKeepsWhoSavedItAndAChangedOneIsWrittenAnew)
{
    generate(QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("60"));
    mark(0, 2);
    mark(1, 7);
    accept(f);
    ASSERT_TRUE(f->atRest());
    // Puts another user's name on the stored rows, so that any rewriting would show by the name
    // changing back.
    run(QStringLiteral("update [RESPONSA_HORA] set usua_rsh = 'OTRO'"));
    // Holds the statement and not its answer: it is run once after the unchanged save and again
    // after the changed one.
    const QString stored = QStringLiteral("select string_agg(dias_rsh || '@' || hora_rsh || ' ' || coalesce(usua_rsh, "
                                          "'-'), ',' order by hora_rsh, dias_rsh) from [RESPONSA_HORA] where resp_rsh "
                                          "= '0001'");
    openRecord(f, QStringLiteral("Abrir"), "Resp_trb", QStringLiteral("0001"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(stored), QStringLiteral("2@08:00 OTRO,7@09:00 OTRO"));
    openRecord(f, QStringLiteral("Abrir"), "Resp_trb", QStringLiteral("0001"));
    // One more day is marked, yet the three rows all carry the current user afterwards. The scheme
    // is written as a whole, so the two older marks lose the other name as well.
    mark(0, 4);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(stored), QStringLiteral("2@08:00 %1,4@08:00 %1,7@09:00 %1").arg(par().Usua_par));
}

TEST_F(CommercialMasters, CharacteristicOptionsAreTypedIntoTheList)
{
    run(QStringLiteral("delete from [CARACTER_SCAR]"));
    run(QStringLiteral("delete from [CARACTER_PRIN]"));
    Form* f = openCode("RXDI", "FrmCARA");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Cara_trb", QStringLiteral("12"));
    EXPECT_EQ(box(f, "Cara_trb")->text(), QStringLiteral("0012"));
    auto* list = find<QTreeWidget>(f, "Scar_lvw");
    // A new characteristic opens with 16 blank rows that can be typed into directly; those left
    // blank are not stored.
    ASSERT_EQ(list->topLevelItemCount(), 16);
    EXPECT_TRUE(find<QRadioButton>(f, "Area_trb(0)")->isChecked());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("color"));
    // The fourth area button stores ENT, the area seen at the front of the expected text.
    find<QRadioButton>(f, "Area_trb(3)")->click();
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentItem(list->topLevelItem(0));
    type(f, QStringLiteral("Scar_lvw"), QStringLiteral("rojo"));
    list->setCurrentItem(list->topLevelItem(1));
    type(f, QStringLiteral("Scar_lvw"), QStringLiteral("azul"));
    // The minus of the keypad lowers the display order of the current row, here azul, from 0 to
    // -1. It therefore comes before rojo, which was typed first and stays at 0.
    key(f, Qt::Key_Minus, Qt::KeypadModifier);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select area_car || ':' || string_agg(nomb_cas || oexh_cas, ',' order by oexh_cas) "
                               "from [CARACTER_PRIN] c join [CARACTER_SCAR] s on s.cara_rgt = c.cara_rgt "
                               "group by area_car")),
              QStringLiteral("ENT:AZUL-1,ROJO0"));

    // Read again in display order with the blank rows; an emptied option is deleted.
    openRecord(f, QStringLiteral("Abrir"), "Cara_trb", QStringLiteral("12"));
    // Two stored options and 16 blank rows make 18. The names are in column 1, and AZUL is on top
    // because of its order of -1.
    ASSERT_EQ(list->topLevelItemCount(), 18);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("AZUL"));
    EXPECT_TRUE(find<QRadioButton>(f, "Area_trb(3)")->isChecked());
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentItem(list->topLevelItem(0));
    // Delete empties the row under the cursor, AZUL. The option is removed from the table when the
    // record is accepted, not at the key press.
    key(f, Qt::Key_Delete);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(nomb_cas, ',') from [CARACTER_SCAR]")), QStringLiteral("ROJO"));
}

TEST_F(CommercialMasters, AdmittedUsersAreThoseOfTheBranchRead)
{
    // One plain user and one group. Both are named in SUCURSAL_USUA by a key in the same column,
    // so a branch can admit either.
    const int perez = fixture::user({.code = QStringLiteral("PEREZ"), .name = QStringLiteral("PEREZ")});
    const int caja = fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJA"));
    run(QStringLiteral("delete from [SUCURSAL_USUA]"));
    // Both branches are restricted, but just A has an admitted user. Reading B after A shows
    // whether the ticks of A are cleared.
    run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc) values ('A', 'CENTRAL', 1), "
                       "('B', 'NORTE', 1)"));
    run(QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) select sucu_rgt, %1 from [SUCURSAL_PRIN] "
                       "where sucu_suc = 'A'")
            .arg(perez));
    Form* f = openCode("RXAE", "frmSUCU");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Rest_lvw");
    // Gives the ticked names in the order of the list, joined by commas; with nothing ticked it is
    // an empty text.
    auto ticked = [&] {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                names << list->topLevelItem(i)->text(0);
        return names.join(QLatin1Char(','));
    };
    openRecord(f, QStringLiteral("Abrir"), "Sucu_trb", QStringLiteral("a"));
    EXPECT_EQ(ticked(), QStringLiteral("PEREZ"));
    // Groups come first; every user and group is a candidate.
    ASSERT_GE(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("CAJA"));
    openRecord(f, QStringLiteral("Abrir"), "Sucu_trb", QStringLiteral("B"));
    EXPECT_EQ(ticked(), QString());
    // The top row is the group CAJA, checked just above. Ticking it for B must add a row for B and
    // leave that of A alone.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(s.sucu_suc || u.usua_rgt, ',' order by s.sucu_suc) "
                               "from [SUCURSAL_USUA] u join [SUCURSAL_PRIN] s on s.sucu_rgt = u.sucu_rgt")),
              QStringLiteral("A%1,B%2").arg(perez).arg(caja));
    // Unrestricted, a branch keeps no admitted users.
    openRecord(f, QStringLiteral("Abrir"), "Sucu_trb", QStringLiteral("A"));
    // Taking the restriction off empties the list at once. The save then removes PEREZ from branch
    // A and stores the flag as 0, so the expected answer is 0:0.
    check(f, "Rest_trb")->setChecked(false);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select rest_suc || ':' || (select count(*) from [SUCURSAL_USUA] u "
                               "where u.sucu_rgt = s.sucu_rgt) from [SUCURSAL_PRIN] s where sucu_suc = 'A'")),
              QStringLiteral("0:0"));
}

TEST_F(CommercialMasters, MarketAccountsAreTypedByCodeAndKeptByKey)
{
    run(QStringLiteral("delete from [MERCADOS_PRIN]"));
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    // One account is of type F and the other of type G, a grouping account. Both exist and neither
    // is cancelled, so the refusal below can rest on the type alone.
    run(QStringLiteral(
        "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('4110000000', 'VENTAS', 'F'), "
        "('4000000000', 'INGRESOS', 'G')"));
    Form* f = openCode("RXAG", "frmMERC");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Merc_trb", QStringLiteral("m"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mayorista"));
    // A short account code is filled with zeros on the right to ten digits: 411 becomes
    // 4110000000. The codes of the other masters are filled on the left.
    enter(f, "Cuen_trb(1)", QStringLiteral("411"));
    EXPECT_EQ(box(f, "Cuen_trb(1)")->text(), QStringLiteral("4110000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen(1)")->text(), QStringLiteral("VENTAS"));
    // A grouping account is no default account: told, kept as typed and refused until it is mended.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    enter(f, "Cuen_trb(0)", QStringLiteral("4"));
    // Checked before the record is accepted, which shows that the message comes on leaving the box
    // and not from the save.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Cuen_trb(0)")->text(), QStringLiteral("4000000000"));
    // An account is not required, so emptying the box mends the record.
    enter(f, "Cuen_trb(0)", QString());
    accept(f);
    // The market stores the account's key, so the query has to join to get at the name. Box 1 is
    // kept in cuen_rgt_vent and box 0, left empty, in cuen_rgt_comp as Null.
    EXPECT_EQ(q(QStringLiteral("select coalesce(cuen_rgt_comp::text, '-') || ':' || c.nomb_cta from [MERCADOS_PRIN] m "
                               "join [CUENTAS_PRIN] c on c.cuen_rgt = m.cuen_rgt_vent where merc_mer = 'M'")),
              QStringLiteral("-:VENTAS"));
    openRecord(f, QStringLiteral("Abrir"), "Merc_trb", QStringLiteral("M"));
    EXPECT_EQ(box(f, "Cuen_trb(1)")->text(), QStringLiteral("4110000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen(1)")->text(), QStringLiteral("VENTAS"));
}

TEST_F(CommercialMasters, EntityTypesKeepTheirProfilesReportsAndScripts)
{
    // The ties between types and profiles go before the profiles they point to.
    run(QStringLiteral("delete from [TIPOENTI_PERF]"));
    run(QStringLiteral("delete from [PERFILES_PRIN]"));
    run(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('0001', 'RUBRO'), ('0002', 'ZONA')"));
    Form* f = openCode("RXDF", "FrmTENT");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Tent_trb", QStringLiteral("cli"));
    EXPECT_EQ(box(f, "Tent_trb")->text(), QStringLiteral("CLI"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("clientes"));
    auto* profiles = find<QTreeWidget>(f, "Perf_lvw");
    ASSERT_EQ(profiles->topLevelItemCount(), 2);
    // Just the second of the two profiles is ticked, so the single name ZONA in the answer shows
    // that the ticks are stored and not the whole list.
    profiles->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // The script holds apostrophes and the @ENTI mark. Saving must keep it letter for letter,
    // since it is run later and not now.
    find<QPlainTextEdit>(f, "Proc_trb_inic")->setPlainText(QStringLiteral("update x set y = 'a' where e = @ENTI"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select coalesce(nume_ten, '-') || '|' || proc_ten_inic || '|' || p.nomb_per "
                               "from [TIPOENTI_PRIN] t join [TIPOENTI_PERF] r on r.tent_rgt = t.tent_rgt "
                               "join [PERFILES_PRIN] p on p.perf_rgt = r.perf_rgt")),
              QStringLiteral("-|update x set y = 'a' where e = @ENTI|ZONA"));
    // A profile cancelled since is no longer offered, and the next save drops it.
    run(QStringLiteral("update [PERFILES_PRIN] set anul = now() where perf_per = '0002'"));
    openRecord(f, QStringLiteral("Abrir"), "Tent_trb", QStringLiteral("CLI"));
    // The list now has one row, RUBRO, unticked. As the save writes the ties from what the list
    // shows, that of the cancelled profile disappears with it.
    EXPECT_EQ(profiles->topLevelItemCount(), 1);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOENTI_PERF]")), QStringLiteral("0"));
}

// A type naming a numerator no one has made yet shows its code and is saved again with it, until
// another choice is made; the next type read does not offer it.
TEST_F(CommercialMasters, AnEntityTypeKeepsANumeratorNotMadeYetUntilAnotherIsChosen)
{
    // CLA names the numerator CLA, for which there is no row in NUMERADO_PRIN; PRA has none. The
    // pair shows what is left in the combo when one record is read after the other.
    run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten, nume_ten) values ('CLA', 'AGRUPADOS', "
                       "'CLA'), ('PRA', 'PROVEEDORES AGRUPADOS', Null)"));
    const QString numerator = QStringLiteral("select coalesce(rtrim(nume_ten), '-') from [TIPOENTI_PRIN] where "
                                             "tent_ten = 'CLA'");
    Form* f = openCode("RXDF", "FrmTENT");
    ASSERT_TRUE(f);
    QComboBox* numerators = combo(f, "Nume_cbx");
    openRecord(f, QStringLiteral("Abrir"), "Tent_trb", QStringLiteral("CLA"));
    // A combo filled from the existing numerators alone would show nothing here, and the next save
    // would then write Null over the code.
    EXPECT_EQ(numerators->currentText(), QStringLiteral("CLA"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(numerator), QStringLiteral("CLA"));
    openRecord(f, QStringLiteral("Abrir"), "Tent_trb", QStringLiteral("PRA"));
    // The entry added for CLA has to be taken out when PRA is read, or a type could be given a
    // numerator that does not exist.
    EXPECT_EQ(numerators->findText(QStringLiteral("CLA")), -1);
    accept(f);
    openRecord(f, QStringLiteral("Abrir"), "Tent_trb", QStringLiteral("CLA"));
    // The choice of no numerator is stored as Null, which the query turns into a dash.
    numerators->setCurrentIndex(numerators->findText(QStringLiteral("<NINGUNO>")));
    accept(f);
    EXPECT_EQ(q(numerator), QStringLiteral("-"));
}

TEST_F(CommercialMasters, EntityTypeLookUpAnswers)
{
    run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten, anul) values ('CLI', 'CLIENTES', Null), "
                       "('ANU', 'ANULADOS', now())"));
    // One call of the look-up: the text in the box, the flag, the expected answer, the text the
    // box is left with and the message, if one is due.
    struct Case {
        const char* typed;
        const char* obli;
        const char* result;
        const char* boxAfter;
        const char* message; // null: none
    };
    // The flag decides what an empty box means: an empty flag tells an error, N answers with an
    // underscore and O with an empty text, the last two without a message. With N or O a filled
    // box is looked up, so an unknown or cancelled code is told and answered with an empty text.
    const Case cases[] = {
        {"", "", "", "", "Código Incorrecto !!"},
        {"XYZ", "", "XYZ", "XYZ", nullptr}, // no read with an empty flag
        {"", "N", "_", "", nullptr},
        {"", "O", "", "", nullptr},
        {"cli", "O", "CLIENTES", "CLI", nullptr},
        {"ZZZ", "O", "", "ZZZ", "Ítem Inexistente !!"},
        {"ANU", "N", "", "ANU", "Ítem Anulado !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "/" + c.obli);
        QLineEdit box;
        box.setText(QString::fromUtf8(c.typed));
        if (c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        // The look-up is static and works on a plain line edit, with no form open. A code it finds
        // is written back in capitals, cli becoming CLI; one it does not find stays as typed.
        EXPECT_EQ(FrmTENT::Tent_fnc(&box, QString::fromUtf8(c.obli)), QString::fromUtf8(c.result));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
        // Checked inside the loop, so that a message left unshown is charged to its own case and
        // not to the next.
        EXPECT_TRUE(scriptedUi().allShown());
    }
}

TEST_F(CommercialMasters, PointAndNumeratorLookUpsForTheDocumentTypes)
{
    run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc) values ('A', 'CENTRAL'), ('B', 'NORTE')"));
    run(QStringLiteral("insert into [PUNTVENT_PRIN] (sucu_pun, punt_pun, nomb_pun) values ('A', '0001', 'CAJA 1')"));
    run(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values ('FCA', 'FACTURAS A', 0)"));
    QLineEdit box;
    box.setText(QStringLiteral("1"));
    // The branch is passed in beside the code, since a point's code is unique just within its
    // branch. The box comes back filled to 0001.
    EXPECT_EQ(frmPUNT::Punt_fnc(&box, QStringLiteral("A"), QStringLiteral("O")), QStringLiteral("CAJA 1"));
    EXPECT_EQ(box.text(), QStringLiteral("0001"));
    // The same code is no point of another branch.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    // The box still holds 0001 from the call before, so nothing differs but the branch.
    EXPECT_EQ(frmPUNT::Punt_fnc(&box, QStringLiteral("B"), QStringLiteral("O")), QString());
    EXPECT_TRUE(scriptedUi().allShown());
    box.setText(QStringLiteral("fca"));
    // Letter codes are matched in capitals, fca finding FCA, and are not filled with zeros. The
    // branch look-up below follows the same pattern of box, flag and returned name.
    EXPECT_EQ(FrmNUME::Nume_fnc(&box, QStringLiteral("O")), QStringLiteral("FACTURAS A"));
    box.setText(QStringLiteral("A"));
    EXPECT_EQ(frmSUCU::Sucu_fnc(&box, QStringLiteral("O")), QStringLiteral("CENTRAL"));
}

} // namespace
} // namespace velmor::test
