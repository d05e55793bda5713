// A cancelled record whose cancellation freed, removed or reversed rows is opened again with
// "Abrir", changed and confirmed: each form refuses, tells that it is to be restored first, and
// stores nothing, logs nothing and tells no success.
#include "framework/form.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "liquidation/FrmLIQU.h"
#include "liquidation/chargesdata.h"
#include "treasury/treasuryfixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

namespace velmor::test {
namespace {

// Runs cancelled records of several forms through one loop driven by a table of cases. A case
// stores its record, and the loop cancels it, takes a snapshot of the affected rows, reopens and
// changes the record, confirms, and compares the rows with the snapshot. The fixture supplies the
// emptied tables and shared keys such as os1, c1 and patient that the cases build on. A message is
// scripted before the step that tells it, so the order of the expect calls follows the order of
// the user's actions. A second test uses the same fixture for an amount too large to store.
class CancelledRecords : public ChargesData {
protected:
    // The deletes come before the seeding, so that they cannot take away what the seeding puts in.
    // Rows carrying another table's key go before that table: LIQUIDAC_ARAN holds the liqu_rgt of
    // LIQUIDAC_PRIN, and FONDOS_PRIN the apli_rgt of APLICACI_PRIN. A table added to the list has
    // to keep that order. The tests insert fixed codes such as '00000001' and count whole tables,
    // so rows left here would change their results.
    void SetUp() override
    {
        ChargesData::SetUp();
        build();
        for (const char* t :
             {"LIQUIDAC_ARAN", "LIQUIDAC_OBRA", "LIQUIDAC_PROF", "LIQUIDAC_DETA", "LIQUIDAC_PRIN", "FONDOS_PRIN",
              "APLICACI_PRIN", "CHEQUERA_VALO", "CHEQUERA_PRIN", "VALORES_DETA", "VALORES_PRIN", "TIPOVALO_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        fixture::valueStates();
        fixture::seedRows();
        inicio().Sucu_par = QStringLiteral("1");
    }
    // Chooses an entry as a user would. Qt sends activated only for a user's choice, not for a
    // selection made in code, so it is emitted by hand for the form's handlers to run.
    void pick(Form* f, const char* name, const QString& code)
    {
        QComboBox* c = combo(f, name);
        Sele_cbx(c, code);
        emit c->activated(c->currentIndex());
        pump();
    }
};

// One form's scenario. The callbacks run at different times: make before the form is looked up,
// change once the cancelled record is open again.
struct Case {
    const char* code;
    const char* form;
    const char* box;
    // The number as the user types it, which may be shorter than the stored one: "1" opens the
    // ticket inserted as '00000001'.
    QString number;
    // The stored record, made as its form or the rows it reads leave it.
    std::function<void()> make;
    // What the user does after "Abrir", before "Aceptar".
    std::function<void(Form*)> change;
    // What the cancellation freed, removed or left, as a text that must stay as it is.
    QString rows;
};

TEST_F(CancelledRecords, OpenedAgainTheyAreRestoredFirstAndStoreNothing)
{
    // The whole table is built before the first make runs, so a key generated by an insert is not
    // known here. Each make reads its own keys back, and the rows queries go over whole tables
    // instead of one key.
    const Case cases[] = {
        {"LAA", "FrmLIQU", "Liqu_trb", QStringLiteral("1"),
         [this] {
             const int line = tariffing({{c1, os1}});
             // The coverage asks for no authorisation: its line is gathered as it stands.
             run(QStringLiteral("update [OBRASOCI_PRIN] set aran_obr_auto = 0 where obra_rgt = %1").arg(os1));
             const QString liq =
                 q(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, obra_rgt, "
                                  "plan_liq, fech_liq_inic, fech_liq_fina, impo_liq) values "
                                  "('00000001', 'OBR', '2030-05-31', %1, '', '2030-05-01', "
                                  "'2030-05-31', 0) returning liqu_rgt")
                       .arg(os1));
             run(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(liq));
             run(QStringLiteral("insert into [LIQUIDAC_ARAN] (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) "
                                "values (%1, 1, %2, 1, 0)")
                     .arg(liq)
                     .arg(line));
             // As its save leaves it: the professionals picked, the line of one of them.
             run(QStringLiteral("insert into [LIQUIDAC_PROF] (liqu_rgt, secu_lip, prof_rgt) values (%1, 1, %2)")
                     .arg(liq)
                     .arg(pr1));
             // There is no where clause: every charge line present is tied to this liquidation.
             // The case's query counts the lines and those still tied, so one line freed by the
             // cancellation reads "1/0/..." and a save that took it again would read "1/1/...".
             run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = %1, prof_rgt = %2").arg(liq).arg(pr1));
         },
         [this](Form* f) {
             // The freed line is gathered again into the list.
             qobject_cast<FrmLIQU*>(f)->Anal_cmd(QStringLiteral("Actualizar"));
             pump();
             // Shows that the change took effect; with an empty list the refusal below would say
             // nothing about gathered lines.
             EXPECT_EQ(find<QTreeWidget>(f, "Anal_lvw")->topLevelItemCount(), 2);
         },
         QStringLiteral("select count(*) || '/' || count(liqu_rgt_obra) || '/' || "
                        "(select count(*) from [LIQUIDAC_ARAN]) from [ARANCELA_CARG]")},
        {"LE", "FrmMANU", "Manu_trb", QStringLiteral("1"),
         [this] {
             Form* f = openCode("LE", "FrmMANU");
             // An ASSERT in a lambda returns from the lambda only, so the loop goes on to its own
             // checks after a failure here.
             ASSERT_TRUE(f);
             choose(f, QStringLiteral("Nuevo"));
             enter(f, "Paci_trb", QStringLiteral("1001"));
             pick(f, "Prof_cbx", QStringLiteral("PR1"));
             Sheet* s = Sheet::of(find<QTableWidget>(f, "Carg_hoj"));
             // The cells go to columns 0 to 6 of row 1. The "2" lands in column 3, the one the
             // change later sets to "5", and the case's query reads the stored quantity as
             // cant_arg.
             const QStringList cells{"P", "C1", "CONSULTA", "2", QString::number(os1), "P1", "PR1"};
             for (int c = 0; c < cells.size(); ++c)
                 s->setText(1, c, cells.at(c));
             scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
             choose(f, QStringLiteral("Aceptar"));
             pump();
         },
         [this](Form* f) { Sheet::of(find<QTableWidget>(f, "Carg_hoj"))->setText(1, 3, QStringLiteral("5")); },
         QStringLiteral("select string_agg(a.aran_rgt || ':' || (a.anul is not null)::int || ':' || c.cant_arg, ' ') "
                        "from [ARANCELA_PRIN] a join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt")},
        {"PE", "FrmTICK", "Tick_trb", QStringLiteral("1"),
         [this] {
             // The observation needs a value, because in SQL a null joined with || makes the whole
             // text null and the comparison would see no change. After the cancellation the text
             // starts "PRIMERO/1/".
             const QString key = q(QStringLiteral("insert into [TICKETS_PRIN] (tick_tck, paci_rgt, fech_tck, movi_tck, "
                                                  "fpag_tck, impo_tck, usua_tck, obse_tck) values ('00000001', %1, "
                                                  "'2030-05-14', 1, 'E', 10, 'ADMIN', 'PRIMERO') returning tick_rgt")
                                       .arg(patient));
             run(QStringLiteral("insert into [TICKETS_CARG] (tick_rgt, secu_tkg, carg_rgt, cant_tkg, obra_rgt, "
                                "plan_tkg) values (%1, 1, %2, 1, %3, 'P1')")
                     .arg(key)
                     .arg(c1)
                     .arg(os1));
         },
         [this](Form* f) { enter(f, "Obse_trb", QStringLiteral("CAMBIADO")); },
         QStringLiteral("select obse_tck || '/' || (anul is not null)::int || '/' || (select count(*) from "
                        "[TICKETS_CARG]) from [TICKETS_PRIN]")},
        {"PA", "FrmFOND", "Fond_trb", QStringLiteral("1"),
         [this] {
             // The imputation comes first because the movement below carries its key.
             const QString imputation = q(QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, movi_apl, "
                                                         "fpag_apl) values ('0001', 'VARIOS', -1, 'E') returning "
                                                         "apli_rgt"));
             run(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, apli_rgt, fech_fnd, movi_fnd, fpag_fnd, "
                                "impo_fnd, obse_fnd) values ('00000001', %1, '2030-05-14', -1, 'E', 25, 'PRIMERO')")
                     .arg(imputation));
         },
         [this](Form* f) { enter(f, "Obse_trb", QStringLiteral("CAMBIADO")); },
         QStringLiteral("select obse_fnd || '/' || impo_fnd || '/' || (anul is not null)::int from [FONDOS_PRIN]")},
        {"RECC", "FrmCHEQ", "Cheq_trb", QStringLiteral("0001"),
         [this] {
             const int bank = fixture::entity({.type = "BAN", .code = "0001", .name = "BANCO UNO"});
             const int account =
                 fixture::entity({.type = "CUE", .code = "0001", .name = "CUENTA UNO", .currency = "D", .owner = bank});
             // The type is tied to entities of type CUE, the type of the account above, which the
             // form then takes together with it.
             const int own = fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
             Form* f = openCode("RECC", "FrmCHEQ");
             ASSERT_TRUE(f);
             openRecord(f, QStringLiteral("Nuevo"), "Cheq_trb", QStringLiteral("0001"));
             type(f, QStringLiteral("Nomb_trb"), QStringLiteral("CHEQUERA UNO"));
             Sele_cbx(combo(f, "Tval_cbx"), QString::number(own));
             Sele_cbx(combo(f, "Enti_cbx"), QString::number(account));
             enter(f, "Inic_trb", QStringLiteral("1"));
             // Numbers 1 to 5 here, and the change asks for 8. The case counts VALORES_PRIN, so a
             // confirmation that issued 6 to 8 would show in it.
             enter(f, "Fina_trb", QStringLiteral("5"));
             scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
             choose(f, QStringLiteral("Aceptar"));
             pump();
         },
         [this](Form* f) { enter(f, "Fina_trb", QStringLiteral("8")); },
         QStringLiteral("select count(*) || '/' || count(v.anul) from [VALORES_PRIN] v")},
    };
    inicio().Exit_par = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        c.make();
        ASSERT_TRUE(scriptedUi().allShown());
        // A make that worked through the form leaves it open, and it is used again; one that only
        // inserted rows leaves none, and the menu code opens it.
        Form* f = currentForm(QLatin1String(c.form));
        if (!f)
            f = openCode(c.code, c.form);
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Anular"), c.box, c.number);
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        accept(f);
        // Taken after the cancellation, since the cancelled state is what must survive the refused
        // save.
        const QString cancelled = q(c.rows);
        // Counted here so that the entries of making and cancelling the record are already in the
        // figure.
        const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));

        scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openRecord(f, QStringLiteral("Abrir"), c.box, c.number);
        // The notice must have come on opening, or it would still be awaited when the refusal is
        // scripted.
        ASSERT_TRUE(scriptedUi().allShown());
        c.change(f);
        scriptedUi().expect(CancelledRecord);
        accept(f);
        EXPECT_EQ(q(c.rows), cancelled);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
        // The refusal leaves the record open in the same action.
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        // Closed so that the next case starts from a form of its own.
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

// The amount of a fund movement goes to a column of fixed precision: beyond it, told before the save.
TEST_F(CancelledRecords, AFundMovementAmountBeyondItsColumnIsToldBeforeTheSave)
{
    const QString imputation = q(QStringLiteral("insert into [APLICACI_PRIN] (apli_apl, nomb_apl, movi_apl, fpag_apl) "
                                                "values ('0001', 'VARIOS', -1, 'E') returning apli_rgt"));
    Form* f = openCode("PA", "FrmFOND");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    // Imputation and payment form are filled in so that the amount is what stops the save.
    Sele_cbx(combo(f, "Impu_cbx"), imputation);
    Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
    // Told as the box is left, and again by the confirmation it stops.
    scriptedUi().expect(QStringLiteral("Importe Está Fuera de Rango !!"));
    enter(f, "Impo_trb", QStringLiteral("99999999999"));
    // Checked between the two expectations, to prove that leaving the box told the message by
    // itself and not just "Aceptar".
    EXPECT_TRUE(scriptedUi().allShown());
    scriptedUi().expect(QStringLiteral("Importe Está Fuera de Rango !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    // SetUp emptied the table, so a row found here could only come from this confirmation.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [FONDOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

} // namespace
} // namespace velmor::test
