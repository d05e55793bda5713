/*
 * Builds a small ward in the database and drives the indication form on it, so that a test states
 * what it types and compares the stored rows as text. Each test gets the records and a fixed clock
 * from the setup, opens and fills a form, confirms it itself, and reads the executions back as one
 * string. The form helpers pump the event loop after a click or choice, so its effects are in
 * place before the next step.
 */
#pragma once

// The indication form and the nursing sheet over two bed types with a bed each: ANA admitted in
// CAMA A (TERAPIA), DORA in CAMA B (SALA), BETO admitted without a bed, CIRO not admitted.
#include "framework/combos.h"
#include "inpatient/queryfixtures.h"
#include "inpatient/stayfixtures.h"
#include "support/masterform.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>

namespace velmor::test::indications {

// A moment of March 2007, the month of the fixed clock; at(10, 8) is 10/03/2007 08:00.
inline QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2007, 3, day), QTime(hour, minute)); }

class IndicationTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"INTEINDI_EJEC", "INTEINDI_DETA", "INTEINDI_PRIN"});
        stays::clear();
        // Set before a form is opened, because "Nuevo" proposes the first execution from this
        // clock: 10/03/2007 07:30.
        scriptedSeams().fixedNow = at(10, 7, 30);
        // The count list comes from the calendar's day numbers.
        run(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal) select d from generate_series("
                           "cast('2027-01-01' as timestamp), cast('2027-01-31' as timestamp), interval '1 day') d "
                           "where not exists (select 1 from [CALENDAR_PRIN])"));
        // Types come before beds and beds before stays, since each insert needs the key the
        // previous one returned.
        terapia = beds::bedType(QStringLiteral("UTI"), QStringLiteral("TERAPIA"));
        sala = beds::bedType(QStringLiteral("SAL"), QStringLiteral("SALA"));
        camaA = beds::bed(terapia, QStringLiteral("A1"), QStringLiteral("CAMA A"));
        camaB = beds::bed(sala, QStringLiteral("B1"), QStringLiteral("CAMA B"));
        ana = beds::patient(QStringLiteral("100"), QStringLiteral("ANA"));
        beto = beds::patient(QStringLiteral("200"), QStringLiteral("BETO"));
        beds::patient(QStringLiteral("300"), QStringLiteral("CIRO"));
        dora = beds::patient(QStringLiteral("400"), QStringLiteral("DORA"));
        anaStay = stays::admission({.patient = ana, .start = at(9, 10), .diagnosis = "NEUMONIA", .bed = camaA});
        // No bed is named, so BETO is admitted and yet must be missing from the form's patients.
        stays::admission({.patient = beto, .start = at(9, 10)});
        doraStay = stays::admission({.patient = dora, .start = at(9, 10), .diagnosis = "FRACTURA", .bed = camaB});
    }

    Form* openForm() { return openCode("JJ", "FrmINDI"); }
    void pick(Form* f, const char* name, const QString& code)
    {
        QComboBox* c = combo(f, name);
        Sele_cbx(c, code);
        // Selecting from code does not make Qt send activated, so it is sent by hand for the form
        // to react as to a user's choice.
        emit c->activated(c->currentIndex());
        pump();
    }
    // A new indication of the patient with its first execution and text, not confirmed.
    Form* fill(const QString& patient, const QDateTime& first, const QString& text)
    {
        Form* f = openForm();
        choose(f, QStringLiteral("Nuevo"));
        pump();
        EXPECT_TRUE(f->Datos()->isEnabled());
        Sele_cbx(combo(f, "Paci_cbx"), patient);
        enter(f, "Fech_trb_prim", first.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_prim", first.time().toString(QStringLiteral("HH:mm")));
        find<QTextEdit>(f, "Deta_trb")->setPlainText(text);
        return f;
    }
    void repetitive(Form* f, int count)
    {
        find<QRadioButton>(f, "Moda_trb(1)")->click();
        pump();
        // The form already stands at 2 when it turns repetitive, so that count needs no choice.
        if (count != 2)
            pick(f, "Cant_cbx", QString::number(count));
    }
    // The execution rows as "<sequence> dd/mm HH:mm[ <done by>][ A:<annulled by>]".
    static QString rows(const QString& number = QStringLiteral("00000001"))
    {
        // Joining text to Null gives Null, so coalesce drops the whole suffix, blank included,
        // from a row nobody marked.
        return q(QStringLiteral("select string_agg(e.secu_iie || ' ' || to_char(e.fech_iie_ejec, 'DD/MM HH24:MI') || "
                                "coalesce(' ' || e.usua_iie_efec, '') || coalesce(' A:' || e.altabaja, ''), ',' "
                                "order by e.secu_iie) from [INTEINDI_EJEC] e inner join [INTEINDI_PRIN] i "
                                "on i.indi_rgt = e.indi_rgt where i.indi_ini = '%1'")
                     .arg(number));
    }
    // The nursing sheet's calls take this key, not the number shown on the form.
    static int keyOf(const QString& number)
    {
        return q(QStringLiteral("select indi_rgt from [INTEINDI_PRIN] where indi_ini = '%1'").arg(number)).toInt();
    }
    // A word of the form's own toolbar, as its click.
    static void press(Form* f, const char* bar, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word) {
                a->trigger();
                pump();
                return;
            }
        // Marks the test as failed but lets it go on.
        ADD_FAILURE() << "no word " << word.toStdString();
    }

    int terapia = 0, sala = 0, camaA = 0, camaB = 0, ana = 0, beto = 0, dora = 0, anaStay = 0, doraStay = 0;
};

} // namespace velmor::test::indications
