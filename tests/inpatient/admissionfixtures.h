#pragma once

// The admission form on its menu code, over a bed type with two beds and their half-hour slots of
// one day, two patients under one coverage and plan, a professional and two charges.
#include "framework/combos.h"
#include "framework/listviews.h"
#include "inpatient/fixtures.h"
#include "masters/chargesframe.h"
#include "masters/fixtures.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace velmor::test::admission {

inline QDateTime at(int hour, int minute = 0) { return QDateTime(QDate(2027, 1, 10), QTime(hour, minute)); }

class AdmissionTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"ARANCELA_CARG", "ARANCELA_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN", "INTEALTA_PRIN", "PRORROGA_PRIN",
               "CIRUGIAS_PRIN", "PLAZAS_REQU", "PLAZAS_DISP", "PLAZAS_PRIN", "TIPOPLAZ_PRIN", "TRANSITO_DETA",
               "TRANSITO_PRIN"});
        type = fixture::bedType(QStringLiteral("CM"), QStringLiteral("CAMA"));
        bed1 = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        bed2 = fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
        for (int bed : {bed1, bed2})
            fixture::freeSlots(bed, at(9), at(14));
        cover = fixture::coverage({.code = "AC01", .name = "COBERTURA UNO"});
        fixture::plan(cover, QStringLiteral("PA"));
        ana = fixture::patient({.number = "101", .name = "ANA", .coverage = cover, .plan = "PA"});
        beto = fixture::patient({.number = "102", .name = "BETO", .coverage = cover, .plan = "PA"});
        prof = fixture::professional(QStringLiteral("PR1"), QStringLiteral("DOCTOR UNO"));
        consulta = fixture::charge({.code = "C-1", .name = "DIA DE INTERNACION"});
    }

    Form* openForm() { return openCode("JB", "FrmADMI"); }
    void pick(Form* f, const char* name, const QString& text)
    {
        QComboBox* c = combo(f, name);
        c->setCurrentIndex(c->findText(text));
        emit c->activated(c->currentIndex());
    }
    void period(Form* f, const QDateTime& from, const QDateTime& to)
    {
        enter(f, "Fech_trb_ingr", from.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_ingr", from.time().toString(QStringLiteral("HH:mm")));
        enter(f, "Fech_trb_egre", to.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_egre", to.time().toString(QStringLiteral("HH:mm")));
    }
    // Types into a cell of the charges grid (rows from 1) and leaves it for the next row.
    void cell(Form* f, int row, int column, const QString& text)
    {
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        grid->setCurrentCell(row - 1, column);
        grid->setFocus();
        QTest::keyClicks(grid, text);
        grid->setCurrentCell(row, column);
        pump();
    }
    // A new admission of the patient in the bed over the period, filled in and not confirmed.
    Form* fill(const char* patient, const QString& bed, const QDateTime& from, const QDateTime& to)
    {
        Form* f = openForm();
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Paci_trb", QLatin1String(patient));
        pick(f, "Tpld_cbx", QStringLiteral("CAMA"));
        pick(f, "Plad_cbx", bed);
        period(f, from, to);
        return f;
    }
    // Confirms without printing the sheet.
    void save(Form* f)
    {
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Admisión !!"), Answer::Cancel);
        accept(f);
    }
    // An admission saved from the form; returns its number.
    QString admit(const char* patient, const QString& bed, const QDateTime& from, const QDateTime& to)
    {
        Form* f = fill(patient, bed, from, to);
        const QString number = box(f, "Admi_trb")->text();
        save(f);
        EXPECT_TRUE(f->atRest());
        return number;
    }
    Form* openAdmission(const QString& action, const QString& number)
    {
        Form* f = openForm();
        openRecord(f, action, "Admi_trb", number);
        return f;
    }
    // The slots held, as "<bed code> HH:mm <patient>".
    QString held() const
    {
        return q(QStringLiteral("select string_agg(b.plaz_pla || ' ' || to_char(d.fech_pld, 'HH24:MI') || ' ' || "
                                "d.paci_rgt || d.esta_pld, ',' order by b.plaz_pla, d.fech_pld) from [PLAZAS_DISP] d "
                                "inner join [PLAZAS_PRIN] b on b.plaz_rgt = d.plaz_rgt where d.paci_rgt is not null"));
    }
    // The patient's links: open admission and bed, "-" for none.
    QString links(int patient) const
    {
        return q(QStringLiteral("select coalesce(cast(inte_rgt as varchar), '-') || ' ' || "
                                "coalesce(cast(plaz_rgt as varchar), '-') from [PACIENTE_PRIN] where paci_rgt = %1")
                     .arg(patient));
    }
    QString keyOf(const QString& number) const
    {
        return q(QStringLiteral("select inte_rgt from [INTERNAC_PRIN] where inte_int = '%1'").arg(number));
    }
    QString hours(const char* bed, int patient, std::initializer_list<const char*> times) const
    {
        QStringList out;
        for (const char* t : times)
            out << QStringLiteral("%1 %2 %3O").arg(QLatin1String(bed), QLatin1String(t)).arg(patient);
        return out.join(QLatin1Char(','));
    }

    int type = 0, bed1 = 0, bed2 = 0, cover = 0, ana = 0, beto = 0, prof = 0, consulta = 0;
};

} // namespace velmor::test::admission
