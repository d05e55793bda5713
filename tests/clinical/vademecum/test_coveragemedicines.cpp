// The medicines authorised per coverage, driven as the user does: opened from its menu code, a
// list typed in and stored whole, written to the list file and to a workbook and read back.
#include "clinical/vademecum/FrmOVAD.h"
#include "core/params.h"
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

namespace velmor::test {
namespace {

// Works the form of authorised medicines through its toolbar, its line panel and its grid, and
// checks the list both on the screen and in OBRASOCI_MEDI. Tests seed or type a list, accept it
// and open the form again to see what was really stored. The coverage made in SetUp ties them
// together: opened() selects it, and the rows seeded by SQL carry it. File dialogs are answered by
// scripted seams, which must be set before the button is clicked.
class CoverageMedicines : public MasterFormTest {
protected:
    // Only 0000001 gets a presentation. 0000002 is there to show what the grid, the files and the
    // range panel do with a medicine that has none.
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"OBRASOCI_MEDI", "MEDICAME_PRES", "MEDICAME_DETA", "MEDICAME_PRIN", "LABORATO_PRIN"});
        run("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO 400'), "
            "('0000002', 'AMOXICILINA')");
        run("insert into [LABORATO_PRIN] (labo_lab, nomb_lab) values ('00042', 'LABORATORIO')");
        run("insert into [MEDICAME_DETA] (medi_mdd, labo_mdd) values ('0000001', '00042'), ('0000002', '00042')");
        run("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes, troq_mes, barr_mes) values "
            "('0000001', '01', 'COMP X 10', '12345678', '7791234567890')");
        coverage = fixture::coverage({.code = "OSMD", .name = "AAA OBRA MEDICAMENTOS"});
        ASSERT_TRUE(dir.isValid());
    }
    // Opens the form and selects the test's coverage; leaving the combo with Tab is what a user
    // does, and the grid is read only after it. Each call shows the list as stored, so tests call
    // it again after a save or a delete. It returns nullptr when the menu code opens no form, so
    // the first result is asserted.
    Form* opened()
    {
        Form* f = openCode("VIBB", "FrmOVAD");
        if (!f)
            return nullptr;
        choose(f, QStringLiteral("Abrir"));
        QComboBox* c = combo(f, "Obra_cbx");
        c->setFocus(Qt::OtherFocusReason);
        Sele_cbx(c, QString::number(coverage));
        key(f, Qt::Key_Tab);
        pump();
        return f;
    }
    // Finds a button by the word in its action's data, not by its caption. An unknown word is
    // reported without ending the test, since ADD_FAILURE is not fatal, and the steps after it
    // still run.
    static void click(Form* f, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Medi_bar")->actions())
            if (a->data().toString() == word) {
                a->trigger();
                pump();
                return;
            }
        ADD_FAILURE() << "no button " << word.toStdString();
    }
    // Types one line in the panel and confirms it. An empty presentation is allowed and gives a
    // line for the medicine alone.
    void addLine(Form* f, const QString& code, const QString& presentation)
    {
        click(f, QStringLiteral("Nuevo"));
        enter(f, "Medi_dat(0)", code);
        enter(f, "Medi_dat(2)", presentation);
        find<QPushButton>(f, "Medi_acc_ok")->click();
        pump();
    }
    // Reads the first four columns: code, name, presentation and its name. A cell without an item
    // reads as empty, and outer blanks are trimmed so that padding does not matter.
    static QStringList gridRows(Form* f)
    {
        auto* g = find<QTableWidget>(f, "Medi_hoj");
        QStringList rows;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << (g->item(r, c) ? g->item(r, c)->text().trimmed() : QString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // concat_ws skips a Null presentation, so such a line has two parts, as in 2,0000002. An empty
    // text in its place would leave a trailing comma.
    static QString stored()
    {
        return q("select string_agg(concat_ws(',', secu_obm, medi_obm, prsn_obm), ';' order by secu_obm) "
                 "from [OBRASOCI_MEDI]");
    }
    int coverage = 0;
    QTemporaryDir dir;
};

TEST_F(CoverageMedicines, AListIsTypedStoredAndReadBackByNames)
{
    Form* f = opened();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Datos()->isEnabled());
    addLine(f, QStringLiteral("0000001"), QStringLiteral("01"));
    addLine(f, QStringLiteral("0000002"), QString());
    find<QPushButton>(f, "Medi_acc_nok")->click();
    pump();
    // No presentation reads as the look-up's blank "_"; only the codes are stored.
    EXPECT_EQ(gridRows(f), (QStringList{"0000001|IBUPROFENO 400|01|COMP X 10", "0000002|AMOXICILINA||_"}));
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1,0000001,01;2,0000002"));

    f = opened();
    // The stored order was 0000001, 0000002, but a reopened list is sorted by name, so AMOXICILINA
    // comes first. The missing presentation is now blank instead of "_".
    EXPECT_EQ(gridRows(f), (QStringList{"0000002|AMOXICILINA||", "0000001|IBUPROFENO 400|01|COMP X 10"}));

    // Only a line's presentation changed: the list is saved with it.
    run("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes) values ('0000001', '02', 'COMP X 20')");
    auto* grid = find<QTableWidget>(f, "Medi_hoj");
    // Row 1 is IBUPROFENO in the order by name.
    grid->setCurrentCell(1, 0);
    click(f, QStringLiteral("Abrir"));
    enter(f, "Medi_dat(2)", QStringLiteral("02"));
    find<QPushButton>(f, "Medi_acc_ok")->click();
    pump();
    EXPECT_EQ(gridRows(f).value(1), QStringLiteral("0000001|IBUPROFENO 400|02|COMP X 20"));
    accept(f);
    // The save numbers the lines again in grid order: 0000002 had number 2 after the first save
    // and has 1 now.
    EXPECT_EQ(stored(), QStringLiteral("1,0000002;2,0000001,02"));
}

TEST_F(CoverageMedicines, TheListFileAndTheWorkbookCarryTheListBack)
{
    run(QStringLiteral("insert into [OBRASOCI_MEDI] (obra_rgt, secu_obm, medi_obm, prsn_obm) values "
                       "(%1, 1, '0000001', '01'), (%1, 2, '0000002', Null)")
            .arg(coverage));
    Form* f = opened();
    ASSERT_TRUE(f);
    const QString text = dir.filePath(QStringLiteral("lista.txt"));
    scriptedSeams().expect(QStringLiteral("save"), text);
    click(f, QStringLiteral("Exportar"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two medicines give two lines, and the line break after the last one leaves an empty third
    // piece.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 158); // 157 characters and the CR
    EXPECT_TRUE(lines[0].startsWith("000000AMOXICILINA"));
    EXPECT_EQ(lines[1].mid(70, 2), QByteArray("01"));
    // The bar code takes the last 13 characters, 144 + 13 = 157, just before the CR. Offsets here
    // count from 0.
    EXPECT_EQ(lines[1].mid(144, 13), QByteArray("7791234567890"));

    // With the table emptied, whatever the grid shows after the import must come from the file.
    run("delete from [OBRASOCI_MEDI]");
    f = opened();
    EXPECT_TRUE(gridRows(f).isEmpty());
    scriptedSeams().expect(QStringLiteral("open"), text);
    click(f, QStringLiteral("Importar"));
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1,0000002;2,0000001,01"));

    // The workbook: the grid's four columns, no heading, read back to the first empty A.
    f = opened();
    inicio().Exce_par = true;
    const QString book = dir.filePath(QStringLiteral("lista.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), book);
    click(f, QStringLiteral("GuardarExcel"));
    ASSERT_TRUE(QFile::exists(book));
    run("delete from [OBRASOCI_MEDI]");
    f = opened();
    EXPECT_TRUE(gridRows(f).isEmpty());
    scriptedSeams().expect(QStringLiteral("open"), book);
    click(f, QStringLiteral("PegarExcel"));
    EXPECT_EQ(gridRows(f), (QStringList{"0000002|AMOXICILINA||", "0000001|IBUPROFENO 400|01|COMP X 10"}));
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1,0000002;2,0000001,01"));
}

TEST_F(CoverageMedicines, TheRangePanelFillsFromTheVademecumAndVerOpensTheCard)
{
    Form* f = opened();
    ASSERT_TRUE(f);
    click(f, QStringLiteral("Pegar"));
    ASSERT_TRUE(find<QWidget>(f, "Asis_act")->isVisible());
    // The range A to J takes in both AMOXICILINA and IBUPROFENO, so it is the ticked box that
    // leaves one of them out.
    enter(f, "Asis_dat(0)", QStringLiteral("A"));
    enter(f, "Asis_dat(1)", QStringLiteral("J"));
    find<QCheckBox>(f, "Asis_dar")->setChecked(true);
    find<QPushButton>(f, "Asis_acc(0)")->click();
    pump();
    EXPECT_FALSE(find<QWidget>(f, "Asis_act")->isVisible());
    // With presentations: a medicine without any adds nothing.
    EXPECT_EQ(gridRows(f), QStringList{"0000001|IBUPROFENO 400|01|COMP X 10"});
    const int before = int(frame->forms().size());
    click(f, QStringLiteral("Ver"));
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    EXPECT_EQ(frame->forms().last()->objectName(), QStringLiteral("FrmMEDI"));
    // The card opened is that of the grid's line, and it is the last in the frame's list of forms.
    EXPECT_EQ(box(frame->forms().last(), "Medi_trb")->text(), QStringLiteral("0000001"));
}

TEST_F(CoverageMedicines, ConfirmingWithoutACoverageIsRefused)
{
    // opened() is not used here because it would select the coverage whose absence is being
    // tested.
    Form* f = openCode("VIBB", "FrmOVAD");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
}

} // namespace
} // namespace velmor::test
