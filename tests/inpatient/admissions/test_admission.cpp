// The admission form: a new stay with its charge, its refusals, the liquidated-charges guard, the
// edits that move the stay, cancelling and deleting it.
#include "inpatient/admissionfixtures.h"
#include "inpatient/beds/logic/beds.h"

#include "inpatient/opening.h"

#include <QRadioButton>
#include <QTextEdit>

namespace velmor::test::admission {
namespace {

// The stay is checked twice, first in the tables through SQL and then by reopening it in a form of
// its own, so a value stored wrongly and one loaded wrongly fail at different places.
TEST_F(AdmissionTest, ANewAdmissionWithAChargeHoldsTheBedLinksThePatientAndStoresItsRows)
{
    // This has to come before fill(), which opens the form: the professional of the user ADMIN is
    // the one expected in Prof_cbx and in the rows stored below.
    run(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_usu = 'ADMIN'").arg(prof));
    const QString diagnosis = q(QStringLiteral(
        "insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('D01', 'NEUMONIA') returning diag_rgt"));
    // fill() stops short of confirming, so the diagnoses, the contact name and the charge can
    // still be entered before save().
    Form* f = fill("101", QStringLiteral("CAMA UNO"), at(10), at(12));
    EXPECT_EQ(box(f, "Admi_trb")->text(), QStringLiteral("00000001"));
    // A new admission is of an inpatient, by the user's professional, with the bed frame shown.
    EXPECT_TRUE(find<QRadioButton>(f, "Tint_trb(0)")->isChecked());
    EXPECT_TRUE(check(f, "Disp_trb")->isChecked());
    EXPECT_EQ(Codi_cbx(combo(f, "Prof_cbx")).text(), QStringLiteral("PR1"));
    // The three texts differ on purpose. This one and the contact name are typed in lower case and
    // expected back in upper case, while the long diagnosis keeps its case. The apostrophes in the
    // other two must reach the database unharmed.
    enter(f, "Diag_trb_pres", QStringLiteral("fiebre"));
    pick(f, "Diag_cbx", QStringLiteral("NEUMONIA"));
    enter(f, "Resp_trb_nomb", QStringLiteral("juan o'brien"));
    find<QTextEdit>(f, "Diag_trb")->setPlainText(QStringLiteral("Dolor 'agudo'"));
    cell(f, 1, ChargesFrame::Code, QStringLiteral("C-1"));
    save(f);
    EXPECT_TRUE(f->atRest());

    // The key is spliced into the queries below, where an empty one would leave broken SQL, hence
    // the ASSERT that ends the test here.
    const QString key = keyOf(QStringLiteral("00000001"));
    ASSERT_FALSE(key.isEmpty());
    // There is no where clause because the table should hold a single row. In SQL a null operand
    // makes the whole concatenation null, so one unset column is enough to fail the comparison.
    EXPECT_EQ(
        q(QStringLiteral("select paci_rgt || ' ' || prof_rgt || ' ' || tint_int || ' ' || diag_int_pres || ' ' || "
                         "usua_int || ' ' || (fech_int is not null) from [INTERNAC_PRIN]")),
        QStringLiteral("%1 %2 I FIEBRE ADMIN true").arg(ana).arg(prof));
    EXPECT_EQ(
        q(QStringLiteral("select fech_itd_inic || ' ' || fech_itd_fina || ' ' || tpla_rgt || ' ' || plaz_rgt || "
                         "' ' || resp_itd_nomb || ' ' || diag_itd from [INTERNAC_DETA] where inte_rgt = %1")
              .arg(key)),
        QStringLiteral("2027-01-10 10:00:00 2027-01-10 12:00:00 %1 %2 JUAN O'BRIEN Dolor 'agudo'").arg(type).arg(bed1));
    // The key of the stay is expected in both cmpr_rgt and inte_rgt, which is why %2 appears
    // twice. The date of the charges is compared with the day of the run, not with the 2027 day of
    // the stay.
    EXPECT_EQ(q(QStringLiteral("select paci_rgt || ' ' || tcmp_ara || ' ' || cmpr_rgt || ' ' || inte_rgt || ' ' || "
                               "usua_ara || ' ' || (fech_ara = current_date) from [ARANCELA_PRIN]")),
              QStringLiteral("%1 INT %2 %2 ADMIN true").arg(ana).arg(key));
    // Only the code was typed into the line, so the quantity of 1, the coverage, the plan and the
    // professional are filled in by the program. The price stays null; coalesce turns it into "-"
    // so that it does not blank the whole string.
    EXPECT_EQ(q(QStringLiteral("select secu_arg || ' ' || carg_rgt || ' ' || cant_arg || ' ' || obra_rgt || ' ' || "
                               "plan_arg || ' ' || prof_rgt || ' ' || coalesce(cast(prec_arg as varchar), '-') "
                               "from [ARANCELA_CARG]")),
              QStringLiteral("1 %1 1 %2 PA %3 -").arg(consulta).arg(cover).arg(prof));
    // Both ends of the period are held; the slots just outside stay free.
    EXPECT_EQ(held(), hours("0001", ana, {"10:00", "10:30", "11:00", "11:30", "12:00"}));
    EXPECT_EQ(links(ana), QStringLiteral("%1 %2").arg(key).arg(bed1));
    // The patient takes both diagnoses of the stay.
    EXPECT_EQ(
        q(QStringLiteral("select diag_pac_pres || ' ' || diag_rgt from [PACIENTE_PRIN] where paci_rgt = %1").arg(ana)),
        QStringLiteral("FIEBRE ") + diagnosis);
    // The log has one row for the whole admission, charge included. Two spaces stand between the
    // patient's number and the name.
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 101  ANA"));

    // Opened by another form for its number, read only, the stay shows as it was saved.
    f = Abre_frm(QStringLiteral("FrmADMI"), QStringLiteral("Admi_trb"), QStringLiteral("00000001"),
                 QStringLiteral("Ver"));
    ASSERT_TRUE(f);
    settle(f);
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_FALSE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("ANA"));
    EXPECT_EQ(find<QTextEdit>(f, "Diag_trb")->toPlainText(), QStringLiteral("Dolor 'agudo'"));
    // The code behind a bed in this combo is its row key, unlike the professional's combo above,
    // whose code is the text PR1.
    EXPECT_EQ(Codi_cbx(combo(f, "Plad_cbx")).text(), QString::number(bed1));
    EXPECT_EQ(box(f, "Hora_trb_egre")->text(), QStringLiteral("12:00"));
    EXPECT_EQ(cellText(find<QTableWidget>(f, "Carg_hoj"), 0, ChargesFrame::Code), QStringLiteral("C-1"));
}

TEST_F(AdmissionTest, AnAmbulatoryAdmissionHoldsNoBedAndReloadsWithoutTheBedFrame)
{
    Form* f = fill("101", QStringLiteral("CAMA UNO"), at(10), at(11));
    // fill() has already chosen a bed and a period, so the switch to ambulatory must make the form
    // disregard a bed that is still filled in.
    find<QRadioButton>(f, "Tint_trb(1)")->click();
    EXPECT_FALSE(check(f, "Disp_trb")->isChecked());
    EXPECT_FALSE(check(f, "Disp_trb")->isEnabled());
    cell(f, 1, ChargesFrame::Code, QStringLiteral("C-1"));
    // QTest turns \b into a Backspace key press, which removes the 1 the line starts with before
    // the 2 is typed; without it the quantity could come out as 12.
    cell(f, 1, ChargesFrame::Quantity, QStringLiteral("\b2"));
    save(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select tint_int from [INTERNAC_PRIN]")), QStringLiteral("A"));
    EXPECT_EQ(q(QStringLiteral("select cant_arg from [ARANCELA_CARG]")), QStringLiteral("2"));
    EXPECT_EQ(held(), QString());
    // The patient is linked to the open stay even so; only the bed half of the link is empty.
    EXPECT_EQ(links(ana), keyOf(QStringLiteral("00000001")) + QStringLiteral(" -"));

    // Reloaded, the type leaves the availability option off and the bed frame hidden.
    f = openAdmission(QStringLiteral("Abrir"), QStringLiteral("1"));
    EXPECT_TRUE(find<QRadioButton>(f, "Tint_trb(1)")->isChecked());
    EXPECT_FALSE(check(f, "Disp_trb")->isChecked());
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // it does not pass merely because an enclosing page is not on show.
    EXPECT_TRUE(find<QGroupBox>(f, "Plaz_frm_dest")->isHidden());
}

TEST_F(AdmissionTest, APatientAdmittedOrABedTakenIsRefusedAndNothingIsWritten)
{
    const QString first = admit("101", QStringLiteral("CAMA UNO"), at(10), at(11));

    // Choosing a patient who is admitted elsewhere.
    Form* f = openForm();
    choose(f, QStringLiteral("Nuevo"));
    // The message appears while the number is being entered, so it has to be scripted before
    // enter(), not before accept().
    scriptedUi().expect(QStringLiteral("Paciente ya Internado (Admisión Nº 00000001) !!"));
    enter(f, "Paci_trb", QStringLiteral("101"));
    EXPECT_TRUE(scriptedUi().allShown());
    // The refused number is cleared along with the name, which lets the same form go on with
    // another patient below.
    EXPECT_TRUE(box(f, "Paci_trb")->text().isEmpty());
    EXPECT_TRUE(box(f, "Nomb_pac")->text().isEmpty());

    // The bed held by another patient over part of the period, ending at the minute it begins.
    enter(f, "Paci_trb", QStringLiteral("102"));
    pick(f, "Tpld_cbx", QStringLiteral("CAMA"));
    pick(f, "Plad_cbx", QStringLiteral("CAMA UNO"));
    // Both ends of a period count as held. The stay from 9:00 to 10:00 needs the 10:00 slot, which
    // is the first one of the 10:00 to 11:00 stay saved above, and that single slot is enough for
    // the refusal.
    period(f, at(9), at(10));
    scriptedUi().expect(BedTaken);
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // Another workstation admits the same patient between the choice and the confirmation.
    pick(f, "Plad_cbx", QStringLiteral("CAMA DOS"));
    // The rows are written straight to the tables, behind the open form, which accepted this
    // patient when he was still free. The refusal therefore has to come from a second check at
    // confirmation. The bed was changed to a free one first, so that the bed cannot be the cause.
    run(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('00000002', %1)").arg(beto));
    run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = (select inte_rgt from [INTERNAC_PRIN] where inte_int = "
                       "'00000002') where paci_rgt = %1")
            .arg(beto));
    scriptedUi().expect(QStringLiteral("Paciente ya Internado (Admisión Nº 00000002) !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The two rows are the first admission and the one inserted by the test itself; neither
    // refused confirmation added any.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTERNAC_PRIN]")), QStringLiteral("2"));
    EXPECT_EQ(held(), hours("0001", ana, {"10:00", "10:30", "11:00"}));
    // The direct inserts write no log, so the one entry belongs to the first admission.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));
    EXPECT_EQ(first, QStringLiteral("00000001"));
}

TEST_F(AdmissionTest, LiquidatedChargesKeepTheAdmissionFromEditCancelAndDelete)
{
    Form* f = fill("101", QStringLiteral("CAMA UNO"), at(10), at(11));
    cell(f, 1, ChargesFrame::Code, QStringLiteral("C-1"));
    save(f);
    // No where clause is needed, as the only charge line is the one just saved.
    run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 5"));
    // Casting the whole row to text makes a change in any column of the admission show up, without
    // naming the columns.
    const QString before = q(QStringLiteral("select string_agg(cast(i.* as varchar), '|') from [INTERNAC_PRIN] i"));
    // Each action gets its own form, closed at the end of the pass. A refused confirmation leaves
    // the form in its action instead of at rest, and the row, the charge and the slots must be the
    // same after all three.
    for (const char* action : {"Abrir", "Anular", "Eliminar"}) {
        SCOPED_TRACE(action);
        f = openAdmission(QLatin1String(action), QStringLiteral("00000001"));
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        accept(f);
        EXPECT_EQ(f->action(), QLatin1String(action));
        EXPECT_EQ(q(QStringLiteral("select string_agg(cast(i.* as varchar), '|') from [INTERNAC_PRIN] i")), before);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_CARG]")), QStringLiteral("1"));
        EXPECT_EQ(held(), hours("0001", ana, {"10:00", "10:30", "11:00"}));
        f->Cier_frm();
    }
}

TEST_F(AdmissionTest, ALineOverItsCoverageLimitIsRefusedAndTheStaysOwnLinesDoNotCountOnAnEdit)
{
    const int limited = fixture::coverage({.code = "AC02", .name = "LIMITADA", .limits = true});
    fixture::plan(limited, QStringLiteral("PL"));
    // The limit is 2 a month for this charge under this coverage. The test tries 3, which is
    // refused, then 2, which is accepted because reaching the limit does not exceed it.
    fixture::coveragePrice({.charge = consulta, .coverage = limited, .monthly = 2});
    const int carla = fixture::patient({.number = "103", .name = "CARLA", .coverage = limited, .plan = "PL"});
    Form* f = fill("103", QStringLiteral("CAMA UNO"), at(10), at(11));
    cell(f, 1, ChargesFrame::Code, QStringLiteral("C-1"));
    cell(f, 1, ChargesFrame::Quantity, QStringLiteral("\b3"));
    scriptedUi().expect(QStringLiteral(
        "Excede Límite de Cargos en C-1 - DIA DE INTERNACION\r\nMáximo Mensual Admitido=2\r\nConsumo Mensual Actual =3\r\n !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTERNAC_PRIN]")), QStringLiteral("0"));
    // The refusal must come before the patient is linked, or he would be left pointing at a stay
    // that was not stored.
    EXPECT_EQ(links(carla), QStringLiteral("- -"));

    // The form kept its contents after the refusal, so only the quantity is retyped: Backspace
    // removes the 3 and 2 takes its place.
    cell(f, 1, ChargesFrame::Quantity, QStringLiteral("\b2"));
    save(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(cant_arg || ' ' || obra_rgt, ',') from [ARANCELA_CARG]")),
              QStringLiteral("2 %1").arg(limited));
    f = openAdmission(QStringLiteral("Abrir"), QStringLiteral("00000001"));
    EXPECT_EQ(cellText(find<QTableWidget>(f, "Carg_hoj"), 0, ChargesFrame::Code), QStringLiteral("C-1"));
    // The stay already has 2 of the 2 allowed. If its stored line were counted along with the one
    // on the form, the sum would be 4 and this unchanged save would be refused.
    save(f);
    EXPECT_TRUE(f->atRest());
    // string_agg lists every charge line, so a line stored a second time by the edit would show as
    // an extra entry after a comma.
    EXPECT_EQ(q(QStringLiteral("select string_agg(cant_arg || ' ' || obra_rgt, ',') from [ARANCELA_CARG]")),
              QStringLiteral("2 %1").arg(limited));
}

// An edit gives back the old stay and holds the new one: a later exit, another type, another
// patient. Another bed than the one he lies in is only written: moving him is a transfer's.
TEST_F(AdmissionTest, AnEditThatMovesTheStayFreesWhatTheOldOneHeld)
{
    // The expectations are functions, not values, because linked() looks up the key of the
    // admission, and each pass of the loop below creates a new one after the list has been built.
    struct Case {
        const char* name;
        std::function<void(Form*)> edit;
        std::function<QString()> held, ana, beto;
    };
    // A bed of 0 stands for no bed and gives the same "-" that links() returns for a null.
    auto linked = [this](int bed) {
        return keyOf(QStringLiteral("00000001")) + QLatin1Char(' ')
               + (bed ? QString::number(bed) : QStringLiteral("-"));
    };
    auto none = [] { return QStringLiteral("- -"); };
    const QList<Case> cases = {
        {"a later exit", [this](Form* f) { period(f, at(10), at(11, 30)); },
         [this] {
             return hours("0001", ana, {"10:00", "10:30", "11:00", "11:30"});
         },
         [&] { return linked(bed1); }, none},
        {"another bed", [this](Form* f) { pick(f, "Plad_cbx", QStringLiteral("CAMA DOS")); },
         [this] {
             return hours("0001", ana, {"10:00", "10:30", "11:00"});
         },
         [&] { return linked(bed1); }, none},
        {"ambulatory", [](Form* f) { find<QRadioButton>(f, "Tint_trb(1)")->click(); }, [] { return QString(); },
         [&] { return linked(0); }, none},
        {"another patient", [this](Form* f) { enter(f, "Paci_trb", QStringLiteral("102")); },
         [this] {
             return hours("0001", beto, {"10:00", "10:30", "11:00"});
         },
         none, [&] { return linked(bed1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty house: no stays, no patient links, all slots free,
        // including the 13:00 slot held for the other patient in the previous pass. The test
        // relies on the numbering starting again at 00000001 once the admissions are gone.
        run(QStringLiteral("delete from [INTERNAC_DETA]"));
        run(QStringLiteral("delete from [INTERNAC_PRIN]"));
        run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null"));
        run(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = Null, esta_pld = Null"));
        admit("101", QStringLiteral("CAMA UNO"), at(10), at(11));
        // Another patient's slot of the old bed is left as it is.
        fixture::hold(bed1, at(13), at(13), beto, SlotOccupied);
        Form* f = openAdmission(QStringLiteral("Abrir"), QStringLiteral("00000001"));
        c.edit(f);
        save(f);
        EXPECT_TRUE(f->atRest());
        QString expected = c.held();
        const QString other = hours("0001", beto, {"13:00"});
        // held() sorts by bed code and then by time. The other patient's 13:00 slot of bed 0001
        // thus follows the stay's slots in that bed, comes before those of a later bed, and stands
        // alone when the stay holds none, as in the ambulatory case.
        if (expected.startsWith(QStringLiteral("0001")))
            expected += QLatin1Char(',') + other;
        else
            expected = expected.isEmpty() ? other : other + QLatin1Char(',') + expected;
        EXPECT_EQ(held(), expected);
        EXPECT_EQ(links(ana), c.ana());
        EXPECT_EQ(links(beto), c.beto());
        f->Cier_frm();
    }
    // The rows of the last case are still there: changing the patient left the stay in its bed.
    EXPECT_EQ(q(QStringLiteral("select plaz_rgt from [INTERNAC_DETA]")), QString::number(bed1));
}

// After a transfer the patient's bed and slots are the transfer's: the admission saved again,
// unchanged or with a later exit, takes back no slot of the bed he left and frees none of the one
// he lies in; another patient in the bed he left is no reason to refuse it.
TEST_F(AdmissionTest, AnAdmissionSavedAgainAfterATransferLeavesTheBedsAsTheTransferLeftThem)
{
    admit("101", QStringLiteral("CAMA UNO"), at(10), at(13));
    Form* t = openCode("JD", "FrmTRAN");
    ASSERT_TRUE(t);
    choose(t, QStringLiteral("Nuevo"));
    QComboBox* patients = combo(t, "Paci_cbx");
    Sele_cbx(patients, QStringLiteral("101"));
    // Qt emits activated only for a choice made by the user, not for one set from code, so the
    // test emits it for the form to react to the patient.
    emit patients->activated(patients->currentIndex());
    pump();
    period(t, at(11), at(13));
    Sele_cbx(combo(t, "Tpld_cbx"), QString::number(type));
    Sele_cbx(combo(t, "Plad_cbx"), QString::number(bed2));
    accept(t);
    ASSERT_TRUE(t->atRest());
    const QString inBedTwo = hours("0002", ana, {"11:00", "11:30", "12:00", "12:30", "13:00"});
    // The transfer at 11:00 splits the stay from 10:00 to 13:00. As both ends are held, the 11:00
    // slot counts in the old bed and in the new one, while 11:30 to 13:00 of the old bed are given
    // back.
    const QString moved = hours("0001", ana, {"10:00", "10:30", "11:00"}) + QLatin1Char(',') + inBedTwo;
    ASSERT_EQ(held(), moved);
    const QString inTwo = keyOf(QStringLiteral("00000001")) + QLatin1Char(' ') + QString::number(bed2);
    ASSERT_EQ(links(ana), inTwo);

    Form* f = openAdmission(QStringLiteral("Abrir"), QStringLiteral("00000001"));
    // Nothing was edited. A save that held the admission's own period again in its own bed would
    // bring back 11:30 to 13:00 of bed 0001.
    save(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(held(), moved);
    EXPECT_EQ(links(ana), inTwo);

    // The other patient now occupies the old bed up to 13:30, the very exit entered next. No
    // refusal is scripted, since the admission no longer has a claim on that bed.
    fixture::hold(bed1, at(12), at(13, 30), beto, SlotOccupied);
    f = openAdmission(QStringLiteral("Abrir"), QStringLiteral("00000001"));
    enter(f, "Hora_trb_egre", QStringLiteral("13:30"));
    save(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select fech_itd_fina || '' from [INTERNAC_DETA]")),
              QStringLiteral("2027-01-10 13:30:00"));
    // The later exit is written to the stay's row only: bed 0002 still ends at 13:00 and gains no
    // 13:30 slot.
    EXPECT_EQ(held(), hours("0001", ana, {"10:00", "10:30", "11:00"}) + QLatin1Char(',')
                          + hours("0001", beto, {"12:00", "12:30", "13:00", "13:30"}) + QLatin1Char(',') + inBedTwo);
    EXPECT_EQ(links(ana), inTwo);
}

// Back in the stay's own bed after a round trip through another one, what he holds is the moves':
// the admission saved again unchanged gives that bed no slot he spent in the other one.
TEST_F(AdmissionTest, AnAdmissionSavedAgainAfterARoundTripThroughAnotherBedLeavesEverySlotAsItWas)
{
    // An ASSERT that fails in here leaves only the lambda, not the test, and the test then goes on
    // with the next step. The exit is always 13:00; the entry and the bed vary.
    const auto transfer = [this](const QDateTime& entry, int bed) {
        Form* t = openCode("JD", "FrmTRAN");
        ASSERT_TRUE(t);
        choose(t, QStringLiteral("Nuevo"));
        QComboBox* patients = combo(t, "Paci_cbx");
        Sele_cbx(patients, QStringLiteral("101"));
        emit patients->activated(patients->currentIndex());
        pump();
        period(t, entry, at(13));
        Sele_cbx(combo(t, "Tpld_cbx"), QString::number(type));
        Sele_cbx(combo(t, "Plad_cbx"), QString::number(bed));
        accept(t);
        ASSERT_TRUE(t->atRest());
        t->Cier_frm();
    };
    // An extension of the stay to the exit, in the bed.
    const auto extend = [this](const QDateTime& exit, int bed) {
        Form* e = openCode("JI", "FrmPROR");
        ASSERT_TRUE(e);
        choose(e, QStringLiteral("Nuevo"));
        QComboBox* stays = combo(e, "Admi_cbx");
        stays->setCurrentIndex(stays->findText(QStringLiteral("ANA (00000001)")));
        emit stays->activated(stays->currentIndex());
        pump();
        enter(e, "Fech_trb_egre", exit.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(e, "Hora_trb_egre", exit.time().toString(QStringLiteral("HH:mm")));
        Sele_cbx(combo(e, "Tpld_cbx"), QString::number(type));
        emit combo(e, "Tpld_cbx")->activated(combo(e, "Tpld_cbx")->currentIndex());
        Sele_cbx(combo(e, "Plad_cbx"), QString::number(bed));
        // The extension offers to print as the admission does, and the offer is declined in the
        // same way, scripted before accept() raises it.
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Prórroga !!"), Answer::Cancel);
        accept(e);
        ASSERT_TRUE(e->atRest());
        e->Cier_frm();
    };
    // The expected slots can be plain text here, because they depend only on the patient's key,
    // which exists from SetUp(). The moves must be a function, as they can run only after the
    // admission of their own pass.
    struct Case {
        const char* name;
        QDateTime exit;
        std::function<void()> moves;
        QString held;
    };
    const QList<Case> cases = {
        {"transfers", at(13),
         [&] {
             // The first transfer takes bed 0002 from 11:00 to 13:00; the second, at 12:00, gives
             // back its 12:30 and 13:00 slots and takes bed 0001 from 12:00. The 11:30 slot of bed
             // 0001 stays free, and it is the one a careless save would take.
             transfer(at(11), bed2);
             transfer(at(12), bed1);
         },
         hours("0001", ana, {"10:00", "10:30", "11:00", "12:00", "12:30", "13:00"}) + QLatin1Char(',')
             + hours("0002", ana, {"11:00", "11:30", "12:00"})},
        {"extensions", at(11),
         [&] {
             // The admission ends at 11:00 here. Each extension begins where the stay ended, so
             // 11:00 and 12:00 are again held in both beds, and the result is the same set of
             // slots as with the transfers.
             extend(at(12), bed2);
             extend(at(13), bed1);
         },
         hours("0001", ana, {"10:00", "10:30", "11:00", "12:00", "12:30", "13:00"}) + QLatin1Char(',')
             + hours("0002", ana, {"11:00", "11:30", "12:00"})},
    };
    // The rows are sorted by their text because a table has no order of its own, and two readings
    // of the same data could otherwise differ.
    const auto rows = [](const char* table) {
        return q(QStringLiteral("select string_agg(cast(t as text), E'\\n' order by cast(t as text)) from [%1] t")
                     .arg(QLatin1String(table)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table :
             {"PRORROGA_DETA", "PRORROGA_PRIN", "TRANSITO_DETA", "TRANSITO_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
        run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null"));
        run(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = Null, esta_pld = Null"));
        admit("101", QStringLiteral("CAMA UNO"), at(10), c.exit);
        c.moves();
        // The round trip has to have produced the gap at 11:30 before the save is tried; otherwise
        // finding nothing changed would prove little.
        ASSERT_EQ(held(), c.held);
        const QString bedSlots = rows("PLAZAS_DISP"), patients = rows("PACIENTE_PRIN");

        Form* f = openAdmission(QStringLiteral("Abrir"), QStringLiteral("00000001"));
        save(f);
        EXPECT_TRUE(f->atRest());
        // Comparing the whole tables also catches changes to slots and patients that have nothing
        // to do with the stay.
        EXPECT_EQ(rows("PLAZAS_DISP"), bedSlots);
        EXPECT_EQ(rows("PACIENTE_PRIN"), patients);
        f->Cier_frm();
    }
}

TEST_F(AdmissionTest, CancellingFreesTheStayForAReadmissionAndDeletingIsRefusedWhileTheStayHasADischargeOrAnIndication)
{
    admit("101", QStringLiteral("CAMA UNO"), at(10), at(11));
    const QString first = keyOf(QStringLiteral("00000001"));
    // The same action works both ways: on a live admission it cancels, on a cancelled one it
    // restores.
    Form* f = openAdmission(QStringLiteral("Anular"), QStringLiteral("00000001"));
    accept(f);
    EXPECT_EQ(held(), QString());
    EXPECT_EQ(links(ana), QStringLiteral("- -"));
    // Restored, it is the patient's open stay again; the slots it gave back stay free.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    // Opening a cancelled admission raises the notice scripted above, before anything is
    // confirmed. The next opening scripts none, since by then the stay is live again.
    openRecord(f, QStringLiteral("Anular"), "Admi_trb", QStringLiteral("00000001"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTERNAC_PRIN] where anul is null")), QStringLiteral("1"));
    EXPECT_EQ(links(ana), first + QStringLiteral(" -"));
    EXPECT_EQ(held(), QString());
    openRecord(f, QStringLiteral("Anular"), "Admi_trb", QStringLiteral("00000001"));
    accept(f);
    EXPECT_EQ(links(ana), QStringLiteral("- -"));
    // The patient may be admitted again; the cancelled stay cannot then be restored.
    admit("101", QStringLiteral("CAMA DOS"), at(12), at(13));
    const QString second = keyOf(QStringLiteral("00000002"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    f = openAdmission(QStringLiteral("Anular"), QStringLiteral("00000001"));
    // This is scripted only after the opening, which raises its own notice first; the refusal
    // belongs to the confirmation.
    scriptedUi().expect(QStringLiteral("Paciente ya Internado (Admisión Nº 00000002) !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Anular"));
    f->Cier_frm();

    // A discharge or an indication of the stay keeps it; without them it goes with its charges,
    // slots and links.
    for (const char* holder : {"INTEALTA_PRIN", "INTEINDI_PRIN"}) {
        SCOPED_TRACE(holder);
        const QString table = QLatin1String(holder);
        // The two tables name their number column differently, so each needs its own insert. The
        // row goes in directly, with just the number, the stay and the patient.
        run(table == QLatin1String("INTEALTA_PRIN")
                ? QStringLiteral("insert into [INTEALTA_PRIN] (inta_ina, inte_rgt, paci_rgt) values ('00000001', %1, "
                                 "%2)")
                      .arg(second)
                      .arg(ana)
                : QStringLiteral("insert into [INTEINDI_PRIN] (indi_ini, inte_rgt, paci_rgt) values ('00000001', %1, "
                                 "%2)")
                      .arg(second)
                      .arg(ana));
        // The log is counted before the attempt so that a refused deletion can be shown to leave
        // no entry.
        const QString log = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
        f = openAdmission(QStringLiteral("Eliminar"), QStringLiteral("00000002"));
        scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas "
                                           "de Integridad Relacional al Menos en [%1] !!")
                                .arg(table));
        accept(f);
        EXPECT_EQ(keyOf(QStringLiteral("00000002")), second);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), log);
        f->Cier_frm();
        // The holder is removed before the next pass, so that each refusal is due to the table it
        // names and the deletion after the loop finds nothing in its way.
        run(QStringLiteral("delete from [%1]").arg(table));
    }
    f = openAdmission(QStringLiteral("Eliminar"), QStringLiteral("00000002"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The key saved earlier is used because keyOf() can no longer find it once the admission is
    // gone.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTERNAC_DETA] where inte_rgt = %1").arg(second)),
              QStringLiteral("0"));
    EXPECT_EQ(keyOf(QStringLiteral("00000002")), QString());
    EXPECT_EQ(held(), QString());
    EXPECT_EQ(links(ana), QStringLiteral("- -"));
    // The cancelled admission of the same patient is a separate stay and must survive the deletion
    // of the second.
    EXPECT_EQ(keyOf(QStringLiteral("00000001")), first);
}

} // namespace
} // namespace velmor::test::admission
