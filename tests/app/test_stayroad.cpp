// A stay on a newly generated environment, driven through the forms as their menu codes open them:
// the beds and their slots, the patient, the admission with a round trip of transfers, an
// additional-charges entry of the stay and the discharge. Records opened again and accepted
// unchanged after those later events leave what they hold as it was.
#include "support/newenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>

namespace velmor::test {
namespace {

QDateTime at(int hour) { return QDateTime(QDate(2027, 1, 10), QTime(hour, 0)); }

class StayRoad : public NewEnvironmentTest {
protected:
    static void pick(Form* f, const char* name, const QString& text)
    {
        QComboBox* c = combo(f, name);
        ASSERT_TRUE(c);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << name << " offers no " << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        pump();
    }
    static void pickFirst(Form* f, const char* name)
    {
        QComboBox* c = combo(f, name);
        ASSERT_TRUE(c);
        int i = 0;
        for (; i < c->count(); ++i) {
            c->setCurrentIndex(i);
            if (!Codi_cbx(c).text().isEmpty())
                break;
        }
        ASSERT_LT(i, c->count()) << name << " offers nothing";
        emit c->activated(i);
        pump();
    }
    void period(Form* f, const char* entry, const char* exit, const QDateTime& from, const QDateTime& to)
    {
        enter(f, (QByteArray("Fech_trb_") + entry).constData(), from.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, (QByteArray("Hora_trb_") + entry).constData(), from.time().toString(QStringLiteral("HH:mm")));
        enter(f, (QByteArray("Fech_trb_") + exit).constData(), to.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, (QByteArray("Hora_trb_") + exit).constData(), to.time().toString(QStringLiteral("HH:mm")));
    }
    void close(Form* f)
    {
        if (f && frame->forms().contains(f))
            f->Cier_frm(CloseReason::Program);
        pump();
    }
    // The bed type of half-hour slots, its two beds and their slots of the stay's days.
    void beds()
    {
        Form* t = openCode("JTP", "FrmTPLA");
        ASSERT_TRUE(t);
        openRecord(t, QStringLiteral("Nuevo"), "Tpla_trb", QStringLiteral("RD"));
        enter(t, "Inte_trb", QStringLiteral("30"));
        type(t, QStringLiteral("Nomb_trb"), QStringLiteral("sala de la estadía"));
        accept(t);
        ASSERT_TRUE(t->atRest());
        close(t);
        for (const char* name : {"cama uno", "cama dos"}) {
            Form* b = openCode("JTB", "FrmPLAZ");
            ASSERT_TRUE(b);
            choose(b, QStringLiteral("Nuevo"));
            key(b, Qt::Key_Return);
            pump();
            ASSERT_TRUE(b->Datos()->isEnabled());
            type(b, QStringLiteral("Nomb_trb"), QLatin1String(name));
            pick(b, "Tipo_cbx", QStringLiteral("SALA DE LA ESTADÍA"));
            accept(b);
            ASSERT_TRUE(b->atRest());
            close(b);
        }
        for (const QString& bed : {QStringLiteral("CAMA UNO"), QStringLiteral("CAMA DOS")}) {
            Form* g = openCode("JTGA", "FrmDISP");
            ASSERT_TRUE(g);
            choose(g, QStringLiteral("Nuevo"));
            find<QDateEdit>(g, "Fini_trb")->setDate(QDate(2027, 1, 10));
            find<QDateEdit>(g, "Ffin_trb")->setDate(QDate(2027, 1, 11));
            pick(g, "Plaz_cbx", bed);
            accept(g);
            ASSERT_TRUE(g->atRest());
            close(g);
        }
        ASSERT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_DISP]")), QStringLiteral("192"));
    }
    // The patient, by the number the environment proposes, on a coverage and its plan.
    void patient()
    {
        Form* f = openCode("VAA", "FrmPACI");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        if (QApplication::focusWidget() == box(f, "Paci_trb"))
            key(f, Qt::Key_Return);
        ASSERT_TRUE(f->Datos()->isEnabled());
        ASSERT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("1"));
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("gómez, ana"));
        pickFirst(f, "Obra_cbx");
        pickFirst(f, "Plan_cbx");
        type(f, QStringLiteral("Afil_trb"), QStringLiteral("A-77"));
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // A practice the entry charges.
    void charge()
    {
        Form* f = openCode("LT", "FrmCARG");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), "Carg_trb", QStringLiteral("RX"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        box(f, "Nomb_trb")->clear();
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("rx tórax"));
        QComboBox* kinds = combo(f, "Tcrg_cbx");
        Sele_cbx(kinds, QStringLiteral("P"));
        accept(f);
        ASSERT_TRUE(f->atRest());
        close(f);
    }
    // A transfer of the patient into the bed from the hour on.
    void transfer(const QString& bed, int hour)
    {
        Form* t = openCode("JD", "FrmTRAN");
        ASSERT_TRUE(t);
        choose(t, QStringLiteral("Nuevo"));
        pickFirst(t, "Paci_cbx");
        period(t, "ingr", "egre", at(hour), at(13));
        pick(t, "Tpld_cbx", QStringLiteral("SALA DE LA ESTADÍA"));
        pick(t, "Plad_cbx", bed);
        accept(t);
        ASSERT_TRUE(t->atRest());
        close(t);
    }
    // Every row of the table, in one text.
    static QString rows(const char* table)
    {
        return q(QStringLiteral("select string_agg(cast(t as text), E'\\n' order by cast(t as text)) from [%1] t")
                     .arg(QLatin1String(table)));
    }
};

TEST_F(StayRoad, RecordsSavedAgainAfterTheStaysTransfersAndDischargeKeepWhatTheyHold)
{
    scriptedSeams().fixedNow = at(9);
    beds();
    patient();
    charge();

    Form* a = openCode("JB", "FrmADMI");
    ASSERT_TRUE(a);
    choose(a, QStringLiteral("Nuevo"));
    enter(a, "Paci_trb", QStringLiteral("1"));
    pick(a, "Tpld_cbx", QStringLiteral("SALA DE LA ESTADÍA"));
    pick(a, "Plad_cbx", QStringLiteral("CAMA UNO"));
    period(a, "ingr", "egre", at(10), at(13));
    const QString prompt = QStringLiteral("Disponga la Impresora para Impresión de Admisión !!");
    scriptedUi().expect(prompt, Answer::Cancel);
    accept(a);
    ASSERT_TRUE(a->atRest());
    close(a);

    // Bed two at 11:00, back in bed one at 12:00.
    transfer(QStringLiteral("CAMA DOS"), 11);
    transfer(QStringLiteral("CAMA UNO"), 12);
    ASSERT_EQ(q(QStringLiteral("select string_agg(b.plaz_pla || ' ' || to_char(d.fech_pld, 'HH24:MI'), ',' "
                               "order by b.plaz_pla, d.fech_pld) from [PLAZAS_DISP] d inner join [PLAZAS_PRIN] b "
                               "on b.plaz_rgt = d.plaz_rgt where d.paci_rgt is not null")),
              QStringLiteral("0001 10:00,0001 10:30,0001 11:00,0001 12:00,0001 12:30,0001 13:00,"
                             "0002 11:00,0002 11:30,0002 12:00"));
    const QString bedSlots = rows("PLAZAS_DISP"), patients = rows("PACIENTE_PRIN");
    a = openCode("JB", "FrmADMI");
    ASSERT_TRUE(a);
    openRecord(a, QStringLiteral("Abrir"), "Admi_trb", QStringLiteral("00000001"));
    scriptedUi().expect(prompt, Answer::Cancel);
    accept(a);
    EXPECT_TRUE(a->atRest());
    EXPECT_EQ(rows("PLAZAS_DISP"), bedSlots);
    EXPECT_EQ(rows("PACIENTE_PRIN"), patients);
    close(a);

    // An entry of additional charges of the stay, saved before the discharge.
    const QString stay = q(QStringLiteral("select inte_rgt from [INTERNAC_PRIN] where inte_int = '00000001'"));
    Form* m = openCode("LE", "FrmMANU");
    ASSERT_TRUE(m);
    choose(m, QStringLiteral("Nuevo"));
    enter(m, "Paci_trb", QStringLiteral("1"));
    EXPECT_EQ(Codi_cbx(combo(m, "Admi_cbx")).text(), stay);
    pickFirst(m, "Prof_cbx");
    auto* grid = find<QTableWidget>(m, "Carg_hoj");
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(0, 1);
    type(m, QStringLiteral("Carg_hoj"), QStringLiteral("RX"));
    grid->setCurrentCell(0, 3);
    pump();
    ASSERT_EQ(grid->item(0, 2) ? grid->item(0, 2)->text() : QString(), QStringLiteral("RX TÓRAX"));
    accept(m);
    ASSERT_TRUE(m->atRest());
    const QString entry =
        QStringLiteral("select concat_ws('|', m.inte_rgt, m.paci_rgt, m.prof_rgt, m.fech_man_pres, a.inte_rgt, "
                       "a.paci_rgt, a.fech_ara, c.carg_rgt, c.cant_arg, c.obra_rgt, c.plan_arg, c.prof_rgt) "
                       "from [MANUALES_PRIN] m inner join [ARANCELA_PRIN] a on a.tcmp_ara = 'ADI' "
                       "and a.cmpr_rgt = m.manu_rgt inner join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt");
    const QString saved = q(entry);
    ASSERT_TRUE(saved.startsWith(stay + QLatin1Char('|')));

    Form* d = openCode("JM", "FrmALTA");
    ASSERT_TRUE(d);
    choose(d, QStringLiteral("Nuevo"));
    pickFirst(d, "Paci_cbx");
    enter(d, "Fech_trb_egre", QStringLiteral("10/01/2027"));
    enter(d, "Hora_trb_egre", QStringLiteral("12:30"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Alta !!"), Answer::Cancel);
    accept(d);
    ASSERT_TRUE(d->atRest());
    close(d);
    ASSERT_EQ(q(QStringLiteral("select coalesce(inte_rgt, 0) from [PACIENTE_PRIN] where paci_pac = '1'")),
              QStringLiteral("0"));

    // Opened again after the discharge, its patient box left as the user leaves it.
    openRecord(m, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    enter(m, "Paci_trb", QStringLiteral("1"));
    EXPECT_EQ(Codi_cbx(combo(m, "Admi_cbx")).text(), stay);
    accept(m);
    EXPECT_TRUE(m->atRest());
    EXPECT_EQ(q(entry), saved);
}

} // namespace
} // namespace velmor::test
