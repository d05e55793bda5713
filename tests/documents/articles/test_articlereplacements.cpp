// The replacements and packagings of an article, on a small host of their own: the entry panels'
// checks and refusals, the rows kept in their order and read back by the loader.
#include "documents/articlefixtures.h"
#include "documents/articles/articlereplacements.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor::test {
namespace {

using articles::article;

class ArticleReplacementsTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ARTICULO_REEM", "ARTICULO_ENVA", "ARTICULO_DETA", "ARTICULO_CONT", "ARTICULO_OBSE", "ARTICULO_INGE",
               "ARTICULO_PRIN", "TIPOARTI_PRIN", "TIPODATO_PRIN"});
        // Quantities shown without decimals: the stored value keeps them.
        inicio().Fecn_par = QStringLiteral("0");
        articles::type(QStringLiteral("MER"));
        articles::type(QStringLiteral("ENV"));
        articles::type(QStringLiteral("ESC"));
        owner = article(QStringLiteral("MER"), QStringLiteral("M0"), QStringLiteral("TALADRO"));
        article(QStringLiteral("MER"), QStringLiteral("M1"), QStringLiteral("MECHA"));
        article(QStringLiteral("MER"), QStringLiteral("M2"), QStringLiteral("BROCA"));
        article(QStringLiteral("MER"), QStringLiteral("M3"), QStringLiteral("PUNTA"));
        article(QStringLiteral("ENV"), QStringLiteral("E1"), QStringLiteral("CAJA"));
        run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values "
                           "('TRE', 'SUS', 'SUSTITUTO'), ('ARE', 'OTR', 'OTRA AREA')"));
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
        section = new ArticleReplacements(host.get());
        host->show();
        settle(host.get());
    }
    void TearDown() override
    {
        host.reset();
        FormTest::TearDown();
    }
    template <class T = QWidget>
    T* w(const QString& name)
    {
        return find<T>(host.get(), name);
    }
    QLineEdit* dat(const char* panel, int i) { return w<QLineEdit>(QStringLiteral("%1_dat(%2)").arg(panel).arg(i)); }
    QTableWidget* grid(const char* panel) { return w<QTableWidget>(QStringLiteral("%1_hoj").arg(panel)); }
    void bar(const char* panel, const QString& word)
    {
        for (QAction* a : w<QToolBar>(QStringLiteral("%1_bar").arg(panel))->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // Typed into the box and left, as the user does.
    void fill(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::OtherFocusReason);
        pump();
        box->clear();
        box->insert(text);
        w(QStringLiteral("Reem_acc_nok"))->setFocus(Qt::OtherFocusReason);
        pump();
    }
    void replacement(const QStringList& boxes)
    {
        for (int i = 0; i < boxes.size(); ++i)
            if (i != 3 || !boxes[i].isEmpty())
                fill(dat("Reem", i), boxes[i]);
        w<QPushButton>(QStringLiteral("Reem_acc_ok"))->click();
        pump();
    }
    QStringList rows(const char* panel, int column)
    {
        QStringList cells;
        for (int r = 0; r < grid(panel)->rowCount(); ++r)
            cells << cellText(grid(panel), r, column);
        return cells;
    }
    documents::RecordContext context(const QString& action = QStringLiteral("Abrir"))
    {
        documents::RecordContext c;
        c.key = owner;
        c.action = action;
        return c;
    }
    const QStringList complete{"7", "MER", "M1", "", "1,5", "SUS", "01/03/2027"};
    int owner = 0;
    std::unique_ptr<QWidget> host;
    ArticleReplacements* section = nullptr;
};

TEST_F(ArticleReplacementsTest, RowsAreKeptInTheirOrderAndReadBack)
{
    bar("Reem", QStringLiteral("Nuevo"));
    replacement(complete);
    // "Nuevo" stays open for the next row; the priority is shown as typed with four digits.
    EXPECT_TRUE(w(QStringLiteral("Reem_act"))->isVisible());
    EXPECT_EQ(rows("Reem", 0), QStringList({"0007"}));
    EXPECT_EQ(rows("Reem", 3), QStringList({"MECHA"}));
    EXPECT_EQ(rows("Reem", 4), QStringList({"2"}));
    replacement({"9", "MER", "M2", "", "3", "SUS", "02/03/2027"});
    w<QPushButton>(QStringLiteral("Reem_acc_nok"))->click();
    pump();
    EXPECT_FALSE(w(QStringLiteral("Reem_act"))->isVisible());

    // "Insertar" on the second row puts the new one in its place and closes the panel.
    grid("Reem")->setCurrentCell(1, 0);
    bar("Reem", QStringLiteral("Insertar"));
    replacement({"1", "MER", "M3", "", "4", "SUS", "03/03/2027"});
    EXPECT_FALSE(w(QStringLiteral("Reem_act"))->isVisible());
    EXPECT_EQ(rows("Reem", 2), QStringList({"M1", "M3", "M2"}));

    bar("Enva", QStringLiteral("Nuevo"));
    fill(dat("Enva", 0), QStringLiteral("E1"));
    EXPECT_EQ(dat("Enva", 1)->text(), QStringLiteral("CAJA"));
    fill(dat("Enva", 2), QStringLiteral("12,25"));
    w<QPushButton>(QStringLiteral("Enva_acc_ok"))->click();
    pump();
    EXPECT_EQ(rows("Enva", 0), QStringList({"E1"}));

    ASSERT_TRUE(section->checkRecord(context()).isEmpty());
    ASSERT_TRUE(section->saveRecord(context()));
    EXPECT_EQ(q(QStringLiteral("select string_agg(r.item_arr || ':' || a.arti_art || ':' || r.cant_arr || ':' || "
                               "r.tipo_arr || ':' || r.fech_arr::date, ',' order by r.item_arr) from [ARTICULO_REEM] r "
                               "join [ARTICULO_PRIN] a on a.arti_rgt = r.arti_rgt_reem where r.arti_rgt = %1")
                    .arg(owner)),
              QStringLiteral("1:M1:1.50:SUS:2027-03-01,2:M3:4.00:SUS:2027-03-03,3:M2:3.00:SUS:2027-03-02"));
    EXPECT_EQ(q(QStringLiteral("select e.item_arn || ':' || a.arti_art || ':' || e.cant_arn from [ARTICULO_ENVA] e "
                               "join [ARTICULO_PRIN] a on a.arti_rgt = e.arti_rgt_enva where e.arti_rgt = %1")
                    .arg(owner)),
              QStringLiteral("1:E1:12.25"));

    // Read back: the stored positions in place of the priorities typed; saved again unchanged.
    section->loadRecord(context());
    EXPECT_EQ(rows("Reem", 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(rows("Reem", 1), QStringList({"MER", "MER", "MER"}));
    EXPECT_EQ(rows("Reem", 3), QStringList({"MECHA", "PUNTA", "BROCA"}));
    EXPECT_EQ(rows("Reem", 6), QStringList({"01/03/2027", "03/03/2027", "02/03/2027"}));
    EXPECT_EQ(rows("Enva", 1), QStringList({"CAJA"}));
    ASSERT_TRUE(section->saveRecord(context()));
    EXPECT_EQ(q(QStringLiteral("select string_agg(cant_arr::text, ',' order by item_arr) from [ARTICULO_REEM]")),
              QStringLiteral("1.50,4.00,3.00"));

    // "Eliminar" takes the rows selected; a new article's load leaves the heading only.
    grid("Reem")->setCurrentCell(1, 0);
    grid("Reem")->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 6), true);
    bar("Reem", QStringLiteral("Eliminar"));
    EXPECT_EQ(rows("Reem", 2), QStringList({"M1"}));
    ArticleReplacements::Reem_crg_arti(grid("Reem"), 0);
    EXPECT_EQ(grid("Reem")->rowCount(), 0);
    bar("Reem", QStringLiteral("Eliminar"));
    EXPECT_EQ(grid("Reem")->rowCount(), 0);
}

TEST_F(ArticleReplacementsTest, AnIncompleteRowIsRefusedWithoutAMessage)
{
    struct Case {
        int box;
        const char* typed;
        const char* shown; // the box after it is left
    };
    const Case cases[] = {
        {6, "", ""},      // no validity ("Fecha Incorrecta !!" on leaving)
        {4, "0", ""},     // no quantity
        {5, "OTR", ""},   // a data type of another area is no kind of replacement
        {0, "0", "0000"}, // no priority
        {2, "M9", ""},    // no article, so no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        bar("Reem", QStringLiteral("Nuevo"));
        QStringList boxes = complete;
        boxes[c.box] = QString::fromUtf8(c.typed);
        if (c.box == 6)
            scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        if (c.box == 2)
            scriptedUi().expect(QStringLiteral("M9 Artículo Inexistente !!"));
        replacement(boxes);
        EXPECT_TRUE(scriptedUi().allShown());
        if (c.box != 2) {
            EXPECT_EQ(dat("Reem", c.box)->text(), QString::fromUtf8(c.shown));
        }
        EXPECT_TRUE(w(QStringLiteral("Reem_act"))->isVisible());
        EXPECT_EQ(grid("Reem")->rowCount(), 0);
        w<QPushButton>(QStringLiteral("Reem_acc_nok"))->click();
        pump();
    }
    // A kind of replacement stays; a packaging must be an article of the packaging type.
    bar("Reem", QStringLiteral("Nuevo"));
    fill(dat("Reem", 5), QStringLiteral("SUS"));
    EXPECT_EQ(dat("Reem", 5)->text(), QStringLiteral("SUS"));
    section->cancelPanel();
    bar("Enva", QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("M1 Artículo Inexistente !!"));
    fill(dat("Enva", 0), QStringLiteral("M1"));
    fill(dat("Enva", 2), QStringLiteral("1"));
    w<QPushButton>(QStringLiteral("Enva_acc_ok"))->click();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(grid("Enva")->rowCount(), 0);
    EXPECT_TRUE(section->cancelPanel());
    EXPECT_FALSE(w(QStringLiteral("Enva_act"))->isVisible());
    EXPECT_FALSE(section->cancelPanel());
}

// A quantity that is no number read whole stays as typed, is told as it is left and again at the
// row's confirmation, and adds no row.
TEST_F(ArticleReplacementsTest, AQuantityThatDoesNotReadAddsNoRow)
{
    const QString told = QStringLiteral("Cantidad no es un Número Válido !!");
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        SCOPED_TRACE(typed);
        bar("Reem", QStringLiteral("Nuevo"));
        QStringList boxes = complete;
        boxes[4] = QString::fromUtf8(typed);
        scriptedUi().expect(told);
        scriptedUi().expect(told);
        replacement(boxes);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(dat("Reem", 4)->text(), QString::fromUtf8(typed));
        EXPECT_EQ(grid("Reem")->rowCount(), 0);
        w<QPushButton>(QStringLiteral("Reem_acc_nok"))->click();
        pump();
    }
    bar("Reem", QStringLiteral("Nuevo"));
    replacement(complete);
    EXPECT_EQ(grid("Reem")->rowCount(), 1);
}

// Without any kind of replacement (the area's own row aside) no row can be taken: "V" says why
// and the panel keeps what was typed. With a kind defined, the same row is taken.
TEST_F(ArticleReplacementsTest, NoKindOfReplacementIsToldAtTheAcceptAndKeepsThePanel)
{
    run(QStringLiteral("delete from [TIPODATO_PRIN] where area_tdt = 'TRE'"));
    run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values "
                       "('TRE', '*', 'TIPOS DE REEMPLAZO DE ARTÍCULOS')"));
    bar("Reem", QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("No Hay Tipos de Reemplazo Definidos !!"));
    replacement(complete);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(w(QStringLiteral("Reem_act"))->isVisible());
    EXPECT_EQ(grid("Reem")->rowCount(), 0);
    for (const auto& [box, shown] : {std::pair{0, "0007"}, {2, "M1"}, {3, "MECHA"}, {6, "01/03/2027"}})
        EXPECT_EQ(dat("Reem", box)->text(), QLatin1String(shown)) << box;
    ASSERT_TRUE(section->saveRecord(context()));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_REEM]")), QStringLiteral("0"));

    run(QStringLiteral(
        "insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('TRE', 'SUS', 'SUSTITUTO')"));
    fill(dat("Reem", 5), QStringLiteral("SUS"));
    w<QPushButton>(QStringLiteral("Reem_acc_ok"))->click();
    pump();
    EXPECT_EQ(rows("Reem", 5), QStringList({"SUS"}));
}

TEST_F(ArticleReplacementsTest, AFreeTextReplacementNamingNoArticleIsRefusedAtTheSave)
{
    bar("Reem", QStringLiteral("Nuevo"));
    fill(dat("Reem", 1), QStringLiteral("ESC"));
    EXPECT_TRUE(dat("Reem", 3)->isEnabled());
    scriptedUi().expect(QStringLiteral("X1 Artículo Inexistente !!"));
    replacement({"1", "ESC", "X1", "BULONES A MEDIDA", "2", "SUS", "01/03/2027"});
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(rows("Reem", 3), QStringList({"BULONES A MEDIDA"}));
    scriptedUi().expect(QStringLiteral("Reemplazos: X1 Artículo Inexistente !!"));
    EXPECT_FALSE(section->checkRecord(context()).isEmpty());
    EXPECT_TRUE(scriptedUi().allShown());
    // So is a packaging whose article was deleted since it was chosen.
    section->cancelPanel();
    bar("Reem", QStringLiteral("Eliminar"));
    ASSERT_EQ(grid("Reem")->rowCount(), 0);
    bar("Enva", QStringLiteral("Nuevo"));
    fill(dat("Enva", 0), QStringLiteral("E1"));
    fill(dat("Enva", 2), QStringLiteral("1"));
    w<QPushButton>(QStringLiteral("Enva_acc_ok"))->click();
    pump();
    ASSERT_EQ(grid("Enva")->rowCount(), 1);
    run(QStringLiteral("delete from [ARTICULO_PRIN] where arti_art = 'E1'"));
    scriptedUi().expect(QStringLiteral("Envases: E1 Artículo Inexistente !!"));
    EXPECT_FALSE(section->checkRecord(context()).isEmpty());
    EXPECT_TRUE(scriptedUi().allShown());
    // Nothing to check or store for the actions that write no rows.
    EXPECT_TRUE(section->checkRecord(context(QStringLiteral("Anular"))).isEmpty());
}

TEST_F(ArticleReplacementsTest, AnArticleNameIsShownWholeAsItsColumnHoldsIt)
{
    // A name past 64 characters was cut in the panel's box and so in the row it made.
    const QString name = QStringLiteral("ABRAZADERA ") + QString(90, QLatin1Char('X'));
    article(QStringLiteral("MER"), QStringLiteral("M9"), name);
    bar("Reem", QStringLiteral("Nuevo"));
    replacement({"1", "MER", "M9", "", "2", "SUS", "01/03/2027"});
    EXPECT_EQ(rows("Reem", 3), QStringList({name}));
}

} // namespace
} // namespace velmor::test
