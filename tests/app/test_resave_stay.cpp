// The inpatient forms on a newly generated environment: each record opened with "Abrir" and
// accepted with nothing changed leaves every table row for row as it was, as it was made and again
// after what came later took it up (the transfers, the discharge).
#include "app/resave.h"
#include "app/stayroad.h"

#include <QTabWidget>
#include <QTextEdit>

namespace velmor::test {
namespace {

// The text names the test below as suite and test name, and the test passes the same text to
// walkedBy() at its end to compare this list with the forms covered. A rename has to be made in
// all three places, and a form added to the cases has to be listed here.
const ResaveWalk beds("ResaveStay.TeamsSurgeryTypesReservationsAndDisablingsSavedAgainAreAsTheyWere",
                      {QStringLiteral("FrmEQUI"), QStringLiteral("FrmTPCR"), QStringLiteral("FrmRESE"),
                       QStringLiteral("FrmDESH")});
// The ten forms come from bedCases, stayRecords, the two transfers, the extension and the
// discharge. FrmEQUI and FrmTPCR are filled in by that test too, but they are saved again only by
// the first one, so they are not listed here.
const ResaveWalk stays("ResaveStay.TheStaysRecordsSavedAgainAfterItsTransfersAndDischargeAreAsTheyWere",
                       {QStringLiteral("FrmTPLA"), QStringLiteral("FrmPLAZ"), QStringLiteral("FrmADMI"),
                        QStringLiteral("FrmTRAN"), QStringLiteral("FrmMANU"), QStringLiteral("FrmPROR"),
                        QStringLiteral("FrmINDI"), QStringLiteral("FrmCIRU"), QStringLiteral("FrmCIRC"),
                        QStringLiteral("FrmALTA")});

// Each helper opens a form by its menu code, fills it, accepts it and closes it, leaving records
// that later helpers choose from lists: the team member goes before the surgery type, the type
// before the surgery, the surgery before its authorisation and its charges. A failed ASSERT leaves
// only the helper it is in, so the test itself goes on to the next step.
class ResaveStay : public StayRoad {
protected:
    // Replaces the whole content of a multi-line box directly, without keystrokes or a change of
    // focus, unlike the single-line boxes filled through type() and enter().
    static void rich(Form* f, const char* name, const QString& text)
    {
        auto* edit = find<QTextEdit>(f, name);
        ASSERT_TRUE(edit) << name;
        edit->setPlainText(text);
    }
    // A member of the surgical team, with a title, a registration and a role.
    void teamMember()
    {
        Form* f = openCode("JFW", "FrmEQUI");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Equi_trb", QString(), QStringLiteral("lópez, marta"), [&] {
            // A title is chosen only when the list has more than one entry; otherwise the combo
            // stays as it is and the member is saved without one being picked.
            if (combo(f, "Titu_cbx")->count() > 1)
                pickFirst(f, "Titu_cbx");
            // The registration is needed by the first test, which counts the members whose
            // matr_eqr is not null and expects one.
            type(f, QStringLiteral("Matr_trb"), QStringLiteral("MN 4521"));
            pick(f, "Aqui_cbx", QStringLiteral("CIRUJANO"));
            type(f, QStringLiteral("Obse_trb"), QStringLiteral("guardia de los martes"));
        });
        close(f);
    }
    // A surgery type with its standard charge and its usual team.
    void surgeryType()
    {
        Form* f = openCode("JFU", "FrmTPCR");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Nuevo"), "Tpcr_trb", QString(), QStringLiteral("apendicectomía"), [&] {
            type(f, QStringLiteral("Obse_trb"), QStringLiteral("con anestesia general"));
            chargeLine(f, QStringLiteral("2"));
            auto* team = find<QTreeWidget>(f, "Equi_lvw");
            // The list must already offer a member, which is why both tests call teamMember()
            // first. A failure here leaves only the lambda, not surgeryType().
            ASSERT_GE(team->topLevelItemCount(), 1);
            team->topLevelItem(0)->setCheckState(0, Qt::Checked);
        });
        close(f);
    }
    // Bed two reserved for the patient on the next morning, its requirement asked for.
    void reservation()
    {
        Form* f = openCode("JVB", "FrmRESE");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        // Return is sent only while the number box holds the focus, to go on from it to the data.
        // Whichever way the form opens, Datos() must be enabled before any box is filled.
        if (QApplication::focusWidget() == box(f, "Rese_trb"))
            key(f, Qt::Key_Return);
        ASSERT_TRUE(f->Datos()->isEnabled());
        enter(f, "Paci_trb", QStringLiteral("1"));
        pick(f, "Tpla_cbx", QStringLiteral("SALA DE LA ESTADÍA"));
        pick(f, "Plaz_cbx", QStringLiteral("CAMA DOS"));
        // The reservation runs from 08:00 to 10:00, and disabling() takes the same bed on the same
        // day from 14:00 to 16:00, so the two periods do not overlap. Keep them apart when
        // changing either.
        enter(f, "Fech_trb_inic", day(1));
        enter(f, "Hora_trb_inic", QStringLiteral("08:00"));
        enter(f, "Fech_trb_fina", day(1));
        enter(f, "Hora_trb_fina", QStringLiteral("10:00"));
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("viene en ambulancia"));
        auto* asked = find<QTreeWidget>(f, "Requ_lvw");
        // Exactly one requirement is expected, so ticking the first row ticks them all and leaves
        // the single row of RESERVAS_REQU that the first test counts.
        ASSERT_EQ(asked->topLevelItemCount(), 1);
        asked->topLevelItem(0)->setCheckState(0, Qt::Checked);
        rich(f, "Deta_trb", QStringLiteral("llamar al familiar"));
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // Bed two out of use in the afternoon of the next day, with its reason.
    void disabling()
    {
        Form* f = openCode("JTF", "FrmDESH");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        // The number box of this form has the same name as the one in the reservation form,
        // Rese_trb, though the record is later looked up in TRANSITO_PRIN by its type 'DES'.
        if (QApplication::focusWidget() == box(f, "Rese_trb"))
            key(f, Qt::Key_Return);
        ASSERT_TRUE(f->Datos()->isEnabled());
        pick(f, "Plaz_cbx", QStringLiteral("CAMA DOS"));
        enter(f, "Fech_trb_ingr", day(1));
        enter(f, "Hora_trb_ingr", QStringLiteral("14:00"));
        enter(f, "Fech_trb_egre", day(1));
        enter(f, "Hora_trb_egre", QStringLiteral("16:00"));
        if (combo(f, "Mdpl_cbx")->count() > 1)
            pickFirst(f, "Mdpl_cbx");
        type(f, QStringLiteral("Obse_trb"), QStringLiteral("pintura"));
        rich(f, "Deta_trb", QStringLiteral("se pinta la habitación"));
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // The stay extended to 14:00 with its reason.
    void extension()
    {
        Form* f = openCode("JI", "FrmPROR");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        if (QApplication::focusWidget() == box(f, "Pror_trb"))
            key(f, Qt::Key_Return);
        ASSERT_TRUE(f->Datos()->isEnabled());
        pickFirst(f, "Admi_cbx");
        enter(f, "Fech_trb_egre", day());
        // The new end must stay later than the last transfer, which the second test makes at 12:00
        // just before calling this.
        enter(f, "Hora_trb_egre", QStringLiteral("14:00"));
        rich(f, "Moti_trb", QStringLiteral("control post quirúrgico"));
        rich(f, "Deta_trb", QStringLiteral("pedido por la familia"));
        // The prompt is scripted before accept(), the call that brings it up, and is answered with
        // Cancel. The same text is listed again in the extension's case, since saving the record
        // again asks once more.
        scriptedUi().expect(extensionPrompt, Answer::Cancel);
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // A repeated indication of the stay's professional, first given at 10:30.
    void indication()
    {
        Form* f = openCode("JJ", "FrmINDI");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        if (QApplication::focusWidget() == box(f, "Indi_trb"))
            key(f, Qt::Key_Return);
        ASSERT_TRUE(f->Datos()->isEnabled());
        pickFirst(f, "Paci_cbx");
        enter(f, "Fech_trb_prim", day());
        enter(f, "Hora_trb_prim", QStringLiteral("10:30"));
        rich(f, "Deta_trb", QStringLiteral("antibiótico"));
        // The professional's code is read from the table, the lowest one there, so the test does
        // not depend on how the codes were numbered.
        enter(f, "Prof_trb", q(QStringLiteral("select min(prof_prf) from [PROFESIO_PRIN]")));
        // Given three times from the first, every eight hours.
        tick(f, "Moda_trb(1)");
        // With the first at 10:30 and an interval of 08:00, three times means 10:30, 18:30 and
        // 02:30 of the next day. The second test expects these as three rows in INTEINDI_EJEC.
        pick(f, "Cant_cbx", QStringLiteral("3"));
        enter(f, "Inte_trb", QStringLiteral("08:00"));
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // An urgent surgery of the type, its first team member ticked.
    void surgery()
    {
        Form* f = openCode("JFB", "FrmCIRU");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        if (QApplication::focusWidget() == box(f, "Ciru_trb"))
            key(f, Qt::Key_Return);
        ASSERT_TRUE(f->Datos()->isEnabled());
        pickFirst(f, "Paci_cbx");
        rich(f, "Diag_trb_preo", QStringLiteral("apendicitis aguda"));
        rich(f, "Deta_trb", QStringLiteral("sin complicaciones"));
        tick(f, "Tcir_trb(1)");
        // surgeryType() typed this name in lower case, but the list is searched for it in
        // capitals, so a change to the name has to be made in both places.
        pick(f, "Tpcr_cbx", QStringLiteral("APENDICECTOMÍA"));
        bool ticked = false;
        // The form has four team lists, Equi_lvw(0) to Equi_lvw(3). The search stops at the first
        // one with a member and ticks a single row, which gives the one row expected in
        // CIRUGIAS_EQUI.
        for (int i = 0; i < 4 && !ticked; ++i)
            if (auto* team = find<QTreeWidget>(f, QStringLiteral("Equi_lvw(%1)").arg(i).toLatin1().constData());
                team->topLevelItemCount() > 0) {
                team->topLevelItem(0)->setCheckState(0, Qt::Checked);
                ticked = true;
            }
        EXPECT_TRUE(ticked) << "no member of the team is offered";
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // The surgery authorised from the queue of every surgery saved within a year of the stay.
    void authorise()
    {
        Form* a = openCode("JFD", "FrmACIR");
        ASSERT_TRUE(a);
        find<QDateEdit>(a, "Fini_trb")->setDate(last.addYears(-1));
        find<QDateEdit>(a, "Ffin_trb")->setDate(last.addYears(1));
        press(a, "Actualizar");
        auto* queue = find<QTreeWidget>(a, "Anal_lvw");
        // The queue must hold just the one surgery, so this has to run after surgery() and before
        // any second surgery is made.
        ASSERT_EQ(queue->topLevelItemCount(), 1);
        queue->setCurrentItem(queue->topLevelItem(0));
        // The expected question is built from column 4 of the chosen row before the button is
        // pressed, and allShown() then confirms that it was really asked.
        scriptedUi().expect(QStringLiteral("Confirma la Autorización de la Cirugía para ")
                            + queue->topLevelItem(0)->text(4) + QStringLiteral(" !!"));
        press(a, "Autorizar");
        EXPECT_TRUE(scriptedUi().allShown());
        close(a);
    }
    // The entry's charges authorised from the queue of the charges saved within a year of the stay.
    void authoriseEntry()
    {
        Form* a = openCode("LI", "FrmAARA");
        ASSERT_TRUE(a);
        find<QDateEdit>(a, "Fini_trb")->setDate(last.addYears(-1));
        find<QDateEdit>(a, "Ffin_trb")->setDate(last.addYears(1));
        press(a, "Actualizar");
        auto* queue = find<QTreeWidget>(a, "Anal_lvw");
        QTreeWidgetItem* entry = nullptr;
        // Charges of types INT and CIR have been saved by then as well, so the row is found by its
        // type in column 5 instead of by its position. The first 'ADI' row ends the search.
        for (int i = 0; i < queue->topLevelItemCount() && !entry; ++i)
            if (queue->topLevelItem(i)->text(5) == QLatin1String("ADI"))
                entry = queue->topLevelItem(i);
        ASSERT_TRUE(entry) << "the entry's charges are not in the queue";
        queue->setCurrentItem(entry);
        scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para ") + entry->text(4)
                            + QStringLiteral(" !!"));
        press(a, "Autorizar");
        EXPECT_TRUE(scriptedUi().allShown());
        close(a);
    }
    // The form of the surgery's charges on the surgery the combo offers.
    Form* surgeryCharges(const QString& action)
    {
        // An ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
        // by an explicit return of null. The form is handed back open, so chargeSurgery() checks
        // it and closes it itself.
        Form* f = openCode("JFS", "FrmCIRC");
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        choose(f, action);
        pump();
        pickFirst(f, "Ciru_cbx");
        return f;
    }
    void chargeSurgery()
    {
        Form* f = surgeryCharges(QStringLiteral("Abrir"));
        ASSERT_TRUE(f && f->Datos()->isEnabled());
        // A plan already shown for the surgery is kept; one is picked only when the combo has no
        // code.
        if (Codi_cbx(combo(f, "Plan_cbx")).isEmpty())
            pickFirst(f, "Plan_cbx");
        chargeLine(f, QStringLiteral("3"));
        enter(f, "Fech_trb", day());
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }

    // Blanks around the value are removed because the result is used as a record's code when its
    // form is opened again.
    static QString number(const char* sql) { return q(QLatin1String(sql)).trimmed(); }
    const QString extensionPrompt = QStringLiteral("Disponga la Impresora para Impresión de Prórroga !!");
};

TEST_F(ResaveStay, TeamsSurgeryTypesReservationsAndDisablingsSavedAgainAreAsTheyWere)
{
    scriptedSeams().fixedNow = at(9);
    // This is the inherited method that makes the beds, not the ResaveWalk constant of the same
    // name above.
    StayRoad::beds();
    patient();
    charge();
    teamMember();
    surgeryType();
    reservation();
    disabling();
    // What the forms were given is there to be lost.
    EXPECT_EQ(q(QStringLiteral(
                  "select concat_ws('|', (select count(*) from [TIPOPLAZ_REQU]), (select count(*) from "
                  "[TIPOCIRU_CONS]), (select count(*) from [TIPOCIRU_EQUI]), (select count(*) from [RESERVAS_REQU]), "
                  "(select count(*) from [EQUIQUIR_PRIN] where matr_eqr is not null), (select count(*) from "
                  "[TRANSITO_DETA] where obse_trd is not null))")),
              QStringLiteral("1|1|1|1|1|1"));
    // The queries for the codes run while this array is built, so it has to come after the records
    // are made.
    const Case made[] = {
        {QStringLiteral("miembro del equipo"), "FrmEQUI",
         record("JFW", "FrmEQUI", "Equi_trb", number("select max(equi_eqr) from [EQUIQUIR_PRIN]"))},
        {QStringLiteral("tipo de cirugía"), "FrmTPCR",
         record("JFU", "FrmTPCR", "Tpcr_trb", number("select max(tpcr_tcg) from [TIPOCIRU_PRIN]"))},
        {QStringLiteral("reserva"), "FrmRESE", record("JVB", "FrmRESE", "Rese_trb", QStringLiteral("00000001"))},
        {QStringLiteral("deshabilitación"), "FrmDESH",
         record("JTF", "FrmDESH", "Rese_trb", number("select tran_tra from [TRANSITO_PRIN] where tipo_tra = 'DES'"))},
    };
    for (const Case& c : made)
        resave(c);
    EXPECT_EQ(covered,
              walkedBy(QStringLiteral("ResaveStay.TeamsSurgeryTypesReservationsAndDisablingsSavedAgainAreAsTheyWere")));
}

TEST_F(ResaveStay, TheStaysRecordsSavedAgainAfterItsTransfersAndDischargeAreAsTheyWere)
{
    scriptedSeams().fixedNow = at(9);
    StayRoad::beds();
    patient();
    charge();
    teamMember();
    surgeryType();
    // The bed type and its beds as made, and again once the stay has taken their slots.
    const Case bedCases[] = {
        {QStringLiteral("tipo de plaza RD"), "FrmTPLA", record("JTP", "FrmTPLA", "Tpla_trb", QStringLiteral("RD"))},
        {QStringLiteral("cama uno"), "FrmPLAZ", record("JTB", "FrmPLAZ", "Plaz_trb", QStringLiteral("0001"))},
        {QStringLiteral("cama dos"), "FrmPLAZ", record("JTB", "FrmPLAZ", "Plaz_trb", QStringLiteral("0002"))},
    };
    // The same cases are used three times: here as made, after the transfers and after the
    // discharge.
    for (const Case& c : bedCases)
        resave(c);
    // The hook fills in the admission form while admission() has it open. The second tab is
    // brought forward before the charge line and its date are entered.
    more = [this](Form* a) {
        pickFirst(a, "Prof_cbx");
        rich(a, "Diag_trb", QStringLiteral("dolor abdominal"));
        rich(a, "Deta_trb", QStringLiteral("ayuno desde la noche"));
        type(a, QStringLiteral("Resp_trb_nomb"), QStringLiteral("gómez, luis"));
        type(a, QStringLiteral("Resp_trb_domi"), QStringLiteral("belgrano 120"));
        type(a, QStringLiteral("Diag_trb_pres"), QStringLiteral("apendicitis"));
        find<QTabWidget>(a, "Detalle")->setCurrentIndex(1);
        chargeLine(a, QStringLiteral("2"));
        // The charges dated the day before, as the box lets the clerk.
        enter(a, "Fech_trb", day(-1));
    };
    admission();
    // The hook is cleared so that the admission's data is not put into a form opened by a later
    // step.
    more = nullptr;
    indication();
    surgery();
    authorise();
    chargeSurgery();
    // entry() leaves its form open, so it is checked and closed here before the queue is opened.
    Form* entered = entry();
    ASSERT_TRUE(entered && entered->atRest());
    close(entered);
    // Authorised by the queue: its re-saves keep who authorised it and when.
    authoriseEntry();
    // Both the charge and its line must carry an authorisation date before the re-saves, or there
    // would be nothing for them to lose.
    ASSERT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_PRIN] a join [ARANCELA_CARG] c on c.aran_rgt = "
                               "a.aran_rgt where a.tcmp_ara = 'ADI' and a.fech_ara_auto is not null and "
                               "c.fech_arg_auto is not null")),
              QStringLiteral("1"));

    // Three times given, one team member, one authorised surgery, then each charge as type and
    // quantity: CIR3 from chargeSurgery() and INT2 from the admission. The quantities differ so
    // that a mix-up between charges shows.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', (select count(*) from [INTEINDI_EJEC]), (select count(*) "
                               "from [CIRUGIAS_EQUI]), (select count(*) from [CIRUGIAS_PRIN] where fech_cir_auto is "
                               "not null), (select string_agg(a.tcmp_ara || c.cant_arg, ',' order by a.tcmp_ara) "
                               "from [ARANCELA_PRIN] a inner join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt))")),
              QStringLiteral("3|1|1|ADI1,CIR3,INT2"));
    // The surgery's charge is dated on the day and the admission's on the day before. left(5)
    // keeps day and month, as 14/03 out of 14/03/2025, to match the DD/MM of the query.
    EXPECT_EQ(q(QStringLiteral("select string_agg(tcmp_ara || to_char(fech_ara, ' DD/MM'), ',' order by tcmp_ara) "
                               "from [ARANCELA_PRIN] where tcmp_ara in ('CIR', 'INT')")),
              QStringLiteral("CIR %1,INT %2").arg(day().left(5), day(-1).left(5)));
    const QStringList admitted = {admissionPrompt};
    const Case admissionCase = {QStringLiteral("admisión"), "FrmADMI",
                                record("JB", "FrmADMI", "Admi_trb", QStringLiteral("00000001")), admitted};
    // The surgery's charges are reached through a combo and not a number box, so their case opens
    // the form with surgeryCharges() where the others use record().
    const Case stayRecords[] = {
        admissionCase,
        {QStringLiteral("indicación"), "FrmINDI", record("JJ", "FrmINDI", "Indi_trb", QStringLiteral("00000001"))},
        {QStringLiteral("cirugía"), "FrmCIRU", record("JFB", "FrmCIRU", "Ciru_trb", QStringLiteral("00000001"))},
        {QStringLiteral("cargos de la cirugía"), "FrmCIRC", [this] { return surgeryCharges(QStringLiteral("Abrir")); }},
        {QStringLiteral("cargos adicionales"), "FrmMANU", record("LE", "FrmMANU", "Manu_trb", QStringLiteral("1"))},
    };
    for (const Case& c : stayRecords)
        resave(c);

    // Bed two at 11:00, back in bed one at 12:00, and the stay extended.
    transfer(QStringLiteral("CAMA DOS"), 11);
    transfer(QStringLiteral("CAMA UNO"), 12);
    extension();
    const Case extended = {QStringLiteral("prórroga"),
                           "FrmPROR",
                           record("JI", "FrmPROR", "Pror_trb", QStringLiteral("00000001")),
                           {extensionPrompt}};
    // The lowest and highest numbers of type 'TRA' are the move to bed two and the move back. With
    // a single transfer both queries would give the same record.
    QList<Case> transfers;
    for (const char* transfer : {"select min(tran_tra) from [TRANSITO_PRIN] where tipo_tra = 'TRA'",
                                 "select max(tran_tra) from [TRANSITO_PRIN] where tipo_tra = 'TRA'"})
        transfers.append({QStringLiteral("tránsito ") + number(transfer), "FrmTRAN",
                          record("JD", "FrmTRAN", "Tran_trb", number(transfer))});
    for (const Case& c : transfers)
        resave(c);
    resave(extended);
    for (const Case& c : stayRecords)
        resave(c);
    for (const Case& c : bedCases)
        resave(c);

    more = [this](Form* d) {
        rich(d, "Diag_trb", QStringLiteral("apendicitis operada"));
        rich(d, "Deta_trb", QStringLiteral("control en diez días"));
        find<QTabWidget>(d, "Detalle")->setCurrentIndex(1);
        chargeLine(d, QStringLiteral("4"));
    };
    discharge();
    more = nullptr;
    // Nothing comes after the discharge, so it is saved again once, while the earlier records are
    // all repeated below now that the stay is closed.
    resave({QStringLiteral("alta"),
            "FrmALTA",
            record("JM", "FrmALTA", "Inta_trb", QStringLiteral("00000001")),
            {QStringLiteral("Disponga la Impresora para Impresión de Alta !!")}});
    for (const Case& c : transfers)
        resave(c);
    resave(extended);
    for (const Case& c : stayRecords)
        resave(c);
    for (const Case& c : bedCases)
        resave(c);

    EXPECT_EQ(covered, walkedBy(QStringLiteral(
                           "ResaveStay.TheStaysRecordsSavedAgainAfterItsTransfersAndDischargeAreAsTheyWere")));
}

} // namespace
} // namespace velmor::test
