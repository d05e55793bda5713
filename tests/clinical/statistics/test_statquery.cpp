// The statistical query of patients: who is listed for each filter on a few stored attentions
// (options chosen over several attentions, texts holding "%" and "_"), and the form opened from
// its menu code with its panels, its list and its workbook.
#include "clinical/statistics/logic/statquery.h"

#include "clinical/attentionfixtures.h"
#include "clinical/fixtures.h"
#include "clinical/patients/logic/patients.h"
#include "clinical/statistics/FrmCSTD.h"
#include "framework/combos.h"
#include "framework/seams.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// ANA (diagnosis ASMA) chose the options O1 and O2 of 0010 in two attentions and wrote
// "HIPERTENSO_LEVE" for 0020; LUIS chose O1 twice and wrote "HIPERTENSOXLEVE WEIß"; EVA has no
// attention. ANA's clinical text holds "100%", LUIS's does not; his names a "ß", whose capitals
// are two letters to the server.
class StatData {
protected:
    // Empties the tables and stores the patients afresh. The keys go out through the members
    // because ASSERT_TRUE compiles only in a function that returns void.
    void store()
    {
        // Rows left by another test would show up in the lists, which are compared whole. The
        // tables go from the dependent ones to those they refer to: attentions before patients,
        // patients before diagnoses.
        for (const char* t : {"ATENCION_OPCI", "ATENCION_ESTA", "ATENCION_DETA", "ATENCION_PRIN", "ESTADIST_OPCI",
                              "ESTADIST_PRIN", "PACIENTE_DETA", "PACIENTE_IMAG", "PACIENTE_PRIN", "DIAGNOST_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        asma = fixture::diagnosis(QStringLiteral("D1"), QStringLiteral("ASMA"));
        // The birthday, 10 May, falls one day after the 9 May 2031 that the query tests pass as
        // today, so the age has to count completed years.
        ana = fixture::patient(
            {.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA"), .birth = QDate(1980, 5, 10)});
        // No birth date is given, which the lists below show as age 0.
        luis = fixture::patient({.number = QStringLiteral("1002"), .name = QStringLiteral("PAZ, LUIS")});
        // Her key is not kept, since no attention is stored for her. She must stay out of the list
        // even when the filter is empty.
        fixture::patient({.number = QStringLiteral("1003"), .name = QStringLiteral("RÍOS, EVA")});
        fixture::patientDetail(ana, {.sex = QStringLiteral("F"),
                                     .state = QStringLiteral("C"),
                                     .occupation = QStringLiteral("DOCENTE"),
                                     .firstVisit = QDate(2020, 1, 2),
                                     .diagnosis = asma});
        fixture::patientDetail(luis, {.sex = QStringLiteral("M")});
        const QDateTime when(QDate(2031, 3, 10), QTime(9, 0));
        const int a1 = fixture::attention({.number = QStringLiteral("00000001"),
                                           .patient = ana,
                                           .when = when,
                                           .text = QStringLiteral("Dolor 100% leve")});
        const int a2 = fixture::attention({.number = QStringLiteral("00000002"), .patient = ana, .when = when});
        const int l1 = fixture::attention({.number = QStringLiteral("00000003"),
                                           .patient = luis,
                                           .when = when,
                                           .text = QStringLiteral("Dolor leve, derivado por Weiß")});
        const int l2 = fixture::attention({.number = QStringLiteral("00000004"), .patient = luis, .when = when});
        // The last argument is SQL text, so a text brings its own single quotes while the number
        // further down goes bare. The option code keeps double quotes inside the value, as in the
        // filters.
        fixture::attentionValue(a1, QStringLiteral("0010"), QStringLiteral("O"), 1, QStringLiteral("opci_ats"),
                                QStringLiteral("'\"O1\"'"));
        fixture::attentionValue(a1, QStringLiteral("0020"), QStringLiteral("T"), 2, QStringLiteral("text_ats"),
                                QStringLiteral("'HIPERTENSO_LEVE'"));
        fixture::attentionValue(l1, QStringLiteral("0020"), QStringLiteral("T"), 2, QStringLiteral("text_ats"),
                                QStringLiteral("'HIPERTENSOXLEVE WEIß'"));
        fixture::attentionValue(l1, QStringLiteral("0030"), QStringLiteral("N"), 3, QStringLiteral("nume_ats"),
                                QStringLiteral("5"));
        // ANA's two options are split between her attentions, so a query looking at one attention
        // at a time would miss her. LUIS has two rows but one distinct option: counting rows
        // instead of options would wrongly list him for O1 and O2.
        for (const auto& [attention, option] :
             QList<QPair<int, const char*>>{{a1, "O1"}, {a2, "O2"}, {l1, "O1"}, {l2, "O1"}})
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ATENCION_OPCI] (aten_rgt, esta_ato, opci_ato) "
                                                "values (%1, '0010', %2)")
                                     .arg(attention)
                                     .arg(Lite_txt(QLatin1String(option)))));
        // The options offered for parameter 0010; the form test ticks both of them in its panel.
        for (const char* o : {"O1", "O2"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ESTADIST_OPCI] (esta_eho, opci_eho, nomb_eho) "
                                                "values ('0010', %1, %2)")
                                     .arg(Lite_txt(QLatin1String(o)), Lite_txt(QStringLiteral("OPCION ") + o))));
    }
    // Set by store(), so they hold real keys only after it has run.
    int asma = 0, ana = 0, luis = 0;
};

class StatQuery : public DbTest, public StatData {
protected:
    void SetUp() override
    {
        // The database has to be ready before store() sends its first statement.
        DbTest::SetUp();
        store();
    }
    // Runs the query and keeps the names in the order returned, so a comparison checks the order
    // of the list as well as who is in it. The fixed date keeps the result independent of the
    // clock.
    static QStringList names(const StatFilter& f)
    {
        QStringList out;
        for (const StatPatient& p : Cons_std(f, QDate(2031, 5, 9)))
            out << p.name;
        return out;
    }
};

// One table of filters runs over the same stored rows; the query changes nothing, so the cases do
// not depend on their order.
TEST_F(StatQuery, EachFilterNarrowsThePatientsWithAttentions)
{
    // Several options travel as one value: each code in double quotes, joined by commas.
    const QString bothOptions = QStringLiteral("\"O1\",\"O2\"");
    struct Case {
        const char* what;
        StatFilter filter;
        QStringList listed;
    };
    // The near misses carry the meaning. A lone % taken as a wildcard would list LUIS too, and O_L
    // as a pattern would match the OXL of HIPERTENSOXLEVE. O1 with O9 lists nobody because each
    // option asked for must have been chosen. The number 7 matches neither LUIS's stored 5 nor
    // ANA, who has no 0030, yet both stay listed.
    const QList<Case> cases = {
        {"nothing", {}, {"GÓMEZ, ANA", "PAZ, LUIS"}},
        {"diagnosis", {.diagnosis = QString::number(asma)}, {"GÓMEZ, ANA"}},
        {"clinical text, any case", {.text = QStringLiteral("dolor")}, {"GÓMEZ, ANA", "PAZ, LUIS"}},
        {"a typed % is itself", {.text = QStringLiteral("0%")}, {"GÓMEZ, ANA"}},
        {"a lone %", {.text = QStringLiteral("%")}, {"GÓMEZ, ANA"}},
        {"a text parameter, inside a word", {.values = {{"0020", "T", "TENSO"}}}, {"GÓMEZ, ANA", "PAZ, LUIS"}},
        {"a typed _ is itself", {.values = {{"0020", "T", "O_L"}}}, {"GÓMEZ, ANA"}},
        {"a letter whose capitals are two, in the text", {.text = QStringLiteral("weiß")}, {"PAZ, LUIS"}},
        {"a letter whose capitals are two, in a parameter", {.values = {{"0020", "T", "WEIß"}}}, {"PAZ, LUIS"}},
        {"its capitals find it", {.text = QStringLiteral("WEISS")}, {"PAZ, LUIS"}},
        {"one option", {.values = {{"0010", "O", "\"O1\""}}}, {"GÓMEZ, ANA", "PAZ, LUIS"}},
        {"two options over two attentions", {.values = {{"0010", "O", bothOptions}}}, {"GÓMEZ, ANA"}},
        {"an option nobody chose", {.values = {{"0010", "O", "\"O1\",\"O9\""}}}, {}},
        {"a quote in an option code stays a value", {.values = {{"0010", "O", "\"O1') or ('1'='1\""}}}, {}},
        {"numbers do not narrow", {.values = {{"0030", "N", "7"}}}, {"GÓMEZ, ANA", "PAZ, LUIS"}},
        {"filters join", {.text = QStringLiteral("LEVE"), .values = {{"0010", "O", bothOptions}}}, {"GÓMEZ, ANA"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message; as EXPECT_EQ does not stop the test, the remaining
        // cases still run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(c.filter), c.listed);
    }
}

// The first half looks at the statement without running it, the second at the columns of the rows
// returned.
TEST_F(StatQuery, EveryValueTravelsBoundAndEachLineCarriesThePatientsDetail)
{
    // The apostrophe would show up in the SQL, raw, if the typed text were pasted into it.
    const StatStatement s = Cons_sql({.text = QStringLiteral("O'H"), .values = {{"0010", "O", "\"O1\",\"O2\""}}});
    EXPECT_FALSE(s.sql.contains(QStringLiteral("O'H")));
    // Searched with its single quotes, the form an option code would have as an SQL literal.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("'O1'")));
    EXPECT_EQ(s.params.size(), 4);

    const QList<StatPatient> rows = Cons_std({}, QDate(2031, 5, 9));
    // Stops here on another count, because both rows are read by index below.
    ASSERT_EQ(rows.size(), 2);
    const StatPatient& a = rows[0];
    // From 1980 to 2031 is 51 years, less one because the birthday is a day away: 50. Sex F is
    // worded as Fem., the date is written day first, and the diagnosis appears by its name, not
    // its key.
    EXPECT_EQ(
        (QStringList{a.code, a.name, QString::number(a.age), a.sex, a.civil, a.occupation, a.firstVisit, a.diagnosis}),
        (QStringList{"1001", "GÓMEZ, ANA", "50", "Fem.", "C", "DOCENTE", "02/01/2020", "ASMA"}));
    EXPECT_EQ((QStringList{QString::number(rows[1].age), rows[1].sex}), (QStringList{"0", "Mas."}));
}

// ---- the form

class CstdForm : public QueryFormTest<FrmCSTD>, public StatData {
protected:
    void SetUp() override
    {
        // The base prepares the database and the frame first; store() and the template delivery
        // rely on it.
        QueryFormTest::SetUp();
        store();
        deliver("FrmCSTD");
    }
    // Turns each line of the list into one string, its cells joined by a bar. It starts at column
    // 1 because column 0 is hidden, with width 0.
    static QStringList rows(const QTreeWidget* list)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < list->columnCount(); ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Follows one result from the list to the saved workbook, so both must show the same lines and
// total.
TEST_F(CstdForm, TheListEndsWithItsTotalAndGoesToTheTemplate)
{
    FrmCSTD* f = query("TC");
    ASSERT_TRUE(f);
    // The first 33 characters are exactly the wording compared, so the title may go on after it.
    EXPECT_EQ(f->title().left(33), QStringLiteral("CONSULTA ESTADÍSTICA DE PACIENTES"));
    EXPECT_EQ(find<QComboBox>(f, "Diag_cbx")->itemText(0), QStringLiteral("<TODOS>"));
    // Messages are announced before the step that raises them. Here the list is still empty, as
    // the query has not run.
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Historico");
    key(f, Qt::Key_F5);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // The form takes today from the seams' clock, so the expected age is worked out from that
    // clock too and does not go stale.
    const int age = Edad_fnc(QStringLiteral("10/05/1980"), seams().now().date());
    // LUIS has no occupation, first visit or diagnosis, so his cells stay empty but keep their
    // places. The closing line counts the patients, 2, under the name column.
    EXPECT_EQ(rows(list), (QStringList{"1001|GÓMEZ, ANA|" + QString::number(age) + "|Fem.|C|DOCENTE|02/01/2020|ASMA",
                                       "1002|PAZ, LUIS|0|Mas.||||", "TOTAL|2||||||"}));
    EXPECT_EQ(list->columnWidth(0), 0);

    // Declared outside the call because the sheet returned is read from this workbook until the
    // end of the test.
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    // The lines start below this row: ANA on row 5, LUIS on 6 and the total on 7, which must be
    // the last one.
    const int t = 4;
    EXPECT_EQ(s->value(t - 1, 1).text(), QStringLiteral("  -  "));
    EXPECT_EQ(rowTexts(s, t + 2, 8), (QStringList{"1002", "PAZ, LUIS", "0", "Mas.", "", "", "", ""}));
    EXPECT_EQ(rowTexts(s, t + 3, 2), (QStringList{"TOTAL", "2"}));
    EXPECT_EQ(s->lastRow(), t + 3);
    EXPECT_EQ(underlinedColumns(s, t + 3, 8).size(), 8);
}

// Runs through both panels on one form, so the filter of the first is still in force when the
// second is used.
TEST_F(CstdForm, ThePanelsKeepTheirFiltersAndHoldTheFormOpenWhileShown)
{
    FrmCSTD* f = query("TC");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Filt_lib")->click();
    pump();
    EXPECT_FALSE(find(f, "Parametros")->isEnabled());
    // With a panel shown, closing is answered by this message and the form stays open, as the
    // steps after it show.
    scriptedUi().expect(QStringLiteral("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!"));
    f->close();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    type(f, QStringLiteral("Libr_trb"), QStringLiteral("100%"));
    find<QPushButton>(f, "Libr_acc(1)")->click();
    pump();
    EXPECT_TRUE(find(f, "Parametros")->isEnabled());

    // A text value for a parameter: its node turns bold, its row keeps it; emptied, neither.
    find<QPushButton>(f, "Filt_par")->click();
    pump();
    auto* tree = find<QTreeWidget>(f, "Estr_tvw");
    const auto node = tree->findItems(QStringLiteral("PARAMETRO 0020"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(node.size(), 1);
    // Selecting a node brings up the input for its kind: a text box for 0020, a list of options
    // for 0010.
    tree->setCurrentItem(node.first());
    auto* text = find<QLineEdit>(f, "Estr_trb_text");
    ASSERT_TRUE(text->isVisibleTo(f));
    type(f, QStringLiteral("Estr_trb_text"), QStringLiteral("tenso"));
    // The text is taken over when the box loses the focus, and in capitals: tenso becomes TENSO.
    tree->setFocus();
    pump();
    EXPECT_TRUE(node.first()->font(0).bold());
    // Values are read by the position of the parameter: 0 is 0010 and 1 is 0020.
    EXPECT_EQ(f->filter().values.value(1).value, QStringLiteral("TENSO"));

    // The options of an options parameter, ticked into its value.
    const auto options = tree->findItems(QStringLiteral("PARAMETRO 0010"), Qt::MatchExactly | Qt::MatchRecursive);
    tree->setCurrentItem(options.first());
    auto* list = find<QTreeWidget>(f, "Estr_lvw_opci");
    ASSERT_TRUE(list->isVisibleTo(f));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i)
        list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(f->filter().values.value(0).value, QStringLiteral("\"O1\",\"O2\""));
    find<QPushButton>(f, "Estr_acc(1)")->click();
    pump();
    key(f, Qt::Key_F5);
    EXPECT_EQ(rows(find<QTreeWidget>(f, "Anal_lvw")).mid(0, 1).value(0).section('|', 1, 1),
              QStringLiteral("GÓMEZ, ANA"));
    // ANA and the total line. LUIS fails the text 100% kept from the first panel as well as option
    // O2.
    EXPECT_EQ(find<QTreeWidget>(f, "Anal_lvw")->topLevelItemCount(), 2);

    // Emptied, the value no longer narrows and the node is plain again.
    find<QPushButton>(f, "Filt_par")->click();
    pump();
    tree->setCurrentItem(node.first());
    EXPECT_EQ(text->text(), QStringLiteral("TENSO"));
    // The box must hold the focus first; otherwise moving to the tree would not count as leaving
    // it and the emptied text would not be taken over.
    text->setFocus();
    pump();
    text->clear();
    tree->setFocus();
    pump();
    EXPECT_FALSE(node.first()->font(0).bold());
    EXPECT_EQ(f->filter().values.value(1).value, QString());
    find<QPushButton>(f, "Estr_acc(1)")->click();
    pump();
}

} // namespace
} // namespace velmor::test
