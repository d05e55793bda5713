// A stay on a newly generated environment, driven through the forms as their menu codes open them:
// the beds and their slots, the patient, the admission with a round trip of transfers, an
// additional-charges entry of the stay and the discharge. Records opened again and accepted
// unchanged after those later events leave what they hold as it was.
#include "app/stayroad.h"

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

} // namespace
} // namespace velmor::test
