// The entity form's side parts on a small host window, against entities, documents, users and
// profiles written directly into the database: the tax-id box and its public queries, the
// history lists, the related articles and the side tabs.
#include "admin/dispatch.h"
#include "core/decimal.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/startup.h"
#include "documents/entityarticles.h"
#include "documents/entityhistory.h"
#include "documents/logic/entitytabs.h"
#include "documents/recordsides.h"
#include "documents/taxidlookups.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/notespanel.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "support/fixtures.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"
#include "support/scriptedui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

namespace entitytabs {

// Writes the main row and returns its generated key. The tax id goes into ENTIDADE_DETA by an
// update, so it relies on a detail row already being there for the new key; an update that matches
// no row would write nothing.
int entity(const QString& type, const QString& code, const QString& name, const QString& cuit = {},
           bool restricted = false)
{
    const int key = Rspt_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent, rest_ent) "
                                            "values (%1, %2, %3, %4) returning enti_rgt")
                                 .arg(Lite_txt(type), Lite_txt(code), Lite_txt(name), restricted ? "1" : "0"))
                        .toInt();
    if (!cuit.isEmpty())
        Grab_sql(
            QStringLiteral("update [ENTIDADE_DETA] set cuit_end=%1 where enti_rgt=%2").arg(Lite_txt(cuit)).arg(key));
    return key;
}

// The code doubles as the name, since %1 stands twice in the values. Returns the generated key,
// which article() needs together with the same code.
int articleType(const QString& code)
{
    return Rspt_sql(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values (%1, %1, 'CON') "
                                   "returning tart_rgt")
                        .arg(Lite_txt(code)))
        .toInt();
}

// Takes the type both as key and as code because the article row stores both. Nothing here
// compares them, so the caller must pass a matching pair.
int article(int type, const QString& typeCode, const QString& code, const QString& name)
{
    return Rspt_sql(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) "
                                   "values (%1, %2, %3, %4) returning arti_rgt")
                        .arg(Lite_txt(code), Lite_txt(name))
                        .arg(type)
                        .arg(Lite_txt(typeCode)))
        .toInt();
}

// A document of the entity: its type "FAC" of the sales area, its date, point, number, total.
int document(int entity, const QString& date, const QString& point, const QString& number, const QString& total,
             const QString& remark)
{
    // The type FAC must be in TIPOCOMP_PRIN before this is called; EntityHistoryTab inserts it in
    // its SetUp ahead of its documents.
    const int type = Rspt_sql(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm='FAC'")).toInt();
    // The document's code is the point followed by the number: 0001 and 00000005 give
    // 000100000005. An empty point is stored as Null and the code is then the number alone.
    const int key =
        Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, "
                                "nume_com, fech_com, enti_rgt) values ('1', %1, %2, 'FAC', %3, %4, %5, %6) "
                                "returning comp_rgt")
                     .arg(Lite_txt(point + number))
                     .arg(type)
                     .arg(point.isEmpty() ? QStringLiteral("Null") : Lite_txt(point), Lite_txt(number), Lite_txt(date))
                     .arg(entity))
            .toInt();
    // The total is placed in the statement without quotes, so it must be written as an SQL number,
    // with a point for the decimals: 1234.5. Both updates count on the document's rows in
    // COMPROBA_IMPO and COMPROBA_DETA being there after the insert above.
    Grab_sql(QStringLiteral("update [COMPROBA_IMPO] set tota_coi=%1 where comp_rgt=%2").arg(total).arg(key));
    Grab_sql(QStringLiteral("update [COMPROBA_DETA] set obse_cod=%1 where comp_rgt=%2").arg(Lite_txt(remark)).arg(key));
    return key;
}

// Quantity, price and pending go into the statement as they come, so they must be SQL numbers such
// as 2.125. The item sets the line's place in its document, whatever the order of the calls.
void line(int document, int item, int article, const QString& quantity, const QString& price, const QString& pending)
{
    Grab_sql(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, pend_coa) "
                            "values (%1, %2, %3, %4, %5, %6)")
                 .arg(document)
                 .arg(item)
                 .arg(article)
                 .arg(quantity, price, pending));
}

// The row must already belong to a tree, which is asked for the number of columns. A row with
// fewer texts than the tree has columns is filled up with empty strings, so comparisons cover the
// full width.
QStringList rowTexts(const QTreeWidgetItem* row)
{
    QStringList out;
    for (int i = 0; i < row->treeWidget()->columnCount(); ++i)
        out << row->text(i);
    return out;
}

// Gives one string for each record, its fields trimmed and joined by bars. A null reads as Null,
// which keeps it apart from an empty text. A query that does not open gives an empty list, the
// same as one that finds nothing.
QStringList rows(const QString& sql)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.isNull(i) ? QStringLiteral("Null") : rs.text(i).trimmed());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace entitytabs

using namespace entitytabs;
using documents::RecordContext;

// The context of a stored record by default; a new one is asked for with key 0 and "Nuevo". The
// type stays unset, so a test whose part depends on it must fill it in.
RecordContext at(int key, const QString& action = QStringLiteral("Abrir"))
{
    RecordContext c;
    c.key = key;
    c.action = action;
    return c;
}

// The common ground of these tests: emptied tables, the two entity types CLI and PRO, a started
// program and a host window for the parts to sit on.
class EntityTabs : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The tables are emptied whole because some tests read them without a filter: the one on
        // article profiles expects a single row in all of ARTICULO_PERF. Document lines go before
        // the documents and articles they name, and documents before their entities.
        for (const char* t : {"COMPARTI_PRIN", "COMPVALO_PRIN", "COMPROBA_PRIN", "COMPROBA_DETA", "COMPROBA_IMPO",
                              "ARTICULO_ENTI", "ARTICULO_PERF", "ARTICULO_PRIN", "ENTIDADE_PRIN", "ENTIDADE_DETA",
                              "ENTIDADE_USUA", "ENTIDADE_PERF", "CONSAFIP_PRIN", "PERFILES_CATE", "TIPOENTI_PERF",
                              "PERFILES_PRIN", "INFORMES_USUA", "TIPOENTI_INFO", "INFORMES_PRIN", "MENSAJES_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // Only the types these tests create are removed, by code, and after the loop has taken
        // away the articles and entities that could refer to them.
        run(QStringLiteral("delete from [TIPOARTI_PRIN] where tart_tar in ('MER', 'ESC')"));
        run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'PRO')"));
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('PRO', 'PROVEEDORES')"));
        start({});
        // Kept because the test of the reports moves Urgt_par to another user and needs this key
        // to come back.
        admin = par().Urgt_par.toInt();
        // Fixes the formats the expected texts rest on. Two decimals show 1234.5 as 1.234,50, and
        // three show 2.125 as 2,125: the comma and point of the pattern come out as point and
        // comma.
        inicio().Fecn_par = QStringLiteral("#,##0.00");
        inicio().Fepr_par = QStringLiteral("#,##0.000");
    }
    void TearDown() override
    {
        // A test's runner holds a reference to a list local to that test, so it must not stay
        // installed once the test is over.
        documents::setReportRunner({});
        FormTest::TearDown();
    }
    // Being a member of the base class, the window is destroyed after the members of derived
    // fixtures, so a tab held there goes before the host it was built on.
    QWidget host;
    int admin = 0;
};

// ---- tax id ----

TEST(TaxidDigits, OnlyElevenDigitsWithOrWithoutTheirDashes)
{
    // Dashes are accepted only after the second and the tenth digit: 20-1234567-86 also has eleven
    // digits, but its second dash is one place early. Whatever is refused gives an empty text,
    // never the digits that could be picked out of it.
    const std::pair<const char*, const char*> cases[] = {{"20123456786", "20123456786"},
                                                         {"20-12345678-6", "20123456786"},
                                                         {"20-1234567-86", ""},
                                                         {"2012345678", ""},
                                                         {"20123456786&x=1", ""},
                                                         {"20 123456786", ""},
                                                         {"", ""}};
    for (const auto& [typed, digits] : cases)
        EXPECT_EQ(documents::Taxid_dig(QString::fromLatin1(typed)), QString::fromLatin1(digits)) << typed;
}

TEST_F(EntityTabs, PublicQueriesOpenTheAddressWithTheDigitsOnly)
{
    // One answer for each of the three openings below. The refused text at the end must not reach
    // the shell, so it has none.
    for (int i = 0; i < 3; ++i)
        scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    ASSERT_TRUE(documents::Taxid_con(documents::TaxidQuery::Registration, QStringLiteral("20-12345678-6")));
    ASSERT_TRUE(documents::Taxid_con(documents::TaxidQuery::Debtors, QStringLiteral("20123456786")));
    ASSERT_EQ(scriptedSeams().shelled.size(), 2);
    EXPECT_EQ(scriptedSeams().shelled[0],
              "https://seti.afip.gob.ar/padron-puc-constancia-internet/ConsultaConstanciaAction.do?cuit=20123456786");
    EXPECT_EQ(scriptedSeams().shelled[1], "https://www.bcra.gob.ar/cenries/cr010000.asp?error=0&cuit=20123456786");

    // Another host kept for the workstation: only its scheme and host are taken.
    {
        // The inner block matters: the settings object writes its changes to the file when it is
        // destroyed, which has to happen before the query reads the address.
        QSettings s(settingsFilePath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Consultas/Deudores"), QStringLiteral("http://espejo.example/otra?a=1"));
    }
    ASSERT_TRUE(documents::Taxid_con(documents::TaxidQuery::Debtors, QStringLiteral("20-12345678-6")));
    // The workstation's scheme and host are kept, while the path and parameters of the stored text
    // give way to the query's own. The number again arrives without its dashes.
    EXPECT_EQ(scriptedSeams().shelled.last(), "http://espejo.example/cenries/cr010000.asp?error=0&cuit=20123456786");
    // Takes the workstation's address out again, so that later tests get the default one.
    QSettings(settingsFilePath(), QSettings::IniFormat).remove(QStringLiteral("Consultas"));

    scriptedUi().expect(QStringLiteral("La C.U.I.T. no es Válida, Verifíquela !!"));
    // The text begins with eleven good digits, yet it is refused as a whole and not cut down to
    // them; otherwise the rest could add a parameter to the address.
    EXPECT_FALSE(documents::Taxid_con(documents::TaxidQuery::Registration, QStringLiteral("20123456786&cuit=1")));
    EXPECT_EQ(scriptedSeams().shelled.size(), 3) << "nothing opened for a text that is no tax id";
}

TEST_F(EntityTabs, TaxIdHeldByAnotherEntityIsOnlyAWarning)
{
    // Both entities have the code 0001 and the same tax id, so only the type tells which of them
    // is the one being edited and which is the other holder.
    entity(QStringLiteral("PRO"), QStringLiteral("0001"), QStringLiteral("PROVEEDOR SA"),
           QStringLiteral("20-12345678-6"));
    const int customer = entity(QStringLiteral("CLI"), QStringLiteral("0001"), QStringLiteral("CLIENTE SRL"),
                                QStringLiteral("20-12345678-6"));
    QLineEdit box;
    box.setText(QStringLiteral("20123456786"));
    scriptedUi().expect(QStringLiteral("Atención, CUIT Correspondiente a PROVEEDOR SA !!"));
    // The result stays true after the message, so a repeated tax id does not hold the user back.
    // The eleven digits typed are also rewritten in the box with their dashes.
    EXPECT_TRUE(documents::Cuit_lee(&box, QStringLiteral("I"), QStringLiteral("CLI"), QStringLiteral("0001")));
    EXPECT_EQ(box.text(), "20-12345678-6");
    scriptedUi().expect(QStringLiteral("Atención, CUIT Correspondiente a CLIENTE SRL !!"));
    EXPECT_TRUE(documents::Cuit_lee(&box, QStringLiteral("I"), QStringLiteral("PRO"), QStringLiteral("0001")));

    // The entity itself is no duplicate; a consumer's empty box is neither checked nor looked up.
    run(QStringLiteral("delete from [ENTIDADE_PRIN] where enti_rgt=%1").arg(customer));
    // With the customer deleted, the only holder left is the entity named in the call, so no
    // message is scripted for it.
    EXPECT_TRUE(documents::Cuit_lee(&box, QStringLiteral("I"), QStringLiteral("PRO"), QStringLiteral("0001")));
    box.clear();
    EXPECT_TRUE(documents::Cuit_lee(&box, QStringLiteral("C"), QStringLiteral("CLI"), QStringLiteral("0002")));
}

TEST_F(EntityTabs, RegistrationMessageNamesTheRegistryEntry)
{
    // The registry copy holds this one entry, so the second tax id tried below has no match.
    run(QStringLiteral("insert into [CONSAFIP_PRIN] (cuit_cna, nomb_cna) values ('20-12345678-6', 'EMPRESA SA')"));
    QLineEdit box;
    box.setText(QStringLiteral("20-12345678-6"));
    scriptedUi().expect(QStringLiteral("Constancia de Inscripción Correspondiente a EMPRESA SA !!"));
    documents::Cuit_cns(&box);
    box.setText(QStringLiteral("27-00000000-1"));
    // Without a match the name is empty, which leaves two spaces before the marks; the message is
    // shown all the same.
    scriptedUi().expect(QStringLiteral("Constancia de Inscripción Correspondiente a  !!"));
    documents::Cuit_cns(&box);

    // "+" searches the registry copy by tax id or name, the tax id chosen written in.
    QString layout, sql;
    // The lookup windows are shared by the whole program. They are put back right after the call,
    // because the replacement refers to locals of this test.
    const LookupWindows saved = lookupWindows();
    lookupWindows().searchModal = [&](const QString& type, QWidget* origin, const QString& filter) {
        layout = type;
        sql = filter;
        // Plays the user's choice: the search window is expected to write the chosen tax id into
        // the box it was opened from, which here is a line edit.
        static_cast<QLineEdit*>(origin)->setText(QStringLiteral("20-12345678-6"));
    };
    box.clear();
    documents::Cuit_bus(&box);
    lookupWindows() = saved;
    EXPECT_EQ(box.text(), "20-12345678-6");
    EXPECT_EQ(layout,
              "<CUIT                   |<Razón Social                                                             "
              "|^Gan.   |^IVA     |^Mon.   |^Soc.   |^Emp.   ");
    // The search statement carries the mark #tecl# where the quoted pattern goes. The same
    // statement has to find the entry by a part of the name and by the start of the tax id, and
    // give the tax id as its first field.
    for (const char* typed : {"'%EMPRESA%'", "'20-1234%'"}) {
        Recordset rs = Abre_rst(QString(sql).replace(QStringLiteral("#tecl#"), QLatin1String(typed)));
        ASSERT_FALSE(rs.eof()) << typed;
        EXPECT_EQ(rs.text(0), "20-12345678-6");
    }
}

// ---- history ----

class EntityHistoryTab : public EntityTabs {
protected:
    void SetUp() override
    {
        // The base goes first: it empties the documents, which frees the type FAC to be deleted,
        // and inserts the entity types the records below are written with.
        EntityTabs::SetUp();
        run(QStringLiteral("delete from [TIPOCOMP_PRIN] where tcom_tcm='FAC'"));
        // The base does not touch the areas, so the sales area may already be there and is added
        // only when it is absent.
        if (q(QStringLiteral("select count(*) from [AREATCOM_PRIN] where atcm_atc='VEN'")) == u"0")
            run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc) values ('VEN', 'VENTAS')"));
        run(QStringLiteral(
            "insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) values ('FAC', 'FACTURA', 'VEN')"));
        customer = entity(QStringLiteral("CLI"), QStringLiteral("0012"), QStringLiteral("CLIENTE"));
        older = document(customer, QStringLiteral("2026-01-10"), QStringLiteral("0001"), QStringLiteral("00000005"),
                         QStringLiteral("1234.5"), QStringLiteral("PRIMERA"));
        // The counterpart of the older document, with no point, a zero total and no remark, to
        // show how the list treats what is empty.
        newer = document(customer, QStringLiteral("2026-02-01"), QString(), QStringLiteral("00000007"),
                         QStringLiteral("0"), QString());
        // The same code of another type is another entity.
        document(entity(QStringLiteral("PRO"), QStringLiteral("0012"), QStringLiteral("PROVEEDOR")),
                 QStringLiteral("2026-03-01"), QString(), QStringLiteral("00000009"), QStringLiteral("5"), QString());
        // Two kinds of article, because lines of type ESC are listed differently: their text
        // appears without article code, quantity or price.
        const int goods = articleType(QStringLiteral("MER"));
        const int text = articleType(QStringLiteral("ESC"));
        // The second item is written before the first, so the order in the list has to come from
        // the item number and not from the order of insertion.
        line(older, 2, article(text, QStringLiteral("ESC"), QStringLiteral("T1"), QStringLiteral("LEYENDA")), "0", "0",
             "0");
        line(older, 1, article(goods, QStringLiteral("MER"), QStringLiteral("A1"), QStringLiteral("TORNILLO")),
             "1234.5", "2.125", "0");
        // The tab is given functions and not values: it asks for the type and code when it lists.
        // A test can therefore change the members below and refresh, as if the user had typed in
        // the form's boxes.
        tab = std::make_unique<documents::EntityHistory>(
            &host, [this] { return type; }, [this] { return code; });
    }
    // Choosing a tab only empties the list; the first action of the bar fills it. Index 0 lists
    // documents, 1 their lines and 2 their values.
    void refresh(int index)
    {
        tab->Relacion->setCurrentIndex(index);
        tab->Hist_bar->actions().at(0)->trigger();
    }
    // Reads the rows in the order they are shown, so comparing the result also checks the sorting.
    QList<QStringList> listed() const
    {
        QList<QStringList> out;
        for (int i = 0; i < tab->Hist_lvw->topLevelItemCount(); ++i)
            out << rowTexts(tab->Hist_lvw->topLevelItem(i));
        return out;
    }
    int customer = 0, older = 0, newer = 0;
    // Declared before the tab, and so destroyed after it, because the tab's functions read these
    // two members.
    QString type = QStringLiteral("CLI"), code = QStringLiteral("0012");
    std::unique_ptr<documents::EntityHistory> tab;
};

TEST_F(EntityHistoryTab, ListsTheEntitysDocumentsAndLinesNewestFirst)
{
    refresh(0);
    // The newer document shows the empty cases: its zero total is blank, and without a point the
    // number stands alone. The older one joins both parts as 0001-00000005. Dates turn from
    // 2026-02-01 into 01/02/2026.
    EXPECT_EQ(listed(),
              (QList<QStringList>{
                  {QString::number(newer), "01/02/2026", "FAC", "00000007", "", "", "", ""},
                  {QString::number(older), "10/01/2026", "FAC", "0001-00000005", "1.234,50", "PRIMERA", "", ""},
              }));
    EXPECT_EQ(tab->Hist_lvw->headerItem()->text(4), "Importe");
    // A click on a heading sorts by the text shown, a second one the other way: the day comes first.
    for (int click = 0; click < 2; ++click)
        emit tab->Hist_lvw->header()->sectionClicked(1);
    // Stops before the first row is read, since an empty list would give a null item.
    ASSERT_GT(tab->Hist_lvw->topLevelItemCount(), 0);
    // After two clicks the order is descending by text. As text 10/01/2026 comes after 01/02/2026
    // and so stands first, although January is the earlier month; an order by date would put the
    // February document there.
    EXPECT_EQ(tab->Hist_lvw->topLevelItem(0)->text(1), "10/01/2026");

    refresh(1);
    // Only the older document has lines, so the newer one is absent. Item 1 shows its quantity
    // with two decimals and its price with three, and the zero leaves a blank cell between them.
    EXPECT_EQ(listed(), (QList<QStringList>{
                            {QString::number(older), "10/01/2026", "FAC", "0001-00000005", "A1", "TORNILLO", "1.234,50",
                             "", "2,125"},
                            {QString::number(older), "10/01/2026", "FAC", "0001-00000005", "", "LEYENDA", "", "", ""},
                        }));

    // Values: none moved; the tab shows its headings over an empty sheet.
    refresh(2);
    // No test row goes into COMPVALO_PRIN, which the fixture has emptied. The headings are checked
    // as well, because they must change with the tab even when nothing is listed.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(tab->Hist_lvw->headerItem()->text(11), "Observaciones");
    // The message is scripted before the action that causes it. Opening with no row to open from
    // ends in this message.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    tab->Hist_bar->actions().at(1)->trigger();

    // Choosing a tab empties the list.
    refresh(0);
    // Only the index changes here, without the refresh action, so the rows of tab 0 have to be
    // removed by the change of tab itself.
    tab->Relacion->setCurrentIndex(1);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(EntityHistoryTab, FollowsTheBoxesAndTheUsersReach)
{
    // The list follows the code at the moment of the refresh: a code that no entity has gives no
    // rows, though the tab was built with another.
    code = QStringLiteral("0099");
    refresh(0);
    EXPECT_TRUE(listed().isEmpty());

    // Restricted to another user: nothing on any tab.
    code = QStringLiteral("0012");
    // A restricted entity is seen only by the users with a row in ENTIDADE_USUA. The first row
    // written is another user's, so the one running the test is shut out.
    run(QStringLiteral("update [ENTIDADE_PRIN] set rest_ent=1 where enti_rgt=%1").arg(customer));
    const int other = fixture::user({.code = QStringLiteral("OTRO")});
    run(QStringLiteral("insert into [ENTIDADE_USUA] (enti_rgt, usua_rgt) values (%1, %2)").arg(customer).arg(other));
    for (int t : {0, 1, 2}) {
        refresh(t);
        EXPECT_TRUE(listed().isEmpty()) << t;
    }
    // The entity stays restricted and the other user keeps his row; the added row alone brings
    // both documents back.
    run(QStringLiteral("insert into [ENTIDADE_USUA] (enti_rgt, usua_rgt) values (%1, %2)").arg(customer).arg(admin));
    refresh(0);
    EXPECT_EQ(listed().size(), 2);
}

// The document form opened for a listed row, standing in for the voucher forms.
class DocumentStandIn : public Form {
public:
    // A form with just a hidden box named Nume_trb, the place where the opener leaves the
    // document's number.
    DocumentStandIn() : Form(QStringLiteral("FrmGENE"), QStringLiteral("COMPROBANTE"))
    {
        Hide_box(this, QStringLiteral("Nume_trb"));
    }
};

TEST_F(EntityHistoryTab, OpensTheSelectedDocument)
{
    QString opened;
    // The factory connects to the box before it returns the form, so the number is caught however
    // soon the opener writes it. The form is looked up under the name registered here.
    registerForm(QStringLiteral("FrmGENE"), [&opened]() -> Form* {
        auto* f = new DocumentStandIn;
        QObject::connect(f->findChild<QLineEdit*>(QStringLiteral("Nume_trb")), &QLineEdit::textChanged,
                         [&opened](const QString& t) { opened = t; });
        return f;
    });
    refresh(0);
    // The second row is the older document, shown as 0001-00000005. What arrives in the box is
    // 00000005, the number without its point.
    tab->Hist_lvw->setCurrentItem(tab->Hist_lvw->topLevelItem(1));
    tab->Hist_bar->actions().at(1)->trigger();
    // Lets pending events run before the result is looked at, as the opening need not be finished
    // when the action returns.
    pump();
    // The document form is handed the document's number, which it opens by.
    EXPECT_EQ(opened, QStringLiteral("00000005"));
}

// ---- related articles ----

class EntityArticlesTab : public EntityTabs {
protected:
    void SetUp() override
    {
        EntityTabs::SetUp();
        const int goods = articleType(QStringLiteral("MER"));
        screw = article(goods, QStringLiteral("MER"), QStringLiteral("A1"), QStringLiteral("TORNILLO"));
        nut = article(goods, QStringLiteral("MER"), QStringLiteral("A2"), QStringLiteral("TUERCA"));
        supplier = entity(QStringLiteral("PRO"), QStringLiteral("0001"), QStringLiteral("PROVEEDOR"));
        // The limits 2.5 and 10.25 are chosen because the list shows them rounded, as 3 and 10. A
        // save that took its numbers from the shown texts would change them.
        run(QStringLiteral("insert into [ARTICULO_ENTI] (arti_rgt, enti_rgt, item_are, tipo_are, prio_are, alte_are, "
                           "part_are, lead_are, cant_are_mini, cant_are_maxi) "
                           "values (%1, %2, 1, 'O', 1, 'X-1', 12.5, 7, 2.5, 10.25)")
                .arg(screw)
                .arg(supplier));
        tab = std::make_unique<documents::EntityArticles>(&host);
        // A widget inside a window that is not shown never counts as visible, so without this the
        // checks on the panel would fail even with the panel open.
        host.show();
        // The type is added to the context because saving needs it to give the rows their kind: O
        // for a supplier, D for a customer.
        context = at(supplier);
        context.type = QStringLiteral("PRO");
        tab->loadRecord(context);
        tab->setEditable(true);
    }
    // Hands the tab a command word directly, the way its bar's commands are named, without looking
    // for the action.
    void word(const QString& w) { tab->Arti_itm(w); }
    // Setting a text from code does not emit editingFinished, so it is emitted by hand; the checks
    // made when a box is left hang on that signal.
    static void leave(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        emit box->editingFinished();
    }
    // The supplier has a row for the screw from the start. The nut has none, which makes it the
    // article that tests add.
    int screw = 0, nut = 0, supplier = 0;
    RecordContext context;
    std::unique_ptr<documents::EntityArticles> tab;
};

// A quantity that is no number read whole stays as typed, is told and adds no row.
TEST_F(EntityArticlesTab, AQuantityThatDoesNotReadAddsNoRow)
{
    word(QStringLiteral("Nuevo"));
    leave(tab->Arti_dat_tart, QStringLiteral("MER"));
    leave(tab->Arti_dat_arti, QStringLiteral("A2"));
    const QString told = QStringLiteral("Cantidad no es un Número Válido !!");
    // The first text has its comma and point the other way round from 1.234,56, which the box does
    // accept; the second is a number only in scientific notation.
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        SCOPED_TRACE(typed);
        // The message comes once as the box is left and once more at the OK button, so it is
        // scripted separately for each step.
        scriptedUi().expect(told);
        leave(tab->Arti_dat_cant, QLatin1String(typed));
        // Checked before the button is pressed, so that a message left out at the first step
        // cannot be made up for by the second.
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(tab->Arti_dat_cant->text(), QLatin1String(typed));
        scriptedUi().expect(told);
        tab->Arti_acc_ok->click();
        EXPECT_TRUE(scriptedUi().allShown());
        // The one row is the screw loaded by the fixture; the refused quantity has added none.
        EXPECT_EQ(tab->Arti_lvw->topLevelItemCount(), 1);
    }
    // The panel is still open with the same article after three refusals, and a good quantity is
    // enough to have the row accepted.
    leave(tab->Arti_dat_cant, QStringLiteral("7"));
    tab->Arti_acc_ok->click();
    ASSERT_EQ(tab->Arti_lvw->topLevelItemCount(), 2);
    // In "Nuevo" the panel stays open after each accepted row for the next one, so it is closed by
    // its other button before the record is saved.
    tab->Arti_acc_nok->click();
    ASSERT_TRUE(tab->saveRecord(context));
    EXPECT_EQ(rows(QStringLiteral("select cant_are_mini from [ARTICULO_ENTI] where arti_rgt=%1").arg(nut)),
              QStringList{QStringLiteral("7")});
}

TEST_F(EntityArticlesTab, EditsThroughThePanelAndWritesEveryRowExactly)
{
    ASSERT_EQ(tab->Arti_lvw->topLevelItemCount(), 1);
    QTreeWidgetItem* first = tab->Arti_lvw->topLevelItem(0);
    // The part 12.5 shows with two decimals, while the minimum 2.5 and the maximum 10.25 show as
    // whole numbers. The tick on the first column stands for prio_are, which is 1 in this row.
    EXPECT_EQ(rowTexts(first), (QStringList{"MER", "A1", "TORNILLO", "X-1", "12,50", "7", "3", "10"}));
    EXPECT_EQ(first->checkState(0), Qt::Checked);

    // "Abrir" shows the exact minimum, which the list rounds; the hidden columns go through.
    tab->Arti_lvw->setCurrentItem(first);
    // Works on the current row, which is why the row is made current first.
    word(QStringLiteral("Abrir"));
    EXPECT_TRUE(tab->Arti_act->isVisible());
    EXPECT_EQ(tab->Arti_dat_cant->text(), "2,50");
    leave(tab->Arti_dat_cant, QStringLiteral("4"));
    // When an existing row is edited the OK button also closes the panel, unlike in "Nuevo", where
    // it stays open.
    tab->Arti_acc_ok->click();
    EXPECT_FALSE(tab->Arti_act->isVisible());

    // "Nuevo": a zero quantity blocks the row; a typed one stays exact; the panel waits for more.
    word(QStringLiteral("Nuevo"));
    // The type is entered before the article's code, and leaving the second box brings the
    // article's name into the panel.
    leave(tab->Arti_dat_tart, QStringLiteral("MER"));
    leave(tab->Arti_dat_arti, QStringLiteral("A2"));
    EXPECT_EQ(tab->Arti_dat_nomb->text(), "TUERCA");
    leave(tab->Arti_dat_cant, QStringLiteral("0"));
    // A zero is wiped as the box is left, so the OK button meets an empty quantity and adds no
    // row. No message is scripted for this case.
    EXPECT_EQ(tab->Arti_dat_cant->text(), "");
    tab->Arti_acc_ok->click();
    EXPECT_EQ(tab->Arti_lvw->topLevelItemCount(), 1);
    // A decimal more than the column holds is told as it is left and again, never rounded.
    const QString cents = QStringLiteral("Cantidad no Puede Tener Más de 2 Decimales !!");
    // The text 1234,567 is a readable number with three decimals, one more than allowed, so it
    // gets this message and not the one for a text that is no number.
    scriptedUi().expect(cents);
    leave(tab->Arti_dat_cant, QStringLiteral("1234,567"));
    EXPECT_TRUE(scriptedUi().allShown());
    scriptedUi().expect(cents);
    tab->Arti_acc_ok->click();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(tab->Arti_lvw->topLevelItemCount(), 1);
    // The refused text stays in the box for the user to correct.
    EXPECT_EQ(tab->Arti_dat_cant->text(), "1234,567");
    // The point groups the thousands and the comma starts the decimals, so this reads as 1234.56
    // and fits the two decimals allowed.
    leave(tab->Arti_dat_cant, QStringLiteral("1.234,56"));
    tab->Arti_acc_ok->click();
    ASSERT_EQ(tab->Arti_lvw->topLevelItemCount(), 2);
    EXPECT_TRUE(tab->Arti_act->isVisible());
    // A typed minimum keeps its decimals in the list, while the loaded 2.5 was shown as 3.
    EXPECT_EQ(tab->Arti_lvw->topLevelItem(1)->text(6), "1.234,56");
    EXPECT_EQ(tab->Arti_lvw->topLevelItem(1)->checkState(0), Qt::Unchecked);
    tab->Arti_acc_nok->click();
    EXPECT_FALSE(tab->Arti_act->isVisible());

    ASSERT_TRUE(tab->saveRecord(context));
    // Proves that only the edited value changed: the first row has its new minimum 4 and still the
    // exact maximum 10,25, not the 10 shown. The new row gets item 2, no tick and so priority 0, a
    // Null for the text left empty and zeros for the numbers.
    EXPECT_EQ(
        rows(QStringLiteral("select arti_rgt, item_are, tipo_are, prio_are, alte_are, part_are, lead_are, "
                            "cant_are_mini, cant_are_maxi from [ARTICULO_ENTI] where enti_rgt=%1 order by item_are")
                 .arg(supplier)),
        (QStringList{QStringLiteral("%1|1|O|1|X-1|12,5|7|4|10,25").arg(screw),
                     QStringLiteral("%1|2|O|0|Null|0|0|1234,56|0").arg(nut)}));

    // A customer's rows are of kind "D"; removing every selected row leaves none to write.
    context.type = QStringLiteral("CLI");
    // Both rows are selected by position below, so the test stops here if there are fewer than
    // two.
    ASSERT_GT(tab->Arti_lvw->topLevelItemCount(), 1);
    tab->Arti_lvw->topLevelItem(0)->setSelected(true);
    tab->Arti_lvw->topLevelItem(1)->setSelected(true);
    word(QStringLiteral("Eliminar"));
    EXPECT_EQ(tab->Arti_lvw->topLevelItemCount(), 0);
    // Saving an empty list has to delete what was stored: the supplier had two rows from the save
    // before and must end with none.
    ASSERT_TRUE(tab->saveRecord(context));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_ENTI] where enti_rgt=%1").arg(supplier)), "0");
}

// The article form opened for a row, standing in for the article forms.
class ArticleStandIn : public Form {
public:
    // A form with just a hidden box named Arti_trb, where the opener leaves the article's code.
    ArticleStandIn() : Form(QStringLiteral("frmCONC"), QStringLiteral("CONCEPTOS"))
    {
        Hide_box(this, QStringLiteral("Arti_trb"));
    }
};

TEST_F(EntityArticlesTab, SeeOpensTheRowsArticle)
{
    QString opened;
    // As with the documents, the connection is made inside the factory, before the opener can
    // write the code into the box.
    registerForm(QStringLiteral("frmCONC"), [&opened]() -> Form* {
        auto* f = new ArticleStandIn;
        QObject::connect(f->findChild<QLineEdit*>(QStringLiteral("Arti_trb")), &QLineEdit::textChanged,
                         [&opened](const QString& t) { opened = t; });
        return f;
    });
    tab->Arti_lvw->setCurrentItem(tab->Arti_lvw->topLevelItem(0));
    // The last action of the bar opens the article's own form for the current row. The editing
    // panel must stay closed, which the end of the test checks.
    tab->Arti_bar->actions().last()->trigger();
    pump();
    EXPECT_EQ(opened, "A1");
    EXPECT_FALSE(tab->Arti_act->isVisible());
}

TEST_F(EntityArticlesTab, AnUnknownArticleLeavesTheRowUnaccepted)
{
    word(QStringLiteral("Nuevo"));
    leave(tab->Arti_dat_tart, QStringLiteral("MER"));
    // Scripted ahead of leaving the box, since the message appears as soon as the code is looked
    // up.
    scriptedUi().expect(QStringLiteral("ZZ Artículo Inexistente !!"));
    leave(tab->Arti_dat_arti, QStringLiteral("ZZ"));
    leave(tab->Arti_dat_cant, QStringLiteral("2"));
    // The quantity is good, so the unknown article alone keeps the row out. The panel stays open
    // for another code.
    tab->Arti_acc_ok->click();
    EXPECT_EQ(tab->Arti_lvw->topLevelItemCount(), 1);
    EXPECT_TRUE(tab->Arti_act->isVisible());
    // Closing succeeds even with an unaccepted entry in the panel; the entry is dropped and the
    // list keeps its one row.
    EXPECT_TRUE(tab->closePanel());
    EXPECT_FALSE(tab->Arti_act->isVisible());
}

// ---- side tabs ----

TEST_F(EntityTabs, AdmittedUsersSpreadTheirTicksAndAreWrittenWithTheirFlags)
{
    // A group is listed and stored like a user: its key goes into the same column usua_rgt of
    // ENTIDADE_USUA.
    const int group = fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJEROS"));
    const int rosa = fixture::user({.code = QStringLiteral("ROSA"), .name = QStringLiteral("ROSA"), .group = group});
    const int gone = fixture::user({.code = QStringLiteral("ANA"), .name = QStringLiteral("ANA"), .cancelled = true});
    const int key = entity(QStringLiteral("CLI"), QStringLiteral("0001"), QStringLiteral("CLIENTE"), {}, true);
    // Rosa starts with the first flag only and the cancelled user with both, so the list has two
    // different states to load.
    run(QStringLiteral("insert into [ENTIDADE_USUA] (enti_rgt, usua_rgt, comp_enu, ccte_enu) values (%1, %2, 1, 0), "
                       "(%1, %3, 1, 1)")
            .arg(key)
            .arg(rosa)
            .arg(gone));
    // Gives the running user a known name, on which both the text and the place of his row in the
    // list depend.
    run(QStringLiteral("update [USUARIOS_PRIN] set nomb_usu='ADMINISTRADOR' where usua_rgt=%1").arg(admin));
    documents::RecordUsers users(&host);
    users.loadRecord(at(key));
    ASSERT_TRUE(users.Rest_trb()->isChecked());
    QTreeWidget* list = users.Rest_lvw();
    ASSERT_EQ(list->topLevelItemCount(), 3) << "the cancelled user is left out";
    // The group comes before the users, although CAJEROS would sort after ADMINISTRADOR. The
    // columns are the name, the two flags and the key.
    EXPECT_EQ(rowTexts(list->topLevelItem(0)), (QStringList{"CAJEROS", "", "", QString::number(group)}));
    EXPECT_EQ(rowTexts(list->topLevelItem(1)), (QStringList{"ADMINISTRADOR", "", "", QString::number(admin)}));
    EXPECT_EQ(rowTexts(list->topLevelItem(2)), (QStringList{"ROSA", "OK", "", QString::number(rosa)}));
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Checked);

    // Ticking the group ticks the selected user with it, both flags set.
    list->topLevelItem(1)->setSelected(true);
    // The group's row is ticked without being selected; the tick spreads to the row that is, and
    // each of the two gets both flags.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(rowTexts(list->topLevelItem(1)).mid(0, 3), (QStringList{"ADMINISTRADOR", "OK", "OK"}));
    // "Cte." turns over on the selected ticked rows only.
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    // Each selected row turns from its own state: the group loses the flag, Rosa gains it. The
    // administrator is ticked but not selected, so his stays as it was.
    emit list->header()->sectionClicked(2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "");
    ASSERT_GT(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(2)->text(2), "OK");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "OK");

    ASSERT_TRUE(users.saveRecord(at(key)));
    // The stored rows are replaced by the ticked ones of the list. The cancelled user was never
    // listed, so his row is gone after the save.
    EXPECT_EQ(rows(QStringLiteral("select usua_rgt, comp_enu, ccte_enu from [ENTIDADE_USUA] where enti_rgt=%1 "
                                  "order by usua_rgt")
                       .arg(key)),
              (QStringList{QStringLiteral("%1|1|1").arg(admin), QStringLiteral("%1|1|0").arg(group),
                           QStringLiteral("%1|1|1").arg(rosa)}));

    // Not restricted: no row is kept.
    users.Rest_trb()->setChecked(false);
    // Taking the restriction away empties the list at once, before anything is saved; the save
    // then deletes the three stored rows.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    ASSERT_TRUE(users.saveRecord(at(key)));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ENTIDADE_USUA] where enti_rgt=%1").arg(key)), "0");
}

TEST_F(EntityTabs, ProfilesArePlacedPerProfileAndWrittenExactly)
{
    QStringList profiles;
    // Inserted out of order, so that the sequence P1, P2, P3 on the form cannot come from the
    // keys. In the list of keys P3 is at 0 and P1 at 1.
    for (const char* p : {"P3", "P1", "P2"}) {
        const QString key =
            q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values (%1, %2) "
                             "returning perf_rgt")
                  .arg(Lite_txt(QLatin1String(p)), Lite_txt(QStringLiteral("PERFIL ") + QLatin1String(p))));
        profiles << key;
        run(QStringLiteral("insert into [TIPOENTI_PERF] (tent_rgt, perf_rgt) select tent_rgt, %1 from [TIPOENTI_PRIN] "
                           "where tent_ten='CLI'")
                .arg(key));
        // The category that belongs second is written first, so the order in the combo has to come
        // from oexh_pec.
        run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec, oexh_pec) values "
                           "(%1, 'BB', 'SEGUNDA', 2), (%1, 'AA', 'PRIMERA', 1)")
                .arg(key));
    }
    // Cancels the category BB in P1 only; the other two profiles go on offering it.
    run(QStringLiteral("update [PERFILES_CATE] set anul=now() where cate_pec='BB' and perf_rgt=%1").arg(profiles[1]));
    documents::RecordProfiles side(&host, documents::RecordKind::Entity);
    host.show();
    // Measured before the profiles are loaded, because the frame grows by their number: three rows
    // of 315 twips make the 945 checked below.
    const int before = side.Perf_frm->minimumHeight();
    side.Perf_crg(QStringLiteral("CLI"));
    // Entry 0 of the labels and combos belongs to no profile, so three profiles make a size of 4
    // and the loop starts at 1.
    ASSERT_EQ(side.Perf_lbl.size(), 4);
    EXPECT_TRUE(side.Perf_frm->isVisible());
    EXPECT_EQ(side.Perf_frm->minimumHeight() - before, twipsToPx(945));
    const QStringList names{"PERFIL P1 :", "PERFIL P2 :", "PERFIL P3 :"};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(side.Perf_lbl[n]->text(), names[n - 1]);
        // The rows start at 210 twips and follow every 315: 210, 525 and 840. Each combo stands at
        // the height of its label.
        EXPECT_EQ(side.Perf_lbl[n]->y(), twipsToPx(210 + 315 * (n - 1)));
        EXPECT_EQ(side.Perf_cbx[n]->y(), side.Perf_lbl[n]->y());
        // The entry for no category comes first, so the real categories start at index 1.
        EXPECT_EQ(side.Perf_cbx[n]->itemText(0), "<NINGUNA>");
        EXPECT_EQ(side.Perf_cbx[n]->itemData(1, ComboRole::Code).toString(), "AA") << "in display order";
    }
    // The entry for none and AA make two; P2 still has BB and so three.
    EXPECT_EQ(side.Perf_cbx[1]->count(), 2) << "a cancelled category is not offered";
    EXPECT_EQ(side.Perf_cbx[2]->count(), 3);

    const int key = entity(QStringLiteral("CLI"), QStringLiteral("0001"), QStringLiteral("CLIENTE"));
    // The first combo is left on none, and a profile without a category must not be written: the
    // save gives two rows for three profiles.
    Sele_cbx(side.Perf_cbx[2], QStringLiteral("BB"));
    Sele_cbx(side.Perf_cbx[3], QStringLiteral("AA"));
    ASSERT_TRUE(side.saveRecord(at(key)));
    // The profile's key is kept in the label's property Tag, which is where the test takes it from
    // to build the expected rows.
    const QString p2 = side.Perf_lbl[2]->property("Tag").toString();
    const QString p3 = side.Perf_lbl[3]->property("Tag").toString();
    // Ordered by key, P3 comes before P2 because it was inserted first.
    EXPECT_EQ(rows(QStringLiteral("select perf_rgt, cate_enp, deta_enp from [ENTIDADE_PERF] where enti_rgt=%1 "
                                  "order by perf_rgt")
                       .arg(key)),
              (QStringList{p3 + QStringLiteral("|AA|Null"), p2 + QStringLiteral("|BB|Null")}));

    // The combos are emptied before loading, so the categories found afterwards can only come from
    // the database.
    side.clearRecord();
    EXPECT_TRUE(Codi_cbx(side.Perf_cbx[2]).isEmpty());
    side.loadRecord(at(key));
    EXPECT_TRUE(Codi_cbx(side.Perf_cbx[1]).isEmpty());
    EXPECT_EQ(Codi_cbx(side.Perf_cbx[2]).text(), "BB");
    EXPECT_EQ(Codi_cbx(side.Perf_cbx[3]).text(), "AA");

    // A type without profiles keeps the frame hidden.
    documents::RecordProfiles none(&host, documents::RecordKind::Entity);
    // PRO has no row in TIPOENTI_PERF. Only entry 0 is left, which makes a size of 1.
    none.Perf_crg(QStringLiteral("PRO"));
    EXPECT_EQ(none.Perf_lbl.size(), 1);
    EXPECT_FALSE(none.Perf_frm->isVisible());
}

TEST_F(EntityTabs, ReportsOfTheTypeGrantedThroughTheGroupRunForTheRecord)
{
    const int group = fixture::group(QStringLiteral("CAJA"));
    const int rosa = fixture::user({.code = QStringLiteral("ROSA"), .group = group});
    // One report that must be listed and two that must not: R002 is cancelled and R003 belongs to
    // the other entity type.
    run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf) values ('R001', 'SALDOS'), "
                       "('R002', 'ANULADO'), ('R003', 'DE OTRO TIPO')"));
    run(QStringLiteral("update [INFORMES_PRIN] set anul=now() where info_inf='R002'"));
    run(QStringLiteral(
        "insert into [TIPOENTI_INFO] (tent_rgt, info_tei) select tent_rgt, 'R001' from [TIPOENTI_PRIN] "
        "where tent_ten='CLI' union all select tent_rgt, 'R002' from [TIPOENTI_PRIN] where tent_ten='CLI' "
        "union all select tent_rgt, 'R003' from [TIPOENTI_PRIN] where tent_ten='PRO'"));
    // R001 is granted to the group and to the user herself, which must not list it twice. The
    // other two are granted to the group as well, so it is not a lack of permission that keeps
    // them out.
    run(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ('R001', 'CAJA'), ('R001', 'ROSA'), "
                       "('R002', 'CAJA'), ('R003', 'CAJA')"));
    // The reports are chosen for the user held here, so the change has to come before the list is
    // loaded.
    par().Urgt_par = QString::number(rosa);
    documents::RecordReports side(&host, documents::RecordKind::Entity);
    host.show();
    side.Info_crg(QStringLiteral("CLI"));
    ASSERT_EQ(side.Info_lvw->topLevelItemCount(), 1) << "listed once, though granted twice";
    EXPECT_EQ(rowTexts(side.Info_lvw->topLevelItem(0)), (QStringList{"R001", "SALDOS"}));
    EXPECT_TRUE(side.Info_frm->isVisible());

    QStringList ran;
    // Records what would be run instead of running it. The record's key goes into the place of its
    // kind, first for an article and second for an entity, and the other places are 0.
    documents::setReportRunner([&ran](const QString& r, int a, int e, int d) {
        ran << QStringLiteral("%1 %2 %3 %4").arg(r).arg(a).arg(e).arg(d);
    });
    // The key 77 belongs to no stored entity; it is only handed on to the runner.
    side.loadRecord(at(77));
    side.Info_lvw->setCurrentItem(side.Info_lvw->topLevelItem(0));
    emit side.Info_lvw->itemDoubleClicked(side.Info_lvw->topLevelItem(0), 0);
    documents::RecordReports articles(&host, documents::RecordKind::Article);
    // The row is put in by hand, as this half of the test is about where an article's key goes and
    // not about which reports are listed.
    articles.Info_lvw->addTopLevelItem(new QTreeWidgetItem(QStringList{"R009"}));
    articles.Info_lvw->setCurrentItem(articles.Info_lvw->topLevelItem(0));
    articles.loadRecord(at(5));
    articles.Info_ver();
    EXPECT_EQ(ran, (QStringList{"R001 0 77 0", "R009 5 0 0"}));

    // Back to the administrator, who has no grant for R001. Loading again must remove the earlier
    // row and hide the frame that was visible.
    par().Urgt_par = QString::number(admin);
    side.Info_crg(QStringLiteral("CLI"));
    EXPECT_EQ(side.Info_lvw->topLevelItemCount(), 0);
    EXPECT_FALSE(side.Info_frm->isVisible());
}

// The article form's tabs read and write the article's tables.
TEST_F(EntityTabs, ArticleProfilesAndReportsAreTheArticleTypes)
{
    // The fixture does not empty these two tables, so the test does it itself, and before deleting
    // the type their rows may refer to.
    run(QStringLiteral("delete from [TIPOARTI_PERF]"));
    run(QStringLiteral("delete from [TIPOARTI_INFO]"));
    run(QStringLiteral("delete from [TIPOARTI_PRIN] where tart_tar='PRO'"));
    // An article type with the same code as the entity type PRO. The profiles and reports are
    // linked to the article type only, so looking in the entity's tables would find none.
    const int type = articleType(QStringLiteral("PRO"));
    const QString profile =
        q(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values ('P1', 'RUBRO') returning perf_rgt"));
    run(QStringLiteral("insert into [TIPOARTI_PERF] (tart_rgt, perf_rgt) values (%1, %2)").arg(type).arg(profile));
    run(QStringLiteral("insert into [PERFILES_CATE] (perf_rgt, cate_pec, nomb_pec) values (%1, 'FERR', 'FERRETERIA')")
            .arg(profile));
    run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf) values ('R100', 'STOCK')"));
    run(QStringLiteral("insert into [TIPOARTI_INFO] (tart_rgt, info_tai) values (%1, 'R100')").arg(type));
    // Granted under the running user's own code, where the entity test also goes through a group.
    run(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ('R100', 'ADMIN')"));

    documents::RecordProfiles profiles(&host, documents::RecordKind::Article);
    profiles.Perf_crg(QStringLiteral("PRO"));
    // Entry 0 and the single profile of the type.
    ASSERT_EQ(profiles.Perf_cbx.size(), 2);
    const int key = article(type, QStringLiteral("PRO"), QStringLiteral("B1"), QStringLiteral("BULON"));
    Sele_cbx(profiles.Perf_cbx[1], QStringLiteral("FERR"));
    ASSERT_TRUE(profiles.saveRecord(at(key)));
    // Read without a filter, so it also shows that the save wrote this one row and no other.
    EXPECT_EQ(rows(QStringLiteral("select arti_rgt, perf_rgt, cate_arp, deta_arp from [ARTICULO_PERF]")),
              QStringList{QStringLiteral("%1|%2|FERR|Null").arg(key).arg(profile)});
    // Empties the combo first, so that FERR can only come back through the load.
    profiles.clearRecord();
    profiles.loadRecord(at(key));
    EXPECT_EQ(Codi_cbx(profiles.Perf_cbx[1]).text(), "FERR");

    documents::RecordReports reports(&host, documents::RecordKind::Article);
    reports.Info_crg(QStringLiteral("PRO"));
    ASSERT_EQ(reports.Info_lvw->topLevelItemCount(), 1);
    EXPECT_EQ(reports.Info_lvw->topLevelItem(0)->text(1), "STOCK");
}

// An article's notes are its own area's; the frame is closed while the record is new.
TEST_F(EntityTabs, NotesOfTheRecordsArea)
{
    // The two notes agree in record number, sender and date and differ only in the area, so a list
    // that looked at the number alone would show both.
    run(QStringLiteral("insert into [MENSAJES_PRIN] (asun_mns, fech_mns, usua_rgt_orig, area_mns, regi_rgt) values "
                       "('DE ENTIDAD', '2026-05-04 10:30', %1, 'ENT', 40), ('DE ARTICULO', '2026-05-04 10:30', %1, "
                       "'ART', 40)")
            .arg(admin));
    documents::RecordNotes side(&host, documents::RecordKind::Article);
    side.loadRecord(at(40));
    EXPECT_TRUE(side.Mens_frm->isEnabled());
    // Loading the record opens the frame; the list is filled by this command, so it is given
    // before the rows are counted.
    side.notes->Mens_cmd(QStringLiteral("Actualizar"));
    ASSERT_EQ(side.notes->Mens_lvw->topLevelItemCount(), 1);
    EXPECT_EQ(side.notes->Mens_lvw->topLevelItem(0)->text(1), "DE ARTICULO");

    // A record not yet saved has no key to attach notes to. The list must be emptied as well, or
    // the notes of record 40 would stay in view.
    side.loadRecord(at(0, QStringLiteral("Nuevo")));
    EXPECT_FALSE(side.Mens_frm->isEnabled());
    EXPECT_EQ(side.notes->Mens_lvw->topLevelItemCount(), 0);
}

} // namespace
} // namespace velmor::test
