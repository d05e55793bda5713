// The article form: a new article on the main road, read back, its field rules, its refusals and a
// save that fails with nothing written; the tabs' own rows saved with the article and kept.
#include "documents/articles/frmCONC.h"

#include "documents/articleopener.h"

#include "core/literals.h"
#include "core/params.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"

#include "documents/articlerows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace conc {

// Runs an insert that ends in "returning" and gives the new row's key as an int; toInt gives 0
// when the answer is no number. The tests also call a key(form, Qt key) helper, so this one stays
// in conc and is called by its qualified name.
int key(const QString& sql) { return Rspt_sql(sql).toInt(); }

// A section that keeps what the form hands it, and may fail its save.
class Recorder final : public documents::RecordSection {
public:
    // Appended rather than overwritten, because the form may load more than once; the test reads
    // the last key of the list.
    void loadRecord(const documents::RecordContext& c) override { loaded << c.key; }
    // Counted, not flagged: the form may clear its sections at several moments, so a test compares
    // the count before and after one save.
    void clearRecord() override { ++cleared; }
    void setEditable(bool) override {}
    // Called by the form in the middle of its save. The answer matters: false makes the form give
    // up and undo what it had written.
    bool saveRecord(const documents::RecordContext& c) override
    {
        // The key is cut down to 0 or 1, since its value comes from the database and can't be
        // foretold. The first arg call fills %1 to %3 in one pass and the second fills %4, so a
        // first save of A1 gives "Nuevo|A1|MER|1".
        saved = QStringLiteral("%1|%2|%3|%4").arg(c.action, c.code, c.type).arg(c.key == 0 ? 0 : 1);
        // With fail set the update isn't run at all, so the undoing is due to the false answer
        // alone. Otherwise it marks the article's own row, which leaves a trace only if that row
        // is already written when the section is called.
        return !fail
               && Grab_sql(
                   QStringLiteral("update [ARTICULO_PRIN] set pint_art = 'SECCION' where arti_rgt = %1").arg(c.key));
    }
    QList<int> loaded;
    int cleared = 0;
    QString saved;
    bool fail = false;
};

} // namespace conc

// Empties the article tables and builds a small set of masters for each test, then offers helpers
// that work the form through its widgets as a user would. Results are checked in the tables with
// SQL, not only on the form. The keys of the masters stay in members because several combos and
// columns are matched by key.
class ArticleForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The tests count whole tables, for example no row in ARTICULO_AVIS or one in
        // LISTPREC_ARTI_HIST, so rows left by an earlier test would spoil them.
        for (const char* t : {"ARTICULO_ENTI", "ARTICULO_REEM",      "ARTICULO_ENVA", "ARTICULO_PERF", "ARTICULO_CARA",
                              "LISTPREC_ARTI", "LISTPREC_ARTI_HIST", "ARTICULO_PRIN", "ARTICULO_DETA", "ARTICULO_CONT",
                              "ARTICULO_OBSE", "ARTICULO_INGE",      "ARTICULO_CODI", "ARTICULO_PREC", "ARTICULO_AVIS",
                              "TIPOARTI_PRIN", "TIPOARTI_EART",      "ESTAARTI_PRIN", "LINEAS_PRIN",   "TIPODATO_PRIN",
                              "CATEIMPO_PRIN", "NUMERADO_PRIN",      "CODIARTI_PRIN", "CODIARTI_OPCI", "CUENTAS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        start({});
        // MER is the type newArticle chooses. Its key is kept for the rows hung on it below and
        // for the tart_rgt expected in the stored article.
        mer = conc::key(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values ('MER', "
                                       "'MERCADERIAS', 'CON') returning tart_rgt"));
        // These rows try the filter of the type box: SER belongs there beside MER, FAM is of
        // another area and VIE is cancelled by the next statement.
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values ('SER', 'SERVICIOS', "
                           "'CON'), ('FAM', 'FAMILIAS', 'FAM'), ('VIE', 'VIEJOS', 'CON')"));
        run(QStringLiteral("update [TIPOARTI_PRIN] set anul = now() where tart_tar = 'VIE'"));
        // A family is itself an article, of type FAM. The select takes the key of that type, so
        // the FAM row must be there first; with no such row nothing would be inserted.
        family = conc::key(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select "
                                          "'F1', 'FERRETERIA', tart_rgt, 'FAM' from [TIPOARTI_PRIN] where tart_tar = "
                                          "'FAM' returning arti_rgt"));
        line = conc::key(QStringLiteral("insert into [LINEAS_PRIN] (line_lin, nomb_lin) values ('L1', 'LINEA UNO') "
                                        "returning line_rgt"));
        active = conc::key(QStringLiteral("insert into [ESTAARTI_PRIN] (eart_ear, nomb_ear) values ('ACT', 'ACTIVO') "
                                          "returning eart_rgt"));
        // ACT is allowed for MER alone. SER has no state of its own, which the field rules test
        // uses to see the chosen state dropped.
        run(QStringLiteral("insert into [TIPOARTI_EART] (tart_rgt, eart_rgt) values (%1, %2)").arg(mer).arg(active));
        // One origin under OAR and two units under UNI, for Orig_cbx and Unid_cbx, which are
        // selected by these codes and not by key.
        run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('OAR', 'NAC', "
                           "'NACIONAL'), ('UNI', 'KG', 'KILOGRAMO'), ('UNI', 'UN', 'UNIDAD')"));
        ctim = conc::key(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values ('A1', "
                                        "'GRAVADO', 'A') returning ctim_rgt"));
        // The codes have ten digits so that a short entry can be completed: 51 typed in the form
        // must find 5100000000.
        run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('5100000000', "
                           "'COMPRAS', 'F'), ('4100000000', 'VENTAS', 'F')"));
        // Its order number, 1, is the index of the controls the form makes for it: Cart_lbl(1) and
        // Cart_cbx(1).
        part = conc::key(QStringLiteral("insert into [CODIARTI_PRIN] (cart_cda, nomb_cda, oexh_cda) values ('RUBR', "
                                        "'Rubro', 1) returning cart_rgt"));
        // Hangs on the part just inserted, so it needs that key. Its code T is what the form later
        // composes into Cart_trb_prop.
        option = conc::key(QStringLiteral("insert into [CODIARTI_OPCI] (cart_rgt, caro_cdo, nomb_cdo) values (%1, 'T', "
                                          "'TORNILLERIA') returning caro_rgt")
                               .arg(part));
    }
    // The page of the tab is shown, then the box typed into and left.
    void fill(Form* f, int tab, const char* name, const QString& text)
    {
        // A box on a page that is not shown can't take the focus, and the field rules run when the
        // box is left, so the tab comes first.
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(tab);
        pump();
        enter(f, name, text);
    }
    // A new article of the code with what every save needs: name, type, family and line.
    Form* newArticle(const QString& code, const QString& name, Form* f = nullptr)
    {
        // A test that must prepare the form before a record is open, for example to add a section,
        // passes its own form; the others get a fresh one.
        if (!f)
            f = openCode("RXBA", "frmCONC");
        // ASSERT can't be used in a function that returns a value, so the failure is recorded here
        // and the caller stops on the null pointer.
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        openRecord(f, QStringLiteral("Nuevo"), "Arti_trb", code);
        EXPECT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), name);
        // The type is selected by its code, while family and line are selected by their row keys
        // written as text.
        Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("MER"));
        Sele_cbx(combo(f, "Fami_cbx"), QString::number(family));
        Sele_cbx(combo(f, "Line_cbx"), QString::number(line));
        return f;
    }
    // The command of a tab's toolbar.
    static void press(Form* f, const char* bar, const QString& word)
    {
        // The command is recognised by the word in the action's data, not by its caption.
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word) {
                a->trigger();
                // Lets the panel that the command opens be laid out before the test types into it.
                pump();
                return;
            }
        // Records the failure and returns; the calling test goes on, so later checks may fail as a
        // result of this one.
        ADD_FAILURE() << bar << " has no " << word.toStdString();
    }
    // Typed into a box of an entry panel and left for the next one.
    static void panelBox(Form* f, const QString& name, const QString& text, const char* next)
    {
        QLineEdit* b = find<QLineEdit>(f, name);
        b->setFocus(Qt::OtherFocusReason);
        pump();
        // Whatever the panel had put in the box is selected, so the typed keys replace it instead
        // of being added to it.
        b->selectAll();
        QTest::keyClicks(b, text);
        // Moving the focus is what ends the entry: the box's own rules run on leaving it, for
        // example completing supplier 1 to 0001.
        find<QWidget>(f, next)->setFocus(Qt::OtherFocusReason);
        pump();
    }
    // Row keys set by SetUp, where every one of them comes from an insert made for that test.
    int mer = 0, family = 0, line = 0, active = 0, ctim = 0, part = 0, option = 0;
    // Outlives the forms of the test.
    conc::Recorder section;
};

// Follows one article through its whole life on the form: typed in lower case, saved, read from
// the tables, opened again field by field, then renamed. Each field gets a value of its own, so
// two fields stored in each other's column would show.
TEST_F(ArticleForm, ANewArticleIsStoredAsTypedAndShownAgain)
{
    Form* f = newArticle(QStringLiteral("t-100"), QStringLiteral("tornillo 3/8"));
    ASSERT_TRUE(f);
    // Codes and names are put in capitals as they are typed, so the code matches whatever case the
    // user writes.
    EXPECT_EQ(box(f, "Arti_trb")->text(), QStringLiteral("T-100"));
    // The button belongs to a stored article: hidden here, and expected again once T-100 is opened
    // with "Abrir".
    EXPECT_FALSE(find<QToolButton>(f, "Aler_acc")->isVisible());
    // Only the types of the area not cancelled, by name; the type gives its states.
    QStringList types;
    for (int i = 0; i < combo(f, "Tart_cbx")->count(); ++i)
        types << combo(f, "Tart_cbx")->itemData(i, ComboRole::Code).toString();
    // Compared as an ordered list: MERCADERIAS comes before SERVICIOS, and both FAM and VIE must
    // be absent.
    EXPECT_EQ(types, (QStringList{QStringLiteral("MER"), QStringLiteral("SER")}));
    // One state is linked to MER, so one of the two entries is not a state; SER, with no state
    // linked, shows a count of 1.
    EXPECT_EQ(combo(f, "Eart_cbx")->count(), 2);
    // Must come after the type is chosen, because choosing the type fills this box.
    Sele_cbx(combo(f, "Eart_cbx"), QString::number(active));
    Sele_cbx(combo(f, "Orig_cbx"), QStringLiteral("NAC"));
    Sele_cbx(combo(f, "Unid_cbx"), QStringLiteral("KG"));
    Sele_cbx(combo(f, "Ctim_cbx"), QString::number(ctim));
    fill(f, 0, "Arti_trb_alte(0)", QStringLiteral("779123"));
    fill(f, 0, "Obse_trb", QStringLiteral("caja azul"));
    // The short code is completed with zeros on leaving the box, 51 to 5100000000, and the
    // account's name appears beside it.
    fill(f, 0, "Cuen_trb(0)", QStringLiteral("51"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen(0)")->text(), QStringLiteral("COMPRAS"));
    fill(f, 0, "Cuen_trb(1)", QStringLiteral("41"));
    // Today is taken from the test's clock and not from the system's, so the check agrees with the
    // dates the form proposes.
    const QDate today = seams().now().date();
    EXPECT_EQ(find<QDateEdit>(f, "Vali_trb_inic")->date(), today);
    // The proposed validity runs from today to the same day ten years on; nothing is typed here,
    // so the stored row must hold these two dates.
    EXPECT_EQ(find<QDateEdit>(f, "Vali_trb_fina")->date(), today.addYears(10));
    // This box keeps free text in spite of its name: e2 is stored as E2. The next one is a real
    // date, where 15/03/2026 is stored as 2026-03-15.
    fill(f, 1, "Fech_trb_emis", QStringLiteral("e2"));
    fill(f, 1, "Fech_trb_actu", QStringLiteral("15/03/2026"));
    fill(f, 1, "Resp_trb", QStringLiteral("gomez"));
    fill(f, 1, "Anal_trb", QStringLiteral("rosca"));
    // Checking the box brings up its group of fields; the end of the test unchecks it and expects
    // the group hidden.
    check(f, "Traz_trb")->setChecked(true);
    EXPECT_TRUE(find<QGroupBox>(f, "Traz_frm_acti")->isVisible());
    // The mask keeps its case, Lt-####, while the texts around it become capitals; the stored and
    // the shown value are both checked for that.
    fill(f, 1, "Masc_trb", QStringLiteral("Lt-####"));
    fill(f, 1, "Lote_trb", QStringLiteral("12"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
    // The choice is stored as a number: this button gives 3 in mrp1_ard.
    find<QRadioButton>(f, "Mrp1_trb_Comp")->setChecked(true);
    // Typed with a decimal comma and rewritten with two decimals on leaving, 12,5 to 12,50; the
    // column then holds 12.50.
    fill(f, 2, "Scom_trb", QStringLiteral("12,5"));
    EXPECT_EQ(box(f, "Scom_trb")->text(), QStringLiteral("12,50"));
    fill(f, 2, "Lead_trb", QStringLiteral("7"));
    fill(f, 2, "Pais_trb", QStringLiteral("ar"));
    fill(f, 3, "Mini_trb", QStringLiteral("20"));
    // The gross weight is left empty on purpose: it is stored as 0.00 and must come back as an
    // empty box, not as a zero.
    fill(f, 4, "Peso_trb_neto", QStringLiteral("1,25"));
    fill(f, 4, "Cant_trb_enva", QStringLiteral("100"));
    fill(f, 6, "Deta_trb", QStringLiteral("acero"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(7);
    EXPECT_EQ(find<QLabel>(f, "Cart_lbl(1)")->text(), QStringLiteral("Rubro :"));
    Sele_cbx(combo(f, "Cart_cbx(1)"), QString::number(option));
    // Composes the proposed code from the options chosen. With TORNILLERIA alone that is its code,
    // T.
    find<QToolButton>(f, "Cart_acc")->click();
    EXPECT_EQ(box(f, "Cart_trb_prop")->text(), QStringLiteral("T"));
    accept(f);
    // A form at rest has finished its action; a refused save would have left it in "Nuevo".
    // Without this the queries below would fail with no clear cause.
    ASSERT_TRUE(f->atRest());

    const QString user = par().Urgt_par;
    // concat_ws leaves out nulls without a mark, which would shift the values after them, so anul
    // is turned into a dash. The filter by type keeps the family F1 out.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', arti_art, nomb_art, tart_art, tart_rgt, alte_art, eart_rgt, "
                               "vali_art_inic::date, vali_art_fina::date, usua_rgt, altabaja, coalesce(anul::text, "
                               "'-')) from [ARTICULO_PRIN] where tart_art = 'MER'")),
              QStringLiteral("T-100|TORNILLO 3/8|MER|%1|779123|%2|%3|%4|%5|ADMIN|-")
                  .arg(mer)
                  .arg(active)
                  .arg(today.toString(Qt::ISODate), today.addYears(10).toString(Qt::ISODate), user));
    // Numbers are compared as the columns print them, 20 as 20.00. The generic article and
    // nume_rgt_traz were not filled in, so both must be null or 0; the checked Traz_trb is stored
    // as 1.
    EXPECT_EQ(
        q(QStringLiteral("select concat_ws('|', d.line_rgt, d.arti_rgt_fami, coalesce(d.arti_rgt_gene, 0), "
                         "d.orig_ard, d.unid_ard, d.ctim_rgt, d.mrp1_ard, d.lead_ard, d.mini_ard, d.peso_ard_neto, "
                         "d.peso_ard_brut, d.cant_ard_enva, d.traz_ard, d.masc_ard_traz, d.lote_ard, "
                         "coalesce(d.nume_rgt_traz, 0), d.pais_ard, d.scom_ard) from [ARTICULO_DETA] d join "
                         "[ARTICULO_PRIN] a on a.arti_rgt = d.arti_rgt where a.arti_art = 'T-100'")),
        QStringLiteral("%1|%2|0|NAC|KG|%3|3|7|20.00|1.25|0.00|100.00|1|Lt-####|12|0|AR|12.50")
            .arg(line)
            .arg(family)
            .arg(ctim));
    // All joins are inner, so a save that left out the row of one table would give an empty
    // answer. That way the query checks that the rows exist as well as what they hold. The cost
    // account was left blank and reads as 0.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', i.emis_ari, i.fech_ari_actu::date, i.resp_ari_estr, "
                               "i.anal_ari, o.obse_aro, o.deta_aro, cc.cuen_cta, cv.cuen_cta, "
                               "coalesce(k.cuen_rgt_cost, 0), c.caro_rgt) from [ARTICULO_PRIN] a "
                               "join [ARTICULO_INGE] i on i.arti_rgt = a.arti_rgt "
                               "join [ARTICULO_OBSE] o on o.arti_rgt = a.arti_rgt "
                               "join [ARTICULO_CONT] k on k.arti_rgt = a.arti_rgt "
                               "join [CUENTAS_PRIN] cc on cc.cuen_rgt = k.cuen_rgt_comp "
                               "join [CUENTAS_PRIN] cv on cv.cuen_rgt = k.cuen_rgt_vent "
                               "join [ARTICULO_CODI] c on c.arti_rgt = a.arti_rgt and c.cart_rgt = %1")
                    .arg(part)),
              QStringLiteral("E2|2026-03-15|GOMEZ|ROSCA|CAJA AZUL|ACERO|5100000000|4100000000|0|%1").arg(option));
    // The whole log is gathered into one text, so a second entry would show after a comma: one
    // save must leave one line.
    EXPECT_EQ(q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|T-100 - TORNILLO 3/8"));

    // Opened again it shows every field it keeps.
    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("t-100"));
    // Tells that the record was found and opened; the field checks below mean nothing on an empty
    // form.
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Asked relative to the form, so the answer is about the button's own state and its parents up
    // to the form, not about the form being on screen.
    EXPECT_TRUE(find<QToolButton>(f, "Aler_acc")->isVisibleTo(f));
    // The expected texts are what the boxes show, not what was typed: capitals, the completed
    // account code, and quantities written with the form's own number format. A gross weight of 0
    // appears as an empty text.
    const QList<QPair<const char*, QString>> shown = {
        {"Nomb_trb", QStringLiteral("TORNILLO 3/8")},
        {"Arti_trb_alte(0)", QStringLiteral("779123")},
        {"Obse_trb", QStringLiteral("CAJA AZUL")},
        {"Cuen_trb(0)", QStringLiteral("5100000000")},
        {"Nomb_trb_cuen(1)", QStringLiteral("VENTAS")},
        {"Auto_trb", QStringLiteral("ADMIN")},
        {"Fech_trb_emis", QStringLiteral("E2")},
        {"Fech_trb_actu", QStringLiteral("15/03/2026")},
        {"Resp_trb", QStringLiteral("GOMEZ")},
        {"Anal_trb", QStringLiteral("ROSCA")},
        {"Masc_trb", QStringLiteral("Lt-####")},
        {"Lote_trb", QStringLiteral("12")},
        {"Scom_trb", QStringLiteral("12,50")},
        {"Lead_trb", QStringLiteral("7")},
        {"Pais_trb", QStringLiteral("AR")},
        {"Mini_trb", Form_num(QVariant(20), inicio().Fecn_par)},
        {"Peso_trb_neto", Form_num(QVariant(1.25), inicio().Fecn_par)},
        {"Peso_trb_brut", QString()},
        {"Cant_trb_enva", Form_num(QVariant(100), inicio().Fecn_par)},
        {"Deta_trb", QStringLiteral("ACERO")},
        {"Arti_rgx", q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'T-100'"))},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(box(f, name)->text(), text) << name;
    // Combos are compared by the code behind the chosen entry, so the wording of the lists doesn't
    // matter.
    const QList<QPair<const char*, QString>> chosen = {
        {"Tart_cbx", QStringLiteral("MER")}, {"Fami_cbx", QString::number(family)},
        {"Line_cbx", QString::number(line)}, {"Eart_cbx", QString::number(active)},
        {"Orig_cbx", QStringLiteral("NAC")}, {"Unid_cbx", QStringLiteral("KG")},
        {"Ctim_cbx", QString::number(ctim)}, {"Cart_cbx(1)", QString::number(option)},
    };
    for (const auto& [name, code] : chosen)
        EXPECT_EQ(Codi_cbx(combo(f, name)).text(), code) << name;
    EXPECT_TRUE(check(f, "Traz_trb")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Mrp1_trb_Comp")->isChecked());
    EXPECT_EQ(find<QDateEdit>(f, "Vali_trb_fina")->date(), today.addYears(10));

    // "Abrir" writes what changed; a new code renames the article.
    fill(f, 0, "Nuev_trb", QStringLiteral("T-200"));
    check(f, "Traz_trb")->setChecked(false);
    EXPECT_FALSE(find<QGroupBox>(f, "Traz_frm_acti")->isVisibleTo(f));
    accept(f);
    // Read by type and not by code, so the answer shows the row under its new code, and traz_ard
    // back at 0 shows that unchecking is saved too.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', a.arti_art, d.traz_ard) from [ARTICULO_PRIN] a join "
                               "[ARTICULO_DETA] d on d.arti_rgt = a.arti_rgt where a.tart_art = 'MER'")),
              QStringLiteral("T-200|0"));
}

// A save without a name, a type or a family is refused before anything is written.
TEST_F(ArticleForm, AnIncompleteArticleIsRefused)
{
    // A missing name, family or type gives this same message, so each step below leaves exactly
    // one of them out to know which rule has answered.
    const QString refusal = QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!");
    Form* f = newArticle(QStringLiteral("A1"), QString());
    ASSERT_TRUE(f);
    // The expected message is set before the accept, since it is shown while the accept runs.
    scriptedUi().expect(refusal);
    accept(f);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("clavo"));
    // Index -1 leaves the combo with no entry chosen. The name has been filled in by now, so the
    // family is the one thing lacking.
    combo(f, "Fami_cbx")->setCurrentIndex(-1);
    scriptedUi().expect(refusal);
    accept(f);
    Sele_cbx(combo(f, "Fami_cbx"), QString::number(family));
    // The family is given back first; otherwise the refusal could still be about it.
    combo(f, "Tart_cbx")->setCurrentIndex(-1);
    scriptedUi().expect(refusal);
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // FAM is left out of the count because the fixture's own family F1 is in this table.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where tart_art <> 'FAM'")), QStringLiteral("0"));
    // A number that does not fit is refused by its field, with the form as it was.
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("MER"));
    fill(f, 4, "Peso_trb_brut", QStringLiteral("12x"));
    scriptedUi().expect(QStringLiteral("Bruto no es un Número Válido !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The wrong number stays in the box for the user to correct, in capitals like other texts: 12x
    // reads 12X.
    EXPECT_EQ(box(f, "Peso_trb_brut")->text(), QStringLiteral("12X"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where tart_art <> 'FAM'")), QStringLiteral("0"));
    // A refused save must leave no line in the log either.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

// The field rules that refuse: a percentage above 100, a wrong date, a code another article has.
// The code, description and note the article writer keeps take no more than their columns.
TEST_F(ArticleForm, TheWritersTextsTakeNoMoreThanTheirColumns)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    // The first element is written as a pair so that the compiler can deduce the type of the whole
    // list from it.
    for (const auto& [name, width] : {std::pair{"Arti_trb", 20}, {"Nomb_trb", 128}, {"Obse_trb", 32}}) {
        SCOPED_TRACE(name);
        auto* text = find<QLineEdit>(f, QLatin1String(name));
        text->clear();
        // Five characters more than the column takes are put in at once: for the code, 25 are
        // offered and 20 must stay. Z is already a capital, so a change of case can't disturb the
        // comparison.
        text->insert(QString(width + 5, QLatin1Char('Z')));
        EXPECT_EQ(text->text(), QString(width, QLatin1Char('Z')));
    }
}

// Each block breaks one rule of a field and leaves the box, since the rules answer at that moment
// and not at the save.
TEST_F(ArticleForm, FieldRulesRefuseWhatCannotBeKept)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    // Both decimal marks are tried, because both must be read as a number just over the limit and
    // not as a text without meaning.
    for (const char* typed : {"100,01", "100.01"}) {
        scriptedUi().expect(QStringLiteral("Porcentaje Incorrecto !!"));
        fill(f, 2, "Scom_trb", QLatin1String(typed));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(box(f, "Scom_trb")->text(), QLatin1String(typed)); // refused as typed, never emptied
    }
    // The limit itself is allowed: 100 is taken and written as 100,00.
    fill(f, 2, "Scom_trb", QStringLiteral("100"));
    EXPECT_EQ(box(f, "Scom_trb")->text(), QStringLiteral("100,00"));
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    // A well-formed date that does not exist, so the check must look at the calendar and not just
    // at the shape.
    fill(f, 1, "Fech_trb_actu", QStringLiteral("31/02/2026"));
    EXPECT_TRUE(scriptedUi().allShown());
    fill(f, 1, "Fech_trb_actu", QString());
    // Emptying the box is allowed and brings no message: the date is optional.
    EXPECT_EQ(box(f, "Fech_trb_actu")->text(), QString());
    // A new code already used is emptied without a word; a free one stays.
    fill(f, 0, "Nuev_trb", QStringLiteral("f1 "));
    // The trailing blank and the small letter don't hide the match: "f1 " is compared as F1, the
    // code of the family.
    EXPECT_EQ(box(f, "Nuev_trb")->text(), QString());
    fill(f, 0, "Nuev_trb", QStringLiteral("a9"));
    EXPECT_EQ(box(f, "Nuev_trb")->text(), QStringLiteral("A9"));
    // A type that does not allow the state chosen leaves none chosen.
    Sele_cbx(combo(f, "Eart_cbx"), QString::number(active));
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("SER"));
    // The same count as MER's less its one state: what is left is the entry that is not a state.
    EXPECT_EQ(combo(f, "Eart_cbx")->count(), 1);
    EXPECT_EQ(combo(f, "Eart_cbx")->currentIndex(), -1);
    // "+" in a code box searches the articles, the generic box among the generics.
    QStringList searched;
    // Stands in for the search window and notes what it is asked for: the kind, the box it came
    // from and the filter.
    lookupWindows().searchModal = [&](const QString& kind, QWidget* origin, const QString& filter) {
        searched << kind + QLatin1Char('|') + origin->objectName() + QLatin1Char('|') + filter;
    };
    fill(f, 0, "Gene_trb", QStringLiteral("+"));
    // The "+" is a command and not part of a code, so it must not stay in the box.
    EXPECT_EQ(box(f, "Gene_trb")->text(), QString());
    // The hook holds a reference to the local list, so it must be taken off before the test ends
    // or a later search would write to a list that is gone.
    lookupWindows().searchModal = nullptr;
    EXPECT_EQ(searched, QStringList{QStringLiteral("ARTI|Gene_trb|GEN")});
    // The generic article is looked up among the generics.
    scriptedUi().expect(QStringLiteral("F1 Artículo Inexistente !!"));
    // F1 exists, but its type is FAM and not the generic one, so the box must treat it as unknown.
    fill(f, 0, "Gene_trb", QStringLiteral("f1"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Nomb_trb_gene")->text(), QString());
}

// A save that fails on its way leaves nothing written and the form in its action; the type's
// scripts run with the article's key and their double quotes as apostrophes.
TEST_F(ArticleForm, AFailedSaveLeavesNothingAndTheScriptsTakeTheKey)
{
    // The opening script works and writes a row, while the closing one names a table that does not
    // exist. The save therefore fails late, with the article already written, and has something to
    // undo. @ARTI stands for the article's key.
    run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_inic = 'INSERT INTO ARTICULO_AVIS (ARTI_RGT, ITEM_ARV, "
                       "AVIS_ARV) VALUES (@ARTI, 1, \"ALTA\")', proc_tar_fina = 'UPDATE NO_TABLE SET X = 1' where "
                       "tart_tar = 'MER'"));
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    // Two messages are expected in turn: the database's own error, then the form's word that
    // nothing was saved.
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("relation \"no_table\" does not exist"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("CLAVO"));
    // ARTICULO_AVIS counts too: the row of the opening script belongs to the same save and must go
    // with it.
    for (const char* count : {"select count(*) from [ARTICULO_PRIN] where tart_art = 'MER'",
                              "select count(*) from [ARTICULO_AVIS]", "select count(*) from [TRABAJOS_PRIN]"})
        EXPECT_EQ(q(QLatin1String(count)), QStringLiteral("0")) << count;
    EXPECT_EQ(box(f, "Proc_trb_fina")->text(), QStringLiteral("UPDATE NO_TABLE SET X = 1"));

    // The form is left as it stands, with the old script still in its box. The second accept
    // succeeds only if the script is read from the table at the time of the save.
    run(QStringLiteral("update [TIPOARTI_PRIN] set proc_tar_fina = Null where tart_tar = 'MER'"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The join proves that @ARTI became the key of the new article, and the plain ALTA that its
    // double quotes became apostrophes.
    EXPECT_EQ(q(QStringLiteral("select v.avis_arv from [ARTICULO_AVIS] v join [ARTICULO_PRIN] a on a.arti_rgt = "
                               "v.arti_rgt where a.arti_art = 'A1'")),
              QStringLiteral("ALTA"));
}

// A hosted section is given the article's key once its row is written, and a section whose
// save fails undoes the whole save.
TEST_F(ArticleForm, ASectionSavesWithTheArticleAndItsFailureUndoesTheSave)
{
    // The form is opened by hand because the section must be in place before the record is opened.
    Form* f = openCode("RXBA", "frmCONC");
    ASSERT_TRUE(f);
    // The cast is unchecked and relies on openCode having opened this very class. The form is
    // given a pointer to the fixture's member, which the fixture still owns.
    static_cast<frmCONC*>(f)->addSection(&section);
    ASSERT_TRUE(newArticle(QStringLiteral("a1"), QStringLiteral("clavo"), f));
    section.fail = true;
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The section is called after the article's row is written, so an empty count here means the
    // row was taken back.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where tart_art = 'MER'")), QStringLiteral("0"));
    section.fail = false;
    // Taken after the failed save, so that only the clearing done by the good one is counted. The
    // accept that follows also shows that the form can be saved again with nothing retyped.
    const int cleared = section.cleared;
    accept(f);
    // The final 1 says that the section got a real key although the article was new when the
    // record was opened.
    EXPECT_EQ(section.saved, QStringLiteral("Nuevo|A1|MER|1"));
    EXPECT_GT(section.cleared, cleared);
    EXPECT_EQ(q(QStringLiteral("select pint_art from [ARTICULO_PRIN] where arti_art = 'A1'")),
              QStringLiteral("SECCION"));
    openRecord(f, QStringLiteral("Ver"), "Arti_trb", QStringLiteral("A1"));
    ASSERT_FALSE(section.loaded.isEmpty());
    // The list may hold earlier loads; the last one must be the article just opened.
    EXPECT_EQ(section.loaded.last(),
              q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'A1'")).toInt());
}

// "Anular" twice cancels and restores; the menu's other code opens the same form.
TEST_F(ArticleForm, AnularTwiceRestoresAndNPOpensTheForm)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    accept(f);
    // One query for both turns: the same row must count 1 after the first "Anular" and 0 after the
    // second.
    const QString cancelled =
        QStringLiteral("select count(*) from [ARTICULO_PRIN] where arti_art = 'A1' and anul is not null");
    openRecord(f, QStringLiteral("Anular"), "Arti_trb", QStringLiteral("A1"));
    accept(f);
    EXPECT_EQ(q(cancelled), QStringLiteral("1"));
    // Shown, a cancelled article is told so, and the showing is logged.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    // The notice comes while the record is being opened, so it is expected before openRecord and
    // not before an accept.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Ver"), "Arti_trb", QStringLiteral("A1"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver|A1 - CLAVO"));
    // The article is still cancelled at this point, so opening it brings the notice again; the
    // accept then restores it.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Arti_trb", QStringLiteral("A1"));
    accept(f);
    EXPECT_EQ(q(cancelled), QStringLiteral("0"));
    scriptedUi().expect(QStringLiteral("Concepto Existente !!"));
    openRecord(f, QStringLiteral("Nuevo"), "Arti_trb", QStringLiteral("a1"));
    EXPECT_TRUE(scriptedUi().allShown());
    // A code already taken empties the code box, while the name stays as it was, so the user can
    // go on with another code.
    EXPECT_EQ(box(f, "Arti_trb")->text(), QString());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("CLAVO"));
    Form* np = openCode("NP", "frmCONC");
    ASSERT_TRUE(np);
    // The second menu code gives a form of its own and not the one already open, though both carry
    // the same object name.
    EXPECT_NE(np, f);
    EXPECT_EQ(np->objectName(), QStringLiteral("frmCONC"));
}

// "Eliminar" deletes the article with its rows, unless another row refers to it: the family of an
// article is kept, told by the table that names it.
TEST_F(ArticleForm, EliminarDeletesTheArticleUnlessItIsInUse)
{
    // The new article names F1 as its family, and that reference is what protects F1 from being
    // deleted in the next step.
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    accept(f);
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional (ARTICULO (FAMILIA)) !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Arti_trb", QStringLiteral("F1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where arti_art = 'F1'")), QStringLiteral("1"));
    // A refused deletion leaves the form in its action, as a refused save does.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    openRecord(f, QStringLiteral("Eliminar"), "Arti_trb", QStringLiteral("A1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where arti_art = 'A1'")), QStringLiteral("0"));
    // The detail row held the reference to the family. With none left, the article's own rows have
    // gone with it.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_DETA] where arti_rgt_fami = %1").arg(family)),
              QStringLiteral("0"));
}

// The article opener shows the article at once, in "Ver" when no action is given, and a form it
// opened closes once its action is confirmed.
TEST_F(ArticleForm, TheOpenerShowsTheArticleAndClosesAfterConfirming)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    accept(f);
    // The save has just written a line; it is cleared so that the log read below holds only what
    // the opener causes.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    // A QPointer turns null when its form is destroyed, which the second half of the test needs in
    // order to see the closing.
    QPointer<Form> shown = Arti_abr(QStringLiteral("A1"));
    ASSERT_TRUE(shown);
    // The opener makes a form of its own even though one of the same kind is open and at rest.
    ASSERT_NE(shown.data(), f);
    settle(shown);
    EXPECT_EQ(shown->action(), QStringLiteral("Ver"));
    EXPECT_TRUE(shown->Datos()->isEnabled());
    EXPECT_EQ(box(shown, "Nomb_trb")->text(), QStringLiteral("CLAVO"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver|A1 - CLAVO"));

    QPointer<Form> cancelling = Arti_abr(QStringLiteral("A1"), QStringLiteral("Anular"));
    ASSERT_TRUE(cancelling);
    settle(cancelling);
    ASSERT_EQ(cancelling->action(), QStringLiteral("Anular"));
    accept(cancelling);
    // Gives the form the chance to be deleted, which may be put off until events are handled; the
    // null pointer then shows that it was destroyed and not merely hidden.
    pump();
    EXPECT_TRUE(cancelling.isNull());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PRIN] where arti_art = 'A1' and anul is not null")),
              QStringLiteral("1"));
}

// What the tabs keep of an article: a supplier, a list price, an entity's price, a replacement,
// a profile's category and a characteristic.
class ArticleFormRows : public ArticleForm {
protected:
    // Adds to the masters of the base fixture, whose type MER it needs for the article M1, so the
    // base set-up has to run first.
    void SetUp() override
    {
        ArticleForm::SetUp();
        for (const char* t :
             {"CARACTER_SCAR", "CARACTER_PRIN", "LISTPREC_USUA", "LISTPREC_MARG", "LISTPREC_BONI", "LISTPREC_PRIN",
              "ENTIDADE_DETA", "ENTIDADE_PRIN", "TIPOARTI_PERF", "PERFILES_CATE", "PERFILES_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // Only these two types are replaced; others in the table are left alone.
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'PRO')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('PRO', 'PROVEEDORES')"));
        // The last argument marks a supplier that keeps prices of its own, so it gets a row among
        // the special prices of the form.
        supplier = articlerows::entity(QStringLiteral("PRO"), QStringLiteral("0001"), QStringLiteral("ACME SA"), true);
        list = articlerows::priceList({.code = QStringLiteral("MAYO")});
        // A second article, to act as the replacement. As it is of type MER too, queries in these
        // tests look for A1 by code.
        run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) values ('M1', "
                           "'MECHA', %1, 'MER')")
                .arg(mer));
        run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('TRE', 'SUS', "
                           "'SUSTITUTO')"));
        const QString characteristic = q(QStringLiteral("insert into [CARACTER_PRIN] (cara_car, nomb_car, area_car) "
                                                        "values ('COLO', 'COLOR', 'ART') returning cara_rgt"));
        // The order numbers set the positions: ROJO is the first tab and VERDE the second, index
        // 1. One arg call fills both places marked %1.
        run(QStringLiteral("insert into [CARACTER_SCAR] (cara_rgt, nomb_cas, oexh_cas) values (%1, 'ROJO', 1), (%1, "
                           "'VERDE', 2)")
                .arg(characteristic));
        const QString profile = q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('RUBR', "
                                                 "'RUBRO') returning perf_rgt"));
        run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec, oexh_pec) values (%1, 'FE', "
                           "'FERRETERIA', 1)")
                .arg(profile));
        // The profile is hung on this type and not on MER, yet Perf_cbx(1) offers it for the
        // tests' articles of type MER. Its area, PRD, keeps it out of the type box.
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values ('PRO', 'PRODUCTOS', "
                           "'PRD')"));
        run(QStringLiteral("insert into [TIPOARTI_PERF] (tart_rgt, perf_rgt) select tart_rgt, %1 from "
                           "[TIPOARTI_PRIN] where tart_tar = 'PRO'")
                .arg(profile));
    }
    // Every row the tabs write for the article, one line per table.
    static QString stored()
    {
        // Most queries don't filter by article, so a row written twice or for another article
        // would change the text. The order here is the order of the lines in the expected result.
        const char* const sql[] = {
            "select string_agg(concat_ws('|', e.enti_ent, r.tipo_are, r.item_are, r.part_are), ';') from "
            "[ARTICULO_ENTI] r join [ENTIDADE_PRIN] e on e.enti_rgt = r.enti_rgt",
            "select concat_ws('|', e.enti_ent, d.enti_rgt_dest) from [ARTICULO_DETA] d join [ARTICULO_PRIN] a on "
            "a.arti_rgt = d.arti_rgt join [ENTIDADE_PRIN] e on e.enti_rgt = d.enti_rgt_orig where a.arti_art = 'A1'",
            "select string_agg(concat_ws('|', l.list_lis, p.prec_lpa, p.mone_lpa), ';') from [LISTPREC_ARTI] p join "
            "[LISTPREC_PRIN] l on l.list_rgt = p.list_rgt",
            "select string_agg(concat_ws('|', e.enti_ent, p.prec_ars), ';') from [ARTICULO_PREC] p join "
            "[ENTIDADE_PRIN] e on e.enti_rgt = p.enti_rgt",
            "select string_agg(concat_ws('|', r.item_arr, a.arti_art, r.cant_arr, r.tipo_arr, r.fech_arr::date), ';') "
            "from [ARTICULO_REEM] r join [ARTICULO_PRIN] a on a.arti_rgt = r.arti_rgt_reem",
            "select string_agg(p.cate_arp, ';') from [ARTICULO_PERF] p",
            "select string_agg(concat_ws('|', s.nomb_cas, c.deta_arz), ';') from [ARTICULO_CARA] c join "
            "[CARACTER_SCAR] s on s.scar_rgt = c.scar_rgt",
        };
        QStringList rows;
        for (const char* one : sql)
            rows << q(QLatin1String(one));
        // One line for each table, even when it is empty, so a difference points to the table by
        // its place.
        return rows.join(QLatin1Char('\n'));
    }
    // Keys typed over the price of the only row of a list of prices.
    static void typePrice(Form* f, const char* name, const QString& keys)
    {
        auto* prices = find<QTreeWidget>(f, name);
        // The typed keys go to the current row, so there must be one and no doubt which. A failure
        // here ends the helper but not the test that called it.
        ASSERT_EQ(prices->topLevelItemCount(), 1) << name;
        prices->setCurrentItem(prices->topLevelItem(0));
        prices->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(prices, keys);
    }
    int supplier = 0, list = 0;
};

// A new article with a supplier, a list price, a supplier's own price, a replacement, a profile and
// a characteristic is stored whole in one save; opened and saved again it keeps every row, though
// the article's procedure empties some tables on "Abrir".
TEST_F(ArticleFormRows, ANewArticleWithASupplierKeepsItsRowsThroughAbrir)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    auto* tabs = find<QTabWidget>(f, "Detalle");
    tabs->setCurrentIndex(2);
    pump();
    press(f, "Prov_bar", QStringLiteral("Nuevo"));
    // The supplier is typed as 1 and completed to 0001 when the focus goes on.
    panelBox(f, QStringLiteral("Prov_dat(1)"), QStringLiteral("1"), "Prov_dat(4)");
    find<QWidget>(f, "Prov_dat(3)")->setFocus(Qt::OtherFocusReason);
    pump();
    find<QPushButton>(f, "Prov_acc_ok")->click();
    // The confirm button adds the row; this one then closes the panel, and the row must outlive
    // it.
    find<QPushButton>(f, "Prov_acc_nok")->click();
    ASSERT_EQ(find<QTreeWidget>(f, "Prov_lvw")->topLevelItemCount(), 1);

    tabs->setCurrentIndex(3);
    pump();
    typePrice(f, "Prec_lvw_list", QStringLiteral("5,75"));
    // The 7 goes to the supplier's own price, which is kept in another table than the list price
    // and leaves no price history.
    typePrice(f, "Prec_lvw(2)", QStringLiteral("7"));

    tabs->setCurrentIndex(4);
    pump();
    press(f, "Reem_bar", QStringLiteral("Nuevo"));
    // Each value goes to the box of its index, Reem_dat(0) onwards. The empty one, index 3, is not
    // typed into. 1,5 is stored as 1.50 and the date as 2027-03-01.
    const QStringList replacement{"1", "MER", "M1", "", "1,5", "SUS", "01/03/2027"};
    for (int i = 0; i < replacement.size(); ++i)
        if (!replacement[i].isEmpty())
            panelBox(f, QStringLiteral("Reem_dat(%1)").arg(i), replacement[i], "Reem_acc_nok");
    find<QPushButton>(f, "Reem_acc_ok")->click();
    find<QPushButton>(f, "Reem_acc_nok")->click();
    pump();

    tabs->setCurrentIndex(5);
    pump();
    Sele_cbx(combo(f, "Perf_cbx(1)"), QStringLiteral("FE"));
    // Index 1 is VERDE, so the text set next must be kept with that value and not with ROJO.
    find<QTabBar>(f, "Scar_tab(1)")->setCurrentIndex(1);
    // setText gives textChanged but not textEdited, so the form has to notice the text without a
    // key being pressed.
    find<QLineEdit>(f, "Cara_trb")->setText(QStringLiteral("OSCURO"));
    accept(f);
    ASSERT_TRUE(f->atRest());

    // Read line by line: the supplier's row, the supplier held in the article's detail, the list
    // price, the special price, the replacement, the category and the characteristic. The second
    // line is just 0001 because concat_ws leaves out a null enti_rgt_dest.
    const QString all = QStringLiteral("0001|O|1|100.00\n0001\nMAYO|5.7500|P\n0001|7.0000\n"
                                       "1|M1|1.50|SUS|2027-03-01\nFE\nVERDE|OSCURO");
    EXPECT_EQ(stored(), all);
    // One list price went from nothing to 5,75, so there is one history row; the supplier's 7 adds
    // none.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LISTPREC_ARTI_HIST]")), QStringLiteral("1"));

    // Opened, every tab shows its rows; saved untouched, every row stays and no price history is added.
    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("A1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(find<QTreeWidget>(f, "Prov_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(find<QTableWidget>(f, "Reem_hoj")->rowCount(), 1);
    EXPECT_EQ(Codi_cbx(combo(f, "Perf_cbx(1)")).text(), QStringLiteral("FE"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(stored(), all);
    // Rewriting the same price must not count as a change, or each save of the article would
    // lengthen its history.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [LISTPREC_ARTI_HIST]")), QStringLiteral("1"));
}

// A re-save rewrites the special prices and the profiles the form shows and keeps those it shows
// none of: the price of a supplier that keeps no prices of its own (the charges master writes
// them) and the category of a profile the article's type does not offer.
TEST_F(ArticleFormRows, AReSaveKeepsThePricesAndProfilesTheFormDoesNotShow)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    accept(f);
    ASSERT_TRUE(f->atRest());
    const QString article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'A1'"));
    // Without the last argument this supplier keeps no prices of its own, so the form won't list
    // it.
    const int unlisted =
        articlerows::entity(QStringLiteral("PRO"), QStringLiteral("0009"), QStringLiteral("OCULTO SA"));
    // Both prices are written behind the form's back: 9 for the supplier it does not list and 3
    // for the one it does.
    run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, prec_ars) values (%1, %2, 9), (%1, %3, 3)")
            .arg(article)
            .arg(unlisted)
            .arg(supplier));
    const QString otherProfile = q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('OTRO', "
                                                  "'OTRO') returning perf_rgt"));
    run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec, oexh_pec) values (%1, 'XX', "
                       "'EQUIS', 1)")
            .arg(otherProfile));
    // A category of a profile the form has no combo for, so a save that emptied the table and
    // wrote back what it shows would lose it.
    run(QStringLiteral("insert into [ARTICULO_PERF] (arti_rgt, perf_rgt, cate_arp) values (%1, %2, 'XX')")
            .arg(article, otherProfile));

    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("A1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    auto* tabs = find<QTabWidget>(f, "Detalle");
    tabs->setCurrentIndex(3);
    pump();
    auto* suppliers = find<QTreeWidget>(f, "Prec_lvw(2)");
    ASSERT_EQ(suppliers->topLevelItemCount(), 1) << "only the supplier that keeps prices of its own";
    suppliers->setCurrentItem(suppliers->topLevelItem(0));
    suppliers->setFocus(Qt::OtherFocusReason);
    // Clears the stored 3 before the new price is typed.
    QTest::keyClick(suppliers, Qt::Key_Delete);
    QTest::keyClicks(suppliers, QStringLiteral("7"));
    tabs->setCurrentIndex(5);
    pump();
    Sele_cbx(combo(f, "Perf_cbx(1)"), QStringLiteral("FE"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    // The listed supplier went from 3 to 7 and the other still has its 9. The order is fixed by
    // code so that the text can be compared.
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', e.enti_ent, p.prec_ars), ';' order by e.enti_ent) "
                               "from [ARTICULO_PREC] p join [ENTIDADE_PRIN] e on e.enti_rgt = p.enti_rgt")),
              QStringLiteral("0001|7.0000;0009|9.0000"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(p.cate_arp, ';' order by p.cate_arp) from [ARTICULO_PERF] p")),
              QStringLiteral("FE;XX"));
}

// Esc or F12 cancels the entry panel open on the tab shown, as its "X" does, and leaves the form in its
// action; a panel of another tab is left as it is.
TEST_F(ArticleFormRows, EscCancelsThePanelOfTheTabShown)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    auto* tabs = find<QTabWidget>(f, "Detalle");
    // One panel on each of three tabs, with both keys in turn. The typed text is empty where
    // nothing needs to be entered before cancelling.
    const struct {
        int tab;
        const char *bar, *panel, *entry, *typed;
        Qt::Key pressed;
    } panels[] = {{2, "Prov_bar", "Prov_act", "Prov_dat(1)", "1", Qt::Key_Escape},
                  {3, "Exis_bar", "Exis_act", "Exis_dat(0)", "", Qt::Key_F12},
                  {4, "Enva_bar", "Enva_act", "Enva_dat(0)", "", Qt::Key_Escape}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        tabs->setCurrentIndex(p.tab);
        pump();
        press(f, p.bar, QStringLiteral("Nuevo"));
        auto* panel = find<QWidget>(f, p.panel);
        ASSERT_FALSE(panel->isHidden());
        if (*p.typed)
            panelBox(f, QLatin1String(p.entry), QLatin1String(p.typed), p.bar);
        // Any tab but the panel's own will do: 3 for the first panel, 2 for the others.
        tabs->setCurrentIndex(p.tab == 2 ? 3 : 2);
        pump();
        key(f, Qt::Key_Escape);
        // isHidden looks at the panel's own state. isVisible would be false here in any case,
        // because the page that holds the panel is not the one shown.
        EXPECT_FALSE(panel->isHidden());
        tabs->setCurrentIndex(p.tab);
        pump();
        // Back on its own tab the focus is put inside the panel, as it would be for a user in the
        // middle of an entry.
        find<QLineEdit>(f, p.entry)->setFocus(Qt::OtherFocusReason);
        key(f, p.pressed);
        EXPECT_TRUE(panel->isHidden());
    }
    // The key must be used up by the panel: neither the form nor its action may be cancelled along
    // with it.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// The reports of the type chosen that the user may run stand under the tabs and follow the type;
// the notes stay closed while the article is new.
TEST_F(ArticleForm, TheTypesReportsFollowTheTypeAndNotesWaitForTheArticle)
{
    for (const char* t : {"TIPOARTI_INFO", "INFORMES_USUA", "INFORMES_PRIN"})
        run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
    run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf) values ('R100', 'STOCK')"));
    // The report hangs on MER alone, so changing the type to SER must take it away.
    run(QStringLiteral("insert into [TIPOARTI_INFO] (tart_rgt, info_tai) values (%1, 'R100')").arg(mer));
    // The right of the user to run the report; being linked to the type isn't enough for it to be
    // listed.
    run(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ('R100', 'ADMIN')"));
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    auto* reports = find<QGroupBox>(f, "Info_frm");
    EXPECT_TRUE(reports->isVisibleTo(f));
    // Asserted, because the next line takes the first row without checking that there is one.
    ASSERT_EQ(find<QTreeWidget>(f, "Info_lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(find<QTreeWidget>(f, "Info_lvw")->topLevelItem(0)->text(1), QStringLiteral("STOCK"));
    EXPECT_FALSE(find<QGroupBox>(f, "Mens_frm")->isEnabled());
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("SER"));
    // With no report to offer, the whole group is hidden and not left empty.
    EXPECT_FALSE(reports->isVisibleTo(f));
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("MER"));
    accept(f);
    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("A1"));
    EXPECT_TRUE(reports->isVisibleTo(f));
    EXPECT_TRUE(find<QGroupBox>(f, "Mens_frm")->isEnabled());
}

// A list price edited on "Abrir" is stored with a history row of its own.
TEST_F(ArticleFormRows, AListPriceEditedThroughTheFormLeavesItsHistoryRow)
{
    Form* f = newArticle(QStringLiteral("A1"), QStringLiteral("clavo"));
    ASSERT_TRUE(f);
    accept(f);
    const int article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'A1'")).toInt();
    // The old price is put straight into the table and adds no history, so the one history row
    // expected at the end comes from the form.
    articlerows::listPrice(list, article, QStringLiteral("12.5"), QStringLiteral("P"), QDate(2026, 1, 10));
    openRecord(f, QStringLiteral("Abrir"), "Arti_trb", QStringLiteral("A1"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(3);
    pump();
    // The first key replaces the old price: 9 over 12.5 must give 9 and not a longer number.
    typePrice(f, "Prec_lvw_list", QStringLiteral("9"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', prec_lpa, mone_lpa) from [LISTPREC_ARTI] where arti_rgt = %1")
                    .arg(article)),
              QStringLiteral("9.0000|P"));
    // The history keeps the new price, 9, and not the 12.5 it replaced, together with the key of
    // the user who saved it.
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', list_rgt, arti_rgt, prec_lph, mone_lph, usua_rgt), "
                               "';') from [LISTPREC_ARTI_HIST]")),
              QStringLiteral("%1|%2|9.0000|P|%3").arg(list).arg(article).arg(par().Urgt_par));
}

} // namespace
} // namespace velmor::test
