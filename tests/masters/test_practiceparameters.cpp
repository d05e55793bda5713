// The result parameters of a practice on a small card of the test's own: a code, a name and the
// panel on a tab, read with the code and written in the card's save, against the database.
#include "fixtures.h"
#include "framework/bindings.h"
#include "framework/vocabulary.h"
#include "masters/practiceparameters.h"
#include "support/masterform.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Drives a PracticeParameters panel on a small form through selections and typed keys, and
// compares what its save leaves in the database. Entering a code loads the panel and the record;
// the save asks the panel for a refusal, stores the record and then stores the parameters under
// the same code. The fixture keeps one form per test, and its helpers count positions and rows
// from 1. The last tests call numberParameters and parametersRefusal directly on lists, without a
// form.
class FrmPARH final : public Form {
public:
    FrmPARH() : Form(QStringLiteral("FrmPARH"), QStringLiteral("PRÁCTICAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        code = rec.key(addText(Inicial_frm(), QStringLiteral("Prac_trb"), QStringLiteral("Código :")),
                       QStringLiteral("prac_pra"), QStringLiteral("Práctica"));
        name = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_pra"), Bind::Required);
        auto* tab = new QWidget(Datos());
        tab->setObjectName(QStringLiteral("Deta_tab"));
        static_cast<QFormLayout*>(Datos()->layout())->addRow(tab);
        // The panel is given a tab that already sits in the layout of Datos(), so it belongs to
        // the data part of the form like the name above it.
        params = new PracticeParameters(*this, tab);
        setRecord(rec, name);
        CodeRead read = rec.codeRead(name);
        // Fills both halves of the card when a code is read: the panel loads by the text of the
        // code box, the bound fields take their values from the row.
        read.fill = [this](const Recordset* row) {
            params->load(code->text());
            rec.read(row);
        };
        setCodeRead(read);
        resize(1100, 700);
    }
    Record rec{QStringLiteral("PRACTICA_PRIN")};
    QLineEdit* code;
    QLineEdit* name;
    PracticeParameters* params;

protected:
    // The order of the three steps matters: the panel's refusal, then the record, then the
    // parameters, which are stored under the code of that record.
    bool Grab_frm(const QString& action) override
    {
        // Asked before the base class saves, so a list that cannot be stored leaves the record
        // unwritten as well. An empty text means there is no objection.
        if (const QString why = params->refusal(); !why.isEmpty())
            return refuse(why);
        if (!Form::Grab_frm(action))
            return false;
        // Actions other than Nuevo and Abrir succeed here without saving the panel. For those two,
        // a failed save of the parameters makes the whole action fail.
        return (action != Act::Nuevo && action != Act::Abrir) || params->save(code->text());
    }
};

const QString Practice = QStringLiteral("P1");

class PracParamForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"PRACTICA_PRIN", "PRACTICA_PARA", "PRACTICA_PAAB", "PROTOCOL_PARA"});
        // The form is opened before a test stores its rows. That works because the panel is loaded
        // only when a code is read, in openPractice.
        f = open(new FrmPARH);
    }
    // A failed assertion in here returns from this helper only, so the calling test still runs on.
    void openPractice(const QString& action = QStringLiteral("Abrir"))
    {
        openRecord(f, action, "Prac_trb", Practice);
        ASSERT_TRUE(f->Datos()->isEnabled());
    }
    // A stored practice with the parameters A, B, C numbered and ordered 1 to 3.
    static void threeParameters()
    {
        fixture::practice({.code = Practice});
        // Gives 1:A:1, 2:B:2 and 3:C:3 in the notation of parameters(); the letter is counted up
        // from A with n.
        for (int n = 1; n <= 3; ++n)
            fixture::practiceParameter({Practice, n, QString(QChar(u'A' + n - 1)), n});
    }
    QTreeWidget* list() const { return f->params->Dete_lvw; }
    QTableWidget* grid() const { return f->params->Abre_hoj; }
    // The list item at the position, as a click chooses it.
    void select(int position)
    {
        // The list counts from 0, so position 3 is its item 2.
        list()->setCurrentItem(list()->topLevelItem(position - 1));
        pump();
    }
    // Types the name of the parameter at the position over what it held.
    void name(int position, const QString& text)
    {
        // The name is emptied with Delete first, because typed letters are added to what the name
        // holds. With an empty text nothing follows the Delete and the parameter stays nameless,
        // which is how the tests remove one.
        select(position);
        list()->setFocus(Qt::OtherFocusReason);
        key(f, Qt::Key_Delete);
        type(f, QStringLiteral("Dete_lvw"), text);
    }
    // Shows the part of the strip's tab (0 "General" ... 5 "Texto Inferior").
    void part(int tab)
    {
        f->params->Textos->setCurrentIndex(tab);
        pump();
    }
    // Types a value into the grid's row (1 = first) for the selected parameter.
    void value(int row, const QString& abbreviation, const QString& text)
    {
        // The grid belongs to part 1 of the strip, so that part is shown before the grid takes the
        // focus. Column 1 takes the abbreviation and column 2 the text.
        part(1);
        grid()->setFocus(Qt::OtherFocusReason);
        grid()->setCurrentCell(row - 1, 1);
        type(f, QStringLiteral("Abre_hoj"), abbreviation);
        grid()->setCurrentCell(row - 1, 2);
        type(f, QStringLiteral("Abre_hoj"), text);
        // Moves off the text cell, so the typed text does not stay in the current cell while the
        // test goes on.
        grid()->setCurrentCell(row - 1, 1);
    }
    // number:name:order of each stored parameter, by number.
    static QString parameters()
    {
        // Without the coalesce, a null order would make the whole joined entry null, and
        // string_agg would leave that parameter out unnoticed.
        return q(
            QStringLiteral("select string_agg(ppra_prc || ':' || nomb_prc || ':' || coalesce(oexh_prc::text, '-'), "
                           "',' order by ppra_prc) from [PRACTICA_PARA] where prac_prc = 'P1'"));
    }
    // number:abbreviation:text of each stored value.
    static QString values()
    {
        // Sorted by number and abbreviation, so the result does not show the order in which the
        // rows were typed or written.
        return q(QStringLiteral("select string_agg(ppra_prb || ':' || abre_prb || ':' || nomb_prb, ',' "
                                "order by ppra_prb, abre_prb) from [PRACTICA_PAAB] where prac_prb = 'P1'"));
    }

    FrmPARH* f = nullptr;
};

// A practice with nothing stored offers sixteen free positions in the list and sixteen rows in the
// grid. The two names are typed in small letters and stored in capitals, numbered and ordered 1
// and 2; the fourteen positions left nameless are not written.
TEST_F(PracParamForm, ANewPracticeNumbersAndOrdersItsFirstParametersByPosition)
{
    openPractice(QStringLiteral("Nuevo"));
    EXPECT_EQ(list()->topLevelItemCount(), 16);
    EXPECT_EQ(grid()->rowCount(), 16);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("GLUCEMIA"));
    name(1, QStringLiteral("glucosa"));
    name(2, QStringLiteral("urea"));
    // Leaves part 0 before the save, so that index 0 afterwards shows that the panel itself went
    // back to it.
    part(3);
    accept(f);
    EXPECT_EQ(parameters(), QStringLiteral("1:GLUCOSA:1,2:UREA:2"));
    // The confirmation clears the panel and shows "General" again.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(f->params->Textos->currentIndex(), 0);
    EXPECT_TRUE(f->params->Gene_frm->isVisible());
}

// Typing continues at the end of the stored A: ñbó makes AÑBÓ, and Backspace leaves AÑB. Of the 70
// letters typed next only 61 still fit, which gives the length of 64.
TEST_F(PracParamForm, TypingIntoTheListEditsTheSelectedName)
{
    fixture::practice({.code = Practice});
    fixture::practiceParameter({Practice, 1, QStringLiteral("A"), 1});
    openPractice();
    select(1);
    list()->setFocus(Qt::OtherFocusReason);
    // Letters are the name's, not a search that moves the selection; Spanish letters included.
    type(f, QStringLiteral("Dete_lvw"), QStringLiteral("ñbó"));
    key(f, Qt::Key_Backspace);
    // Ends the test here if the list is empty, since topLevelItem(0) would then be null and is
    // used without a check.
    ASSERT_GT(list()->topLevelItemCount(), 0);
    EXPECT_EQ(list()->topLevelItem(0)->text(1), QStringLiteral("AÑB"));
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    // The name stops at the width of its column.
    type(f, QStringLiteral("Dete_lvw"), QString(70, QLatin1Char('x')));
    EXPECT_EQ(list()->topLevelItem(0)->text(1).size(), 64);
}

// C holds 3, the highest stored number, and loses its name in the same save that adds D. The
// number 3 still counts in that save, so D becomes 4; its order is 4 because of its position.
TEST_F(PracParamForm, RemovingTheHighestAndAddingInOneSaveGivesTheNextNumber)
{
    threeParameters();
    openPractice();
    name(3, QString());
    name(4, QStringLiteral("D"));
    accept(f);
    EXPECT_EQ(parameters(), QStringLiteral("1:A:1,2:B:2,4:D:4"));
}

// A removed parameter's number comes back in a later save only when no protocol result was
// recorded under it (or above it): old results must not attach to the new parameter.
struct LaterNumber {
    // Used as the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // The parameter numbers under which a protocol result is stored before the card is read.
    QList<int> results;
    // One above the larger of two numbers: 2, the highest parameter left after the first save, and
    // the highest number with a result. No result gives 3, {1, 3} gives 4 and {7} gives 8.
    int expected;
};

class PracParamLaterNumber : public PracParamForm, public ::testing::WithParamInterface<LaterNumber> {};

TEST_P(PracParamLaterNumber, ANewParameterInALaterSaveGetsANumberNoResultHolds)
{
    threeParameters();
    for (int n : GetParam().results)
        fixture::protocolResult(Practice, n);
    // The first of two separate saves only removes C. Its effect is asserted before the second
    // one, because the expected numbers hold only if 1 and 2 are what is left.
    openPractice();
    name(3, QString());
    accept(f);
    ASSERT_EQ(parameters(), QStringLiteral("1:A:1,2:B:2"));

    openPractice();
    // Position 3 is free again after the new reading, so D gets the order 3 whatever number it is
    // given.
    name(3, QStringLiteral("D"));
    accept(f);
    EXPECT_EQ(parameters(), QStringLiteral("1:A:1,2:B:2,%1:D:3").arg(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, PracParamLaterNumber,
                         ::testing::Values(LaterNumber{"NoResults", {}, 3},
                                           LaterNumber{"AResultNamesTheRemovedNumber", {1, 3}, 4},
                                           LaterNumber{"AResultNamesAHigherNumber", {7}, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PracParamForm, TheBoxesEditTheSelectedParameterAndKeepWhatIsStoredExact)
{
    fixture::practice({.code = Practice});
    // The stored limit has more decimals than the list shows. Writing back the shown 1,23 would
    // lose the last two digits, which the check of minf_prc after the save would reveal.
    fixture::practiceParameter({Practice, 1, QStringLiteral("A"), 1, QStringLiteral("1.2345")});
    fixture::practiceParameter({Practice, 2, QStringLiteral("B"), 2});
    openPractice();
    // The limit is shown through its mask and written back as it was stored.
    ASSERT_GT(list()->topLevelItemCount(), 0);
    EXPECT_EQ(list()->topLevelItem(0)->text(2), QStringLiteral("1,23"));

    select(2);
    EXPECT_EQ(f->params->Oexh_trb->text(), QStringLiteral("2"));
    // The box already holds 2, so it is cleared before typing. The x that replaces it is no
    // number, and the order is stored as 0.
    f->params->Oexh_trb->clear();
    type(f, QStringLiteral("Oexh_trb"), QStringLiteral("x"));
    type(f, QStringLiteral("Abre_trb"), QStringLiteral("urea"));
    // Kept for the checks after the second reading, which fills this same box again.
    QTextEdit* women = f->params->Text_trb(6);
    ASSERT_TRUE(women);
    part(2);
    type(f, QStringLiteral("Text_trb(6)"), QStringLiteral("hasta 40 mg/dl"));
    // Return puts a line break into the text. The break, the quotes, the accent and the small
    // letters are stored as typed, unlike the abbreviation urea, which is stored as UREA.
    key(f, Qt::Key_Return);
    type(f, QStringLiteral("Text_trb(6)"), QStringLiteral("en ayunas, 'sin' café"));
    part(5);
    // A text of blanks alone is stored as null, the same as a text that was never typed.
    type(f, QStringLiteral("Text_trb(10)"), QStringLiteral("   "));
    accept(f);

    EXPECT_EQ(parameters(), QStringLiteral("1:A:1,2:B:0"));
    EXPECT_EQ(q(QStringLiteral("select minf_prc::text from [PRACTICA_PARA] where ppra_prc = 1")),
              QStringLiteral("1.2345"));
    // The two coalesce calls make a null readable; without them one null column would turn the
    // whole joined string into null.
    EXPECT_EQ(q(QStringLiteral("select abre_prc || '|' || nrmf_prc || '|' || coalesce(text_prc_infe, 'NULL') "
                               "|| '|' || coalesce(nrmm_prc, 'NULL') from [PRACTICA_PARA] where ppra_prc = 2")),
              QStringLiteral("UREA|hasta 40 mg/dl\nen ayunas, 'sin' café|NULL|NULL"));

    // Read again, "O.Exh." 0 sorts first, and the boxes show the first parameter as typed.
    openPractice();
    ASSERT_GT(list()->topLevelItemCount(), 0);
    EXPECT_EQ(list()->topLevelItem(0)->text(1), QStringLiteral("B"));
    EXPECT_EQ(women->toPlainText(), QStringLiteral("hasta 40 mg/dl\nen ayunas, 'sin' café"));
    // With B sorted first by its order 0, position 2 is now A, which has no such text. The box
    // must be emptied and must not keep the text of B.
    select(2);
    EXPECT_TRUE(women->toPlainText().isEmpty());
}

// One stored value and sixteen free rows make the 17. B has no number yet when its value is typed,
// so the save has to number the parameters before it can write the value under 2.
TEST_F(PracParamForm, ValuesAreWrittenUnderTheNumberOfTheirParameterEvenANewOne)
{
    fixture::practice({.code = Practice});
    fixture::practiceParameter({Practice, 1, QStringLiteral("A"), 1});
    fixture::parameterValue(Practice, 1, QStringLiteral("P"), QStringLiteral("POSITIVO"));
    openPractice();
    ASSERT_EQ(grid()->rowCount(), 17);

    name(2, QStringLiteral("B"));
    // Row 2 is the first free one, below the stored P. B is still selected from the naming, so the
    // value is B's; the blank at the end of the text is not stored.
    value(2, QStringLiteral("n"), QStringLiteral("negativo "));
    // Clicking A shows its values and the free rows only.
    select(1);
    // The grid counts from 0 here: row 0 holds the P of A, row 1 the new N of B, and row 2 is
    // still free.
    EXPECT_FALSE(grid()->isRowHidden(0));
    EXPECT_TRUE(grid()->isRowHidden(1));
    EXPECT_FALSE(grid()->isRowHidden(2));
    // Typed with A selected, so it joins the values of A. It comes before P in the expected text
    // because values() sorts by abbreviation.
    value(3, QStringLiteral("d"), QStringLiteral("dudoso"));
    accept(f);
    EXPECT_EQ(parameters(), QStringLiteral("1:A:1,2:B:2"));
    EXPECT_EQ(values(), QStringLiteral("1:D:DUDOSO,1:P:POSITIVO,2:N:NEGATIVO"));
}

// Two stored values are taken away through different cells: N through its abbreviation, P through
// its text.
TEST_F(PracParamForm, DeleteInTheAbbreviationFreesTheRowAndDeleteInTheTextDropsIt)
{
    fixture::practice({.code = Practice});
    fixture::practiceParameter({Practice, 1, QStringLiteral("A"), 1});
    fixture::parameterValue(Practice, 1, QStringLiteral("N"), QStringLiteral("NEGATIVO"));
    fixture::parameterValue(Practice, 1, QStringLiteral("P"), QStringLiteral("POSITIVO"));
    openPractice();
    part(1);
    grid()->setFocus(Qt::OtherFocusReason);
    grid()->setCurrentCell(0, 1);
    key(f, Qt::Key_Delete);
    // Delete in column 1 empties columns 0 and 2 as well, so nothing of the value stays in the
    // row.
    EXPECT_TRUE(grid()->item(0, 0)->text().isEmpty());
    EXPECT_TRUE(grid()->item(0, 2)->text().isEmpty());
    // Here the abbreviation P stays in its cell, yet a row without a text is not stored.
    grid()->setCurrentCell(1, 2);
    key(f, Qt::Key_Delete);
    accept(f);
    // With no rows string_agg gives null. A null and an empty QString compare as equal, so either
    // form of "nothing" passes.
    EXPECT_EQ(values(), QString());
}

// B keeps its number 2 after A is gone: the numbers of stored parameters are not closed up, since
// values are stored under them.
TEST_F(PracParamForm, ANamelessParameterIsRemovedWithItsValues)
{
    fixture::practice({.code = Practice});
    fixture::practiceParameter({Practice, 1, QStringLiteral("A"), 1});
    fixture::practiceParameter({Practice, 2, QStringLiteral("B"), 2});
    fixture::parameterValue(Practice, 1, QStringLiteral("N"), QStringLiteral("NEGATIVO"));
    fixture::parameterValue(Practice, 2, QStringLiteral("P"), QStringLiteral("POSITIVO"));
    openPractice();
    name(1, QString());
    // A value typed for a parameter never named goes too.
    select(5);
    // Rows 1 and 2 hold the two stored values, so row 3 is the first free one. Position 5 has no
    // name, and the value typed for it is dropped with it.
    value(3, QStringLiteral("x"), QStringLiteral("perdido"));
    accept(f);
    EXPECT_EQ(parameters(), QStringLiteral("2:B:2"));
    EXPECT_EQ(values(), QStringLiteral("2:P:POSITIVO"));
}

// What cannot be stored is refused before anything is written, and the card keeps its action.
struct Refusal {
    const char* name;
    // Takes the base fixture, because PracParamRefusal is built on this struct and is declared
    // only after it. The functions cast the reference down to it.
    std::function<void(PracParamForm&)> edit;
    const char* message;
};

// The using declarations make the protected helpers public, so that the edit functions, which are
// no members, can call them. Their cast is valid because each test of this suite is an object
// derived from this class.
class PracParamRefusal : public PracParamForm, public ::testing::WithParamInterface<Refusal> {
public:
    using PracParamForm::name;
    using PracParamForm::select;
    using PracParamForm::value;
    // The tab is the index of the part that holds the control; it is shown before anything is
    // typed into it.
    void typeInto(int tab, const char* control, const QString& text)
    {
        part(tab);
        type(f, QLatin1String(control), text);
    }
};

TEST_P(PracParamRefusal, NothingIsWritten)
{
    fixture::practice({.code = Practice});
    fixture::practiceParameter({Practice, 1, QStringLiteral("A"), 1});
    fixture::parameterValue(Practice, 1, QStringLiteral("N"), QStringLiteral("NEGATIVO"));
    openPractice();
    // Leaves B at position 2 selected, and the edits start from there. B is an unsaved change that
    // a partly done save would show in parameters().
    name(2, QStringLiteral("B"));
    GetParam().edit(*this);
    scriptedUi().expect(QString::fromUtf8(GetParam().message));
    accept(f);
    // The form stays under Abrir with its edits, and the stored rows are those of the beginning,
    // because the refusal comes before the record and the panel are saved.
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(parameters(), QStringLiteral("1:A:1"));
    EXPECT_EQ(values(), QStringLiteral("1:N:NEGATIVO"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PracParamRefusal,
                         ::testing::Values(Refusal{"RepeatedAbbreviation",
                                                   [](PracParamForm& t) {
                                                       auto& r = static_cast<PracParamRefusal&>(t);
                                                       // Chooses A in place of B, so the new n meets the
                                                       // stored N of the same parameter. Small and capital
                                                       // letters count as the same abbreviation.
                                                       r.select(1);
                                                       r.value(2, QStringLiteral("n"), QStringLiteral("NULO"));
                                                   },
                                                   "Abreviatura N Repetida en A !!"},
                                           // The same abbreviation in another parameter's list is no repetition, yet
                                           // the display order beyond a small number refuses the save.
                                           Refusal{"OrderOutOfRange",
                                                   [](PracParamForm& t) {
                                                       auto& r = static_cast<PracParamRefusal&>(t);
                                                       r.value(2, QStringLiteral("n"), QStringLiteral("NULO"));
                                                       r.typeInto(0, "Oexh_trb", QStringLiteral("9E9"));
                                                   },
                                                   "O.Exh. de B Está Fuera de Rango !!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what the save decides from the lists alone ----

ResultParameter parameter(int number, const QString& name, const QString& order = QString(),
                          const QString& abbreviation = QString())
{
    // The order is handed over as text, so a case can give one that is no number or is out of
    // range.
    ResultParameter p;
    p.number = number;
    p.name = name;
    p.order = order;
    p.abbreviation = abbreviation;
    return p;
}

// New numbers start above the larger of the given highest and the greatest number in the list. A
// highest of 7 gives 8; a list that holds 4 with a highest of 2 gives 5. A name of blanks counts
// as none, and its number stays 0.
TEST(PracParamNumbers, NewNamedParametersNumberAboveTheHighestAndTheListsOwn)
{
    struct Case {
        const char* what;
        QList<ResultParameter> list;
        int highest;
        QList<int> expected;
    };
    const Case cases[] = {
        {"first parameters", {parameter(0, "A"), parameter(0, "B"), parameter(0, "")}, 0, {1, 2, 0}},
        {"removed highest", {parameter(1, "A"), parameter(3, ""), parameter(0, "D")}, 3, {1, 3, 4}},
        {"above a result", {parameter(1, "A"), parameter(0, "B")}, 7, {1, 8}},
        // Numbers given by a save that was undone are not given again.
        {"after an undone save", {parameter(1, "A"), parameter(4, "B"), parameter(0, "C")}, 2, {1, 4, 5}},
        {"blank name", {parameter(0, "   ")}, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // numberParameters changes the list it is given, so it works on a copy of the constant
        // case.
        QList<ResultParameter> list = c.list;
        numberParameters(list, c.highest);
        QList<int> numbers;
        for (const ResultParameter& p : list)
            numbers << p.number;
        EXPECT_EQ(numbers, c.expected);
    }
}

TEST(PracParamRules, WhatCannotBeStoredIsNamed)
{
    struct Case {
        const char* what;
        QList<ResultParameter> list;
        QList<ParameterValue> values;
        // Empty when the lists can be stored.
        const char* refusal;
    };
    // A already has a number and B is still new with 0, so the rules are checked on both kinds
    // together.
    const QList<ResultParameter> ab{parameter(1, "A"), parameter(0, "B")};
    // Each length case is one above its limit: 65 for 64, 33 for 32 and 4 for 3. Abbreviations are
    // compared without regard to case or blanks at the end, so "N" and "n " clash. A value without
    // a text does not clash, a nameless parameter is checked neither for repetition nor for its
    // order, and an order that is no number is accepted.
    const Case cases[] = {
        {"fits", ab, {{1, "N", "NEGATIVO"}, {2, "N", "NULO"}, {0, "N", "LIBRE"}}, ""},
        {"repeated", ab, {{1, "N", "NEGATIVO"}, {1, "n ", "NULO"}}, "Abreviatura N Repetida en A !!"},
        {"repeated without text", ab, {{1, "N", "NEGATIVO"}, {1, "N", " "}}, ""},
        {"repeated in a removed parameter", {parameter(1, ""), parameter(2, "B")}, {{1, "N", "X"}, {1, "N", "Y"}}, ""},
        {"name", {parameter(0, QString(65, QLatin1Char('A')))}, {}, "Nombre no Puede Tener Más de 64 Caracteres !!"},
        {"short name",
         {parameter(0, "A", "", QString(33, QLatin1Char('S')))},
         {},
         "Nomb. Abrev. de A no Puede Tener Más de 32 Caracteres !!"},
        {"order no number", {parameter(0, "A", "X")}, {}, ""},
        {"order too low", {parameter(0, "A", "-9E9")}, {}, "O.Exh. de A Está Fuera de Rango !!"},
        {"order of a removed parameter", {parameter(0, "", "9E9")}, {}, ""},
        {"abbreviation", ab, {{2, "ABCD", "X"}}, "Abreviatura ABCD no Puede Tener Más de 3 Caracteres !!"},
        {"text", ab, {{2, "T", QString(65, QLatin1Char('X'))}}, "Texto de T no Puede Tener Más de 64 Caracteres !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parametersRefusal(c.list, c.values), QString::fromUtf8(c.refusal));
    }
}

} // namespace
} // namespace velmor::test
