// The patient queries by coverage, by profiles and by consumption, and their workbook.
#include "clinical/patients/FrmCPAC.h"
#include "clinical/patients/FrmPACI.h"

#include "admin/dispatch.h"
#include "clinical/fixtures.h"
#include "core/sqlexec.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"
#include "support/fixtures.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <tuple>

namespace velmor::test {
namespace {

using workbook::Value;

// Base of the tests for the three modes, which are told apart by the menu code given to query().
// Its helpers find controls by object name, act as the user would and turn lists, grids and sheets
// into plain strings, so one expectation can compare a whole row or column, its order included.
class CpacQuery : public QueryFormTest<FrmCPAC> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // Emptied first, so the lists and totals depend only on the rows a test inserts. The log
        // table TRABAJOS_PRIN is among them because two tests count its rows.
        for (const char* t : {"paciente_prin", "paciente_deta", "paciente_imag", "paciente_atri", "obrasoci_prin",
                              "obrasoci_plan", "atributo_prin", "atributo_cate", "atencion_prin", "estudios_prin",
                              "recetas_prin", "diagnost_prin", "trabajos_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QString::fromLatin1(t))));
        // Ages and the default period are worked out from this day, so it must stay in step with
        // the expected values: a birth on 27/12/1980 gives 46 today, one on 28/12/1990 still gives
        // 35.
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 12, 27), QTime(10, 0));
    }

    // The query's controls, by name.
    static QTreeWidget* list(QWidget* f) { return find<QTreeWidget>(f, QStringLiteral("Anal_lvw")); }
    static QComboBox* combo(QWidget* f, const char* name) { return find<QComboBox>(f, QLatin1String(name)); }
    static QTableWidget* sheet(QWidget* f, const char* name) { return find<QTableWidget>(f, QLatin1String(name)); }
    static QDateEdit* date(QWidget* f, const char* name) { return find<QDateEdit>(f, QLatin1String(name)); }
    // The six profile frames, Atri_frm(1) to Atri_frm(6).
    static QList<QGroupBox*> profileSlots(QWidget* f)
    {
        // Hidden frames are included too, so the position in the result always tells the slot:
        // index 0 is Atri_frm(1). The number is part of the object's name, brackets included.
        QList<QGroupBox*> frames;
        for (int i = 1; i <= 6; ++i)
            frames << find<QGroupBox>(f, QStringLiteral("Atri_frm(%1)").arg(i));
        return frames;
    }
    // The user's choice of a code in a combo.
    static void pick(QComboBox* combo, const QString& code)
    {
        // Selecting by code does not prove the code was on offer, hence the comparison that
        // follows. A failure there leaves only this helper, and the calling test goes on.
        Sele_cbx(combo, code);
        ASSERT_EQ(Codi_cbx(combo).text(), code);
        // Qt sends activated only for a choice made by the user, not for an index set from code.
        // Without this line the form would not react, and the plan list, for one, would not be
        // refilled.
        emit combo->activated(combo->currentIndex());
        pump();
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i, ComboRole::Code).toString();
        return out;
    }
    static QStringList column(const QTreeWidget* list, int c)
    {
        // The TOTAL row is read like any other: column 0 ends in "TOTAL" and column 1 ends in the
        // number of patients.
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static QStringList row(const QTreeWidget* list, int i)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static QStringList rows(const QTableWidget* grid)
    {
        // One string for each grid row, its cells joined by bars. An empty cell leaves two bars
        // together, as in "2|BETO||OSDE|A PLAN|3" for a patient without a member number.
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << cellText(grid, r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Coverage "OSDE" with plans 210 ("B PLAN") and 310 ("A PLAN") and a cancelled plan 999;
    // coverage "GALENO" with plan 1. Returns the two coverage keys.
    QPair<int, int> coverages()
    {
        // The plan names run against their codes: 310 is "A PLAN" and 210 is "B PLAN", so a list
        // sorted by code instead of by name fails. The coverages too are added in the opposite
        // order to their names. The key of the cancelled coverage is not returned, as it only has
        // to stay out of the combo.
        const int osde = fixture::coverage({.code = "OSDE", .name = "OSDE"});
        const int galeno = fixture::coverage({.code = "GAL", .name = "GALENO"});
        fixture::coverage({.code = "BAJA", .name = "ANULADA", .cancelled = true});
        for (const char* p : {"210", "310", "999"})
            fixture::plan(osde, QString::fromLatin1(p));
        fixture::planName(osde, "210", "B PLAN");
        fixture::planName(osde, "310", "A PLAN");
        fixture::planName(osde, "999", "ANULADO", true);
        fixture::plan(galeno, "1");
        fixture::planName(galeno, "1", "UNICO");
        return {osde, galeno};
    }

    // A template of five sheets, each with print-title rows 1 to 4 unless told, named by its
    // first cell, with a text in the header cell the export must overwrite.
    void writeTemplate(int lastTitle = 4)
    {
        // The page set-up goes on sheet 1 before it is copied, so that the four copies carry the
        // same title rows. The marks that tell the sheets apart are written only after the
        // copying.
        workbook::Workbook b = workbook::Workbook::blank();
        if (lastTitle > 0) {
            workbook::PageSetup p;
            p.titleFirstRow = 1;
            p.titleLastRow = lastTitle;
            b.sheet(1)->setPageSetup(p);
        }
        for (int i = 2; i <= 5; ++i)
            ASSERT_TRUE(b.copySheet(1));
        for (int i = 1; i <= 5; ++i) {
            b.sheet(i)->set(1, 1, Value(QStringLiteral("HOJA %1").arg(i)));
            // The header cell is the one above the last title row: row 3 when the titles end at
            // row 4. With a last title row of 2 it would be A1 and this text would replace the
            // "HOJA" mark, so it is written only from 3 upwards.
            if (lastTitle > 2)
                b.sheet(i)->set(lastTitle - 1, 1, Value("PLANTILLA"));
        }
        ASSERT_TRUE(b.save(templates.filePath(QStringLiteral("FrmCPAC.xlsx"))));
    }
    // Runs "Guardar" into a workbook file and reads back its one sheet.
    workbook::Sheet* saveOutput(FrmCPAC* f, workbook::Workbook& out)
    {
        // The press is handed over as a function because the saving happens inside it. The callers
        // check the returned sheet before reading it and keep `out` alive beside it.
        return savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    }
    static QStringList cells(workbook::Sheet* s, int r, int columns) { return rowTexts(s, r, columns); }
    // Nine columns are looked at, one more than the widest result has, so a line drawn too far to
    // the right also shows up.
    static QList<int> underlined(workbook::Sheet* s, int r) { return underlinedColumns(s, r, 9); }
};

// ---- set-up by mode

TEST_F(CpacQuery, EachMenuCodeSetsUpItsMode)
{
    // What a menu code must show. The column count is compared only where the list is visible, so
    // the 0 of the consumption mode is just a filler.
    struct Case {
        const char* code;
        const char* caption;
        bool coverage, period, list, preview;
        int columns;
    };
    const Case cases[] = {
        {"VATA", "CONSULTA DE PACIENTES SEGÚN COBERTURA MÉDICA", true, false, true, true, 6},
        {"VATC", "CONSULTA DE PACIENTES SEGÚN ATRIBUTOS", false, false, true, true, 8},
        {"VATE", "CONSULTA DE CONSUMOS DE PACIENTES SEGÚN COBERTURA MÉDICA", true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrmCPAC* f = query(c.code);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption) + QStringLiteral(" (") + par().Base_par + ")");
        EXPECT_EQ(find<QGroupBox>(f, QStringLiteral("Cobe_frm"))->isVisible(), c.coverage);
        EXPECT_EQ(find<QGroupBox>(f, QStringLiteral("Peri_frm"))->isVisible(), c.period);
        EXPECT_EQ(list(f)->isVisible(), c.list);
        // The list and the consumption tabs exclude each other: exactly one of them is visible in
        // every mode.
        EXPECT_EQ(find<QTabWidget>(f, QStringLiteral("Consumos"))->isVisible(), !c.list);
        EXPECT_EQ(find<QToolBar>(f, QStringLiteral("Anal_bar"))
                      ->findChild<QAction*>(QStringLiteral("VistaPreliminar"))
                      ->isVisible(),
                  c.preview);
        if (c.list) {
            EXPECT_EQ(list(f)->columnCount(), c.columns);
        }
        for (QGroupBox* slot : profileSlots(f))
            EXPECT_FALSE(slot->isVisible()); // no profile attribute in this database
        // Both ends of the period start at the fixed day, so an untouched consumption query covers
        // that single day.
        if (!c.list) {
            EXPECT_EQ(date(f, "Fini_trb")->date(), QDate(2026, 12, 27));
            EXPECT_EQ(date(f, "Ffin_trb")->date(), QDate(2026, 12, 27));
            EXPECT_EQ(find<QTabWidget>(f, QStringLiteral("Consumos"))->count(), 3);
            EXPECT_EQ(sheet(f, "Aten_hoj")->columnCount(), 6);
            EXPECT_EQ(sheet(f, "Aten_hoj")->horizontalHeaderItem(5)->text(), QStringLiteral("Cantidad"));
        }
        // Each form is closed before the next mode opens, which also shows that an idle query lets
        // itself be closed.
        EXPECT_TRUE(f->Cier_frm());
    }
}

TEST_F(CpacQuery, ChoosingACoverageRefillsItsPlansByName)
{
    const auto [osde, galeno] = coverages();
    FrmCPAC* f = query("VATA");
    EXPECT_EQ(items(combo(f, "Obra_cbx")),
              (QStringList{"<TODAS>=", "GALENO=" + QString::number(galeno), "OSDE=" + QString::number(osde)}));
    EXPECT_EQ(items(combo(f, "Plan_cbx")), QStringList{"<TODOS>="});
    pick(combo(f, "Obra_cbx"), QString::number(osde));
    EXPECT_EQ(items(combo(f, "Plan_cbx")), (QStringList{"<TODOS>=", "310=310", "210=210"}));
    EXPECT_TRUE(Codi_cbx(combo(f, "Plan_cbx")).isEmpty());
    pick(combo(f, "Plan_cbx"), "210");
    pick(combo(f, "Obra_cbx"), QString());
    EXPECT_EQ(items(combo(f, "Plan_cbx")), QStringList{"<TODOS>="});
}

// ---- by coverage

TEST_F(CpacQuery, CoverageListsPatientsWhosePairExistsByNameThenTheTotal)
{
    const auto [osde, galeno] = coverages();
    const int zoe = fixture::patient({.number = "7", .name = "ZOE", .coverage = osde, .plan = "210", .member = "A-1"});
    fixture::patientDetail(zoe, {.firstVisit = QDate(2025, 4, 3)});
    fixture::patient({.number = "3", .name = "ANA", .coverage = osde, .plan = "310"});
    fixture::patient({.number = "5", .name = "BETO", .coverage = galeno, .plan = "1"});
    fixture::patient({.number = "9", .name = "CARLOS", .coverage = osde, .plan = "210", .cancelled = true});
    fixture::patient({.number = "11", .name = "DIEGO"});                              // no coverage
    fixture::patient({.number = "12", .name = "EVA", .coverage = osde, .plan = "1"}); // not a plan of his
    // Inserted by hand because fixture::patient also creates the detail row, and this patient must
    // lack one. His coverage and plan are valid, so the missing detail row is the only thing that
    // can keep him out.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac, nomb_pac, obra_rgt, plan_pac) "
                                        "values ('13', 'FRAN', %1, '210')")
                             .arg(osde))); // no detail row
    FrmCPAC* f = query("VATA");

    // F5 runs the query only without a modifier; with Shift the list must stay untouched, without
    // even a TOTAL row.
    key(f, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    key(f, Qt::Key_F5);
    // Of seven patients three remain. CARLOS is cancelled, DIEGO has no coverage, EVA has a plan
    // that belongs to the other coverage, and FRAN has no detail row. The order is by name, as the
    // numbers 3, 5, 7 alone could not show which column was sorted.
    EXPECT_EQ(column(list(f), 1), (QStringList{"ANA", "BETO", "ZOE", "3"}));
    EXPECT_EQ(row(list(f), 2), (QStringList{"7", "ZOE", "A-1", "OSDE", "B PLAN", "03/04/2025"}));
    EXPECT_EQ(row(list(f), 3), (QStringList{"TOTAL", "3", "", "", "", ""}));

    pick(combo(f, "Obra_cbx"), QString::number(osde));
    press(f, "Actualizar");
    EXPECT_EQ(column(list(f), 0), (QStringList{"3", "7", "TOTAL"}));
    pick(combo(f, "Plan_cbx"), "210");
    press(f, "Actualizar");
    EXPECT_EQ(column(list(f), 0), (QStringList{"7", "TOTAL"}));
    EXPECT_EQ(column(list(f), 1), (QStringList{"ZOE", "1"}));
    // A filter changed after the query leaves the result as it is.
    pick(combo(f, "Obra_cbx"), QString::number(galeno));
    EXPECT_EQ(column(list(f), 0), (QStringList{"7", "TOTAL"}));
}

TEST_F(CpacQuery, AnEmptyListAnswersHVUntilQueriedThenTheTotalRowCounts)
{
    FrmCPAC* f = query("VATA");
    // Before the first run the list has no rows at all, not even the total, so each of these
    // actions ends in the message. The message is announced before the press because it appears
    // while the press is handled.
    for (const char* word : {"Ver", "Guardar", "Imprimir"}) {
        scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
        press(f, word);
    }
    // A refused action leaves no entry in the log, unlike one that gets as far as its dialog and
    // is cancelled there.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")).toInt(), 0);
    // A run that finds nobody still adds the TOTAL row with 0. From then on the list counts as
    // filled and can be exported.
    press(f, "Actualizar");
    EXPECT_EQ(row(list(f), 0), (QStringList{"TOTAL", "0", "", "", "", ""}));
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Parametros"))->isEnabled());
    EXPECT_TRUE(
        find<QToolBar>(f, QStringLiteral("Anal_bar"))->findChild<QAction*>(QStringLiteral("Guardar"))->isEnabled());
}

TEST_F(CpacQuery, TheChosenRowOpensItsPatientsCardReadOnlyEachTimeAnother)
{
    const auto [osde, galeno] = coverages();
    fixture::patient({.number = "3", .name = "ANA", .coverage = osde, .plan = "310"});
    fixture::patient({.number = "5", .name = "BETO", .coverage = galeno, .plan = "1"});
    FrmCPAC* f = query("VATA");
    press(f, "Actualizar");
    // The query itself is form 0, so the cards are 1, 2 and 3 in the order they were opened. A
    // wrong index or type gives null and only records a failure, hence the ASSERT_TRUE before a
    // card is used.
    const auto card = [this](int n) {
        auto* c = qobject_cast<FrmPACI*>(frame->forms().value(n));
        EXPECT_TRUE(c) << n;
        return c;
    };

    // Row 1 is BETO, as the list is sorted by name. The same card is then reached in two more
    // ways: by Return in the list and by a double click.
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    press(f, "Ver");
    ASSERT_EQ(frame->forms().size(), 2);
    FrmPACI* beto = card(1);
    ASSERT_TRUE(beto);
    EXPECT_EQ(find<QLineEdit>(beto, QStringLiteral("Paci_trb"))->text(), QStringLiteral("5"));
    EXPECT_EQ(find<QLineEdit>(beto, QStringLiteral("Nomb_trb"))->text(), QStringLiteral("BETO"));
    EXPECT_EQ(beto->action(), QString(Act::Ver));

    // The second card is opened while the first is still there. It must be a new form showing ANA,
    // not the first one filled again.
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    list(f)->setFocus();
    key(f, Qt::Key_Return);
    ASSERT_EQ(frame->forms().size(), 3);
    ASSERT_TRUE(card(2));
    EXPECT_EQ(find<QLineEdit>(card(2), QStringLiteral("Nomb_trb"))->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(f->isVisible()); // the query stays open

    // The TOTAL row is a row like the others: the card is asked for a patient "TOTAL".
    list(f)->setCurrentItem(list(f)->topLevelItem(2));
    // The current row is moved by hand because emitting the double-click signal does not select
    // anything. The card still opens after the message, with its name field empty.
    scriptedUi().expect(QStringLiteral("Paciente Inexistente !!"));
    emit list(f)->itemDoubleClicked(list(f)->topLevelItem(2), 0);
    pump();
    ASSERT_EQ(frame->forms().size(), 4);
    ASSERT_TRUE(card(3));
    EXPECT_TRUE(find<QLineEdit>(card(3), QStringLiteral("Nomb_trb"))->text().isEmpty());
}

TEST_F(CpacQuery, ClosingIsRefusedWhileTheQueryRuns)
{
    inicio().Verb_par = true; // the activity window lets events run while the query runs
    FrmCPAC* f = query("VATE");
    bool closed = true;
    // The timer fires only when events are next handled, which here is in the middle of the run
    // started by the press below. `closed` begins as true, so finding it false proves both that
    // the attempt took place and that it was refused.
    QTimer::singleShot(0, f, [&] { closed = f->Cier_frm(CloseReason::User); });
    scriptedUi().expect(QStringLiteral("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!"));
    press(f, "Actualizar");
    EXPECT_FALSE(closed);
    // When the run is over nothing of it may remain: Acti_frm() tests false, the parameters are
    // enabled again, and the very request refused before is now granted.
    EXPECT_FALSE(Acti_frm());
    EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Parametros"))->isEnabled());
    EXPECT_TRUE(f->Cier_frm(CloseReason::User));
}

// ---- by profiles

TEST_F(CpacQuery, ProfilesShowOneSlotPerAttributeAndAllChosenConditionsHold)
{
    fixture::attribute("0001", "GRUPO SANGUÍNEO");
    fixture::attribute("0002", "FACTOR");
    fixture::attribute("0003", "VIEJO", true); // counted, but keeps the design caption
    fixture::category("0001", "A", "GRUPO A");
    fixture::category("0001", "B", "GRUPO B");
    fixture::category("0001", "X", "ANULADA", true);
    fixture::category("0002", "P", "POSITIVO");
    fixture::category("0002", "N", "NEGATIVO");
    // The diagnosis is created first because the patient's detail row refers to it by the key
    // returned here, while the list must show its name, "GRIPE".
    const int flu = fixture::diagnosis("J11", "GRIPE");
    const int ana = fixture::patient({.number = "1", .name = "ANA", .birth = QDate(1980, 12, 27)}); // birthday today
    fixture::patientDetail(
        ana, {.sex = "F", .state = "C", .occupation = "DOCENTE", .firstVisit = QDate(2024, 1, 2), .diagnosis = flu});
    const int beto = fixture::patient({.number = "2", .name = "BETO", .birth = QDate(1990, 12, 28)});
    fixture::patientDetail(beto, {.sex = "M"});
    const int carlos = fixture::patient({.number = "3", .name = "CARLOS", .cancelled = true});
    const int dora = fixture::patient({.number = "4", .name = "DORA"});
    // With the rows below, ANA and CARLOS hold A and P, BETO holds A and N, and DORA holds B. Each
    // combination chosen later therefore leaves a different set of patients.
    for (const int p : {ana, beto, carlos})
        fixture::profile(p, "0001", "A");
    fixture::profile(dora, "0001", "B");
    fixture::profile(ana, "0002", "P");
    fixture::profile(carlos, "0002", "P");
    fixture::profile(beto, "0002", "N");
    // The same category under another attribute matches no slot but its own.
    fixture::profile(dora, "0002", "A");

    FrmCPAC* f = query("VATC");
    QStringList shown;
    for (QGroupBox* slot : profileSlots(f))
        shown << (slot->isVisible() ? slot->title() : QStringLiteral("-"));
    // A slot's title is the attribute's name with only its first letter in capitals, followed by a
    // colon. The cancelled third attribute still takes up a visible slot, and the slots beyond the
    // third stay hidden.
    EXPECT_EQ(shown, (QStringList{"Grupo sanguíneo :", "Factor :", "Perfiles", "-", "-", "-"}));
    EXPECT_EQ(items(combo(f, "Atri_cbx(1)")), (QStringList{"<TODAS>=", "GRUPO A=A", "GRUPO B=B"}));
    EXPECT_EQ(items(combo(f, "Atri_cbx(2)")), (QStringList{"<TODAS>=", "NEGATIVO=N", "POSITIVO=P"}));

    press(f, "Actualizar");
    // With no category chosen nothing is filtered. CARLOS is listed although he is cancelled,
    // while the query by coverage leaves such patients out.
    EXPECT_EQ(column(list(f), 1), (QStringList{"ANA", "BETO", "CARLOS", "DORA", "4"}));
    EXPECT_EQ(row(list(f), 0), (QStringList{"1", "ANA", "46", "Fem.", "C", "DOCENTE", "02/01/2024", "GRIPE"}));
    EXPECT_EQ(row(list(f), 1), (QStringList{"2", "BETO", "35", "Mas.", "", "", "", ""}));
    // DORA was given no birth date, so her age shows as 0.
    EXPECT_EQ(row(list(f), 3), (QStringList{"4", "DORA", "0", "Fem.", "", "", "", ""}));

    // The choices add up as "and". A in the first slot keeps three patients, A with P drops BETO,
    // and B with P matches nobody, so only the total remains. DORA's stray "A" under the second
    // attribute must not bring her into the first result.
    pick(combo(f, "Atri_cbx(1)"), "A");
    press(f, "Actualizar");
    EXPECT_EQ(column(list(f), 1), (QStringList{"ANA", "BETO", "CARLOS", "3"}));
    pick(combo(f, "Atri_cbx(2)"), "P");
    press(f, "Actualizar");
    EXPECT_EQ(column(list(f), 1), (QStringList{"ANA", "CARLOS", "2"}));
    pick(combo(f, "Atri_cbx(1)"), "B");
    press(f, "Actualizar");
    EXPECT_EQ(column(list(f), 1), (QStringList{"0"}));
}

TEST_F(CpacQuery, WithoutProfilesEveryPatientWithADetailRowIsListed)
{
    fixture::patient({.number = "1", .name = "ANA", .cancelled = true});
    fixture::patient({.number = "2", .name = "BETO"});
    // This patient has no detail row and is the one left out, while the cancelled ANA stays in.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac, nomb_pac) values ('3', 'CARLOS')")));
    FrmCPAC* f = query("VATC");
    for (QGroupBox* slot : profileSlots(f))
        EXPECT_FALSE(slot->isVisible());
    press(f, "Actualizar");
    EXPECT_EQ(column(list(f), 1), (QStringList{"ANA", "BETO", "2"}));
}

// ---- consumption

class CpacConsumption : public CpacQuery {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it empties the tables, so run later it would delete the
        // patients and vouchers added here.
        CpacQuery::SetUp();
        // Written into the members with std::tie because a structured binding would declare new
        // locals and leave the members at 0.
        std::tie(osde, galeno) = coverages();
        ana = fixture::patient({.number = "1", .name = "ANA", .coverage = osde, .plan = "210", .member = "A-1"});
        beto = fixture::patient({.number = "2", .name = "BETO", .coverage = osde, .plan = "310"});
        carlos =
            fixture::patient({.number = "3", .name = "CARLOS", .coverage = galeno, .plan = "1", .cancelled = true});
        // Her plan 1 exists only under GALENO, so her voucher, though dated within the period,
        // must not be counted. No test needs her key, so it stays local.
        const int eva = fixture::patient({.number = "4", .name = "EVA", .coverage = osde, .plan = "1"});
        // The period that consumption() puts in the pickers. The two must agree, since the
        // vouchers below are placed on its edges.
        const QDate first(2026, 3, 10), last(2026, 3, 12);
        // ANA: the first minute of the period and its last minute count, the minutes around it not.
        fixture::voucher("aten", ana, "A1", QDateTime(first, QTime(0, 0)));
        fixture::voucher("aten", ana, "A2", QDateTime(last, QTime(23, 59)));
        fixture::voucher("aten", ana, "A3", QDateTime(last.addDays(1), QTime(0, 0)));
        fixture::voucher("aten", ana, "A4", QDateTime(first.addDays(-1), QTime(23, 59)));
        // BETO: three, one of them cancelled.
        for (const char* n : {"B1", "B2", "B3"})
            fixture::voucher("aten", beto, QString::fromLatin1(n), QDateTime(QDate(2026, 3, 11), QTime(9, 0)),
                             n[1] == '3');
        fixture::voucher("aten", carlos, "C1", QDateTime(first, QTime(12, 0)));
        fixture::voucher("aten", eva, "E1", QDateTime(first, QTime(12, 0))); // plan not of her coverage
        fixture::voucher("estu", ana, "S1", QDateTime(last, QTime(8, 0)));
        fixture::voucher("estu", ana, "S2", QDateTime(last, QTime(8, 30)));
        // Dated one day after the period, so the third tab is empty although the table holds a
        // voucher.
        fixture::voucher("rece", beto, "R1", QDateTime(last.addDays(1), QTime(8, 0)));
    }
    FrmCPAC* consumption()
    {
        // The pickers start at the fixed day in December, when there are no vouchers, so the March
        // period is set before any run.
        FrmCPAC* f = query("VATE");
        date(f, "Fini_trb")->setDate(QDate(2026, 3, 10));
        date(f, "Ffin_trb")->setDate(QDate(2026, 3, 12));
        return f;
    }
    int osde = 0, galeno = 0, ana = 0, beto = 0, carlos = 0;
};

TEST_F(CpacConsumption, CountsTheVouchersOfThePeriodLargestFirst)
{
    FrmCPAC* f = consumption();
    press(f, "Actualizar");
    // Sorted by quantity, from 3 down to 1. BETO's 3 includes his cancelled voucher, and CARLOS
    // counts although the patient is cancelled. ANA has 2 of her four, the ones at 00:00 on the
    // 10th and 23:59 on the 12th. EVA is missing because of her plan.
    EXPECT_EQ(rows(sheet(f, "Aten_hoj")),
              (QStringList{"2|BETO||OSDE|A PLAN|3", "1|ANA|A-1|OSDE|B PLAN|2", "3|CARLOS||GALENO|UNICO|1"}));
    EXPECT_EQ(rows(sheet(f, "Estu_hoj")), QStringList{"1|ANA|A-1|OSDE|B PLAN|2"});
    EXPECT_TRUE(rows(sheet(f, "Rece_hoj")).isEmpty());
    EXPECT_EQ(sheet(f, "Aten_hoj")->horizontalHeaderItem(1)->text(), QStringLiteral("Paciente"));

    pick(combo(f, "Obra_cbx"), QString::number(osde));
    pick(combo(f, "Plan_cbx"), "210");
    press(f, "Actualizar");
    EXPECT_EQ(rows(sheet(f, "Aten_hoj")), QStringList{"1|ANA|A-1|OSDE|B PLAN|2"});
    // Changing the coverage refills the plans and so drops plan 210. Had it stayed as a filter,
    // CARLOS, who has plan 1, would not be found. The studies grid had ANA's row and must be
    // emptied, as a new run replaces the old result in every tab.
    pick(combo(f, "Obra_cbx"), QString::number(galeno));
    press(f, "Actualizar");
    EXPECT_EQ(rows(sheet(f, "Aten_hoj")), QStringList{"3|CARLOS||GALENO|UNICO|1"});
    EXPECT_TRUE(rows(sheet(f, "Estu_hoj")).isEmpty());
}

TEST_F(CpacConsumption, ThePeriodPickersKeepWhatIsChosenAndARunOutOfOrderIsTold)
{
    FrmCPAC* f = consumption();
    // The focus is moved on purpose, so that whatever the form does when a picker is left has its
    // chance to run before the dates are read.
    date(f, "Fini_trb")->setFocus();
    date(f, "Fini_trb")->setDate(QDate(2026, 3, 20));
    date(f, "Ffin_trb")->setFocus(); // leaving "Desde" after "Hasta" keeps it
    pump();
    EXPECT_EQ(date(f, "Fini_trb")->date(), QDate(2026, 3, 20));
    scriptedUi().expect(QStringLiteral("La Fecha Desde es Posterior a la Fecha Hasta !!"));
    press(f, "Actualizar");
    // Confirms that the message really appeared during the press; announcing it alone proves
    // nothing.
    EXPECT_TRUE(scriptedUi().allShown());
    date(f, "Fini_trb")->setDate(QDate(2026, 3, 5));
    date(f, "Ffin_trb")->setFocus();
    pump();
    EXPECT_EQ(date(f, "Fini_trb")->date(), QDate(2026, 3, 5));
    // Moving the start to an earlier day leaves the end where it was, so neither picker corrects
    // the other.
    EXPECT_EQ(date(f, "Ffin_trb")->date(), QDate(2026, 3, 12));
}

TEST_F(CpacConsumption, TheShownTabDecidesWhetherTheResultIsEmpty)
{
    FrmCPAC* f = consumption();
    press(f, "Actualizar");
    // The other two tabs have rows, so the message can only come from the tab on display.
    find<QTabWidget>(f, QStringLiteral("Consumos"))->setCurrentIndex(2); // "Medicaciones": nothing in the period
    for (const char* word : {"Ver", "Guardar"}) {
        scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
        press(f, word);
    }
    find<QTabWidget>(f, QStringLiteral("Consumos"))->setCurrentIndex(0);
    press(f, "Ver"); // a grid with rows: nothing happens
    // Only the query is open: here "Ver" opens no patient card, as it does in the list modes.
    EXPECT_EQ(frame->forms().size(), 1);
}

// ---- the workbook

TEST_F(CpacQuery, CoverageResultGoesToTheFirstSheetBelowItsTitles)
{
    writeTemplate();
    const auto [osde, galeno] = coverages();
    const int zoe = fixture::patient({.number = "7", .name = "ZOE", .coverage = osde, .plan = "210", .member = "A-1"});
    fixture::patientDetail(zoe, {.firstVisit = QDate(2025, 4, 3)});
    fixture::patient({.number = "3", .name = "ANA", .coverage = galeno, .plan = "1"});
    bool zern = false;
    // Put in place before saving, to show that the export runs the step registered under this
    // name. The function holds a reference to the local flag.
    registerTemplateStep(QStringLiteral("FrmCPAC.ZERN"), [&](workbook::Workbook&) { zern = true; });
    FrmCPAC* f = query("VATA");
    press(f, "Actualizar");

    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    // Replaced by an empty function before the first ASSERT that could end the test early.
    // Otherwise the registry would keep a reference to a flag that no longer exists.
    registerTemplateStep(QStringLiteral("FrmCPAC.ZERN"), {});
    ASSERT_TRUE(s);
    EXPECT_TRUE(zern);
    // The output has a single sheet, so its mark in A1 tells which template sheet was used. The
    // titles end at row 4, so the header cell is row 3 and the data begins at row 5: two patients
    // in 5 and 6, the total in 7.
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("HOJA 1"));
    EXPECT_EQ(s->value(3, 1).text(), QString()); // the header cell is emptied
    EXPECT_EQ(cells(s, 5, 7), (QStringList{"3", "ANA", "", "GALENO", "UNICO", "", ""}));
    EXPECT_EQ(cells(s, 6, 6), (QStringList{"7", "ZOE", "A-1", "OSDE", "B PLAN", "03/04/2025"}));
    EXPECT_EQ(cells(s, 7, 6), (QStringList{"TOTAL", "2", "", "", "", ""}));
    EXPECT_EQ(s->lastRow(), 7);
    // Only the last row written is underlined, across exactly the columns of the result.
    EXPECT_EQ(underlined(s, 7), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(underlined(s, 6).isEmpty());
    EXPECT_TRUE(
        find<QToolBar>(f, QStringLiteral("Anal_bar"))->findChild<QAction*>(QStringLiteral("Actualizar"))->isEnabled());
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Guardar"));
}

TEST_F(CpacQuery, AnEmptyCoverageResultExportsTheTotalRowUnderATitlelessTemplatesHeader)
{
    // With no title rows the header cell falls on A1, whose mark is therefore lost, and the data
    // starts at row 2.
    writeTemplate(0);
    FrmCPAC* f = query("VATA");
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1).text(), QString()); // header cell A1 over the template's own text
    EXPECT_EQ(cells(s, 2, 6), (QStringList{"TOTAL", "0", "", "", "", ""}));
    EXPECT_EQ(s->lastRow(), 2);
    EXPECT_EQ(underlined(s, 2), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(CpacQuery, ProfileResultGoesToTheSecondSheetAcrossEightColumns)
{
    writeTemplate();
    const int ana = fixture::patient({.number = "1", .name = "ANA", .birth = QDate(1980, 12, 27)});
    fixture::patientDetail(ana, {.sex = "F",
                                 .state = "S",
                                 .occupation = "DOCENTE",
                                 .firstVisit = QDate(2024, 1, 2),
                                 .diagnosis = fixture::diagnosis("J11", "GRIPE")});
    FrmCPAC* f = query("VATC");
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("HOJA 2"));
    // The ninth cell is read as well, to show that nothing is written to the right of the eight
    // columns.
    EXPECT_EQ(cells(s, 5, 9), (QStringList{"1", "ANA", "46", "Fem.", "S", "DOCENTE", "02/01/2024", "GRIPE", ""}));
    EXPECT_EQ(cells(s, 6, 8), (QStringList{"TOTAL", "1", "", "", "", "", "", ""}));
    EXPECT_EQ(underlined(s, 6), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CpacConsumption, TheShownTabGoesToItsSheetWithThePeriodAsThePickersHoldIt)
{
    writeTemplate();
    FrmCPAC* f = consumption();
    press(f, "Actualizar");
    find<QTabWidget>(f, QStringLiteral("Consumos"))->setCurrentIndex(1); // "Prácticas/Estudios"
    // Changed after the run and not followed by another one. The header must show 31/03, which
    // proves that the period is read from the pickers at export time and not remembered from the
    // query.
    date(f, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    // The sheet follows the tab on display: tab 1 goes to sheet 4 and tab 0 to sheet 3, after the
    // two sheets of the list modes. Consumption results have no TOTAL row, so a single patient
    // leaves row 5 as the last.
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("HOJA 4"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("10/03/2026 - 31/03/2026"));
    EXPECT_EQ(cells(s, 5, 7), (QStringList{"1", "ANA", "A-1", "OSDE", "B PLAN", "2", ""}));
    EXPECT_EQ(s->lastRow(), 5);
    EXPECT_EQ(underlined(s, 5), (QList<int>{1, 2, 3, 4, 5, 6}));

    find<QTabWidget>(f, QStringLiteral("Consumos"))->setCurrentIndex(0);
    workbook::Workbook again;
    s = saveOutput(f, again);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("HOJA 3"));
    EXPECT_EQ(cells(s, 7, 6), (QStringList{"3", "CARLOS", "", "GALENO", "UNICO", "1"}));
}

TEST_F(CpacQuery, AnOutputActionIsLoggedEvenWhenItsDialogIsCancelled)
{
    writeTemplate();
    FrmCPAC* f = query("VATA");
    press(f, "Actualizar");
    inicio().Exce_par = true;
    // The empty file name is the answer of a cancelled dialog. The template must not stay open
    // after it, and the toolbar must be usable again.
    scriptedSeams().expect(QStringLiteral("save"), QString());
    press(f, "Guardar");
    EXPECT_FALSE(plantilla().isOpen());
    // Exactly one entry is expected, with no detail. The coalesce makes a null and an empty text
    // count alike.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb='Guardar' and "
                                      "coalesce(deta_trb, '')=''"))
                  .toInt(),
              1);
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Guardar"));
    EXPECT_TRUE(
        find<QToolBar>(f, QStringLiteral("Anal_bar"))->findChild<QAction*>(QStringLiteral("Guardar"))->isEnabled());
}

TEST_F(CpacQuery, TheDeliveredTemplateHeadsEachSheetWithTheColumnsOfItsResult)
{
    FrmCPAC* pxo = query("VATA");
    FrmCPAC* pxp = query("VATC");
    FrmCPAC* cxp = query("VATE");
    const auto listHeadings = [](const QTreeWidget* list) {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->headerItem()->text(c);
        return out;
    };
    QStringList grid;
    for (int c = 0; c < sheet(cxp, "Aten_hoj")->columnCount(); ++c)
        grid << sheet(cxp, "Aten_hoj")->horizontalHeaderItem(c)->text();
    // In the order of the template's sheets: coverage, profiles, then the three consumption tabs,
    // which are all held to the headings of the first grid.
    const QList<QStringList> expected{listHeadings(list(pxo)), listHeadings(list(pxp)), grid, grid, grid};

    // The template as the build delivers it to every new environment.
    QString error;
    auto db = db::SqliteConnection::open(referenceDatabase(QStringLiteral("Zern0"), {builtReferenceFolder()}), false,
                                         true, &error);
    ASSERT_TRUE(db) << error.toStdString();
    auto st = db->prepare("select deta_pln from PLANTILL_PRIN where plnt_pln = 'FrmCPAC'", &error);
    ASSERT_TRUE(st.step()) << error.toStdString();
    workbook::Workbook book;
    ASSERT_TRUE(book.loadBytes(st.value(0).toByteArray())) << book.error().toStdString();
    ASSERT_EQ(book.sheetCount(), 5);
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        workbook::Sheet* sheet = book.sheet(s);
        const int last = sheet->pageSetup().titleLastRow;
        // The headings stand in the last title row and the header cell in the row above, so the
        // titles must end at row 2 or lower for that cell to exist.
        EXPECT_GE(last, 2); // the header cell above the last title row
        QStringList headings;
        // Reads up to the first empty cell. A gap cuts the list short and a surplus heading makes
        // it longer, so both fail the comparison, as does a wrong order.
        for (int c = 1; !sheet->value(last, c).isEmpty(); ++c)
            headings << sheet->value(last, c).text();
        EXPECT_EQ(headings, expected[s - 1]);
    }
}

} // namespace
} // namespace velmor::test
