// The patient card opened for real: its automatic number read again inside the save lock, the
// file location, the defaults of a new patient, every field stored and read back, the warnings
// on a repeated name or member number, the date checks, what deleting removes, and the
// read-only opening by another form (the common cycle of a master is in test_mastercycle.cpp).
#include "admin/dispatch.h"
#include "clinical/fixtures.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/logic/patients.h"
#include "clinical/patients/patientlists.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/vocabulary.h"
#include "support/masterform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The shared ground for the card's cases: the rows that a save or a combo depends on, and helpers
// that drive the form by widget name. Results are mostly read back by SQL and not from the form,
// so a value that is shown but never stored makes a test fail. The coverage key alfa is kept as a
// member because tests compare it with stored rows.
class PaciCard : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // Tests compare absolute results, such as a patient count of 0 or a next number of 1, so
        // they rely on these tables holding nothing from an earlier test. A table that is not in
        // this list has to be emptied by the test that depends on it, as the episode test does.
        start({"PACIENTE_PRIN", "PACIENTE_DETA", "PACIENTE_IMAG", "PACIENTE_EPIS", "PACIENTE_ATRI", "PACIENTE_ESTA",
               "PACIENTE_OPCI", "PACIENTE_AVIS", "OBRASOCI_PRIN", "OBRASOCI_DETA", "OBRASOCI_PLAN", "TIPODOCU_PRIN",
               "ESTCIVIL_PRIN", "DIAGNOST_PRIN", "PLAZAS_PRIN", "TURNOS_PRIN", "TURNOS_CANC", "PARAMETR_VELM"});
        // Every test starts with automatic numbering. One that types its own number for a new
        // patient calls numbering(false) before choosing "Nuevo".
        numbering(true);
        // Two document types, and below two civil states, let a test choose the one that is not
        // the default. A new patient gets 'DU' and 'S', so storing 'PS' and 'C' shows that the
        // choice itself was saved.
        run(QStringLiteral("insert into [TIPODOCU_PRIN] (tdoc_tdc, nomb_tdc) values ('DU', 'DOCUMENTO ÚNICO'), "
                           "('PS', 'PASAPORTE')"));
        run(QStringLiteral("insert into [ESTCIVIL_PRIN] (esta_civ, nomb_civ) values ('S', 'SOLTERO/A'), "
                           "('C', 'CASADO/A')"));
        alfa = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("ALFA")});
        // ALFA has two plans and BETA one. A plan combo that holds 2 entries for ALFA therefore
        // lists that coverage's own plans and not all three.
        fixture::plan(alfa, QStringLiteral("A1"));
        fixture::plan(alfa, QStringLiteral("A2"));
        const int beta = fixture::coverage({.code = QStringLiteral("0002"), .name = QStringLiteral("BETA")});
        fixture::plan(beta, QStringLiteral("B1"));
        run(QStringLiteral("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('J45', 'ASMA')"));
    }
    // Sets how new patients are numbered, 'A' for automatic and 'M' for typed. Deleting before
    // inserting leaves a single 'GENERALES' row however often a test switches.
    static void numbering(bool automatic)
    {
        run(QStringLiteral("delete from [PARAMETR_VELM] where usua_pax = 'GENERALES'"));
        run(QStringLiteral("insert into [PARAMETR_VELM] (usua_pax, nume_pax_paci) values ('GENERALES', '%1')")
                .arg(automatic ? QStringLiteral("A") : QStringLiteral("M")));
    }
    // The cast gives null when the opened form is of another class, so callers check the pointer
    // before they use it.
    FrmPACI* openForm() { return qobject_cast<FrmPACI*>(openCode("VAA", "FrmPACI")); }
    // What the stored patient holds, columns joined by "|" (Null as "-").
    static QString stored(const QString& number, const QString& columns)
    {
        // The list is cut at each comma, so a column expression must not contain one itself.
        // "p.plan_pac" becomes coalesce((p.plan_pac)::text, '-'). The coalesce is needed because
        // concat_ws skips Nulls, and a skipped column would shift those after it. A stored "-"
        // can't be told from Null here.
        QStringList parts;
        for (const QString& c : columns.split(QLatin1Char(',')))
            parts << QStringLiteral("coalesce((%1)::text, '-')").arg(c.trimmed());
        // The inner joins make this a check of three tables at once: a patient without its detail
        // or picture row yields no row at all, whatever columns were asked for. Both arguments go
        // in one arg call, so text inside the column list is not taken for a placeholder.
        return q(QStringLiteral("select concat_ws('|', %1) from [PACIENTE_PRIN] p "
                                "inner join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                                "inner join [PACIENTE_IMAG] i on i.paci_rgt = p.paci_rgt where p.paci_pac = '%2'")
                     .arg(parts.join(QStringLiteral(", ")), number));
    }
    static QString photo(const QString& number)
    {
        // The database encodes the bytes as lower-case hex without separators, the same form
        // QByteArray::toHex gives, so the result compares directly with a file's contents.
        return q(QStringLiteral("select encode(i.imag_pai, 'hex') from [PACIENTE_IMAG] i inner join [PACIENTE_PRIN] p "
                                "on p.paci_rgt = i.paci_rgt where p.paci_pac = '%1'")
                     .arg(number));
    }
    static QString worklog()
    {
        // Entries come in trab_trb order, joined by ";". With no entries string_agg yields Null,
        // which tests compare with an empty QString to show that nothing was logged.
        return q(QStringLiteral("select string_agg(acci_trb || ' ' || deta_trb, ';' order by trab_trb) "
                                "from [TRABAJOS_PRIN]"));
    }
    static int selectText(QComboBox* combo, const QString& text)
    {
        // findText returns -1 for an absent text, and setting that index leaves the combo without
        // a choice. The index is returned so that callers can assert it is at least 0 instead of
        // going on with an empty combo.
        const int i = combo->findText(text);
        combo->setCurrentIndex(i);
        return i;
    }
    static QComboBox* combo(Form* f, const char* name) { return find<QComboBox>(f, QLatin1String(name)); }
    // "Nuevo" with the automatic number taken as the box is left: the data frame opens.
    void nuevo(FrmPACI* f)
    {
        // Fits automatic numbering, where choosing the action already fills the number box and
        // Return leaves it. With numbering off the box is empty, and tests use openRecord with a
        // number of their own.
        choose(f, QStringLiteral("Nuevo"));
        key(f, Qt::Key_Return);
        pump();
    }
    // The coverage ALFA and its plan, which every save needs.
    void cover(FrmPACI* f, const char* plan = "A1")
    {
        // A failed ASSERT here returns from this helper and not from the test that called it, so
        // the test goes on and may report further failures that stem from this one.
        ASSERT_GE(selectText(combo(f, "Obra_cbx"), QStringLiteral("ALFA")), 0);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user. It is emitted by hand so that the form reacts to the coverage before the plan is
        // looked for; the two steps can't be swapped.
        emit combo(f, "Obra_cbx")->activated(combo(f, "Obra_cbx")->currentIndex());
        ASSERT_GE(selectText(combo(f, "Plan_cbx"), QLatin1String(plan)), 0);
    }
    // Types into a box and leaves it for the next one.
    void fill(FrmPACI* f, QLineEdit* box, const QString& text, QWidget* next)
    {
        // The checks under test run when a box is left, so the box first takes the focus and then
        // gives it to next, which must be another widget. Clearing removes a value read from the
        // record; with an empty text the clearing is the whole edit, as when a birth date is
        // removed.
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        type(f, box->objectName(), text);
        next->setFocus(Qt::TabFocusReason);
        pump();
    }
    int alfa = 0;
};

// ---- the number and the file location ----

TEST_F(PaciCard, NewPatientIsNumberedAfterTheHighestWholeNumber)
{
    // Compared as text, "9" would come after "10" and "ABC" after both. The proposal of 11 shows
    // that numbers are compared by value and that "ABC" is passed over.
    for (const char* number : {"9", "10", "ABC"})
        fixture::patient({.number = QLatin1String(number)});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("11"));
    EXPECT_TRUE(box(f, "Paci_trb")->isReadOnly());
    EXPECT_TRUE(box(f, "Paci_trb")->alignment() & Qt::AlignRight);
    key(f, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The number box locked by numbering proposes no document number.
    EXPECT_EQ(box(f, "Ndoc_trb")->text(), QString());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("gómez, ana"));
    cover(f);
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The name comes back upper-cased with its accent kept, and the document number left empty is
    // stored as 0, not Null. The last column shows that a picture row exists even though no photo
    // was given.
    EXPECT_EQ(stored(QStringLiteral("11"), QStringLiteral("p.nomb_pac, p.ndoc_pac, i.imag_pai is null")),
              QStringLiteral("GÓMEZ, ANA|0|true"));
    EXPECT_EQ(worklog(), QStringLiteral("Nuevo 11 - GÓMEZ, ANA"));

    // Another action unlocks the box; numbering off leaves it to the user.
    choose(f, QStringLiteral("Abrir"));
    EXPECT_FALSE(box(f, "Paci_trb")->isReadOnly());
    // The setting changes while the card stays open, and the next "Nuevo" already follows it, so
    // the form can't rely on a value read once when it was opened.
    numbering(false);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Paci_trb")->text(), QString());
    EXPECT_FALSE(box(f, "Paci_trb")->isReadOnly());
}

TEST_F(PaciCard, ANextNumberWiderThanTheBoxIsToldAndNotProposed)
{
    // The highest number that twelve digits can hold. The next one, 1000000000000, has thirteen,
    // and cut to the box it would read 100000000000, a different number.
    fixture::patient({.number = QStringLiteral("999999999999")});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("El Próximo Código 1000000000000 Excede los 12 Caracteres Admitidos !!"));
    choose(f, QStringLiteral("Nuevo"));
    // Never cut to another patient's number: the box is left empty for the user, told once.
    box(f, "Nomb_trb")->setFocus(Qt::TabFocusReason);
    // Leaving the number box and coming back gives the form a second occasion to propose. The box
    // has to stay empty and open to typing, with the one message scripted above.
    box(f, "Paci_trb")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(box(f, "Paci_trb")->text(), QString());
    EXPECT_FALSE(box(f, "Paci_trb")->isReadOnly());
}

TEST_F(PaciCard, ANumberTakenMeanwhileAtTheTopIsRefusedNotStoredCut)
{
    // One below the top, so this card can still propose 999999999999. The overflow arises only
    // when the number is worked out again during the save.
    fixture::patient({.number = QStringLiteral("999999999998")});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    nuevo(f);
    EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("999999999999"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("gómez, ana"));
    cover(f);
    // Another workstation takes the last number the box holds.
    fixture::patient({.number = QStringLiteral("999999999999")});
    // By now the highest stored number is 999999999999, so the number read again in the save has
    // thirteen digits. The message is scripted before accept because it is shown while accept
    // runs.
    scriptedUi().expect(QStringLiteral("El Próximo Código 1000000000000 Excede los 12 Caracteres Admitidos !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // Counted by name, since the two fixture patients are in the table anyway. Together with the
    // empty work log it shows that the refused save left no trace.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN] where nomb_pac = 'GÓMEZ, ANA'")),
              QStringLiteral("0"));
    EXPECT_EQ(worklog(), QString());
}

TEST_F(PaciCard, TwoCardsProposingTheSameNumberStoreConsecutiveOnes)
{
    fixture::patient({.number = QStringLiteral("41")});
    FrmPACI* first = openForm();
    ASSERT_TRUE(first);
    nuevo(first);
    // Built directly and opened under the same menu code, so that two cards are alive with a
    // proposal before either of them saves.
    auto* second = new FrmPACI;
    open(second, QStringLiteral("VAA"), QStringLiteral("FrmPACI"));
    nuevo(second);
    // Both show 42, because a proposal reserves nothing. The number is settled only by the save.
    EXPECT_EQ(box(first, "Paci_trb")->text(), QStringLiteral("42"));
    EXPECT_EQ(box(second, "Paci_trb")->text(), QStringLiteral("42"));
    for (FrmPACI* f : {first, second}) {
        type(f, QStringLiteral("Nomb_trb"), f == first ? QStringLiteral("PRIMERO") : QStringLiteral("SEGUNDO"));
        cover(f);
    }
    // The order of the two saves decides the result. The first stores 42; the second still shows
    // 42 but finds it taken and stores 43, without a message. The log also carries the number
    // stored and not the one shown.
    accept(first);
    accept(second);
    EXPECT_EQ(stored(QStringLiteral("42"), QStringLiteral("p.nomb_pac")), QStringLiteral("PRIMERO"));
    EXPECT_EQ(stored(QStringLiteral("43"), QStringLiteral("p.nomb_pac")), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(worklog(), QStringLiteral("Nuevo 42 - PRIMERO;Nuevo 43 - SEGUNDO"));
    // The second card was opened by this test and is closed by it; the pump lets the events of the
    // closing run before the test ends.
    second->Cier_frm(CloseReason::Program);
    pump();
}

TEST_F(PaciCard, TypedNumberTakenMeanwhileIsToldAndNothingStored)
{
    numbering(false);
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    // Trailing spaces are dropped and letters upper-cased as the number is entered, so "abc12  "
    // becomes "ABC12", the form in which it is later compared with stored numbers.
    openRecord(f, QStringLiteral("Nuevo"), "Paci_trb", QStringLiteral("abc12  "));
    EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("ABC12"));
    // A number that is not numeric proposes 0 as the document number.
    EXPECT_EQ(box(f, "Ndoc_trb")->text(), QStringLiteral("0"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("TARDE"));
    cover(f);
    // Inserted after the number box was left and checked, so just the check inside the save can
    // notice it. A typed number is refused when taken, while an automatic one moves on to the
    // next.
    fixture::patient({.number = QStringLiteral("ABC12"), .name = QStringLiteral("ANTES")});
    scriptedUi().expect(QStringLiteral("Paciente Existente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(stored(QStringLiteral("ABC12"), QStringLiteral("p.nomb_pac")), QStringLiteral("ANTES"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("1"));
    EXPECT_EQ(worklog(), QString());
}

TEST_F(PaciCard, PatientDeletedMeanwhileIsToldAndNothingStored)
{
    // The key is kept because the rows are deleted by it later, behind the open card. The coverage
    // is given so that cover only has to add a plan for the save to pass the required fields.
    const int gone =
        fixture::patient({.number = QStringLiteral("8"), .name = QStringLiteral("BORRADO"), .coverage = alfa});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("8"));
    cover(f);
    // The main row goes last, an order that holds even where the picture and detail rows refer to
    // it.
    for (const char* table : {"PACIENTE_IMAG", "PACIENTE_DETA", "PACIENTE_PRIN"})
        run(QStringLiteral("delete from [%1] where paci_rgt = %2").arg(QLatin1String(table)).arg(gone));
    scriptedUi().expect(QStringLiteral("Paciente Inexistente !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    // The refusal neither clears the card nor ends its action, so what the user had on screen is
    // still there. The count below shows that the save did not insert the patient anew.
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("BORRADO"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(worklog(), QString());
}

TEST_F(PaciCard, FileLocationFollowsTheHighestCodeOfTheNamesLetter)
{
    // The highest codes for A and B. ALVAREZ continues A00041 with A00042, CASTRO finds no C code
    // and starts at C00001, and an empty name gives the bare number 00001 without a letter.
    fixture::patient({.number = QStringLiteral("1"), .location = QStringLiteral("A00041")});
    fixture::patient({.number = QStringLiteral("2"), .location = QStringLiteral("B00007")});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    nuevo(f);
    struct Case {
        const char* name;
        const char* location;
    } const cases[] = {{"ALVAREZ", "A00042"}, {"CASTRO", "C00001"}, {"", "00001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same unsaved patient is renamed in each round, so the location box still holds the
        // code of the round before. Entering it must work the code out again: after ALVAREZ it
        // shows A00042, and for CASTRO it has to become C00001.
        box(f, "Nomb_trb")->setText(QLatin1String(c.name));
        box(f, "Nomb_trb")->setFocus(Qt::TabFocusReason);
        box(f, "Ubic_trb")->setFocus(Qt::TabFocusReason);
        pump();
        EXPECT_EQ(box(f, "Ubic_trb")->text(), QLatin1String(c.location));
    }
    // A stored patient keeps the code as stored.
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("2"));
    // Entering the location box is what computes a code for a new patient, so the same step is
    // repeated here to show that it leaves a stored patient's code alone.
    box(f, "Ubic_trb")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(box(f, "Ubic_trb")->text(), QStringLiteral("B00007"));
}

// ---- the card ----

TEST_F(PaciCard, NewPatientDefaultsAndTheSituationOfAnAdmittedOne)
{
    numbering(false);
    // The key comes back from the insert because the patient row refers to the bed by plaz_rgt,
    // while the card shows the bed's own code, 105.
    const int bed =
        Rspt_sql(QStringLiteral("insert into [PLAZAS_PRIN] (plaz_pla) values ('105') returning plaz_rgt")).toInt();
    const int admitted = fixture::patient({.number = QStringLiteral("7"), .name = QStringLiteral("INTERNADO")});
    // Patient 7 has both inte_rgt and a bed and shows "INTERN.105"; patient 8 has inte_rgt alone
    // and shows "INTERN." with nothing after it. A new patient has neither and shows "AMBUL.".
    run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = 3, plaz_rgt = %1 where paci_rgt = %2")
            .arg(bed)
            .arg(admitted));
    fixture::patient({.number = QStringLiteral("8"), .name = QStringLiteral("SIN CAMA")});
    run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = 4 where paci_pac = '8'"));

    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Paci_trb", QStringLiteral("30123456"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(Codi_cbx(combo(f, "Tdoc_cbx")).text(), QStringLiteral("DU"));
    EXPECT_EQ(Codi_cbx(combo(f, "Esta_cbx")).text(), QStringLiteral("S"));
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Sexo_trb(0)"))->isChecked()); // "Masc."
    EXPECT_EQ(find<QDateEdit>(f, QStringLiteral("Fech_trb_cons"))->date(), QDate::currentDate());
    // A numeric patient number is proposed as the document number when the user types it, unlike
    // one given by automatic numbering, which leaves this box empty.
    EXPECT_EQ(box(f, "Ndoc_trb")->text(), QStringLiteral("30123456"));
    EXPECT_EQ(box(f, "Edad_trb")->text(), QStringLiteral("0"));
    EXPECT_EQ(find<QLabel>(f, QStringLiteral("Situ_trb"))->text(), QStringLiteral("AMBUL."));
    EXPECT_FALSE(f->findChild<QGroupBox*>(QStringLiteral("Mens_frm"))->isEnabled());
    scriptedUi().expect(QStringLiteral("Comando no Disponible para la Acción Nuevo !!"));
    // The first of the additional commands is still clickable during "Nuevo", and the form answers
    // with a message instead of running it.
    find<QToolBar>(f, QStringLiteral("Comm_bar_adic"))->actions().first()->trigger();
    EXPECT_TRUE(scriptedUi().allShown());

    openRecord(f, QStringLiteral("Ver"), "Paci_trb", QStringLiteral("7"));
    EXPECT_EQ(find<QLabel>(f, QStringLiteral("Situ_trb"))->text(), QStringLiteral("INTERN.105"));
    EXPECT_TRUE(f->findChild<QGroupBox*>(QStringLiteral("Mens_frm"))->isEnabled());
    openRecord(f, QStringLiteral("Ver"), "Paci_trb", QStringLiteral("8"));
    EXPECT_EQ(find<QLabel>(f, QStringLiteral("Situ_trb"))->text(), QStringLiteral("INTERN."));
}

TEST_F(PaciCard, EveryFieldIsStoredAndReadBackWithThePhotoBytes)
{
    numbering(false);
    // The directory and the picture in it are removed when this object goes out of scope, so it
    // has to live until the form has read the file.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("foto.bmp"));
    ASSERT_TRUE(QImage(6, 6, QImage::Format_RGB32).save(picture, "BMP"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The expected value is the file's own contents, so the photo has to be stored byte for byte.
    // A picture decoded and encoded again could look the same and still fail here.
    const QString bytes = QString::fromLatin1(file.readAll().toHex());
    const QDate born(1980, 5, 17);

    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Paci_trb", QStringLiteral("500"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("núñez, josé"));
    find<QDateEdit>(f, QStringLiteral("Fech_trb_cons"))->setDate(QDate(2025, 3, 4));
    // A2 is the second of ALFA's plans, so a save that simply took the first one would be noticed.
    cover(f, "A2");
    fill(f, box(f, "Afil_trb"), QStringLiteral("af-9"), box(f, "Fini_trb"));
    fill(f, box(f, "Fini_trb"), QStringLiteral("01/01/2025"), box(f, "Ffin_trb"));
    fill(f, box(f, "Ffin_trb"), QStringLiteral("31/12/2026"), box(f, "Tele_trb"));
    box(f, "Ubic_trb")->setText(QStringLiteral("N00003"));
    // These values are put in directly, already written as they should be stored. The ones that
    // must change on the way, such as "af-9" and "docente", are typed through fill instead.
    // fromUtf8 is needed for the accented letters.
    for (const auto& [name, value] : {std::pair{"Dire_trb", "SAN MARTÍN 12"},
                                      {"Cpos_trb", "5000"},
                                      {"Loca_trb", "CÓRDOBA"},
                                      {"Pcia_trb", "X"},
                                      {"Cont_trb", "SU HIJA"}})
        box(f, name)->setText(QString::fromUtf8(value));
    fill(f, box(f, "Tele_trb"), QStringLiteral("4231-000"), box(f, "Mail_trb"));
    // The address is stored with its capitals and small letters as typed, unlike the name, the
    // occupation or the member number, which end up in capitals.
    fill(f, box(f, "Mail_trb"), QStringLiteral("Jose@Mail.com"), box(f, "Ocup_trb"));
    ASSERT_GE(selectText(combo(f, "Tdoc_cbx"), QStringLiteral("PASAPORTE")), 0);
    box(f, "Ndoc_trb")->setText(QStringLiteral("12345"));
    fill(f, box(f, "Fech_trb_naci"), born.toString(QStringLiteral("dd/MM/yyyy")), box(f, "Ocup_trb"));
    // The expected age comes from the same function with today's date, so the test does not expire
    // as the patient grows older. Fixed ages are checked in the last test, under a fixed clock.
    EXPECT_EQ(box(f, "Edad_trb")->text(),
              QString::number(Edad_fnc(box(f, "Fech_trb_naci")->text(), QDate::currentDate())));
    find<QRadioButton>(f, QStringLiteral("Sexo_trb(1)"))->click(); // "Femen."
    ASSERT_GE(selectText(combo(f, "Esta_cbx"), QStringLiteral("CASADO/A")), 0);
    fill(f, box(f, "Ocup_trb"), QStringLiteral("docente"), box(f, "Obse_trb"));
    fill(f, box(f, "Obse_trb"), QStringLiteral("alérgico"), box(f, "Ocup_trb"));
    find<QCheckBox>(f, QStringLiteral("Turn_trb_conf"))->setChecked(true);
    ASSERT_GE(selectText(combo(f, "Diag_cbx"), QStringLiteral("ASMA")), 0);
    // The answer to the file chooser must be queued before the double click, because the chooser
    // is asked for while the click is being handled.
    scriptedSeams().expect(QStringLiteral("open"), picture);
    QTest::mouseDClick(find<QLabel>(f, QStringLiteral("Foto_trb")), Qt::LeftButton);
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_TRUE(find<QLabel>(f, QStringLiteral("Foto_trb"))->pixmap().isNull());

    const QString diag = q(QStringLiteral("select diag_rgt from [DIAGNOST_PRIN]"));
    // Each value stands in the order of the column list. The entry time differs in each run, so
    // only its presence is checked, as "true", and the final "-" is the Null of a patient that is
    // not cancelled. The key of ALFA fills %1 and that of the diagnosis %2.
    EXPECT_EQ(
        stored(QStringLiteral("500"),
               QStringLiteral("p.nomb_pac, p.obra_rgt, p.plan_pac, p.afil_pac, p.turn_pac_conf, p.tdoc_pac, "
                              "p.ndoc_pac, p.diag_rgt, p.fech_pac_alta, p.fech_pac_baja, p.altabaja, "
                              "p.alta is not null, p.anul")),
        QStringLiteral("NÚÑEZ, JOSÉ|%1|A2|AF-9|1|PS|12345|%2|2025-01-01 00:00:00|2026-12-31 00:00:00|ADMIN|true|-")
            .arg(alfa)
            .arg(diag));
    EXPECT_EQ(stored(QStringLiteral("500"),
                     QStringLiteral("d.fech_pad_cons, d.fech_pad_naci, d.sexo_pad, d.esta_pad, d.dire_pad, d.cpos_pad, "
                                    "d.loca_pad, d.pcia_pad, d.mail_pad, d.tele_pad, d.cont_pad, d.ocup_pad, "
                                    "d.ubic_pad, d.obse_pad")),
              QStringLiteral("2025-03-04 00:00:00|1980-05-17 00:00:00|F|C|SAN MARTÍN 12|5000|CÓRDOBA|X|"
                             "Jose@Mail.com|4231-000|SU HIJA|DOCENTE|N00003|ALÉRGICO"));
    EXPECT_EQ(photo(QStringLiteral("500")), bytes);

    // Read back as stored.
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("500"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("NÚÑEZ, JOSÉ"));
    EXPECT_EQ(find<QDateEdit>(f, QStringLiteral("Fech_trb_cons"))->date(), QDate(2025, 3, 4));
    EXPECT_EQ(combo(f, "Obra_cbx")->currentText(), QStringLiteral("ALFA"));
    // ALFA's two plans and not BETA's: opening the record fills the plan list from the stored
    // coverage before the stored plan is selected.
    EXPECT_EQ(combo(f, "Plan_cbx")->count(), 2);
    EXPECT_EQ(Codi_cbx(combo(f, "Plan_cbx")).text(), QStringLiteral("A2"));
    // Both dates are joined and compared at once: "01/01/2025" followed directly by "31/12/2026".
    EXPECT_EQ(box(f, "Fini_trb")->text() + box(f, "Ffin_trb")->text(), QStringLiteral("01/01/202531/12/2026"));
    EXPECT_EQ(box(f, "Fech_trb_naci")->text(), QStringLiteral("17/05/1980"));
    EXPECT_FALSE(box(f, "Domi_trb")->text().isEmpty());
    EXPECT_TRUE(find<QRadioButton>(f, QStringLiteral("Sexo_trb(1)"))->isChecked());
    EXPECT_EQ(Codi_cbx(combo(f, "Diag_cbx")).text(), diag);
    EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Turn_trb_conf"))->isChecked());
    EXPECT_FALSE(find<QLabel>(f, QStringLiteral("Foto_trb"))->pixmap().isNull());
    EXPECT_EQ(box(f, "Actu_trb_usua")->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(box(f, "Actu_trb_fech")->text().isEmpty());

    // Saved again untouched the photo stays; its delete button then stores none, and an emptied
    // birth date and "<NINGUNO>" are written as Null.
    accept(f);
    // This save began from a photo read out of the database and not from a file. Equal bytes show
    // that it was neither dropped nor encoded again on the way.
    EXPECT_EQ(photo(QStringLiteral("500")), bytes);
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("500"));
    QTest::mouseClick(find<QPushButton>(f, QStringLiteral("Foto_acc")), Qt::LeftButton);
    fill(f, box(f, "Fech_trb_naci"), QString(), box(f, "Ocup_trb"));
    ASSERT_GE(selectText(combo(f, "Diag_cbx"), QStringLiteral("<NINGUNO>")), 0);
    accept(f);
    // Three Nulls, each shown as "-". The row still comes back through the inner joins, so
    // removing the photo empties its column and keeps the picture row.
    EXPECT_EQ(stored(QStringLiteral("500"), QStringLiteral("i.imag_pai, d.fech_pad_naci, p.diag_rgt")),
              QStringLiteral("-|-|-"));
}

TEST_F(PaciCard, CoverageAndPlanAreRequiredUnlessHidden)
{
    // A coverage without a plan, a state that can be stored but that the card does not confirm
    // again while its plan combo is visible.
    fixture::patient({.number = QStringLiteral("5"), .name = QStringLiteral("SIN PLAN"), .coverage = alfa});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("5"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(combo(f, "Obra_cbx")->currentText(), QStringLiteral("ALFA"));
    EXPECT_EQ(combo(f, "Plan_cbx")->currentIndex(), -1);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    // The user's layout may hide the plan: then none is needed.
    combo(f, "Plan_cbx")->hide();
    // No message is scripted for this second attempt. The sole change since the refusal is that
    // the combo is hidden, and the plan is then stored as Null while the coverage stays.
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(QStringLiteral("5"), QStringLiteral("p.obra_rgt, p.plan_pac")), QStringLiteral("%1|-").arg(alfa));
}

// The combos take no typing: what the user sees is their face, so that is what is looked at.
TEST_F(PaciCard, AMissingCoverageIsPaintedUntilItIsChosen)
{
    // Judges the painted colour: an error tint has clearly more red than green, whereas white or
    // grey has the two equal. The margin of 12 keeps a slight tint from counting as a fault.
    const auto faulty = [](QWidget* w) {
        const QColor c = shownColor(w);
        return c.red() > c.green() + 12;
    };
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    nuevo(f);
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("PEREZ JUAN"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    for (const char* name : {"Obra_cbx", "Plan_cbx"}) {
        SCOPED_TRACE(name);
        // Two separate checks: that the form gave the combo the error colour, and that this colour
        // really shows on its face. A style that paints its own background could pass the first
        // and fail the second.
        EXPECT_EQ(backColor(combo(f, name)), ErrorColor);
        EXPECT_TRUE(faulty(combo(f, name)));
    }
    EXPECT_FALSE(faulty(box(f, "Nomb_trb")));

    // Chosen now, with the name emptied: the combos go back, the name takes the fault.
    cover(f);
    // A second refusal is needed, since a successful save would end the action and hide whether
    // the marks are renewed. The combos are now filled and the name is missing, so the marks have
    // to move from one to the other.
    box(f, "Nomb_trb")->clear();
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    for (const char* name : {"Obra_cbx", "Plan_cbx"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(backColor(combo(f, name)), normalColor());
        EXPECT_FALSE(faulty(combo(f, name)));
    }
    EXPECT_TRUE(faulty(box(f, "Nomb_trb")));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("0"));
}

TEST_F(PaciCard, RefusedValuesAndBadDatesAreToldAndNothingIsStored)
{
    numbering(false);
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Paci_trb", QStringLiteral("77"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("FECHAS"));
    cover(f);
    // 31 February exists in no year, so the text has the shape of a date and fails only as a
    // calendar day. Each of the three boxes reports it on being left.
    for (QLineEdit* date : {box(f, "Fini_trb"), box(f, "Ffin_trb"), box(f, "Fech_trb_naci")}) {
        SCOPED_TRACE(date->objectName().toStdString());
        scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        fill(f, date, QStringLiteral("31/02/2020"), box(f, "Ocup_trb"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // A refused birth date leaves the age blank, which differs from the "0" shown when there is no
    // birth date.
    EXPECT_EQ(box(f, "Edad_trb")->text(), QString());
    // A refused date stops the confirmation before anything is written.
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    // All three boxes still hold the bad date, yet one message is scripted: the confirmation stops
    // at the first fault instead of listing them all.
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("0"));
    // The dates are emptied so that the document number is the one fault left; otherwise the save
    // would stop on a date and never reach it.
    for (QLineEdit* date : {box(f, "Fini_trb"), box(f, "Ffin_trb"), box(f, "Fech_trb_naci")})
        date->clear();
    // A document number beyond its column is refused before anything is written.
    box(f, "Ndoc_trb")->setText(QStringLiteral("99999999999"));
    scriptedUi().expect(QStringLiteral("Número de Documento Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("FECHAS"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(worklog(), QString());
}

// ---- warnings ----

TEST_F(PaciCard, RepeatedNameAndMemberNumberAreWarnedButNeverRefused)
{
    fixture::patient(
        {.number = QStringLiteral("1"), .name = QStringLiteral("PEREZ, LUIS"), .member = QStringLiteral("X-1")});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    nuevo(f);
    scriptedUi().expect(QStringLiteral("Atención, Nombre Correspondiente a 1 !!"));
    // The typed name differs from the stored one in case and in its trailing spaces, and is still
    // recognised as a repeat of patient 1.
    fill(f, box(f, "Nomb_trb"), QStringLiteral("perez, luis  "), box(f, "Afil_trb"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("PEREZ, LUIS"));
    scriptedUi().expect(QStringLiteral("Atención, Nº de Afiliado Correspondiente a PEREZ, LUIS !!"));
    fill(f, box(f, "Afil_trb"), QStringLiteral("x-1"), box(f, "Fini_trb"));
    EXPECT_TRUE(scriptedUi().allShown());
    cover(f);
    accept(f);
    // Stored as number 2, the next after 1, with the repeated name and member number kept: both
    // warnings inform and neither holds up the save.
    EXPECT_EQ(stored(QStringLiteral("2"), QStringLiteral("p.nomb_pac, p.afil_pac")), QStringLiteral("PEREZ, LUIS|X-1"));

    // Opening a patient, his own name and member number are no repeat of anyone's; the name is
    // only looked at for a new patient, the member number always.
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("1"));
    fill(f, box(f, "Nomb_trb"), QStringLiteral("PEREZ, LUIS"), box(f, "Afil_trb"));
    // Patient 1's number X-1 is now held by patient 2 as well, and that patient has the same name.
    // The name in the message is therefore that of the other patient and not of the one on the
    // card.
    scriptedUi().expect(QStringLiteral("Atención, Nº de Afiliado Correspondiente a PEREZ, LUIS !!"));
    fill(f, box(f, "Afil_trb"), QStringLiteral("X-1"), box(f, "Fini_trb"));
    EXPECT_TRUE(scriptedUi().allShown());
    // A member number that only the patient shown holds is no repeat.
    fixture::patient({.number = QStringLiteral("3"), .name = QStringLiteral("SOLO"), .member = QStringLiteral("Y-9")});
    openRecord(f, QStringLiteral("Abrir"), "Paci_trb", QStringLiteral("3"));
    fill(f, box(f, "Afil_trb"), QStringLiteral("Y-9"), box(f, "Fini_trb"));
}

// A name that fills its box, ending in a letter without a capital of its own ("ß"), is shown and
// stored whole when the box is left: upper-casing lengthens nothing, and nothing is cut.
TEST_F(PaciCard, ANameThatFillsItsBoxIsStoredAsItShows)
{
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    nuevo(f);
    // 63 letters and "ß" make 64 characters. Full upper-casing turns "ß" into "SS", which would
    // give 65, one more than before, and a box already full would lose the last.
    const QString name = QString(63, u'A') + QStringLiteral("ß");
    fill(f, box(f, "Nomb_trb"), QString(63, u'a') + QStringLiteral("ß"), box(f, "Afil_trb"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), name);
    cover(f);
    accept(f);
    // No condition is needed, as this patient is the only one in the table.
    EXPECT_EQ(q(QStringLiteral("select nomb_pac from [PACIENTE_PRIN]")), name);
}

// ---- cancelling and deleting ----

TEST_F(PaciCard, EliminarRemovesThePatientsRowsFromEveryTable)
{
    // The key is kept because after the deletion the patient can no longer be looked up by number,
    // while leftover rows in the side tables would still carry it.
    const int free = fixture::patient({.number = QStringLiteral("2"), .name = QStringLiteral("LIBRE")});
    run(QStringLiteral("insert into [PACIENTE_EPIS] (paci_rgt, nomb_pap) values (%1, 'UNO')").arg(free));
    run(QStringLiteral("insert into [PACIENTE_AVIS] (paci_rgt, secu_pav) values (%1, 1)").arg(free));

    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Eliminar"), "Paci_trb", QStringLiteral("2"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    QStringList left;
    for (const char* table : {"PACIENTE_PRIN", "PACIENTE_DETA", "PACIENTE_IMAG", "PACIENTE_EPIS", "PACIENTE_AVIS"})
        left << QStringLiteral("(select count(*) from [%1] where paci_rgt = %2)").arg(QLatin1String(table)).arg(free);
    // The five counts are added up in one query. None can be negative, so a sum of 0 means that
    // each table is without rows of this patient.
    EXPECT_EQ(q(QStringLiteral("select ") + left.join(QStringLiteral(" + "))), QStringLiteral("0"));
    EXPECT_EQ(worklog(), QStringLiteral("Eliminar 2 - LIBRE"));
}

TEST_F(PaciCard, EpisodeProfileAndValueTypedIntoTheCardAreStoredByAceptar)
{
    // These tables are not among those named in SetUp. Emptied here, they hold just the attribute,
    // category and parameter added below, which is why the value list can be expected to have a
    // single row.
    for (const char* table : {"ATRIBUTO_PRIN", "ATRIBUTO_CATE", "PARAPACI_PRIN"})
        run(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
    fixture::attribute(QStringLiteral("0001"), QStringLiteral("GRUPO SANGUINEO"));
    fixture::category(QStringLiteral("0001"), QStringLiteral("A+"), QStringLiteral("A POSITIVO"));
    const int weight = fixture::parameter({.name = QStringLiteral("PESO"), .order = 1});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    nuevo(f);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("CON LISTAS"));
    cover(f);
    QTreeWidget* episodes = find<QTreeWidget>(f, QStringLiteral("Epis_lvw"));
    ASSERT_EQ(episodes->topLevelItemCount(), 1);
    // Typing goes to the list's current row, so the row is made current before the list gets the
    // focus. A new patient's episode list already offers one row to type into.
    episodes->setCurrentItem(episodes->topLevelItem(0));
    episodes->setFocus(Qt::OtherFocusReason);
    type(f, QStringLiteral("Epis_lvw"), QStringLiteral("control anual"));
    QTreeWidget* values = find<QTreeWidget>(f, QStringLiteral("Info_lvw"));
    ASSERT_EQ(values->topLevelItemCount(), 1);
    values->setCurrentItem(values->topLevelItem(0));
    values->setFocus(Qt::OtherFocusReason);
    type(f, QStringLiteral("Info_lvw"), QStringLiteral("72"));
    ASSERT_GE(selectText(combo(f, "Atri_cbx(1)"), QStringLiteral("A POSITIVO")), 0);
    accept(f);
    ASSERT_TRUE(f->atRest());
    // With no patient stored before, automatic numbering gives 1. The side tables refer to the
    // patient by the internal key, which has to be fetched from the main row first.
    const QString key = q(QStringLiteral("select paci_rgt from [PACIENTE_PRIN] where paci_pac = '1'"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(nomb_pap, ';') from [PACIENTE_EPIS] where paci_rgt = ") + key),
              QStringLiteral("CONTROL ANUAL"));
    EXPECT_EQ(q(QStringLiteral("select atri_paa || cate_paa from [PACIENTE_ATRI] where paci_rgt = ") + key),
              QStringLiteral("0001A+"));
    // The row holds the parameter's key and the typed value, so the expected text is the key
    // returned by the fixture, a space and "72".
    EXPECT_EQ(q(QStringLiteral("select ppac_rgt || ' ' || text_pae from [PACIENTE_ESTA] where paci_rgt = ") + key),
              QStringLiteral("%1 72").arg(weight));
}

// ---- opened by others ----

TEST_F(PaciCard, AnotherFormOpensAPatientForViewingOnly)
{
    fixture::patient({.number = QStringLiteral("12"), .name = QStringLiteral("VISTO")});
    // Called without a menu code and without an open card. The form comes back before its events
    // have run, so it is settled and pumped before anything is read from it.
    FrmPACI* f = FrmPACI::Ver_pac(QStringLiteral("12"));
    settle(f);
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("VISTO"));
    // An enabled data frame does not mean that the patient can be changed: the card is in "Ver",
    // and the commands that would start or confirm a change are disabled below.
    EXPECT_TRUE(f->Datos()->isEnabled());
    for (const char* word : {"Nuevo", "Abrir", "Anular", "Eliminar", "Aceptar"})
        EXPECT_FALSE(f->Comm_bar()->action(QLatin1String(word))->isEnabled()) << word;
    f->Cier_frm(CloseReason::Program);
    pump();

    // A number that does not exist: told, and the card stays empty.
    scriptedUi().expect(QStringLiteral("Paciente Inexistente !!"));
    // A number that is not found still gives a form, with the message shown, so a caller can't
    // tell from the returned pointer whether the patient exists.
    FrmPACI* missing = FrmPACI::Ver_pac(QStringLiteral("999"));
    settle(missing);
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(missing, "Paci_trb")->text().isEmpty());
    EXPECT_TRUE(box(missing, "Nomb_trb")->text().isEmpty());
    EXPECT_FALSE(missing->Datos()->isEnabled());
}

TEST_F(PaciCard, ClinicalHistoryOpensTheBrowserOnThePatient)
{
    fixture::patient({.number = QStringLiteral("3"), .name = QStringLiteral("HISTORIA")});
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Ver"), "Paci_trb", QStringLiteral("3"));
    QTest::mouseClick(find<QPushButton>(f, QStringLiteral("Hist_acc")), Qt::LeftButton);
    pump();
    // The newest window is the last one in the frame's list. Its name is checked before its boxes
    // are read, so a click that opened nothing ends the test here.
    Form* history = frame->forms().constLast();
    ASSERT_EQ(history->objectName(), QStringLiteral("FrmCHIS"));
    EXPECT_EQ(find<QLineEdit>(history, "Paci_trb")->text(), QStringLiteral("3"));
    // Shown at once, without the box being left.
    EXPECT_EQ(find<QLineEdit>(history, "Nomb_pac")->text(), QStringLiteral("HISTORIA"));
}

TEST_F(PaciCard, MessagesTabListsThePatientsNotesAndShowsTheirRichText)
{
    const int patient = fixture::patient({.number = QStringLiteral("4"), .name = QStringLiteral("CON NOTAS")});
    const int other = fixture::patient({.number = QStringLiteral("5"), .name = QStringLiteral("OTRO")});
    const QString user = q(QStringLiteral("select usua_rgt from [USUARIOS_PRIN]"));
    // %1 is used twice, as the subject and in bold inside the rich text. The first arg call fills
    // %1 to %4 together and leaves %5 for the second call, which takes the key as a number.
    const QString note = QStringLiteral("insert into [MENSAJES_PRIN] (asun_mns, fech_mns, deta_mns, deta_mns_rtfs, "
                                        "usua_rgt_orig, area_mns, regi_rgt) values ('%1', '%2', 'texto', "
                                        "'<b>%1</b>', %3, '%4', %5)");
    run(note.arg(QStringLiteral("VIEJA"), QStringLiteral("2026-01-02 10:00"), user, QStringLiteral("PAC"))
            .arg(patient));
    run(note.arg(QStringLiteral("NUEVA"), QStringLiteral("2026-02-03 11:30"), user, QStringLiteral("PAC"))
            .arg(patient));
    // This note belongs to another patient, and the next one to the same key under another area.
    // Neither may be listed, so of the four notes two remain; the key alone does not select the
    // right ones.
    run(note.arg(QStringLiteral("AJENA"), QStringLiteral("2026-02-03 11:30"), user, QStringLiteral("PAC")).arg(other));
    run(note.arg(QStringLiteral("OTRA AREA"), QStringLiteral("2026-02-03 11:30"), user, QStringLiteral("PRF"))
            .arg(patient));

    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Ver"), "Paci_trb", QStringLiteral("4"));
    EXPECT_EQ(box(f, "Paci_rgx")->text(), QString::number(patient));
    find<QTabWidget>(f, QStringLiteral("Principal"))->setCurrentIndex(2);
    pump();
    // "Ver" on an empty list does nothing.
    find<QToolBar>(f, QStringLiteral("Mens_bar"))->actions().at(1)->trigger();
    // The list stays empty until the toolbar's first command is triggered; showing the tab does
    // not fill it.
    find<QToolBar>(f, QStringLiteral("Mens_bar"))->actions().at(0)->trigger();
    ASSERT_EQ(find<QTreeWidget>(f, QStringLiteral("Mens_lvw"))->topLevelItemCount(), 2);
    // The newest note comes first, although it was inserted after the older one, and its date is
    // shown day first.
    EXPECT_EQ(find<QTreeWidget>(f, QStringLiteral("Mens_lvw"))->topLevelItem(0)->text(1), QStringLiteral("NUEVA"));
    EXPECT_EQ(find<QTreeWidget>(f, QStringLiteral("Mens_lvw"))->topLevelItem(0)->text(2),
              QStringLiteral("03/02/2026 11:30"));
    QTreeWidgetItem* older = find<QTreeWidget>(f, QStringLiteral("Mens_lvw"))->topLevelItem(1);
    // The rows of a tree are not widgets, so the click goes to the viewport at the centre of the
    // row's rectangle, which visualItemRect gives in viewport coordinates.
    QTest::mouseClick(find<QTreeWidget>(f, QStringLiteral("Mens_lvw"))->viewport(), Qt::LeftButton, {},
                      find<QTreeWidget>(f, QStringLiteral("Mens_lvw"))->visualItemRect(older).center());
    // The plain column of every note holds "texto", so reading "VIEJA" shows that the text comes
    // from the rich column, rendered without its tags.
    EXPECT_EQ(find<QTextEdit>(f, QStringLiteral("Mens_trb"))->toPlainText(), QStringLiteral("VIEJA"));
}

// A stand-in for the appointment book: only its patient box.
class Book final : public Form {
public:
    Book() : Form(QStringLiteral("FrmTURN"), QStringLiteral("TURNOS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        addText(Datos(), QStringLiteral("Paci_trb"), QString());
    }
};

TEST_F(PaciCard, CardOpenedToCloseAfterSavingHandsTheNumberToTheAppointmentBook)
{
    fixture::patient({.number = QStringLiteral("20")});
    registerForm(QStringLiteral("FrmTURN"), [] { return new Book; });
    Abre_prs(QStringLiteral("AA"));
    pump();
    Form* book = currentForm(QStringLiteral("FrmTURN"));
    ASSERT_TRUE(book);
    // The second argument asks for a card that closes itself after saving, which shows as its
    // closing box being ticked.
    Abre_prs(QStringLiteral("VAA"), true);
    pump();
    // A QPointer becomes null when the form is destroyed, which is the very thing checked at the
    // end. A plain pointer would be left dangling after the save.
    QPointer<FrmPACI> f = qobject_cast<FrmPACI*>(currentForm(QStringLiteral("FrmPACI")));
    ASSERT_TRUE(f);
    settle(f);
    EXPECT_TRUE(f->Cierre()->isChecked());
    nuevo(f);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("DEL TURNO"));
    cover(f);
    accept(f);
    // The card is destroyed while events are processed, so its pointer is looked at only after
    // this.
    pump();
    // The highest stored number is 20, so the new patient becomes 21, and this number reaches the
    // book's box without the user typing it there.
    EXPECT_EQ(box(book, "Paci_trb")->text(), QStringLiteral("21"));
    EXPECT_TRUE(f.isNull()) << "the card closes after its confirmation";
}

TEST_F(PaciCard, TheAgeFollowsTheBirthDateOnTheWorkstationsDay)
{
    numbering(false);
    // The clock is fixed before the card is opened, so every age below is counted on 28 February
    // 2025 whatever day the test runs.
    scriptedSeams().fixedNow = QDateTime(QDate(2025, 2, 28), QTime(10, 0));
    FrmPACI* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Paci_trb", QStringLiteral("78"));
    // For 29/02/2000 the years differ by 25, but the 28th still comes before the 29th, so one is
    // taken off and the age is 24. An empty date gives "0", not a blank.
    const struct {
        const char* birth;
        const char* age;
    } cases[] = {
        {"28/02/1980", "45"}, // the birthday is today
        {"01/03/1980", "44"}, // tomorrow
        {"29/02/2000", "24"}, // born on 29 February: not yet on the 28th
        {"", "0"},            // none
    };
    for (const auto& c : cases) {
        // Each case is entered over the one before in the same card, and the age is worked out
        // again when the date box is left. The empty case comes last, so its "0" has to replace a
        // 24.
        fill(f, box(f, "Fech_trb_naci"), QString::fromUtf8(c.birth), box(f, "Ocup_trb"));
        EXPECT_EQ(box(f, "Edad_trb")->text(), QString::fromLatin1(c.age)) << c.birth;
    }
}

} // namespace
} // namespace velmor::test
