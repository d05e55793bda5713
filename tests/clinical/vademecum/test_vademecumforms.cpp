// The vademecum's windows driven as the user does: the import from its menu code, the query with
// its alternatives, the medicine card and the public look-ups of the vademecum.
#include "admin/dispatch.h"
#include "clinical/vademecum/FrmCVAD.h"
#include "clinical/vademecum/FrmIVAD.h"
#include "clinical/vademecum/FrmMEDI.h"
#include "clinical/vademecum/logic/vademecum.h"
#include "clinical/vademecum/vademecumfixtures.h"
#include "framework/listviews.h"
#include "lookups/FrmAVIS.h"
#include "support/masterform.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

namespace velmor::test {
namespace {

using vademecum::line;

// Each test gets a new fixture object, hence its own folder, and starts with the medicine tables
// emptied. Tests that need data call load(), which fills the tables through the real import; the
// import test leaves it out because it counts from zero rows.
class VademecumForms : public MasterFormTest {
protected:
    void SetUp() override
    {
        // Named with its class, the call goes straight to FormTest, past any SetUp that
        // MasterFormTest may define, so start({}) has to be called here.
        FormTest::SetUp();
        start({});
        vademecum::clear();
        // A fatal failure in SetUp keeps the test body from running, so no test writes its files
        // into a folder that was never made.
        ASSERT_TRUE(dir.isValid());
    }
    void load()
    {
        vademecum::writeSample(dir.path());
        // The tests below count on what this leaves: presentations 01 and 02 for medicine 0012345
        // and 01 alone for 0012346.
        ASSERT_TRUE(Impo_vad(dir.path(), false).ok);
        // The second medicine came without a laboratory: its zeros name one here.
        ASSERT_TRUE(Grab_sql("insert into [LABORATO_PRIN] (labo_lab, nomb_lab) values ('00000', 'VARIOS')"));
    }
    // Keeps overwriting the match, so the last form of the class in the frame's list wins; null
    // when there is none. Callers rely on a newly opened form standing after the older ones.
    template <class F>
    F* latest()
    {
        F* found = nullptr;
        for (Form* open : frame->forms())
            if (auto* f = qobject_cast<F*>(open))
                found = f;
        return found;
    }
    // Buttons are told apart by the word in the action's data, not by their caption. A word with
    // no button is a non-fatal failure, so the test goes on.
    static void click(QWidget* f, const char* bar, const QString& word)
    {
        auto* b = find<QToolBar>(f, bar);
        for (QAction* a : b->actions())
            if (a->data().toString() == word) {
                a->trigger();
                pump();
                return;
            }
        ADD_FAILURE() << "no button " << word.toStdString();
    }
    // Gives the whole grid as one text, cells parted by a bar and rows by a line feed. Empty cells
    // keep their bars: a row of six columns with the last three empty ends in "|||".
    static QString rowsOf(QWidget* f, const char* grid)
    {
        auto* g = find<QTableWidget>(f, grid);
        QStringList rows;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->columnCount(); ++c)
                cells << cellText(g, r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    // Types the code and leaves the box with Tab.
    void leaveWith(Form* f, const char* name, const QString& text)
    {
        // Typed keys are added to what the box holds, so the code left by an earlier look-up is
        // cleared first. The Tab that follows is what sets off the look-up.
        box(f, name)->setFocus(Qt::OtherFocusReason);
        box(f, name)->clear();
        type(f, QLatin1String(name), text);
        key(f, Qt::Key_Tab);
        pump();
    }
    // Removed with its files when the fixture is destroyed at the end of the test.
    QTemporaryDir dir;
};

// Runs the import twice from one opening of the form: first with a damaged file, which must leave
// the tables as they were, then with the file mended.
TEST_F(VademecumForms, TheImportRunsFromItsMenuCodeWithItsCounters)
{
    vademecum::writeSample(dir.path());
    Form* f = openCode("YN", "FrmIVAD");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().left(24), QStringLiteral("IMPORTACIÓN DE VADEMECUM"));
    EXPECT_EQ(box(f, "Medi_trb")->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));

    // A short line: told with its number, nothing written, the form still in its action.
    vademecum::write(dir.path(), QStringLiteral("basdro.txt"),
                     {line({{2, "0101"}, {6, "ACIDO"}}), QStringLiteral(" 01")});
    // Only baspro.txt is picked, yet the message expected below names basdro.txt: the other files
    // are looked for in the same folder. The answer is scripted first because "Importar" opens the
    // dialog at once.
    scriptedSeams().expect(QStringLiteral("open"), QDir(dir.path()).filePath(QStringLiteral("baspro.txt")));
    choose(f, QStringLiteral("Importar"));
    // value(0) gives an empty text if no dialog came up, so the check fails without reading past
    // the end.
    EXPECT_EQ(scriptedSeams().fileFilters.value(0), QStringLiteral("Archivos de Texto (*.txt)"));
    // The second line is " 01": codes in this file start at column 2 and take four characters, so
    // this one breaks off after two.
    scriptedUi().expect(QStringLiteral("Registro Incompleto en la Línea 2 del Archivo basdro.txt !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    // baspro.txt itself is well formed, so zero medicines means that a short line in one file
    // holds back the records of the others.
    EXPECT_EQ(q("select count(*) from [MEDICAME_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Importar"));
    EXPECT_EQ(box(f, "Tera_trb")->text(), QStringLiteral("5")); // basate.txt 2 and basatp.txt 3

    // Only the damaged file is written again. "Aceptar" is then pressed without a new choice of
    // file, so the form must have kept the folder from the first attempt.
    vademecum::write(dir.path(), QStringLiteral("basdro.txt"), {line({{2, "0101"}, {6, "ACIDO"}})});
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(f->atRest());
    EXPECT_TRUE(box(f, "Medi_trb")->text().isEmpty()); // the finish clears the counters
    // baspre.txt has four lines, but the last is empty and makes no presentation.
    EXPECT_EQ(q("select count(*) from [MEDICAME_PRES]"), QStringLiteral("3"));
    // The import also makes a charge for a presentation. Its code joins medicine and presentation,
    // 0012345 and 01 giving 0012345-01, and its name joins "aspirina" and "comp x 20" with
    // asterisks, in capitals.
    EXPECT_EQ(q("select nomb_crg from [CARGOS_PRIN] where carg_crg = '0012345-01'"),
              QStringLiteral("ASPIRINA ** COMP X 20"));
}

TEST_F(VademecumForms, TheQueryShowsAMedicineAndTheAlternativesOfItsAction)
{
    load();
    Form* f = openCode("TD", "FrmCVAD");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().left(21), QStringLiteral("CONSULTA DE VADEMÉCUM"));
    auto* tabs = find<QTabWidget>(f, "Detalle");
    // Tab 0 belongs to the query by drug and tab 1 to the query by medicine, the one the window
    // opens with.
    EXPECT_FALSE(tabs->isTabVisible(0));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(f->Datos()->isEnabled());

    // The beginning of a name finds the medicine and its code replaces it.
    leaveWith(f, "Medi_trb", QStringLiteral("ibupro"));
    // The import stored the name in capitals, so the lower-case "ibupro" also shows that letter
    // case does not matter.
    EXPECT_EQ(box(f, "Medi_trb")->text(), QStringLiteral("0012346"));
    EXPECT_EQ(box(f, "Nomb_med")->text(), QStringLiteral("IBUPROFENO ÑANDÚ"));
    // In baspro.txt the line of 0012346 has X in columns 54 and 56, 2 in column 55 and 1 in column
    // 57. The line of 0012345 leaves them blank, and the opposite buttons are expected for it
    // below.
    EXPECT_TRUE(find<QRadioButton>(f, "Orig_trb(1)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Vent_trb(0)")->isChecked());
    EXPECT_EQ(find<QSlider>(f, "Psic_trb")->value(), 2);
    EXPECT_EQ(find<QSlider>(f, "Estu_trb")->value(), 1);
    // The order follows column 32 of basatp.txt, not the code: 0002 carries 1 there and 0001
    // carries 2. The last three cells are empty because these lines are blank between the medicine
    // and that column.
    EXPECT_EQ(rowsOf(f, "Tera_hoj"), QStringLiteral("1|0002|ANTIINFLAMATORIO|||\n2|0001|ANALGÉSICO|||"));

    leaveWith(f, "Medi_trb", QStringLiteral("0012345"));
    EXPECT_EQ(box(f, "Labo_trb")->text(), QStringLiteral("00042"));
    // The apostrophe is U+2019, which the fixture writes as the byte 0x92, as in Windows-1252.
    // Read as Latin-1 it would come out as a control character.
    EXPECT_EQ(box(f, "Nomb_lab")->text(), QStringLiteral("BAYERN’S"));
    EXPECT_TRUE(find<QRadioButton>(f, "Orig_trb(0)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Vent_trb(1)")->isChecked());
    const QString pres = rowsOf(f, "Pres_hoj");
    EXPECT_TRUE(pres.startsWith(QStringLiteral("01|COMP X 20|"))) << pres.toStdString();
    // The date 070310 of basprc.txt is year, month and day, shown as 10/03/2007. The last number
    // has two leading blanks in baspre.txt, which are gone here.
    EXPECT_TRUE(pres.contains(QStringLiteral("|10/03/2007|00001234|77912345678"))) << pres.toStdString();
    EXPECT_TRUE(pres.contains(QStringLiteral("1234"))) << pres.toStdString();

    // The alternatives of the action: every presentation of every medicine that has it.
    auto* alte = find<QWidget>(f, "Alte_frm");
    // isHidden() looks at the panel's own state, while isVisible() would also depend on its
    // parents being shown.
    EXPECT_TRUE(alte->isHidden());
    click(f, "Tera_bar", QStringLiteral("Buscar"));
    EXPECT_FALSE(alte->isHidden());
    auto* alternatives = find<QTableWidget>(f, "Alte_hoj");
    // Aspirin has the single action 0001, shared with ibuprofen: two presentations of the first
    // and one of the second make three rows. The check is fatal because the cells are read next.
    ASSERT_EQ(alternatives->rowCount(), 3);
    EXPECT_EQ(cellText(alternatives, 0, 2), QStringLiteral("ASPIRINA"));
    EXPECT_EQ(alternatives->rowSpan(0, 2), 2); // the medicine's name over its two presentations
    EXPECT_EQ(cellText(alternatives, 2, 3), QStringLiteral("GRAGEAS"));
    click(f, "Tera_bar", QStringLiteral("Buscar"));
    EXPECT_TRUE(alte->isHidden());

    // From an alternative to its card, read only.
    click(f, "Tera_bar", QStringLiteral("Buscar"));
    // Row 2 is ibuprofen while the query still shows aspirin, so the card can only get its code
    // from the chosen row.
    alternatives->setCurrentCell(2, 2);
    click(f, "Alte_bar", QStringLiteral("Ver"));
    FrmMEDI* card = latest<FrmMEDI>();
    ASSERT_TRUE(card);
    settle(card);
    EXPECT_EQ(box(card, "Medi_trb")->text(), QStringLiteral("0012346"));
    EXPECT_EQ(box(card, "Nomb_trb")->text(), QStringLiteral("IBUPROFENO ÑANDÚ"));
    EXPECT_EQ(card->action(), QStringLiteral("Ver"));
    // Being read only does not disable Datos; the card does that when the medicine has no card, as
    // a later test shows.
    EXPECT_TRUE(card->Datos()->isEnabled());
}

TEST_F(VademecumForms, TheQueryByDrugListsItsMedicinesAndOpensAnotherWindow)
{
    load();
    auto* f = qobject_cast<FrmCVAD*>(openCode("TD", "FrmCVAD"));
    ASSERT_TRUE(f);
    // Choosing the query by drug swaps the two tabs, so only one of them is on view.
    find<QRadioButton>(f, "Form_trb(1)")->click();
    pump();
    auto* tabs = find<QTabWidget>(f, "Detalle");
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));

    // "+" searches the drugs by the beginning of their name, the typed text bound.
    QString kind = QStringLiteral("?");
    // kind starts as "?", so finding it empty below proves that the search was really asked for.
    QString filter;
    lookupWindows().searchModeless = [&](const QString& t, QWidget*, const QString& fl) {
        kind = t;
        filter = fl;
    };
    box(f, "Drog_trb")->setFocus(Qt::OtherFocusReason);
    type(f, QStringLiteral("Drog_trb"), QStringLiteral("+"));
    // The function holds references to locals of this test, so it is taken away as soon as it has
    // served.
    lookupWindows().searchModeless = nullptr;
    EXPECT_TRUE(kind.isEmpty());
    // The captured filter is only a template. Completing it with "IBU%" and running it shows that
    // it makes a valid statement whose first column is the drug's code.
    const SearchStatement s = templateStatement(filter, QStringLiteral("IBU%"), false);
    Recordset found = Abre_prm(s.sql, s.params);
    ASSERT_TRUE(found.isOpen() && !found.eof());
    EXPECT_EQ(found.text(0), QStringLiteral("0102"));

    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    leaveWith(f, "Drog_trb", QStringLiteral("ZZ"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(find<QTableWidget>(f, "Medi_hoj")->rowCount(), 0);

    leaveWith(f, "Drog_trb", QStringLiteral("0101"));
    EXPECT_EQ(box(f, "Nomb_dro")->text(), QStringLiteral("ÁCIDO ACETILSALICÍLICO"));
    const QString rows = rowsOf(f, "Medi_hoj");
    EXPECT_TRUE(rows.startsWith(QStringLiteral("0012345|01|ASPIRINA|COMP X 20|"))) << rows.toStdString();
    EXPECT_TRUE(rows.endsWith(QStringLiteral("|BAYERN’S"))) << rows.toStdString();
    // basdp.txt links drug 0101 to aspirin alone; the two rows are its two presentations.
    EXPECT_EQ(find<QTableWidget>(f, "Medi_hoj")->rowCount(), 2);

    // A window of the same class is already open, so the count is what shows that "Ver" adds one
    // and does not reuse the first.
    const int before = int(frame->forms().size());
    click(f, "Medi_bar", QStringLiteral("Ver"));
    pump();
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    FrmCVAD* second = latest<FrmCVAD>();
    ASSERT_NE(second, f);
    settle(second);
    pump();
    EXPECT_EQ(box(second, "Nomb_med")->text(), QStringLiteral("ASPIRINA"));
    EXPECT_EQ(find<QTableWidget>(second, "Pres_hoj")->rowCount(), 2);
    EXPECT_TRUE(box(second, "Area_trb")->text().isEmpty());
}

// A cancelled medicine is announced but still shown; one without its detail row is announced and
// its fields are emptied.
TEST_F(VademecumForms, TheCardTellsAMissingOrCancelledMedicine)
{
    load();
    ASSERT_TRUE(Grab_sql("update [MEDICAME_PRIN] set anul = now() where medi_med = '0012346'"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    FrmMEDI* card = FrmMEDI::open(QStringLiteral("0012346"));
    ASSERT_TRUE(card);
    settle(card);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(card->Datos()->isEnabled());
    EXPECT_EQ(find<QTableWidget>(card, "Pres_hoj")->rowCount(), 1);

    // The opener's own road: the code written, then the card shown in "Ver".
    auto* other = qobject_cast<FrmMEDI*>(newForm(QStringLiteral("FrmMEDI")));
    ASSERT_TRUE(other);
    // The code has to be in the box before open(), since the card reads it from there when shown
    // in "Ver".
    box(other, "Medi_trb")->setText(QStringLiteral("0012346"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    open(other, QStringLiteral("0"), QString(), false, QStringLiteral("Ver"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(other, "Nomb_trb")->text(), QStringLiteral("IBUPROFENO ÑANDÚ"));
    // Its line in baspro.txt has no laboratory; the name comes from the row 00000 that load()
    // adds.
    EXPECT_EQ(box(other, "Nomb_lab")->text(), QStringLiteral("VARIOS"));

    // A code with lists but no card of its own: the lists stay, the fields are emptied.
    ASSERT_TRUE(Grab_sql("delete from [MEDICAME_DETA] where medi_mdd = '0012345'"));
    // Only the MEDICAME_DETA row is gone. The presentations have their own table, which is why two
    // of them are still listed below.
    scriptedUi().expect(QStringLiteral("Medicamento Inexistente !!"));
    FrmMEDI* missing = FrmMEDI::open(QStringLiteral("0012345"));
    ASSERT_TRUE(missing);
    settle(missing);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(missing->Datos()->isEnabled());
    EXPECT_TRUE(box(missing, "Medi_trb")->text().isEmpty());
    EXPECT_TRUE(box(missing, "Nomb_trb")->text().isEmpty());
    EXPECT_EQ(find<QTableWidget>(missing, "Pres_hoj")->rowCount(), 2);
}

// Calls the look-up functions directly, without a form: they need just a line edit, whose text
// they may replace with the code found.
TEST_F(VademecumForms, TheLookUpsFindByCodeOrNameAndTellWhatIsWrong)
{
    load();
    ASSERT_TRUE(
        Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med, anul) values ('0000001', 'ANULADO', now())"));
    ASSERT_TRUE(Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('O''1', 'COMILLA')"));
    // This local hides the fixture's box() function for the rest of the test.
    QLineEdit box;
    struct Case {
        const char* typed;
        // "O" demands a code and looks it up, "N" also accepts an empty box, and an empty text
        // only checks that something was typed.
        const char* obligation;
        // The name found, or an empty text on refusal. An empty box that is allowed gives "_", so
        // a caller can tell it from a refusal.
        const char* result;
        const char* after; // what the box holds afterwards
        const char* message;
    } cases[] = {
        {"0012345", "O", "ASPIRINA", "0012345", nullptr},
        {"ASPI", "O", "ASPIRINA", "0012345", nullptr},      // by name: the code replaces the text
        {"ASPI%", "O", "", "ASPI%", "Ítem Inexistente !!"}, // a typed % is no wildcard
        {"ANUL", "O", "", "0000001", "Ítem Anulado !!"},    // the code is left in the box
        {"O'1", "O", "COMILLA", "O'1", nullptr},            // a quote is part of the code
        {"", "N", "_", "", nullptr},
        {"", "O", "", "", nullptr},
        {"XYZ", "", "XYZ", "XYZ", nullptr}, // check only: nothing read
        {"   ", "", "", "   ", "Código Incorrecto !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box.setText(QString::fromUtf8(c.typed));
        if (c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(Medi_fnc(&box, QString::fromLatin1(c.obligation)), QString::fromUtf8(c.result));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.after));
        EXPECT_TRUE(scriptedUi().allShown());
    }

    // Presentation numbers are unique only within a medicine: 02 is JARABE for 0012345 and does
    // not exist for 0012346.
    box.setText(QStringLiteral("02"));
    EXPECT_EQ(Prsn_fnc(&box, QStringLiteral("0012345"), QStringLiteral("N")), QStringLiteral("JARABE"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    EXPECT_EQ(Prsn_fnc(&box, QStringLiteral("0012346"), QStringLiteral("N")), QString()); // another's number
    box.clear();
    EXPECT_EQ(Prsn_fnc(&box, QStringLiteral("0012345"), QStringLiteral("N")), QStringLiteral("_"));
    EXPECT_EQ(Prsn_fnc(&box, QStringLiteral("0012345"), QString()), QString()); // required, no message

    // A medicine with two alerts opens one alert window when asked to.
    ASSERT_TRUE(Grab_sql("insert into [MEDICAME_AVIS] (medi_mev, secu_mev, avis_mev) values "
                         "('0012345', '0001', 'UNO'), ('0012345', '0002', 'DOS')"));
    box.setText(QStringLiteral("0012345"));
    EXPECT_EQ(Medi_fnc(&box, QStringLiteral("O")), QStringLiteral("ASPIRINA"));
    // Alerts exist by now, but they are opened only when the last argument asks for it, as in the
    // next call.
    EXPECT_FALSE(latest<FrmAVIS>());
    EXPECT_EQ(Medi_fnc(&box, QStringLiteral("O"), 0, true), QStringLiteral("ASPIRINA"));
    // Counted one by one, because latest() would not notice a second window.
    int alerts = 0;
    for (Form* open : frame->forms())
        alerts += qobject_cast<FrmAVIS*>(open) ? 1 : 0;
    EXPECT_EQ(alerts, 1);

    box.setText(QStringLiteral("IBU"));
    // The plain name shows that the drugs are searched: the medicine that also begins with IBU is
    // called IBUPROFENO ÑANDÚ.
    EXPECT_EQ(Drog_fnc(&box, QStringLiteral("O")), QStringLiteral("IBUPROFENO"));
    EXPECT_EQ(box.text(), QStringLiteral("0102"));
    EXPECT_TRUE(scriptedUi().allShown());
}

} // namespace
} // namespace velmor::test
