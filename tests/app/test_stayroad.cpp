// A stay on a newly generated environment, driven through the forms as their menu codes open them:
// the beds and their slots, the patient, the admission with a round trip of transfers, an
// additional-charges entry of the stay and the discharge. Records opened again and accepted
// unchanged after those later events leave what they hold as it was.
#include "app/stayroad.h"
#include "liquidation/logic/liquidations.h"

namespace velmor::test {
namespace {

TEST_F(StayRoad, RecordsSavedAgainAfterTheStaysTransfersAndDischargeKeepWhatTheyHold)
{
    scriptedSeams().fixedNow = at(9);
    beds();
    patient();
    charge();
    admission();

    // Bed two at 11:00, back in bed one at 12:00.
    transfer(QStringLiteral("CAMA DOS"), 11);
    transfer(QStringLiteral("CAMA UNO"), 12);
    ASSERT_EQ(q(QStringLiteral("select string_agg(b.plaz_pla || ' ' || to_char(d.fech_pld, 'HH24:MI'), ',' "
                               "order by b.plaz_pla, d.fech_pld) from [PLAZAS_DISP] d inner join [PLAZAS_PRIN] b "
                               "on b.plaz_rgt = d.plaz_rgt where d.paci_rgt is not null")),
              QStringLiteral("0001 10:00,0001 10:30,0001 11:00,0001 12:00,0001 12:30,0001 13:00,"
                             "0002 11:00,0002 11:30,0002 12:00"));
    const QString bedSlots = rows("PLAZAS_DISP"), patients = rows("PACIENTE_PRIN");
    Form* a = openCode("JB", "FrmADMI");
    ASSERT_TRUE(a);
    openRecord(a, QStringLiteral("Abrir"), "Admi_trb", QStringLiteral("00000001"));
    scriptedUi().expect(admissionPrompt, Answer::Cancel);
    accept(a);
    EXPECT_TRUE(a->atRest());
    EXPECT_EQ(rows("PLAZAS_DISP"), bedSlots);
    EXPECT_EQ(rows("PACIENTE_PRIN"), patients);
    close(a);

    // An entry of additional charges of the stay, saved before the discharge.
    Form* m = entry();
    ASSERT_TRUE(m && m->atRest());
    const QString entry =
        QStringLiteral("select concat_ws('|', m.inte_rgt, m.paci_rgt, m.prof_rgt, m.fech_man_pres, a.inte_rgt, "
                       "a.paci_rgt, a.fech_ara, c.carg_rgt, c.cant_arg, c.obra_rgt, c.plan_arg, c.prof_rgt) "
                       "from [MANUALES_PRIN] m inner join [ARANCELA_PRIN] a on a.tcmp_ara = 'ADI' "
                       "and a.cmpr_rgt = m.manu_rgt inner join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt");
    const QString saved = q(entry);
    ASSERT_TRUE(saved.startsWith(stay() + QLatin1Char('|')));

    discharge();

    // Opened again after the discharge, its patient box left as the user leaves it.
    openRecord(m, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    enter(m, "Paci_trb", QStringLiteral("1"));
    EXPECT_EQ(Codi_cbx(combo(m, "Admi_cbx")).text(), stay());
    accept(m);
    EXPECT_TRUE(m->atRest());
    EXPECT_EQ(q(entry), saved);
}

// A stay of a patient of OSDE whose charges are OSDE's but one, an additional charge entered on
// PARTICULAR: the stay's liquidation by patient is run once for each coverage, each run takes only
// its coverage's lines, and each liquidation is invoiced to its coverage's customer; the sales
// account holds every charge once.
class StayLiquidation : public StayRoad {
protected:
    static constexpr const char* particular = "0001";
    // The private patient is PARTICULAR's customer, and the practice has its private price.
    void privatePrices()
    {
        Form* f = openCode("VIA", "FrmOBRA");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Abrir"), "Obra_trb", QLatin1String(particular), QString(),
               [&] { select(f, "Enti_cbx", privateCustomer); });
        close(f);
        const QString coverage =
            keyOf(QStringLiteral("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = '%1'").arg(particular));
        Form* c = openCode("LT", "FrmCARG");
        ASSERT_TRUE(c);
        master(c, QStringLiteral("Abrir"), "Carg_trb", QStringLiteral("RX"), QString(),
               [&] { coveragePrice(c, coverage, QStringLiteral("5000")); });
        close(c);
    }
    // The stay's liquidation by patient for the coverage chosen: its list, gathered.
    FrmLIQU* gathered(const QString& coverage)
    {
        auto* f = menu<FrmLIQU>("LAB");
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        choose(f, QStringLiteral("Nuevo"));
        pump();
        enter(f, "Paci_trb", QStringLiteral("1"));
        QComboBox* shown = combo(f, "Obra_cbx");
        EXPECT_TRUE(reachable(shown, f)) << "the run does not say its coverage";
        EXPECT_EQ(shown->currentText(), QStringLiteral("OSDE")) << "the patient's coverage is proposed";
        pickFirst(f, "Admi_cbx");
        if (coverage != shown->currentText())
            pick(f, "Obra_cbx", coverage);
        press(f, "Actualizar");
        return f;
    }
    // The list's lines: the coverage and the amount of each, and the total.
    static QString lines(FrmLIQU* f)
    {
        QStringList out;
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(7) + QLatin1Char(':') + list->topLevelItem(i)->text(16);
        return out.join(QStringLiteral(" | "));
    }
    // The liquidation of the coverage invoiced from the billing form to the customer it proposes.
    QString invoiced(const QString& coverage, const QString& customer)
    {
        auto* f = menu<FrmFACT>("LD");
        EXPECT_TRUE(f);
        if (!f)
            return {};
        press(f, "Actualizar");
        auto* billable = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < billable->topLevelItemCount(); ++i)
            billable->topLevelItem(i)->setSelected(billable->topLevelItem(i)->text(6) == coverage);
        EXPECT_EQ(billable->selectedItems().size(), 1) << coverage.toStdString();
        press(f, "Exportar");
        settle(frame.get());
        FrmGENE* invoice = nullptr;
        for (Form* open : frame->forms())
            if (auto* g = qobject_cast<FrmGENE*>(open))
                invoice = g;
        EXPECT_TRUE(invoice);
        if (!invoice)
            return {};
        EXPECT_EQ(find<QLineEdit>(invoice, "Enti_trb")->text(), customer);
        box(invoice, "Nume_trb")->setFocus(Qt::OtherFocusReason);
        pump();
        key(invoice, Qt::Key_Tab);
        EXPECT_TRUE(invoice->Datos()->isEnabled());
        const QString saved = save(invoice, true);
        close(invoice);
        close(f);
        return saved;
    }
};

TEST_F(StayLiquidation, AStaysPrivateChargeIsLiquidatedAndInvoicedToItsOwnPayerOnce)
{
    scriptedSeams().fixedNow = at(9);
    firstMasters();
    privatePrices();
    patientForm();
    beds();
    // The admission's charges are the patient's coverage's; the entry's, PARTICULAR's.
    more = [this](Form* a) {
        find<QTabWidget>(a, "Detalle")->setCurrentIndex(1);
        chargeLine(a, QStringLiteral("2"));
    };
    admission();
    more = [this](Form* m) {
        pick(m, "Obra_cbx", QStringLiteral("PARTICULAR"));
        pickFirst(m, "Plan_cbx");
    };
    Form* entered = entry();
    ASSERT_TRUE(entered && entered->atRest());
    close(entered);
    more = nullptr;
    discharge();
    ASSERT_EQ(q("select string_agg(a.tcmp_ara || ' ' || o.obra_obr || ' ' || c.cant_arg, ', ' order by a.tcmp_ara) "
                "from [ARANCELA_PRIN] a join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt join [OBRASOCI_PRIN] o "
                "on o.obra_rgt = c.obra_rgt"),
              QStringLiteral("ADI 0001 1, INT 0002 2"));

    // The run for the patient's coverage takes its lines only.
    FrmLIQU* insurer = gathered(QStringLiteral("OSDE"));
    ASSERT_TRUE(insurer);
    EXPECT_EQ(lines(insurer), QStringLiteral("OSDE:1654,10 | :1654,10"));
    // Its coverage changed without gathering again: the lines are not billed to another payer.
    pick(insurer, "Obra_cbx", QStringLiteral("PARTICULAR"));
    scriptedUi().expect(liq::TakenMeanwhile);
    choose(insurer, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select count(*) from [LIQUIDAC_PRIN]"), QStringLiteral("0"));
    pick(insurer, "Obra_cbx", QStringLiteral("OSDE"));
    press(insurer, "Actualizar");
    choose(insurer, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(insurer->atRest());
    close(insurer);

    // The private run takes the private line, which the insurer's left free.
    FrmLIQU* patientRun = gathered(QStringLiteral("PARTICULAR"));
    ASSERT_TRUE(patientRun);
    EXPECT_EQ(lines(patientRun), QStringLiteral("PARTICULAR:5000,00 | :5000,00"));
    choose(patientRun, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(patientRun->atRest());
    close(patientRun);
    EXPECT_EQ(q("select string_agg(o.obra_obr || ' ' || l.impo_liq || ' ' || (select count(*) from [ARANCELA_CARG] c "
                "where c.liqu_rgt_obra = l.liqu_rgt), ', ' order by o.obra_obr) from [LIQUIDAC_PRIN] l join "
                "[OBRASOCI_PRIN] o on o.obra_rgt = l.obra_rgt where l.anul is null"),
              QStringLiteral("0001 5000.00 1, 0002 1654.10 1"));

    // Each liquidation invoiced to its own payer, and nothing more to invoice.
    const QString toInsurer = invoiced(QStringLiteral("OSDE"), QStringLiteral("0002"));
    const QString toPatient = invoiced(QStringLiteral("PARTICULAR"), QStringLiteral("0003"));
    ASSERT_FALSE(toInsurer.isEmpty());
    ASSERT_FALSE(toPatient.isEmpty());
    EXPECT_EQ(billable(), 0);
    EXPECT_EQ(q(QStringLiteral("select string_agg(e.enti_ent || ' ' || i.tota_coi::numeric(12,2), ', ' order by "
                               "e.enti_ent) from [COMPROBA_PRIN] c join [COMPROBA_IMPO] i on i.comp_rgt = c.comp_rgt "
                               "join [ENTIDADE_PRIN] e on e.enti_rgt = c.enti_rgt where c.comp_rgt in (%1, %2)")
                    .arg(toInsurer, toPatient)),
              QStringLiteral("0002 1654.10, 0003 5000.00"));
    // The sales account holds the stay's charges once.
    EXPECT_EQ((-ledgerForm("4110000000")).toString(2), QStringLiteral("6654.10"));
}

} // namespace
} // namespace velmor::test
