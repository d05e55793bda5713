// The numbers of the stay's vouchers, form by form: at the top of the numbering "Nuevo" tells and
// proposes nothing, and a save refuses rather than store a number cut to its eight characters; a
// number another workstation took meanwhile gives the next one, and the work log names it.
#include "framework/combos.h"
#include "inpatient/fixtures.h"
#include "inpatient/stayrecordfixtures.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QDateTime>
#include <QTextEdit>

namespace velmor::test {
namespace {

// Runs the same three checks over a table of eight voucher forms, so a new form needs a row in
// Vouchers and a branch in fill(). SetUp builds one shared scene on 10/01/2027, with the clock
// held at 11:00, and the hours used in fill() are chosen to fit it. storedElsewhere inserts a
// number straight into the voucher's table, past the form. Its timing decides the case: before
// "Nuevo" it shifts or exhausts the proposal, after fill() it takes the number already on screen.
QDateTime at(int hour, int minute = 0) { return QDateTime(QDate(2027, 1, 10), QTime(hour, minute)); }

// One form under test. The box is the widget that shows the number, while table and column are
// where it is stored. The names are pasted into SQL and widget lookups, so they must match
// exactly.
struct Voucher {
    const char* form;
    const char* menu;
    const char* box;
    const char* table;
    const char* column;
    // The same text is expected from "Nuevo" and from a refused save.
    QString exhausted;
    QString prompt; // the printer question of its save, declined; "" for none
};

// FrmTRAN and FrmDESH store their numbers in the same table and column, so a number taken by one
// is taken for the other too. The first three rows have a printer question; the rest leave it
// empty.
const Voucher Vouchers[] = {
    {"FrmADMI", "JB", "Admi_trb", "INTERNAC_PRIN", "inte_int",
     QStringLiteral("Se Agotó la Numeración de Admisiones !!"),
     QStringLiteral("Disponga la Impresora para Impresión de Admisión !!")},
    {"FrmALTA", "JM", "Inta_trb", "INTEALTA_PRIN", "inta_ina", QStringLiteral("Se Agotó la Numeración de Altas !!"),
     QStringLiteral("Disponga la Impresora para Impresión de Alta !!")},
    {"FrmPROR", "JI", "Pror_trb", "PRORROGA_PRIN", "pror_prg", QStringLiteral("Se Agotó la Numeración de Prórrogas !!"),
     QStringLiteral("Disponga la Impresora para Impresión de Prórroga !!")},
    {"FrmTRAN",
     "JD",
     "Tran_trb",
     "TRANSITO_PRIN",
     "tran_tra",
     QStringLiteral("Se Agotó la Numeración de Tránsitos !!"),
     {}},
    {"FrmCIRU",
     "JFB",
     "Ciru_trb",
     "CIRUGIAS_PRIN",
     "ciru_cir",
     QStringLiteral("Se Agotó la Numeración de Cirugías !!"),
     {}},
    {"FrmRESE",
     "JVB",
     "Rese_trb",
     "RESERVAS_PRIN",
     "rese_res",
     QStringLiteral("Se Agotó la Numeración de Reservas !!"),
     {}},
    {"FrmDESH",
     "JTF",
     "Rese_trb",
     "TRANSITO_PRIN",
     "tran_tra",
     QStringLiteral("Se Agotó la Numeración de Deshabilitaciones !!"),
     {}},
    {"FrmINDI",
     "JJ",
     "Indi_trb",
     "INTEINDI_PRIN",
     "indi_ini",
     QStringLiteral("Se Agotó la Numeración de Indicaciones !!"),
     {}},
};

// ANA admitted in CAMA UNO for the day, BETO not admitted, CAMA DOS free.
class Numbering : public MasterFormTest, public ::testing::WithParamInterface<Voucher> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the steps below rely on what it prepares.
        MasterFormTest::SetUp();
        start({"ARANCELA_CARG", "ARANCELA_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN", "INTEALTA_DETA", "INTEALTA_PRIN",
               "PRORROGA_DETA", "PRORROGA_PRIN", "INTEINDI_EJEC", "INTEINDI_DETA", "INTEINDI_PRIN", "CIRUGIAS_EQUI",
               "CIRUGIAS_DETA", "CIRUGIAS_PRIN", "EQUIQUIR_PRIN", "ACTIQUIR_PRIN", "TIPOCIRU_PRIN", "RESERVAS_REQU",
               "RESERVAS_DETA", "RESERVAS_PRIN", "TRANSITO_DETA", "TRANSITO_PRIN", "PLAZAS_REQU",   "PLAZAS_DISP",
               "PLAZAS_PRIN",   "TIPOPLAZ_REQU", "TIPOPLAZ_PRIN", "PACIENTE_IMAG", "PACIENTE_DETA", "PACIENTE_PRIN",
               "PROFESIO_PRIN"});
        // 11:00 falls inside ANA's stay of 08:00 to 20:00, so she counts as admitted when the
        // forms open.
        scriptedSeams().fixedNow = at(11);
        // Fills January 2027 just when the calendar is empty. The subquery sees the table as it
        // was when the statement began, so all 31 days go in rather than the first one alone.
        run(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal) select d from generate_series("
                           "cast('2027-01-01' as timestamp), cast('2027-01-31' as timestamp), interval '1 day') d "
                           "where not exists (select 1 from [CALENDAR_PRIN])"));
        // The type comes before the beds because each bed is created with its key.
        type = fixture::bedType(QStringLiteral("CM"), QStringLiteral("CAMA"));
        uno = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        dos = fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
        // Both beds get slots for the whole day, from 00:00 to the next 00:00, which covers all
        // the periods that fill() enters.
        for (int bed : {uno, dos})
            fixture::freeSlots(bed, at(0), at(0).addDays(1));
        // ANA's key is kept for the admission below; BETO's is not needed, as the forms find him
        // by his number 102.
        ana = fixture::patient({.number = QStringLiteral("101"), .name = QStringLiteral("ANA")});
        fixture::patient({.number = QStringLiteral("102"), .name = QStringLiteral("BETO")});
        stay::admission({.patient = ana, .bed = uno, .from = at(8), .to = at(20)});
        // The role's key is returned by the insert itself and used at once for the team member.
        const int surgeon = Rspt_sql(QStringLiteral("insert into [ACTIQUIR_PRIN] (aqui_aqr, nomb_aqr, oexh_aqr) "
                                                    "values ('CIR', 'CIRUJANO', 1) returning aqui_rgt"))
                                .toInt();
        run(QStringLiteral("insert into [EQUIQUIR_PRIN] (equi_eqr, nomb_eqr, aqui_rgt) values ('1', 'GARCIA', %1)")
                .arg(surgeon));
        run(QStringLiteral("insert into [TIPOCIRU_PRIN] (tpcr_tcg, nomb_tcg) values ('1', 'APENDICECTOMIA')"));
    }

    // Another workstation's voucher with that number, stored meanwhile.
    void storedElsewhere(const QString& number)
    {
        // Just the number is given: the tests need it to be taken, and nothing else about the
        // other voucher matters here.
        run(QStringLiteral("insert into [%1] (%2) values ('%3')")
                .arg(QLatin1String(GetParam().table), QLatin1String(GetParam().column), number));
    }
    QString stored(const QString& number) const
    {
        return q(QStringLiteral("select count(*) from [%1] where %2 = '%3'")
                     .arg(QLatin1String(GetParam().table), QLatin1String(GetParam().column), number));
    }
    // Takes the endings of the box names, so "ingr" becomes Fech_trb_ingr and Hora_trb_ingr. A
    // form with a single moment passes the same ending and time twice, which simply enters the
    // same boxes again.
    void period(Form* f, const char* from, const char* to, const QDateTime& a, const QDateTime& b)
    {
        enter(f, (QByteArray("Fech_trb_") + from).constData(), a.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, (QByteArray("Hora_trb_") + from).constData(), a.time().toString(QStringLiteral("HH:mm")));
        enter(f, (QByteArray("Fech_trb_") + to).constData(), b.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, (QByteArray("Hora_trb_") + to).constData(), b.time().toString(QStringLiteral("HH:mm")));
    }
    // Picks the first entry that starts with the text, so the caller need not know what the form
    // appends to a name.
    static void pick(Form* f, const char* name, const QString& text)
    {
        QComboBox* c = combo(f, name);
        c->setCurrentIndex(c->findText(text, Qt::MatchStartsWith));
        // A text that is not found gives -1. The assertion leaves this function but not its
        // caller, so fill() goes on after a failure here.
        ASSERT_GE(c->currentIndex(), 0) << name << " " << text.toStdString();
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is raised by
        // hand to let the form react.
        emit c->activated(c->currentIndex());
        pump();
    }
    // A new voucher of the form, filled in and not confirmed.
    Form* fill()
    {
        const Voucher& v = GetParam();
        Form* f = openCode(v.menu, v.form);
        choose(f, QStringLiteral("Nuevo"));
        pump();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void and this
        // one returns the form.
        EXPECT_TRUE(f->Datos()->isEnabled());
        const QString form = QLatin1String(v.form);
        if (form == u"FrmADMI") {
            // BETO goes into CAMA DOS because ANA already holds CAMA UNO from 08:00 to 20:00.
            enter(f, "Paci_trb", QStringLiteral("102"));
            pick(f, "Tpld_cbx", QStringLiteral("CAMA"));
            pick(f, "Plad_cbx", QStringLiteral("CAMA DOS"));
            period(f, "ingr", "egre", at(10), at(12));
        } else if (form == u"FrmALTA") {
            pick(f, "Paci_cbx", QStringLiteral("ANA"));
            // The discharge is at the held clock time, within the stay.
            period(f, "egre", "egre", at(11), at(11));
        } else if (form == u"FrmPROR") {
            pick(f, "Admi_cbx", QStringLiteral("ANA"));
            // 22:00 lies after the stay's end at 20:00, so this really extends it, and the bed
            // still has slots until midnight.
            period(f, "egre", "egre", at(22), at(22));
        } else if (form == u"FrmTRAN") {
            // Here the patient is chosen by code and not by visible text, so the signal that
            // pick() raises has to be sent separately.
            Sele_cbx(combo(f, "Paci_cbx"), QStringLiteral("101"));
            emit combo(f, "Paci_cbx")->activated(combo(f, "Paci_cbx")->currentIndex());
            pump();
            // The transit runs from 12:00 to 14:00, inside the stay, and goes to the other bed,
            // chosen below by key.
            period(f, "ingr", "egre", at(12), at(14));
            Sele_cbx(combo(f, "Tpld_cbx"), QString::number(type));
            Sele_cbx(combo(f, "Plad_cbx"), QString::number(dos));
        } else if (form == u"FrmCIRU") {
            // No period is entered, so the surgery is saved with whatever times the form holds.
            pick(f, "Paci_cbx", QStringLiteral("ANA"));
            pick(f, "Tpcr_cbx", QStringLiteral("APENDICECTOMIA"));
        } else if (form == u"FrmRESE") {
            enter(f, "Paci_trb", QStringLiteral("102"));
            pick(f, "Tpla_cbx", QStringLiteral("CAMA"));
            pick(f, "Plaz_cbx", QStringLiteral("CAMA DOS"));
            period(f, "inic", "fina", at(15), at(16));
        } else if (form == u"FrmDESH") {
            pick(f, "Plaz_cbx", QStringLiteral("CAMA DOS"));
            period(f, "ingr", "egre", at(17), at(18));
        } else if (form == u"FrmINDI") {
            Sele_cbx(combo(f, "Paci_cbx"), QStringLiteral("101"));
            period(f, "prim", "prim", at(12), at(12));
            find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Dieta"));
        }
        return f;
    }
    void confirm(Form* f)
    {
        // The printer question is queued before the save that asks it and is answered with Cancel,
        // so no test prints.
        if (!GetParam().prompt.isEmpty())
            scriptedUi().expect(GetParam().prompt, Answer::Cancel);
        accept(f);
    }

    int type = 0, uno = 0, dos = 0, ana = 0;
};

TEST_P(Numbering, AtTheTopNuevoTellsAndProposesNothing)
{
    // This is the highest number that fits in eight digits; the next, 100000000, needs nine.
    storedElsewhere(QStringLiteral("99999999"));
    Form* f = openCode(GetParam().menu, GetParam().form);
    ASSERT_TRUE(f);
    scriptedUi().expect(GetParam().exhausted);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, GetParam().box)->text(), QString());
}

TEST_P(Numbering, ANumberTakenMeanwhileGivesTheNextOneAndTheWorkLogNamesIt)
{
    Form* f = fill();
    // Read from the box instead of assumed, because the scene may already hold numbers: FrmADMI
    // shares its table with ANA's admission.
    const QString proposed = box(f, GetParam().box)->text();
    ASSERT_FALSE(proposed.isEmpty());
    // Adds one and pads with zeros to eight digits, so 00000001 becomes 00000002, the form in
    // which it is stored.
    const QString next = QStringLiteral("%1").arg(proposed.toLongLong() + 1, 8, 10, QLatin1Char('0'));
    // Taken after the form proposed it, so the clash can come to light no earlier than the save.
    storedElsewhere(proposed);
    confirm(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(next), QStringLiteral("1"));
    // The log text starts with the number, followed by " - ", so the first part is the number
    // alone. It must be the one stored, not the one first shown.
    EXPECT_EQ(q(QStringLiteral("select split_part(deta_trb, ' - ', 1) from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'")),
              next);
}

TEST_P(Numbering, AtTheTopTheSaveRefusesRatherThanStoreTheNumberCut)
{
    // Stored before the form opens, so "Nuevo" still has one number left to propose.
    storedElsewhere(QStringLiteral("99999998"));
    Form* f = fill();
    ASSERT_EQ(box(f, GetParam().box)->text(), QStringLiteral("99999999"));
    // Now the last number goes too, and the save has no next one to move on to.
    storedElsewhere(QStringLiteral("99999999"));
    // Counted after both inserts, so any difference later comes from the save.
    const QString rows = q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(GetParam().table)));
    scriptedUi().expect(GetParam().exhausted);
    // accept is called directly instead of confirm, because a refused save never reaches the
    // printer question.
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // 100000000 cut to eight characters would be 10000000, a number that looks valid, so its
    // absence is checked by name.
    EXPECT_EQ(stored(QStringLiteral("10000000")), QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(GetParam().table))), rows);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

// The form name becomes the end of each test's name. GoogleTest needs these to be unique and made
// of letters, digits or underscores, so a form can appear just once in the table.
INSTANTIATE_TEST_SUITE_P(Vouchers, Numbering, ::testing::ValuesIn(Vouchers),
                         [](const ::testing::TestParamInfo<Voucher>& i) { return std::string(i.param.form); });

} // namespace
} // namespace velmor::test
