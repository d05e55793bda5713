// The administration console over the work log, the alerts and the save-lock queue.
#include "admin/FrmSIST.h"
#include "admin/dispatch.h"
#include "admin/forms.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "support/fixtures.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using workbook::Value;

// Each test gets its own fixture object, so the log, the notices and the lock queue start empty
// and the folder for templates is new. The tests can therefore compare exact row lists and counts,
// with just their own inserts and what the console logs while they run.
class Console : public FormTest {
protected:
    // The assertions stop the set-up at the first failure, and the test framework then skips the
    // test body but still runs the tear-down. Statements that a test depends on belong under such
    // an assertion.
    void SetUp() override
    {
        FormTest::SetUp();
        admin::registerForms();
        ASSERT_TRUE(templates.isValid());
        // The console finds its template by this prefix and a file name. A temporary directory's
        // path has no slash at the end, so one is added here. Without it the name would run into
        // the folder's, and the file that writeTemplate saves would not be found.
        par().Plan_par = templates.path() + QLatin1Char('/');
        // The notices go first because each holds the number of a log entry in trab_trv. In this
        // order no notice ever points at an entry that has gone.
        for (const char* t : {"trabajos_avis", "trabajos_prin", "bloqueos_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QString::fromLatin1(t))));
        // The number returned is the one the log keeps in usua_rgt. Tests pass it to entry() as
        // the author and to the notices as the recipient.
        admin = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    // A test that stops midway may leave the template workbook open or its hooks in place. Both
    // are cleared before the base class takes down its part, so the next test's checks that
    // plantilla() is closed start from a known state.
    void TearDown() override
    {
        resetOutputHooks();
        plantilla().close();
        FormTest::TearDown();
    }

    // Opens the console through its menu code, as the menu does.
    FrmSIST* console(const char* code)
    {
        // The number of windows before opening is also the index of the new one: with two open,
        // the third is at index 2. If nothing opened, value() gives a null pointer and the cast
        // passes it on, so a caller can assert on the result.
        const int before = int(frame->forms().size());
        Abre_prs(QString::fromLatin1(code));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<FrmSIST*>(frame->forms().value(before));
    }

    // The number returned serves both as the author for entry() and as the code by which Sele_cbx
    // picks the user in the box. The tests themselves keep running as ADMIN.
    static int addUser(const QString& code, const QString& name)
    {
        return fixture::user({.code = code, .name = name, .level = QStringLiteral("6")});
    }
    // A work-log entry written as the server writes it; returns its number.
    static int entry(int user, const QString& stamp, const QString& action, const QString& detail,
                     const QString& area = QStringLiteral("PACIENTES"))
    {
        // Inserting and reading the number back are one statement, so the number is certain to
        // belong to this row. The values pass through the literal helpers, which is what lets a
        // detail such as PACIENTE O'BRIEN go in. A failed insert shows as 0, since empty text
        // converts to that.
        return Rspt_sql(QStringLiteral("insert into [TRABAJOS_PRIN] (usua_rgt, acci_trb, area_trb, deta_trb, fech_trb) "
                                       "values (%1, %2, %3, %4, %5) returning trab_trb")
                            .arg(Lite_rgt(user), Lite_txt(action), Lite_txt(area), Lite_txt(detail), Lite_txt(stamp)))
            .toInt();
    }
    // Both dates start at the current day, so a test whose entries have fixed stamps must set them
    // before it fills the list. Setting them lists nothing by itself.
    static void period(FrmSIST* f, QDate from, QDate to)
    {
        find<QDateEdit>(f, "Fini_trb")->setDate(from);
        find<QDateEdit>(f, "Ffin_trb")->setDate(to);
    }
    // A fatal assertion here leaves this helper only, not the test that called it. After an action
    // that is missing, hidden or disabled, the test goes on and its later checks fail too, so the
    // first failure, which carries the word, is the one to read.
    static void press(FrmSIST* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QString::fromLatin1(word));
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << word;
        a->trigger();
        pump();
    }
    // The list of what the mode shows.
    static QTreeWidget* list(FrmSIST* f) { return find<QTreeWidget>(f, QStringLiteral("Anal_lvw")); }
    // The first column holds the entry's number, read from top to bottom. Comparing the result
    // with a list therefore checks which rows are there and in what order.
    static QStringList numbers(FrmSIST* f)
    {
        QStringList out;
        for (int i = 0; i < list(f)->topLevelItemCount(); ++i)
            out << list(f)->topLevelItem(i)->text(0);
        return out;
    }
    // Hidden columns are counted by columnCount, so they are returned too. The user mode test
    // relies on this to read the user's code in its column of no width.
    static QStringList row(FrmSIST* f, int i)
    {
        QStringList out;
        const QTreeWidgetItem* item = list(f)->topLevelItem(i);
        for (int c = 0; c < list(f)->columnCount(); ++c)
            out << item->text(c);
        return out;
    }
    static QString n(int k) { return QString::number(k); }
    // The condition goes into the statement as it stands, so callers quote their own values, with
    // Lite_txt where a text is built. Passing "true" counts the whole log.
    static int count(const QString& where)
    {
        return Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where ") + where).toInt();
    }

    // The console's template: three sheets with three print-title rows each, named by their
    // first cell.
    void writeTemplate()
    {
        // The page set-up is made before the copies, so that they carry the same title rows. The
        // copies also carry GLOBAL in their first cell, which is why the other two names are
        // written afterwards. With rows 1 to 3 as titles, the output tests look for the first data
        // row at 4.
        workbook::Workbook b = workbook::Workbook::blank();
        b.sheet(1)->set(1, 1, Value("GLOBAL"));
        workbook::PageSetup p;
        p.titleFirstRow = 1;
        p.titleLastRow = 3;
        b.sheet(1)->setPageSetup(p);
        ASSERT_TRUE(b.copySheet(1));
        ASSERT_TRUE(b.copySheet(2));
        b.sheet(2)->set(1, 1, Value("POR USUARIO"));
        b.sheet(3)->set(1, 1, Value("BLOQUEOS"));
        ASSERT_TRUE(b.save(templates.filePath(QStringLiteral("FrmSIST.xlsx"))));
    }
    // Runs "Guardar" into a workbook file and reads back its one sheet; nullptr when it has not
    // exactly one.
    workbook::Sheet* saveOutput(FrmSIST* f, workbook::Workbook& out)
    {
        // The click is handed over as a function, to be run by savedSheet when it is ready for the
        // file. The caller keeps the workbook alive for as long as it uses the sheet returned,
        // which is part of it.
        return savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    }
    static QStringList cells(workbook::Sheet* s, int row, int columns) { return rowTexts(s, row, columns); }
    // The template's own first cell and the heading written above the rows.
    static QStringList top(workbook::Sheet* s) { return {s->value(1, 1).text(), s->value(2, 1).text()}; }
    // The columns whose cell on the row has a bottom line.
    static QList<int> underlined(workbook::Sheet* s, int row) { return underlinedColumns(s, row, 8); }

    // The folder and its files are removed with the fixture. A salida.xlsx from one test therefore
    // cannot be mistaken for the output of another.
    QTemporaryDir templates;
    // Zero until the set-up has logged ADMIN in.
    int admin = 0;
};

// ---- set-up by mode

struct ModeCase {
    const char* code;
    const char* mode;
    const char* caption;
    // These are the expected visibility of Peri_frm, Usua_frm, Fras_frm and Alca_frm, in that
    // order.
    bool period, user, phrase, scope;
    const char* datos;
    // Column widths in twips, 1440 to the inch. A width of 0 stands for a hidden column, and the
    // list's length is also the number of columns expected.
    QList<int> twips;
    // Runs parallel to the widths: the same index is used for both, so the two lists must be
    // equally long.
    QStringList headings;
};

TEST_F(Console, EachMenuCodeSetsUpItsMode)
{
    // The two log modes share their columns except for the user. With one user chosen that column
    // would repeat itself, so its width drops from 1265 to 0 and Detalle grows from 4010 to 5270,
    // which keeps the total almost the same.
    const QList<ModeCase> cases{
        {"YTA",
         "TRG",
         "ACTIVIDADES DESARROLLADAS GLOBALES",
         true,
         false,
         true,
         true,
         "Detalle de Actividades",
         {660, 1720, 1265, 1020, 2330, 4010},
         {"Nº Sq.", "Fecha", "Usuario", "Acción", "Área", "Detalle"}},
        {"YTB",
         "TRU",
         "ACTIVIDADES DESARROLLADAS POR USUARIO",
         true,
         true,
         false,
         true,
         "Detalle de Actividades",
         {660, 1720, 0, 1020, 2330, 5270},
         {"Nº Sq.", "Fecha", "", "Acción", "Área", "Detalle"}},
        {"YTC",
         "AVI",
         "ALERTAS DEL SISTEMA",
         true,
         false,
         false,
         false,
         "Detalle de Alertas",
         {660, 1180, 1130, 885, 1700, 3065},
         {"Nº Sq.", "Fecha", "Usuario", "Acción", "Área", "Detalle"}},
        {"YTD",
         "BLO",
         "BLOQUEOS EN CURSO",
         false,
         false,
         false,
         false,
         "Detalle de Bloqueos",
         {660, 1220, 1870},
         {"Nº Sq.", "Usuario", "Fecha de Comienzo"}},
    };
    // The windows are left open on purpose, because the count after the loop checks that four
    // codes gave four windows.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.code);
        FrmSIST* f = console(c.code);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mode(), QString::fromLatin1(c.mode));
        // The menu hands the mode over in this label's tag. Once the window has settled, mode()
        // has the value and the tag is empty again, so code that needs the mode later must ask
        // mode() and not the label.
        EXPECT_TRUE(find<QLabel>(f, "Tcns_fij")->property("Tag").toString().isEmpty());
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption) + QStringLiteral(" (") + par().Base_par + ")");
        // The question is whether the frame would show if the form did. The answer depends on the
        // frame's own state and not on whether the window is really on the screen.
        EXPECT_EQ(find<QGroupBox>(f, "Peri_frm")->isVisibleTo(f), c.period);
        EXPECT_EQ(find<QGroupBox>(f, "Usua_frm")->isVisibleTo(f), c.user);
        EXPECT_EQ(find<QGroupBox>(f, "Fras_frm")->isVisibleTo(f), c.phrase);
        EXPECT_EQ(find<QGroupBox>(f, "Alca_frm")->isVisibleTo(f), c.scope);
        EXPECT_FALSE(find<QGroupBox>(f, "Para_frm")->isVisibleTo(f));
        EXPECT_FALSE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
        EXPECT_EQ(f->Datos()->title(), QString::fromUtf8(c.datos));
        // Fatal, because the loop below reads the expected lists by column index and the two sides
        // must have the same length.
        ASSERT_EQ(list(f)->columnCount(), c.twips.size());
        for (int i = 0; i < c.twips.size(); ++i) {
            EXPECT_EQ(columnTwips(list(f), i), c.twips[i]) << i;
            EXPECT_EQ(list(f)->headerItem()->text(i), c.headings[i]) << i;
            EXPECT_EQ(list(f)->isColumnHidden(i), c.twips[i] == 0) << i;
        }
        EXPECT_EQ(list(f)->topLevelItemCount(), 0); // filled only when asked
        EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), QDate::currentDate());
        EXPECT_EQ(find<QDateEdit>(f, "Ffin_trb")->date(), QDate::currentDate());
        EXPECT_FALSE(find<QCheckBox>(f, "Cons_trb")->isChecked());
        // No user is chosen at the start. In user mode a fill lists nothing until one is.
        EXPECT_EQ(find<QComboBox>(f, "Usua_cbx")->currentIndex(), -1);
    }
    EXPECT_EQ(frame->forms().size(), 4); // a new window for every opening
}

TEST_F(Console, EliminarOnlyFromLevelEight)
{
    // The levels are texts, and "10" is here to show that they are compared as numbers: as text
    // "10" comes before "8" and would hide the button.
    for (const auto& [level, shown] : QList<QPair<QString, bool>>{{"6", false}, {"8", true}, {"10", true}}) {
        SCOPED_TRACE(level.toStdString());
        // Set before the window opens. Each round closes its window and opens a new one, so the
        // button is always judged on a form opened at that level.
        par().Acce_par = level;
        FrmSIST* f = console("YTA");
        QAction* del = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QStringLiteral("Eliminar"));
        ASSERT_TRUE(del);
        EXPECT_EQ(del->isVisible(), shown);
        // Guardar serves as the control: it shows at every level, so a hidden Eliminar cannot come
        // from a toolbar that is hidden as a whole.
        EXPECT_TRUE(find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QStringLiteral("Guardar"))->isVisible());
        f->Cier_frm();
        pump();
    }
}

// ---- listing the work log

TEST_F(Console, PeriodIsWholeDaysNewestFirstAndLeavesConsultationsOut)
{
    // The entries sit on both edges of 1 March. Its first second belongs to it, while 23:59:59 of
    // the day before and 00:00:00 of the day after do not. Consulta and Ver fall inside the day
    // and drop out because of their action alone.
    const int early = entry(admin, "2026-03-01 00:00:00", "Nuevo", "PRIMERA");
    const int noon = entry(admin, "2026-03-01 12:00:00", "Abrir", "MEDIODIA");
    const int consulta = entry(admin, "2026-03-01 13:00:00", "Consulta", "CONSULTA");
    const int ver = entry(admin, "2026-03-01 14:00:00", "Ver", "VISTA");
    entry(admin, "2026-02-28 23:59:59", "Nuevo", "ANTES");
    const int midnight = entry(admin, "2026-03-02 00:00:00", "Nuevo", "MEDIANOCHE");

    FrmSIST* f = console("YTA");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");
    EXPECT_EQ(numbers(f), (QStringList{n(noon), n(early)}));
    EXPECT_EQ(row(f, 0), (QStringList{n(noon), "01/03/2026 12:00:00", "ADMIN", "Abrir", "PACIENTES", "MEDIODIA"}));
    EXPECT_EQ(row(f, 1)[1], QStringLiteral("01/03/2026 00:00:00")); // midnight keeps its time
    // The parameters can be used again once the fill has ended.
    EXPECT_TRUE(find<QGroupBox>(f, "Parametros")->isEnabled());

    // The fill itself is logged as a consultation of the period.
    EXPECT_EQ(count(QStringLiteral("acci_trb='Consulta' and deta_trb='01/03/2026 - 01/03/2026' "
                                   "and area_trb='ACTIVIDADES DESARROLLADAS GLOBALES' and usua_rgt=")
                    + n(admin)),
              1);

    // Two changes at once: consultations are let in, and moving the end to 2 March brings in the
    // entry at that day's midnight. The one from 28 February still stays out.
    find<QCheckBox>(f, "Cons_trb")->setChecked(true);
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 3, 2));
    key(f, Qt::Key_F5); // F5 fills as "Actualizar" does
    EXPECT_EQ(numbers(f), (QStringList{n(midnight), n(ver), n(consulta), n(noon), n(early)}));

    // A click on a heading sorts by that column.
    emit list(f)->header()->sectionClicked(0);
    // The fill gives the newest first, and the first click on the number column turns the list to
    // ascending order.
    EXPECT_EQ(numbers(f), (QStringList{n(early), n(noon), n(consulta), n(ver), n(midnight)}));
}

TEST_F(Console, ClosingIsRefusedWhileTheListFills)
{
    inicio().Verb_par = true; // the activity window lets events run while the list fills
    FrmSIST* f = console("YTA");
    // Both flags start with the value that fails the test. If the timer's function never ran
    // during the fill, closed would stay true and activity false, and the checks below would
    // report it.
    bool closed = true;
    bool activity = false;
    // A timer of zero waits for the next turn of the event loop. The press below starts the fill
    // before that turn comes, so the close request arrives in the middle of it.
    QTimer::singleShot(0, f, [&] {
        activity = Acti_frm();
        closed = f->Cier_frm(CloseReason::User);
    });
    // The message appears inside the press, so the script has to know of it beforehand.
    scriptedUi().expect(QStringLiteral("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!"));
    press(f, "Actualizar");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(activity);
    EXPECT_FALSE(Acti_frm());
    EXPECT_TRUE(find<QGroupBox>(f, "Parametros")->isEnabled());
    // The same request, with the same reason, is accepted once the fill is over. The refusal came
    // from the fill and not from the kind of closing.
    EXPECT_TRUE(f->Cier_frm(CloseReason::User));
}

TEST_F(Console, EachFillLogsAConsultationThatShowsOnlyWithConsultations)
{
    // The dates are left at the current day, where the consultations logged by the fills
    // themselves fall.
    FrmSIST* f = console("YTA");
    press(f, "Actualizar");
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    find<QCheckBox>(f, "Cons_trb")->setChecked(true);
    press(f, "Actualizar");
    // The two rows are the first fill's entry and the second fill's own, which means that a fill
    // logs itself before it reads the list. The other order would show one row here.
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    EXPECT_EQ(row(f, 0)[3], QStringLiteral("Consulta"));
}

TEST_F(Console, PhraseMatchesDetailActionOrAreaAsTyped)
{
    // The entries come in pairs that differ just where a wildcard would matter: 10% against 100,
    // and A_B against AXB. The last two carry the phrase in the action and in the area instead of
    // the detail.
    const int obrien = entry(admin, "2026-03-01 10:00:00", "Nuevo", "PACIENTE O'BRIEN");
    const int tenPct = entry(admin, "2026-03-01 10:01:00", "Nuevo", "DESCUENTO 10% APLICADO");
    const int hundred = entry(admin, "2026-03-01 10:02:00", "Nuevo", "DESCUENTO 100 APLICADO");
    const int under = entry(admin, "2026-03-01 10:03:00", "Nuevo", "CODIGO A_B");
    const int axb = entry(admin, "2026-03-01 10:04:00", "Nuevo", "CODIGO AXB");
    const int anular = entry(admin, "2026-03-01 10:05:00", "Anular", "OTRO");
    const int area = entry(admin, "2026-03-01 10:06:00", "Nuevo", "OTRO", "FACTURACIÓN");

    FrmSIST* f = console("YTA");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    // If the typed signs worked as wildcards, "10%" would also find the 100, "a_b" would also find
    // AXB, and "%" alone would find every entry. Where a phrase matches two entries the newest
    // comes first, so 100 stands before 10%.
    const QList<QPair<QString, QStringList>> cases{
        {"o'brien", {n(obrien)}},
        {"10%", {n(tenPct)}},
        {"%", {n(tenPct)}},
        {"a_b", {n(under)}},
        {"anular", {n(anular)}},    // the action, stored in mixed case
        {"facturación", {n(area)}}, // the area
        {"descuento 10", {n(hundred), n(tenPct)}},
        {"codigo a", {n(axb), n(under)}},
    };
    for (const auto& [phrase, expected] : cases) {
        SCOPED_TRACE(phrase.toStdString());
        // Typing adds to what the box holds, so the phrase of the round before has to go first.
        find<QLineEdit>(f, "Fras_trb")->clear();
        type(f, QStringLiteral("Fras_trb"), phrase);
        EXPECT_EQ(find<QLineEdit>(f, "Fras_trb")->text(), phrase.toUpper()); // typed in upper case
        press(f, "Actualizar");
        EXPECT_EQ(numbers(f), expected);
    }
}

// The phrase and the log are upper-cased alike by the server, whatever the box shows of a letter
// whose capital is two ("ß" stays in the box, the server makes it "SS"): a text written with it in
// either case, or with its capitals, is found by either spelling.
TEST_F(Console, APhraseWithALetterWhoseCapitalIsTwoFindsItInEveryCase)
{
    const int mixed = entry(admin, "2026-03-01 10:00:00", "Nuevo", "Calle Straße 5");
    const int kept = entry(admin, "2026-03-01 10:01:00", "Nuevo", "CALLE STRAßE 6");
    const int capitals = entry(admin, "2026-03-01 10:02:00", "Nuevo", "CALLE STRASSE 7");
    // The near miss: both phrases become STRASSE on the server, and this text has a single S
    // there. It must not appear in either round.
    entry(admin, "2026-03-01 10:03:00", "Nuevo", "CALLE STRASE 8");
    FrmSIST* f = console("YTA");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    for (const QString& phrase : {QStringLiteral("straße"), QStringLiteral("strasse")}) {
        SCOPED_TRACE(phrase.toStdString());
        find<QLineEdit>(f, "Fras_trb")->clear();
        type(f, QStringLiteral("Fras_trb"), phrase);
        press(f, "Actualizar");
        EXPECT_EQ(numbers(f), (QStringList{n(capitals), n(kept), n(mixed)}));
    }
}

TEST_F(Console, CancellationsAndDeletionsAreRedInEveryColumn)
{
    entry(admin, "2026-03-01 10:00:00", "Anular", "A");
    entry(admin, "2026-03-01 10:01:00", "Eliminar", "B");
    entry(admin, "2026-03-01 10:02:00", "Nuevo", "C");
    entry(admin, "2026-03-01 10:03:00", "Anul", "D"); // only whole words count

    FrmSIST* f = console("YTA");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 4);
    const QColor red(255, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem* item = list(f)->topLevelItem(i);
        // The expected colour is worked out from the detail text and not from the row's position,
        // so the check does not depend on how the list is sorted. The comparison goes both ways:
        // the other two rows must not be red in any column.
        const bool expected = item->text(5) == QLatin1String("A") || item->text(5) == QLatin1String("B");
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(item->foreground(c).color() == red, expected) << item->text(5).toStdString() << " " << c;
    }
}

TEST_F(Console, UserModeListsTheChosenUserOnly)
{
    const int ana = addUser(QStringLiteral("ANA"), QStringLiteral("ANA GÓMEZ"));
    const int luis = addUser(QStringLiteral("LUIS"), QStringLiteral("LUIS PAZ"));
    const int hers = entry(ana, "2026-03-01 10:00:00", "Nuevo", "DE ANA");
    entry(luis, "2026-03-01 10:01:00", "Nuevo", "DE LUIS");

    FrmSIST* f = console("YTB");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    // No user chosen: nothing is listed.
    press(f, "Actualizar");
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);

    // The box is set by the user's number, and the assertion on its text makes sure that the
    // choice took effect. Otherwise an empty list further down would be hard to tell from the case
    // above, where no user was chosen.
    Sele_cbx(find<QComboBox>(f, "Usua_cbx"), n(ana));
    ASSERT_EQ(Text_cbx(find<QComboBox>(f, "Usua_cbx")), QStringLiteral("ANA GÓMEZ"));
    press(f, "Actualizar");
    EXPECT_EQ(numbers(f), QStringList{n(hers)});
    EXPECT_EQ(row(f, 0)[2], QStringLiteral("ANA")); // filled, in a column of no width
    // The logged detail gains the user's name after the period, with two blanks between them. The
    // text is compared whole, so the spacing counts.
    EXPECT_EQ(count(QStringLiteral("acci_trb='Consulta' and deta_trb='01/03/2026 - 01/03/2026  Usuario: ANA GÓMEZ'")),
              1);
}

TEST_F(Console, AlertsAreTheLoggedUsersNoticesWithoutConsultations)
{
    // Someone else is the author of all four entries, so nothing can be listed for being the
    // logged user's own work.
    const int other = addUser(QStringLiteral("OTRO"), QStringLiteral("OTRO USUARIO"));
    // Only this entry passes both conditions: it has a notice for ADMIN and its action is not a
    // consultation. Of the others, one is addressed to OTRO, one is a Ver, and the last has no
    // notice at all.
    const int mine = entry(other, "2026-03-01 10:00:00", "Anular", "MIA");
    const int theirs = entry(other, "2026-03-01 10:01:00", "Anular", "AJENA");
    const int seen = entry(other, "2026-03-01 10:02:00", "Ver", "VISTA");
    entry(other, "2026-03-01 10:03:00", "Anular", "SIN AVISO");
    // Here usua_rgt is the user who receives the notice, while in the log the same name holds the
    // author.
    for (const auto& [k, u] : QList<QPair<int, int>>{{mine, admin}, {theirs, other}, {seen, admin}})
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("insert into [TRABAJOS_AVIS] (trab_trv, usua_rgt) values (%1, %2)").arg(k).arg(u)));

    FrmSIST* f = console("YTC");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");
    EXPECT_EQ(numbers(f), QStringList{n(mine)});
    // The column shows who did the work, not who was notified.
    EXPECT_EQ(row(f, 0)[2], QStringLiteral("OTRO"));

    // Deleting an alert only takes it off the list: no question, nothing deleted, nothing logged.
    ASSERT_GT(list(f)->topLevelItemCount(), 0);
    list(f)->topLevelItem(0)->setSelected(true);
    press(f, "Eliminar");
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(count(QStringLiteral("trab_trb=") + n(mine)), 1);
    EXPECT_EQ(count(QStringLiteral("acci_trb='Eliminar'")), 0);
}

// ---- deleting

TEST_F(Console, DeletingLogRowsAsksAndIsLogged)
{
    // The stamps are one minute apart, so the list, newest first, shows these numbers in reverse.
    QList<int> keys;
    for (int i = 0; i < 4; ++i)
        keys << entry(admin, QStringLiteral("2026-03-01 10:0%1:00").arg(i), "Nuevo", "FILA");
    FrmSIST* f = console("YTA");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");
    ASSERT_EQ(numbers(f), (QStringList{n(keys[3]), n(keys[2]), n(keys[1]), n(keys[0])}));
    // A selection with a gap: rows 0, 1 and 3 are keys 3, 2 and 0, and key 1 in row 2 must
    // survive. Deleting by position while rows disappear would take the wrong ones.
    for (int i : {0, 1, 3})
        list(f)->topLevelItem(i)->setSelected(true);

    scriptedUi().expect(QStringLiteral("Confirma la Eliminación de 3 Registros de Actividades ??"), Answer::Cancel);
    press(f, "Eliminar");
    EXPECT_EQ(list(f)->topLevelItemCount(), 4);
    EXPECT_EQ(count(QStringLiteral("acci_trb='Nuevo'")), 4);
    EXPECT_EQ(count(QStringLiteral("acci_trb='Eliminar'")), 0);

    // The rows are not selected again, so this also checks that a cancelled question keeps the
    // selection. The number asked about is still 3.
    scriptedUi().expect(QStringLiteral("Confirma la Eliminación de 3 Registros de Actividades ??"), Answer::Ok);
    press(f, "Eliminar");
    EXPECT_EQ(numbers(f), QStringList{n(keys[1])});
    EXPECT_EQ(count(QStringLiteral("acci_trb='Nuevo'")), 1);
    EXPECT_EQ(count(QStringLiteral("acci_trb='Nuevo' and trab_trb=") + n(keys[1])), 1);
    // The deletion leaves a single log entry for the whole batch. Its detail names the numbers in
    // the order of the list, for example 4, 3, 1 if the keys run from 1 to 4.
    EXPECT_EQ(
        count(QStringLiteral("acci_trb='Eliminar' and area_trb='ACTIVIDADES DESARROLLADAS GLOBALES' and deta_trb=")
              + Lite_txt(QStringLiteral("Actividades Nº %1, %2, %3").arg(keys[3]).arg(keys[2]).arg(keys[0]))),
        1);
}

// ---- the save-lock queue

TEST_F(Console, LockModeListsTheQueueAndDeletesARequest)
{
    // Both requests have the same start, so the order expected below comes from their numbers,
    // lowest first, unlike the work log.
    QList<int> keys;
    for (const char* u : {"JPEREZ", "MGOMEZ"})
        keys << Rspt_sql(
                    QStringLiteral("insert into [BLOQUEOS_PRIN] (usua_blo, alta) values (%1, '2026-03-01 09:15:30') "
                                   "returning bloq_blo")
                        .arg(Lite_txt(QString::fromLatin1(u))))
                    .toInt();
    FrmSIST* f = console("YTD");
    // The size of the log is taken just before the fill, so whatever was logged earlier does not
    // matter to the comparison.
    const int logged = count(QStringLiteral("true"));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    EXPECT_EQ(row(f, 0), (QStringList{n(keys[0]), "JPEREZ", "01/03/2026 09:15:30"}));
    EXPECT_EQ(row(f, 1)[1], QStringLiteral("MGOMEZ"));
    EXPECT_EQ(count(QStringLiteral("true")), logged); // the queue's listing is not logged

    // Double click: the user and the start.
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    emit list(f)->itemDoubleClicked(list(f)->topLevelItem(1), 0);
    EXPECT_TRUE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
    EXPECT_EQ(find<QTextEdit>(f, "Deta_trb")->toPlainText(), QStringLiteral("MGOMEZ\n01/03/2026 09:15:30"));

    // Making row 1 the current one above may also have selected it. Without this line the deletion
    // could take both requests, and the question would speak of 2.
    list(f)->clearSelection();
    list(f)->topLevelItem(0)->setSelected(true);
    // The wording changes with the count: the singular here, against the plural for the three log
    // rows.
    scriptedUi().expect(QStringLiteral("Confirma la Eliminación de 1 Solicitud de Bloqueo ??"), Answer::Ok);
    press(f, "Eliminar");
    EXPECT_EQ(numbers(f), QStringList{n(keys[1])});
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(usua_blo, ',') from [BLOQUEOS_PRIN]")),
              QStringLiteral("MGOMEZ"));
    // For the queue the logged detail carries the user's name beside the number, since the deleted
    // request can no longer tell whose it was.
    EXPECT_EQ(count(QStringLiteral("acci_trb='Eliminar' and area_trb='BLOQUEOS EN CURSO' and deta_trb=")
                    + Lite_txt(QStringLiteral("Bloqueos Nº %1 JPEREZ").arg(keys[0]))),
              1);
}

// ---- the detail panel

TEST_F(Console, DetailPanelShowsTheRowAndClosesByXOrEsc)
{
    FrmSIST* f = console("YTA");
    // With no rows there is nothing to show, nor to output.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    // The signal is sent without an item because the list has none. The form must answer with the
    // message and not touch the item.
    emit list(f)->itemDoubleClicked(nullptr, 0);
    EXPECT_FALSE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "VistaPreliminar");

    entry(admin, "2026-03-01 10:00:00", "Abrir", "PACIENTE 12 - PÉREZ");
    entry(admin, "2026-03-01 11:00:00", "Nuevo", "OTRO");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");
    // Return and Esc are meant for the list, so it must have the focus when they are pressed.
    list(f)->setFocus();
    // With the newest first, row 1 is the entry of 10:00.
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    key(f, Qt::Key_Return);
    ASSERT_TRUE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
    // One line for each column after the number, in the order of the list.
    EXPECT_EQ(find<QTextEdit>(f, "Deta_trb")->toPlainText().split(QLatin1Char('\n')),
              (QStringList{"01/03/2026 10:00:00", "ADMIN", "Abrir", "PACIENTES", "PACIENTE 12 - PÉREZ"}));

    // Esc hides the panel and leaves the window open; the next Esc closes it.
    list(f)->setFocus();
    key(f, Qt::Key_Escape);
    EXPECT_FALSE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
    EXPECT_EQ(frame->forms().size(), 1);

    // The same row is still current after Esc, so Return opens the panel again without a new
    // choice.
    key(f, Qt::Key_Return);
    ASSERT_TRUE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
    QTest::mouseClick(find<QPushButton>(f, "Deta_acc_nok"), Qt::LeftButton);
    EXPECT_FALSE(find<QGroupBox>(f, "Deta_act")->isVisibleTo(f));
    list(f)->setFocus();
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(frame->forms().isEmpty());
}

// ---- output through the template

TEST_F(Console, WorkLogOutputFillsTheFirstSheetBelowItsTitles)
{
    writeTemplate();
    const int a = entry(admin, "2026-03-01 10:00:00", "Nuevo", "UNO");
    const int b = entry(admin, "2026-03-01 11:00:00", "Anular", "DOS");
    FrmSIST* f = console("YTA");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");

    // A cancelled dialog outputs nothing.
    inicio().Exce_par = true;
    // An empty file name is what a cancelled save dialog returns. The template must not be left
    // open after it, or the next output would start from a used workbook.
    scriptedSeams().expect(QStringLiteral("save"), QString());
    press(f, "Guardar");
    EXPECT_FALSE(plantilla().isOpen());

    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(top(s), (QStringList{QStringLiteral("GLOBAL"), QStringLiteral("01/03/2026 - 01/03/2026")}));
    // A seventh cell is read although the list has six columns. Its empty text shows that nothing
    // was written past the last one.
    EXPECT_EQ(cells(s, 4, 7), (QStringList{n(b), "01/03/2026 11:00:00", "ADMIN", "Anular", "PACIENTES", "DOS", ""}));
    EXPECT_EQ(cells(s, 5, 7), (QStringList{n(a), "01/03/2026 10:00:00", "ADMIN", "Nuevo", "PACIENTES", "UNO", ""}));
    // The number must arrive as a number and not as text, or the workbook could not sort or add up
    // the column properly.
    EXPECT_EQ(s->value(4, 1).kind(), Value::Kind::Number);
    // Three title rows and two entries make five. Anything further down would be left over from
    // the template or the fill.
    EXPECT_EQ(s->lastRow(), 5);
    // The line closes the block, so it runs under the last row, across its six columns, and under
    // no earlier one.
    EXPECT_EQ(underlined(s, 5), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(underlined(s, 4).isEmpty());
    EXPECT_TRUE(find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QStringLiteral("Actualizar"))->isEnabled());
}

TEST_F(Console, UserOutputWritesFiveColumnsOnTheSecondSheet)
{
    writeTemplate();
    const int ana = addUser(QStringLiteral("ANA"), QStringLiteral("ANA GÓMEZ"));
    const int k = entry(ana, "2026-03-01 10:00:00", "Nuevo", "UNO");
    FrmSIST* f = console("YTB");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    Sele_cbx(find<QComboBox>(f, "Usua_cbx"), n(ana));
    press(f, "Actualizar");

    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    // With a user chosen, the heading gives the number and name where the global mode gives the
    // period.
    EXPECT_EQ(top(s), (QStringList{QStringLiteral("POR USUARIO"), n(ana) + QStringLiteral(" - ANA GÓMEZ")}));
    // The user column is left out instead of being written empty, so the action moves up to column
    // 3.
    EXPECT_EQ(cells(s, 4, 6), (QStringList{n(k), "01/03/2026 10:00:00", "Nuevo", "PACIENTES", "UNO", ""}));
    EXPECT_EQ(underlined(s, 4), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(Console, LockOutputWritesTodayAboveTheQueueOnTheThirdSheet)
{
    writeTemplate();
    // The heading takes its date from this fixed clock, so the test gives the same result on
    // whatever day it runs.
    scriptedSeams().fixedNow = QDateTime(QDate(2026, 12, 26), QTime(22, 30));
    const int k = Rspt_sql(QStringLiteral("insert into [BLOQUEOS_PRIN] (usua_blo, alta) values ('JPEREZ', "
                                          "'2026-12-26 22:29:05') returning bloq_blo"))
                      .toInt();
    FrmSIST* f = console("YTD");
    press(f, "Actualizar");

    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(top(s), (QStringList{QStringLiteral("BLOQUEOS"), QStringLiteral("26/12/2026")}));
    EXPECT_EQ(cells(s, 4, 4), (QStringList{n(k), "JPEREZ", "26/12/2026 22:29:05", ""}));
    // The line is one column longer than the data: the queue fills three columns and the fourth,
    // empty, is underlined as well.
    EXPECT_EQ(underlined(s, 4), (QList<int>{1, 2, 3, 4}));
}

TEST_F(Console, AlertOutputIsLaidOutAsTheWorkLog)
{
    writeTemplate();
    const int k = entry(admin, "2026-03-01 10:00:00", "Anular", "MIA");
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [TRABAJOS_AVIS] (trab_trv, usua_rgt) values (%1, %2)").arg(k).arg(admin)));
    FrmSIST* f = console("YTC");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 1));
    press(f, "Actualizar");

    workbook::Workbook out;
    workbook::Sheet* s = saveOutput(f, out);
    ASSERT_TRUE(s);
    // The alerts have no sheet of their own. They go to the first one and keep its name in the top
    // cell, under the same kind of period heading.
    EXPECT_EQ(top(s), (QStringList{QStringLiteral("GLOBAL"), QStringLiteral("01/03/2026 - 01/03/2026")}));
    EXPECT_EQ(cells(s, 4, 6), (QStringList{n(k), "01/03/2026 10:00:00", "ADMIN", "Anular", "PACIENTES", "MIA"}));
    EXPECT_EQ(underlined(s, 4), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Console, MissingTemplateSheetIsToldAndNothingIsDelivered)
{
    // A blank workbook has one sheet, and the queue's output needs the third.
    workbook::Workbook one = workbook::Workbook::blank();
    ASSERT_TRUE(one.save(templates.filePath(QStringLiteral("FrmSIST.xlsx"))));
    Rspt_sql(
        QStringLiteral("insert into [BLOQUEOS_PRIN] (usua_blo, alta) values ('JPEREZ', now()) returning bloq_blo"));
    FrmSIST* f = console("YTD");
    press(f, "Actualizar");
    inicio().Exce_par = true;
    const QString file = templates.filePath(QStringLiteral("salida.xlsx"));
    // The file name is asked for before the missing sheet is noticed, so both answers must be
    // scripted, and the file must still not exist afterwards.
    scriptedSeams().expect(QStringLiteral("save"), file);
    scriptedUi().expect(QStringLiteral("La Hoja que Intenta Utilizar no Existe !!"));
    press(f, "Guardar");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(plantilla().isOpen());
    // After the failure the buttons work again, so the user can try once more.
    EXPECT_TRUE(find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QStringLiteral("Guardar"))->isEnabled());
}

// ---- the LIKE pattern of typed text

TEST(LikePattern, EscapesWhatTheUserTyped)
{
    // Three steps show here: the blank at the end is dropped, the quote is doubled for SQL, and
    // the letters go to upper case.
    EXPECT_EQ(Lite_lik(QStringLiteral("o'brien ")), QStringLiteral("upper('%O''BRIEN%') escape '\\'"));
    // The typed text is 10%_a\b. Each of the percent sign, the underscore and the backslash gets a
    // backslash in front, which makes 10\%\_A\\B between the outer percent signs. The literals
    // here double every backslash once more for C++.
    EXPECT_EQ(Lite_lik(QStringLiteral("10%_a\\b")), QStringLiteral("upper('%10\\%\\_A\\\\B%') escape '\\'"));
    // An empty phrase gives a pattern that any text matches, so it narrows nothing.
    EXPECT_EQ(Lite_lik(QString()), QStringLiteral("upper('%%') escape '\\'"));
}

} // namespace
} // namespace velmor::test
