// The document form's frame on an open form: its design state, the keys of its detail lists and
// entry panels, its header data fields and its related reports.
#include "admin/dispatch.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/recordsides.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"
#include "support/fixtures.h"
#include "support/masterform.h"
#include "support/scriptedui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Drives an opened document form from outside, sending it focus and key events and then reading
// its widgets. SetUp writes the area 'MNV' and its visibility flags to the database, and open()
// brings up the form that works from them. Where a section's control would take part, a test
// renames it and puts its own list, toolbar or panel under the expected name, so the frame's rules
// act on something the test can inspect. Such replacements must be in place before the event that
// needs them, and scripted answers before the step that asks.
class GeneFrame : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"AREATCOM_INFO", "AREATCOM_OBJE", "AREATCOM_PRIN"});
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, acci_atc, pant_atc, clav_atc) values "
                           "('MNV', 'VENTAS', 'NUEVO,ABRIR,VER,', 'ART,VAL,VEN,DAT,', 'TIP,NUM,')"));
        // The detail row is added only when the area has none, so an existing one is not
        // duplicated. The update that follows would change nothing, and report nothing, without a
        // row to match.
        if (q(QStringLiteral("select count(*) from [AREATCOM_OBJE] where atcm_ato='MNV'")) == "0")
            run(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) values ('MNV')"));
        run(QStringLiteral("update [AREATCOM_OBJE] set list_ato_visi=1, clea_ato_visi=1 where atcm_ato='MNV'"));
    }
    // Opens by process code, lets the queued events run and then looks the form up. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value, so each caller
    // has to assert the pointer itself before using it.
    FrmGENE* open()
    {
        Abre_prs(QStringLiteral("RAAA"));
        pump();
        auto* f = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
        EXPECT_TRUE(f);
        return f;
    }
    // The field is left as when the user tabs out of it.
    static void leave(QWidget* w)
    {
        // sendEvent returns only after the handlers have run, so the result can be read on the
        // next line. The real focus does not move, and the widget need not have held it.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
    // Gives the widget the focus and then delivers a key press without a release. Qt offers a
    // press the widget ignores to its parents in turn, so a key sent to a field can also be
    // answered further up.
    static void press(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        w->setFocus(Qt::OtherFocusReason);
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(w, &e);
    }
    // Takes a section's control of the name out of the way, so that the test's own stands for it.
    static void replace(QWidget* form, const QString& name)
    {
        // Each pass renames the widget it found, which is what ends the loop, and repeating it
        // catches several controls with one name. "Arti_bar" becomes "Arti_bar_seccion": the
        // control lives on, but a search by the old name no longer reaches it.
        while (QWidget* w = form->findChild<QWidget*>(name))
            w->setObjectName(name + QStringLiteral("_seccion"));
    }
    // A list of a section, as the section will build it, for the frame's rules on it.
    static QTreeWidget* list(QWidget* parent, const char* name, int rows)
    {
        // The renaming starts from the parent's window, so a control of that name on another tab
        // is covered too. It has to precede Ctrl_new, or the new list would be renamed along with
        // the rest.
        replace(parent->window(), QLatin1String(name));
        auto* l = Ctrl_new<QTreeWidget>(parent, QLatin1String(name));
        for (int i = 0; i < rows; ++i)
            Agre_lvw(l, {QStringLiteral("row")});
        return l;
    }
};

TEST_F(GeneFrame, TheDesignStateIsWhatTheOpenersAndModulesRelyOn)
{
    FrmGENE* f = open();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Datos()->isEnabled());
    EXPECT_FALSE(f->Inicial_frm()->isEnabled());
    for (const char* hidden : {"Para_frm", "Tcom_rgx", "Comp_rgx", "Enti_rgx", "Tart_trb", "Arti_trb", "Argt_trb",
                               "Nomb_trb_arti", "Exis_trb", "Estr_trb_arti", "Dife_trb_arti", "Enti_trb_arti",
                               "Rela_trb_obli", "Lisc_cbx", "Cont_trb_infl", "Ccte_trb", "Tipo_trb_mval"}) {
        // Asserting the lookup first stops the test with the name of a missing control. The next
        // check uses isHidden, which tells whether the control itself was hidden; isVisible would
        // also be false for a control that merely sits on a tab not shown.
        ASSERT_TRUE(f->findChild<QWidget*>(QLatin1String(hidden))) << hidden;
        EXPECT_TRUE(find<QWidget>(f, hidden)->isHidden()) << hidden;
    }
    for (const char* disabled : {"Nomb_trb_enti", "Subt_trb", "Desc_trb", "Tota_trb", "Auto_trb", "Proc_trb_cntr",
                                 "Proc_trb_inic", "Proc_trb_fina"})
        EXPECT_FALSE(find<QWidget>(f, disabled)->isEnabled()) << disabled;
    EXPECT_EQ(find<QGroupBox>(f, "Tcom_frm")->title(), QStringLiteral("Tipo de Comprobante"));
    EXPECT_EQ(find<QGroupBox>(f, "Acep_frm")->title(), QStringLiteral("Procesos en la Aceptación"));
    EXPECT_EQ(find<QGroupBox>(f, "Alma_frm_prin")->title(), QStringLiteral("Almacenes"));
    EXPECT_EQ(find<QCheckBox>(f, "Prec_trb_Actu")->text(), QStringLiteral("Act. Prec."));
    EXPECT_EQ(find<QPushButton>(f, "Info_acc_nok")->text(), QStringLiteral("X"));
    EXPECT_EQ(find<QLabel>(f, "Sucu_fij")->text(), inicio().Sucu_par);
    EXPECT_EQ(find<QTreeWidget>(f, "Info_lvw")->toolTip(), QStringLiteral("Doble Clic para Visualizar Informe"));
    // The lists of the frame take their layouts at load.
    EXPECT_EQ(find<QTreeWidget>(f, "Core_lvw")->columnCount(), 3);
    EXPECT_EQ(find<QTreeWidget>(f, "Auto_lvw")->columnCount(), 2);
    // The key block is walked in its order.
    EXPECT_EQ(box(f, "Tent_trb")->nextInFocusChain(), box(f, "Enti_trb"));
    // The area's acci_atc names only NUEVO, ABRIR and VER, yet all fourteen entries are expected,
    // so words() gives the whole bar and not just what the area allows. The empty strings hold
    // their places in the order, which the comparison checks as well.
    EXPECT_EQ(f->Comm_bar()->words(),
              (QStringList{"Nuevo", "Abrir", "Autorizar", "Ver", "", "Anular", "Eliminar", "", "Imprimir",
                           "VistaPreliminar", "Enviar", "Exportar", "", "Aceptar"}));
}

TEST_F(GeneFrame, CtrlLettersRunTheListCommandsAndEscClosesTheOpenPanel)
{
    FrmGENE* f = open();
    ASSERT_TRUE(f);
    for (const char* name : {"Arti_bar", "Valo_bar", "Valo_frm_comp", "Apli_frm_comp", "Arti_act", "Arti_acc_nok"})
        replace(f, QLatin1String(name));
    QStringList ran;
    // The prefix records which bar received the command. Both bars have a "Nuevo", so the word
    // alone would not show that the current tab picked the right one.
    Tool_new(f->Detalle_page(0), QStringLiteral("Arti_bar"), {"Nuevo", "Insertar", "Abrir", "Eliminar"},
             [&ran](const QString& w) { ran << QStringLiteral("arti:") + w; });
    Tool_new(f->Detalle_page(1), QStringLiteral("Valo_bar"), {"Nuevo", "Abrir", "Eliminar"},
             [&ran](const QString& w) { ran << QStringLiteral("valo:") + w; });
    auto* values = Ctrl_new<QGroupBox>(f->Detalle_page(1), QStringLiteral("Valo_frm_comp"));
    values->show();
    auto* panel = Ctrl_new<QGroupBox>(f->Detalle_page(0), QStringLiteral("Arti_act"));
    auto* cancel = new QPushButton(QStringLiteral("X"), panel);
    cancel->setObjectName(QStringLiteral("Arti_acc_nok"));
    QObject::connect(cancel, &QPushButton::clicked, panel, &QWidget::hide);
    auto* date = find<QDateEdit>(f, "Fech_trb");

    // With the data frame disabled no shortcut runs.
    press(date, Qt::Key_N, Qt::ControlModifier);
    // Both bars are already in place here, so an empty list means the shortcut was held back and
    // not that it had no command to run.
    EXPECT_TRUE(ran.isEmpty());

    choose(f, Act::Nuevo);
    f->Datos()->setEnabled(true);
    auto* tabs = find<QTabWidget>(f, "Detalle");
    tabs->setCurrentIndex(0);
    press(date, Qt::Key_N, Qt::ControlModifier);
    press(date, Qt::Key_I, Qt::ControlModifier);
    press(date, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    tabs->setCurrentIndex(1);
    press(date, Qt::Key_I, Qt::ControlModifier);
    press(date, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList{"arti:Nuevo", "arti:Insertar", "valo:Eliminar"}));

    // Esc on an open article line cancels it and keeps the form and its action.
    tabs->setCurrentIndex(0);
    panel->show();
    press(date, Qt::Key_Escape);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

TEST_F(GeneFrame, HeaderDataFieldsReactWhenLeftOrChosen)
{
    run(QStringLiteral("delete from [FIDELIZA_PRIN]"));
    run(QStringLiteral("insert into [FIDELIZA_PRIN] (fide_fid, nomb_fid) values ('T100', 'TARJETA')"));
    // With the users' rows emptied, the two lists differ only in rest_lis: L1 with 0 turns out to
    // be updatable by this user and L2 with 1 not.
    run(QStringLiteral("delete from [LISTPREC_USUA]"));
    run(QStringLiteral("delete from [LISTPREC_PRIN]"));
    run(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, rest_lis) values ('L1', 'LIBRE', 0), "
                       "('L2', 'RESERVADA', 1)"));
    FrmGENE* f = open();
    ASSERT_TRUE(f);
    choose(f, Act::Nuevo);
    f->Datos()->setEnabled(true);

    struct Clearing {
        const char* typed;
        const char* shown;
    };
    // The clearing is brought down to a multiple of 24. 50 gives 48 and 23 gives 0; -1 gives -24
    // and not 0, so the rounding goes downwards and not towards zero.
    for (const Clearing& c : QList<Clearing>{{"50", "48"}, {"23", "0"}, {"-1", "-24"}}) {
        box(f, "Clea_trb")->setText(QLatin1String(c.typed));
        leave(box(f, "Clea_trb"));
        EXPECT_EQ(box(f, "Clea_trb")->text(), QLatin1String(c.shown)) << c.typed;
    }

    // The discount is capped and the value detail proposed again.
    QTreeWidget* detail = list(f->Detalle_page(2), "Vaco_lvw", 2);
    box(f, "Desc_trb_porc")->setText(QStringLiteral("150"));
    leave(box(f, "Desc_trb_porc"));
    EXPECT_EQ(box(f, "Desc_trb_porc")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(detail->topLevelItemCount(), 0);

    // A card is kept as stored, an unknown one removed; the code travels as a parameter.
    box(f, "Fide_trb")->setText(QStringLiteral("T100"));
    leave(box(f, "Fide_trb"));
    EXPECT_EQ(box(f, "Fide_trb")->text(), QStringLiteral("T100"));
    box(f, "Fide_trb")->setText(QStringLiteral("X' or '1'='1"));
    leave(box(f, "Fide_trb"));
    EXPECT_TRUE(box(f, "Fide_trb")->text().isEmpty());

    // A cash box chosen empties the values entered.
    QTreeWidget* values = list(f->Detalle_page(1), "Valo_lvw", 1);
    // The discount step emptied this list, so it gets a row again; without one the check after the
    // cash box is chosen would pass with nothing having happened.
    Agre_lvw(detail, {QStringLiteral("row")});
    auto* cash = combo(f, "Caja_cbx_prin");
    Agre_cbx(cash, QStringLiteral("CAJA 1"), QStringLiteral("1"));
    cash->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to set the form's handler going.
    emit cash->activated(0);
    EXPECT_EQ(values->topLevelItemCount(), 0);
    EXPECT_EQ(detail->topLevelItemCount(), 0);

    // The price update is offered only on a list the user may update.
    auto* lists = combo(f, "List_cbx");
    auto* update = find<QCheckBox>(f, "Prec_trb_Actu");
    // The combo is selected by the generated list_rgt, not by the code 'L2', so the key is read
    // back from the table.
    Sele_cbx(lists, q(QStringLiteral("select list_rgt from [LISTPREC_PRIN] where list_lis='L2'")));
    // Ticked beforehand, so that the step has to untick the box as well as disable it.
    update->setChecked(true);
    emit lists->activated(lists->currentIndex());
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(update->isChecked());
    Sele_cbx(lists, q(QStringLiteral("select list_rgt from [LISTPREC_PRIN] where list_lis='L1'")));
    emit lists->activated(lists->currentIndex());
    EXPECT_TRUE(update->isEnabled());

    // An empty list of later documents says so.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(find<QTreeWidget>(f, "Core_lvw"), Qt::Key_Return);
}

TEST_F(GeneFrame, AReportRunsOnTheArticleTheEntityAndTheSavedDocument)
{
    run(QStringLiteral("delete from [INFORMES_PRIN]"));
    run(QStringLiteral("delete from [INFORMES_USUA]"));
    // Three rows go together: the report, its link to the area and its grant to the user ADMIN.
    // They must exist before open(), since the report frame is expected to be showing as soon as
    // the form is up.
    run(QStringLiteral("insert into [INFORMES_PRIN] (info_inf, nomb_inf) values ('I001', 'VENTAS')"));
    run(QStringLiteral("insert into [AREATCOM_INFO] (atcm_ati, info_ati) values ('MNV', 'I001')"));
    run(QStringLiteral("insert into [INFORMES_USUA] (info_inu, usua_inu) values ('I001', 'ADMIN')"));
    QList<QList<int>> runs;
    QStringList reports;
    // The runner only records its arguments, in locals captured by reference. That is why it is
    // taken away again further down, before the results are compared and the locals go out of
    // scope.
    documents::setReportRunner([&](const QString& report, int article, int entity, int document) {
        reports << report;
        runs << QList<int>{article, entity, document};
    });
    FrmGENE* f = open();
    ASSERT_TRUE(f);
    ASSERT_TRUE(find<QGroupBox>(f, "Info_frm")->isVisibleTo(f));
    box(f, "Enti_rgx")->setText(QStringLiteral("7"));
    press(find<QTreeWidget>(f, "Info_lvw"), Qt::Key_Return);
    // Hidden by its button, the list still runs its report.
    find<QPushButton>(f, "Info_acc_nok")->click();
    EXPECT_TRUE(find<QGroupBox>(f, "Info_frm")->isHidden());
    f->Info_ver();
    documents::setReportRunner({});
    // One run comes from Return on the list and one from Info_ver() after the frame was hidden. In
    // the first, 7 is the entity key typed above, and the article and document are 0 because no
    // line is chosen and nothing is saved.
    EXPECT_EQ(reports, (QStringList{"I001", "I001"}));
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (QList<int>{0, 7, 0}));
}

// The article panel's fields and the related-documents columns, as the sections will build them,
// on a form opened as the openers do.
TEST_F(GeneFrame, TheAreaGovernsTheArticleFieldsAndTheWithholdingColumns)
{
    run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, acci_atc, pant_atc) values "
                       "('RTV', 'RETENCIONES', 'NUEVO,', 'ART,')"));
    if (q(QStringLiteral("select count(*) from [AREATCOM_OBJE] where atcm_ato='RTV'")) == "0")
        run(QStringLiteral("insert into [AREATCOM_OBJE] (atcm_ato) values ('RTV')"));
    // Each group of flags ends up on one control. The quantity is visible and obligatory but takes
    // neither focus nor changes, as box 4 shows; price and identifier are hidden, frames 5 and 6;
    // the notes are fully open, box 7; the account may be changed, box 17.
    run(QStringLiteral("update [AREATCOM_OBJE] set arti_ato_cant_visi=1, arti_ato_cant_foco=0, arti_ato_cant_modi=0, "
                       "arti_ato_cant_obli=1, arti_ato_prec_visi=0, arti_ato_iden_visi=0, arti_ato_obse_visi=1, "
                       "arti_ato_obse_foco=1, arti_ato_obse_modi=1, arti_ato_cuen_visi=1, arti_ato_cuen_modi=1 "
                       "where atcm_ato='RTV'"));
    // Built directly instead of through open(), because the test's controls and the area code have
    // to be on the form before Most_frm leads to its configuration. Controls added later would
    // miss the area's rules.
    auto* f = new FrmGENE;
    QWidget* page = f->Detalle_page(0);
    for (const char* name : {"Arti_hoj_comp", "Rela_lvw"})
        replace(f, QLatin1String(name));
    for (int i : {4, 5, 6, 7, 8, 9, 11, 13, 14, 17, 18}) {
        replace(f, QStringLiteral("Arti_frm(%1)").arg(i));
        replace(f, QStringLiteral("Arti_dat(%1)").arg(i));
        replace(f, QStringLiteral("Rela_frm(%1)").arg(i));
    }
    auto* grid = Ctrl_new<QTableWidget>(page, QStringLiteral("Arti_hoj_comp"));
    Form_hoj(grid, QString::fromUtf8(doccolumns::headings("Arti_hoj_comp")));
    for (int i : {4, 5, 6, 7, 13}) {
        auto* frame = Ctrl_new<QGroupBox>(page, QStringLiteral("Arti_frm(%1)").arg(i));
        // Frame 13 holds three boxes, 13, 14 and 17, while the others hold the box of their own
        // number. Box 17 therefore depends on frame 13 and has no frame of its own.
        for (int b : i == 13 ? QList<int>{13, 14, 17} : QList<int>{i})
            Hide_box(frame, QStringLiteral("Arti_dat(%1)").arg(b))->show();
    }
    auto* related = Ctrl_new<QTreeWidget>(f->Detalle_page(0), QStringLiteral("Rela_lvw"));
    Cols_lvw(related, QString::fromUtf8(doccolumns::headings("Rela_lvw")));
    for (int i : {4, 5, 6})
        Ctrl_new<QGroupBox>(page, QStringLiteral("Rela_frm(%1)").arg(i))->hide();
    find<QLabel>(f, "Atcm_fij")->setText(QStringLiteral("RTV"));
    Most_frm(f, QStringLiteral("RBAC"), QStringLiteral("FRMRETV"), false, QString());
    pump();
    ASSERT_TRUE(f->configured());

    EXPECT_FALSE(find<QWidget>(f, "Arti_frm(4)")->isHidden());
    // isEnabledTo leaves the state of the data frame itself out of account. With no action chosen
    // that frame may be disabled, and plain isEnabled would then be false for every box in it.
    EXPECT_FALSE(find<QWidget>(f, "Arti_dat(4)")->isEnabledTo(f->Datos()));
    EXPECT_EQ(find<QWidget>(f, "Arti_dat(4)")->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(find<QWidget>(f, "Arti_dat(4)")->property("CausesValidation").toBool());
    EXPECT_TRUE(find<QWidget>(f, "Arti_dat(7)")->isEnabledTo(f->Datos()));
    EXPECT_FALSE(find<QWidget>(f, "Arti_dat(7)")->property("CausesValidation").toBool());
    EXPECT_TRUE(find<QWidget>(f, "Arti_dat(17)")->isEnabledTo(f->Datos()));
    // A hidden price keeps its column; a hidden identifier takes its column with it.
    EXPECT_TRUE(find<QWidget>(f, "Arti_frm(5)")->isHidden());
    EXPECT_GT(columnTwips(grid, ArtiCol::Price), 0);
    EXPECT_TRUE(find<QWidget>(f, "Arti_frm(6)")->isHidden());
    EXPECT_EQ(columnTwips(grid, ArtiCol::Identifier), 0);
    EXPECT_GT(columnTwips(grid, ArtiCol::Notes), 0);

    // A withholding area shows what the others leave hidden.
    EXPECT_EQ(columnTwips(related, columnOfKey(related, QStringLiteral("Clas."))), 450);
    EXPECT_EQ(columnTwips(related, columnOfKey(related, QStringLiteral("Imp. Base"))), 1000);
    EXPECT_EQ(columnTwips(related, columnOfKey(related, QStringLiteral("Imp. Determ."))), 1000);
    for (int i : {4, 5, 6})
        EXPECT_FALSE(find<QWidget>(f, QStringLiteral("Rela_frm(%1)").arg(i).toUtf8().constData())->isHidden()) << i;
    f->Cier_frm(CloseReason::Program);
}

TEST_F(GeneFrame, ClosingANewDocumentAsksAndCancelKeepsIt)
{
    FrmGENE* f = open();
    ASSERT_TRUE(f);
    choose(f, Act::Nuevo);
    box(f, "Obse_trb")->setText(QStringLiteral("NOTA"));
    // The answer is scripted before the close because the question comes up inside Cier_frm.
    // Cancel makes it return false, and the typed note must still be there.
    scriptedUi().expect(QStringLiteral("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!"),
                        Answer::Cancel);
    EXPECT_FALSE(f->Cier_frm(CloseReason::User));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("NOTA"));
    // At rest nothing is asked.
    choose(f, Act::Ver);
    // No answer is scripted for this second close: under Ver it has to go through without a
    // question and return true.
    EXPECT_TRUE(f->Cier_frm(CloseReason::User));
}

} // namespace
} // namespace velmor::test
