// A surgery from its record through its authorisation, its "CIR" charges and its printed forms;
// the liquidated-charge guard over the record and the charges.
#include "framework/output.h"
#include "framework/templates.h"
#include "inpatient/surgery/logic/surgeries.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"
#include "support/masterform.h"
#include "support/scriptedseams.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace surgery {

// A role of the surgical team; returns its aqui_rgt.
inline int role(const QString& code, const QString& name, int order)
{
    // "returning" makes the insert answer with the key it generated, which Rspt_sql hands back as
    // text. The values go in through one arg() call, so a "%2" inside a code or a name is not
    // taken for a placeholder. The order is a bare number, and the printed team is sorted by it.
    return Rspt_sql(QStringLiteral("insert into [ACTIQUIR_PRIN] (aqui_aqr, nomb_aqr, oexh_aqr) values (%1, %2, %3) "
                                   "returning aqui_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), QString::number(order)))
        .toInt();
}

// A surgical-team member of the role; returns its equi_rgt.
inline int member(const QString& code, const QString& name, int role, bool cancelled = false)
{
    // The licence is derived from the code: member "2" gets "M2", which the printed sheet shows
    // beside the name. now() and Null are SQL words and go in unquoted, so "anul" holds either a
    // time or nothing.
    return Rspt_sql(QStringLiteral("insert into [EQUIQUIR_PRIN] (equi_eqr, nomb_eqr, matr_eqr, aqui_rgt, anul) "
                                   "values (%1, %2, %3, %4, %5) returning equi_rgt")
                        .arg(Lite_txt(code), Lite_txt(name), Lite_txt(QStringLiteral("M") + code),
                             QString::number(role), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
        .toInt();
}

// An open admission of the patient in the bed, as the admission save leaves it; returns inte_rgt.
inline int admission(int patient, const QString& number, int bed)
{
    // The admission's header comes first, because its detail and the patient's row both need the
    // key it returns.
    const int key = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values (%1, %2) "
                                            "returning inte_rgt")
                                 .arg(Lite_txt(number), QString::number(patient)))
                        .toInt();
    // The diagnosis stored here is the one the record form proposes as preoperative once the
    // patient is picked.
    Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, diag_itd_rtfs, fech_itd_inic, fech_itd_fina) "
                            "values (%1, 'APENDICITIS', '2027-01-10 08:00', '2027-01-15 08:00')")
                 .arg(key));
    // The patient's row points to the current admission and bed. The record form shows both from
    // here, and clearing the two columns is how a test discharges the patient.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1, plaz_rgt = %2 where paci_rgt = %3")
                 .arg(key)
                 .arg(bed)
                 .arg(patient));
    return key;
}

// A surgery as the record leaves it (no team); returns ciru_rgt.
inline int stored(const QString& number, int patient, const QString& modality, bool authorised)
{
    // No inte_rgt is stored, so the surgery has no admission even when its patient has one. State
    // 'P' is pending. An authorised surgery gets only the time in fech_cir_auto: usua_cir_auto
    // stays null, so a check of the authorising user needs Ciru_aut or the form. The fixed date is
    // what the list and the printed sheet are compared with.
    const int key = Rspt_sql(QStringLiteral("insert into [CIRUGIAS_PRIN] (ciru_cir, paci_rgt, fech_cir, tcir_cir, "
                                            "esta_cir, fech_cir_auto) values (%1, %2, '2027-01-11 09:30', %3, 'P', %4) "
                                            "returning ciru_rgt")
                                 .arg(Lite_txt(number), QString::number(patient), Lite_txt(modality),
                                      authorised ? QStringLiteral("now()") : QStringLiteral("Null")))
                        .toInt();
    // The diagnosis lives in the detail table, one row for the surgery. 'DOLOR' differs from the
    // admission's 'APENDICITIS', so a test can tell which of the two it reads.
    Grab_sql(QStringLiteral("insert into [CIRUGIAS_DETA] (ciru_rgt, diag_cid_preo) values (%1, 'DOLOR')").arg(key));
    return key;
}

} // namespace surgery

namespace {

// Holds the common ground of the tests: ANA, admitted and with a plan; BETO, with a coverage but
// neither plan nor admission; two active team members and a cancelled one; a surgery type and a
// charge. The tests build their expected rows from the keys kept here, so no generated key is
// written into an expectation.
class Surgeries : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // Detail tables stand before the tables they refer to, such as CIRUGIAS_EQUI and
        // CIRUGIAS_DETA before CIRUGIAS_PRIN, or PLAZAS_PRIN before TIPOPLAZ_PRIN. A table added
        // to the list should keep to that order.
        start({"CIRUGIAS_EQUI", "CIRUGIAS_DETA", "CIRUGIAS_PRIN", "EQUIQUIR_PRIN", "ACTIQUIR_PRIN", "TIPOCIRU_PRIN",
               "ARANCELA_CARG", "ARANCELA_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN", "CARGOS_DETA", "CARGOS_PRIN",
               "PLAZAS_PRIN", "TIPOPLAZ_PRIN", "OBRASOCI_PLAN", "OBRASOCI_DETA", "OBRASOCI_PRIN"});
        // The coverage and its plan go in before the patients, who refer to them.
        cover = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        fixture::plan(cover, QStringLiteral("A"));
        // Plan 'A' and this coverage are what each charge line of ANA's surgery must carry when it
        // is saved.
        ana = fixture::patient({.number = QStringLiteral("101"),
                                .name = QStringLiteral("ANA"),
                                .coverage = cover,
                                .plan = QStringLiteral("A"),
                                .member = QStringLiteral("AF-9")});
        // BETO has no plan and no member number, which accounts for the empty cells beside his
        // coverage on the printed sheet.
        beto = fixture::patient({.number = QStringLiteral("102"), .name = QStringLiteral("BETO"), .coverage = cover});
        const int type = Rspt_sql(QStringLiteral("insert into [TIPOPLAZ_PRIN] (tpla_tpl, nomb_tpl) values ('CM', "
                                                 "'CAMA') returning tpla_rgt"))
                             .toInt();
        bed = Rspt_sql(QStringLiteral("insert into [PLAZAS_PRIN] (plaz_pla, nomb_pla, tpla_rgt) values ('C12', "
                                      "'CAMA 12', %1) returning plaz_rgt")
                           .arg(type))
                  .toInt();
        // Only ANA is admitted. It needs the bed's key, so the bed and its type are stored before
        // it.
        inte = surgery::admission(ana, QStringLiteral("00000007"), bed);
        const int cir = surgery::role(QStringLiteral("CIR"), QStringLiteral("CIRUJANO"), 1);
        const int mon = surgery::role(QStringLiteral("MON"), QStringLiteral("MONITOREO"), 2);
        garcia = surgery::member(QStringLiteral("1"), QStringLiteral("GARCIA"), cir);
        lopez = surgery::member(QStringLiteral("2"), QStringLiteral("LOPEZ"), mon);
        // PEREZ is a surgeon like GARCIA but cancelled, and his key is not kept. The surgeon list
        // is compared with GARCIA alone, so it fails if cancelled members are offered.
        surgery::member(QStringLiteral("3"), QStringLiteral("PEREZ"), cir, true);
        tpcr = Rspt_sql(QStringLiteral("insert into [TIPOCIRU_PRIN] (tpcr_tcg, nomb_tcg) values ('1', "
                                       "'APENDICECTOMIA') returning tpcr_rgt"))
                   .toInt();
        charge = Rspt_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg) values ('Q10', "
                                         "'QUIROFANO', 'P') returning carg_rgt"))
                     .toInt();
        run(QStringLiteral("insert into [CARGOS_DETA] (carg_rgt) values (%1)").arg(charge));
    }

    void TearDown() override
    {
        // The hooks a test installs capture its local variables by reference, and those are gone
        // once the test body returns. They are reset before anything else can call them. The
        // template is closed while its temporary folder still exists, since that folder is a
        // member and goes only with the fixture object.
        resetOutputHooks();
        plantilla().close();
        MasterFormTest::TearDown();
    }
    // The template as the build delivers it, in the templates folder.
    void deliveredTemplate()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the same holds for
        // record(), press() and pick().
        ASSERT_TRUE(templates.isValid());
        // QTemporaryDir::path() ends without a slash, so one is added for Plan_par, while
        // deliverTemplate takes the plain folder.
        par().Plan_par = templates.path() + QLatin1Char('/');
        deliverTemplate(templates.path(), QStringLiteral("FRMCIRU"));
    }

    // The index is part of the widget's object name: 0 gives "Equi_lvw(0)", the list of surgeons,
    // and 3 the list where the monitoring role appears.
    static QTreeWidget* list(Form* f, int i) { return find<QTreeWidget>(f, QStringLiteral("Equi_lvw(%1)").arg(i)); }
    static QStringList texts(QTreeWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0);
        return out;
    }
    static void press(Form* f, const char* word)
    {
        // Triggering a disabled QAction does nothing and reports nothing, so the button is checked
        // first; otherwise a later expectation would fail far from the cause.
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QString::fromLatin1(word));
        ASSERT_TRUE(a && a->isEnabled()) << word;
        a->trigger();
        pump();
    }
    static void tick(QTreeWidget* l, int row) { l->topLevelItem(row)->setCheckState(0, Qt::Checked); }
    static void pick(QComboBox* c, const QString& text)
    {
        // findText gives -1 for a text that is not offered, and setCurrentIndex(-1) just clears
        // the choice, so the index is checked afterwards. Qt emits activated() only for a choice
        // made by the user; it is emitted by hand here so that the form reacts as it would to one.
        c->setCurrentIndex(c->findText(text));
        ASSERT_GE(c->currentIndex(), 0) << text.toStdString();
        emit c->activated(c->currentIndex());
        pump();
    }
    void typeCell(Form* f, int row, int column, const QString& text)
    {
        // Rows are counted from 1 here and from 0 in the table, while columns are the same in
        // both. Row 1, column 3 is cell (0, 3).
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        grid->setCurrentCell(row - 1, column);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, text);
        // Without the "- 1", the same number is the row below. Moving there leaves the typed cell,
        // which makes the form take its text.
        grid->setCurrentCell(row, column);
        pump();
    }
    // A new surgery of ANA by the record form: urgent, typed, with GARCIA and LOPEZ.
    void record()
    {
        // The steps follow the form's own order: the patient fills the admission, the bed and the
        // diagnosis, and the team is ticked last. The texts checked on the way come from the rows
        // that SetUp stored.
        Form* f = openCode("JFB", "FrmCIRU");
        choose(f, QStringLiteral("Nuevo"));
        // With no surgery stored yet, the proposed number is the first one, padded to eight
        // digits.
        EXPECT_EQ(box(f, "Ciru_trb")->text(), QStringLiteral("00000001"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        pick(combo(f, "Paci_cbx"), QStringLiteral("ANA"));
        EXPECT_EQ(box(f, "Admi_trb")->text(), QStringLiteral("00000007"));
        EXPECT_EQ(box(f, "Plaz_trb")->text(), QStringLiteral("C12"));
        EXPECT_EQ(find<QTextEdit>(f, "Diag_trb_preo")->toPlainText(), QStringLiteral("APENDICITIS"));
        // The second option of the modality is the urgent one; it is stored as 'U'.
        find<QRadioButton>(f, "Tcir_trb(1)")->setChecked(true);
        pick(combo(f, "Tpcr_cbx"), QStringLiteral("APENDICECTOMIA"));
        // Surgeons are listed by name alone, while the list of the other roles adds the role in
        // brackets after two spaces.
        EXPECT_EQ(texts(list(f, 0)), QStringList{QStringLiteral("GARCIA")});
        EXPECT_EQ(texts(list(f, 3)), QStringList{QStringLiteral("LOPEZ  (MONITOREO)")});
        tick(list(f, 0), 0);
        tick(list(f, 3), 0);
        accept(f);
        EXPECT_TRUE(f->atRest());
        // The query has no condition, so record() suits only a test with no other surgery stored.
        key = q(QStringLiteral("select ciru_rgt from [CIRUGIAS_PRIN]")).toInt();
    }
    Form* openCharges()
    {
        // Needs a surgery of ANA numbered 00000001, authorised and still pending. Otherwise the
        // list lacks that entry and pick() fails.
        Form* f = openCode("JFS", "FrmCIRC");
        choose(f, QStringLiteral("Abrir"));
        pick(combo(f, "Ciru_cbx"), QStringLiteral("ANA  (00000001)"));
        return f;
    }

    QTemporaryDir templates;
    // "key" is the surgery under test: record() sets it, or the test itself when it stores the
    // surgery directly. The others are set by SetUp. GoogleTest builds a new fixture object for
    // each test, so no key passes from one to the next.
    int cover = 0, ana = 0, beto = 0, bed = 0, inte = 0, garcia = 0, lopez = 0, tpcr = 0, charge = 0, key = 0;
};

// The same message answers both reasons for an empty list, so the first test expects it twice:
// before the authorisation and after the surgery is finished.
const QString NoneToCharge = QStringLiteral(
    "No Hay Cirugías para Cargar: se Ofrecen las Autorizadas que Están Pendientes, no las Finalizadas !!");

TEST_F(Surgeries, ASurgeryIsRecordedAuthorisedAndChargedUnderCir)
{
    record();
    // In SQL, "||" with a null gives null, so coalesce turns the missing user into '-'. Without it
    // the whole text would be lost. The dash shows that saving the record does not authorise it.
    EXPECT_EQ(q(QStringLiteral("select ciru_cir || '|' || paci_rgt || '|' || inte_rgt || '|' || tpcr_rgt || '|' || "
                               "tcir_cir || '|' || esta_cir || '|' || (fech_cir is not null) || '|' || "
                               "coalesce(usua_cir_auto, '-') from [CIRUGIAS_PRIN]")),
              QStringLiteral("00000001|%1|%2|%3|U|P|true|-").arg(ana).arg(inte).arg(tpcr));
    EXPECT_EQ(q(QStringLiteral("select diag_cid_preo || '|' || coalesce(deta_cid, '-') from [CIRUGIAS_DETA]")),
              QStringLiteral("APENDICITIS|-"));
    // The keys are sorted to make the text stable; GARCIA was stored before LOPEZ, so his key
    // comes first.
    EXPECT_EQ(q(QStringLiteral("select string_agg(cast(equi_rgt as varchar), ',' order by equi_rgt) from "
                               "[CIRUGIAS_EQUI] where ciru_rgt = %1")
                    .arg(key)),
              QStringLiteral("%1,%2").arg(garcia).arg(lopez));
    // One save leaves one line in the job log: the action, then the surgery's number and the
    // patient's code and name.
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 101  ANA"));

    // Unauthorised, it is not offered for charges, and the empty list says why.
    Form* c = openCode("JFS", "FrmCIRC");
    // A message is announced before the step that raises it; allShown() then tells whether it
    // really appeared.
    scriptedUi().expect(NoneToCharge);
    choose(c, QStringLiteral("Abrir"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(combo(c, "Ciru_cbx")->count(), 0);

    Form* a = openCode("JFD", "FrmACIR");
    press(a, "Actualizar");
    auto* rows = find<QTreeWidget>(a, "Anal_lvw");
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    // Column 6 holds the surgeon. LOPEZ is in the team too but has another role, so he must not
    // appear here.
    EXPECT_EQ(rows->topLevelItem(0)->text(6), QStringLiteral("GARCIA"));
    rows->setCurrentItem(rows->topLevelItem(0));
    // Cancelled first: the surgery has to stay unauthorised, which the count of 1 confirms. The
    // same question is then accepted.
    scriptedUi().expect(QStringLiteral("Confirma la Autorización de la Cirugía para ANA !!"), Answer::Cancel);
    press(a, "Autorizar");
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CIRUGIAS_PRIN] where fech_cir_auto is null")),
              QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("Confirma la Autorización de la Cirugía para ANA !!"));
    press(a, "Autorizar");
    EXPECT_EQ(q(QStringLiteral("select usua_cir_auto || '|' || (fech_cir_auto is not null) from [CIRUGIAS_PRIN]")),
              QStringLiteral("ADMIN|true"));
    // The row is still the current one, so a third press meets the authorised surgery and gets a
    // notice in place of the question.
    scriptedUi().expect(QStringLiteral("Cirugía ya Autorizada !!"));
    press(a, "Autorizar");
    EXPECT_TRUE(scriptedUi().allShown());

    Form* f = openCharges();
    EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("101"));
    // Rows 1 and 3 are filled and row 2 is left blank. Row 3 gets no quantity.
    typeCell(f, 1, 1, QStringLiteral("Q10"));
    typeCell(f, 1, 3, QStringLiteral("2"));
    typeCell(f, 3, 1, QStringLiteral("Q10"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Charging does not finish a surgery, so it is still offered for more charges.
    EXPECT_EQ(combo(f, "Ciru_cbx")->count(), 1);
    // The pair 'CIR' and the surgery's key in cmpr_rgt ties the charges to the surgery. The
    // admission comes along from the surgery.
    EXPECT_EQ(q(QStringLiteral("select paci_rgt || '|' || (fech_ara = current_date) || '|' || usua_ara || '|' || "
                               "tcmp_ara || '|' || cmpr_rgt || '|' || inte_rgt from [ARANCELA_PRIN]")),
              QStringLiteral("%1|true|ADMIN|CIR|%2|%3").arg(ana).arg(key).arg(inte));
    EXPECT_EQ(q(QStringLiteral("select string_agg(secu_arg || ':' || carg_rgt || ':' || cant_arg || ':' || obra_rgt || "
                               "':' || plan_arg, ',' order by secu_arg) from [ARANCELA_CARG]")),
              QStringLiteral("1:%1:2:%2:A,2:%1:1:%2:A").arg(charge).arg(cover));

    // Reopened after the patient's discharge, the surgery keeps its team and its admission; its
    // charges stay where they are.
    run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null"));
    Form* r = openCode("JFB", "FrmCIRU");
    // The code is typed without its zeros: "1" reaches 00000001.
    openRecord(r, QStringLiteral("Abrir"), "Ciru_trb", QStringLiteral("1"));
    EXPECT_EQ(combo(r, "Paci_cbx")->currentText(), QStringLiteral("ANA"));
    // The box shows the patient's current admission, which is now null, so it is empty although
    // the surgery still has its own. The save below must not write that emptiness over the stored
    // key.
    EXPECT_TRUE(box(r, "Admi_trb")->text().isEmpty());
    ASSERT_GT(list(r, 0)->topLevelItemCount(), 0);
    EXPECT_EQ(list(r, 0)->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(find<QRadioButton>(r, "Tcir_trb(1)")->isChecked());
    accept(r);
    EXPECT_TRUE(r->atRest());
    // The team must still count 2: saving again neither doubles the members nor drops them. The
    // authorisation time survives as well.
    EXPECT_EQ(q(QStringLiteral("select coalesce(inte_rgt, 0) || '|' || tcir_cir || '|' || (select count(*) from "
                               "[CIRUGIAS_EQUI]) || '|' || (fech_cir_auto is not null) from [CIRUGIAS_PRIN]")),
              QStringLiteral("%1|U|2|true").arg(inte));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_CARG]")), QStringLiteral("2"));

    // Saved as finished, it is offered no more, and the charges form says why.
    openRecord(r, QStringLiteral("Abrir"), "Ciru_trb", QStringLiteral("1"));
    // The second option of the state marks the surgery as finished.
    find<QRadioButton>(r, "Esta_trb(1)")->setChecked(true);
    accept(r);
    EXPECT_TRUE(r->atRest());
    scriptedUi().expect(NoneToCharge);
    // The charges form stayed open all along; choosing the action again reads the list afresh, and
    // the surgery is gone from it.
    choose(f, QStringLiteral("Abrir"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(combo(f, "Ciru_cbx")->count(), 0);
}

TEST_F(Surgeries, ALiquidatedLineBlocksTheChargesAndTheRecordUntilFreedThenDeletionTakesTheCharges)
{
    // Stored directly and not through record(), so the job log is still empty and the count of 0
    // below proves that the refused actions logged nothing.
    key = surgery::stored(QStringLiteral("00000001"), ana, QStringLiteral("P"), true);
    // 'CIR' with the surgery's key in cmpr_rgt is what makes these the surgery's charges; the
    // guard and the deletion find them by it.
    const int header = Rspt_sql(QStringLiteral("insert into [ARANCELA_PRIN] (paci_rgt, tcmp_ara, cmpr_rgt) values "
                                               "(%1, 'CIR', %2) returning aran_rgt")
                                    .arg(ana)
                                    .arg(key))
                           .toInt();
    // A value in liqu_rgt_obra marks the line as liquidated. Setting it back to Null later in the
    // test is what frees it.
    run(QStringLiteral("insert into [ARANCELA_CARG] (aran_rgt, secu_arg, carg_rgt, cant_arg, liqu_rgt_obra) values "
                       "(%1, 1, %2, 1, 5)")
            .arg(header)
            .arg(charge));

    Form* f = openCharges();
    scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // A refused save leaves the form in its action, not at rest.
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));

    Form* r = openCode("JFB", "FrmCIRU");
    // Each action is refused by the same guard and leaves the form where it was, so the record is
    // opened anew for the next. SCOPED_TRACE names the action in a failure.
    for (const char* action : {"Abrir", "Anular", "Eliminar"}) {
        SCOPED_TRACE(action);
        openRecord(r, QLatin1String(action), "Ciru_trb", QStringLiteral("1"));
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        accept(r);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(r->action(), QLatin1String(action));
    }
    // One count covers two refusals: a cancelled surgery would have "anul" set, and a deleted one
    // would have no row.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [CIRUGIAS_PRIN] where anul is null")), QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));

    run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = Null"));
    // The same deletion as in the loop, now with no message expected: only the liquidated line was
    // in its way.
    openRecord(r, QStringLiteral("Eliminar"), "Ciru_trb", QStringLiteral("1"));
    accept(r);
    EXPECT_TRUE(r->atRest());
    for (const char* table : {"CIRUGIAS_PRIN", "CIRUGIAS_DETA", "ARANCELA_PRIN", "ARANCELA_CARG"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table))), QStringLiteral("0"))
            << table;
}

// "Pendientes" lists the unauthorised surgeries whatever their day; "Todos" the surgeries of the
// days, authorised or not, to the last minute of the end day. A surgery without a surgeon is
// never listed.
TEST_F(Surgeries, TheAuthorisationListTakesPendingOnesOrThoseOfThePeriod)
{
    // Two pending surgeries and an authorised one between them. The last differs from the first in
    // its team, not in its state.
    const int late = surgery::stored(QStringLiteral("00000001"), ana, QStringLiteral("P"), false);
    const int next = surgery::stored(QStringLiteral("00000002"), beto, QStringLiteral("P"), true);
    const int none = surgery::stored(QStringLiteral("00000003"), beto, QStringLiteral("P"), false);
    // One minute apart, on both sides of midnight: 23:59 belongs to the 11th and has to be listed
    // for it, 00:00 to the 12th and must not be.
    run(QStringLiteral("update [CIRUGIAS_PRIN] set fech_cir = '2027-01-11 23:59' where ciru_rgt = %1").arg(late));
    run(QStringLiteral("update [CIRUGIAS_PRIN] set fech_cir = '2027-01-12 00:00' where ciru_rgt = %1").arg(next));
    // The chained arg() calls fill the lowest number left, so "late" is %1, "next" %2 and "none"
    // %3. GARCIA, %4, goes to the first two; "none" gets only LOPEZ, who has another role, and so
    // has a team without a surgeon.
    run(QStringLiteral("insert into [CIRUGIAS_EQUI] (ciru_rgt, equi_rgt) values (%1, %4), (%2, %4), (%3, %5)")
            .arg(late)
            .arg(next)
            .arg(none)
            .arg(garcia)
            .arg(lopez));
    // A star marks a row with an authorising user or time. stored() sets only the time, so the
    // star of 00000002 rests on that alone.
    const auto numbers = [](const QList<AuthorisationRow>& rows) {
        QStringList out;
        for (const AuthorisationRow& r : rows)
            out << r.number + (r.authorisedBy.isEmpty() && !r.authorisedAt.isValid() ? QString() : QStringLiteral("*"));
        return out;
    };
    const QDate day(2027, 1, 11);
    EXPECT_EQ(numbers(Cons_aut(true, day, day)), QStringList{QStringLiteral("00000001")});
    EXPECT_EQ(numbers(Cons_aut(false, day, day)), QStringList{QStringLiteral("00000001")});
    // A period of two days takes in the authorised one as well. Number 00000003 is pending and
    // dated within the period, yet it is missing from all three lists.
    EXPECT_EQ(numbers(Cons_aut(false, day, day.addDays(1))),
              (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002*")}));
    // The answer is true only for the call that authorises. A second one gives false and leaves
    // the first user in place.
    EXPECT_TRUE(Ciru_aut(late, QStringLiteral("OTRO")));
    EXPECT_FALSE(Ciru_aut(late, QStringLiteral("ADMIN")));
    EXPECT_EQ(q(QStringLiteral("select usua_cir_auto from [CIRUGIAS_PRIN] where ciru_rgt = %1").arg(late)),
              QStringLiteral("OTRO"));
    // Nothing is left as pending: two are authorised and the third has no surgeon.
    EXPECT_TRUE(Cons_aut(true, day, day).isEmpty());
}

// A surgery of a patient who was never admitted is authorised and printed: the admission's
// cells stay empty. The data sheet of the template is read back.
TEST_F(Surgeries, TheFormsFillTheDataSheetAndShowTheModesSheet)
{
    // Stored as urgent, which the sheet must spell out as "URGENCIA".
    const int urgent = surgery::stored(QStringLiteral("00000004"), beto, QStringLiteral("U"), false);
    // LOPEZ is inserted before GARCIA, so the surgeon's first place on the sheet cannot come from
    // the order of these rows.
    run(QStringLiteral("insert into [CIRUGIAS_EQUI] (ciru_rgt, equi_rgt) values (%1, %2), (%1, %3)")
            .arg(urgent)
            .arg(lopez)
            .arg(garcia));
    Form* a = openCode("JFD", "FrmACIR");
    press(a, "Actualizar");
    auto* rows = find<QTreeWidget>(a, "Anal_lvw");
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    rows->setCurrentItem(rows->topLevelItem(0));
    scriptedUi().expect(QStringLiteral("Confirma la Autorización de la Cirugía para BETO !!"));
    press(a, "Autorizar");
    // The list opens the record read-only on its surgery.
    press(a, "VerComprobante");
    Form* r = nullptr;
    // The button does not hand back the form it opens, so it is sought by object name among the
    // application's widgets and then left to settle before its fields are read.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("FrmCIRU"))
            r = qobject_cast<Form*>(w);
    ASSERT_TRUE(r);
    settle(r);
    EXPECT_EQ(r->action(), QStringLiteral("Ver"));
    EXPECT_EQ(box(r, "Ciru_trb")->text(), QStringLiteral("00000004"));
    EXPECT_EQ(combo(r, "Paci_cbx")->currentText(), QStringLiteral("BETO"));

    // The template has to be in its folder before the printing form looks for it.
    deliveredTemplate();
    QTemporaryDir dir;
    QString full;
    // Takes the place of the office conversion. The workbook it receives is copied aside first, so
    // the test can still read it after printing, and an unchanged copy is returned as the result.
    // The target folder is made first because QFile::copy does not create one.
    outputHooks().convert = [&](const QString& in, Office::Kind, const QString& d, QString*) {
        full = dir.filePath(QStringLiteral("completo.xlsx"));
        QFile::copy(in, full);
        QDir().mkpath(d);
        const QString out = d + QStringLiteral("/calculo.xlsx");
        QFile::copy(in, out);
        return out;
    };
    QString shown;
    // Keeps the path and reports success, so no viewer is opened during the test.
    outputHooks().show = [&](const QString& file, QString*) {
        shown = file;
        return true;
    };
    Form* f = openCode("JFR", "FrmFCIR");
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("EPICRISIS (")));
    pick(combo(f, "Ciru_cbx"), QStringLiteral("BETO  (00000004)"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    choose(f, QStringLiteral("Ver"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(shown.isEmpty());
    workbook::Workbook book;
    // Read from the copy the conversion hook put aside, not from the file that was shown.
    ASSERT_TRUE(book.load(full)) << book.error().toStdString();
    ASSERT_EQ(book.sheetCount(), 8);
    // Sheets are counted from 1, so 8 is the last one, where the form writes its data for the
    // other sheets.
    workbook::Sheet* data = book.sheet(8);
    // rowTexts takes the row and how many cells to read. The row holds the number, the day written
    // day first, the modality in words and the preoperative diagnosis.
    EXPECT_EQ(rowTexts(data, 1, 4), (QStringList{QStringLiteral("00000004"), QStringLiteral("11/01/2027"),
                                                 QStringLiteral("URGENCIA"), QStringLiteral("DOLOR")}));
    // Not all the gaps are blank: the fourth cell is "0" while its neighbours are empty.
    EXPECT_EQ(rowTexts(data, 2, 5),
              (QStringList{QStringLiteral("102"), QStringLiteral("BETO"), QString(), QStringLiteral("0"), QString()}));
    EXPECT_EQ(rowTexts(data, 3, 3), (QStringList{QStringLiteral("OBRA UNO"), QString(), QString()}));
    EXPECT_EQ(rowTexts(data, 4, 3), (QStringList{QString(), QString(), QString()}));
    // The team by the role's order: the surgeon first.
    EXPECT_EQ(rowTexts(data, 11, 3),
              (QStringList{QStringLiteral("CIRUJANO"), QStringLiteral("GARCIA"), QStringLiteral("M1")}));
    EXPECT_EQ(rowTexts(data, 12, 3),
              (QStringList{QStringLiteral("MONITOREO"), QStringLiteral("LOPEZ"), QStringLiteral("M2")}));
    // The row after the last member is empty, so the team is exactly two.
    EXPECT_EQ(rowTexts(data, 13, 1), QStringList{QString()});
}

} // namespace
} // namespace velmor::test
