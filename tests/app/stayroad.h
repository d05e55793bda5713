// A stay on a newly generated environment, driven through the forms as their menu codes open them:
// the beds and their slots, the patient, the admission, the transfers, an additional-charges entry
// of the stay and the discharge.
#pragma once

#include "app/resave.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>

namespace velmor::test {

class StayRoad : public Resave {
protected:
    // The stay is on the day the road dates its rows by, today read once: a document the server
    // dates by its own clock falls on the day the program's clock is held at.
    QDateTime at(int hour, int minute = 0) const { return QDateTime(last, QTime(hour, minute)); }
    // A day from the stay's, as a date box takes it typed.
    QString day(int from = 0) const { return last.addDays(from).toString(QStringLiteral("dd/MM/yyyy")); }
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
    // The bed type of half-hour slots, its two beds and their slots of the stay's days.
    void beds()
    {
        Form* t = openCode("JTP", "FrmTPLA");
        ASSERT_TRUE(t);
        openRecord(t, QStringLiteral("Nuevo"), "Tpla_trb", QStringLiteral("RD"));
        enter(t, "Inte_trb", QStringLiteral("30"));
        type(t, QStringLiteral("Nomb_trb"), QStringLiteral("sala de la estadía"));
        enter(t, "Visi_trb_inic", QStringLiteral("16:00"));
        enter(t, "Visi_trb_fina", QStringLiteral("20:00"));
        type(t, QStringLiteral("Obse_trb"), QStringLiteral("planta baja"));
        // A requirement its beds offer, with its order.
        auto* requirements = find<QTableWidget>(t, "Requ_hoj");
        requirements->setFocus(Qt::OtherFocusReason);
        requirements->setCurrentCell(0, 1);
        type(t, QStringLiteral("Requ_hoj"), QStringLiteral("oxígeno"));
        requirements->setCurrentCell(0, 2);
        type(t, QStringLiteral("Requ_hoj"), QStringLiteral("1"));
        requirements->setCurrentCell(1, 1);
        pump();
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
            type(b, QStringLiteral("Habi_trb"), QStringLiteral("101"));
            accept(b);
            ASSERT_TRUE(b->atRest());
            close(b);
        }
        for (const QString& bed : {QStringLiteral("CAMA UNO"), QStringLiteral("CAMA DOS")}) {
            Form* g = openCode("JTGA", "FrmDISP");
            ASSERT_TRUE(g);
            choose(g, QStringLiteral("Nuevo"));
            find<QDateEdit>(g, "Fini_trb")->setDate(last);
            find<QDateEdit>(g, "Ffin_trb")->setDate(last.addDays(1));
            pick(g, "Plaz_cbx", bed);
            accept(g);
            ASSERT_TRUE(g->atRest());
            close(g);
        }
        ASSERT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_DISP]")), QStringLiteral("192"));
    }
    // The practice typed into the first row of the form's charges grid, with its quantity.
    void chargeLine(Form* f, const QString& quantity)
    {
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        ASSERT_TRUE(grid);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(0, 1);
        type(f, QStringLiteral("Carg_hoj"), QStringLiteral("RX"));
        grid->setCurrentCell(0, 3);
        pump();
        ASSERT_EQ(grid->item(0, 2) ? grid->item(0, 2)->text() : QString(), QStringLiteral("RX TÓRAX"));
        grid->item(0, 3)->setText(QString());
        type(f, QStringLiteral("Carg_hoj"), quantity);
        grid->setCurrentCell(1, 1);
        pump();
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

    // The admission of the patient in bed one from 10:00 to 13:00, its printing declined.
    void admission()
    {
        Form* a = openCode("JB", "FrmADMI");
        ASSERT_TRUE(a);
        choose(a, QStringLiteral("Nuevo"));
        enter(a, "Paci_trb", QStringLiteral("1"));
        pick(a, "Tpld_cbx", QStringLiteral("SALA DE LA ESTADÍA"));
        pick(a, "Plad_cbx", QStringLiteral("CAMA UNO"));
        period(a, "ingr", "egre", at(10), at(13));
        if (more)
            more(a);
        scriptedUi().expect(admissionPrompt, Answer::Cancel);
        accept(a);
        ASSERT_TRUE(a->atRest());
        close(a);
    }
    // The stay's key, by its number.
    static QString stay()
    {
        return q(QStringLiteral("select inte_rgt from [INTERNAC_PRIN] where inte_int = '00000001'"));
    }
    // An entry of additional charges of the stay: the patient typed, the practice in the grid.
    Form* entry()
    {
        Form* m = openCode("LE", "FrmMANU");
        EXPECT_TRUE(m);
        if (!m)
            return nullptr;
        choose(m, QStringLiteral("Nuevo"));
        enter(m, "Paci_trb", QStringLiteral("1"));
        EXPECT_EQ(Codi_cbx(combo(m, "Admi_cbx")).text(), stay());
        pickFirst(m, "Prof_cbx");
        if (more)
            more(m);
        auto* grid = find<QTableWidget>(m, "Carg_hoj");
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(0, 1);
        type(m, QStringLiteral("Carg_hoj"), QStringLiteral("RX"));
        grid->setCurrentCell(0, 3);
        pump();
        EXPECT_EQ(grid->item(0, 2) ? grid->item(0, 2)->text() : QString(), QStringLiteral("RX TÓRAX"));
        accept(m);
        EXPECT_TRUE(m->atRest());
        return m;
    }
    // The discharge at 12:30, its printing declined.
    void discharge()
    {
        Form* d = openCode("JM", "FrmALTA");
        ASSERT_TRUE(d);
        choose(d, QStringLiteral("Nuevo"));
        pickFirst(d, "Paci_cbx");
        enter(d, "Fech_trb_egre", day());
        enter(d, "Hora_trb_egre", QStringLiteral("12:30"));
        if (more)
            more(d);
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Alta !!"), Answer::Cancel);
        accept(d);
        ASSERT_TRUE(d->atRest());
        close(d);
        ASSERT_EQ(q(QStringLiteral("select coalesce(inte_rgt, 0) from [PACIENTE_PRIN] where paci_pac = '1'")),
                  QStringLiteral("0"));
    }

    // What a walk gives besides what the road's own steps give, on the form before it is accepted.
    std::function<void(Form*)> more;
    const QString admissionPrompt = QStringLiteral("Disponga la Impresora para Impresión de Admisión !!");
};

} // namespace velmor::test
