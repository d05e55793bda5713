// The results of a study request: opening a request by its number, the values entered per
// result model and read back, the general and per-practice results, the rule that keeps the
// results form and the laboratory protocol from overwriting each other, removing results and
// the print into the model's template.
#include "clinical/studies/FrmREST.h"
#include "clinical/studies/logic/resultmodels.h"
#include "clinical/studies/logic/studyresults.h"

#include "admin/dispatch.h"
#include "clinical/fixtures.h"
#include "clinical/resultfixtures.h"
#include "framework/combos.h"
#include "framework/output.h"
#include "framework/richtext.h"
#include "framework/sheet.h"
#include "framework/templates.h"
#include "platform/office/office.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

namespace velmor::test {
namespace {

// The fixture's three-parameter model. Its parameters take codes from their position, so COLOR is
// 0001, ASPECTO 0002 and DENSIDAD 0003; in the strings of stored() the model code comes first, as
// in "0001/0003=1020".
const QString Model = QStringLiteral("0001");

// Each test starts with one request of two practices and no results. The helpers drive the form as
// a user would: openForm, openRequest, then value or practiceResult, then accept. stored() and
// practiceResults() read the tables with their own queries, so what was saved is checked apart
// from what the form shows.
class StudyResults : public DeliveredFormTest {
protected:
    // The order matters: the patient's and the professional's row ids have to exist before the
    // request that is built from them.
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        fixture::clearResultTables();
        // The practice list is replaced whole, so the grid can only name the two practices given
        // here.
        Grab_sql(QStringLiteral("delete from [PRACTICA_PRIN]"));
        Grab_sql(QStringLiteral("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values ('P1', 'GLUCEMIA'), "
                                "('P2', 'UREMIA')"));
        patient = fixture::patient(
            {.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA"), .birth = QDate(1980, 6, 1)});
        // The request refers to the professional by the id the database generates, not by the code
        // P1, hence the returning clause.
        professional = Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('P1', "
                                               "'ALVAREZ') returning prof_rgt"))
                           .toInt();
        fixture::resultModel(Model, QStringLiteral("ORINA"), {"COLOR", "ASPECTO", "DENSIDAD"});
        fixture::resultModel(QStringLiteral("0002"), QStringLiteral("HECES"), {"CONSISTENCIA"});
        // The number is stored with eight digits while the tests type just 123. The practices take
        // sequences 1 and 2 in the order given, which are the secu_esp values the later queries
        // use.
        request = fixture::studyRequest({.number = QStringLiteral("00000123"),
                                         .patient = patient,
                                         .professional = professional,
                                         .practices = {"P1", "P2"}});
    }

    // Reaches the form through its dispatch code, as the program does. ASSERT cannot be used in a
    // function that returns a value, so a form that does not appear gives null here and callers
    // must assert the pointer before using it.
    FrmREST* openForm()
    {
        Abre_prs(QStringLiteral("GG"));
        pump();
        auto* f = qobject_cast<FrmREST*>(currentForm(QStringLiteral("FrmREST")));
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    // The action chosen, the number typed and left.
    void openRequest(FrmREST* f, const QString& action, const QString& number)
    {
        // Choosing this action asks for the printer at once, so the answer has to be queued before
        // choose() runs.
        if (action == QLatin1String("Imprimir"))
            scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
        choose(f, action);
        auto* box = find<QLineEdit>(f, "Estu_trb");
        box->setFocus(Qt::OtherFocusReason);
        // A second opening in the same test finds the former number in the box; without clearing
        // it, the new digits would be mixed with the old ones.
        box->clear();
        type(f, QStringLiteral("Estu_trb"), number);
        // Leaving the box is part of the step: the tests look at the loaded request as soon as
        // this helper returns.
        key(f, Qt::Key_Tab);
        pump();
    }
    // Messages the form is to show must be queued with scriptedUi().expect() before this call. The
    // check afterwards fails the test if a queued message never appeared, so a refusal that stays
    // silent is noticed.
    void accept(FrmREST* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // An empty code selects the entry for no model.
    static void chooseModel(FrmREST* f, const QString& code) { Sele_cbx(find<QComboBox>(f, "Mres_cbx"), code); }
    static Sheet* values(FrmREST* f) { return Sheet::of(find<QTableWidget>(f, "Para_hoj")); }
    // Types a value into the parameter's row (1-based) and leaves the cell.
    void value(FrmREST* f, int row, const QString& text)
    {
        // The parameters sit on the third tab; it has to be in front before the grid can take the
        // focus and the keys.
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(2);
        auto* grid = find<QTableWidget>(f, "Para_hoj");
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row - 1, 4);
        // Empties the cell first, so the typed text replaces a stored value instead of being added
        // to it.
        key(f, Qt::Key_Delete);
        type(f, QStringLiteral("Para_hoj"), text);
        // Moving to another row is what ends the edit. Row 1 moves on to the second row and every
        // other row moves to the first, so the target always differs from the cell just typed. Row
        // 1 thus needs a model with at least two parameters.
        grid->setCurrentCell(row == 1 ? 1 : 0, 4);
    }
    // The rich result of practice row r (0-based), typed in the editor and filed by leaving it.
    void practiceResult(FrmREST* f, int r, const QString& text)
    {
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
        auto* grid = find<QTableWidget>(f, "Estu_hoj");
        grid->setFocus(Qt::OtherFocusReason);
        // The current row decides which practice the editor belongs to, so it is set before any
        // typing.
        grid->setCurrentCell(r, 1);
        auto* editor = find<QTextEdit>(f, "Deta_trb_prac");
        editor->setFocus(Qt::OtherFocusReason);
        // With everything selected, the first key typed replaces the former result.
        editor->selectAll();
        type(f, QStringLiteral("Deta_trb_prac"), text);
        // Taking the focus from the editor files the text under its practice; accepting straight
        // from the editor would test another path.
        grid->setFocus(Qt::OtherFocusReason);
        pump();
    }
    // "code=value" of the request's stored values.
    QStringList stored() const
    {
        QStringList out;
        // The parameter is the first column selected and the model the second, so they are swapped
        // when joined: para 0003 of model 0001 reads "0001/0003=". Rows are ordered by parameter
        // alone.
        for (Recordset rs = Abre_rst(QStringLiteral("select para_esr, mres_esr, text_esr from [ESTUDIOS_RESU] where "
                                                    "estu_rgt = %1 order by para_esr")
                                         .arg(request));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(1) + QLatin1Char('/') + rs.text(0) + QLatin1Char('=') + rs.text(2);
        return out;
    }
    // The practices' plain results, "sequence=text" ("~" for Null).
    QStringList practiceResults() const
    {
        QStringList out;
        // Read from the table because the form's editor does not show a plain result that has no
        // rich one; only here can a test see that such a text survived.
        for (Recordset rs = Abre_rst(QStringLiteral("select secu_esp, resu_esp, resu_esp_rtfs is not null from "
                                                    "[ESTUDIOS_PRAC] where estu_rgt = %1 order by secu_esp")
                                         .arg(request));
             rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(0) + QLatin1Char('=') + (rs.isNull(1) ? QStringLiteral("~") : rs.text(1));
        return out;
    }
    // "name=value" in the order of the grid. Names are used instead of codes, so a renumbered
    // model shows up as a changed order.
    static QStringList shownValues(FrmREST* f)
    {
        QStringList out;
        for (int r = 1; r <= values(f)->lines(); ++r)
            out << values(f)->text(r, 3) + QLatin1Char('=') + values(f)->text(r, 4);
        return out;
    }

    // Returns void because ASSERT requires it. A failed statement marks the test as failed but
    // ends only this helper, so the test body goes on.
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

    // Row ids generated by the database. The SQL uses request as estu_rgt; it is not the number
    // typed in the form.
    int patient = 0, professional = 0, request = 0;
};

// Covers one good number and three that cannot be worked on. Each bad one must give its own
// message and leave the data area disabled, even though a valid request was open just before.
TEST_F(StudyResults, ARequestOpensByItsNumberAndEveryOtherNumberIsTold)
{
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    // The typed 123 comes back padded to the stored eight digits.
    EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text(), QStringLiteral("00000123"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(find<QLineEdit>(f, "Prof_trb")->text(), QStringLiteral("P1"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_prf")->text(), QStringLiteral("ALVAREZ"));
    EXPECT_EQ(find<QLineEdit>(f, "Fech_trb")->text(), QStringLiteral("10/03/2031"));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Paci_cbx")).text(), QStringLiteral("1001"));
    auto* practices = find<QTableWidget>(f, "Estu_hoj");
    ASSERT_EQ(practices->rowCount(), 2);
    EXPECT_EQ(practices->item(1, 2)->text(), QStringLiteral("UREMIA"));
    // No model chosen: no item selected and no parameters.
    EXPECT_EQ(find<QComboBox>(f, "Mres_cbx")->currentIndex(), -1);
    EXPECT_EQ(values(f)->lines(), 0);

    struct Case {
        const char* name;
        const char* number;
        const char* message;
        bool kept; // the number stays in the box
    } const cases[] = {
        {"no such request", "999", "Ítem Inexistente !!", true},
        {"a cancelled request", "124", "Ítem Anulado !!", true},
        {"a request without its detail", "125", "Orden de Estudio Inexistente !!", false},
    };
    fixture::studyRequest({.number = QStringLiteral("00000124"),
                           .patient = patient,
                           .professional = professional,
                           .practices = {"P1"},
                           .cancelled = true});
    fixture::studyRequest({.number = QStringLiteral("00000125"), .patient = patient, .professional = professional});
    // Removes only the detail row. The main row stays, so the number is found but the request
    // cannot be opened, which is a different case from an unknown number.
    run(QStringLiteral("delete from [ESTUDIOS_DETA] where estu_rgt = (select estu_rgt from [ESTUDIOS_PRIN] "
                       "where estu_est = '00000125')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before the number is typed, since the message appears while the box is being
        // left, inside openRequest.
        scriptedUi().expect(QString::fromUtf8(c.message));
        openRequest(f, QStringLiteral("Abrir"), QLatin1String(c.number));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_FALSE(f->Datos()->isEnabled());
        // Emptiness must be the opposite of kept: for 999 the number stays so it can be corrected,
        // for 125 the box must be blank.
        EXPECT_EQ(find<QLineEdit>(f, "Estu_trb")->text().isEmpty(), !c.kept);
    }
    // The practices of a cancelled request are shown while nothing can be entered.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("124"));
    // Request 124 was made with one practice and 123 with two, so a count of 1 shows that the grid
    // was filled anew and does not still hold the first request.
    EXPECT_EQ(practices->rowCount(), 1);
}

TEST_F(StudyResults, ValuesAreEnteredPerModelAndReadBack)
{
    fixture::studyValue(request, QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("DURA"));
    // The value alone is not enough for the form to show it: the detail row must also name 0002 as
    // the request's model.
    run(QStringLiteral("update [ESTUDIOS_DETA] set mres_esd = '0002' where estu_rgt = %1").arg(request));
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    EXPECT_EQ(shownValues(f), (QStringList{"CONSISTENCIA=DURA"}));
    chooseModel(f, Model);
    // Switching models lists the new model's parameters in order, blank because nothing is stored
    // for them. DURA belongs to 0002 and must not appear under any of them.
    EXPECT_EQ(shownValues(f), (QStringList{"COLOR=", "ASPECTO=", "DENSIDAD="}));
    // Lower case, an accent, an apostrophe and two trailing blanks in one value. It must be stored
    // as ÁMBAR D'ORO: in capitals including the accented letter, with the blanks gone and the SQL
    // intact.
    value(f, 1, QStringLiteral("ámbar d'oro  "));
    value(f, 3, QStringLiteral("1020"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Sin hallazgos"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Only the chosen model's values stay; the apostrophe is stored as typed, the blanks cut.
    EXPECT_EQ(stored(), (QStringList{"0001/0001=ÁMBAR D'ORO", "0001/0003=1020"}));
    // The save moves the request to the new model and records the user with the general result,
    // all in the single detail row.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select mres_esd || '|' || resu_esd || '|' || usua_esd_resu from "
                                      "[ESTUDIOS_DETA] where estu_rgt = %1")
                           .arg(request)),
              QStringLiteral("0001|Sin hallazgos|ADMIN"));
    // An accepted save also leaves a line in the work log with the request number, the patient's
    // number and the name.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select deta_trb from [TRABAJOS_PRIN] where acci_trb = 'Abrir'")),
              QStringLiteral("00000123 - 1001  GÓMEZ, ANA"));

    openRequest(f, QStringLiteral("Ver"), QStringLiteral("123"));
    EXPECT_EQ(shownValues(f), (QStringList{"COLOR=ÁMBAR D'ORO", "ASPECTO=", "DENSIDAD=1020"}));
    EXPECT_EQ(plainText(find<QTextEdit>(f, "Deta_trb")), QStringLiteral("Sin hallazgos"));
    // Another model and back: the values stored, not those typed meanwhile.
    chooseModel(f, QStringLiteral("0002"));
    EXPECT_EQ(shownValues(f), (QStringList{"CONSISTENCIA="}));
    chooseModel(f, Model);
    EXPECT_EQ(shownValues(f), (QStringList{"COLOR=ÁMBAR D'ORO", "ASPECTO=", "DENSIDAD=1020"}));

    // "<NINGUNO>" removes every value and the model.
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, QString());
    EXPECT_EQ(values(f)->lines(), 0);
    accept(f);
    EXPECT_EQ(stored(), QStringList());
    // coalesce turns Null into "~", so this tells a model that was removed from one stored as an
    // empty text.
    EXPECT_EQ(
        Rspt_sql(
            QStringLiteral("select coalesce(mres_esd, '~') from [ESTUDIOS_DETA] where estu_rgt = %1").arg(request)),
        QStringLiteral("~"));
}

// The user and date on the detail row belong to the results, not to the act of saving. Accepting
// an unchanged request must leave them alone, while a change of a value, of the general result or
// of the model renews them.
TEST_F(StudyResults, ASaveThatChangesNoResultKeepsWhoEnteredThemAndWhen)
{
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, Model);
    value(f, 1, QStringLiteral("AMBAR"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Sin hallazgos"));
    // This first save gives the request a model, a value and a general result, so that the first
    // case below has something it can leave unchanged.
    accept(f);
    ASSERT_TRUE(f->atRest());
    // Cut down to the day, so the comparison does not depend on the minute of the save.
    const QString stamp = QStringLiteral("select usua_esd_resu || ' ' || to_char(fech_esd_resu, 'YYYY-MM-DD') from "
                                         "[ESTUDIOS_DETA] where estu_rgt = %1")
                              .arg(request);
    const QString today = Rspt_sql(QStringLiteral("select to_char(current_date, 'YYYY-MM-DD')"));
    // The cases run in order on one request and each starts from what the last one saved. Typing
    // 1020 counts as a change only because DENSIDAD is still blank at that point; a case repeated
    // later would change nothing.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool restamped;
    } const cases[] = {
        {"nothing changed", [] {}, false},
        {"a value", [&] { value(f, 3, QStringLiteral("1020")); }, true},
        {"the general result",
         [&] {
             find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
             find<QTextEdit>(f, "Deta_trb")->setFocus(Qt::OtherFocusReason);
             type(f, QStringLiteral("Deta_trb"), QStringLiteral(" en la muestra"));
         },
         true},
        {"the model", [&] { chooseModel(f, QStringLiteral("0002")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entered earlier by another user.
        run(QStringLiteral("update [ESTUDIOS_DETA] set usua_esd_resu = 'OTRO', fech_esd_resu = '2026-01-02 10:15' "
                           "where estu_rgt = %1")
                .arg(request));
        openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
        c.change();
        accept(f);
        EXPECT_TRUE(f->atRest());
        // An unchanged save must still show OTRO and the old day; any other must show the current
        // user and today.
        EXPECT_EQ(Rspt_sql(stamp), c.restamped ? QStringLiteral("ADMIN ") + today : QStringLiteral("OTRO 2026-01-02"));
    }
}

// A practice has two columns, the plain resu_esp and the rich resu_esp_rtfs. The form shows the
// rich one and writes both, while the protocol writes the plain one alone. The test keeps the two
// writers from erasing each other.
TEST_F(StudyResults, APracticeResultIsSavedPlainAndRichWhileUntouchedPracticesKeepTheirs)
{
    // The protocol wrote a plain result alone: it shows nothing here and is kept.
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'GLUCOSA:90' where estu_rgt = %1 and secu_esp = 1")
            .arg(request));
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    // An empty editor here does not mean an empty result: GLUCOSA:90 is in the table. Saving the
    // editor's content for every practice would wipe it.
    EXPECT_EQ(plainText(find<QTextEdit>(f, "Deta_trb_prac")), QString());
    // Grid row 1 is the practice with sequence 2.
    practiceResult(f, 1, QStringLiteral("Urea normal, sin cambios"));
    accept(f);
    EXPECT_EQ(practiceResults(), (QStringList{"1=GLUCOSA:90", "2=Urea normal, sin cambios"}));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_esp_resu from [ESTUDIOS_PRAC] where estu_rgt = %1 and secu_esp = 2")
                           .arg(request)),
              QStringLiteral("ADMIN"));

    // The protocol copies its results into practice 2 behind the rich result: a save that does
    // not touch practice 2 leaves the copy.
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'UREA:30' where estu_rgt = %1 and secu_esp = 2")
            .arg(request));
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    find<QTabWidget>(f, "Detalle")->setCurrentIndex(0);
    type(f, QStringLiteral("Deta_trb"), QStringLiteral("Informe"));
    accept(f);
    // Only the general result was typed, so neither practice counts as changed and the plain text
    // UREA:30 is not replaced by the older text shown in the editor.
    EXPECT_EQ(practiceResults(), (QStringList{"1=GLUCOSA:90", "2=UREA:30"}));

    // Opened again, the rich text shows as it was written, accents and all.
    openRequest(f, QStringLiteral("Ver"), QStringLiteral("123"));
    auto* grid = find<QTableWidget>(f, "Estu_hoj");
    grid->setCurrentCell(1, 1);
    // The plain column now says UREA:30, so this text can only come from the rich column, which
    // the protocol's copy left as it was.
    EXPECT_EQ(plainText(find<QTextEdit>(f, "Deta_trb_prac")), QStringLiteral("Urea normal, sin cambios"));
}

// The protocol save and a second results window write the same request. What another writer
// stored after this form read the request is never overwritten.
TEST_F(StudyResults, AResultStoredElsewhereSinceTheOpeningIsNeverOverwritten)
{
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    practiceResult(f, 0, QStringLiteral("Glucemia 90"));
    practiceResult(f, 1, QStringLiteral("Uremia 30"));
    // Gives both practices a stored result, so the steps below change known texts instead of
    // filling empty ones.
    accept(f);
    ASSERT_EQ(practiceResults(), (QStringList{"1=Glucemia 90", "2=Uremia 30"}));

    // The user edits practice 2 only; meanwhile the protocol rewrites practice 1.
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    practiceResult(f, 1, QStringLiteral("Uremia 35"));
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'GLUCOSA:95' where estu_rgt = %1 and secu_esp = 1")
            .arg(request));
    // Taken after the protocol's write and before the save, so the difference computed below
    // contains only what the form itself wrote. Taken any earlier, practice 1 would be listed as
    // well.
    const ResultsSeen before = Resu_vis(request);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(practiceResults(), (QStringList{"1=GLUCOSA:95", "2=Uremia 35"}));
    // Sequence 2 alone: practice 1 was left untouched, not rewritten with the same text.
    EXPECT_EQ(Resu_cmb(before), (QList<int>{2}));

    // The user edits practice 1 while another writer changes it: the whole save is refused.
    const QString refusal = QStringLiteral("Los Resultados del Estudio Fueron Modificados por Otro Usuario Mientras se "
                                           "Editaban, Vuelva a Abrirlo !!");
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, Model);
    value(f, 1, QStringLiteral("ámbar"));
    // The user now has two changes pending, a model value that conflicts with nobody and a
    // practice that will conflict. The refusal has to hold back both.
    practiceResult(f, 0, QStringLiteral("Glucemia 100"));
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'GLUCOSA:99' where estu_rgt = %1 and secu_esp = 1")
            .arg(request));
    scriptedUi().expect(refusal);
    accept(f);
    // A refused save does not bring the form to rest; the action stays so that the user can see
    // what was typed.
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(practiceResults(), (QStringList{"1=GLUCOSA:99", "2=Uremia 35"}));
    // The COLOR value was free of conflict, yet it is not stored either: the save goes in whole or
    // not at all.
    EXPECT_EQ(stored(), QStringList());

    // Another results window saved the request's own results meanwhile: refused as well.
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, Model);
    value(f, 2, QStringLiteral("claro"));
    // The other window stores COLOR while the user typed ASPECTO. Different parameters still
    // conflict, because the model's values are replaced as a set and saving CLARO would have
    // removed ROJO.
    fixture::studyValue(request, Model, QStringLiteral("0001"), QStringLiteral("ROJO"));
    scriptedUi().expect(refusal);
    accept(f);
    EXPECT_EQ(stored(), (QStringList{"0001/0001=ROJO"}));
}

// Another workstation renumbers the model while its values are typed: none is filed under a code
// that now names another parameter, and the form keeps what was typed.
TEST_F(StudyResults, AModelRenumberedWhileItsValuesAreTypedRefusesTheSave)
{
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, Model);
    // Typed while COLOR still has the code 0001.
    value(f, 1, QStringLiteral("ámbar"));
    // DENSIDAD goes first and takes the code COLOR had.
    QList<ModelParameter> rows = Mres_par(Model);
    ASSERT_EQ(rows.size(), 3);
    // The order decides the new codes: DENSIDAD becomes 0001, COLOR 0002 and ASPECTO 0003. Filing
    // the typed value under 0001 would now give COLOR's text to DENSIDAD.
    rows[0].order = QStringLiteral("2");
    rows[1].order = QStringLiteral("3");
    rows[2].order = QStringLiteral("1");
    ASSERT_TRUE(Mres_grb(Model, rows));
    scriptedUi().expect(QStringLiteral("Los Parámetros del Modelo de Resultado Fueron Modificados por Otro Usuario "
                                       "Mientras se Editaban, Vuelva a Abrir el Estudio !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    // The grid still shows the order it was loaded with, and the typed value is there to be
    // copied.
    EXPECT_EQ(shownValues(f), (QStringList{"COLOR=ÁMBAR", "ASPECTO=", "DENSIDAD="}));
    EXPECT_EQ(stored(), QStringList());

    // Opened again, the value goes under the code its parameter has now.
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, Model);
    EXPECT_EQ(shownValues(f), (QStringList{"DENSIDAD=", "COLOR=", "ASPECTO="}));
    // Row 2 is COLOR after the renumbering, so the value ends under 0002 in the check below.
    value(f, 2, QStringLiteral("ámbar"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(), (QStringList{"0001/0002=ÁMBAR"}));
}

// The rule by itself, without form or database. If the practice reads the same in both snapshots,
// it may be written. If it differs, it is kept when the user did not touch it and the save is
// refused when the user did.
TEST(PracticeWrites, APracticeIsWrittenOnlyAsItWasReadAndAConflictOfTheUsersOwnIsRefused)
{
    ResultsSeen seen;
    seen.practices = {{1, "a"}, {2, "b"}};
    ResultsSeen now;
    // Against what was seen, practice 1 is equal, practice 2 differs only in case, which counts as
    // a change, and practice 3 is new. Practice 4 is in neither snapshot, and an edit of it is
    // refused too.
    now.practices = {{1, "a"}, {2, "B"}, {3, "c"}};
    struct Case {
        int sequence;
        // Whether the user edited this practice in the form.
        bool changedHere;
        PracticeWrite expected;
    } const cases[] = {
        {1, false, PracticeWrite::Write}, {1, true, PracticeWrite::Write}, {2, false, PracticeWrite::Keep},
        {2, true, PracticeWrite::Refuse}, {3, false, PracticeWrite::Keep}, {3, true, PracticeWrite::Refuse},
        {4, true, PracticeWrite::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prac_per(seen, now, c.sequence, c.changedHere), c.expected) << c.sequence << c.changedHere;
}

TEST(StudyResultsRefusal, AValueOrAPathLongerThanItsColumnIsRefusedBeforeWriting)
{
    // Qualified because the test fixture above has the same name and would be found first.
    velmor::StudyResults r;
    r.values = {{"0001", "COLOR", QString(255, QLatin1Char('A'))}};
    // An empty text means there is nothing to refuse. Exactly 255 characters still pass; the next
    // value, with 256, does not, and the message names the parameter rather than its code.
    EXPECT_EQ(Resu_ref(r), QString());
    r.values.append({"0002", "ASPECTO", QString(256, QLatin1Char('A'))});
    EXPECT_EQ(Resu_ref(r), QStringLiteral("El Valor del Parámetro ASPECTO no Puede Tener Más de 255 Caracteres !!"));
    // The long value is taken out so that the path is the only thing left to refuse.
    r.values.removeLast();
    // The slash plus 255 letters makes 256 characters, one too many. The message gives the image's
    // slot number, 3.
    r.images = {{3, QStringLiteral("/") + QString(255, QLatin1Char('a')), {}, QByteArray("x")}};
    EXPECT_EQ(Resu_ref(r), QStringLiteral("La Ruta de la Imagen 3 no Puede Tener Más de 255 Caracteres !!"));
}

// The protocol's side of the same rule: its copy of the results goes only into the practices it
// holds, and never over a result stored after it read the request.
TEST_F(StudyResults, TheProtocolsCopyTouchesItsOwnPracticesAndNothingStoredSinceItRead)
{
    // P1 is now in the request twice, as sequences 1 and 3. The copy goes by practice code, so
    // both rows must receive it.
    run(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp) values (%1, 3, 'P1')").arg(request));
    // Practice 2 has a result of its own and is not among the protocol's practices; it has to come
    // through unchanged.
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'INFORME', resu_esp_rtfs = '<p>INFORME</p>' "
                       "where estu_rgt = %1 and secu_esp = 2")
            .arg(request));
    ResultsSeen seen = Resu_vis(request);
    const QList<ProtocolLine> lines{{"P1", "GLUCEMIA", "90"}, {"P1", "HEMOGLOBINA", "13"}};
    QString why;
    ASSERT_TRUE(Prot_prc(seen, {"P1"}, lines, &why));
    // Every line of the copy begins with its line break, so the text itself starts with one. The
    // line's practice code is not part of it.
    const QString copy = QStringLiteral("\r\nGLUCEMIA:90\r\nHEMOGLOBINA:13");
    EXPECT_EQ(practiceResults(), (QStringList{"1=" + copy, "2=INFORME", "3=" + copy}));

    // The results form writes practice 3 after the protocol read the request: refused, unwritten.
    seen = Resu_vis(request);
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'OTRO' where estu_rgt = %1 and secu_esp = 3")
            .arg(request));
    // Only practice 3 changed since the snapshot, but practice 1 must not get the 95 either. The
    // check below finds the former copy still in it.
    EXPECT_FALSE(Prot_prc(seen, {"P1"}, {{"P1", "GLUCEMIA", "95"}}, &why));
    EXPECT_EQ(why, QStringLiteral("Los Resultados del Estudio Fueron Modificados por Otro Usuario Mientras se "
                                  "Editaban, Vuelva a Abrirlo !!"));
    EXPECT_EQ(practiceResults(), (QStringList{"1=" + copy, "2=INFORME", "3=OTRO"}));
}

// Removal follows what the form saw at the opening. Unlike a save, a practice changed meanwhile
// does not refuse the operation; it is skipped and the rest is removed.
TEST_F(StudyResults, RemovingClearsTheResultsSeenAndKeepsTheModel)
{
    run(QStringLiteral("update [ESTUDIOS_DETA] set mres_esd = '0001', resu_esd = 'GENERAL' where estu_rgt = %1")
            .arg(request));
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'VISTO' where estu_rgt = %1").arg(request));
    fixture::studyValue(request, Model, QStringLiteral("0001"), QStringLiteral("ROJO"));
    // The bytes are bound as a parameter instead of being written into the SQL text. They do not
    // form an image on purpose: removing a row must not depend on being able to show it.
    Grab_prm(QStringLiteral("insert into [ESTUDIOS_IMAG] (estu_rgt, secu_esi, imag_esi) values ($1, 5, $2)"),
             {request, QByteArray("no es una imagen")});
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Eliminar"), QStringLiteral("123"));
    EXPECT_FALSE(f->Datos()->isEnabled());
    // The protocol rewrites practice 2 after the opening: it stays.
    run(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = 'NUEVO' where estu_rgt = %1 and secu_esp = 2")
            .arg(request));
    accept(f);
    // Practice 1 still held VISTO, as seen, and becomes Null. Practice 2 no longer did and keeps
    // NUEVO.
    EXPECT_EQ(practiceResults(), (QStringList{"1=~", "2=NUEVO"}));
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [ESTUDIOS_IMAG] where estu_rgt = %1").arg(request)),
              QStringLiteral("0"));
    // The model stays on the request and only the general result goes to Null, hence 0001 followed
    // by "~".
    EXPECT_EQ(Rspt_sql(QStringLiteral("select mres_esd || coalesce(resu_esd, '~') from [ESTUDIOS_DETA] "
                                      "where estu_rgt = %1")
                           .arg(request)),
              QStringLiteral("0001~"));

    // Removing the results of a number that names no request is not confirmed.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    openRequest(f, QStringLiteral("Eliminar"), QStringLiteral("999"));
    // The same message is due a second time: once on leaving the number and again on accepting,
    // which must not act on the request opened before.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    // The detail row of request 123 still has its model, so the failed removal did not fall on it.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [ESTUDIOS_DETA] where mres_esd = '0001'")),
              QStringLiteral("1"));
    // No line in the work log for a removal that did not happen.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where deta_trb like '00000999%'")),
              QStringLiteral("0"));
}

TEST_F(StudyResults, ImagesKeepTheirSlotAndAStoredOneKeepsItsBytesPathAndName)
{
    // Must load as an image, because the test later expects slot 5 to hold a picture.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    // The test creates no file at this path, so the picture of slot 5 can only come from the
    // stored bytes, and a save that read the file again would lose it.
    Grab_prm(QStringLiteral("insert into [ESTUDIOS_IMAG] (estu_rgt, secu_esi, arch_esi, nomb_esi, imag_esi) "
                            "values ($1, 5, '/tmp/x/placa.png', 'placa.png', $2)"),
             {request, png});
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("eco.png"));
    {
        // The inner block closes the file, so its bytes are written out before the form reads it.
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    EXPECT_FALSE(find<QLabel>(f, "Imag_trb(5)")->pixmap().isNull());
    EXPECT_TRUE(find<QLabel>(f, "Imag_trb(1)")->pixmap().isNull());
    // The answer to the file dialog, queued before the double click that opens it.
    scriptedSeams().expect(QStringLiteral("open"), chosen);
    QTest::mouseDClick(find<QLabel>(f, "Imag_trb(2)"), Qt::LeftButton);
    EXPECT_EQ(find<QGroupBox>(f, "Imag_frm_ampl")->title(), QStringLiteral("Ampliación (") + chosen + ")");
    accept(f);
    // One entry per image as slot:name:same bytes. The new image stays in slot 2, where it was
    // chosen, instead of being moved up to slot 1, and takes the file's name without its folder;
    // comparing in hexadecimal shows that neither image was altered.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(secu_esi || ':' || coalesce(nomb_esi, '~') || ':' "
                                      "|| (encode(imag_esi, 'hex') = '%1')::text, ',' order by secu_esi) "
                                      "from [ESTUDIOS_IMAG] where estu_rgt = %2")
                           .arg(QString::fromLatin1(png.toHex()))
                           .arg(request)),
              QStringLiteral("2:eco.png:true,5:placa.png:true"));
}

// ---- printing

class ResultPrinting : public StudyResults {
protected:
    // Prepares a request that is ready to print: the professional's flag is on, a model is set and
    // two of its three parameters have values. ASPECTO is left without one so that a blank can be
    // checked on paper.
    void SetUp() override
    {
        StudyResults::SetUp();
        deliver("FrmREST");
        run(QStringLiteral("update [PROFESIO_PRIN] set impr_prf_estu = 1"));
        run(QStringLiteral("update [ESTUDIOS_DETA] set mres_esd = '0001', deta_esd = 'AYUNO' where estu_rgt = %1")
                .arg(request));
        fixture::studyValue(request, Model, QStringLiteral("0001"), QStringLiteral("AMARILLO"));
        fixture::studyValue(request, Model, QStringLiteral("0003"), QStringLiteral("1020"));
        // The day before the patient's birthday. The age on the sheet must be 51, where
        // subtracting the years alone would give 52.
        scriptedSeams().fixedNow = QDateTime(QDate(2032, 5, 31), QTime(10, 0));
        // Runs while the template is being filled and keeps the workbook as bytes, since the
        // reference is good only during the call. The sheet and the target are noted at the same
        // moment because the target is put back afterwards.
        registerTemplateStep(QStringLiteral("ZERN"), [this](workbook::Workbook& b) {
            books.append(b.saveBytes().value_or(QByteArray()));
            sheets.append(plantilla().sheet);
            targets.append(currentTarget().kind);
        });
        // These hooks take the place of the screen, the printer and the converter, so a test
        // prints nothing. The last one just copies the workbook into the output folder and returns
        // its path.
        outputHooks().show = [](const QString&, QString*) { return true; };
        outputHooks().print = [](const QString&, const QString&, int, QString*) { return true; };
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& out, QString*) {
            QDir().mkpath(out);
            const QString target = out + QStringLiteral("/") + QFileInfo(input).fileName();
            // QFile::copy does not overwrite, so a file left by an earlier print has to go first.
            QFile::remove(target);
            QFile::copy(input, target);
            return target;
        };
    }
    void TearDown() override
    {
        // The step captured this fixture, so it is replaced by an empty one before the object is
        // destroyed; a later print would otherwise call into it.
        registerTemplateStep(QStringLiteral("ZERN"), {});
        StudyResults::TearDown();
    }
    // Reads the data sheet, the second of the book. The book index counts from 0 and the row from
    // 1. An index past the end gives empty bytes, so the load check reports it instead of the test
    // crashing.
    QStringList row(int book, int r, int columns) const
    {
        workbook::Workbook b;
        EXPECT_TRUE(b.loadBytes(books.value(book)));
        return rowTexts(b.sheet(2), r, columns);
    }

    // The three lists grow together, one entry per print, so the same index refers to the same
    // print.
    QList<QByteArray> books;
    QList<int> sheets;
    QList<OutputTarget::Kind> targets;
};

TEST_F(ResultPrinting, TheRequestThePatientAndTheModelsValuesFillTheDataSheet)
{
    // A patient with every column of the sheet's patient row, the remarks last.
    const int cover = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OSDE")});
    fixture::plan(cover, QStringLiteral("210"));
    fixture::planName(cover, QStringLiteral("210"), QStringLiteral("PLAN ORO"));
    run(QStringLiteral("insert into [TIPODOCU_PRIN] (tdoc_tdc, nomb_tdc) values ('DU', 'DOCUMENTO ÚNICO')"));
    run(QStringLiteral("insert into [ESTCIVIL_PRIN] (esta_civ, nomb_civ) values ('C', 'CASADO/A')"));
    run(QStringLiteral("update [PACIENTE_PRIN] set obra_rgt = %1, plan_pac = '210', afil_pac = 'A-77', tdoc_pac = "
                       "'DU', ndoc_pac = 20123456 where paci_rgt = %2")
            .arg(cover)
            .arg(patient));
    fixture::patientDetail(patient, {.sex = QStringLiteral("F"),
                                     .state = QStringLiteral("C"),
                                     .occupation = QStringLiteral("DOCENTE"),
                                     .firstVisit = QDate(2030, 4, 2)});
    run(QStringLiteral("update [PACIENTE_DETA] set dire_pad = 'SAN MARTIN 10', cpos_pad = '5500', loca_pad = "
                       "'MENDOZA', pcia_pad = 'M', mail_pad = 'ana@correo.ar', tele_pad = '4251234', cont_pad = "
                       "'JUAN', obse_pad = 'ALÉRGICA' where paci_rgt = %1")
            .arg(patient));
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Imprimir"), QStringLiteral("123"));
    EXPECT_FALSE(f->Datos()->isEnabled());
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Protocolo !!"));
    accept(f);
    ASSERT_EQ(books.size(), 1);
    EXPECT_EQ(sheets[0], 1);
    // Shown on the screen, and the printer the user chose is the target again afterwards.
    EXPECT_EQ(targets[0], OutputTarget::Kind::Screen);
    EXPECT_EQ(currentTarget().kind, OutputTarget::Kind::Printer);
    // Eleven columns are read and the last is left out of the comparison. AYUNO in the tenth is
    // the detail text set in SetUp.
    EXPECT_EQ(row(0, 2, 11).mid(0, 10),
              (QStringList{"00000123", "10/03/2031 09:05:00", "P1", "ALVAREZ", "ADMIN", "ADMIN", "", "", "", "AYUNO"}));
    // One column more than the remarks is read, and it must be empty: the patient's row ends
    // there.
    EXPECT_EQ(row(0, 4, 26), (QStringList{"1001",
                                          "GÓMEZ, ANA",
                                          "02/04/2030",
                                          "SAN MARTIN 10",
                                          "5500",
                                          "MENDOZA",
                                          "M",
                                          "ana@correo.ar",
                                          "4251234",
                                          "JUAN",
                                          "OS1",
                                          "OSDE",
                                          "210",
                                          "PLAN ORO",
                                          "A-77",
                                          "DU",
                                          "DOCUMENTO ÚNICO",
                                          "20123456",
                                          "01/06/1980",
                                          "51",
                                          "F",
                                          "C",
                                          "CASADO/A",
                                          "DOCENTE",
                                          "ALÉRGICA",
                                          ""}));
    workbook::Workbook b;
    ASSERT_TRUE(b.loadBytes(books[0]));
    // Column 20 is the age. The texts compared above would read 51 for a text cell as well, so its
    // kind is checked apart.
    EXPECT_EQ(b.sheet(2)->value(4, 20).kind(), workbook::Value::Kind::Number);
    EXPECT_EQ(row(0, 10, 3), (QStringList{"0001", "COLOR", "AMARILLO"}));
    // A parameter without a value still gets its row, with code and name, so those after it keep
    // their places from row 10 on.
    EXPECT_EQ(row(0, 11, 3), (QStringList{"0002", "ASPECTO", ""}));
    EXPECT_EQ(row(0, 12, 3), (QStringList{"0003", "DENSIDAD", "1020"}));
}

TEST_F(ResultPrinting, ThePrintedSheetLeavesBlankWhatTheRequestDoesNotHold)
{
    // The conversion needs LibreOffice, and a machine without it fails this test instead of
    // passing over it.
    ASSERT_TRUE(Office::available())
        << "LibreOffice (soffice) no está instalado en este puesto: scripts/setup lo instala.";
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Imprimir"), QStringLiteral("123"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Protocolo !!"));
    accept(f);
    ASSERT_EQ(books.size(), 1);
    QTemporaryDir dir;
    QFile book(dir.filePath(QStringLiteral("resultados.xlsx")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write(books[0]);
    // Closed before converting, so the file on disk is complete when it is read.
    book.close();
    QString error;
    // Called directly, not through the hook set in SetUp, which would merely copy the file.
    const QString csv =
        Office::convert(book.fileName(), Office::Kind::Csv, dir.filePath(QStringLiteral("csv")), &error);
    ASSERT_FALSE(csv.isEmpty()) << error.toStdString();
    QFile out(csv);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 20);
    // The print sheet's rows 11 on: a parameter without a value, and the slots below the model's
    // last parameter, print empty, never as a zero a reader could take for a result.
    EXPECT_EQ(lines[10].trimmed(), QStringLiteral("COLOR,AMARILLO"));
    EXPECT_EQ(lines[11].trimmed(), QStringLiteral("ASPECTO,"));
    EXPECT_EQ(lines[12].trimmed(), QStringLiteral("DENSIDAD,1020"));
    // Lines count from 0, so these are the sheet's rows 14 to 20. A lone comma is two empty cells;
    // a zero in the value column would read ",0".
    for (int r = 13; r < 20; ++r)
        EXPECT_EQ(lines[r].trimmed(), QStringLiteral(",")) << "fila " << r + 1;
}

// Three saves that must not print: the user cancels the message, the professional's flag is off,
// or the request has no model. No book may have been captured after any of them.
TEST_F(ResultPrinting, ASavePrintsOnlyWithAModelAndTheProfessionalsFlag)
{
    FrmREST* f = openForm();
    ASSERT_TRUE(f);
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Protocolo !!"), Answer::Cancel);
    accept(f);
    EXPECT_TRUE(books.isEmpty());

    // With the flag off no message is queued, since the form is not supposed to ask.
    run(QStringLiteral("update [PROFESIO_PRIN] set impr_prf_estu = 0"));
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    accept(f);
    run(QStringLiteral("update [PROFESIO_PRIN] set impr_prf_estu = 1"));
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    // The flag is on again, so the missing model is the only thing that keeps this save from
    // printing.
    chooseModel(f, QString());
    accept(f);
    EXPECT_TRUE(books.isEmpty());

    // A model with a template of its own prints through it.
    workbook::Workbook own = workbook::Workbook::blank();
    // A second sheet is added because the data go to sheet 2 of whatever template is used.
    ASSERT_TRUE(own.copySheet(1));
    // The name marks this template, so the book that is printed can be recognised below.
    ASSERT_TRUE(own.sheet(1)->rename(QStringLiteral("Propia")));
    Grab_prm(QStringLiteral("update [MODEREST_PRIN] set xlts_mre = $1 where mres_mre = '0002'"),
             {own.saveBytes().value_or(QByteArray())});
    openRequest(f, QStringLiteral("Abrir"), QStringLiteral("123"));
    chooseModel(f, QStringLiteral("0002"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Protocolo !!"));
    accept(f);
    ASSERT_EQ(books.size(), 1);
    workbook::Workbook printed;
    ASSERT_TRUE(printed.loadBytes(books[0]));
    EXPECT_EQ(printed.sheet(1)->name(), QStringLiteral("Propia"));
    // The data sheet is filled from the same row 10 as with the common template.
    EXPECT_EQ(row(0, 10, 2), (QStringList{"0001", "CONSISTENCIA"}));
}

} // namespace
} // namespace velmor::test
