// The practices a coverage authorises: loading, the entry and range panels, the workbook round
// trip and the rewrite of the list.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "masters/FrmOPRA.h"
#include "masters/FrmPRAC.h"
#include "masters/coverageformtest.h"
#include "masters/fixtures.h"
#include "platform/workbook/workbook.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class Opra : public CoverageFormTest {
protected:
    void SetUp() override
    {
        CoverageFormTest::SetUp();
        for (const char* t : {"TRABAJOS_PRIN", "OBRASOCI_PRAC", "OBRASOCI_DETA", "OBRASOCI_PRIN", "PRACTICA_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        for (const char* code : {"1.00", "4.00", "5.00", "9.00"})
            fixture::practice({.code = QLatin1String(code), .name = QStringLiteral("PRACTICA ") + QLatin1String(code)});
        fixture::practice({.code = QStringLiteral("6.00"), .name = QStringLiteral("ANULADA"), .cancelled = true});
        fixture::practice({.code = QStringLiteral("7.77"),
                           .name = QStringLiteral("HEMOGRAMA"),
                           .alternative = QStringLiteral("777")});
        obra = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("OBRA UNO")});
        fixture::coverage({.code = QStringLiteral("0002"), .name = QStringLiteral("VIEJA"), .cancelled = true});
    }

    FrmOPRA* openForm() { return openCode<FrmOPRA>(QStringLiteral("VIBA"), QStringLiteral("FrmOPRA")); }
    static QStringList codes(const QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << cellText(grid, r, 0);
        return out;
    }
    QString stored() const
    {
        return Rspt_sql(QStringLiteral("select string_agg(secu_oba || '=' || coalesce(prac_oba, ''), ' ' order by "
                                       "secu_oba) from [OBRASOCI_PRAC] where obra_rgt = %1")
                            .arg(obra));
    }
    // A workbook of the user's own: its first sheet's rows, column A onward.
    static void writeBook(const QString& path, const QList<QStringList>& rows)
    {
        workbook::Workbook book = workbook::Workbook::blank();
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    book.sheet(1)->set(r + 1, c + 1, workbook::Value(rows[r][c]));
        ASSERT_TRUE(book.save(path)) << book.error().toStdString();
    }

    int obra = 0;
};

TEST_F(Opra, LoadsStoredCodesInCodeOrderAndTheSaveRenumbersAndDropsUnknownOnes)
{
    fixture::authorised(obra, 1, QStringLiteral("9.00"));
    fixture::authorised(obra, 2, QStringLiteral("1.00"));
    fixture::authorised(obra, 3, QStringLiteral("ZZZ"));
    fixture::authorised(obra, 4, QStringLiteral("6.00"));
    fixture::authorised(obra, 5, QStringLiteral("1.00"));
    FrmOPRA* f = openForm();
    ASSERT_TRUE(f);
    // Only live coverages are offered, nothing chosen.
    ASSERT_EQ(find<QComboBox>(f, "Obra_cbx")->count(), 1);
    EXPECT_EQ(find<QComboBox>(f, "Obra_cbx")->currentIndex(), -1);
    choose(f, QStringLiteral("Abrir"));
    EXPECT_FALSE(f->Datos()->isEnabled());
    pick(f, QStringLiteral("OBRA UNO"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(codes(practices(f)), QStringList({"1.00", "1.00", "6.00", "9.00"}));
    EXPECT_EQ(cellText(practices(f), 2, 1), QStringLiteral("ANULADA"));

    // Accepted as it was shown, the list keeps its rows and their positions.
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1=9.00 2=1.00 3=ZZZ 4=6.00 5=1.00"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select deta_trb from [TRABAJOS_PRIN]")), QStringLiteral("OBRA UNO"));
    EXPECT_TRUE(f->atRest());
    // Changed, it is written as the grid shows it.
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("OBRA UNO"));
    practices(f)->setCurrentCell(2, 0);
    tool(f, "Eliminar");
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1=1.00 2=1.00 3=9.00"));
    EXPECT_TRUE(f->atRest());
}

TEST_F(Opra, AcceptWithoutCoverageOrInVerStoresNothing)
{
    fixture::authorised(obra, 1, QStringLiteral("9.00"));
    FrmOPRA* f = openForm();
    ASSERT_TRUE(f);
    acceptWithoutCoverage(f);

    choose(f, QStringLiteral("Ver"));
    pick(f, QStringLiteral("OBRA UNO"));
    tool(f, "Eliminar");
    EXPECT_EQ(practices(f)->rowCount(), 0);
    EXPECT_FALSE(f->Comm_bar()->action(QStringLiteral("Aceptar"))->isEnabled());
    EXPECT_EQ(stored(), QStringLiteral("1=9.00"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

TEST_F(Opra, EntryPanelAddsOpensAndRemovesPractices)
{
    FrmOPRA* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("OBRA UNO"));
    EXPECT_TRUE(practices(f)->rowCount() == 0);

    tool(f, "Nuevo");
    ASSERT_TRUE(find<QGroupBox>(f, "Prac_act")->isVisible());
    EXPECT_FALSE(practices(f)->isEnabled());
    // A blank code is not taken.
    find<QPushButton>(f, "Prac_acc_ok")->click();
    EXPECT_EQ(practices(f)->rowCount(), 0);
    // The dotless code is looked up when the box is left and becomes the practice's code.
    type(f, QStringLiteral("Prac_dat(0)"), QStringLiteral("777"));
    key(f, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(f, "Prac_dat(0)")->text(), QStringLiteral("7.77"));
    EXPECT_EQ(find<QLineEdit>(f, "Prac_dat(1)")->text(), QStringLiteral("HEMOGRAMA"));
    find<QPushButton>(f, "Prac_acc_ok")->click();
    pump();
    // The panel stays open, empty, for the next one; the same practice twice is kept twice and
    // a code the catalogue lacks is taken with an empty name.
    ASSERT_TRUE(find<QGroupBox>(f, "Prac_act")->isVisible());
    EXPECT_TRUE(find<QLineEdit>(f, "Prac_dat(0)")->text().isEmpty());
    type(f, QStringLiteral("Prac_dat(0)"), QStringLiteral("7.77"));
    key(f, Qt::Key_Return);
    find<QPushButton>(f, "Prac_acc_ok")->click();
    type(f, QStringLiteral("Prac_dat(0)"), QStringLiteral("x1"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    key(f, Qt::Key_Return);
    find<QPushButton>(f, "Prac_acc_ok")->click();
    pump();
    EXPECT_EQ(codes(practices(f)), QStringList({"7.77", "7.77", "X1"}));
    EXPECT_EQ(cellText(practices(f), 2, 1), QString());
    // Esc closes the panel, not the form.
    find<QLineEdit>(f, "Prac_dat(0)")->setFocus();
    key(f, Qt::Key_Escape);
    EXPECT_FALSE(find<QGroupBox>(f, "Prac_act")->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(practices(f)->isEnabled());

    // "Abrir" rewrites the current row; "Eliminar" removes it.
    practices(f)->setCurrentCell(2, 0);
    tool(f, "Abrir");
    EXPECT_EQ(find<QLineEdit>(f, "Prac_dat(0)")->text(), QStringLiteral("X1"));
    find<QLineEdit>(f, "Prac_dat(0)")->clear();
    type(f, QStringLiteral("Prac_dat(0)"), QStringLiteral("4.00"));
    key(f, Qt::Key_Return);
    find<QPushButton>(f, "Prac_acc_ok")->click();
    pump();
    EXPECT_FALSE(find<QGroupBox>(f, "Prac_act")->isVisible());
    EXPECT_EQ(codes(practices(f)), QStringList({"7.77", "7.77", "4.00"}));
    practices(f)->setCurrentCell(0, 0);
    tool(f, "Eliminar");
    EXPECT_EQ(codes(practices(f)), QStringList({"7.77", "4.00"}));
    // "Ver" shows the current row's practice in the practice card, read-only.
    practices(f)->setCurrentCell(0, 0);
    tool(f, "Ver");
    auto* shown = frame->findChild<FrmPRAC*>();
    ASSERT_TRUE(shown);
    settle(shown);
    pump();
    EXPECT_EQ(shown->action(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLineEdit>(shown, "Prac_trb")->text(), QStringLiteral("7.77"));
    EXPECT_EQ(find<QLineEdit>(shown, "Nomb_trb")->text(), QStringLiteral("HEMOGRAMA"));
    shown->Cier_frm(CloseReason::Program);
    pump();

    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1=7.77 2=4.00"));
}

TEST_F(Opra, RangeRebuildsFromTheStoredList)
{
    fixture::authorised(obra, 1, QStringLiteral("1.00"));
    fixture::authorised(obra, 2, QStringLiteral("5.00"));
    fixture::authorised(obra, 3, QStringLiteral("9.00"));
    fixture::authorised(obra, 4, QStringLiteral("5.00"));
    fixture::authorised(obra, 5, QStringLiteral("1.00"));
    FrmOPRA* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("OBRA UNO"));
    struct Range {
        const char* from;
        const char* to;
        QStringList grid;
    };
    const Range ranges[] = {
        // Stored codes below and above kept (duplicates too), the range's catalogue once each,
        // cancelled practices included.
        {"4.00", "6.00", {"1.00", "1.00", "4.00", "5.00", "6.00", "9.00"}},
        // A second range starts again from the stored list.
        {"9.00", "9.99", {"1.00", "1.00", "5.00", "5.00", "9.00"}},
        // A range up to the last stored code takes its place: nothing after it repeats it.
        {"5.00", "9.00", {"1.00", "1.00", "5.00", "6.00", "7.77", "9.00"}},
        // Bounds the wrong way round only reload the stored list.
        {"9.00", "1.00", {"1.00", "1.00", "5.00", "5.00", "9.00"}},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.from);
        tool(f, "Pegar");
        ASSERT_TRUE(find<QGroupBox>(f, "Asis_act")->isVisible());
        for (QAction* a : find<QToolBar>(f, "Prac_bar")->actions())
            EXPECT_TRUE(a->isSeparator() || !a->isEnabled());
        find<QLineEdit>(f, "Asis_dat(0)")->setText(QLatin1String(r.from));
        find<QLineEdit>(f, "Asis_dat(1)")->setText(QLatin1String(r.to));
        find<QPushButton>(f, "Asis_acc_ok")->click();
        pump();
        EXPECT_FALSE(find<QGroupBox>(f, "Asis_act")->isVisible());
        EXPECT_EQ(codes(practices(f)), r.grid);
    }
    // One bound blank: the panel closes and the grid stays.
    practices(f)->setCurrentCell(0, 0);
    tool(f, "Eliminar");
    tool(f, "Pegar");
    find<QLineEdit>(f, "Asis_dat(0)")->setText(QStringLiteral("1.00"));
    find<QLineEdit>(f, "Asis_dat(1)")->clear();
    find<QPushButton>(f, "Asis_acc_ok")->click();
    pump();
    EXPECT_FALSE(find<QGroupBox>(f, "Asis_act")->isVisible());
    EXPECT_EQ(codes(practices(f)), QStringList({"1.00", "5.00", "5.00", "9.00"}));
    for (QAction* a : find<QToolBar>(f, "Prac_bar")->actions())
        EXPECT_TRUE(a->isSeparator() || a->isEnabled());
}

TEST_F(Opra, WorkbookExportReadsBackIntoTheSameGridAndIsStoredAsRead)
{
    inicio().Exce_par = true;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    fixture::authorised(obra, 1, QStringLiteral("9.00"));
    fixture::authorised(obra, 2, QStringLiteral("1.00"));
    FrmOPRA* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("OBRA UNO"));
    scriptedSeams().expect(QStringLiteral("save"), path);
    tool(f, "GuardarExcel");
    {
        workbook::Workbook book;
        ASSERT_TRUE(book.load(path)) << book.error().toStdString();
        const workbook::Sheet* sheet = book.sheet(1);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->value(1, 1).text(), QStringLiteral("1.00"));
        EXPECT_EQ(sheet->value(1, 2).text(), QStringLiteral("PRACTICA 1.00"));
        EXPECT_EQ(sheet->value(2, 1).text(), QStringLiteral("9.00"));
        EXPECT_TRUE(sheet->value(3, 1).isEmpty());
    }

    // A workbook of the user's own: codes the catalogue lacks and repeated ones come in as they
    // are, up to the first empty code.
    const QString own = dir.filePath(QStringLiteral("propia.xlsx"));
    writeBook(own, {{"5.00", "CINCO"}, {"QQQ", "NO EXISTE"}, {"5.00", ""}, {"", "FIN"}, {"1.00", ""}});
    scriptedSeams().expect(QStringLiteral("open"), own);
    tool(f, "PegarExcel");
    EXPECT_EQ(codes(practices(f)), QStringList({"5.00", "QQQ", "5.00"}));
    EXPECT_EQ(cellText(practices(f), 1, 1), QStringLiteral("NO EXISTE"));
    // A cancelled dialog leaves the grid as it was.
    scriptedSeams().expect(QStringLiteral("open"), QString());
    tool(f, "PegarExcel");
    EXPECT_EQ(practices(f)->rowCount(), 3);

    // The exported file reads back into the grid it came from.
    scriptedSeams().expect(QStringLiteral("open"), path);
    tool(f, "PegarExcel");
    EXPECT_EQ(codes(practices(f)), QStringList({"1.00", "9.00"}));
    EXPECT_EQ(cellText(practices(f), 0, 1), QStringLiteral("PRACTICA 1.00"));
    EXPECT_TRUE(scriptedSeams().allUsed());
    // The grid as it was loaded: the list is kept as stored.
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("1=9.00 2=1.00"));
}

TEST_F(Opra, ACodeLongerThanTheColumnIsRefusedAndTheListKept)
{
    inicio().Exce_par = true;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("larga.xlsx"));
    writeBook(path, {{"1.00", ""}, {"1234567890AB", ""}});
    fixture::authorised(obra, 1, QStringLiteral("9.00"));
    FrmOPRA* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("OBRA UNO"));
    scriptedSeams().expect(QStringLiteral("open"), path);
    tool(f, "PegarExcel");
    scriptedUi().expect(QStringLiteral("La Práctica 1234567890AB no Puede Tener Más de 9 Caracteres !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(practices(f)->rowCount(), 2);
    EXPECT_EQ(stored(), QStringLiteral("1=9.00"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
