// The masters of the statistical parameters: the patients' (what a save resets beside the typed
// columns) and the history's (types, options and their codes, the parent and what blocks a delete).
#include "clinical/FrmESTA.h"
#include "clinical/FrmPPAC.h"
#include "core/literals.h"
#include "framework/combos.h"
#include "framework/sheet.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace velmor::test {
namespace {

// Drives the two statistical parameter masters through their forms and then reads the tables with
// SQL, so a form's behaviour is judged by what it stores. A test seeds rows with a fixture helper,
// opens a form by its menu code, picks an action and a record, edits and accepts. Expected
// messages are scripted before the accept that raises them. After a refusal the form still holds
// its action and the table its old values; after a save the form is at rest, and the next step
// must open the record again.
class PatientParameters : public MasterFormTest {
protected:
    // Several queries below read PARAPACI_PRIN with no where clause and expect one row's values,
    // so a row left by another test would change their results.
    void SetUp() override
    {
        FormTest::SetUp();
        start({"PARAPACI_OPCI", "PACIENTE_ESTA", "PARAPACI_PRIN"});
    }
    // Only the code varies; the name is a filler. Lite_txt turns the code into an SQL text
    // literal, so its leading zeros survive.
    static void store(const QString& code)
    {
        run(QStringLiteral("insert into [PARAPACI_PRIN] (ppac_ppc, nomb_ppc) values (%1, 'P')").arg(Lite_txt(code)));
    }
};

TEST_F(PatientParameters, TheProposalFollowsTheHighestCodeAndATypedCodeIsKeptAsTyped)
{
    Form* f = openCode("VAH", "FrmPPAC");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    // With no rows the highest code counts as 0: a new record is offered 0 + 1 = 0001, and opening
    // offers the highest itself, 0000.
    EXPECT_EQ(box(f, "Ppac_trb")->text(), QStringLiteral("0001"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Ppac_trb")->text(), QStringLiteral("0000"));
    // Pads each number to four figures, 1 to 0001 and 12 to 0012. Twelve rows take the highest
    // code past one figure, so Nuevo must offer 0013 and Abrir 0012.
    for (int i = 1; i <= 12; ++i)
        store(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Ppac_trb")->text(), QStringLiteral("0013"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Ppac_trb")->text(), QStringLiteral("0012"));

    // "5" is a code of its own, beside 0005.
    openRecord(f, QStringLiteral("Nuevo"), "Ppac_trb", QStringLiteral("5"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("peso"));
    accept(f);
    // The loop above stored 0005 and the form stored 5. A count of 1 would mean that the typed
    // code had been padded onto the existing record or not saved at all.
    EXPECT_EQ(q("select count(*) from [PARAPACI_PRIN] where ppac_ppc in ('5', '0005')"), QStringLiteral("2"));
}

TEST_F(PatientParameters, SavingResetsWhatTheCardCannotEditAndDropsTheOptions)
{
    // Each column that the save resets starts with a value other than its reset one (type O,
    // frequency O, range 1 to 9, parent 7), so the values read after the save can only come from
    // the save.
    run("insert into [PARAPACI_PRIN] (ppac_ppc, nomb_ppc, orde_ppc, tipo_ppc, frec_ppc, rang_ppc_mini, rang_ppc_maxi, "
        "ppac_rgt_padr, dest_ppc, hist_ppc) values ('0001', 'GRUPO', 4, 'O', 'O', 1, 9, 7, 1, 1)");
    // The parameter's ppac_rgt is not given in the insert above, so the option takes it from the
    // stored row with a select.
    run("insert into [PARAPACI_OPCI] (ppac_rgt, opci_ppo, nomb_ppo) select ppac_rgt, 1, 'A' from [PARAPACI_PRIN]");
    Form* f = openCode("VAH", "FrmPPAC");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Ppac_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Orde_trb")->text(), QStringLiteral("4"));
    EXPECT_TRUE(check(f, "Dest_trb")->isChecked());
    EXPECT_TRUE(check(f, "Hist_trb")->isChecked());
    check(f, "Dest_trb")->setChecked(false);
    check(f, "Hist_trb")->setChecked(false);
    // An order that is no whole number is refused, never made of the figures it begins with.
    for (const char* typed : {"siete", "7X", "7,5"}) {
        SCOPED_TRACE(typed);
        box(f, "Orde_trb")->setText(QLatin1String(typed));
        scriptedUi().expect(QStringLiteral("Orden no es un Número Válido !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        // The refusal leaves the record open, which is why the next round can type another value
        // without opening it again.
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(q("select orde_ppc from [PARAPACI_PRIN]"), QStringLiteral("4"));
    }
    // Points group thousands.
    box(f, "Orde_trb")->setText(QStringLiteral("1.440"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // concat_ws skips Nulls, so nine parts in the result also prove that no column became Null:
    // the parent goes from 7 to 0, and both unticked boxes are stored as 0.
    EXPECT_EQ(q("select concat_ws('|', orde_ppc, tipo_ppc, frec_ppc, rang_ppc_mini, rang_ppc_maxi, ppac_rgt_padr, "
                "dest_ppc, hist_ppc, altabaja) from [PARAPACI_PRIN]"),
              QStringLiteral("1440|T|H|0.00|0.00|0|0|0|ADMIN"));
    EXPECT_EQ(q("select count(*) from [PARAPACI_OPCI]"), QStringLiteral("0"));

    // An empty order is 0 as well; one a smallint cannot hold is refused with nothing written.
    openRecord(f, QStringLiteral("Abrir"), "Ppac_trb", QStringLiteral("0001"));
    // A smallint ends at 32767, so 99999 is a proper whole number that still does not fit. It gets
    // a message of its own, unlike the texts refused earlier.
    box(f, "Orde_trb")->setText(QStringLiteral("99999"));
    scriptedUi().expect(QStringLiteral("Orden Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    box(f, "Orde_trb")->clear();
    accept(f);
    EXPECT_EQ(q("select orde_ppc from [PARAPACI_PRIN]"), QStringLiteral("0"));
}

TEST_F(PatientParameters, ThePlusKeySearchesTheValidParametersByCodeOrName)
{
    // PES% fits the names of 0001 and 0002 but not TALLA. Once 0002 has its anul date only 0001
    // may come back, so the result checks the pattern and the validity filter together.
    run("insert into [PARAPACI_PRIN] (ppac_ppc, nomb_ppc) values ('0001', 'PESO'), ('0002', 'PESO AL NACER'), "
        "('0003', 'TALLA')");
    run("update [PARAPACI_PRIN] set anul = now() where ppac_ppc = '0002'");
    Form* f = openCode("VAH", "FrmPPAC");
    ASSERT_TRUE(f);
    EXPECT_EQ(searched(f, "Ppac_trb", QStringLiteral("PES%")), QStringList{"0001"});
}

// ---- the history's parameters

class HistoryParameters : public MasterFormTest {
protected:
    // ATENCION_OPCI is among the tables because a row there is what marks an option as in use; one
    // left by another test could block a delete in the grid.
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ESTADIST_OPCI", "ATENCION_OPCI", "ATENCION_ESTA", "ESTADIST_PRIN"});
    }
    // The order is fixed at 0. A parameter without a parent has Null in esta_ehc_padr, which the
    // parent test reads back as '-'.
    static void parameter(const QString& code, const QString& name, const QString& kind, const QString& parent = {})
    {
        run(QStringLiteral("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, tipo_ehc, orde_ehc, esta_ehc_padr) "
                           "values (%1, %2, %3, 0, %4)")
                .arg(Lite_txt(code), Lite_txt(name), Lite_txt(kind), Lite_txt(parent)));
    }
    static void option(const QString& parameter, const QString& code, const QString& name)
    {
        run(QStringLiteral("insert into [ESTADIST_OPCI] (esta_eho, opci_eho, nomb_eho) values (%1, %2, %3)")
                .arg(Lite_txt(parameter), Lite_txt(code), Lite_txt(name)));
    }
    // Gives the stored options as one line sorted by code, such as O1=A,O7=C. A Null text shows as
    // ~ and so differs from an empty one, and a parameter without options gives an empty string.
    static QString options(const QString& parameter)
    {
        return q(QStringLiteral("select string_agg(opci_eho || '=' || coalesce(nomb_eho, '~'), ',' order by opci_eho) "
                                "from [ESTADIST_OPCI] where esta_eho = %1")
                     .arg(Lite_txt(parameter)));
    }
    static QTableWidget* grid(Form* f) { return find<QTableWidget>(f, "Opci_hoj"); }
    // Sheet counts rows from 1 and the table widget from 0, while both count columns from 0: sheet
    // text (2, 1) is widget item (1, 1). Column 0 holds the code, column 1 the text and column 2
    // the in-use mark.
    static Sheet* sheet(Form* f) { return Sheet::of(grid(f)); }
    // click() emits the clicked signal as a user's press does; setChecked() would not, and a form
    // that listens to that signal would leave its frames as they were.
    static void kind(Form* f, const char* button) { find<QRadioButton>(f, button)->click(); }
};

TEST_F(HistoryParameters, ANewParameterKeepsEveryBoxAndItsTypeShowsItsFrames)
{
    parameter(QStringLiteral("0001"), QStringLiteral("SIGNOS VITALES"), QStringLiteral("U"));
    parameter(QStringLiteral("0002"), QStringLiteral("TEXTO LIBRE"), QStringLiteral("T"));
    Form* f = openCode("YC", "FrmESTA");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Esta_trb", QStringLiteral("0003"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A new code starts as a habitual text; only titles are offered as parents.
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb(1)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(f, "Frec_trb(0)")->isChecked());
    auto* parents = combo(f, "Esta_cbx");
    // The two entries are <NINGUNO> and 0001. The other stored parameter, 0002, is of type T and
    // so is left out.
    ASSERT_EQ(parents->count(), 2);
    EXPECT_EQ(parents->itemText(0), QStringLiteral("<NINGUNO>"));
    // isVisibleTo(f) tells whether the frame would show if the form did, so the check does not
    // depend on the form being on the screen.
    EXPECT_FALSE(find(f, "Rang_frm")->isVisibleTo(f));
    EXPECT_FALSE(find(f, "Opci_frm")->isVisibleTo(f));

    kind(f, "Tipo_trb(2)");
    EXPECT_TRUE(find(f, "Rang_frm")->isVisibleTo(f));
    EXPECT_TRUE(find(f, "Inte_frm")->isVisibleTo(f));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("presión sistólica"));
    kind(f, "Frec_trb(1)");
    Sele_cbx(parents, QStringLiteral("0001"));
    box(f, "Rang_trb_mini")->setText(QStringLiteral("80"));
    // The decimal sign typed is a comma: 200,5 is stored as 200.50 and read back into the box as
    // 200,50.
    box(f, "Rang_trb_maxi")->setText(QStringLiteral("200,5"));
    box(f, "Inte_trb")->setText(QStringLiteral("10"));
    box(f, "Orde_trb")->setText(QStringLiteral("30"));
    box(f, "Area_trb")->setText(QStringLiteral("cli"));
    check(f, "Dest_trb")->setChecked(true);
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The name and the area were typed in small letters and are stored in capitals, accents
    // included. The norm_ehc boxes were never touched and still give 0.00, not Null, or concat_ws
    // would return fewer parts.
    EXPECT_EQ(q("select concat_ws('|', nomb_ehc, orde_ehc, tipo_ehc, frec_ehc, rang_ehc_mini, rang_ehc_maxi, "
                "norm_ehc_mini, norm_ehc_maxi, inte_ehc, esta_ehc_padr, area_ehc, dest_ehc) "
                "from [ESTADIST_PRIN] where esta_ehc = '0003'"),
              QStringLiteral("PRESIÓN SISTÓLICA|30|N|O|80.00|200.50|0.00|0.00|10.00|0001|CLI|1"));

    // Read back as stored; coded tables show their codes.
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0003"));
    EXPECT_EQ(Codi_cbx(parents).text(), QStringLiteral("0001"));
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb(2)")->isChecked());
    EXPECT_EQ(box(f, "Rang_trb_maxi")->text(), QStringLiteral("200,50"));
    kind(f, "Tipo_trb(5)");
    EXPECT_TRUE(find(f, "Opci_frm")->isVisibleTo(f));
    // Column 0 holds the option codes. It shows for Tipo_trb(5), where the user types them, and is
    // hidden for Tipo_trb(4), where the save numbers the rows.
    EXPECT_FALSE(grid(f)->isColumnHidden(0));
    kind(f, "Tipo_trb(4)");
    EXPECT_TRUE(grid(f)->isColumnHidden(0));
}

TEST_F(HistoryParameters, OptionsAreNumberedOnFromTheHighestAndCodedTablesKeepTheirCodes)
{
    parameter(QStringLiteral("0001"), QStringLiteral("GRUPO"), QStringLiteral("O"));
    option(QStringLiteral("0001"), QStringLiteral("O1"), QStringLiteral("A"));
    option(QStringLiteral("0001"), QStringLiteral("O2"), QStringLiteral("B"));
    option(QStringLiteral("0001"), QStringLiteral("O7"), QStringLiteral("C"));
    parameter(QStringLiteral("0002"), QStringLiteral("NOTA"), QStringLiteral("T"));
    Form* f = openCode("YC", "FrmESTA");
    ASSERT_TRUE(f);

    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0001"));
    ASSERT_EQ(sheet(f)->lines(), 3 + 16);
    sheet(f)->setText(4, 1, QStringLiteral("nueva"));
    sheet(f)->setText(2, 1, QString()); // B without a text goes
    accept(f);
    // The new option gets O8, one above the highest code, O7. The code O2 freed in the same save
    // and the gap from O3 to O6 are not filled: attendance rows name an option by its code, and a
    // reused code would give an old row a new meaning.
    EXPECT_EQ(options(QStringLiteral("0001")), QStringLiteral("O1=A,O7=C,O8=NUEVA"));

    // A text parameter turned into options numbers its rows from O1, in grid order.
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0002"));
    kind(f, "Tipo_trb(4)");
    sheet(f)->setText(1, 1, QStringLiteral("sí"));
    sheet(f)->setText(2, 0, QStringLiteral("XA")); // a code without a text is dropped
    sheet(f)->setText(3, 1, QStringLiteral("no"));
    accept(f);
    EXPECT_EQ(options(QStringLiteral("0002")), QStringLiteral("O1=SÍ,O2=NO"));

    // A coded table keeps the rows with a code, a text or none; another type drops them all.
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0002"));
    kind(f, "Tipo_trb(5)");
    sheet(f)->setText(3, 0, QStringLiteral("A1"));
    sheet(f)->setText(3, 1, QString());
    accept(f);
    EXPECT_EQ(options(QStringLiteral("0002")), QStringLiteral("A1=~,O1=SÍ,O2=NO"));
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0002"));
    kind(f, "Tipo_trb(3)");
    accept(f);
    EXPECT_EQ(options(QStringLiteral("0002")), QString());
}

TEST_F(HistoryParameters, TheGridGuardsOptionsInUseAndCodesThatBeginWithAFigure)
{
    parameter(QStringLiteral("0001"), QStringLiteral("TABLA"), QStringLiteral("C"));
    option(QStringLiteral("0001"), QStringLiteral("A"), QStringLiteral("ALFA"));
    option(QStringLiteral("0001"), QStringLiteral("B"), QStringLiteral("BETA"));
    // An attendance row that names option B is what puts B in use; A stays free. The grid shows
    // this with a * in column 2 and a bold text.
    run("insert into [ATENCION_OPCI] (aten_rgt, esta_ato, opci_ato) values (1, '0001', 'B')");
    Form* f = openCode("YC", "FrmESTA");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0001"));
    QTableWidget* g = grid(f);
    EXPECT_EQ(sheet(f)->text(2, 2), QStringLiteral("*"));
    EXPECT_TRUE(g->item(1, 1)->font().bold());
    EXPECT_FALSE(g->item(0, 1)->font().bold());

    // Delete empties a free option's cell, not one in use; Backspace shortens either.
    g->setFocus();
    // Widget row 0 is the free option A and row 1 is B, which is in use. The loop ends on row 1,
    // so the Backspace and the Insert that follow act on B.
    for (int row : {0, 1}) {
        g->setCurrentCell(row, 1);
        key(f, Qt::Key_Delete);
    }
    EXPECT_EQ(sheet(f)->text(1, 1), QString());
    EXPECT_EQ(sheet(f)->text(2, 1), QStringLiteral("BETA"));
    key(f, Qt::Key_Backspace);
    EXPECT_EQ(sheet(f)->text(2, 1), QStringLiteral("BET"));
    // Insert opens an empty row at the current one, pushing the rest down.
    key(f, Qt::Key_Insert);
    EXPECT_EQ((QStringList{sheet(f)->text(2, 1), sheet(f)->text(3, 1)}), (QStringList{"", "BET"}));
    g->setCurrentCell(1, 1);
    key(f, Qt::Key_Delete);
    sheet(f)->removeLine(2);

    // A code typed "1" or "2A" is emptied on leaving; "A1" and "0" stay.
    const QStringList typed{"1", "2A", "A1", "0"};
    for (int i = 0; i < typed.size(); ++i) {
        g->setCurrentCell(3 + i, 0);
        QTest::keyClicks(g, typed[i]);
        g->setCurrentCell(3 + i, 1);
        pump();
    }
    EXPECT_EQ((QStringList{sheet(f)->text(4, 0), sheet(f)->text(5, 0), sheet(f)->text(6, 0), sheet(f)->text(7, 0)}),
              (QStringList{"", "", "A1", "0"}));

    // Two rows of one code are told before anything is written.
    sheet(f)->setText(6, 0, QStringLiteral("B"));
    scriptedUi().expect(QStringLiteral("Código de Opción Repetido: B !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    // The grid now has A's text emptied and B's cut to BET, yet the table still has ALFA and BETA:
    // the repeated code stopped the whole save, not just its own row.
    EXPECT_EQ(options(QStringLiteral("0001")), QStringLiteral("A=ALFA,B=BETA"));
}

TEST_F(HistoryParameters, AParameterCannotHangFromItselfNorBeDeletedWhileItHoldsChildren)
{
    parameter(QStringLiteral("0001"), QStringLiteral("TITULO"), QStringLiteral("U"));
    parameter(QStringLiteral("0002"), QStringLiteral("SUBTITULO"), QStringLiteral("U"), QStringLiteral("0001"));
    Form* f = openCode("YC", "FrmESTA");
    ASSERT_TRUE(f);
    // The title offered as its own parent, or under its own child, is refused.
    for (const char* parent : {"0001", "0002"}) {
        SCOPED_TRACE(parent);
        // The refused save of the previous round leaves the record open with the wrong parent
        // chosen, so each round opens it afresh.
        openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0001"));
        Sele_cbx(combo(f, "Esta_cbx"), QLatin1String(parent));
        scriptedUi().expect(QStringLiteral("Un Parámetro no Puede Depender de Sí Mismo ni de sus Dependientes !!"));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(q("select coalesce(esta_ehc_padr, '-') from [ESTADIST_PRIN] where esta_ehc = '0001'"),
                  QStringLiteral("-"));
    }

    // 0002 names 0001 as its parent in the same table, which is why the message gives
    // ESTADIST_PRIN as the table that blocks the delete.
    openRecord(f, QStringLiteral("Eliminar"), "Esta_trb", QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [ESTADIST_PRIN] !!"));
    accept(f);
    EXPECT_EQ(q("select count(*) from [ESTADIST_PRIN]"), QStringLiteral("2"));

    // A parent no longer a title is not offered: saving the child puts it at the root.
    run("update [ESTADIST_PRIN] set tipo_ehc = 'T' where esta_ehc = '0001'");
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0002"));
    EXPECT_TRUE(Codi_cbx(combo(f, "Esta_cbx")).isEmpty());
    accept(f);
    EXPECT_EQ(q("select coalesce(esta_ehc_padr, '-') from [ESTADIST_PRIN] where esta_ehc = '0002'"),
              QStringLiteral("-"));
}

TEST_F(HistoryParameters, ThePlusKeySearchesTheValidParametersByCodeOrName)
{
    parameter(QStringLiteral("0001"), QStringLiteral("PESO"), QStringLiteral("N"));
    parameter(QStringLiteral("0002"), QStringLiteral("PESO PREVIO"), QStringLiteral("N"));
    parameter(QStringLiteral("0003"), QStringLiteral("TALLA"), QStringLiteral("N"));
    run("update [ESTADIST_PRIN] set anul = now() where esta_ehc = '0002'");
    Form* f = openCode("YC", "FrmESTA");
    ASSERT_TRUE(f);
    EXPECT_EQ(searched(f, "Esta_trb", QStringLiteral("PES%")), QStringList{"0001"});
    // No name begins with 0003, so this match can only come from the code; the search before it
    // matched on the name.
    EXPECT_EQ(searched(f, "Esta_trb", QStringLiteral("0003%")), QStringList{"0003"});
}

TEST_F(HistoryParameters, ThePlacementOpensAnewOnEachClick)
{
    parameter(QStringLiteral("0001"), QStringLiteral("PESO"), QStringLiteral("N"));
    Form* f = openCode("YC", "FrmESTA");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Esta_trb", QStringLiteral("0001"));
    // Counted after the master is open, so the two forms added are those of the two clicks. A form
    // that was reused on the second click would give before + 1.
    const int before = int(frame->forms().size());
    find<QToolButton>(f, "Ubic_acc")->click();
    find<QToolButton>(f, "Ubic_acc")->click();
    pump();
    EXPECT_EQ(frame->forms().size(), before + 2);
    // Nothing on the master changes meanwhile.
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("PESO"));
}

} // namespace
} // namespace velmor::test
