// A practice's components and generated charges: the two grids typed into on a small card of
// the test's own, stored and read back, and what the other forms read of them.
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/fixtures.h"
#include "masters/logic/practicestructure.h"
#include "masters/practicestructure.h"
#include "support/masterform.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The card the panel lives on: a practice code, and the panel on a page of the data frame; the
// panel is read with the code and written by the save.
class FrmPEST final : public Form {
public:
    FrmPEST() : Form(QStringLiteral("FrmPEST"), QStringLiteral("ESTRUCTURA"))
    {
        Arma_bar({QStringLiteral("ABM")});
        Prac_trb = addText(Inicial_frm(), QStringLiteral("Prac_trb"), QStringLiteral("Código :"), 9);
        setEntry(Inicial_frm(), Prac_trb);
        auto* tab = new QWidget(Datos());
        tab->setObjectName(QStringLiteral("Estructura"));
        (new QVBoxLayout(Datos()))->addWidget(tab);
        // Built before the code read is set up, since the read refers to the panel's grid and
        // loads the panel.
        panel = new PracticeStructure(*this, tab);
        CodeRead read;
        read.code = Prac_trb;
        read.kind = QStringLiteral("Práctica");
        read.first = panel->Estr_hoj;
        read.sql = [](const QString& code) {
            // The code is joined on through Lite_txt and not put in with arg, so a code such as
            // P%1 stays whole.
            return QStringLiteral("select prac_pra, anul from [PRACTICA_PRIN] where prac_pra = ") + Lite_txt(code);
        };
        // The row is not used, because the card has no fields besides the code; the panel loads
        // its own lines by that code.
        read.fill = [this](const Recordset*) { panel->load(Prac_trb->text()); };
        setCodeRead(read);
        resize(900, 700);
    }
    QLineEdit* Prac_trb;
    PracticeStructure* panel;

protected:
    // Actions other than Nuevo and Abrir succeed without touching the panel. For those two,
    // refusal() is asked before save(), so a structure that cannot be stored leaves the database
    // as it was.
    bool Grab_frm(const QString& action) override
    {
        if (action != Act::Nuevo && action != Act::Abrir)
            return true;
        if (const QString why = panel->refusal(); !why.isEmpty())
            return refuse(why);
        return panel->save(Prac_trb->text());
    }
    QString Deta_trb(const QString&) const override { return Prac_trb->text(); }
};

class PracStructPanel : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // The charge tables are needed as well, because a generated charge is stored with the key
        // of a charge and not with its code.
        start({"PRACTICA_PRIN", "PRACTICA_ESTR", "PRACTICA_CARG", "CARGOS_PRIN", "CARGOS_DETA"});
    }
    // The card with the practice read under the action.
    FrmPEST* openPractice(const QString& code, const QString& action = QStringLiteral("Abrir"))
    {
        // Each call opens a new card, so a second call in a test shows what was read from the
        // database and not what the earlier grids still held.
        auto* f = open(new FrmPEST);
        openRecord(f, action, "Prac_trb", code);
        // A fatal assertion needs a function that returns nothing. This one returns the card, so a
        // failure is recorded and the test goes on.
        EXPECT_TRUE(f->Datos()->isEnabled());
        return f;
    }
    // Types over the cell (system row numbers) and leaves it for the cell below.
    void put(FrmPEST* f, QTableWidget* grid, int row, int column, const QString& text)
    {
        // Rows count from 1 here and from 0 in the grid. For row 2 the cell typed into has index
        // 1, and the closing move to index 2 is the cell below.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row - 1, column);
        // Empties the cell first, so the text replaces what it held. In a code cell this also
        // empties what had been found for that code.
        key(f, Qt::Key_Delete);
        type(f, grid->objectName(), text);
        // Leaving the cell is what looks up a code or reads a quantity. A message from it must
        // therefore be expected before put is called.
        grid->setCurrentCell(row, column);
    }
    void at(QTableWidget* grid, int row, int column)
    {
        // Enters the cell and stays in it, for tests that press keys there or confirm while still
        // inside. The move also leaves whatever cell was current before.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row - 1, column);
    }
    static QString cell(QTableWidget* grid, int row, int column) { return cellText(grid, row - 1, column); }
    // "sequence:component" of the stored components.
    static QString storedParts(const QString& practice)
    {
        // With no rows string_agg gives null, which compares as equal to the QString() the tests
        // expect. The code is joined on at the end, not put in with arg, because one test uses the
        // code P%1.
        return q(QStringLiteral("select string_agg(secu_prx || ':' || prac_prx_rela, ' ' order by secu_prx) "
                                "from [PRACTICA_ESTR] where prac_prx = ")
                 + Lite_txt(practice));
    }
    // "item:charge code:quantity" of the stored charges ("-" for a charge key that names none).
    static QString storedCharges(const QString& practice)
    {
        // The left join keeps a row whose key matches no charge and shows it as "-", so such a row
        // cannot go unnoticed.
        return q(
            QStringLiteral("select string_agg(g.item_pro || ':' || coalesce(c.carg_crg, '-') || ':' || g.cant_pro, "
                           "' ' order by g.item_pro) from [PRACTICA_CARG] g "
                           "left join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt where g.prac_pro = ")
            + Lite_txt(practice));
    }
    static void practices(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        for (const auto& [code, name] : rows)
            fixture::practice({.code = QString::fromUtf8(code), .name = QString::fromUtf8(name)});
    }
};

// Components go into rows 1, 2 and 4 and charges into rows 2 and 3. The first save stores the row
// numbers as they stand. Reading places the lines one under the other, so a second save without
// edits numbers them from 1 with no gap.
TEST_F(PracStructPanel, GapsAreStoredAndCompactedByTheNextSave)
{
    practices({{"PERFIL", "PERFIL LIPIDICO"},
               {"COL", "COLESTEROL TOTAL"},
               {"HDL", "COLESTEROL HDL"},
               {"TRI", "TRIGLICERIDOS"}});
    fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    fixture::charge({.code = QStringLiteral("002"), .name = QStringLiteral("REACTIVOS")});

    FrmPEST* f = openPractice(QStringLiteral("PERFIL"));
    // A practice with nothing stored shows sixteen free rows in each grid.
    EXPECT_EQ(f->panel->Estr_hoj->rowCount(), 16);
    EXPECT_EQ(f->panel->Carg_hoj->rowCount(), 16);
    // Typed in small letters, and stored as COL once the look-up on leaving the cell has found it.
    put(f, f->panel->Estr_hoj, 1, 0, QStringLiteral("col"));
    put(f, f->panel->Estr_hoj, 2, 0, QStringLiteral("HDL"));
    put(f, f->panel->Estr_hoj, 4, 0, QStringLiteral("TRI"));
    EXPECT_EQ(cell(f->panel->Estr_hoj, 4, 2), QStringLiteral("TRIGLICERIDOS"));
    // A charge gets the quantity 1 when it is found; a quantity is a whole number.
    put(f, f->panel->Carg_hoj, 2, 0, QStringLiteral("001"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 2, 1), QStringLiteral("EXTRACCION"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 2, 2), QStringLiteral("1"));
    put(f, f->panel->Carg_hoj, 3, 0, QStringLiteral("002"));
    // What follows the decimal comma is dropped, so 2,5 becomes 2.
    put(f, f->panel->Carg_hoj, 3, 2, QStringLiteral("2,5"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 3, 2), QStringLiteral("2"));
    // Typed and confirmed without leaving the cell: read as leaving reads it.
    at(f->panel->Carg_hoj, 2, 2);
    key(f, Qt::Key_Delete);
    // A point is taken as a decimal mark too, and 12.9 giving 12 shows that the number is cut and
    // not rounded. The cell is still current at the confirmation, so the save cannot rely on the
    // cell having been left.
    type(f, QStringLiteral("Carg_hoj"), QStringLiteral("12.9"));
    accept(f);
    EXPECT_EQ(storedParts(QStringLiteral("PERFIL")), QStringLiteral("1:COL 2:HDL 4:TRI"));
    EXPECT_EQ(storedCharges(QStringLiteral("PERFIL")), QStringLiteral("2:001:12 3:002:2"));

    // Read back one under the other, as stored, and saved again without the gaps.
    f = openPractice(QStringLiteral("PERFIL"));
    // Three stored components, with sixteen free rows below them.
    EXPECT_EQ(f->panel->Estr_hoj->rowCount(), 3 + 16);
    // TRI was stored with the sequence 4 and now stands in row 3.
    EXPECT_EQ(cell(f->panel->Estr_hoj, 3, 0), QStringLiteral("TRI"));
    EXPECT_EQ(cell(f->panel->Estr_hoj, 3, 2), QStringLiteral("TRIGLICERIDOS"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 1, 1), QStringLiteral("EXTRACCION"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 1, 2), QStringLiteral("12"));
    accept(f);
    EXPECT_EQ(storedParts(QStringLiteral("PERFIL")), QStringLiteral("1:COL 2:HDL 3:TRI"));
    EXPECT_EQ(storedCharges(QStringLiteral("PERFIL")), QStringLiteral("1:001:12 2:002:2"));
}

// The cell is rewritten only when something is found, as hemo becomes HEM01. An unknown or
// cancelled code stays as typed, with no name beside it, the error colour and a message of its
// own; a blank cell is no error.
TEST_F(PracStructPanel, CodeCellsAreLookedUpOnLeaving)
{
    practices({{"P1", "PANEL"}, {"HEM01", "HEMOGRAMA COMPLETO"}, {"1.02.03", "UREA"}});
    fixture::practice({.code = QStringLiteral("VIEJA"), .name = QStringLiteral("VIEJA"), .cancelled = true});
    fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    fixture::charge({.code = QStringLiteral("009"), .name = QStringLiteral("BAJA"), .cancelled = true});
    // Gives UREA the alternative code that the second case types.
    Grab_sql(QStringLiteral("update [PRACTICA_PRIN] set alte_pra = '10203' where prac_pra = '1.02.03'"));

    struct Case {
        const char* grid;
        const char* typed;
        const char* code; // the cell after leaving
        const char* name;
        const char* message; // "" when none
    } const cases[] = {
        {"Estr_hoj", "hemo", "HEM01", "HEMOGRAMA COMPLETO", ""},
        {"Estr_hoj", "10203", "1.02.03", "UREA", ""},
        {"Estr_hoj", "NADA", "NADA", "", "Ítem Inexistente !!"},
        {"Estr_hoj", "VIEJA", "VIEJA", "", "Ítem Anulado !!"},
        {"Estr_hoj", " ", " ", "", ""},
        {"Carg_hoj", " ", " ", "", ""},
        {"Carg_hoj", "extr", "001", "EXTRACCION", ""},
        {"Carg_hoj", "777", "777", "", "Ítem Inexistente !!"},
        {"Carg_hoj", "009", "009", "", "Ítem Anulado !!"},
    };
    FrmPEST* f = openPractice(QStringLiteral("P1"));
    // One counter runs through both grids, so no case reuses a row: the first five use rows 1 to 5
    // of Estr_hoj, the other four rows 6 to 9 of Carg_hoj.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
        auto* grid = find<QTableWidget>(f, QLatin1String(c.grid));
        // In Estr_hoj a hidden column stands between code and name, which puts the name in column
        // 2. In Carg_hoj the name is column 1 and the quantity column 2.
        const int name = grid == f->panel->Estr_hoj ? 2 : 1;
        // The message appears inside put, when the cell is left, so it has to be expected before
        // that call.
        if (*c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        put(f, grid, ++row, 0, QString::fromUtf8(c.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(cell(grid, row, 0), QString::fromUtf8(c.code));
        EXPECT_EQ(cell(grid, row, name), QString::fromUtf8(c.name));
        EXPECT_EQ(grid->item(row - 1, 0)->background().color(),
                  colorFromSystem(*c.message ? ErrorColor : normalColor()));
        // Only a charge found gets a quantity.
        if (grid == f->panel->Carg_hoj) {
            // The quantity cell stays empty for a blank, unknown or cancelled code, so a failed
            // look-up does not look like a line with a quantity.
            EXPECT_EQ(cell(grid, row, 2), QString::fromUtf8(*c.name ? "1" : ""));
        }
    }
    // The name column and the hidden column take no typing; a code is at most nine long.
    at(f->panel->Estr_hoj, 1, 2);
    type(f, QStringLiteral("Estr_hoj"), QStringLiteral("X"));
    EXPECT_EQ(cell(f->panel->Estr_hoj, 1, 2), QStringLiteral("HEMOGRAMA COMPLETO"));
    at(f->panel->Estr_hoj, 5, 1);
    type(f, QStringLiteral("Estr_hoj"), QStringLiteral("X"));
    EXPECT_EQ(cell(f->panel->Estr_hoj, 5, 1), QString());
    at(f->panel->Carg_hoj, 12, 0);
    // Eleven letters are typed and the first nine stay. Row 12 was used by no case.
    type(f, QStringLiteral("Carg_hoj"), QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 12, 0), QStringLiteral("ABCDEFGHI"));
    at(f->panel->Carg_hoj, 12, 0);
    // Empties the cell again, so no unknown code is left in it when the test ends.
    key(f, Qt::Key_Delete);
}

// Starts from two found lines in each grid. The first charge line is shortened key by key and the
// second emptied at once, to show which cells follow a change of the code.
TEST_F(PracStructPanel, EditingKeysEmptyWhatNoLongerHolds)
{
    practices({{"P1", "PANEL"}, {"COL", "COLESTEROL TOTAL"}});
    fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    FrmPEST* f = openPractice(QStringLiteral("P1"));
    QTableWidget* parts = f->panel->Estr_hoj;
    QTableWidget* charges = f->panel->Carg_hoj;
    for (int r = 1; r <= 2; ++r) {
        put(f, parts, r, 0, QStringLiteral("COL"));
        put(f, charges, r, 0, QStringLiteral("001"));
        // Replaces the 1 that the look-up has just put there.
        put(f, charges, r, 2, QStringLiteral("25"));
    }

    // Backspace in a quantity shortens it and keeps the charge.
    at(charges, 1, 2);
    key(f, Qt::Key_Backspace);
    EXPECT_EQ(cell(charges, 1, 2), QStringLiteral("2"));
    EXPECT_EQ(cell(charges, 1, 1), QStringLiteral("EXTRACCION"));
    // Backspace in a code empties the name until the code is looked up again.
    at(charges, 1, 0);
    key(f, Qt::Key_Backspace);
    EXPECT_EQ(cell(charges, 1, 0), QStringLiteral("00"));
    EXPECT_EQ(cell(charges, 1, 1), QString());
    type(f, QStringLiteral("Carg_hoj"), QStringLiteral("1"));
    // The code is 001 again, and moving to the quantity leaves the code cell and finds the charge.
    // The quantity stays 2; this second look-up does not set it back to 1.
    at(charges, 1, 2);
    EXPECT_EQ(cell(charges, 1, 1), QStringLiteral("EXTRACCION"));
    EXPECT_EQ(cell(charges, 1, 2), QStringLiteral("2"));
    // Delete in a charge code empties the line.
    at(charges, 2, 0);
    key(f, Qt::Key_Delete);
    // The joined text is empty only if the code, the name and the quantity are each empty.
    EXPECT_EQ(cell(charges, 2, 0) + cell(charges, 2, 1) + cell(charges, 2, 2), QString());
    // Either key in a component code empties its name.
    for (const Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(int(k));
        at(parts, 2, 0);
        key(f, k);
        EXPECT_EQ(cell(parts, 2, 2), QString());
        // Restores the line at the end of each round, so that Delete starts from a found name just
        // as Backspace did.
        put(f, parts, 2, 0, QStringLiteral("COL"));
        EXPECT_EQ(cell(parts, 2, 2), QStringLiteral("COLESTEROL TOTAL"));
    }
    at(parts, 3, 0);
    accept(f);
    // The same component in two rows is stored twice, as no rule against repetition applies here.
    // The emptied charge line leaves no row.
    EXPECT_EQ(storedParts(QStringLiteral("P1")), QStringLiteral("1:COL 2:COL"));
    EXPECT_EQ(storedCharges(QStringLiteral("P1")), QStringLiteral("1:001:2"));
}

// A "+" typed in a code cell opens the search. The search window is replaced by a function that
// notes how it was called and may write a choice, so both ways of closing it are covered.
TEST_F(PracStructPanel, PlusSearchesIntoTheCodeCell)
{
    practices({{"P1", "PANEL"}, {"COL", "COLESTEROL TOTAL"}});
    fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    FrmPEST* f = openPractice(QStringLiteral("P1"));

    // The search window as the user closes it: with a choice written into the cell, or none.
    struct Search {
        QString kind, cellThen, choice;
        QWidget* origin = nullptr;
    } search;
    // The function put in its place refers to the local search, so the kept one must be put back
    // before the test returns.
    const auto kept = lookupWindows().searchModeless;
    lookupWindows().searchModeless = [&search](const QString& kind, QWidget* origin, const QString&) {
        auto* grid = qobject_cast<QTableWidget*>(origin);
        search.kind = kind;
        search.origin = origin;
        // Read at the moment of the call, when the cell still holds the typed text with its "+",
        // as in "CO+".
        search.cellThen = cellText(grid, grid->currentRow(), grid->currentColumn());
        // An empty choice stands for a window closed without choosing, and the cell keeps its "+".
        if (!search.choice.isEmpty())
            setCell(grid, grid->currentRow(), grid->currentColumn(), search.choice);
    };
    struct Case {
        const char* grid;
        const char* typed;
        const char* choice;
        const char* kind;
        const char* name; // after leaving
    } const cases[] = {
        {"Estr_hoj", "CO+", "COL", "PRAC", "COLESTEROL TOTAL"},
        {"Carg_hoj", "+", "001", "CARG", "EXTRACCION"},
        {"Estr_hoj", "+", "", "PRAC", ""},
        {"Carg_hoj", "+", "", "CARG", ""},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
        auto* grid = find<QTableWidget>(f, QLatin1String(c.grid));
        // Forgets the call of the case before, so a search that does not open cannot pass on old
        // values.
        search = {.kind = {}, .cellThen = {}, .choice = QString::fromUtf8(c.choice), .origin = nullptr};
        // The counter is shared by the two grids, so the cases use rows 1 and 3 of Estr_hoj and
        // rows 2 and 4 of Carg_hoj.
        at(grid, ++row, 0);
        type(f, grid->objectName(), QString::fromUtf8(c.typed));
        pump();
        EXPECT_EQ(search.kind, QLatin1String(c.kind));
        EXPECT_EQ(search.origin, grid);
        EXPECT_EQ(search.cellThen, QString::fromUtf8(c.typed));
        // The counter is from 1 and the grid from 0, so this is the row below. Leaving the cell
        // looks up the chosen code; a lone "+" gets no name.
        grid->setCurrentCell(row, 0);
        EXPECT_EQ(cell(grid, row, grid == f->panel->Estr_hoj ? 2 : 1), QString::fromUtf8(c.name));
    }
    lookupWindows().searchModeless = kept;
    // A "+" left in a code cell is no line.
    accept(f);
    EXPECT_EQ(storedParts(QStringLiteral("P1")), QStringLiteral("1:COL"));
    // The charge was chosen in row 2 and keeps 2 as its item, since gaps are stored as they stand.
    EXPECT_EQ(storedCharges(QStringLiteral("P1")), QStringLiteral("2:001:1"));
}

// A line is written when its code was found and, for a charge, its quantity is not zero. Stored
// lines that point to nothing are passed over when read and are gone after the save.
TEST_F(PracStructPanel, OnlyCompleteLinesAreWritten)
{
    practices({{"P1", "PANEL"}, {"COL", "COLESTEROL TOTAL"}});
    fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    // Stored lines of a practice whose component and charge no longer exist are not shown.
    const int gone = fixture::charge({.code = QStringLiteral("099"), .name = QStringLiteral("BORRADO")});
    ASSERT_TRUE(fixture::component(QStringLiteral("P1"), 1, QStringLiteral("OTRA")));
    ASSERT_TRUE(fixture::component(QStringLiteral("P1"), 2, QStringLiteral("COL")));
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("P1"), 1, gone, 3));
    // Deleted only after the generated charge has been stored with its key, which leaves that row
    // pointing to no charge.
    run(QStringLiteral("delete from [CARGOS_PRIN] where carg_rgt = %1").arg(gone));

    FrmPEST* f = openPractice(QStringLiteral("P1"));
    // COL was stored with the sequence 2, but OTRA before it has no practice and takes up no row.
    EXPECT_EQ(cell(f->panel->Estr_hoj, 1, 0), QStringLiteral("COL"));
    EXPECT_EQ(f->panel->Estr_hoj->rowCount(), 1 + 16);
    EXPECT_EQ(f->panel->Carg_hoj->rowCount(), 16);
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    put(f, f->panel->Estr_hoj, 2, 0, QStringLiteral("NADA"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    put(f, f->panel->Carg_hoj, 1, 0, QStringLiteral("NADA"));
    // With a quantity of 4 the line lacks nothing but a found charge, so that alone must keep it
    // out.
    put(f, f->panel->Carg_hoj, 1, 2, QStringLiteral("4"));
    // A quantity that reads as zero is no line either.
    put(f, f->panel->Carg_hoj, 2, 0, QStringLiteral("001"));
    // Cut to a whole number 0,7 is 0, and the cell is emptied. The code 001 was found in this row,
    // so here only the missing quantity keeps the line out.
    put(f, f->panel->Carg_hoj, 2, 2, QStringLiteral("0,7"));
    EXPECT_EQ(cell(f->panel->Carg_hoj, 2, 2), QString());
    // Gets its quantity of 1 from the look-up and is stored as item 3, because the two rows above
    // it keep their numbers though they are not written.
    put(f, f->panel->Carg_hoj, 3, 0, QStringLiteral("001"));
    accept(f);
    EXPECT_EQ(storedParts(QStringLiteral("P1")), QStringLiteral("1:COL"));
    EXPECT_EQ(storedCharges(QStringLiteral("P1")), QStringLiteral("3:001:1"));
}

// A code holding what QString::arg takes for a place marker stays the practice's own.
TEST_F(PracStructPanel, APracticeCodeHoldingAPlaceMarkerKeepsItsLines)
{
    // QString::arg replaces the lowest marker it finds in the text, also one brought in by an
    // earlier argument. A query built with one arg after another would put the next value into the
    // middle of this code.
    practices({{"P%1", "PANEL"}, {"COL", "COLESTEROL TOTAL"}});
    fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    FrmPEST* f = openPractice(QStringLiteral("P%1"));
    put(f, f->panel->Estr_hoj, 1, 0, QStringLiteral("COL"));
    put(f, f->panel->Carg_hoj, 1, 0, QStringLiteral("001"));
    accept(f);
    EXPECT_EQ(storedParts(QStringLiteral("P%1")), QStringLiteral("1:COL"));
    EXPECT_EQ(storedCharges(QStringLiteral("P%1")), QStringLiteral("1:001:1"));
}

// P1 has nothing stored and nothing typed; P2 has one row of each kind that must disappear. Saving
// empty grids succeeds in both.
TEST_F(PracStructPanel, EmptyGridsWriteNoRowsAndRemoveTheStoredOnes)
{
    practices({{"P1", "PANEL"}, {"P2", "OTRO"}, {"COL", "COLESTEROL TOTAL"}});
    const int charge = fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    ASSERT_TRUE(fixture::component(QStringLiteral("P2"), 1, QStringLiteral("COL")));
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("P2"), 1, charge, 3));

    FrmPEST* f = openPractice(QStringLiteral("P1"));
    accept(f);
    // Counts the rows themselves, because string_agg leaves out an entry that is null and could
    // hide a row with an empty column.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRACTICA_ESTR] where prac_prx = 'P1'")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRACTICA_CARG] where prac_pro = 'P1'")), QStringLiteral("0"));

    f = openPractice(QStringLiteral("P2"));
    at(f->panel->Estr_hoj, 1, 0);
    // The emptied code is enough to drop the line, even though the component cell is left only for
    // the other grid and the charge cell not at all before the confirmation.
    key(f, Qt::Key_Delete);
    at(f->panel->Carg_hoj, 1, 0);
    key(f, Qt::Key_Delete);
    accept(f);
    EXPECT_EQ(storedParts(QStringLiteral("P2")), QString());
    EXPECT_EQ(storedCharges(QStringLiteral("P2")), QString());
}

// Each case opens its own card on P1, whose single stored charge has the quantity 3. A save that
// went halfway would change that row or add the component COL.
TEST_F(PracStructPanel, RefusalsKeepTheStoredRowsAndTheAction)
{
    practices({{"P1", "PANEL"}, {"COL", "COLESTEROL TOTAL"}});
    const int charge = fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("P1"), 1, charge, 3));

    struct Case {
        const char* grid;
        int column;
        const char* typed;
        const char* refusal;
    } const cases[] = {
        {"Estr_hoj", 0, "P1", "Una Práctica no Puede Ser Componente de sí Misma !!"},
        {"Carg_hoj", 2, "32768", "La Cantidad del Cargo 001 Excede el Máximo Admitido (32767) !!"},
        {"Carg_hoj", 2, "-40000", "La Cantidad del Cargo 001 Excede el Máximo Admitido (32767) !!"},
    };
    // 32768 is the first quantity above the maximum. A quantity too far below zero, -40000, is
    // refused with the same message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FrmPEST* f = openPractice(QStringLiteral("P1"));
        auto* grid = find<QTableWidget>(f, QLatin1String(c.grid));
        // A component that could be stored by itself. Its absence afterwards shows that the
        // refusal stops the whole save and not only the refused line.
        put(f, f->panel->Estr_hoj, 2, 0, QStringLiteral("COL"));
        at(grid, 1, c.column);
        key(f, Qt::Key_Delete);
        put(f, grid, 1, c.column, QString::fromUtf8(c.typed));
        scriptedUi().expect(QString::fromUtf8(c.refusal));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(storedParts(QStringLiteral("P1")), QString());
        EXPECT_EQ(storedCharges(QStringLiteral("P1")), QStringLiteral("1:001:3"));
        // The refused card is still open under Abrir, so it is closed before the next case opens
        // another.
        f->Cier_frm(CloseReason::Program);
        pump();
    }
    // The largest quantity is taken.
    FrmPEST* f = openPractice(QStringLiteral("P1"));
    at(f->panel->Carg_hoj, 1, 2);
    key(f, Qt::Key_Delete);
    put(f, f->panel->Carg_hoj, 1, 2, QStringLiteral("32767"));
    // 32767 is the maximum itself and is stored without a message.
    accept(f);
    EXPECT_EQ(storedCharges(QStringLiteral("P1")), QStringLiteral("1:001:32767"));
}

// ---- what the other forms read ----

class PracStructReaders : public RolledBackTest {};

// The row of a component is the start row plus its sequence minus 1. From row 5 the sequences 1, 2
// and 4 give 5, 6 and 8. Row 7 stays free, because the component with sequence 3 has no practice;
// the rows below it do not move up.
TEST_F(PracStructReaders, ComponentsTakeTheirRowsFromTheStartRow)
{
    for (const char* code : {"PERFIL", "COL", "HDL", "TRI"})
        fixture::practice({.code = QLatin1String(code), .name = QLatin1String(code) + QStringLiteral(" NOMBRE")});
    // A component whose practice was deleted keeps no row.
    for (const auto& [sequence, code] : {std::pair{4, "TRI"}, {1, "COL"}, {2, "HDL"}, {3, "BORRADA"}})
        ASSERT_TRUE(fixture::component(QStringLiteral("PERFIL"), sequence, QLatin1String(code)));
    // The components were stored out of order, so the expected lists also require the result to be
    // sorted by sequence. COL has no components and gives an empty list.
    struct Case {
        const char* practice;
        int start;
        QList<PracticeComponent> expected;
    } const cases[] = {
        {"PERFIL",
         5,
         {{5, QStringLiteral("COL"), QStringLiteral("COL NOMBRE")},
          {6, QStringLiteral("HDL"), QStringLiteral("HDL NOMBRE")},
          {8, QStringLiteral("TRI"), QStringLiteral("TRI NOMBRE")}}},
        {"PERFIL",
         1,
         {{1, QStringLiteral("COL"), QStringLiteral("COL NOMBRE")},
          {2, QStringLiteral("HDL"), QStringLiteral("HDL NOMBRE")},
          {4, QStringLiteral("TRI"), QStringLiteral("TRI NOMBRE")}}},
        {"COL", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.practice) + " from " + std::to_string(c.start));
        EXPECT_EQ(practiceComponents(QLatin1String(c.practice), c.start), c.expected);
    }
}

// A has one of charge 001, and B two of it and five of 002, so together they give 3 and 5.
TEST_F(PracStructReaders, ChargesAreSummedPerCharge)
{
    const int c001 = fixture::charge({.code = QStringLiteral("001"), .name = QStringLiteral("EXTRACCION")});
    const int c002 = fixture::charge({.code = QStringLiteral("002"), .name = QStringLiteral("REACTIVOS")});
    // C names no charge.
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("A"), 1, c001, 1));
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("B"), 1, c002, 5));
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("B"), 3, c001, 2));
    ASSERT_TRUE(fixture::generatedCharge(QStringLiteral("C"), 1, 0, 4));
    // A practice named twice counts twice, so A with A gives 2 of charge 001. A practice without
    // charges, a charge key that matches nothing and an empty list of practices each give no
    // lines.
    struct Case {
        QStringList practices;
        QStringList expected; // "code:name:quantity"
    } const cases[] = {
        {{QStringLiteral("A"), QStringLiteral("B")}, {"001:EXTRACCION:3", "002:REACTIVOS:5"}},
        {{QStringLiteral("A"), QStringLiteral("A")}, {"001:EXTRACCION:2"}},
        {{QStringLiteral("C"), QStringLiteral("NINGUNA")}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.practices.join(u',').toStdString());
        QStringList got;
        for (const ChargeLine& l : generatedCharges(c.practices))
            got << l.code + u':' + l.name + u':' + l.quantity;
        // The comparison covers the order too: 001 has to come before 002.
        EXPECT_EQ(got, c.expected);
    }
}

} // namespace
} // namespace velmor::test
