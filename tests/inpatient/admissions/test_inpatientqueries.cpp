// The inpatient queries in their six modes, their total rows, the record each row opens and the
// list sent to its sheet.
#include "inpatient/admissions/FrmCINT.h"

#include "admin/dispatch.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "inpatient/admissions/logic/inpatientqueries.h"
#include "inpatient/queryfixtures.h"
#include "inpatient/stayfixtures.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace inpatient;

// Times fall in March 2026.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

TEST(StayDays, TheDaysOfAStayInsideThePeriodCountWholeHoursFromNoonOfTheFirstDay)
{
    const QDate first(2026, 3, 1), last(2026, 3, 31);
    struct Case {
        QDateTime start, end;
        int days;
    };
    // A stay within one calendar day counts 1. Otherwise the start is moved up to 12:00 of the
    // period's first day if it is earlier, the end is held to the last day, and the hours between
    // are divided by 24 and rounded up. The second case runs from the 1st at 12:00 into the last
    // hour of the 31st: 30 x 24 + 11 = 731 hours, so 31 days.
    const Case cases[] = {
        {at(10, 10), at(10, 18), 1},                                                                 // one calendar day
        {QDateTime(QDate(2026, 2, 20), QTime(8, 0)), QDateTime(QDate(2026, 4, 2), QTime(8, 0)), 31}, // 731 hours
        {at(1, 10), at(3, 10), 2},                                      // 46 hours from day 1 at 12:00
        {QDateTime(QDate(2026, 2, 27), QTime(9, 0)), at(1, 12, 10), 0}, // no whole hour after 12:00
        {QDateTime(QDate(2026, 2, 27), QTime(9, 0)), at(1, 13, 5), 1},
        {at(5, 10, 59), at(6, 11, 0), 2}, // 10:59 to 11:00 counts an hour: 25
        {at(5, 10, 0), at(6, 9, 59), 1},  // 23 hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString() + " - " + c.end.toString().toStdString());
        EXPECT_EQ(Dias_res(c.start, c.end, first, last), c.days);
    }
    // A one-day stay counts 1 whatever the period.
    EXPECT_EQ(Dias_res(at(10, 10), at(10, 18), QDate(2026, 3, 10), QDate(2026, 3, 10)), 1);
}

// A record form's stand-in: the box the query writes the number into.
class RecordForm : public Form {
public:
    RecordForm(const QString& name, const QString& box) : Form(name, name)
    {
        auto* b = new QLineEdit(this);
        // The box is looked up by its object name, so this must match the name used for the real
        // form's number box.
        b->setObjectName(box);
    }
};

// Three stays cover the cases: ANA discharged, BETO ambulatory and still in, CIRO still in past
// his expected exit. The rows expected in each mode follow from these dates, so changing one here
// changes several tests.
class InpatientQueries : public QueryFormTest<FrmCINT> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        stays::clear();
        deliver("FrmCINT");
        // The 20th is later than every stay's end, and it is the date the period boxes start with.
        scriptedSeams().fixedNow = at(20, 9);
        osde = beds::coverage("OSDE");
        pami = beds::coverage("PAMI");
        type = beds::bedType("UTI", "TERAPIA");
        camaA = beds::bed(type, "A1", "CAMA A");
        camaB = beds::bed(type, "B1", "CAMA B");
        ana = beds::patient("100", "ANA", osde, "210");
        beto = beds::patient("200", "BETO", pami);
        ciro = beds::patient("300", "CIRO", osde, "310");
        // Runs after the three patients exist, giving each a member number built from his own: 100
        // becomes AF100.
        Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set afil_pac = 'AF' || paci_pac"));
        // ANA: admitted on the 1st at 00:00, discharged twice (once cancelled) on the 5th.
        adm1 = stays::admission({.patient = ana,
                                 .start = at(1, 0),
                                 .end = at(5, 10),
                                 .diagnosis = "NEUMONIA",
                                 .bed = camaA,
                                 .current = false});
        alta1 = stays::discharge(adm1, ana, at(5, 10), "CURADA");
        // This second, cancelled discharge of the same admission makes ANA appear twice in the
        // admissions and stays lists, but it must not appear among the discharges.
        stays::discharge(adm1, ana, at(5, 10), "ANULADA", true);
        // BETO: ambulatory from the 10th at 23:59, still admitted.
        adm2 = stays::admission({.patient = beto,
                                 .start = at(10, 23, 59),
                                 .end = at(11, 8),
                                 .kind = "A",
                                 .diagnosis = "CONTROL",
                                 .responsible = "DR. PAZ",
                                 .bed = camaB});
        // CIRO: from the 11th, expected exit passed, still admitted; extended once.
        adm3 = stays::admission({.patient = ciro,
                                 .start = at(11, 0),
                                 .end = at(15, 12),
                                 .diagnosis = "FRACTURA",
                                 .responsible = "DR. SOL",
                                 .bed = camaA});
        pror = stays::extension(adm3, ciro, at(15, 12), "CONTROL RX");
        // A cancelled admission is never listed by date.
        stays::admission({.patient = ciro, .start = at(3, 0), .end = at(4, 0), .current = false, .cancelled = true});
        prof = stays::professional("P1", "DRA. LUZ");
        other = stays::professional("P2", "DR. MAR");
        // Two indications on the same day by different professionals, so that filtering by one of
        // them has something to leave out.
        indi = stays::indication(adm3, ciro, prof, at(12, 8), "DIPIRONA");
        stays::indication(adm3, ciro, other, at(12, 9), "OTRA");
    }
    // Both days are in March 2026 and both belong to the period.
    static void period(QWidget* f, int from, int to)
    {
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 3, to));
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 3, from));
    }
    static QTreeWidget* list(QWidget* f) { return find<QTreeWidget>(f, "Anal_lvw"); }
    QStringList run(const char* code, int from, int to)
    {
        FrmCINT* f = query(code);
        EXPECT_TRUE(f);
        // EXPECT_TRUE does not stop the test, so a form that failed to open gives an empty list. A
        // caller that takes a row from the result must check for that first.
        if (!f)
            return {};
        period(f, from, to);
        press(f, "Actualizar");
        return beds::listRows(list(f));
    }
    // The key as text, as it stands in the list's hidden column.
    static QString k(int key) { return QString::number(key); }

    // Row keys from the fixtures, used to build the expected rows and to pick combo entries.
    int osde = 0, pami = 0, type = 0, camaA = 0, camaB = 0, ana = 0, beto = 0, ciro = 0;
    int adm1 = 0, adm2 = 0, adm3 = 0, alta1 = 0, pror = 0, prof = 0, other = 0, indi = 0;
};

TEST_F(InpatientQueries, EachMenuCodeSetsUpItsMode)
{
    struct Case {
        const char* code;
        const char* caption;
        QStringList frames;
    };
    const Case cases[] = {
        {"JNA", "CONSULTA DE ADMISIONES", {"Obra_frm", "Peri_frm"}},
        {"JNB", "CONSULTA DE PACIENTES INTERNADOS", {"Obra_frm", "Deta_frm"}},
        {"JNC", "CONSULTA DE PRÓRROGAS", {"Obra_frm", "Peri_frm"}},
        {"JNE", "CONSULTA DE ALTAS", {"Obra_frm", "Peri_frm"}},
        {"JNG", "CONSULTA DE INDICACIONES MÉDICAS", {"Prof_frm", "Peri_frm"}},
        {"JNI", "CONSULTA DE RESIDENCIA DE PACIENTES EN INTERNACIÓN", {"Obra_frm", "Peri_frm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrmCINT* f = query(c.code);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption) + " (" + par().Base_par + ")");
        // All four frames are checked in each mode, so a frame left visible by mistake fails as
        // well as a missing one.
        for (const char* frame : {"Obra_frm", "Peri_frm", "Deta_frm", "Prof_frm"})
            EXPECT_EQ(find<QGroupBox>(f, frame)->isVisible(), c.frames.contains(QLatin1String(frame))) << frame;
        EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), QDate(2026, 3, 20));
        EXPECT_EQ(find<QComboBox>(f, "Obra_cbx")->currentText(), QStringLiteral("<TODAS>"));
        EXPECT_EQ(find<QComboBox>(f, "Prof_cbx")->currentText(), QStringLiteral("<TODOS>"));
        EXPECT_EQ(list(f)->headerItem()->text(0), QString());
        // The first column has no title and no width: it carries data for the program that the
        // user does not see.
        EXPECT_EQ(list(f)->columnWidth(0), 0);
        // Choosing the mode runs no query; the list stays empty until Actualizar.
        EXPECT_EQ(list(f)->topLevelItemCount(), 0);
        EXPECT_TRUE(f->Cier_frm());
    }
}

// The total counts rows, not admissions: ANA's two discharge rows and BETO's one give 3. CIRO's
// cancelled admission of the 3rd lies inside the period and is missing.
TEST_F(InpatientQueries, AdmissionsOfThePeriodAreListedOncePerDischargeRowWithTheirTotal)
{
    // The 10th at 23:59 is the last minute of a period ending on the 10th.
    EXPECT_EQ(
        run("JNA", 1, 10),
        (QStringList{
            k(adm1) + "|I|01/03/2026 00:00|CAMA A|100|ANA|OSDE  210|AF100|05/03/2026 10:00|NEUMONIA|05/03/2026 10:00",
            k(adm1) + "|I|01/03/2026 00:00|CAMA A|100|ANA|OSDE  210|AF100|05/03/2026 10:00|NEUMONIA|05/03/2026 10:00",
            k(adm2) + "|A|10/03/2026 23:59|CAMA B|200|BETO|PAMI  |AF200|11/03/2026 08:00|CONTROL|",
            "|||||TOTAL DE ADMIS. : 3|||||",
        }));
    // CIRO's admission, dated the 11th at 00:00, and the total row. BETO's, one minute earlier,
    // belongs to the 10th.
    EXPECT_EQ(run("JNA", 11, 11).size(), 2);
    // A period with no admissions still gives its total row, with 0.
    EXPECT_EQ(run("JNA", 12, 31), (QStringList{"|||||TOTAL DE ADMIS. : 0|||||"}));

    // One coverage: only its patients.
    FrmCINT* f = query("JNA");
    period(f, 1, 31);
    Sele_cbx(find<QComboBox>(f, "Obra_cbx"), k(pami));
    press(f, "Actualizar");
    EXPECT_EQ(beds::listRows(list(f)).size(), 2);
    // topLevelItem() returns null for a missing row, so the size is asserted before the text is
    // read.
    ASSERT_GT(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(5), QStringLiteral("BETO"));
}

TEST_F(InpatientQueries, InpatientsNowAreThePatientsWithACurrentAdmission)
{
    // The expected exit passed long ago and the admission is cancelled: still admitted.
    Grab_sql(QStringLiteral("update [INTERNAC_PRIN] set anul = now() where inte_rgt = %1").arg(adm3));
    FrmCINT* f = query("JNB");
    press(f, "Actualizar");
    // This mode keeps the admission's key in the last column instead of the first. ANA is absent
    // because her admission is not current, and BETO because ambulatory patients are left out
    // until the box is ticked.
    EXPECT_EQ(beds::listRows(list(f)),
              (QStringList{"CIRO|CAMA A|300|CIRO|OSDE  310|AF300|DR. SOL|11/03/2026 00:00|15/03/2026 12:00|FRACTURA|"
                               + k(adm3),
                           "|TOTAL : 1|||||||||"}));
    find<QCheckBox>(f, "Ambu_trb")->setChecked(true);
    press(f, "Actualizar");
    // BETO, CIRO and the total row.
    EXPECT_EQ(list(f)->topLevelItemCount(), 3);
    ASSERT_GT(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(3), QStringLiteral("BETO"));
}

TEST_F(InpatientQueries, ExtensionsDischargesAndIndicationsOfThePeriod)
{
    // An extension is dated by its own date, the 15th at 12:00, not by the admission of the 11th.
    EXPECT_EQ(run("JNC", 15, 15),
              (QStringList{k(pror) + "|15/03/2026 12:00|300|CIRO|OSDE  310|AF300|11/03/2026 00:00|FRACTURA|CONTROL RX",
                           "|||TOTAL DE PRÓRROGAS : 1|||||"}));
    const QStringList none = run("JNC", 16, 31);
    // run() can return an empty list, and last() must not be called on one.
    ASSERT_FALSE(none.isEmpty());
    EXPECT_EQ(none.last(), QStringLiteral("|||TOTAL DE PRÓRROGAS : 0|||||"));
    // The cancelled discharge is left out.
    EXPECT_EQ(run("JNE", 1, 5),
              (QStringList{k(alta1) + "|05/03/2026 10:00|100|ANA|OSDE  210|AF100|01/03/2026 00:00|NEUMONIA|CURADA",
                           "|||TOTAL DE ALTAS : 1|||||"}));

    FrmCINT* f = query("JNG");
    period(f, 12, 12);
    press(f, "Actualizar");
    // The two indications of the 12th and the total row.
    EXPECT_EQ(list(f)->topLevelItemCount(), 3);
    Sele_cbx(find<QComboBox>(f, "Prof_cbx"), k(prof));
    // Selecting from code does not emit activated, so the signal is raised by hand to reach the
    // handler that empties the list.
    emit find<QComboBox>(f, "Prof_cbx")->activated(find<QComboBox>(f, "Prof_cbx")->currentIndex());
    EXPECT_EQ(list(f)->topLevelItemCount(), 0); // a professional's choice empties the list
    press(f, "Actualizar");
    EXPECT_EQ(beds::listRows(list(f)),
              (QStringList{k(indi) + "|12/03/2026 08:00|A1|CIRO|IV|3|08:00|DIPIRONA|12/03/2026 08:00|||DRA. LUZ",
                           "|||TOTAL DE INDICACIONES : 1||||||||"}));
}

TEST_F(InpatientQueries, StaysOverlappingThePeriodCountTheirDaysInIt)
{
    // ANA's days are counted from the 4th at 12:00 to the 5th at 10:00: 22 hours, so 1 day. Her
    // two discharges give two rows, and the total counts both. BETO and CIRO have no discharge and
    // so no result text.
    EXPECT_EQ(run("JNI", 4, 11),
              (QStringList{
                  k(adm1) + "|01/03/2026 00:00|05/03/2026 10:00|100|ANA|OSDE  210|AF100|NEUMONIA|CURADA|1",
                  k(adm1) + "|01/03/2026 00:00|05/03/2026 10:00|100|ANA|OSDE  210|AF100|NEUMONIA|ANULADA|1",
                  k(adm2) + "|10/03/2026 23:59|11/03/2026 08:00|200|BETO|PAMI  |AF200|CONTROL||1",
                  k(adm3) + "|11/03/2026 00:00|15/03/2026 12:00|300|CIRO|OSDE  310|AF300|FRACTURA||1",
                  "||||TOTAL DE RESIDENCIAS : 4|||||",
              }));
    // A stay that ended the day before the period is not listed.
    EXPECT_EQ(run("JNI", 16, 31).size(), 1);
}

TEST_F(InpatientQueries, ARowOpensItsRecordReadOnlyByItsNumber)
{
    // Filled by the factories below, so a form that is missing here was never opened.
    QMap<QString, Form*> opened;
    for (auto [form, box] : {std::pair{"FrmADMI", "Admi_trb"}, {"FrmALTA", "Inta_trb"}}) {
        const QString name = QLatin1String(form), boxName = QLatin1String(box);
        // The names are captured by value because they are gone after each turn of the loop, while
        // the factory runs later. The map is captured by reference and outlives the calls made in
        // this test.
        registerForm(name,
                     [&opened, name, boxName]() -> Form* { return opened[name] = new RecordForm(name, boxName); });
    }
    FrmCINT* f = query("JNB");
    // Asking for the record before any query has run gives this notice and opens nothing.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "VerComprobante");
    EXPECT_TRUE(scriptedUi().allShown());
    press(f, "Actualizar");
    // The total row opens nothing; a patient's row opens his admission by the hidden key.
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    press(f, "VerComprobante");
    EXPECT_FALSE(opened.contains(QStringLiteral("FrmADMI")));
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    emit list(f)->itemDoubleClicked(list(f)->topLevelItem(0), 0);
    pump();
    ASSERT_TRUE(opened.value(QStringLiteral("FrmADMI")));
    // The box receives the admission's printed number, looked up from the key in the row, and not
    // the key itself.
    EXPECT_EQ(find<QLineEdit>(opened.value(QStringLiteral("FrmADMI")), "Admi_trb")->text(), stays::number(adm3));

    FrmCINT* altas = query("JNE");
    period(altas, 1, 31);
    press(altas, "Actualizar");
    list(altas)->setCurrentItem(list(altas)->topLevelItem(0));
    list(altas)->setFocus();
    // Return on the focused list opens the row as well, besides the double click used above.
    key(altas, Qt::Key_Return);
    ASSERT_TRUE(opened.value(QStringLiteral("FrmALTA")));
    EXPECT_EQ(find<QLineEdit>(opened.value(QStringLiteral("FrmALTA")), "Inta_trb")->text(), stays::number(alta1));
}

TEST_F(InpatientQueries, TheListGoesToItsModesSheetBelowTheTitlesWithItsTotalLast)
{
    FrmCINT* f = query("JNA");
    period(f, 1, 10);
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("CONSULTA DE ADMISIONES"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("01/03/2026  -  10/03/2026"));
    EXPECT_EQ(rowTexts(s, 5, 11), (QStringList{"I", "01/03/2026 00:00", "CAMA A", "100", "ANA", "OSDE  210", "AF100",
                                               "05/03/2026 10:00", "NEUMONIA", "05/03/2026 10:00", ""}));
    EXPECT_EQ(rowTexts(s, 7, 3), (QStringList{"A", "10/03/2026 23:59", "CAMA B"}));
    EXPECT_EQ(s->value(8, 5).text(), QStringLiteral("TOTAL DE ADMIS. : 3"));
    // The underline covers the ten columns with data and stops before the eleventh.
    EXPECT_EQ(underlinedColumns(s, 8, 11), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(s->value(9, 5).text().isEmpty());
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Guardar"));

    // The inpatients now are dated by the day of the export, not of the query.
    FrmCINT* now = query("JNB");
    press(now, "Actualizar");
    // The clock moves on a day between the query and the export, so the date on the sheet tells
    // which of the two was used.
    scriptedSeams().fixedNow = at(21, 9);
    workbook::Workbook pin;
    s = savedSheet([&] { press(now, "Guardar"); }, templates.filePath(QStringLiteral("pin.xlsx")), pin);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("CONSULTA DE PACIENTES INTERNADOS"));
    // The cell holds a real date, while the period in the admissions sheet above is text.
    EXPECT_EQ(s->value(3, 1).kind(), workbook::Value::Kind::Date);
    EXPECT_EQ(s->value(3, 1).date(), QDate(2026, 3, 21));
    // The list's first column and the admission key in its last are both left out, so the tenth
    // cell is empty.
    EXPECT_EQ(rowTexts(s, 5, 10), (QStringList{"CAMA A", "300", "CIRO", "OSDE  310", "AF300", "DR. SOL",
                                               "11/03/2026 00:00", "15/03/2026 12:00", "FRACTURA", ""}));
    EXPECT_EQ(s->value(6, 1).text(), QStringLiteral("TOTAL : 1"));
}

} // namespace
} // namespace velmor::test
