// Special reports run by the user: the parameters reach the statements as values of their own,
// the rows land one statement below the other, and the workbook is delivered with its print area.
#include "admin/dispatch.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "reportfixtures.h"
#include "reports/FrmLINF.h"
#include "reports/logic/reportsql.h"
#include "reports/reportrun.h"
#include "support/fixtures.h"
#include "support/formtest.h"
#include "support/masterform.h"
#include "support/workbookrows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using workbook::Value;

// ---- binding, without the server

TEST(ReportBinding, PlaceholdersBecomeParametersOfTheirSlot)
{
    // Slots 1 and 3 are given and slot 2 is not. Parameters are numbered by the values used, so
    // slot 3 becomes $2, and both of its placeholders share that one value. The placeholder of
    // slot 2 stays in the text and takes no number. The decimal comma of "12,5" is turned into a
    // point before the cast to numeric.
    const QMap<int, ReportParam> given{{1, {"C", "O'BRIEN", {}}}, {3, {"N", "12,5", {}}}};
    const BoundStep s =
        Bind_inf(QStringLiteral("SELECT * FROM T WHERE A=#0001 AND B>@0003 AND C<#0003 AND D=#0002"), given);
    EXPECT_EQ(s.sql,
              QStringLiteral("SELECT * FROM T WHERE A=$1::text AND B>$2::numeric AND C<$2::numeric AND D=#0002"));
    EXPECT_EQ(s.params, (QList<QVariant>{QStringLiteral("O'BRIEN"), QStringLiteral("12.5")}));
    EXPECT_FALSE(s.action);
}

TEST(ReportBinding, TheKindOfAStepIsTheStatementsNotTheValues)
{
    // The value holds a whole UPDATE, but the flag is read from the stored statement, in which it
    // is a bare placeholder. Were the bound value looked at, a user's text could turn a query into
    // an action.
    const QMap<int, ReportParam> update{{1, {"C", "X'; UPDATE T SET A=1; --", {}}}};
    EXPECT_FALSE(Bind_inf(QStringLiteral("SELECT #0001"), update).action);
    EXPECT_TRUE(Bind_reg(QStringLiteral("update t set a = @ENTI"), 0, 1, 0).action);
    // What the statement is, not a word inside it; any letter case, as an imported definition
    // keeps the case it was written in.
    const std::pair<const char*, bool> kinds[] = {
        {"SELECT A FROM T", false},
        {"select a from t", false},
        {"SELECT UPDATED, DROPPED FROM T", false},
        {"SELECT * FROM T FOR UPDATE", false},
        {"SELECT 'DELETE' AS X, \"INSERT\" FROM T", false},
        {"SELECT $$DROP TABLE T$$, E'\\' DELETE'", false},
        {"  -- DELETE\n  (SELECT 1) UNION (SELECT 2)", false},
        {"/* UPDATE /* nested */ */ VALUES (1)", false},
        // A constant continued on the next line is one, its escapes read in every piece.
        {"WITH X AS (SELECT E'A'\n'\\' ) DELETE') SELECT * FROM X", false},
        {"SELECT A$DELETE FROM T", false},
        {"WITH D AS (DELETE FROM T RETURNING 1) SELECT COUNT(*) FROM D", false},
        {"SELECT PG_ADVISORY_LOCK(1)", false},
        {"DROP TABLE X", true},
        {"delete from t where a = 1 returning *", true},
        {"Insert Into T Values (1)", true},
        {"-- SELECT\nUPDATE T SET A = 1", true},
        {"WITH X AS (SELECT 1) DELETE FROM T WHERE A IN (SELECT * FROM X)", true},
        {"DO $$BEGIN PERFORM 1; END$$", true},
        {"CALL P()", true},
        {"CREATE TABLE X (A INT)", true},
    };
    for (const auto& [sql, action] : kinds)
        EXPECT_EQ(Bind_inf(QLatin1String(sql), {}).action, action) << sql;
}

TEST(ReportBinding, PickerClauses)
{
    // The list is the picker's stored value, the sql is the clause expected in the statement, and
    // the values are the codes in the order of their parameters.
    struct Case {
        const char* list;
        const char* sql;
        QStringList values;
    };
    // The name between the ## marks is dropped and each code becomes a parameter, the empty one
    // included. A doubled quote is undone, so 'B''C' is bound as B'C, and codes may be in double
    // quotes. A code may itself contain ## or "NOT (", so the end of the list has to be found by
    // reading the quotes and not by searching for the marks.
    const QList<Case> cases{
        {"NOT ('')##xxx2_xxx##", "C not in ($1)", {""}},
        {"('','A','B''C')##COD##", "C in ($1,$2,$3)", {"", "A", "B'C"}},
        {"not ('','Z')", "C not in ($1,$2)", {"", "Z"}},
        {"(\"\",\"Q\")##x##", "C in ($1,$2)", {"", "Q"}},
        // Codes holding the value's marks.
        {"('','G##H')##COD##", "C in ($1,$2)", {"", "G##H"}},
        {"not ('','NOT (A','B##')##COD##", "C not in ($1,$2,$3)", {"", "NOT (A", "B##"}},
    };
    for (const Case& c : cases) {
        // No space stands between the column and the placeholder, so the clause has to bring its
        // own: C#0001 becomes "C in (...)".
        const BoundStep s = Bind_inf(QStringLiteral("C#0001"), {{1, {"P", QString::fromUtf8(c.list), {}}}});
        EXPECT_EQ(s.sql, QString::fromUtf8(c.sql)) << c.list;
        QList<QVariant> values;
        for (const QString& v : c.values)
            values << v;
        EXPECT_EQ(s.params, values) << c.list;
    }
    // Text after the closing bracket makes the value something other than a list. The step then
    // carries an error, which a caller has to look at before it runs the statement.
    const BoundStep bad = Bind_inf(QStringLiteral("C#0001"), {{1, {"P", "('A') OR 1=1", {}}}});
    EXPECT_FALSE(bad.error.isEmpty());
}

TEST(ReportBinding, RecordPlaceholdersInAnyCase)
{
    // The three keys are matched in any letter case and numbered in the order they appear. A key
    // of 0 means no record and is bound as null, so the parameters are 7, null and 9. The runner's
    // own placeholder #0001 is not this function's and is left as it is.
    const BoundStep s = Bind_reg(QStringLiteral("SELECT @arti, @ENTI, @Comp, #0001"), 7, 0, 9);
    EXPECT_EQ(s.sql, QStringLiteral("SELECT $1::integer, $2::integer, $3::integer, #0001"));
    EXPECT_EQ(s.params, (QList<QVariant>{7, QVariant(), 9}));
}

// ---- on the server

class Runner : public FormTest {
protected:
    // Every test starts with the user PEDRO of group CAJA logged in, no report stored, an empty
    // folder for templates and a table of three rows. Reports are granted by user or by group, so
    // both names matter to the tests below.
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(templates.isValid());
        par().Plan_par = templates.path() + QLatin1Char('/');
        report::clear();
        // Some tests count the work log's entries, so entries of earlier tests must be gone.
        for (const char* t : {"TRABAJOS_PRIN", "USUARIOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        fixture::group(QStringLiteral("CAJA"));
        logIn(QStringLiteral("PEDRO"), QStringLiteral("3"), QStringLiteral("CAJA"));
        Grab_sql(QStringLiteral("drop table if exists rep_t"));
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("create table rep_t (cod varchar(8), nom varchar(32), imp numeric(12,2))")));
        // The rows are picked for the checks: a name with an apostrophe, an amount with a decimal
        // part and a negative amount that falls below the thresholds used.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into rep_t values ('A1','O''BRIEN',1234.50), "
                                            "('B2','GOMEZ',12.5), ('C3','PAZ',-7)")));
    }
    void TearDown() override
    {
        Grab_sql(QStringLiteral("drop table if exists rep_t"));
        FormTest::TearDown();
    }

    // Opens the runner through its menu code, as the user would. A form that is missing is
    // recorded as a failure and returned as null, and the caller has to stop there itself.
    FrmLINF* openRunner(const char* code = "TG")
    {
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
        EXPECT_TRUE(f) << code;
        if (f)
            settle(f);
        return f;
    }
    // The report codes in the order the combo shows them, so a comparison with this list checks
    // the sorting too.
    static QStringList offered(FrmLINF* f)
    {
        QStringList out;
        auto* c = find<QComboBox>(f, "Info_cbx");
        for (int i = 0; i < c->count(); ++i)
            out << c->itemData(i, ComboRole::Code).toString();
        return out;
    }
    // Most_par is called whether or not the index moved, because setting a combo to its current
    // index signals no change. The template test relies on this when it picks the same report
    // again after altering its definition. A code that is not offered leaves the selection as it
    // was.
    static void pick(FrmLINF* f, const QString& code)
    {
        auto* c = find<QComboBox>(f, "Info_cbx");
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i, ComboRole::Code).toString() == code)
                c->setCurrentIndex(i);
        f->Most_par();
    }
    // The workbook is the caller's and has to live as long as the returned sheet is in use.
    workbook::Sheet* save(FrmLINF* f, workbook::Workbook& out)
    {
        return savedSheet([&] { choose(f, QStringLiteral("Guardar")); },
                          templates.filePath(QStringLiteral("salida.xlsx")), out);
    }
    // The one value of a report step run as the runner runs it, as the workstation writes it.
    static QString valueOf(const QString& stored, const QMap<int, ReportParam>& given)
    {
        // The failed expectation does not leave the function, so the row is tested again before it
        // is read, and a visible marker is returned in place of a value.
        const BoundStep s = Bind_inf(stored, given);
        Recordset rs = Abre_prm(s.sql, s.params);
        EXPECT_TRUE(rs.isOpen() && !rs.eof()) << stored.toStdString();
        return rs.isOpen() && !rs.eof() ? rs.text(0) : QStringLiteral("<sin filas>");
    }

    QTemporaryDir templates;
};

TEST_F(Runner, EachKindOfParameterReachesTheStatementAsItsValue)
{
    struct Case {
        const char* sql;
        ReportParam param;
        const char* expected;
    };
    // A double quote typed in a text is bound as an apostrophe, so O"BRIEN finds O'BRIEN. A number
    // that cannot be read counts as 0, hence 0 * 2 = 0. A blank text is bound as null, and
    // COALESCE then gives 'NULO'. A date is taken from the third member of the parameter and not
    // from its text, and 5 March 2025 is shown day first.
    const QList<Case> cases{
        {"SELECT NOM FROM REP_T WHERE NOM=#0001", {"C", "O'BRIEN", {}}, "O'BRIEN"},
        {"SELECT NOM FROM REP_T WHERE NOM=#0001", {"C", "O\"BRIEN", {}}, "O'BRIEN"},
        {"SELECT COD FROM REP_T WHERE IMP=#0001", {"N", "12,5", {}}, "B2"},
        {"SELECT #0001 * 2", {"N", "ABC", {}}, "0"},
        {"SELECT COUNT(*) FROM REP_T WHERE COD #0001", {"P", "NOT ('')##COD##", {}}, "3"},
        {"SELECT COUNT(*) FROM REP_T WHERE COD @0001", {"P", "('','A1','C3')##COD##", {}}, "2"},
        {"SELECT CAST(#0001 AS DATE)", {"F", {}, QDate(2025, 3, 5)}, "05/03/2025"},
        {"SELECT COALESCE(#0001, 'NULO')", {"C", "   ", {}}, "NULO"},
        // A text carries its type where nothing else in the statement gives one.
        {"SELECT CASE WHEN #0001 IS NULL THEN 'NULO' ELSE 'DADO' END", {"C", "", {}}, "NULO"},
        {"SELECT CASE WHEN #0001 IS NULL THEN 'NULO' ELSE #0001 END", {"D", "A1", {}}, "A1"},
        {"SELECT COUNT(*) FROM REP_T WHERE #0001 IS NULL OR COD = #0001", {"C", "", {}}, "3"},
        {"SELECT COUNT(*) FROM REP_T WHERE #0001 IS NULL OR COD = #0001", {"C", "B2", {}}, "1"},
        {"SELECT #0001", {"C", "X'); DELETE FROM REP_T; --", {}}, "X'); DELETE FROM REP_T; --"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(QString::fromUtf8(c.sql), {{1, c.param}}), QString::fromUtf8(c.expected)) << c.sql;
    // One of the values was a text that closes the statement and deletes the table's rows. The
    // three rows are still there, so it was compared and returned as plain text.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from rep_t")), QStringLiteral("3"));
    // A value holding another slot's placeholder stays a value.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT #0001 || '/' || #0002"), {{1, {"C", "#0002", {}}}, {2, {"C", "Z", {}}}}),
              QStringLiteral("#0002/Z"));
}

TEST_F(Runner, OnlyLiveInteractiveReportsGrantedToTheUserOrHisGroupAreOffered)
{
    // The reports differ by one circumstance at a time: granted by user, granted by group, granted
    // to another name, built in through access 1, and cancelled. The cancelled one is granted both
    // ways, so the cancellation alone must keep it out.
    report::write({.code = "0001", .name = "POR USUARIO", .steps = {"SELECT 1"}, .grants = {"PEDRO"}});
    report::write({.code = "0002", .name = "POR GRUPO", .steps = {"SELECT 1"}, .grants = {"CAJA"}});
    report::write({.code = "0003", .name = "AJENO", .steps = {"SELECT 1"}, .grants = {"OTRO"}});
    report::write({.code = "0004", .name = "INTEGRADO", .access = 1, .steps = {"SELECT 1"}, .grants = {"PEDRO"}});
    report::write({.code = "0005", .name = "ANULADO", .steps = {"SELECT 1"}, .grants = {"PEDRO", "CAJA"}});
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_PRIN] set anul = now() where info_inf = '0005'")));
    FrmLINF* f = openRunner("RBBT");
    ASSERT_TRUE(f);
    // The list goes by name and not by code: "POR GRUPO" comes before "POR USUARIO", so 0002 is
    // ahead of 0001.
    EXPECT_EQ(offered(f), (QStringList{QStringLiteral("0002"), QStringLiteral("0001")}));
}

TEST_F(Runner, AOneParameterReportIntoABlankWorkbook)
{
    // The two steps write the same parameter as #0001 and as @0001, and both forms have to take
    // the one value typed by the user.
    report::write({.code = "0007",
                   .name = "IMPORTES",
                   .steps = {"SELECT COD, NOM, IMP FROM REP_T WHERE IMP > #0001 ORDER BY COD",
                             "SELECT 'TOTAL', NULL, SUM(IMP) FROM REP_T WHERE IMP > @0001"},
                   .params = {{"MÍNIMO", "N", "0"}},
                   .grants = {"PEDRO"},
                   .help = "<p>Importes sobre un mínimo</p>"});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0007"));
    // A report of one parameter shows the first label and hides the second. The details group is
    // visible because this report has a help text; the template report below has none and finds
    // the group hidden.
    EXPECT_TRUE(find<QLabel>(f, "Para_lbl(1)")->isVisibleTo(f));
    EXPECT_EQ(find<QLabel>(f, "Para_lbl(1)")->text(), QStringLiteral("MÍNIMO :"));
    EXPECT_FALSE(find<QLabel>(f, "Para_lbl(2)")->isVisibleTo(f));
    EXPECT_TRUE(find<QGroupBox>(f, "Deta_frm")->isVisibleTo(f));
    // The threshold is 10.5: A1 with 1234.50 and B2 with 12.50 pass, C3 with -7 does not. The
    // total step therefore gives 1247.00, and any other sum means that the two steps did not share
    // the value.
    find<QLineEdit>(f, "Cara_trb(1)")->setText(QStringLiteral("10,5"));

    // Exit_par is set before a test that awaits the success message; the column format test below
    // leaves it alone and awaits none. The message is queued before the save, which shows it.
    inicio().Exit_par = true;
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    workbook::Workbook book;
    workbook::Sheet* s = save(f, book);
    ASSERT_TRUE(s);
    EXPECT_TRUE(scriptedUi().allShown());
    // Row 1 the parameter line, row 2 the headings, the rows from row 3, the second step below.
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("10,5"));
    EXPECT_EQ(rowTexts(s, 2, 3), (QStringList{"COL:1", "COL:2", "COL:3"}));
    EXPECT_EQ(rowTexts(s, 3, 3), (QStringList{"A1", "O'BRIEN", "1234.50"}));
    EXPECT_EQ(rowTexts(s, 4, 3), (QStringList{"B2", "GOMEZ", "12.50"}));
    EXPECT_EQ(rowTexts(s, 5, 3), (QStringList{"TOTAL", "", "1247.00"}));
    EXPECT_EQ(s->value(6, 1).text(), QString());
    // Amounts stay numbers, texts stay texts.
    EXPECT_EQ(s->value(3, 3).kind(), Value::Kind::Number);
    EXPECT_EQ(s->value(3, 1).kind(), Value::Kind::Text);
    EXPECT_EQ(s->printArea(), QStringLiteral("$1:$5"));
    // Rows 1 and 2, the parameter line and the headings, are repeated on each printed page.
    EXPECT_EQ(s->pageSetup().titleLastRow, 2);
    // In the header codes &C and &R open the centre and right sections, &E underlines twice, and
    // &P and &N are the page and the page count. The name of the report follows &E directly.
    EXPECT_EQ(s->pageHeader(), QStringLiteral("&C&\"Times New Roman,Negrita Cursiva\"&EIMPORTES&R&P de &N"));
    EXPECT_EQ(underlinedColumns(s, 4, 3), (QList<int>{1, 2, 3}));
    EXPECT_EQ(underlinedColumns(s, 5, 3), (QList<int>{1, 2, 3}));
    // The parameter line is one merged cell across the three columns of the report.
    EXPECT_EQ(s->merges(), (QList<workbook::Range>{{1, 1, 1, 3}}));
    // Saving leaves one entry in the work log.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Guardar'")),
              QStringLiteral("1"));
}

TEST_F(Runner, ANumberParameterIsReadWholeOrRefusedAsTyped)
{
    report::write({.code = "0007",
                   .name = "IMPORTES",
                   .steps = {"SELECT COD FROM REP_T WHERE IMP > #0001"},
                   .params = {{"MÍNIMO", "N", "0"}},
                   .grants = {"PEDRO"}});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0007"));
    auto* box = find<QLineEdit>(f, "Cara_trb(1)");
    const QString told = QStringLiteral("MÍNIMO no es un Número Válido !!");
    // A number is taken whole or not at all. "1,234.56" is not cut at the first mark it cannot
    // use, and an exponent is no number here. The typed text stays in the box after the message so
    // that the user can correct it.
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        scriptedUi().expect(told);
        box->setText(QLatin1String(typed));
        // Setting the text from code does not emit this signal, which is the one the check hangs
        // on, so it is sent by hand.
        emit box->editingFinished();
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(box->text(), QLatin1String(typed));
    }
    // Points group the thousands and the comma starts the decimals: 1.234,5 is accepted and
    // rewritten as 1234,5.
    box->setText(QStringLiteral("1.234,5"));
    emit box->editingFinished();
    EXPECT_EQ(box->text(), QStringLiteral("1234,5"));
}

// The server's text holds no NUL: a text parameter pasted with one is refused as every box
// refuses it, the user sent back to the box, and nothing of the report runs, where the value was
// cut at the NUL.
TEST_F(Runner, ATextParameterHoldingANulIsRefusedAndNothingRuns)
{
    // The first step inserts a row. If the run got past the parameter, the table would hold four
    // rows at the end instead of three.
    report::write({.code = "0008",
                   .name = "ALTA",
                   .steps = {"INSERT INTO REP_T (COD, NOM) VALUES ('D4', #0001)", "SELECT NOM FROM REP_T"},
                   .params = {{"NOMBRE", "C", ""}},
                   .grants = {"PEDRO"}});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0008"));
    auto* box = find<QLineEdit>(f, "Cara_trb(1)");
    box->setFocus(Qt::OtherFocusReason);
    pump();
    // The text goes in through the clipboard, as a user would paste it. Its five characters are
    // AB, the NUL and CD, and the size is checked first because a box that dropped the NUL would
    // make the rest of the test meaningless.
    QGuiApplication::clipboard()->setText(QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD"));
    QTest::keySequence(box, QKeySequence::Paste);
    ASSERT_EQ(box->text().size(), 5) << "the paste keeps the NUL";
    // The focus is moved away before the run; otherwise the later check that it is back on the box
    // would pass without the refusal doing anything.
    find<QComboBox>(f, "Info_cbx")->setFocus(Qt::OtherFocusReason);
    pump();
    inicio().Sali_par.clear();
    scriptedUi().expect(QStringLiteral("El Texto Contiene un Carácter Nulo, que no Puede Guardarse !!"));
    choose(f, QStringLiteral("Ver"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text().size(), 5);
    // The refusal comes before any output is prepared: no workbook is open, the parameters can be
    // edited again, and neither the table nor the work log has gained a row.
    EXPECT_FALSE(plantilla().isOpen());
    EXPECT_TRUE(find<QGroupBox>(f, "Parametros")->isEnabled());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from rep_t")), QStringLiteral("3"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

TEST_F(Runner, AStoredTemplateTakesTheRowsOfEachStepOnItsSheet)
{
    workbook::Workbook t = workbook::Workbook::blank();
    workbook::PageSetup p;
    // The title ends at row 3, so rows are written from row 4. The setup is made before the sheet
    // is copied so that the second sheet carries the same title rows and also starts at 4.
    p.titleFirstRow = 1;
    p.titleLastRow = 3;
    t.sheet(1)->setPageSetup(p);
    ASSERT_TRUE(t.copySheet(1));
    t.sheet(2)->set(1, 1, Value("SEGUNDA"));
    const auto bytes = t.saveBytes();
    ASSERT_TRUE(bytes);
    // Steps and sheets go in pairs. Step 1 writes to sheet 1 and step 2 to sheet 2. Step 3 asks
    // for a third sheet that the template lacks. Step 4 is an action and writes no rows, although
    // it names sheet 1.
    report::write(
        {.code = "0009",
         .name = "CON PLANTILLA",
         .steps = {"SELECT COD FROM REP_T WHERE COD <> 'C3' ORDER BY COD", "SELECT NOM FROM REP_T WHERE COD = 'C3'",
                   "SELECT 'X'", "UPDATE REP_T SET NOM = NOM WHERE COD = 'A1'"},
         .sheets = {1, 2, 3, 1},
         .grants = {"CAJA"},
         .templateBytes = *bytes});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0009"));
    EXPECT_FALSE(find<QGroupBox>(f, "Deta_frm")->isVisibleTo(f));
    // The messages are queued in the order they appear: the missing sheet is told while the steps
    // run, and the success after them. A missing sheet does not end the run.
    scriptedUi().expect(QStringLiteral("La Hoja que Intenta Utilizar no Existe !!"));
    inicio().Exit_par = true;
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    inicio().Exce_par = true;
    const QString file = templates.filePath(QStringLiteral("plantilla.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), file);
    choose(f, QStringLiteral("Guardar"));
    EXPECT_TRUE(scriptedUi().allShown());
    workbook::Workbook out;
    ASSERT_TRUE(out.load(file)) << out.error().toStdString();
    // No sheet was added to satisfy step 3.
    ASSERT_EQ(out.sheetCount(), 2);
    workbook::Sheet* one = out.sheet(1);
    EXPECT_EQ(one->value(4, 1).text(), QStringLiteral("A1"));
    EXPECT_EQ(one->value(5, 1).text(), QStringLiteral("B2"));
    EXPECT_EQ(one->printArea(), QStringLiteral("$1:$5"));
    // The missing third sheet: its rows go to the sheet that was current, below the rows there.
    workbook::Sheet* two = out.sheet(2);
    EXPECT_EQ(rowTexts(two, 4, 1), QStringList{"PAZ"});
    EXPECT_EQ(rowTexts(two, 5, 1), QStringList{"X"});
    EXPECT_EQ(two->value(1, 1).text(), QStringLiteral("SEGUNDA"));

    // Of total length "M" the template keeps its own print area, none here.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [INFORMES_DETA] set long_ind_tota = 'M' where info_ind = '0009'")));
    // The report is picked again so that the runner reads the changed total length; the earlier
    // selection was loaded with the old one.
    pick(f, QStringLiteral("0009"));
    scriptedUi().expect(QStringLiteral("La Hoja que Intenta Utilizar no Existe !!"));
    scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
    const QString whole = templates.filePath(QStringLiteral("plantilla-m.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), whole);
    choose(f, QStringLiteral("Guardar"));
    EXPECT_TRUE(scriptedUi().allShown());
    workbook::Workbook m;
    ASSERT_TRUE(m.load(whole)) << m.error().toStdString();
    EXPECT_EQ(m.sheet(1)->value(5, 1).text(), QStringLiteral("B2"));
    EXPECT_TRUE(m.sheet(1)->printArea().isEmpty()) << m.sheet(1)->printArea().toStdString();
}

TEST_F(Runner, AFailingStepIsToldByItsNumberAndEndsTheRun)
{
    // Step 2 asks for a column the table does not have. Step 3 would empty the table, so three
    // rows at the end prove that the run stopped at the failure.
    report::write({.code = "0011",
                   .name = "ROTO",
                   .steps = {"SELECT COD FROM REP_T", "SELECT NADA FROM REP_T", "DELETE FROM REP_T"},
                   .grants = {"PEDRO"}});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0011"));
    // Two messages come in turn: the server's own refusal, then the runner's, which names the step
    // by its number in four digits.
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("column \"nada\" does not exist"));
    scriptedUi().expect(QStringLiteral("Error en el Paso 0002 del Informe, se Interrumpe la Emisión !!"));
    inicio().Sali_par.clear();
    choose(f, QStringLiteral("Ver"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from rep_t")), QStringLiteral("3"));
    // After a failure the user is back at the parameters, and the half-filled workbook is closed
    // and not shown.
    EXPECT_TRUE(find<QGroupBox>(f, "Parametros")->isEnabled());
    EXPECT_FALSE(plantilla().isOpen());
}

// A step is read as the server reads it written under standard strings, whatever an earlier
// step set: what the server refuses so fails the run with the server's message, and never runs
// with another meaning.
TEST_F(Runner, AStepTheServerRefusesWrittenFailsWhateverAnEarlierStepSet)
{
    // With this setting off, a backslash in a plain constant escapes the quote after it, and '\''
    // would be a complete text of one apostrophe. Under standard strings the same constant is left
    // open. The cases that start with this step check that it does not change how the next one is
    // read.
    const QString off = QStringLiteral("SET STANDARD_CONFORMING_STRINGS = OFF");
    const struct {
        QStringList steps;
        const char* order; // the step told
        QString error;
    } cases[] = {
        // The escape's constant is continued on the next line: no one character.
        {{QStringLiteral("SELECT U&'A' UESCAPE '!'\n'B'")},
         "0001",
         QStringLiteral("invalid Unicode escape character at or near \"'!'\n'B'\"")},
        {{off, QStringLiteral("SELECT U&'A' UESCAPE '!' -- NOTA\n'B'")},
         "0002",
         QStringLiteral("unsafe use of string constant with Unicode escapes")},
        // A text standard strings leave unterminated.
        {{off, QStringLiteral("SELECT '\\''")},
         "0002",
         QStringLiteral("unterminated quoted string at or near \"E'\\\\''\"")},
        {{off, QStringLiteral("SELECT N'A\\''")},
         "0002",
         QStringLiteral("unterminated quoted string at or near \"E'A\\\\''\"")},
    };
    // Codes run from 0030 upward, zero-filled to four digits: case 2 is 0032.
    const auto codeOf = [](int n) { return QStringLiteral("%1").arg(30 + n, 4, 10, QLatin1Char('0')); };
    // The reports are stored before the runner opens, so its combo holds all of them and one form
    // serves every case.
    for (int n = 0; n < int(std::size(cases)); ++n)
        report::write({.code = codeOf(n), .name = "A MANO", .steps = cases[n].steps, .grants = {"PEDRO"}});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.join(u'/').toStdString());
        pick(f, codeOf(n++));
        scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"), c.error);
        scriptedUi().expect(
            QStringLiteral("Error en el Paso %1 del Informe, se Interrumpe la Emisión !!").arg(QLatin1String(c.order)));
        inicio().Sali_par.clear();
        choose(f, QStringLiteral("Ver"));
        EXPECT_TRUE(scriptedUi().allShown());
        // A message that one case did not show must not be left waiting for the next.
        scriptedUi().reset();
        EXPECT_FALSE(plantilla().isOpen());
        // Each case has to start under standard strings, whatever the one before it did to the
        // session.
        ASSERT_TRUE(Grab_sql(QStringLiteral("set standard_conforming_strings = on")));
    }
}

// A query step only reads: what in it would write is refused by the server, and the step is
// told; an action step in lower case is an action.
TEST_F(Runner, AQueryStepCannotWriteAndALowerCaseActionIsAnAction)
{
    // The delete is hidden inside a function, so the text of the step is a plain SELECT and is
    // classed as a query. Reading the statement cannot reveal the write; the read-only transaction
    // in which queries run is what stops it.
    ASSERT_TRUE(Grab_sql(QStringLiteral("create or replace function rep_borra() returns bigint language sql as "
                                        "'with d as (delete from rep_t returning 1) select count(*) from d'")));
    report::write({.code = "0012", .name = "ESCONDIDO", .steps = {"SELECT REP_BORRA()"}, .grants = {"PEDRO"}});
    report::write({.code = "0013",
                   .name = "MINUSCULAS",
                   .steps = {"delete from rep_t where cod = 'C3' returning cod", "SELECT COD FROM REP_T ORDER BY COD"},
                   .grants = {"PEDRO"}});
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0012"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("cannot execute SELECT in a read-only transaction"));
    scriptedUi().expect(QStringLiteral("Error en el Paso 0001 del Informe, se Interrumpe la Emisión !!"));
    inicio().Sali_par.clear();
    choose(f, QStringLiteral("Ver"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from rep_t")), QStringLiteral("3"));

    // The second report is run straight through Ejec_pas, without the form or a workbook. The
    // caller supplies how a step is bound and what is done with the rows of a query.
    ReportSteps steps;
    steps.bind = [](const QString& stored) { return Bind_inf(stored, {}); };
    steps.toWorkbook = false;
    QStringList read;
    steps.rows = [&read](Recordset& rs) {
        for (; !rs.eof(); rs.moveNext())
            read << rs.text(0);
    };
    const ReportRows r = Ejec_pas(QStringLiteral("0013"), steps);
    EXPECT_FALSE(r.failed);
    // The rows returned by the delete are not handed to the callback: C3 is missing from the list,
    // and the query after it sees the table without that row.
    EXPECT_EQ(read, (QStringList{"A1", "B2"}));
    // The tear-down drops only the table, so the function is removed here.
    Grab_sql(QStringLiteral("drop function if exists rep_borra()"));
}

// Whatever a step does, the run ends with the connection as the runner found it: no
// transaction open, no lock of the session it took, however many times it took it, and the run
// told what was undone. The workstation's next save then commits only its own rows, and another
// workstation takes the save lock at once.
TEST_F(Runner, NoStepLeavesALockOrATransactionBehindIt)
{
    // The cases take the same key as the workstation's saves. A lock left on it would make every
    // other workstation wait.
    const QString key = QString::number(SaveLockKey);
    const QString locks = QStringLiteral("Un Paso del Informe no Puede Retener Bloqueos del Servidor; se Liberaron !!");
    const QString transaction =
        QStringLiteral("Un Paso del Informe no Puede Dejar una Transacción Abierta; se Deshizo lo que Hizo en Ella !!");
    // Session locks pile up: one taken 1500 times needs 1500 releases before another session can
    // have it. The order names the step after which the run is stopped. For the cases that begin a
    // transaction this is 0001, the BEGIN itself, so their second step does not run.
    const struct {
        const char* name;
        QStringList steps;
        const char* order; // the step told
        QString told;
    } cases[] = {
        {"a query taking the lock past a thousand times",
         {"SELECT COD FROM REP_T ORDER BY COD",
          "SELECT COUNT(PG_ADVISORY_LOCK(" + key + ")) FROM GENERATE_SERIES(1, 1500)"},
         "0002",
         locks},
        {"an action looping on the lock",
         {"DO $$BEGIN FOR I IN 1..1500 LOOP PERFORM PG_ADVISORY_LOCK(" + key + "); END LOOP; END$$"},
         "0001",
         locks},
        {"a shared lock and a lock of two keys",
         {"SELECT PG_ADVISORY_LOCK_SHARED(" + key + "), PG_ADVISORY_LOCK(7, -2), PG_ADVISORY_LOCK(7, -2)"},
         "0001",
         locks},
        {"a transaction begun for a lock of its own",
         {"BEGIN", "SELECT PG_ADVISORY_XACT_LOCK(" + key + ")"},
         "0001",
         transaction},
        {"a transaction started", {"START TRANSACTION", "SELECT COD FROM REP_T"}, "0001", transaction},
        {"a transaction begun for a query that writes",
         {"BEGIN", "WITH D AS (DELETE FROM REP_T RETURNING 1) SELECT COUNT(*) FROM D"},
         "0001",
         transaction},
    };
    // A lock of the session taken before the run is not the run's: it stays.
    ASSERT_EQ(Rspt_sql(QStringLiteral("select pg_advisory_lock(99)::text")), QString());
    // The rows are read to the end and thrown away, since what counts here is the state of the
    // connection after the run.
    ReportSteps steps;
    steps.bind = [](const QString& stored) { return Bind_inf(stored, {}); };
    steps.toWorkbook = false;
    steps.rows = [](Recordset& rs) {
        for (; !rs.eof(); rs.moveNext()) {
        }
    };
    // Lists the advisory locks that this very session holds, as the server sees them. A key held
    // several times appears once, so the list shows whether a lock is left but not how deep it
    // was.
    const auto held = [] {
        QStringList keys;
        for (Recordset rs = Abre_rst(QStringLiteral("select objid::text from pg_locks where locktype = 'advisory' "
                                                    "and pid = pg_backend_pid() order by objid"));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            keys << rs.text(0);
        return keys;
    };
    // A second connection is a session of its own and plays the other workstation. The same check
    // on the main connection would prove nothing, because a session may take again a lock it
    // already has.
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, testDatabase()));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QStringLiteral("%1").arg(20 + n++, 4, 10, QLatin1Char('0'));
        report::write({.code = code, .name = "PASOS", .steps = c.steps, .grants = {"PEDRO"}});
        // The message has two lines, the number of the step and then what had to be undone.
        scriptedUi().expect(
            QStringLiteral("Error en el Paso %1 del Informe, se Interrumpe la Emisión !!\n").arg(QLatin1String(c.order))
            + c.told);
        EXPECT_TRUE(Ejec_pas(code, steps).failed);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_FALSE(Tran_act());
        // The steps' locks are gone but 99 remains. Releasing everything the session holds would
        // pass the other checks and fail here.
        EXPECT_EQ(held(), QStringList({QStringLiteral("99")}));
        // Another workstation gets the save lock at once.
        EXPECT_EQ(Rspt_sql("select pg_try_advisory_lock(" + key + ")::int", false, Cnx_auxi), QStringLiteral("1"));
        // The second session gives the save lock back, or the save that follows on the main
        // connection could not have it.
        Rspt_sql("select pg_advisory_unlock(" + key + ")::int", false, Cnx_auxi);
        // The next save commits its own row and nothing the step did.
        EXPECT_EQ(Grab_exc(nullptr, QStringLiteral("PRUEBA"),
                           [] { return Grab_sql(QStringLiteral("insert into rep_t values ('Z9', 'GUARDADO', 1)")); }),
                  SaveResult::Committed);
        // All three original rows are present, including in the case whose second step would have
        // deleted them, and the only addition is the row of the save.
        EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(cod, ',' order by cod) from rep_t")),
                  QStringLiteral("A1,B2,C3,Z9"));
        // The saved row is removed so that the next case starts from the same three rows.
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from rep_t where cod = 'Z9'")));
    }
    Cier_cnx(Cnx_auxi);
    // Gives back lock 99, which the test took before the first case.
    Rspt_sql(QStringLiteral("select pg_advisory_unlock_all()::text"));
}

TEST_F(Runner, RunningWithoutAReportAsksForOne)
{
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    // Nothing has been picked, so the run has to stop with a request to the user before it reaches
    // any step.
    scriptedUi().expect(QStringLiteral("Elija el Informe a Emitir !!"));
    choose(f, QStringLiteral("Ver"));
    EXPECT_TRUE(scriptedUi().allShown());
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

class MenuCodes : public FormTest {};

TEST_F(MenuCodes, EachCodeOpensItsForm)
{
    // The codes lead to forms of different areas, so the test logs in as ADMIN with level 9.
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // Seven of the codes share FrmLINF. The class of the form is then not enough to tell them
    // apart, and the help topic is compared with the code as well.
    const QList<std::pair<const char*, const char*>> codes{
        {"RBBT", "FrmLINF"}, {"RCBT", "FrmLINF"}, {"RDBT", "FrmLINF"}, {"REBT", "FrmLINF"}, {"RFBT", "FrmLINF"},
        {"RGBT", "FrmLINF"}, {"TG", "FrmLINF"},   {"YOB", "FrmINFO"},  {"YOA", "FrmIINF"},  {"YQ", "FrmIMEN"},
        {"YPB", "FrmIPLN"},  {"YPA", "FrmPLNT"},  {"VAF", "FrmIPAC"},
    };
    for (const auto& [code, form] : codes) {
        Abre_prs(QLatin1String(code));
        pump();
        Form* f = currentForm(QLatin1String(form));
        ASSERT_TRUE(f) << code;
        EXPECT_EQ(f->objectName(), QLatin1String(form)) << code;
        EXPECT_EQ(f->helpTopic(), QLatin1String(code));
    }
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// "Detener" is asked for between steps and between blocks of rows: a stop keeps what was
// written and runs no later step.
TEST_F(Runner, AStopKeepsTheRowsWrittenAndRunsNoLaterStep)
{
    // The first step gives far more rows than the stop lets through. The second would leave a row
    // coded DESPUES, which shows whether a later step ran.
    report::write(
        {.code = "0031",
         .name = "LARGO",
         .steps = {"SELECT G FROM GENERATE_SERIES(1, 1000) G", "INSERT INTO REP_T (COD) VALUES ('DESPUES')"}});
    // The test calls Ejec_pas itself, so it also has to open the workbook the rows go to, and
    // close it at the end; in the other tests the runner's form does this.
    ASSERT_TRUE(Abre_pln(QByteArray(*workbook::Workbook::blank().saveBytes())));
    int asked = 0;
    ReportSteps steps;
    steps.bind = [](const QString& stored) { return Bind_inf(stored, {}); };
    // Once before the first step, then after the first block of rows.
    steps.stopped = [&asked] { return ++asked > 1; };
    const ReportRows r = Ejec_pas(QStringLiteral("0031"), steps);
    EXPECT_FALSE(r.failed);
    // A stop is not a failure, and R is the last row written. It lies above 1 and below 1000,
    // which leaves the size of a block free to change.
    EXPECT_GT(r.R, 1);
    EXPECT_LT(r.R, 1000);
    // The heading takes row 1 and the series starts at 1 in row 2, so row R holds R - 1. The last
    // row kept is a whole one, in its proper place.
    EXPECT_EQ(plantilla().current()->value(r.R, 1).number(), r.R - 1);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from rep_t where cod = 'DESPUES'")), QStringLiteral("0"));
    plantilla().close();
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// Without a template the report's column formats head, size and align their columns.
TEST_F(Runner, ColumnFormatsLayOutAReportWithoutTemplate)
{
    report::write({.code = "0041",
                   .name = "FORMATOS",
                   .steps = {"SELECT COD, IMP FROM REP_T ORDER BY COD"},
                   .grants = {"PEDRO"}});
    // Only column B gets a format: heading IMPORTE, type N, alignment D, which is the right side,
    // and a width of 14. Column A has none and keeps the general heading COL:1.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("insert into [INFORMES_COLU] (info_inc, secu_inc, colu_inc, nomb_inc, tipo_inc, "
                                "alin_inc, anch_inc) values ('0041', '0001', 'B', 'IMPORTE', 'N', 'D', 14)")));
    FrmLINF* f = openRunner();
    ASSERT_TRUE(f);
    pick(f, QStringLiteral("0041"));
    workbook::Workbook book;
    workbook::Sheet* s = save(f, book);
    ASSERT_TRUE(s);
    EXPECT_EQ(rowTexts(s, 2, 2), (QStringList{"COL:1", "IMPORTE"}));
    EXPECT_EQ(s->columnWidth(2), 14);
    EXPECT_EQ(s->format(3, 2).alignment.horizontal, workbook::HAlign::Right);
    // Row 5 is the last of the three data rows, so the format reaches the end of the column and
    // not just its first cell.
    EXPECT_EQ(s->format(5, 2).numberFormat, QStringLiteral("0"));
    EXPECT_EQ(s->format(2, 1).border.top, workbook::Line::Double);
    EXPECT_EQ(s->format(4, 1).border.left, workbook::Line::Thin);
    // Without parameters the headings are still in row 2 and the data in rows 3 to 5; row 1 keeps
    // its place.
    EXPECT_EQ(s->printArea(), QStringLiteral("$1:$5"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

// A report whose step sets something of the session, then the workstation's next save: the
// session is as the report found it, and the typed text is stored as typed in its own row.
class ReportThenSave : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(templates.isValid());
        par().Plan_par = templates.path() + QLatin1Char('/');
        report::clear();
        start({"SECTORES_PRIN"});
        // Four sectors are stored and only B2 is renamed by the tests. The others are there to
        // show a save that reaches rows other than its own.
        for (const char* code : {"A1", "B2", "C3", "D4"})
            run(QStringLiteral("insert into [SECTORES_PRIN] (sect_sec, nomb_sec) values ('%1', 'SECTOR %1')")
                    .arg(QLatin1String(code)));
    }
    // A picture of the session: every server setting by name, with the number of temporary
    // relations added under a name of its own. Two pictures taken around a report can then be
    // compared as a whole, without a list of the settings to watch.
    static QMap<QString, QString> settings()
    {
        QMap<QString, QString> out;
        for (Recordset rs = Abre_rst(QStringLiteral("select name, setting from pg_settings")); rs.isOpen() && !rs.eof();
             rs.moveNext())
            out.insert(rs.text(0), rs.text(1));
        // A table of the session's own that stands for one of the environment.
        out.insert(QStringLiteral("temporales"),
                   Rspt_sql(QStringLiteral("select count(*) from pg_class where relpersistence = 't'")));
        return out;
    }
    // Gives one text for each entry that differs, with both values, so a failure names the
    // setting. It walks the entries of the first picture: one that has vanished shows an empty new
    // value, and one that is new in the second is not listed.
    static QStringList changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
    {
        QStringList out;
        for (auto it = before.begin(); it != before.end(); ++it)
            if (after.value(it.key()) != it.value())
                out << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(it.key());
        return out;
    }
    // The report of these steps, chosen in its runner and saved with "Guardar".
    void runReport(const QString& code, const QStringList& steps)
    {
        // The name of the report includes its code, so the work log entries of different runs can
        // be told apart.
        report::write({.code = code, .name = "AJUSTE " + code, .steps = steps, .grants = {"ADMIN"}});
        Abre_prs(QStringLiteral("TG"));
        pump();
        auto* runner = qobject_cast<FrmLINF*>(currentForm(QStringLiteral("FrmLINF")));
        ASSERT_TRUE(runner);
        settle(runner);
        auto* reports = find<QComboBox>(runner, "Info_cbx");
        for (int i = 0; i < reports->count(); ++i)
            if (reports->itemData(i, ComboRole::Code).toString() == code)
                reports->setCurrentIndex(i);
        runner->Most_par();
        inicio().Exit_par = true;
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        workbook::Workbook book;
        // A fatal assertion in a helper leaves the helper and not the test: the case goes on with
        // its own checks after a failure here.
        ASSERT_TRUE(savedSheet([&] { choose(runner, QStringLiteral("Guardar")); },
                               templates.filePath(QStringLiteral("salida.xlsx")), book));
        EXPECT_TRUE(scriptedUi().allShown());
        // The runner is closed after the run, so the next report, stored later, is offered by a
        // form that is opened anew.
        runner->close();
        pump();
    }
    // The workstation's next save: sector B2 opened, named anew and accepted in its form.
    void renameSector(const QString& typed)
    {
        Form* f = openCode("YF", "FrmSECT");
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Abrir"), "Sect_trb", QStringLiteral("B2"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        // The stored name is cleared before typing, since the typed text would otherwise be added
        // to it.
        box(f, "Nomb_trb")->clear();
        type(f, QStringLiteral("Nomb_trb"), typed);
        scriptedUi().expect(QStringLiteral("Confirmación Exitosa !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        f->close();
        pump();
    }
    QTemporaryDir templates;
};

TEST_F(ReportThenSave, NoSettingOfAStepOutlivesTheReport)
{
    // Each of these would spoil the next save in its own way: tables not found, writes refused, a
    // stamp hours away, a statement cut off by time, triggers that do not fire, or texts and dates
    // read differently. The save after each report is the second proof, beside the comparison of
    // settings.
    const char* const stepsSetting[] = {
        "SET SEARCH_PATH = PG_CATALOG",
        "SET DEFAULT_TRANSACTION_READ_ONLY = ON",
        "SET TIMEZONE = 'Pacific/Kiritimati'",
        "SET STATEMENT_TIMEOUT = 1500",
        "SET SESSION_REPLICATION_ROLE = REPLICA",
        "SET STANDARD_CONFORMING_STRINGS = OFF",
        "SET DATESTYLE = 'SQL, MDY'",
        // A temporary table stands for the real one in every later statement.
        "CREATE TEMP TABLE SECTORES_PRIN (SECT_RGT INT, SECT_SEC VARCHAR(3), NOMB_SEC VARCHAR(64))",
    };
    Nomb_cnx(); // the session's label names the user, as at the login
    // The picture is taken once, before the first report, and not anew for each case, so a setting
    // that leaks in one case cannot become the measure for the next.
    const QMap<QString, QString> before = settings();
    const QString typed = QStringLiteral("x\\'-- o'brien \\");
    int n = 0;
    for (const char* step : stepsSetting) {
        SCOPED_TRACE(step);
        const QString code = QStringLiteral("%1").arg(60 + n++, 4, 10, QLatin1Char('0'));
        // The second step gives a row, so the report has something to write whatever the first
        // step did.
        runReport(code, {QLatin1String(step), "SELECT 'AJUSTADO'"});
        EXPECT_EQ(changed(before, settings()), QStringList());

        renameSector(typed);
        // The form stores the text as Norm_txt gives it, so the expected value passes through the
        // same function. The other three sectors must be untouched.
        EXPECT_EQ(q(QStringLiteral("select string_agg(sect_sec || '=' || nomb_sec, '|' order by sect_sec) "
                                   "from [SECTORES_PRIN]")),
                  QStringLiteral("A1=SECTOR A1|B2=") + Norm_txt(typed) + QStringLiteral("|C3=SECTOR C3|D4=SECTOR D4"));
        // Stamped by the workstation's own clock.
        EXPECT_EQ(q(QStringLiteral("select (abs(extract(epoch from alta - localtimestamp)) < 600)::text "
                                   "from [SECTORES_PRIN] where sect_sec = 'B2'")),
                  QStringLiteral("true"));
        // The stamp is emptied along with the name. Otherwise the time check of the next case
        // could pass on the stamp of this one.
        run(QStringLiteral("update [SECTORES_PRIN] set nomb_sec = 'SECTOR B2', alta = null where sect_sec = 'B2'"));
    }
}

// What a step leaves in the session beside its settings (statements prepared or deallocated, a
// cursor held past its transaction, a channel listened to) ends with the report too: the
// workstation's next save prepares its own statements again and nothing of the steps is left.
TEST_F(ReportThenSave, NoStatementCursorOrListenOfAStepOutlivesTheReport)
{
    // The first two take names the workstation uses for its own statements, and the next two
    // remove statements it believes are prepared. In both cases the connection's record and the
    // server would disagree, and a save that trusts the record would run the wrong statement or
    // none.
    const QStringList stepsLeaving[] = {
        // Names of statements the workstation prepared before the report.
        {"PREPARE VELMOR_AVISOS AS SELECT 1"},
        {"PREPARE VELMOR_COLA AS SELECT 1"},
        {"DEALLOCATE ALL"},
        {"DISCARD ALL"},
        {"DECLARE PASO CURSOR WITH HOLD FOR SELECT SECT_SEC FROM SECTORES_PRIN"},
        {"LISTEN AVISOS_DEL_PASO"},
    };
    // Three lists from the server: prepared statements, cursors held past their transaction and
    // channels listened to. An aggregate over no rows is null and reads as an empty text, so three
    // empty texts mean that nothing is left.
    const auto left = [] {
        return QStringList{
            q(QStringLiteral("select string_agg(name, ',' order by name) from pg_prepared_statements")),
            q(QStringLiteral("select string_agg(name, ',' order by name) from pg_cursors where is_holdable")),
            q(QStringLiteral("select string_agg(c, ',' order by c) from pg_listening_channels() c"))};
    };
    // What the server holds prepared is what the connection takes as prepared, and only that.
    const auto agreed = [] {
        // Compares both ways and returns the names that differ. A statement on the server must
        // have been prepared through the protocol, not by a PREPARE in SQL, and be known to the
        // connection.
        QStringList differ;
        for (Recordset rs = Abre_rst(QStringLiteral("select name, from_sql::int from pg_prepared_statements"));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            if (rs.text(1) != QLatin1String("0") || !Cnx_prin->pg()->isPrepared(rs.text(0).toUtf8()))
                differ << rs.text(0);
        // The other direction: a name the connection takes as prepared must exist on the server.
        // Without this check a record that outlived DEALLOCATE ALL would go unseen, because the
        // loop above walks only what the server still has.
        for (const char* name : {"velmor_cola", "velmor_avisos"})
            if (Cnx_prin->pg()->isPrepared(name)
                && q(QStringLiteral("select count(*) from pg_prepared_statements where name = '%1'")
                         .arg(QLatin1String(name)))
                       != QLatin1String("1"))
                differ << QLatin1String(name);
        return differ;
    };
    int n = 0;
    QString lastEntry = QStringLiteral("0");
    for (const QStringList& steps : stepsLeaving) {
        SCOPED_TRACE(steps.join(QStringLiteral("; ")).toStdString());
        // The counter is raised later, when the typed name is made, so the first case is report
        // 0080 and the text GUARDADO 1.
        const QString code = QStringLiteral("%1").arg(80 + n, 4, 10, QLatin1Char('0'));
        runReport(code, steps + QStringList{"SELECT 'HECHO'"});
        // The list of prepared statements is empty here, the workstation's own included. That both
        // names are prepared again further down is therefore the work of the save and not a
        // remainder from before the report.
        EXPECT_EQ(left(), QStringList({QString(), QString(), QString()}));
        EXPECT_EQ(agreed(), QStringList());

        const QString typed = QStringLiteral("GUARDADO %1").arg(++n);
        // This save is the real trial: it writes to the work log and its notices through
        // statements that the report's end took away, so they must be prepared afresh on the way.
        renameSector(typed);
        EXPECT_EQ(q(QStringLiteral("select nomb_sec from [SECTORES_PRIN] where sect_sec = 'B2'")), typed);
        // The work log's entries of the report and of the save, each past its notices' statement.
        EXPECT_EQ(q(QStringLiteral("select string_agg(acci_trb || ':' || coalesce(deta_trb, '<null>'), ',' order by "
                                   "trab_trb) from [TRABAJOS_PRIN] where trab_trb > %1")
                        .arg(lastEntry)),
                  QStringLiteral("Guardar:AJUSTE %1,Abrir:B2 - %2").arg(code, typed));
        // Remembers the last entry, so that the next case reads only the two entries of its own
        // report and save.
        lastEntry = q(QStringLiteral("select max(trab_trb) from [TRABAJOS_PRIN]"));
        EXPECT_TRUE(Cnx_prin->pg()->isPrepared("velmor_cola"));
        EXPECT_TRUE(Cnx_prin->pg()->isPrepared("velmor_avisos"));
        EXPECT_EQ(agreed(), QStringList());
    }
}

} // namespace
} // namespace velmor::test
