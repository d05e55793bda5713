// The document form: one form for every commercial document, configured by the area its
// opener writes.
#include "admin/dispatch.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentcolumns.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "support/fixtures.h"
#include "support/masterform.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// One row of the table that drives the per-code tests: the menu code handed to Abre_prs, the area
// the opened form must show in Atcm_fij, and the name its process() must return. The strings are
// read through QLatin1String, so they must stay within Latin-1.
struct Opening {
    const char* code;
    const char* area;
    const char* process;
};
// Codes are unique here but areas and processes repeat: NC, NE and RCAB lead to RMC, while RCAE
// and RCAF share a process under two areas. SetUp also derives its areas from this list, so a row
// added here is configured and then exercised by both loops without further edits.
const QList<Opening>& openings()
{
    static const QList<Opening> list = {
        {"RAAA", "MNV", "FRMVENT"}, {"RBAA", "COV", "FRMCOBR"},  {"RBAB", "APV", "FRMAPLV"}, {"RBAC", "RTV", "FRMRETV"},
        {"RCAA", "MNC", "FRMCOMP"}, {"RCAB", "RMC", "FRMRTOC"},  {"NC", "RMC", "FRMRTOC"},   {"NE", "RMC", "FRMRTOC"},
        {"RCAD", "SLC", "FRMOCOM"}, {"RCAE", "CRC", "FRMREQU"},  {"RCAF", "RQC", "FRMREQU"}, {"RCAG", "PRC", "FRMPRES"},
        {"RDAA", "PAC", "FRMPAGO"}, {"RDAB", "APC", "FRMAPLC"},  {"RDAC", "RTC", "FRMRETC"}, {"REAA", "OPB", "FRMDEPO"},
        {"REAB", "INB", "FRMIBAN"}, {"REAC", "EVB", "FRMVALO"},  {"READ", "PTJ", "FRMPRSN"}, {"RGAA", "MEX", "FRMMOVI"},
        {"NG", "MEX", "FRMMOVI"},   {"RGAB", "AEX", "FRMAJUS"},  {"RGAD", "IEX", "FRMINVE"}, {"KK", "CNS", "FRMVCON"},
        {"JK", "CNS", "FRMVCON"},   {"RGACA", "CEX", "FRMVCON"},
    };
    return list;
}

// Area action lists hold upper-case words, each closed by a comma, the last one included. Aceptar
// is absent because its state follows the action in progress, not the area's list.
const QString AllActions =
    QStringLiteral("NUEVO,ABRIR,AUTORIZAR,VER,ANULAR,ELIMINAR,IMPRIMIR,VISTAPRELIMINAR,ENVIAR,EXPORTAR,");

// Fixture that gives each area in openings() a permissive configuration, so a test rewrites just
// the area it is about. Rows are written with direct SQL and must be in place before the form
// opens, since the form configures itself from them when its area is set.
class DocumentForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        // The base set-up and the start of the listed tables come first, because the area rows
        // below are written into those tables.
        FormTest::SetUp();
        start({"AREATCOM_INFO", "AREATCOM_OBJE", "AREATCOM_PRIN"});
        inicio().Cont_par = false;
        // The set folds the 26 openings into 22 distinct areas, so each is written once.
        QSet<QString> areas;
        for (const Opening& o : openings())
            areas.insert(QLatin1String(o.area));
        // Every area starts with all the actions and the ART tab, no entity type and the default
        // keys. A refusal in a rights test therefore can't come from the area's own list.
        for (const QString& a : areas)
            area(a, QStringLiteral("AREA ") + a, AllActions, QStringLiteral("ART,"));
    }
    void TearDown() override
    {
        // Cont_par lives outside the fixture and outlasts a test, so it is switched off again here
        // for tests that turn it on, even when an assertion ended them early.
        inicio().Cont_par = false;
        FormTest::TearDown();
    }

    // An area with its configuration row; the flags of the row are set apart.
    void area(const QString& code, const QString& name, const QString& actions, const QString& tabs,
              const QString& entityType = QString(), const QString& keys = QStringLiteral("TIP,NUM,"))
    {
        // Both rows are removed first, so calling this again for an area replaces its
        // configuration. That also drops earlier flags() values and any tcom_rgt_habi, so those
        // must be set after this call.
        run(QStringLiteral("delete from [AREATCOM_PRIN] where atcm_atc=") + Lite_txt(code));
        run(QStringLiteral("delete from [AREATCOM_OBJE] where atcm_ato=") + Lite_txt(code));
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, acci_atc, pant_atc, clav_atc, "
                           "tent_atc_habi) values (%1, %2, %3, %4, %5, %6)")
                .arg(Lite_txt(code), Lite_txt(name), Lite_txt(actions), Lite_txt(tabs), Lite_txt(keys),
                     Lite_txt(entityType)));
        // The row was deleted above, so a count other than 0 means that inserting the main row
        // created it. Inserting just when the count is 0 leaves one row either way; without that
        // row the form refuses the area.
        if (q(QStringLiteral("select count(*) from [AREATCOM_OBJE] where atcm_ato=") + Lite_txt(code)) == "0")
            run(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) values (") + Lite_txt(code) + ")");
    }
    // The set argument is spliced in as raw SQL assignments, for example "list_ato_visi=1,
    // tran_ato_visi=Null". It is an update, so it has no effect unless area() has already created
    // the row.
    void flags(const QString& code, const QString& set)
    {
        run(QStringLiteral("update [AREATCOM_OBJE] set ") + set + QStringLiteral(" where atcm_ato=") + Lite_txt(code));
    }
    // A document type of the area; its key.
    int docType(const QString& area, const QString& code, const QString& name, bool cancelled = false, int perPoint = 0)
    {
        // A type with the same code is replaced whatever area it belonged to, so the select below
        // finds the row just written.
        run(QStringLiteral("delete from [TIPOCOMP_PRIN] where tcom_tcm=") + Lite_txt(code));
        // The anul column is Null for a live type and holds a time for a cancelled one, which is
        // why now() and Null go in unquoted. perPoint lands in emis_tcm; a value of 1 makes the
        // form show Emis_frm once the type is chosen.
        run(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, anul) values "
                           "(%1, %2, %3, %4, %5)")
                .arg(Lite_txt(code), Lite_txt(name), Lite_txt(area), QString::number(perPoint),
                     cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
        // The insert doesn't supply tcom_rgt, so the key is read back. Tests store it in the
        // area's tcom_rgt_habi to make this type the default.
        return q(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=") + Lite_txt(code)).toInt();
    }
    // Opens a code as the menu does and returns its form, or null when none is found under the key
    // or it isn't a FrmGENE. Callers assert on the result before using it. A non-empty autoAction
    // asks the form to start that action by itself.
    FrmGENE* open(const char* code, const QString& autoAction = QString())
    {
        Abre_prs(QLatin1String(code), false, autoAction);
        pump();
        // Codes that share a menu entry keep their form under the entry's code.
        static const QHash<QString, QString> shared = {{"KK", "JK"},     {"NE", "NC"},   {"RCAB", "NC"},
                                                       {"RCAF", "RCAE"}, {"RGAA", "NG"}, {"RGACA", "JK"}};
        // Codes outside the table are looked up under themselves: "NE" becomes "NC", while "RAAA"
        // stays "RAAA". A new code that shares a menu entry needs a pair above, or its form won't
        // be found here.
        const QString c = QLatin1String(code);
        return qobject_cast<FrmGENE*>(documentForm(shared.value(c, c)));
    }
    static bool enabled(Form* f, const QString& word) { return f->Comm_bar()->isEnabled(word); }
};

TEST_F(DocumentForm, EveryMenuCodeOpensItsAreaUnderItsProcess)
{
    for (const Opening& o : openings()) {
        FrmGENE* f = open(o.code);
        ASSERT_TRUE(f) << o.code;
        EXPECT_EQ(find<QLabel>(f, "Atcm_fij")->text(), QLatin1String(o.area)) << o.code;
        EXPECT_EQ(f->process(), QLatin1String(o.process)) << o.code;
        EXPECT_TRUE(f->configured()) << o.code;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("AREA %1 (%2)").arg(QLatin1String(o.area), par().Base_par))
            << o.code;
        EXPECT_TRUE(f->atRest()) << o.code;
        // Each form is closed and the events pumped before the next code. RCAB, NC and NE are all
        // looked up under NC, so a form left open could be mistaken for the next one.
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(DocumentForm, TheAreaWrittenLoadsItsTypesAndItsGrantedReports)
{
    // Four types for four cases: FCB goes in before FCA to show that the combo sorts by code, FCX
    // is cancelled, and FCC belongs to another area. Two items must remain, FCA and then FCB.
    docType(QStringLiteral("MNV"), QStringLiteral("FCB"), QStringLiteral("FACTURA B"));
    docType(QStringLiteral("MNV"), QStringLiteral("FCA"), QStringLiteral("FACTURA A"));
    docType(QStringLiteral("MNV"), QStringLiteral("FCX"), QStringLiteral("ANULADA"), true);
    docType(QStringLiteral("MNC"), QStringLiteral("FCC"), QStringLiteral("COMPRA"));
    // Both tables are emptied so that the expected count depends on nothing but the rows written
    // here.
    run(QStringLiteral("delete from [INFORMES_PRIN]"));
    run(QStringLiteral("delete from [INFORMES_USUA]"));
    run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf) values ('I001', 'VENTAS DEL MES'), "
                       "('I002', 'OTRO'), ('I003', 'ANULADO')"));
    run(QStringLiteral("update [INFORMES_PRIN] set anul=now() where info_inf='I003'"));
    // All three reports are attached to the area, so what separates them is the grant and the
    // cancellation: I001 passes both, I002 is granted to another group, and I003 is granted but
    // cancelled.
    run(QStringLiteral("insert into [AREATCOM_INFO] (atcm_ati, info_ati) values ('MNV', 'I001'), ('MNV', 'I002'), "
                       "('MNV', 'I003')"));
    // Granted to the user's work group only; I002 to nobody the user is.
    fixture::group(QStringLiteral("CAJA"));
    run(QStringLiteral("update [USUARIOS_PRIN] set usua_usu_grup='CAJA' where usua_usu='ADMIN'"));
    run(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ('I001', 'CAJA'), ('I002', 'OTRO'), "
                       "('I003', 'CAJA')"));

    FrmGENE* f = open("RAAA");
    ASSERT_TRUE(f);
    auto* types = combo(f, "Txxx_cbx");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemData(0, ComboRole::Code).toString(), QStringLiteral("FCA"));
    EXPECT_TRUE(types->itemText(0).startsWith(QStringLiteral("FCA  FACTURA A")));
    EXPECT_EQ(types->itemData(1, ComboRole::Code).toString(), QStringLiteral("FCB"));
    // The area has no default type here, so the list is loaded with nothing selected.
    EXPECT_EQ(types->currentIndex(), -1);

    auto* reports = find<QTreeWidget>(f, "Info_lvw");
    ASSERT_EQ(reports->topLevelItemCount(), 1);
    EXPECT_EQ(reports->topLevelItem(0)->text(0), QStringLiteral("I001"));
    EXPECT_EQ(reports->topLevelItem(0)->text(1), QStringLiteral("VENTAS DEL MES"));
    // isVisibleTo asks whether the frame would show if the form did, so the result doesn't depend
    // on the form being on screen.
    EXPECT_TRUE(find<QGroupBox>(f, "Info_frm")->isVisibleTo(f));
    // "Nuevo" clears the form but not the area's reports.
    choose(f, Act::Nuevo);
    EXPECT_EQ(reports->topLevelItemCount(), 1);

    // An opener may choose the type as soon as it wrote the area, before it shows the form.
    auto* opened = new FrmGENE;
    // Writing the area into the label is what loads the type combo, and it does so at once: no
    // events are pumped before the selection below. The form is never shown, so the test deletes
    // it itself.
    find<QLabel>(opened, "Atcm_fij")->setText(QStringLiteral("MNV"));
    Sele_cbx(combo(opened, "Txxx_cbx"), QStringLiteral("FCB"));
    EXPECT_EQ(Codi_cbx(combo(opened, "Txxx_cbx")).text(), QStringLiteral("FCB"));
    delete opened;

    // The purchases area has the single type FCC and no reports attached, so its reports frame
    // must be hidden.
    FrmGENE* other = open("RCAA");
    ASSERT_TRUE(other);
    EXPECT_EQ(combo(other, "Txxx_cbx")->count(), 1);
    EXPECT_FALSE(find<QGroupBox>(other, "Info_frm")->isVisibleTo(other));
}

TEST_F(DocumentForm, TheAreaShapesActionsTabsFramesAndCombos)
{
    // The switch must be on before the form opens, since it decides together with the area's CON
    // entry whether the accounting tab shows.
    inicio().Cont_par = true;
    area(QStringLiteral("MNV"), QStringLiteral("VENTAS"), QStringLiteral("NUEVO,VER,"), QStringLiteral("VAL,CON,DAT,"),
         QStringLiteral("CLI"), QStringLiteral("TIP,NUM,ENT,"));
    // The values cover 1, 0 and Null: a frame flag left Null hides its frame just as 0 does. This
    // runs after area(), which would otherwise discard it.
    flags(QStringLiteral("MNV"), QStringLiteral("list_ato_visi=1, merc_ato_visi=0, tran_ato_visi=Null, "
                                                "alma_ato_prin_visi=1, alma_ato_secu_visi=0, prom_ato_visi=0"));
    FrmGENE* f = open("RAAA");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("VENTAS (") + par().Base_par + QLatin1Char(')'));
    EXPECT_EQ(find<QLabel>(f, "Pant_fij")->text(), QStringLiteral("VAL,CON,DAT,"));
    EXPECT_EQ(find<QLabel>(f, "Clav_fij_form")->text(), QStringLiteral("TIP,NUM,ENT,"));
    EXPECT_TRUE(enabled(f, Act::Nuevo));
    EXPECT_TRUE(enabled(f, Act::Ver));
    // The first three are missing from the area's list; Aceptar is off because no action has been
    // set yet.
    for (const QString& w : QStringList{Act::Abrir, Act::Anular, Act::Imprimir, Act::Aceptar})
        EXPECT_FALSE(enabled(f, w)) << w.toStdString();

    auto* tabs = find<QTabWidget>(f, "Detalle");
    // Expected visibility by tab position. The area's three entries open positions 1, 3 and 4, the
    // last being the accounting tab, whatever order the list names them in.
    const QList<bool> shown = {false, true, false, true, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs->isTabVisible(i), shown[i]) << i;
    EXPECT_EQ(box(f, "Cont_trb_infl")->text(), QStringLiteral("1"));
    EXPECT_TRUE(find<QWidget>(f, "Enti_frm")->isVisibleTo(f));

    // isHidden reads the frame's own flag, so these checks hold even for a frame whose parent
    // isn't showing.
    EXPECT_FALSE(find<QWidget>(f, "List_frm")->isHidden());
    EXPECT_EQ(Text_cbx(combo(f, "List_cbx")), QStringLiteral("<NINGUNA>"));
    EXPECT_TRUE(find<QWidget>(f, "Merc_frm")->isHidden());
    EXPECT_TRUE(find<QWidget>(f, "Tran_frm")->isHidden());
    EXPECT_FALSE(find<QWidget>(f, "Alma_frm_prin")->isHidden());
    EXPECT_TRUE(find<QWidget>(f, "Alma_frm_secu")->isHidden());
    // The promotion frame keeps its place; its combo is filled only under its flag.
    EXPECT_FALSE(find<QWidget>(f, "Prom_frm")->isHidden());
    EXPECT_EQ(combo(f, "Prom_cbx")->count(), 0);
    // Filled at load for every area; only the state ends with its blank item chosen.
    EXPECT_EQ(Text_cbx(combo(f, "Ecmp_cbx")), QStringLiteral("<NINGUNO>"));
    EXPECT_EQ(combo(f, "Merc_cbx")->currentIndex(), -1);
    EXPECT_FALSE(find<QRadioButton>(f, "Cierre")->isChecked());

    // The accounting switch off hides the accounting tab whatever the area says.
    inicio().Cont_par = false;
    // The first form is still open; a second one is needed because the switch is read while a form
    // configures itself.
    FrmGENE* off = open("RAAA");
    ASSERT_TRUE(off);
    EXPECT_FALSE(find<QTabWidget>(off, "Detalle")->isTabVisible(4));
    EXPECT_EQ(box(off, "Cont_trb_infl")->text(), QStringLiteral("0"));
}

TEST_F(DocumentForm, AnAreaWithoutItsConfigurationRowIsRefusedAndTheFormUnloaded)
{
    run(QStringLiteral("delete from [AREATCOM_OBJE] where atcm_ato='COV'"));
    // The expected message has to be scripted before the opening, because the refusal is shown
    // while the form loads.
    scriptedUi().expect(QStringLiteral("Área de Tipo de Comprobante No Definida (COV)!!"));
    Abre_prs(QStringLiteral("RBAA"));
    pump();
    // The refused form may be destroyed while events are pumped. QPointer turns null in that case,
    // where a plain pointer would dangle in the checks below.
    QPointer<Form> f = documentForm(QStringLiteral("RBAA"));
    pump();
    EXPECT_TRUE(!f || !f->isVisible());
    if (f) {
        EXPECT_FALSE(qobject_cast<FrmGENE*>(f.data())->configured());
    }
}

TEST_F(DocumentForm, AnAutomaticActionSetsItselfAndClosesAfterOneConfirmation)
{
    area(QStringLiteral("MNV"), QStringLiteral("VENTAS"), AllActions, QStringLiteral("ART,"), QStringLiteral("CLI"));
    const int type = docType(QStringLiteral("MNV"), QStringLiteral("FCA"), QStringLiteral("FACTURA A"));
    // The default type is stored by key, not by code, and is what lets the automatic action fill
    // in FCA by itself.
    run(QStringLiteral("update [AREATCOM_PRIN] set tcom_rgt_habi=%1 where atcm_atc='MNV'").arg(type));

    FrmGENE* view = open("RAAA", Act::Ver);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->action(), QStringLiteral("Ver"));
    EXPECT_TRUE(view->windowTitle().endsWith(QStringLiteral("  [Ver]")));
    // Cierre checked is the mark that the form closes after one confirmation; it stays unchecked
    // when the form is opened without an automatic action.
    EXPECT_TRUE(find<QRadioButton>(view, "Cierre")->isChecked());
    EXPECT_TRUE(enabled(view, Act::Ver));
    EXPECT_FALSE(enabled(view, Act::Aceptar));
    EXPECT_FALSE(enabled(view, Act::Nuevo));
    EXPECT_EQ(box(view, "Tent_trb")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(Codi_cbx(combo(view, "Txxx_cbx")).text(), QStringLiteral("FCA"));

    FrmGENE* fresh = open("RAAA", Act::Nuevo);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(enabled(fresh, Act::Aceptar));
    EXPECT_FALSE(enabled(fresh, Act::Abrir));
    // With a new document started automatically, the entity, type and point boxes are locked,
    // while the number stays open for input.
    EXPECT_FALSE(box(fresh, "Enti_trb")->isEnabled());
    EXPECT_FALSE(combo(fresh, "Txxx_cbx")->isEnabled());
    EXPECT_FALSE(box(fresh, "Emis_trb")->isEnabled());
    EXPECT_TRUE(box(fresh, "Nume_trb")->isEnabled());

    // Another marker starts nothing and leaves the form open after a confirmation.
    auto* related = new FrmGENE;
    find<QLabel>(related, "Atcm_fij")->setText(QStringLiteral("MNV"));
    // The marker goes on the command bar's tag before the form is shown, since showing it is when
    // the tag is acted on. A RELA marker isn't unwrapped as AUTO is: action() returns it whole and
    // the bar stays as it is with no action.
    related->Comm_bar()->setTag(QStringLiteral("RELA(Nuevo)"));
    Most_frm(related, QStringLiteral("0"), QString(), false, QString());
    pump();
    EXPECT_TRUE(related->configured());
    EXPECT_EQ(related->action(), QStringLiteral("RELA(Nuevo)"));
    EXPECT_FALSE(find<QRadioButton>(related, "Cierre")->isChecked());
    EXPECT_TRUE(enabled(related, Act::Nuevo));
}

// An opener's automatic action is the user's only when his rights hold it: a user with none is
// refused it on every document code, the form left at rest with nothing to accept; the right on
// the process, his own or his group's, gives it.
TEST_F(DocumentForm, AnAutomaticActionNeedsTheUsersRightOnEveryDocumentCode)
{
    fixture::group(QStringLiteral("MOSTR"));
    // The user has no rights of his own and his group has none yet, so each of the 26 codes is
    // refused for each of the three actions, 78 openings in all.
    logIn(QStringLiteral("SINDER"), QStringLiteral("6"), QStringLiteral("MOSTR"));
    for (const Opening& o : openings())
        for (const QString& action : {QString(Act::Nuevo), QString(Act::Ver), QString(Act::Abrir)}) {
            // One message is scripted per opening, and allShown() below then proves that this
            // opening was refused rather than silently ignored.
            scriptedUi().expect(QStringLiteral("Usted No Dispone de Dicha Acción !!!"));
            FrmGENE* f = open(o.code, action);
            ASSERT_TRUE(f) << o.code;
            EXPECT_TRUE(scriptedUi().allShown()) << o.code << " " << action.toStdString();
            EXPECT_TRUE(f->atRest()) << o.code << " " << action.toStdString();
            // Command bar positions count from 1, so the loop includes count() itself.
            for (int i = 1; i <= f->Comm_bar()->count(); ++i)
                EXPECT_FALSE(f->Comm_bar()->isEnabled(i)) << o.code << " " << f->Comm_bar()->word(i).toStdString();
            f->Cier_frm(CloseReason::Program);
            pump();
        }

    // The group's right to a new sale: the sale starts by itself, the other documents stay refused.
    run(QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) values ('FRMVENT', 'MOSTR', "
                       "'Nuevo,')"));
    FrmGENE* sale = open("RAAA", Act::Nuevo);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(enabled(sale, Act::Aceptar));
    sale->Cier_frm(CloseReason::Program);
    pump();
    scriptedUi().expect(QStringLiteral("Usted No Dispone de Dicha Acción !!!"));
    FrmGENE* receipt = open("RBAA", Act::Nuevo);
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(receipt->atRest());
    EXPECT_FALSE(enabled(receipt, Act::Aceptar));
}

TEST_F(DocumentForm, SettingAnActionProposesTheAreaDefaultsAndEachInstanceKeepsItsOwn)
{
    area(QStringLiteral("MNV"), QStringLiteral("VENTAS"), AllActions, QStringLiteral("ART,"), QStringLiteral("CLI"));
    // The last argument puts 1 in emis_tcm, which is what makes Emis_frm appear when this type is
    // proposed.
    const int type = docType(QStringLiteral("MNV"), QStringLiteral("FCA"), QStringLiteral("FACTURA A"), false, 1);
    run(QStringLiteral("update [AREATCOM_PRIN] set tcom_rgt_habi=%1 where atcm_atc='MNV'").arg(type));

    FrmGENE* first = open("RAAA");
    FrmGENE* second = open("RAAA");
    ASSERT_TRUE(first && second);
    // Opening the same code twice must give two forms; the checks on the second would mean nothing
    // if both pointers named one.
    ASSERT_NE(first, second);
    choose(first, Act::Nuevo);
    EXPECT_EQ(first->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(first, "Tent_trb")->text(), QStringLiteral("CLI"));
    EXPECT_EQ(Codi_cbx(combo(first, "Txxx_cbx")).text(), QStringLiteral("FCA"));
    EXPECT_EQ(box(first, "Tcom_rgx")->text(), QString::number(type));
    EXPECT_TRUE(find<QWidget>(first, "Emis_frm")->isVisibleTo(first));
    EXPECT_TRUE(first->Inicial_frm()->isEnabled());

    // The action on the first form must not leak into the second: its entity type stays empty and
    // its initial frame stays disabled until it gets an action of its own.
    EXPECT_TRUE(second->atRest());
    EXPECT_TRUE(box(second, "Tent_trb")->text().isEmpty());
    EXPECT_FALSE(second->Inicial_frm()->isEnabled());
    EXPECT_FALSE(find<QWidget>(second, "Emis_frm")->isVisibleTo(second));
    // A click on the background with no action asks for one.
    scriptedUi().expect(QStringLiteral("Recurra a la Barra de Comandos, e Indique la Acción a Realizar !!"));
    second->Ente_dat();
}

// The column layouts the sections share: counts and hidden columns as the lists and grids have them.
TEST(DocumentColumns, LayoutsHaveTheirColumnsAndHiddenOnes)
{
    // Expected shape of one layout: its heading string, the number of columns, and the positions
    // whose width is 0, which is how a layout hides a column.
    struct Case {
        const char* headings;
        int count;
        QList<int> hidden;
    };
    const QList<Case> cases = {
        {doccolumns::headings("Arti_hoj_comp"), ArtiCol::Count, {}},
        {doccolumns::headings("Apli_lvw"), 14, {3, 9, 10, 11}},
        {doccolumns::headings("Mens_lvw"), 7, {0, 3, 4, 5, 6}},
        {doccolumns::headings("Cuen_lvw"), 11, {0, 1}},
        {doccolumns::headings("Egen_lvw"), 7, {0, 2}},
        {doccolumns::headings("Tgen_lvw"), 7, {0, 2}},
        {doccolumns::headings("Core_lvw"), 3, {0}},
        {doccolumns::headings("Info_lvw"), 2, {0}},
        {doccolumns::headings("Valo_lvw"), 19, {}},
        {doccolumns::headings("Rela_lvw"), 10, {}},
    };
    for (const Case& c : cases) {
        const QList<ColumnSpec> columns = Pars_col(QString::fromUtf8(c.headings));
        // A fatal check, since the size has to match before the positions are compared.
        ASSERT_EQ(columns.size(), c.count) << c.headings;
        // Compared in both directions, so a column that becomes hidden fails just as one that
        // becomes visible does.
        for (int i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].twips == 0, c.hidden.contains(i)) << c.headings << " column " << i;
    }
    const QList<ColumnSpec> taxes = Pars_col(QString::fromUtf8(doccolumns::headings("Impu_lvw")));
    EXPECT_EQ(taxes[0].twips, 315);
    const QList<ColumnSpec> related = Pars_col(QString::fromUtf8(doccolumns::headings("Rela_lvw")));
    EXPECT_EQ(related[4].key, QStringLiteral("Clas."));
    EXPECT_EQ(related[4].twips, 550);
    EXPECT_EQ(related[9].twips, 220);
    EXPECT_EQ(Pars_col(QString::fromUtf8(doccolumns::headings("Auto_lvw")))[1].twips, 1045);
    // Ties the ArtiCol enumeration to the heading order: inserting a column without updating the
    // enumeration would move this heading away from its index.
    EXPECT_EQ(Pars_col(QString::fromUtf8(doccolumns::headings("Arti_hoj_comp")))[ArtiCol::Batches].heading,
              QStringLiteral("Trazabilidad"));
}

TEST(DocumentArea, HeaderDataValuesAndTheAutomaticAction)
{
    struct Text {
        const char* typed;
        const char* clearing;
    };
    // Clea_val rounds down to a multiple of 24: 50 gives 48 and 23 gives 0, while 48 is kept. Down
    // means towards minus infinity, so -1 gives -24 and not 0.
    for (const Text& t : QList<Text>{{"50", "48"}, {"23", "0"}, {"-1", "-24"}, {"0", "0"}, {"48", "48"}})
        EXPECT_EQ(docarea::Clea_val(*Decimal::parse(QString::fromLatin1(t.typed))), QLatin1String(t.clearing))
            << t.typed;
    // Values above 100 are cut to 100, but negative ones pass through unchanged. The text has two
    // decimals and a decimal comma.
    EXPECT_EQ(docarea::Desc_val(Decimal(150)), QStringLiteral("100,00"));
    EXPECT_EQ(docarea::Desc_val(*Decimal::parse(QStringLiteral("12.5"))), QStringLiteral("12,50"));
    EXPECT_EQ(docarea::Desc_val(Decimal(-5)), QStringLiteral("-5,00"));

    // Only the AUTO wrapper yields an action; another marker gives an empty string, which means
    // nothing to start.
    EXPECT_EQ(docarea::autoAction(QStringLiteral("AUTO(Ver)")), QStringLiteral("Ver"));
    EXPECT_EQ(docarea::autoAction(QStringLiteral("AUTO(Nuevo)")), QStringLiteral("Nuevo"));
    EXPECT_EQ(docarea::autoAction(QStringLiteral("RELA(Nuevo)")), QString());
    // The comparison ignores case, so the action word matches the area's upper-case list. An empty
    // list allows nothing.
    EXPECT_TRUE(docarea::allows(QStringLiteral("NUEVO,VISTAPRELIMINAR,"), QStringLiteral("VistaPreliminar")));
    EXPECT_FALSE(docarea::allows(QString(), QStringLiteral("Nuevo")));

    // The key joins type, number, point and entity without separators. The entity C0001 takes part
    // just when the area's keys hold ENT, so the second call drops it although it is passed.
    EXPECT_EQ(docarea::Comp_com("FCA", "00000012", "0001", "C0001", "TIP,NUM,ENT,"), "FCA000000120001C0001");
    EXPECT_EQ(docarea::Comp_com("FCA", "00000012", "", "C0001", "TIP,NUM,"), "FCA00000012");
}

TEST(DocumentArea, HiddenFieldsOfThePanelsSecondRowCloseTheirGaps)
{
    // Each left edge is the previous one plus its width plus the gap of 90, for example 105 + 1170
    // + 90 = 1365, so with nothing hidden the row comes back unchanged.
    const QList<int> lefts = {105, 1365, 3255, 4200, 5460, 8085};
    const QList<int> widths = {1170, 1800, 855, 1170, 2535, 2115};
    // The identifier hidden: every later frame moves left by 1170 + 90.
    EXPECT_EQ(docarea::Pack_row(lefts, widths, {false, true, true, true, true, true}, 90),
              (QList<int>{105, 105, 1995, 2940, 4200, 6825}));
    EXPECT_EQ(docarea::Pack_row(lefts, widths, {true, true, true, true, true, true}, 90), lefts);
    // Hiding the second and fourth frames adds up: the third moves left by 1800 + 90 = 1890, from
    // 3255 to 1365, and the fifth by a further 1170 + 90, from 5460 to 2310. A hidden frame gets
    // the same left edge as the next visible one.
    EXPECT_EQ(docarea::Pack_row(lefts, widths, {true, false, true, false, true, true}, 90),
              (QList<int>{105, 1365, 1365, 2310, 2310, 4935}));
}

} // namespace
} // namespace velmor::test
