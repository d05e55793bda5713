// The practices a provider performs with its amounts: loading, the amount box, the range with
// amounts, the rewrite of the list in one unit with its work-log entry, and a failed save.
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "masters/FrmPPRA.h"
#include "masters/coverageformtest.h"
#include "masters/fixtures.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs a provider's practice form against real tables, from the keys typed to the rows stored.
// SetUp builds a small catalogue and leaves provider 0001 without a list, so a test first inserts
// the rows it needs, then opens the form, because the form reads the list when the provider is
// picked. The edits go through the form's own boxes and buttons, and accept() saves them. What
// came of it is read on three sides: the grid as text, the stored list in sequence order, and the
// work log. The grid writes amounts with a comma, the table with a point.
class Ppra : public CoverageFormTest {
protected:
    void SetUp() override
    {
        CoverageFormTest::SetUp();
        // The provider's lists go before the providers whose code they carry, and the log is
        // emptied so that logged() sees just the saves of the running test. A failed delete is
        // fatal in SetUp, and the test body is then not run.
        for (const char* t : {"TRABAJOS_PRIN", "PRESTADO_PRAC", "PRESTADO_DETA", "PRESTADO_PRIN", "PRACTICA_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        for (const char* code : {"1.00", "4.00", "5.00", "9.00"})
            fixture::practice({.code = QLatin1String(code), .name = QStringLiteral("PRACTICA ") + QLatin1String(code)});
        // 6.00 lies between two live codes on purpose: the range test runs from 4.00 to 6.00 and
        // expects this cancelled practice among its rows.
        fixture::practice({.code = QStringLiteral("6.00"), .name = QStringLiteral("ANULADA"), .cancelled = true});
        fixture::provider(QStringLiteral("0001"), QStringLiteral("LABORATORIO SUR"));
        // This provider must stay out of the combo: three are stored and the first test counts
        // two.
        fixture::provider(QStringLiteral("0002"), QStringLiteral("CERRADO"), true);
        fixture::provider(QStringLiteral("0003"), QStringLiteral("OTRO"));
        // Another provider's list is never touched.
        fixture::providerPractice(QStringLiteral("0003"), 1, QStringLiteral("1.00"), QStringLiteral("7.77"));
    }

    FrmPPRA* openForm()
    {
        FrmPPRA* f = openCode<FrmPPRA>(QStringLiteral("GUB"), QStringLiteral("FrmPPRA"));
        // A form that did not open is handed back as null, so the caller's ASSERT_TRUE(f) has to
        // come before any other use of it.
        if (f) {
            choose(f, QStringLiteral("Abrir"));
            pick(f, QStringLiteral("LABORATORIO"), QStringLiteral("Pres_cbx"));
        }
        return f;
    }
    // The grid as "code:amount" per row.
    static QStringList rows(const QTableWidget* grid)
    {
        QStringList out;
        // Column 1, the name, is left out. The amount is the text shown, so 12.25 in the table is
        // "12,25" here and a Null leaves nothing after the colon.
        for (int r = 0; r < grid->rowCount(); ++r)
            out << cellText(grid, r, 0) + QLatin1Char(':') + cellText(grid, r, 2);
        return out;
    }
    static QString stored(const QString& provider = QStringLiteral("0001"))
    {
        // A row reads "sequence=code:amount:quantity", as in "4=5.00:12.25:NULL". The coalesce
        // calls matter: in SQL a Null joined with || makes the whole row Null, and string_agg
        // would then drop that row without a trace.
        return Rspt_sql(QStringLiteral("select string_agg(secu_prp || '=' || coalesce(prac_prp, '') || ':' || "
                                       "coalesce(impo_prp::text, 'NULL') || ':' || coalesce(cant_prp::text, 'NULL'), "
                                       "' ' order by secu_prp) from [PRESTADO_PRAC] where pres_prp = %1")
                            .arg(Lite_txt(provider)));
    }
    static QString logged()
    {
        // The entries are joined in no stated order, so compare them this way only when they are
        // all equal, or when there is none.
        return Rspt_sql(QStringLiteral("select string_agg(deta_trb, ',') from [TRABAJOS_PRIN]"));
    }
    // Types the code and the amount into the open entry panel and accepts it.
    void entry(FrmPPRA* f, const QString& code, const QString& amount)
    {
        type(f, QStringLiteral("Prac_dat(0)"), code);
        // A code the catalogue lacks brings up a message in here, so a test that types one scripts
        // the message before calling entry().
        key(f, Qt::Key_Return);
        find<QLineEdit>(f, "Prac_dat(2)")->setFocus(Qt::OtherFocusReason);
        // The amount box is cleared because it may hold an earlier value. The code box is not, so
        // it must be empty when entry() is called.
        find<QLineEdit>(f, "Prac_dat(2)")->clear();
        type(f, QStringLiteral("Prac_dat(2)"), amount);
        key(f, Qt::Key_Return);
        find<QPushButton>(f, "Prac_acc_ok")->click();
        pump();
    }
};

TEST_F(Ppra, LoadsInCodeOrderAndTheSaveRenumbersStoresEmptyAmountsAsZeroAndIsLogged)
{
    // The sequence deliberately disagrees with the code order. Row 2 has no amount and row 3 a
    // code that is not in the catalogue, so one list covers sorting, Null and unknown codes.
    fixture::providerPractice(QStringLiteral("0001"), 1, QStringLiteral("9.00"), QStringLiteral("150.5"));
    fixture::providerPractice(QStringLiteral("0001"), 2, QStringLiteral("1.00"));
    fixture::providerPractice(QStringLiteral("0001"), 3, QStringLiteral("ZZZ"), QStringLiteral("5"));
    fixture::providerPractice(QStringLiteral("0001"), 4, QStringLiteral("5.00"), QStringLiteral("12.25"));
    FrmPPRA* f = openForm();
    ASSERT_TRUE(f);
    // Only the live providers are offered, by name.
    ASSERT_EQ(find<QComboBox>(f, "Pres_cbx")->count(), 2);
    EXPECT_EQ(find<QComboBox>(f, "Pres_cbx")->itemText(0), QStringLiteral("LABORATORIO SUR"));
    EXPECT_EQ(practices(f)->columnCount(), 3);
    EXPECT_EQ(practices(f)->horizontalHeaderItem(2)->text(), QStringLiteral("Importe"));
    // Unknown codes are left out; a Null amount shows empty.
    EXPECT_EQ(rows(practices(f)), QStringList({"1.00:", "5.00:12,25", "9.00:150,50"}));
    EXPECT_EQ(cellText(practices(f), 1, 1), QStringLiteral("PRACTICA 5.00"));

    // Accepted as it was shown, the list keeps its rows; changed, it is written as the grid shows it.
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Sequence 1 is still 9.00, the amount of 1.00 is still Null and ZZZ is still there. A rewrite
    // from the grid would have changed all three.
    EXPECT_EQ(stored(), QStringLiteral("1=9.00:150.50:NULL 2=1.00:NULL:NULL 3=ZZZ:5.00:NULL 4=5.00:12.25:NULL"));
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("LABORATORIO SUR"), QStringLiteral("Pres_cbx"));
    // Row 1 is 5.00 in the grid's order. Without it 1.00 and 9.00 remain and are saved as 1 and 2.
    // ZZZ never reached the grid, so the rewrite drops it too, and the Null of 1.00 becomes 0.00.
    practices(f)->setCurrentCell(1, 0);
    tool(f, "Eliminar");
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(), QStringLiteral("1=1.00:0.00:NULL 2=9.00:150.50:NULL"));
    EXPECT_EQ(stored(QStringLiteral("0003")), QStringLiteral("1=1.00:7.77:NULL"));
    // Each save is logged with the provider it was for.
    EXPECT_EQ(logged(), QStringLiteral("LABORATORIO SUR,LABORATORIO SUR"));

    // An empty grid deletes the provider's list.
    f = openForm();
    ASSERT_TRUE(f);
    // Two rows are stored by now, so the third pass presses "Eliminar" on an empty grid, which has
    // to be harmless.
    for (int i = 0; i < 3; ++i) {
        practices(f)->setCurrentCell(0, 0);
        tool(f, "Eliminar");
    }
    EXPECT_EQ(practices(f)->rowCount(), 0);
    accept(f);
    // Over no rows string_agg gives Null, which reads here as an empty string.
    EXPECT_EQ(stored(), QString());
}

TEST_F(Ppra, TheAmountBoxReadsACommaOrAPointAndShowsTwoDecimals)
{
    FrmPPRA* f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QComboBox>(f, "Pres_cbx")->parentWidget()->objectName(), QStringLiteral("Pres_frm"));
    // No spreadsheet buttons on this list.
    for (QAction* a : find<QToolBar>(f, "Prac_bar")->actions())
        EXPECT_FALSE(a->data().toString().contains(QLatin1String("Excel")));
    tool(f, "Nuevo");
    ASSERT_TRUE(find<QGroupBox>(f, "Prac_act")->isVisible());
    struct Case {
        const char* typed;
        const char* shown;
        const char* told = "Importe no es un Número Válido !!"; // when refused
    } const cases[] = {
        {"12,5", "12,50"},
        {"12.5", "12,50"},
        {"", "0,00"},
        // No number written whole: refused and kept as typed.
        {"abc", "ABC"},
        {"1e5", "1E5"},
        {"1,234.5", "1,234.5"},
        // A third decimal is refused, never rounded; points in threes group thousands.
        {"0,125", "0,125", "Importe no Puede Tener Más de 2 Decimales !!"},
        {"1.440", "1440,00"},
        // Nine characters typed may show more once their decimals are written.
        {"1234567,5", "1234567,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        find<QLineEdit>(f, "Prac_dat(2)")->setFocus(Qt::OtherFocusReason);
        find<QLineEdit>(f, "Prac_dat(2)")->clear();
        type(f, QStringLiteral("Prac_dat(2)"), QLatin1String(c.typed));
        // A case counts as refused when the box ends up with the typed text in capitals: "1e5"
        // stays "1E5", while "12,5" turns into "12,50". An accepted amount already in its final
        // form, such as "12,50", would be mistaken for a refusal, so it cannot go into this table.
        const bool refused = QLatin1String(c.typed).toString().toUpper() == QLatin1String(c.shown);
        if (refused)
            scriptedUi().expect(QString::fromUtf8(c.told));
        // The amount is checked when its box loses the focus, so the message has to be scripted
        // before this line.
        find<QLineEdit>(f, "Prac_dat(0)")->setFocus(Qt::OtherFocusReason);
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(find<QLineEdit>(f, "Prac_dat(2)")->text(), QLatin1String(c.shown));
    }
    // No more than nine characters are typed.
    find<QLineEdit>(f, "Prac_dat(2)")->setFocus(Qt::OtherFocusReason);
    find<QLineEdit>(f, "Prac_dat(2)")->clear();
    // Eleven digits go in and the last two are dropped. The limit is on typing, not on the text
    // the box writes itself.
    type(f, QStringLiteral("Prac_dat(2)"), QStringLiteral("12345678901"));
    EXPECT_EQ(find<QLineEdit>(f, "Prac_dat(2)")->text(), QStringLiteral("123456789"));

    find<QLineEdit>(f, "Prac_dat(0)")->setFocus(Qt::OtherFocusReason);
    find<QLineEdit>(f, "Prac_dat(0)")->clear();
    entry(f, QStringLiteral("5.00"), QStringLiteral("12,5"));
    entry(f, QStringLiteral("1.00"), QStringLiteral("1234567.5"));
    ASSERT_TRUE(find<QGroupBox>(f, "Prac_act")->isVisible());
    // The panel stays open, empty, for the next practice; Esc closes it.
    EXPECT_TRUE(find<QLineEdit>(f, "Prac_dat(2)")->text().isEmpty());
    find<QLineEdit>(f, "Prac_dat(0)")->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_Escape);
    EXPECT_FALSE(find<QGroupBox>(f, "Prac_act")->isVisible());
    // New rows keep the order in which they were entered, 5.00 before 1.00. The save numbers them
    // in this order, and sorting by code happens at the next reading.
    EXPECT_EQ(rows(practices(f)), QStringList({"5.00:12,50", "1.00:1234567,50"}));

    // "Abrir" on a row shows its amount in the box and writes the changed one back.
    practices(f)->setCurrentCell(0, 0);
    tool(f, "Abrir");
    EXPECT_EQ(find<QLineEdit>(f, "Prac_dat(2)")->text(), QStringLiteral("12,50"));
    find<QLineEdit>(f, "Prac_dat(2)")->setFocus(Qt::OtherFocusReason);
    find<QLineEdit>(f, "Prac_dat(2)")->clear();
    type(f, QStringLiteral("Prac_dat(2)"), QStringLiteral("99,99"));
    find<QPushButton>(f, "Prac_acc_ok")->click();
    pump();
    EXPECT_EQ(rows(practices(f)), QStringList({"5.00:99,99", "1.00:1234567,50"}));

    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1=5.00:99.99:NULL 2=1.00:1234567.50:NULL"));
    // Reopened in code order, whatever the sequence.
    f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(rows(practices(f)), QStringList({"1.00:1234567,50", "5.00:99,99"}));
}

TEST_F(Ppra, PlusOnTheProviderComboSearchesTheProviders)
{
    QString kind;
    QWidget* origin = nullptr;
    // The hook stands in for the search window and records what the form asked for and from which
    // widget.
    lookupWindows().searchModeless = [&](const QString& t, QWidget* o, const QString&) {
        kind = t;
        origin = o;
    };
    auto* f = openCode<FrmPPRA>(QStringLiteral("GUB"), QStringLiteral("FrmPPRA"));
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    find<QComboBox>(f, "Pres_cbx")->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_Plus);
    // The hook holds references to this test's locals, so it is taken down before they go out of
    // scope.
    lookupWindows().searchModeless = nullptr;
    EXPECT_EQ(kind, QStringLiteral("PRST"));
    EXPECT_EQ(origin, find<QComboBox>(f, "Pres_cbx"));
}

TEST_F(Ppra, ARangeResetsTheAmountsInsideItAndKeepsTheStoredOnesOutside)
{
    fixture::providerPractice(QStringLiteral("0001"), 1, QStringLiteral("1.00"), QStringLiteral("10"));
    fixture::providerPractice(QStringLiteral("0001"), 2, QStringLiteral("5.00"), QStringLiteral("20"));
    fixture::providerPractice(QStringLiteral("0001"), 3, QStringLiteral("9.00"));
    FrmPPRA* f = openForm();
    ASSERT_TRUE(f);
    // On this form "Pegar" opens the range panel.
    tool(f, "Pegar");
    ASSERT_TRUE(find<QGroupBox>(f, "Asis_act")->isVisible());
    EXPECT_EQ(find<QPushButton>(f, "Asis_acc(0)")->toolTip(), QStringLiteral("Confirmar"));
    EXPECT_EQ(find<QPushButton>(f, "Asis_acc(1)")->toolTip(), QStringLiteral("Cerrar"));
    find<QLineEdit>(f, "Asis_dat(0)")->setText(QStringLiteral("4.00"));
    find<QLineEdit>(f, "Asis_dat(1)")->setText(QStringLiteral("6.00"));
    find<QPushButton>(f, "Asis_acc(0)")->click();
    pump();
    EXPECT_FALSE(find<QGroupBox>(f, "Asis_act")->isVisible());
    // Both ends belong to the range. 4.00 and 6.00 are added with 0,00 and 5.00 loses its 20,
    // while 1.00 keeps 10,00 and 9.00 its empty amount. The new rows are put in code order, not at
    // the end.
    EXPECT_EQ(rows(practices(f)), QStringList({"1.00:10,00", "4.00:0,00", "5.00:0,00", "6.00:0,00", "9.00:"}));

    // Esc on the range panel only closes it.
    tool(f, "Pegar");
    find<QLineEdit>(f, "Asis_dat(0)")->setFocus(Qt::OtherFocusReason);
    key(f, Qt::Key_Escape);
    EXPECT_FALSE(find<QGroupBox>(f, "Asis_act")->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(practices(f)->rowCount(), 5);

    accept(f);
    // 9.00 lay outside the range and was still empty in the grid. It is the save that turns its
    // Null into 0.00.
    EXPECT_EQ(stored(),
              QStringLiteral("1=1.00:10.00:NULL 2=4.00:0.00:NULL 3=5.00:0.00:NULL 4=6.00:0.00:NULL 5=9.00:0.00:NULL"));
}

TEST_F(Ppra, AFailedSaveLeavesTheStoredListAndTheForm)
{
    // The trigger refuses just the row with FALLA and lets the fixture row and 4.00 pass, so the
    // save fails on account of one row of its list.
    ASSERT_TRUE(Grab_sql(QStringLiteral("create or replace function test_refuse_provider_practice() returns trigger "
                                        "language plpgsql as $$ begin if new.prac_prp = 'FALLA' then "
                                        "raise exception 'practica rechazada'; end if; return new; end $$")));
    // A run that stopped half way may have left the trigger behind, and creating it under the same
    // name would then fail.
    ASSERT_TRUE(Grab_sql(QStringLiteral("drop trigger if exists test_refuse_provider_practice on prestado_prac")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("create trigger test_refuse_provider_practice before insert on prestado_prac "
                                        "for each row execute function test_refuse_provider_practice()")));
    fixture::providerPractice(QStringLiteral("0001"), 1, QStringLiteral("1.00"), QStringLiteral("10"));
    FrmPPRA* f = openForm();
    ASSERT_TRUE(f);
    tool(f, "Nuevo");
    entry(f, QStringLiteral("4.00"), QStringLiteral("3"));
    // A code the catalogue lacks is told and taken all the same.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    // The box turns the code into capitals, and that is what makes it match the trigger's 'FALLA'.
    entry(f, QStringLiteral("falla"), QStringLiteral("4"));
    find<QPushButton>(f, "Prac_acc_nok")->click();
    pump();
    EXPECT_EQ(rows(practices(f)), QStringList({"1.00:10,00", "4.00:3,00", "FALLA:4,00"}));

    // Two messages are expected: the server's refusal with its own text, then the notice that
    // nothing was recorded.
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("practica rechazada"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    // The pointer turns null if the form is destroyed, so the check after accept() comes before f
    // is used again.
    QPointer<FrmPPRA> window = f;
    accept(f);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(practices(f)->rowCount(), 3);
    // Neither 4.00 nor the renumbering is stored, although the trigger had nothing against them:
    // the list is saved whole or not at all.
    EXPECT_EQ(stored(), QStringLiteral("1=1.00:10.00:NULL"));
    EXPECT_EQ(logged(), QString());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [BLOQUEOS_PRIN]")), QStringLiteral("0"));
    // The trigger belongs to the table and would outlive the test, so it is dropped before the
    // test goes on.
    ASSERT_TRUE(Grab_sql(QStringLiteral("drop trigger test_refuse_provider_practice on prestado_prac")));

    // Without a provider chosen nothing is confirmed.
    f->Cier_frm(CloseReason::Program);
    pump();
    // openForm() is not used here because it would pick a provider.
    auto* g = openCode<FrmPPRA>(QStringLiteral("GUB"), QStringLiteral("FrmPPRA"));
    ASSERT_TRUE(g);
    acceptWithoutCoverage(g);
}

} // namespace
} // namespace velmor::test
