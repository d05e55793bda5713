// The future admissions and exits: the pending transits from today on, the paintings of bed types
// and beds, and the list sent to its mode's sheet.
#include "inpatient/admissions/FrmCTRA.h"

#include "admin/dispatch.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "inpatient/queryfixtures.h"
#include "inpatient/stayfixtures.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The month is fixed at March 2026, so a test gives only the day and the time: at(9, 23, 59) is
// 09/03/2026 23:59.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

// One set of planned admissions and stays serves both modes, JTHB and JTHC. Each list must
// therefore also leave out the other's kinds: 00000001 has a bed and a coming exit, yet is not
// expected among the exits.
class TransitQueries : public QueryFormTest<FrmCTRA> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        stays::clear();
        deliver("FrmCTRA");
        // The hour matters: at 09:00 the exit of 00:10 is already past and is still expected in
        // the list, so the limit is the start of the day and not the present moment.
        scriptedSeams().fixedNow = at(10, 9);
        const int type = beds::bedType("UTI", "TERAPIA");
        // The code, A1, is what the painting tags name; the list shows the name, CAMA A.
        camaA = beds::bed(type, "A1", "CAMA A");
        camaB = beds::bed(type, "B1", "CAMA B");
        const int osde = beds::coverage("OSDE");
        ana = beds::patient("100", "ANA", osde);
        beto = beds::patient("200", "BETO", osde);
        const int uncovered = beds::patient("300", "CIRO");
        // The patient card reads its detail and picture rows.
        Grab_sql(QStringLiteral("insert into [PACIENTE_DETA] (paci_rgt) select paci_rgt from [PACIENTE_PRIN]"));
        // The select copies the patients present at this point, so a patient added further down
        // would get no row from it.
        Grab_sql(QStringLiteral("insert into [PACIENTE_IMAG] (paci_rgt) select paci_rgt from [PACIENTE_PRIN]"));
        // The exit falls two days after the entry, so 10/03 23:00 gives 12/03 23:00. The grant is
        // the one row() writes when its last argument is true.
        const auto plan = [&](const char* number, int patient, int bed, const QDateTime& entry) {
            stays::planned({.number = QLatin1String(number),
                            .patient = patient,
                            .type = "UTI",
                            .bed = bed,
                            .entry = entry,
                            .exit = entry.addDays(2),
                            .granted = at(9, 10),
                            .grantedBy = "PEREZ"});
        };
        plan("00000001", ana, camaA, at(10, 23));      // today, late
        // Bed 0 stands for none: the expected row keeps the type, TERAPIA, beside an empty bed
        // name.
        plan("00000002", beto, 0, at(11, 8));          // no bed yet
        plan("00000003", ana, camaA, at(9, 23, 59));   // yesterday
        plan("00000004", uncovered, camaA, at(12, 8)); // a patient without coverage
        // The entry lies ahead, as in 00000002, so its date is not what keeps this one, or the
        // cancelled one below, off the expected list.
        stays::planned(
            {.number = "00000005", .patient = ana, .type = "UTI", .entry = at(12, 8), .fulfilledBy = "00000006"});
        stays::planned({.number = "00000007", .patient = ana, .type = "UTI", .entry = at(12, 8), .cancelled = true});
        // Stays: one leaving today at 00:10, one tomorrow, one with no exit, one without a bed,
        // one that left yesterday, one superseded.
        beds::transit({.number = "00000011",
                       .kind = "ING",
                       .bed = camaA,
                       .patient = ana,
                       .entry = at(8, 8),
                       .exit = at(10, 0, 10)});
        beds::transit(
            {.number = "00000012", .kind = "TRA", .bed = camaB, .patient = beto, .entry = at(9, 8), .exit = at(11, 8)});
        beds::transit({.number = "00000013", .kind = "ING", .bed = camaB, .patient = ana, .entry = at(9, 8)});
        beds::transit({.number = "00000014", .kind = "TRA", .patient = ana, .entry = at(9, 8), .exit = at(11, 8)});
        beds::transit({.number = "00000015",
                       .kind = "ING",
                       .bed = camaA,
                       .patient = beto,
                       .entry = at(8, 8),
                       .exit = at(9, 23, 59)});
        beds::transit({.number = "00000016",
                       .kind = "ING",
                       .bed = camaA,
                       .patient = beto,
                       .entry = at(8, 8),
                       .exit = at(12, 8),
                       .replacedBy = "00000012"});
    }
    // Refreshes before reading, so that a tag changed just before counts. It also leaves the list
    // filled for the steps that follow.
    static QStringList rows(Form* f)
    {
        press(f, "Actualizar");
        return beds::listRows(find<QTreeWidget>(f, "Anal_lvw"));
    }
    // Builds the eleven cells of a list row joined by bars, with the type and coverage fixed
    // because the expected rows share them. Without a grant the last two cells stay empty and the
    // text ends in "OSDE||".
    static QString row(const char* kind, const char* number, const QString& entry, const QString& exit, const char* bed,
                       const char* patient, const char* name, bool granted)
    {
        return QStringList{QLatin1String(kind),
                           QLatin1String(number),
                           entry,
                           exit,
                           "TERAPIA",
                           QLatin1String(bed),
                           QLatin1String(patient),
                           QLatin1String(name),
                           "OSDE",
                           granted ? QStringLiteral("09/03/2026 10:00") : QString(),
                           granted ? QStringLiteral("PEREZ") : QString()}
            .join(QLatin1Char('|'));
    }

    // Keys the fixtures return, not the codes on screen: ana is the key of patient 100.
    int camaA = 0, camaB = 0, ana = 0, beto = 0;
};

TEST_F(TransitQueries, PlannedAdmissionsFromTodayOnArePendingOnesWithACoverage)
{
    FrmCTRA* f = query("JTHB");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONSULTA DE INGRESOS FUTUROS (") + par().Base_par + ")");
    EXPECT_TRUE(find<QGroupBox>(f, "Pint_frm")->isVisible());
    // Two of the six planned admissions remain: 00000003 entered a minute before today began,
    // 00000004 has no coverage, 00000005 is fulfilled and 00000007 cancelled.
    EXPECT_EQ(rows(f),
              (QStringList{row("RES", "00000001", "10/03/2026 23:00", "12/03/2026 23:00", "CAMA A", "100", "ANA", true),
                           row("RES", "00000002", "11/03/2026 08:00", "13/03/2026 08:00", "", "200", "BETO", true)}));
    // Painting beds leaves out the planned admissions without one; painting types, every other.
    find<QPushButton>(f, "Pint_pla")->setProperty("Tag", QStringLiteral("('A1')##CAMA A##"));
    EXPECT_EQ(rows(f).size(), 1);
    // The choice of bed A1 is replaced first, so that it is not what empties the list below.
    find<QPushButton>(f, "Pint_pla")->setProperty("Tag", QStringLiteral("not ('')##nomb_pla##"));
    // No bed type has the code XX; the seeded one is UTI.
    find<QPushButton>(f, "Pint_tpl")->setProperty("Tag", QStringLiteral("('XX')##OTRA##"));
    EXPECT_TRUE(rows(f).isEmpty());
    // The message has to be announced before the press that raises it.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "Ver");
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(TransitQueries, ExitsFromTodayOnAreThePendingStaysInABed)
{
    FrmCTRA* f = query("JTHC");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONSULTA DE EGRESOS FUTUROS (") + par().Base_par + ")");
    // The other four stays drop out: 00000013 has no exit, 00000014 no bed, 00000015 left
    // yesterday at 23:59 and 00000016 is superseded.
    EXPECT_EQ(
        rows(f),
        (QStringList{row("ING", "00000011", "08/03/2026 08:00", "10/03/2026 00:10", "CAMA A", "100", "ANA", false),
                     row("TRA", "00000012", "09/03/2026 08:00", "11/03/2026 08:00", "CAMA B", "200", "BETO", false)}));

    // "Ver" opens the patient's card; a stay's voucher is no reservation and opens nothing.
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // The second row is BETO's, hence the 200 expected on the card; taking the first would not
    // show that the card follows the selection.
    list->setCurrentItem(list->topLevelItem(1));
    const int before = int(frame->forms().size());
    press(f, "VerComprobante");
    EXPECT_EQ(int(frame->forms().size()), before);
    press(f, "Ver");
    // Stops here on failure, because the new form is then read at index "before", the position
    // just past the earlier ones.
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* card = frame->forms().value(before);
    EXPECT_EQ(card->objectName(), QStringLiteral("FrmPACI"));
    EXPECT_EQ(find<QLineEdit>(card, "Paci_trb")->text(), QStringLiteral("200"));
}

TEST_F(TransitQueries, TheExitsGoToTheSecondSheetAloneBelowItsTitles)
{
    FrmCTRA* f = query("JTHC");
    // The list is filled first, as the saved sheet is expected to hold its rows.
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    // Unlike the window's title, the sheet's carries no base name.
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("CONSULTA DE EGRESOS FUTUROS"));
    // Data starts at row 5. Twelve columns are read for eleven cells, so the last one shows that
    // nothing spills past the list.
    EXPECT_EQ(rowTexts(s, 5, 12), (QStringList{"ING", "00000011", "08/03/2026 08:00", "10/03/2026 00:10", "TERAPIA",
                                               "CAMA A", "100", "ANA", "OSDE", "", "", ""}));
    EXPECT_EQ(s->value(6, 2).text(), QStringLiteral("00000012"));
    // The last data row is underlined across the eleven list columns and not in the twelfth.
    EXPECT_EQ(underlinedColumns(s, 6, 12), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Two exits fill rows 5 and 6, so row 7 must be empty.
    EXPECT_TRUE(s->value(7, 1).text().isEmpty());
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Guardar"));
}

} // namespace
} // namespace velmor::test
