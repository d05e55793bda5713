// The picking windows: the two-list window, the phrase-list window and the multi-selection value
// they write back into the calling control.
#include "core/values.h"
#include "framework/lookups.h"
#include "lookups/FrmPINT.h"
#include "lookups/FrmSELE.h"
#include "lookups/logic/pick.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace velmor;
using namespace velmor::test;

namespace {

// Joins the codes with commas as a std::string, so one comparison checks both content and order
// and a failure prints readable text.
std::string s(const QStringList& l) { return l.join(',').toStdString(); }

// Both lists must be given, because the clause depends on which is shorter. The empty code, or 0
// for numeric keys, opens each list, so the parentheses are never empty and the SQL stays valid
// even when no code is listed.
TEST(PickClause, TheShorterListIsWritten)
{
    struct Case {
        QStringList chosen, others;
        bool numeric;
        const char* clause;
    };
    // Two chosen against three others names the chosen ones; three against one names the other
    // behind "not". With nothing chosen the clause lists only the filler and takes no real row;
    // with nothing left out, "not ('')" takes every real one.
    const Case cases[] = {
        {{}, {"A", "B"}, false, "('')"},
        {{}, {"1"}, true, "(0)"},
        {{"A", "B"}, {"C", "D", "E"}, false, "('','A','B')"},
        {{"A", "B", "C"}, {"D"}, false, "not ('','D')"},
        {{"A", "B"}, {"C", "D"}, false, "not ('','C','D')"}, // a tie gives the "not" form
        {{"A", "B"}, {}, false, "not ('')"},
        {{"O'HARA"}, {"B", "C"}, false, "('','O''HARA')"},
        {{"4"}, {"5", "6"}, true, "(0,4)"},
        {{"4", "5"}, {"6"}, true, "not (0,6)"},
        // A numeric key that is no number cannot reach the statement as written.
        {{"1;drop"}, {"5", "6"}, true, "(0,1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pick::twoListClause(c.chosen, c.others, c.numeric), QString::fromUtf8(c.clause))
            << s(c.chosen) << " / " << s(c.others);
}

// tickedClause follows the same shorter-side and tie rules as the two-list window, so a value
// written by one window can be read by the other.
TEST(PickClause, TickedListWritesTheShorterSideAndSidesReadTheClause)
{
    EXPECT_EQ(pick::tickedClause({}, {"A", "B"}), "('')");
    EXPECT_EQ(pick::tickedClause({"A"}, {"B", "C"}), "('','A')");
    EXPECT_EQ(pick::tickedClause({"A", "B"}, {"C", "D"}), "not ('','C','D')");
    EXPECT_EQ(pick::tickedClause({"A", "B"}, {}), "not ('')");

    // The flag of sideSql asks for the chosen rows (true) or the rest (false), and a negated
    // clause swaps the two. So "not (0)" with false becomes "in (0)". A condition already in the
    // statement, in whatever case its "Where" is written, is extended with "and" and not given a
    // second "where".
    const QString sql = "select c as col1, n as col2 from [T]";
    EXPECT_EQ(pick::sideSql(sql, "c", "('','A')", true, "n"), sql + " where c in ('','A') order by n");
    EXPECT_EQ(pick::sideSql(sql, "c", "('','A')", false, "n"), sql + " where c not in ('','A') order by n");
    EXPECT_EQ(pick::sideSql(sql, "c", "NOT ('','A')", true, "n"), sql + " where c not in ('','A') order by n");
    EXPECT_EQ(pick::sideSql(sql + " Where x = 1", "c", "not (0)", false, "n"),
              sql + " Where x = 1 and c in (0) order by n");
    // The apostrophe is dropped so that it cannot end the SQL text, the asterisk becomes the SQL
    // wildcard, and widening puts another wildcard in front.
    EXPECT_EQ(pick::phrase("O'B*Z", true), "%OB%Z");
    EXPECT_EQ(pick::phraseSql("select 1 from [ENTIDADE_PRIN]", "k", "d", "AB", true),
              "select 1 from [ENTIDADE_PRIN] where (k like 'AB%' or d like 'AB%' or pint_ent like 'AB%')");
    // The phrase window reads only a lower-case "not (".
    EXPECT_TRUE(pick::ticks("not ('','B')", "A"));
    // In capitals the word is ignored and the codes are read as an "in" list: A is not listed, so
    // it is not ticked, while B is.
    EXPECT_FALSE(pick::ticks("NOT ('','B')", "A"));
    EXPECT_TRUE(pick::ticks("NOT ('','B')", "B"));
    // A clause is read as its codes: a code inside another's text is not chosen, and a "not (" inside
    // a code does not negate.
    EXPECT_FALSE(pick::ticks("('','B'',''A')", "A"));
    // Doubled apostrophes belong to the code, so this clause holds the empty code and the single
    // code B','A. Splitting it at the commas would wrongly find an A.
    EXPECT_TRUE(pick::ticks("('','B'',''A')", "B','A"));
    EXPECT_TRUE(pick::ticks("('','x not (y')", "x not (y"));
    EXPECT_EQ(pick::sideSql(sql, "c", "('','NOT (A')", true, "n"), sql + " where c in ('','NOT (A') order by n");
}

// The button stands for the calling control. Its Tag carries the choice from one window to the
// next, so a test can accept in one window, open a second and see the choice come back.
class PickWindow : public FormTest {
protected:
    // A control of the window by its name.
    template <class T = QTreeWidget, class W>
    static T* part(const W& window, const char* name)
    {
        // Dereferencing and taking the address again turns a raw pointer or a unique_ptr alike
        // into the plain pointer that find needs.
        return find<T>(&*window, QLatin1String(name));
    }
    void SetUp() override
    {
        FormTest::SetUp();
        // Ten provinces, "P01" to "P10", named in the reverse order of their codes.
        ASSERT_TRUE(Grab_sql("delete from [PROVINCI_PRIN]"));
        // The name counts down while the code counts up: P01 is "NOMBRE 10" and P10 is "NOMBRE
        // 01". A list sorted by name therefore starts with P10, which tells it apart from one
        // sorted by code.
        for (int i = 1; i <= 10; ++i)
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PROVINCI_PRIN] (pcia_cia, nomb_cia) values "
                                                "('P%1', 'NOMBRE %2')")
                                     .arg(i, 2, 10, QLatin1Char('0'))
                                     .arg(11 - i, 2, 10, QLatin1Char('0'))));
        // The value is the clause, then the order column between "##" marks. "not ('')" leaves no
        // code out, so each test starts with everything chosen unless it sets its own Tag.
        button.setProperty("Tag", QStringLiteral("not ('')##nomb_cia##"));
    }

    // LLevepint takes the button's value and the statement, and Carg_lst then fills the lists from
    // them. The Tag must be set before this call, or the window works from the earlier choice.
    std::unique_ptr<FrmPINT> window(const QString& sql = Provinces, const QString& layout = QString())
    {
        auto w = std::make_unique<FrmPINT>();
        w->LLevepint(&button, sql, "pcia_cia", "nomb_cia", layout);
        w->Carg_lst();
        return w;
    }
    static QStringList codes(const QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    // The old selection is cleared first, since the move buttons act on whatever is selected.
    // Codes that are not in the list are passed over.
    static void select(QTreeWidget* list, const QStringList& wanted)
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (wanted.contains(list->topLevelItem(i)->text(0)))
                list->topLevelItem(i)->setSelected(true);
    }
    QString tag() const { return button.property("Tag").toString(); }
    // A property that was never set also reads as 0 here, so a test for an untouched button has to
    // ask isValid on the property itself.
    int color() const { return button.property("BackColor").toInt(); }
    // The rows of the provinces the written value takes, as a caller filters them.
    QString taken() const
    {
        // Running the filter checks the value by the rows it takes, whichever form it has and in
        // whatever order its codes stand. Filt_sel supplies the operator too, so it follows the
        // column name directly.
        Recordset rs =
            Abre_rst("select pcia_cia from [PROVINCI_PRIN] where pcia_cia" + Filt_sel(tag()) + " order by pcia_cia");
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out.join(',');
    }

    // Static because it serves as a default argument, which cannot use a non-static member.
    static inline const QString Provinces = "select pcia_cia as col1, nomb_cia as col2 from [PROVINCI_PRIN]";
    QPushButton button{"Provincias"};
};

TEST_F(PickWindow, EverythingChosenOpensChosenAndAcceptsUnchanged)
{
    auto w = window();
    EXPECT_EQ(part(w, "Desp_lvw")->topLevelItemCount(), 0);
    EXPECT_EQ(s(codes(part(w, "Pint_lvw"))), "P10,P09,P08,P07,P06,P05,P04,P03,P02,P01")
        << "ordered by the order column";
    w->Acep_pin();
    EXPECT_EQ(tag(), "not ('')##nomb_cia##");
    EXPECT_EQ(color(), pick::AllColor);
    EXPECT_TRUE(w->isHidden());
}

TEST_F(PickWindow, MovesGiveTheClauseOfTheShorterSide)
{
    auto w = window();
    // One of ten is moved out of the chosen list. The side left out is the shorter, 1 against 9,
    // so the clause names P03 behind "not".
    select(part(w, "Pint_lvw"), {"P03"});
    part<QPushButton>(w, "Duno_pin")->click();
    EXPECT_EQ(s(codes(part(w, "Desp_lvw"))), "P03");
    w->Acep_pin();
    EXPECT_EQ(tag(), "not ('','P03')##nomb_cia##");
    EXPECT_EQ(color(), pick::SomeColor);
    EXPECT_EQ(taken(), "P01,P02,P04,P05,P06,P07,P08,P09,P10");

    // Reopened on the same button: the choice comes back; five of ten is a tie.
    auto again = window();
    EXPECT_EQ(s(codes(part(again, "Desp_lvw"))), "P03");
    // Four more join P03 on the left, giving five against five, and the tie is written in the
    // "not" form. Arma_pin returns the bare clause, without the order column that the Tag carries
    // after it.
    select(part(again, "Pint_lvw"), {"P01", "P02", "P04", "P05"});
    part<QPushButton>(again, "Duno_pin")->click();
    EXPECT_EQ(again->Arma_pin(), "not ('','P03','P01','P02','P04','P05')") << "moved rows arrive in reverse order";
    // Choosing two of ten writes those two.
    again->Dtod_pin_Click();
    EXPECT_EQ(part(again, "Pint_lvw")->topLevelItemCount(), 0);
    // Everything was just moved to the left, so bringing two back leaves 2 chosen against 8 and
    // the clause names those two. The test checks the rows taken, not the order of the codes.
    select(part(again, "Desp_lvw"), {"P07", "P08"});
    part<QPushButton>(again, "Puno_pin")->click();
    again->Acep_pin();
    EXPECT_EQ(taken(), "P07,P08");
    EXPECT_EQ(color(), pick::SomeColor);
}

TEST_F(PickWindow, SwapAllAndNone)
{
    button.setProperty("Tag", "('','P01','P02')##nomb_cia##");
    auto w = window();
    // P02 is "NOMBRE 09" and P01 is "NOMBRE 10", so P02 comes first although the value names P01
    // first.
    EXPECT_EQ(s(codes(part(w, "Pint_lvw"))), "P02,P01");
    w->Inte_pin();
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 8);
    w->Inte_pin();
    EXPECT_EQ(s(codes(part(w, "Pint_lvw"))), "P02,P01") << "swapping twice gives the first choice back";
    w->Ptod_pin_Click();
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 10);
    w->Ptod_pin_Click(); // nothing left to add: nothing happens
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 10);
    w->Dtod_pin_Click();
    EXPECT_EQ(part(w, "Desp_lvw")->topLevelItemCount(), 10);
    w->Acep_pin();
    // Nothing chosen against ten is written as the filler alone. No province has an empty code, so
    // the caller's filter takes no row.
    EXPECT_EQ(tag(), "('')##nomb_cia##");
    EXPECT_EQ(color(), pick::NoneColor);
    EXPECT_EQ(taken(), "");
}

TEST_F(PickWindow, NoRowsGiveNothingChosen)
{
    // Both lists stay empty, 0 against 0. By the tie rule that would read "not ('')", which means
    // everything, but an empty chosen list has to be written as nothing chosen.
    auto w = window(Provinces + " WHERE pcia_cia = 'X'");
    w->Acep_pin();
    EXPECT_EQ(tag(), "('')##nomb_cia##");
    EXPECT_EQ(color(), pick::NoneColor);
}

TEST_F(PickWindow, PhraseReplacesTheChoiceWithTheMatches)
{
    auto w = window();
    w->Comm_bar_ButtonClick("Buscar");
    EXPECT_FALSE(part<QGroupBox>(w, "Fras_frm")->isHidden());
    // The phrase matches from the start of the text, so "NOMBRE 0" finds the names 01 to 09 and
    // misses P01, whose name is "NOMBRE 10". The final asterisk adds nothing to such a match and
    // is gone from the box afterwards.
    part<QLineEdit>(w, "Fras_trb")->setText("NOMBRE 0*");
    w->Fras_bus();
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 9) << "NOMBRE 01 to 09";
    EXPECT_EQ(part<QLineEdit>(w, "Fras_trb")->text(), "NOMBRE 0");
    part<QLineEdit>(w, "Fras_trb")->setText("'1");
    part<QCheckBox>(w, "Ampl_trb")->setChecked(true);
    w->Fras_bus();
    EXPECT_EQ(s(codes(part(w, "Pint_lvw"))), "P10,P01") << "the apostrophe is dropped; widened matches anywhere";
    w->Acep_pin();
    EXPECT_EQ(taken(), "P01,P10");
    // The new window opens with P01 and P10 chosen from the value just accepted. A phrase without
    // matches still replaces them, so the choice becomes empty and does not stay as it was.
    w = window();
    part<QLineEdit>(w, "Fras_trb")->setText("ZZZ");
    w->Fras_bus();
    w->Acep_pin();
    EXPECT_EQ(tag(), "('')##nomb_cia##");
    EXPECT_EQ(color(), pick::NoneColor);
}

TEST_F(PickWindow, NumericKeysWriteNumbers)
{
    ASSERT_TRUE(Grab_sql("delete from [MERCADOS_PRIN]"));
    // The database assigns the numeric keys, so they are read back on insertion and the expected
    // value is built from them.
    QStringList keys;
    for (const char* name : {"ESTE", "NORTE", "OESTE", "SUR"})
        keys << Rspt_sql(QStringLiteral("insert into [MERCADOS_PRIN] (merc_mer, nomb_mer) values ('%1', '%2') "
                                        "returning merc_rgt")
                             .arg(QString(QLatin1Char(name[0])), QLatin1String(name)));
    button.setProperty("Tag", "not ('')##nomb_mer##");
    auto w = std::make_unique<FrmPINT>();
    w->LLevepint(&button, "select merc_rgt as col1, nomb_mer as col2 from [MERCADOS_PRIN]", "merc_rgt", "nomb_mer",
                 "|<Mercado" + QString(40, ' '));
    EXPECT_TRUE(w->numericKeys());
    // The Tag held "not ('')", but an empty text cannot be compared with a numeric key. The window
    // turns it into the numeric form as soon as LLevepint has run, before a row is loaded.
    EXPECT_EQ(part<QLineEdit>(w, "Pint_pin")->text(), "not (0)");
    w->Carg_lst();
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 4);
    select(part(w, "Pint_lvw"), {keys[1]});
    part<QPushButton>(w, "Duno_pin")->click();
    w->Acep_pin();
    // One key left out of four gives the "not" form, with 0 as the filler and the key written
    // without quotes.
    EXPECT_EQ(tag(), "not (0," + keys[1] + ")##nomb_mer##");
}

TEST_F(PickWindow, ClosingLeavesTheCallerAsItWasAndStopStopsTheLoading)
{
    button.setProperty("Tag", "('','P01')##nomb_cia##");
    {
        // The inner block destroys the window before the button is checked, so neither the move,
        // the close nor the destruction may write to it. Only acceptance does.
        auto w = window();
        w->Ptod_pin_Click();
        EXPECT_TRUE(w->Cier_frm(CloseReason::User));
    }
    EXPECT_EQ(tag(), "('','P01')##nomb_cia##");
    // An invalid property shows that no colour was ever written, which color() could not tell from
    // a 0.
    EXPECT_FALSE(button.property("BackColor").isValid());

    // "Detener" while the first list loads: it keeps what was read and the other stays empty; a
    // close meanwhile is refused.
    auto w = std::make_unique<FrmPINT>();
    w->LLevepint(&button, Provinces, "pcia_cia", "nomb_cia", QString());
    int rows = 0;
    // The signal arrives in the middle of Carg_lst, which lets the test act while the loading is
    // still running. The window is the context object, so the connection ends with it.
    QObject::connect(part(w, "Desp_lvw")->model(), &QAbstractItemModel::rowsInserted, w.get(), [&] {
        // Rows arrive one per signal, so the third signal means three rows. The count is not
        // reset, so the second loading goes on from 4 and does not press "Detener" again.
        if (++rows == 3) {
            // The message has to be announced before Cier_frm is called, because the refusal shows
            // it at once.
            scriptedUi().expect("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!");
            EXPECT_FALSE(w->Cier_frm(CloseReason::User));
            w->Comm_bar()->action("Detener")->trigger();
        }
    });
    w->Carg_lst();
    EXPECT_EQ(part(w, "Desp_lvw")->topLevelItemCount(), 3);
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 0);
    // The next loading is not stopped by that request, and works from the rows shown: none chosen.
    w->Carg_lst();
    // The stopped loading left the chosen list empty. That now counts as the choice, so all ten
    // rows, P01 included, load on the left.
    EXPECT_EQ(part(w, "Desp_lvw")->topLevelItemCount(), 10);
    EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 0);
}

TEST_F(PickWindow, OpenedModalThroughTheFramework)
{
    // A failed ASSERT inside the lambda leaves only the lambda, and the lambda might not be called
    // at all. The flag proves that its steps ran to the end.
    bool worked = false;
    // The callback plays the user while the dialog is modal, so it must be in place before
    // Pint_lst opens the window.
    scriptedSeams().duringModal = [&](QDialog* dialog) {
        auto* w = dialog->findChild<FrmPINT*>();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->title().startsWith("PINTADO"));
        dialog->show();
        // Events have to be processed after the show, since the lists are filled only then.
        // Without this the selection below would find no rows.
        pump();
        EXPECT_EQ(part(w, "Pint_lvw")->topLevelItemCount(), 10) << "the lists are read once the window shows";
        select(part(w, "Pint_lvw"), {"P05"});
        part<QPushButton>(w, "Duno_pin")->click();
        w->Comm_bar()->action("Aceptar")->trigger();
        pump();
        EXPECT_FALSE(dialog->isVisible());
        worked = true;
    };
    scriptedSeams().expect("modal", "1");
    Pint_lst(&button, Provinces, "pcia_cia", "nomb_cia", QString());
    EXPECT_TRUE(worked);
    EXPECT_EQ(tag(), "not ('','P05')##nomb_cia##");
}

// Runs the phrase-list window on the same provinces and button. Here one list holds all the rows,
// and the check marks carry the choice that the other window shows by splitting rows between two
// lists.
class PhraseList : public PickWindow {
protected:
    std::unique_ptr<FrmSELE> list(const QString& sql = Provinces)
    {
        auto w = std::make_unique<FrmSELE>();
        w->LLevepint(&button, sql, "pcia_cia", "nomb_cia", QString());
        w->Carg_lst();
        return w;
    }
    static QStringList ticked(FrmSELE& w)
    {
        QStringList out;
        for (int i = 0; i < part(&w, "Sele_lvw")->topLevelItemCount(); ++i)
            if (part(&w, "Sele_lvw")->topLevelItem(i)->checkState(0) == Qt::Checked)
                out << part(&w, "Sele_lvw")->topLevelItem(i)->text(0);
        return out;
    }
    // Sets every row and not just the named ones, so the ticks afterwards are exactly these codes,
    // and an empty list unticks everything.
    static void tick(FrmSELE& w, const QStringList& codes)
    {
        for (int i = 0; i < part(&w, "Sele_lvw")->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = part(&w, "Sele_lvw")->topLevelItem(i);
            row->setCheckState(0, codes.contains(row->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
};

TEST_F(PhraseList, TicksFollowTheValueAndAcceptanceWritesTheShorterSide)
{
    auto w = list();
    EXPECT_EQ(ticked(*w).size(), 10);
    w->Acep_pin();
    EXPECT_EQ(tag(), "not ('')##nomb_cia##");
    EXPECT_EQ(color(), pick::AllColor);

    w = list();
    // Four ticked against six is written as a plain list of the four, and the next window ticks
    // them again from that value.
    tick(*w, {"P01", "P02", "P03", "P04"});
    w->Acep_pin();
    EXPECT_EQ(taken(), "P01,P02,P03,P04");
    EXPECT_EQ(color(), pick::SomeColor);

    w = list();
    EXPECT_EQ(s(ticked(*w)), "P04,P03,P02,P01") << "in list order";
    w->Comm_bar_ButtonClick("Intercambiar");
    EXPECT_EQ(ticked(*w).size(), 6);
    // Five of ten is a tie, so the five unticked codes are written behind "not", in list order
    // from P10 down to P06.
    tick(*w, {"P01", "P02", "P03", "P04", "P05"});
    w->Acep_pin();
    EXPECT_EQ(tag(), "not ('','P10','P09','P08','P07','P06')##nomb_cia##");

    w = list();
    tick(*w, {});
    w->Acep_pin();
    EXPECT_EQ(tag(), "('')##nomb_cia##");
    EXPECT_EQ(color(), pick::NoneColor);

    // The two windows differ here: this one ignores the capital NOT and ticks P01, while the
    // statements of the two-list window treat it as a negation.
    button.setProperty("Tag", "NOT ('','P01')##nomb_cia##");
    w = list();
    EXPECT_EQ(s(ticked(*w)), "P01") << "capitals read as an \"in\" clause";
}

// Codes that hold the marks of a value ("##", "not (" in either case) are chosen as codes by both
// windows, kept and left out, and the caller's filter takes the same rows.
TEST_F(PhraseList, CodesHoldingTheMarksOfAValueAreChosenAsCodes)
{
    ASSERT_TRUE(Grab_sql("delete from [CARPETAS_PRIN] where nomb_cpt = 'MARCAS'"));
    const QStringList all{"G##H", "NOT (A", "not (b", "OBRA"};
    for (const QString& code : all)
        ASSERT_TRUE(Grab_sql("insert into [CARPETAS_PRIN] (carp_cpt, nomb_cpt) values ('" + code + "', 'MARCAS')"));
    const QString sql = "select carp_cpt as col1, nomb_cpt as col2 from [CARPETAS_PRIN] where nomb_cpt = 'MARCAS'";
    const auto sorted = [](QStringList l) {
        l.sort();
        return s(l);
    };
    // Filters as a caller would, with the condition added to the statement's own "where". Sorting
    // both sides keeps the list order out of the comparison.
    const auto filtered = [&] {
        QStringList out;
        for (Recordset rs = Abre_rst(sql + " and carp_cpt" + Filt_sel(tag())); !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return sorted(out);
    };
    for (const QString& code : QStringList{"G##H", "NOT (A", "not (b"}) {
        QStringList others = all;
        others.removeAll(code);
        for (const bool kept : {true, false}) {
            // The value names one code of four, either as the only one chosen or as the only one
            // left out. It is the shorter side both times, so accepting without a change must give
            // back the same text. In "('','G##H')##carp_cpt##" the marks inside the quotes must
            // not be taken for the end of the clause.
            const QString value = (kept ? "('','" : "not ('','") + code + "')##carp_cpt##";
            const std::string chosen = kept ? s({code}) : sorted(others);
            SCOPED_TRACE(value.toStdString());
            button.setProperty("Tag", value);
            auto two = std::make_unique<FrmPINT>();
            two->LLevepint(&button, sql, "carp_cpt", "nomb_cpt", QString());
            two->Carg_lst();
            EXPECT_EQ(sorted(codes(part(two, "Pint_lvw"))), chosen);
            two->Acep_pin();
            EXPECT_EQ(tag(), value);
            EXPECT_EQ(filtered(), chosen);

            auto one = list(sql);
            EXPECT_EQ(sorted(ticked(*one)), chosen);
            one->Acep_pin();
            EXPECT_EQ(tag(), value);
        }
    }
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(PhraseList, PhraseAddsToTheChoiceAndKeysTick)
{
    button.setProperty("Tag", "('','P01')##nomb_cia##");
    auto w = list();
    // The phrase matches the name of P09, which is ticked beside P01. In the two-list window the
    // same search would have replaced P01.
    part<QLineEdit>(w, "Fras_trb")->setText("NOMBRE 02");
    w->Fras_bus();
    EXPECT_EQ(s(ticked(*w)), "P09,P01");
    // This phrase matches by code: only P10 begins with "P1".
    part<QLineEdit>(w, "Fras_trb")->setText("P1");
    w->Fras_bus();
    EXPECT_EQ(s(ticked(*w)), "P10,P09,P01");
    part(w, "Sele_lvw")->clearSelection();
    ASSERT_GT(part(w, "Sele_lvw")->topLevelItemCount(), 1);
    part(w, "Sele_lvw")->topLevelItem(0)->setSelected(true);
    part(w, "Sele_lvw")->setFocus();
    QTest::keyClick(part(w, "Sele_lvw"), Qt::Key_Delete);
    EXPECT_EQ(s(ticked(*w)), "P09,P01");
    // Row 0 is still selected from before, so Insert ticks P10 again along with P09, which already
    // had its tick.
    part(w, "Sele_lvw")->topLevelItem(1)->setSelected(true);
    QTest::keyClick(part(w, "Sele_lvw"), Qt::Key_Insert);
    EXPECT_EQ(s(ticked(*w)), "P10,P09,P01");
}

TEST_F(PhraseList, ALongListAsksEveryTenThousandRows)
{
    // Generates the rows in the query itself, with codes padded to five digits, so no table has to
    // be filled with 25000 rows.
    const QString many = "select lpad(g::text, 5, '0') as col1, 'N' || g as col2 from generate_series(1, 25000) g";
    button.setProperty("Tag", "('')##col1##");
    // 25000 rows pass the ten-thousand mark twice, at 10000 and 20000, so two answers are needed
    // to load them all.
    scriptedUi().expect("Es una Nómina muy Extensa, Desea Continuar ??", Answer::Ok);
    scriptedUi().expect("Es una Nómina muy Extensa, Desea Continuar ??", Answer::Ok);
    auto w = list(many);
    EXPECT_EQ(part(w, "Sele_lvw")->topLevelItemCount(), 25000);
    // Cancelling at the first question ends the loading but keeps the 10000 rows already read.
    scriptedUi().expect("Es una Nómina muy Extensa, Desea Continuar ??", Answer::Cancel);
    w = list(many);
    EXPECT_EQ(part(w, "Sele_lvw")->topLevelItemCount(), 10000);
}

} // namespace
