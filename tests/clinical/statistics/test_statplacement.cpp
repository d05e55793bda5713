// The placement of the history's statistical parameters: cut and the three pastes renumber the
// tree and move the cut parameter, a title loses a child, and trees place what no parent holds.
#include "clinical/statistics/FrmUEST.h"
#include "clinical/statistics/logic/statparameters.h"
#include "core/literals.h"
#include "framework/convert.h"
#include "support/masterform.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Two titles, two children of the first, a text at the root and a cancelled one.
class Placement : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ESTADIST_OPCI", "ESTADIST_PRIN"});
        parameter("0001", "TITULO A", "U", 1, "");
        parameter("0002", "PESO", "N", 2, "0001");
        parameter("0003", "TALLA", "N", 3, "0001");
        parameter("0004", "TITULO B", "U", 4, "");
        parameter("0005", "NOTA", "T", 5, "");
        parameter("0006", "VIEJO", "T", 6, "");
        run("update [ESTADIST_PRIN] set anul = now() where esta_ehc = '0006'");
    }
    static void parameter(const char* code, const char* name, const char* kind, int order, const char* parent)
    {
        run(QStringLiteral("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, tipo_ehc, orde_ehc, esta_ehc_padr) "
                           "values (%1, %2, %3, %4, %5)")
                .arg(Lite_txt(QLatin1String(code)), Lite_txt(QString::fromUtf8(name)), Lite_txt(QLatin1String(kind)))
                .arg(order)
                .arg(Lite_txt(QLatin1String(parent))));
    }
    static QString orders()
    {
        return q("select string_agg(trim(esta_ehc) || '=' || orde_ehc || coalesce(':' || esta_ehc_padr, ''), ',' "
                 "order by esta_ehc) from [ESTADIST_PRIN]");
    }
    // The tree as it shows: names, children between brackets.
    static QString shape(const QTreeWidgetItem* item)
    {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << shape(item->child(i));
        return item->text(0)
               + (children.isEmpty() ? QString() : QLatin1Char('(') + children.join(',') + QLatin1Char(')'));
    }
    static QString shape(const QTreeWidget* tree)
    {
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            roots << shape(tree->topLevelItem(i));
        return roots.join(',');
    }
    FrmUEST* placement()
    {
        auto* f = open(new FrmUEST);
        tree = find<QTreeWidget>(f, "Estr_tvw");
        return f;
    }
    void select(const char* name)
    {
        const auto found = tree->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name;
        tree->setCurrentItem(found.first());
    }
    static void press(FrmUEST* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Estr_bar")->findChild<QAction*>(QLatin1String(word));
        ASSERT_TRUE(a) << word;
        a->trigger();
        pump();
    }
    QColor colour(const char* name) const
    {
        return tree->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive)
            .value(0)
            ->foreground(0)
            .color();
    }
    QTreeWidget* tree = nullptr;
};

TEST_F(Placement, TheTreeShowsTheValidParametersUnderTheirTitles)
{
    FrmUEST* f = placement();
    EXPECT_EQ(f->title().left(36), QStringLiteral("UBICACIÓN DE PARÁMETROS ESTADÍSTICOS"));
    EXPECT_EQ(shape(tree), QStringLiteral("TITULO A(PESO,TALLA),TITULO B,NOTA"));
    EXPECT_EQ(find<QToolBar>(f, "Estr_bar")->findChild<QAction*>(QStringLiteral("Cuatro"))->toolTip(),
              QStringLiteral("Pegar en Título"));
}

TEST_F(Placement, PastesRenumberEveryNodeAndPlaceTheCutOne)
{
    FrmUEST* f = placement();
    // Before a node of the same title: its order minus 5.
    select("TALLA");
    press(f, "Uno");
    select("PESO");
    press(f, "Dos");
    EXPECT_EQ(orders(), QStringLiteral("0001=10,0002=20:0001,0003=15:0001,0004=40,0005=50,0006=6"));
    EXPECT_EQ(shape(tree), QStringLiteral("TITULO A(TALLA,PESO),TITULO B,NOTA"));
    EXPECT_EQ(f->cutIndex(), 0);

    // After the last node: the last order plus 5, under its own title still.
    select("PESO");
    press(f, "Uno");
    select("NOTA");
    press(f, "Tres");
    EXPECT_EQ(orders(), QStringLiteral("0001=10,0002=55:0001,0003=20:0001,0004=40,0005=50,0006=6"));
    EXPECT_EQ(shape(tree), QStringLiteral("TITULO A(TALLA,PESO),TITULO B,NOTA"));

    // Into a title: after it and under it.
    select("NOTA");
    press(f, "Uno");
    select("TITULO B");
    press(f, "Cuatro");
    EXPECT_EQ(orders(), QStringLiteral("0001=10,0002=50:0001,0003=20:0001,0004=30,0005=35:0004,0006=6"));
    EXPECT_EQ(shape(tree), QStringLiteral("TITULO A(TALLA,PESO),TITULO B(NOTA)"));

    // Pasted on itself only the renumbering happens.
    select("TITULO B");
    press(f, "Uno");
    press(f, "Dos");
    EXPECT_EQ(orders(), QStringLiteral("0001=10,0002=50:0001,0003=20:0001,0004=25,0005=40:0004,0006=6"));
}

TEST_F(Placement, CuttingMovesTheMarkAndPastingWithNothingCutWritesNothing)
{
    FrmUEST* f = placement();
    const QColor grey = colorFromSystem(12632256), normal = colorFromSystem(1);
    select("PESO");
    press(f, "Uno");
    EXPECT_EQ(colour("PESO"), grey);
    select("NOTA");
    press(f, "Uno");
    EXPECT_EQ(colour("PESO"), normal);
    EXPECT_EQ(colour("NOTA"), grey);
    EXPECT_EQ(f->cutIndex(), 5);
    press(f, "Uno"); // the same node again: no cut
    EXPECT_EQ(colour("NOTA"), normal);
    EXPECT_EQ(f->cutIndex(), 0);

    const QString before = orders();
    select("TITULO B");
    for (const char* paste : {"Dos", "Tres", "Cuatro"})
        press(f, paste);
    EXPECT_EQ(orders(), before);
}

TEST_F(Placement, LeavingATitleKeepsAPendingCutAndNoParameterGoesIntoItself)
{
    FrmUEST* f = placement();
    select("NOTA");
    press(f, "Uno");
    select("TALLA");
    press(f, "Cinco");
    EXPECT_EQ(q("select coalesce(esta_ehc_padr, '-') from [ESTADIST_PRIN] where esta_ehc = '0003'"),
              QStringLiteral("-"));
    EXPECT_EQ(shape(tree), QStringLiteral("TITULO A(PESO),TALLA,TITULO B,NOTA"));
    EXPECT_EQ(f->cutIndex(), 5);
    // A root parameter stays at the root.
    select("NOTA");
    press(f, "Cinco");
    EXPECT_EQ(f->cutIndex(), 5);

    // A title pasted into itself or into its own child would leave the tree: refused.
    const QString before = orders();
    select("TITULO A");
    press(f, "Uno");
    for (const char* into : {"TITULO A", "PESO"}) {
        SCOPED_TRACE(into);
        select(into);
        scriptedUi().expect(QStringLiteral("No es Posible Ubicar un Parámetro Dentro de Sí Mismo !!"));
        press(f, "Cuatro");
        EXPECT_TRUE(scriptedUi().allShown());
    }
    EXPECT_EQ(orders(), before);
}

TEST_F(Placement, TreesPlaceAtTheRootWhatNoEarlierParentHolds)
{
    // A child ordered before its title, a child of a cancelled title, and two titles of each other.
    QList<ParameterNode> nodes{{"0002", "HIJO", "N", "0001"},
                               {"0001", "TITULO", "U", ""},
                               {"0003", "HUERFANO", "N", "0009"},
                               {"0004", "X", "U", "0005"},
                               {"0005", "Y", "U", "0004"}};
    Arbo_ubi(nodes);
    QList<int> under;
    for (const ParameterNode& n : nodes)
        under << n.under;
    EXPECT_EQ(under, (QList<int>{-1, -1, -1, -1, 3}));
}

} // namespace
} // namespace velmor::test
