// The study queries: the rows of every kind on a few stored requests, the counts per month with
// their complexity colours, the family columns placed by the family, and the form opened from its
// menu codes with its workbook read back.
#include "clinical/studies/FrmCEST.h"
#include "clinical/studies/logic/studyqueries.h"
#include "clinical/studies/studyqueuefixtures.h"
#include "framework/combos.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace cest;

// One text per row keeps the empty cells visible as adjoining separators, so a value in the wrong
// column makes a comparison fail.
QString cells(const StudyRow& r) { return r.cells.join(QLatin1Char('|')); }

QStringList texts(const QList<StudyRow>& rows)
{
    QStringList out;
    for (const StudyRow& r : rows)
        out << cells(r);
    return out;
}

// A per-month row: code, name, the months' counts, the total.
QString monthRow(const QString& code, const QString& name, const QMap<int, int>& months)
{
    // Fifteen cells: code, name, twelve months and the total. ECO with one practice in March gives
    // "E1|ECO|||1", then nine empty months and the total 1.
    QStringList out{code, name};
    int total = 0;
    for (int m = 1; m <= 12; ++m) {
        // A month that is not in the map stays blank instead of showing 0, which is how the query
        // leaves months without practices. The total adds 0 for it.
        out << (months.contains(m) ? QString::number(months[m]) : QString());
        total += months.value(m);
    }
    out << QString::number(total);
    return out.join(QLatin1Char('|'));
}

// Fourteen separators leave the first fourteen cells empty and put the total in the fifteenth,
// under the totals of the rows above.
QString totalRow(int total) { return QString(14, QLatin1Char('|')) + QString::number(total); }

// Institution CENTRO with ALVAREZ (cardiology) and BENITEZ (clinic); CASTRO (clinic) has no
// institution. Families IMAGENES (order 1), LABORATORIO (2) and VARIOS (5, a gap). Practices:
// RX (low, images, 100), ECO (high, images, 200.50), HEMOGRAMA (medium, laboratory, 10), OTRA
// (low, no family, 5), SIN COMP (a complexity with no row, laboratory), GLUCEMIA (low, VARIOS, 7).
class Studies : public DbTest {
protected:
    // Besides ordinary requests this sets up one case for each way a row can drop out: no
    // professional, a line without a code, a complexity that does not exist, another year, and an
    // hour just past the end of the period.
    void SetUp() override
    {
        DbTest::SetUp();
        fixture::complexities();
        const int centro = fixture::institution(QStringLiteral("I1"), QStringLiteral("CENTRO"));
        fixture::studySpeciality(QStringLiteral("CAR"), QStringLiteral("CARDIOLOGIA"));
        fixture::studySpeciality(QStringLiteral("CLI"), QStringLiteral("CLINICA"));
        const int pa =
            fixture::requester(QStringLiteral("PA"), QStringLiteral("ALVAREZ"), QStringLiteral("CAR"), centro);
        const int pb =
            fixture::requester(QStringLiteral("PB"), QStringLiteral("BENITEZ"), QStringLiteral("CLI"), centro);
        const int pc = fixture::requester(QStringLiteral("PC"), QStringLiteral("CASTRO"), QStringLiteral("CLI"));
        // The display orders are 1, 2 and 5. The gap is there to catch a column worked out from
        // the order number itself instead of from the family's position.
        const int images = fixture::orderedFamily(QStringLiteral("F1"), QStringLiteral("IMAGENES"), 1);
        const int lab = fixture::orderedFamily(QStringLiteral("F2"), QStringLiteral("LABORATORIO"), 2);
        const int various = fixture::orderedFamily(QStringLiteral("F3"), QStringLiteral("VARIOS"), 5);
        fixture::studyPractice({.code = "R1", .name = "RX", .complexity = "B", .family = images, .cost = "100"});
        fixture::studyPractice({.code = "E1", .name = "ECO", .complexity = "A", .family = images, .cost = "200.50"});
        fixture::studyPractice({.code = "L1", .name = "HEMOGRAMA", .complexity = "M", .family = lab, .cost = "10"});
        fixture::studyPractice({.code = "X1", .name = "OTRA", .complexity = "B", .cost = "5"});
        // Complexity Z has no row among the complexities, so the counts per month leave this
        // practice out.
        fixture::studyPractice({.code = "Z1", .name = "SIN COMP", .complexity = "Z", .family = lab, .cost = "1"});
        fixture::studyPractice({.code = "G1", .name = "GLUCEMIA", .complexity = "B", .family = various, .cost = "7"});
        rx = fixture::service(QStringLiteral("RX"), QStringLiteral("RAYOS"));
        ana = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        luis = fixture::patient({.number = QStringLiteral("1002"), .name = QStringLiteral("PAZ, LUIS")});
        const auto at = [](int y, int m, int d, int h = 9, int min = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, min));
        };
        // Three lines, of which the last has no code: only RX and ECO are counted. It is also the
        // only request with a service, which the filter by service relies on.
        first = fixture::study({.number = "00000001",
                                .patient = ana,
                                .professional = pa,
                                .service = rx,
                                .when = at(2031, 3, 10),
                                .practices = {"R1", "E1", ""}});
        // One minute before midnight on the last day of March, to show that a period includes its
        // whole final day.
        fixture::study({.number = "00000002",
                        .patient = luis,
                        .professional = pb,
                        .when = at(2031, 3, 31, 23, 59),
                        .practices = {"L1", "X1"},
                        .authorisedBy = "JEFE"});
        fixture::study({.number = "00000003",
                        .patient = ana,
                        .professional = pc,
                        .when = at(2031, 5, 2),
                        .practices = {"R1", "Z1"}});
        fixture::study({.number = "00000004",
                        .patient = ana,
                        .professional = pa,
                        .when = at(2031, 5, 3),
                        .practices = {"L1"},
                        .cancelled = true});
        // No professional: shown in the general list, left out of the counts per month and per
        // family.
        fixture::study({.number = "00000005", .patient = luis, .when = at(2031, 3, 5), .practices = {"R1"}});
        fixture::study(
            {.number = "00000006", .patient = ana, .professional = pa, .when = at(2030, 3, 10), .practices = {"R1"}});
        fixture::study(
            {.number = "00000007", .patient = luis, .professional = pb, .when = at(2030, 3, 15), .practices = {"G1"}});
        // The first instant of April. It marks the other side of the boundary, as a period ending
        // on 31 March must not reach it.
        fixture::study({.number = "00000008", .patient = ana, .professional = pa, .when = at(2031, 4, 1, 0, 0)});
    }

    // Reads the families from the database at the moment of the call, so it can only be used once
    // they are stored. The family kind needs them to lay out its columns, and the mask formats its
    // costs.
    static StudyFilter period(const QString& kind, const QDate& from, const QDate& to)
    {
        StudyFilter f;
        f.kind = kind;
        f.from = from;
        f.to = to;
        f.families = Fami_est();
        f.priceMask = QStringLiteral("#####0.00");
        return f;
    }

    int rx = 0, ana = 0, luis = 0, first = 0;
};

TEST_F(Studies, PerMonthKindsCountPracticesByCodeAndMonthWithTheirTotals)
{
    // The kinds group the same six practices in different ways: RX, ECO, HEMOGRAMA and OTRA in
    // March, RX and the cancelled HEMOGRAMA in May. The total is therefore 6 in each, and a kind
    // that joins differently shows up at once. Rows are in order of name, not of code: RX comes
    // last although its code is R1.
    struct Case {
        QString kind;
        QStringList rows;
    };
    // The cancelled request counts; the line without a code, the practice whose complexity has no
    // row, the request without a professional and the other year's do not.
    const QList<Case> cases = {
        {EXR,
         {monthRow("E1", "ECO", {{3, 1}}), monthRow("L1", "HEMOGRAMA", {{3, 1}, {5, 1}}),
          monthRow("X1", "OTRA", {{3, 1}}), monthRow("R1", "RX", {{3, 1}, {5, 1}}), totalRow(6)}},
        {EXP,
         {monthRow("PA", "ALVAREZ", {{3, 2}, {5, 1}}), monthRow("PB", "BENITEZ", {{3, 2}}),
          monthRow("PC", "CASTRO", {{5, 1}}), totalRow(6)}},
        {EXA, {monthRow("1001", "GÓMEZ, ANA", {{3, 2}, {5, 2}}), monthRow("1002", "PAZ, LUIS", {{3, 2}}), totalRow(6)}},
        {EXC,
         {monthRow("A", "ALTA", {{3, 1}}), monthRow("B", "BAJA", {{3, 2}, {5, 1}}),
          monthRow("M", "MEDIANA", {{3, 1}, {5, 1}}), totalRow(6)}},
    };
    for (const Case& c : cases) {
        // Names the kind in a failure message, since the four share one check.
        SCOPED_TRACE(c.kind.toStdString());
        StudyFilter f;
        f.kind = c.kind;
        f.year = QStringLiteral("2031");
        EXPECT_EQ(texts(Cons_est(f)), c.rows);
    }

    // A high-complexity practice paints its month red over the others; medium alone is yellow.
    StudyFilter f;
    f.kind = EXP;
    f.year = QStringLiteral("2031");
    const QList<StudyRow> rows = Cons_est(f);
    ASSERT_EQ(rows.size(), 4);
    // Months start at cell 2, so March is cell 4 and May cell 6. ALVAREZ has a low and a high
    // practice in March, and the high one decides; in May there is only a medium one. CASTRO's
    // single low practice leaves the cell without a colour.
    EXPECT_EQ(rows[0].colours[4], Red);
    EXPECT_EQ(rows[0].colours[6], Yellow);
    EXPECT_EQ(rows[1].colours[4], Yellow);
    EXPECT_EQ(rows[2].colours[6], 0);

    // The selections restrict the professionals and specialities; a year that is no number finds nothing.
    f.professionals = QStringLiteral("('PB')##nomb_prf##");
    // A selection is a condition on the codes followed by the name of a column between ## marks.
    // The total is worked out from the rows that remain: 2 instead of 6.
    EXPECT_EQ(texts(Cons_est(f)), (QStringList{monthRow("PB", "BENITEZ", {{3, 2}}), totalRow(2)}));
    // The selection of PB is replaced before the speciality is tried. BENITEZ belongs to CLINICA,
    // so both restrictions together would leave no row.
    f.professionals = QStringLiteral("not ('')##nomb_prf##");
    f.specialities = QStringLiteral("not ('CLI')##nomb_esp##");
    // BENITEZ and CASTRO are both of CLINICA, which leaves ALVAREZ with two practices in March and
    // one in May.
    EXPECT_EQ(texts(Cons_est(f)), (QStringList{monthRow("PA", "ALVAREZ", {{3, 2}, {5, 1}}), totalRow(3)}));
    f.year = QStringLiteral("dos mil");
    // The closing line is there even when nothing was found, with a total of 0, so the list of
    // rows is not empty in that case.
    EXPECT_EQ(texts(Cons_est(f)), QStringList{totalRow(0)});
}

TEST_F(Studies, FamiliesFillTheirOwnPairOfColumnsPerInstitutionSpecialityAndProfessional)
{
    // Four pairs: no family, then the families by display order, the gap in the orders included.
    const QList<StudyFamily> families = Fami_est();
    ASSERT_EQ(families.size(), 3);
    EXPECT_EQ(families[2].name, QStringLiteral("VARIOS"));
    // The order is kept as text and holds 5, although this family is the third in the list.
    EXPECT_EQ(families[2].order, QStringLiteral("5"));

    // After an empty cell and the name come four pairs of count and cost. For CENTRO they are OTRA
    // without a family at 5, RX and ECO in the images pair at 100 + 200.50 = 300.50, HEMOGRAMA at
    // 10, and nothing for VARIOS. Each level down is indented by two more blanks, and its rows add
    // up to the one above. The RX of 5 March has no professional and is missing.
    EXPECT_EQ(texts(Cons_est(period(FXP, QDate(2031, 3, 1), QDate(2031, 3, 31)))),
              (QStringList{"|CENTRO|1|5,00|2|300,50|1|10,00||", "|  CARDIOLOGIA|||2|300,50||||",
                           "|    ALVAREZ|||2|300,50||||", "|  CLINICA|1|5,00|||1|10,00||",
                           "|    BENITEZ|1|5,00|||1|10,00||"}));
    // The family of display order 5 is the third family: its practices fill the third pair.
    EXPECT_EQ(texts(Cons_est(period(FXP, QDate(2030, 3, 1), QDate(2030, 3, 31)))),
              (QStringList{"|CENTRO|||1|100,00|||1|7,00", "|  CARDIOLOGIA|||1|100,00||||",
                           "|    ALVAREZ|||1|100,00||||", "|  CLINICA|||||||1|7,00", "|    BENITEZ|||||||1|7,00"}));
}

TEST_F(Studies, GeneralListsThePeriodsRequestsToTheLastMinuteOfTheEndDay)
{
    // Three of the four requests around March belong here, in order of date: the one at 23:59 on
    // the 31st is in, the one at 00:00 on 1 April is out.
    StudyFilter f = period(GEN, QDate(2031, 3, 1), QDate(2031, 3, 31));
    QList<StudyRow> rows = Cons_est(f);
    QStringList shown;
    for (const StudyRow& r : rows)
        shown << r.cells.mid(1).join(QLatin1Char('|'));
    ASSERT_EQ(shown, (QStringList{"|00000005|05/03/2031||1002|PAZ, LUIS||",
                                  "|00000001|10/03/2031|RAYOS|1001|GÓMEZ, ANA|ALVAREZ|",
                                  "|00000002|31/03/2031||1002|PAZ, LUIS|BENITEZ|JEFE"}));
    EXPECT_EQ(rows[1].cells[0], QString::number(first));
    // The service is given as its key in text form and leaves only the request made for RAYOS; the
    // other two in the period have no service.
    f.service = QString::number(rx);
    rows = Cons_est(f);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cells[2], QStringLiteral("00000001"));
}

// ---- the form, opened from its menu codes, and its workbook

class CestForm : public QueryFormTest<FrmCEST> {
protected:
    // Puts the form's workbook template in place, which the exports below fill and save.
    void SetUp() override
    {
        QueryFormTest::SetUp();
        deliver("FrmCEST");
    }
    // Reads each column, including the key column that has no width on the screen, so the texts
    // line up with the cells of a query row.
    static QStringList rows(const QTreeWidget* list)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(CestForm, EachMenuCodeOpensItsKindWithItsCaptionAndFilters)
{
    // The frames are listed in the same order as the loop further down asks for them, since the
    // two lists are compared as they stand.
    struct Case {
        const char* code;
        const char* caption;
        QStringList shown;
        int columns;
    };
    const QList<Case> cases = {
        {"GNB", "CONSULTA GENERAL DE SOLICITUDES DE ESTUDIOS", {"Peri_frm", "Serv_frm"}, 9},
        {"GND", "CONSULTA DE SOLICITUDES DE ESTUDIOS POR PRÁCTICA", {"Anio_frm"}, 15},
        {"GNE",
         "CONSULTA DE SOLICITUDES DE ESTUDIOS POR PROFESIONAL Y FAMILIA DE PRÁCTICAS",
         {"Peri_frm", "Pint_frm"},
         4},
        {"GNF", "CONSULTA DE SOLICITUDES DE ESTUDIOS POR PROFESIONAL", {"Anio_frm", "Pint_frm"}, 15},
        {"GNH", "CONSULTA DE SOLICITUDES DE ESTUDIOS POR PACIENTE", {"Anio_frm"}, 15},
        {"GNJ", "CONSULTA DE SOLICITUDES DE ESTUDIOS POR COMPLEJIDAD", {"Anio_frm"}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrmCEST* f = query(c.code);
        ASSERT_TRUE(f);
        // The bracket after the caption is part of the check: without it, the title of the kind by
        // professional and family would also pass as the shorter one by professional.
        EXPECT_TRUE(f->title().startsWith(QString::fromUtf8(c.caption) + QStringLiteral(" (")));
        QStringList shown;
        // isVisibleTo asks whether a frame would be shown along with the form, so the answer does
        // not depend on the window itself being on the screen.
        for (const char* name : {"Peri_frm", "Serv_frm", "Anio_frm", "Pint_frm"})
            if (find(f, name)->isVisibleTo(f))
                shown << QString::fromLatin1(name);
        EXPECT_EQ(shown, c.shown);
        const QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
        // The kind by family has just 4 columns here, key, name and the pair without a family,
        // because no families are stored in this test.
        EXPECT_EQ(list->columnCount(), c.columns);
        // The key stays in the list for the program's use but is hidden from the user.
        EXPECT_EQ(list->columnWidth(0), 0);
        // Nothing has been listed yet, so asking for a request's voucher gets the empty-sheet
        // message in every kind.
        scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
        press(f, "VerComprobante");
        // The form is closed and its events are processed before the next code is opened, so one
        // kind does not carry over into the next.
        f->close();
        pump();
    }
}

TEST_F(CestForm, CountsPerMonthGoToTheirSheetWithTheYearCodesNamesAndTheClosingLine)
{
    fixture::complexities();
    fixture::studySpeciality(QStringLiteral("CAR"), QStringLiteral("CARDIOLOGIA"));
    const int pa = fixture::requester(QStringLiteral("PA"), QStringLiteral("ALVAREZ"), QStringLiteral("CAR"));
    fixture::studyPractice({.code = "E1", .name = "ECO", .complexity = "A"});
    fixture::studyPractice({.code = "R1", .name = "RX", .complexity = "B"});
    const int ana = fixture::patient({.number = QStringLiteral("1001")});
    fixture::study({.number = "00000001",
                    .patient = ana,
                    .professional = pa,
                    .when = QDateTime(QDate(2031, 3, 1), QTime(9, 0)),
                    .practices = {"E1", "R1"}});
    fixture::study({.number = "00000002",
                    .patient = ana,
                    .professional = pa,
                    .when = QDateTime(QDate(2031, 5, 1), QTime(9, 0)),
                    .practices = {"R1"}});

    FrmCEST* f = query("GND");
    ASSERT_TRUE(f);
    find<QLineEdit>(f, "Anio_trb")->setText(QStringLiteral("2031"));
    // F5 refreshes the list just as the button does in the other tests.
    key(f, Qt::Key_F5);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    EXPECT_EQ(rows(list),
              (QStringList{monthRow("E1", "ECO", {{3, 1}}), monthRow("R1", "RX", {{3, 1}, {5, 1}}), totalRow(3)}));
    // Stops here if the list is empty, as the next check would read an item that does not exist.
    ASSERT_GT(list->topLevelItemCount(), 0);
    // ECO is of high complexity, so its March cell is painted red; column 4 is March, as in the
    // query's rows.
    EXPECT_EQ(list->topLevelItem(0)->foreground(4).color(), QColor(255, 0, 0));

    // The year cell shows the box as it stands at the export.
    find<QLineEdit>(f, "Anio_trb")->setText(QStringLiteral("203"));
    // Declared outside the call because the sheet is read from this workbook in all the checks
    // that follow.
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Por Práctica"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("203"));
    // Data starts at row 5, so the two practices take rows 5 and 6 and the closing line row 7.
    // Months without practices are empty cells, not zeros.
    EXPECT_EQ(rowTexts(s, 5, 15), (QStringList{"E1", "ECO", "", "", "1", "", "", "", "", "", "", "", "", "", "1"}));
    EXPECT_EQ(rowTexts(s, 7, 15).first(), QString());
    EXPECT_EQ(rowTexts(s, 7, 15).last(), QStringLiteral("3"));
    EXPECT_EQ(s->lastRow(), 7);
    // The underline closes the table and so runs across all fifteen columns of the last row and no
    // other; row 6 is checked to be without it.
    EXPECT_EQ(underlinedColumns(s, 7, 15).size(), 15);
    EXPECT_TRUE(underlinedColumns(s, 6, 15).isEmpty());
}

TEST_F(CestForm, TheGeneralListGoesToItsSheetWithThePeriodAndEveryRequest)
{
    const int pa = fixture::requester(QStringLiteral("PA"), QStringLiteral("ALVAREZ"), QStringLiteral("CAR"));
    fixture::studyPractice({.code = "R1", .name = "RX"});
    const int ana = fixture::patient({.number = QStringLiteral("1001")});
    // Both requests are dated today because the test refreshes without touching the dates, relying
    // on the period the form opens with.
    const QDate today = QDate::currentDate();
    fixture::study({.number = "00000001",
                    .patient = ana,
                    .professional = pa,
                    .when = QDateTime(today, QTime(9, 0)),
                    .practices = {"R1"}});
    fixture::study({.number = "00000002",
                    .patient = ana,
                    .professional = pa,
                    .when = QDateTime(today, QTime(10, 0)),
                    .practices = {"R1"}});

    FrmCEST* f = query("GNB");
    ASSERT_TRUE(f);
    press(f, "Actualizar");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("generales.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Solicitudes"));
    const QString day = find<QDateEdit>(f, "Fini_trb")->text();
    // Start and end are the same day, so the text of the one date box serves for both halves.
    EXPECT_EQ(s->value(3, 1).text(), day + QStringLiteral(" - ") + day);
    const int columns = list->columnCount();
    for (int r = 0; r < 2; ++r) {
        QStringList shown;
        // The sheet is compared with what the list shows, cell by cell and including the hidden
        // key, instead of with fixed texts, as the keys come from the database.
        for (int c = 0; c < columns; ++c)
            shown << list->topLevelItem(r)->text(c);
        EXPECT_EQ(rowTexts(s, 5 + r, columns), shown);
    }
    // Sheet columns count from 1 and list columns from 0, so the number in list column 2 is found
    // in sheet column 3.
    EXPECT_EQ(s->value(5, 3).text(), QStringLiteral("00000001"));
    EXPECT_EQ(s->lastRow(), 6);
    EXPECT_EQ(underlinedColumns(s, 6, columns).size(), columns);
}

TEST_F(CestForm, FamiliesGoToTheirSheetWithThePeriodAndTheIndentedNames)
{
    fixture::studySpeciality(QStringLiteral("CAR"), QStringLiteral("CARDIOLOGIA"));
    const int centro = fixture::institution(QStringLiteral("I1"), QStringLiteral("CENTRO"));
    const int pa = fixture::requester(QStringLiteral("PA"), QStringLiteral("ALVAREZ"), QStringLiteral("CAR"), centro);
    const int images = fixture::orderedFamily(QStringLiteral("F1"), QStringLiteral("IMAGENES"), 1);
    fixture::studyPractice({.code = "R1", .name = "RX", .family = images, .cost = "100"});
    const int ana = fixture::patient({.number = QStringLiteral("1001")});
    const QDate today = QDate::currentDate();
    // The same practice twice in one request counts as two, which is what the count of 2 below
    // rests on.
    fixture::study({.number = "00000001",
                    .patient = ana,
                    .professional = pa,
                    .when = QDateTime(today, QTime(9, 0)),
                    .practices = {"R1", "R1"}});

    FrmCEST* f = query("GNE");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // Two leading columns, the pair without a family and one pair for IMAGENES: 2 + 2 × 2 = 6. The
    // family's pair starts at column 4, after the key, the name and the first pair.
    EXPECT_EQ(list->columnCount(), 6);
    EXPECT_EQ(list->headerItem()->text(4), QStringLiteral("IMAGENES"));
    EXPECT_EQ(list->headerItem()->text(5), QStringLiteral("Costo(1)"));
    press(f, "Actualizar");
    // A single professional still gives three rows: the institution, the speciality and the
    // professional.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("    ALVAREZ"));
    EXPECT_EQ(list->topLevelItem(2)->text(4), QStringLiteral("2"));

    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("familias.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Por Familia"));
    const QString day = find<QDateEdit>(f, "Fini_trb")->text();
    EXPECT_EQ(s->value(3, 1).text(), day + QStringLiteral(" - ") + day);
    // The key cell is empty, because these rows stand for groups and not for single requests.
    EXPECT_EQ(rowTexts(s, 5, 2), (QStringList{QString(), QStringLiteral("CENTRO")}));
    EXPECT_EQ(rowTexts(s, 6, 2).last(), QStringLiteral("  CARDIOLOGIA"));
    // The leading blanks reach the sheet unchanged, since the indentation is the only sign of a
    // row's level. The two empty cells are the pair without a family, and the count of 2 follows
    // in column 5.
    EXPECT_EQ(rowTexts(s, 7, 5), (QStringList{QString(), QStringLiteral("    ALVAREZ"), QString(), QString(), "2"}));
    EXPECT_EQ(s->lastRow(), 7);
    EXPECT_EQ(underlinedColumns(s, 7, 6).size(), 6);
}

} // namespace
} // namespace velmor::test
