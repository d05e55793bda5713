// Field rows of the vocabulary on a tab page, dates typed in text boxes bound to a record and in date
// boxes.
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "support/formtest.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace velmor;
using namespace velmor::test;

namespace {

// A card whose fields are rows of a grid on a tab page.
class FrmFECH final : public Form {
public:
    FrmFECH() : Form(QStringLiteral("FrmFECH"), QStringLiteral("FECHAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        rec.key(addCode(QStringLiteral("Paci_frm"), QStringLiteral("Paci_trb")), QStringLiteral("paci_pac"),
                QStringLiteral("Paciente"));
        auto* tabs = Grid(Datos()).add<QTabWidget>(QStringLiteral("Principal"), 0, 0);
        page = Page_add(tabs, QStringLiteral("Deta_tab"), QStringLiteral("&Detalle"));
        Grid grid(page);
        // The braces are row, column, row span and column span, so the name takes the whole first
        // row above the two fields of row 1.
        nomb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pac"), {0, 0, 1, 2}, Bind::Required);
        alta = grid.field<QLineEdit>(rec, QStringLiteral("Fech_trb_alta"), QStringLiteral("Desde"),
                                     QStringLiteral("fech_pac_alta"), {1, 0});
        ndoc = grid.field<QLineEdit>(rec, QStringLiteral("Ndoc_trb"), QStringLiteral("Documento"),
                                     QStringLiteral("ndoc_pac"), {1, 1});
        setRecord(rec, nomb);
        // Made on the page but kept out of its layout, so showing the page does not bring it into
        // view.
        regi = Hide_box(page, QStringLiteral("Regi_trb"));
        // Unlike the fields above, this one is given neither the record nor a column, so the time
        // is not stored with the card.
        hora = Hora_box(grid.field<QLineEdit>(QStringLiteral("Hora_trb"), QStringLiteral("Hora"), {2, 0}));
    }
    Record rec{QStringLiteral("PACIENTE_PRIN")};
    QLineEdit* regi;
    QWidget* page;
    QLineEdit *nomb, *alta, *ndoc, *hora;
};

// Two date boxes made by the form.
class FrmCAJA final : public Form {
public:
    // Has no record: its tests look only at how the two boxes and their rows behave. Each box
    // serves as the place to move the focus to when the other is left.
    FrmCAJA() : Form(QStringLiteral("FrmCAJA"), QStringLiteral("CAJAS DE FECHA"))
    {
        Arma_bar({QStringLiteral("ABM")});
        from = addDate(Inicial_frm(), QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
        to = addDate(Inicial_frm(), QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    }
    QDateEdit* from;
    QDateEdit* to;
};

class Vocabulary : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        savedToday_ = todayProvider();
        // Fixes the day that short dates are completed from, so "5" becomes 05/03/2024 whenever
        // the tests run. The provider is global, so the old one is kept for TearDown.
        todayProvider() = [] { return QDate(2024, 3, 9); };
        // Starts each test with an empty table; the count and the queries without a where clause
        // depend on it.
        Grab_sql(QStringLiteral("delete from [PACIENTE_PRIN]"));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    void TearDown() override
    {
        todayProvider() = savedToday_;
        FormTest::TearDown();
    }
    // Leaves a new card ready to accept: code P1 is entered and the required name is filled, so
    // whatever stops the save comes from the field under test.
    FrmFECH* begin()
    {
        FrmFECH* f = open(new FrmFECH);
        choose(f, QStringLiteral("Nuevo"));
        type(f, QStringLiteral("Paci_trb"), QStringLiteral("P1"));
        key(f, Qt::Key_Return);
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("GOMEZ"));
        return f;
    }
    // Types into the date (or another) box and leaves it for the next one, as the user does.
    void leave(FrmFECH* f, const QString& text, QLineEdit* box = nullptr)
    {
        // Without a box it works on the date field. The box must not be ndoc, since the focus
        // moves there to make the field be left.
        box = box ? box : f->alta;
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        type(f, box->objectName(), text);
        // Completion and checking happen on losing the focus, so a message that is expected has to
        // be queued before leave() is called.
        f->ndoc->setFocus(Qt::TabFocusReason);
        pump();
    }
    static QString stored() { return Rspt_sql(QStringLiteral("select fech_pac_alta from [PACIENTE_PRIN]")); }

private:
    std::function<QDate()> savedToday_;
};

TEST_F(Vocabulary, FieldRowOnATabPageIsFramedPlacedAndBound)
{
    FrmFECH* f = begin();
    // The frame takes its name from the box, with trb turned into frm and the suffix kept:
    // Nomb_trb gives Nomb_frm and Fech_trb_alta gives Fech_frm_alta.
    auto* frame = f->page->findChild<QGroupBox*>(QStringLiteral("Nomb_frm"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), QStringLiteral("Nombre"));
    EXPECT_EQ(f->nomb->parentWidget(), frame);
    EXPECT_EQ(f->alta->parentWidget()->objectName(), QStringLiteral("Fech_frm_alta"));
    auto* grid = f->page->findChild<QGridLayout*>();
    ASSERT_TRUE(grid);
    int row = 0, column = 0, rows = 0, columns = 0;
    // The grid holds the frame, not the box inside it, so positions are asked for the box's
    // parent.
    grid->getItemPosition(grid->indexOf(frame), &row, &column, &rows, &columns);
    EXPECT_EQ(std::tuple(row, column, rows, columns), std::tuple(0, 0, 1, 2));
    grid->getItemPosition(grid->indexOf(f->ndoc->parentWidget()), &row, &column, &rows, &columns);
    EXPECT_EQ(std::tuple(row, column), std::tuple(1, 1));
    // The length limit comes from the database column, so it is compared with the column and not
    // with a fixed number.
    EXPECT_EQ(f->nomb->maxLength(), Long_col(QStringLiteral("PACIENTE_PRIN"), QStringLiteral("nomb_pac")));

    // The label names the field in a refusal.
    f->ndoc->setText(QStringLiteral("99999999999"));
    scriptedUi().expect(QStringLiteral("Documento Está Fuera de Rango !!"));
    choose(f, QStringLiteral("Aceptar"));
    // A refused save leaves the form in the same action, so the value can be corrected and
    // accepted again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    f->ndoc->clear();
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select nomb_pac from [PACIENTE_PRIN] where paci_pac = 'P1'")),
              QStringLiteral("GOMEZ"));
}

// A box of the form's own state is found by name and never shown, nor reached by the keyboard.
TEST_F(Vocabulary, AHiddenBoxStaysOutOfSightWhenItsPageShows)
{
    FrmFECH* f = begin();
    EXPECT_EQ(find<QLineEdit>(f, QStringLiteral("Regi_trb")), f->regi);
    EXPECT_TRUE(f->nomb->isVisible());
    EXPECT_FALSE(f->regi->isVisible());
    // -1 means the layout does not hold the box, so it takes up no cell on the page.
    EXPECT_EQ(f->page->layout()->indexOf(f->regi), -1);
    f->nomb->setFocus(Qt::TabFocusReason);
    // Checked after every Tab, because a box that took the focus for a single step would be missed
    // by looking only at the end.
    for (int i = 0; i < 6; ++i) {
        key(f, Qt::Key_Tab);
        EXPECT_FALSE(f->regi->hasFocus());
    }
}

// A labelled row follows its box: its label, and a button beside the box, go when the form hides
// the box and come back with it; a label the form hid itself stays hidden.
TEST_F(Vocabulary, ALabelledRowIsShownOnlyWithItsBox)
{
    FrmCAJA* f = open(new FrmCAJA);
    auto* rows = qobject_cast<QFormLayout*>(f->Inicial_frm()->layout());
    ASSERT_TRUE(rows);
    // The labels are looked up once, before the button is added and any row is hidden, so the
    // later checks use the same widgets.
    const QHash<QWidget*, QWidget*> labels{{f->from, rows->labelForField(f->from)},
                                           {f->to, rows->labelForField(f->to)}};
    const auto label = [&labels](QWidget* box) { return labels.value(box); };
    ASSERT_TRUE(label(f->from) && label(f->to));
    auto* beside = Beside_add<QToolButton>(f->from, QStringLiteral("Cale_acc"));
    pump();
    EXPECT_TRUE(label(f->from)->isVisible());
    EXPECT_TRUE(beside->isVisible());

    f->from->hide();
    pump();
    EXPECT_FALSE(label(f->from)->isVisible());
    EXPECT_FALSE(beside->isVisible());
    // The other row must not be affected by hiding this one.
    EXPECT_TRUE(label(f->to)->isVisible());
    f->from->show();
    pump();
    EXPECT_TRUE(label(f->from)->isVisible());
    EXPECT_TRUE(beside->isVisible());

    // The label goes first, by the form's own doing. Hiding and showing the box afterwards must
    // not bring it back.
    label(f->to)->hide();
    f->to->hide();
    f->to->show();
    pump();
    EXPECT_FALSE(label(f->to)->isVisible());
}

TEST_F(Vocabulary, TypedDateIsCompletedOnLeavingAndABadOneIsTold)
{
    // Missing parts come from the fixed day, 9 March 2024: "5" takes its month and year, "2512"
    // its year. The two-digit year 99 is read as 1999. The impossible date stays as typed, and an
    // empty box is accepted without a message.
    const struct {
        const char* typed;
        const char* shown;
        bool told;
    } cases[] = {
        {"5", "05/03/2024", false},        {"2512", "25/12/2024", false},      {"010299", "01/02/1999", false},
        {"7/1/2023", "07/01/2023", false}, {"31/02/2020", "31/02/2020", true}, {"", "", false},
    };
    FrmFECH* f = begin();
    // Ten characters are just enough for dd/mm/yyyy.
    EXPECT_EQ(f->alta->maxLength(), 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.told)
            scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        leave(f, QLatin1String(c.typed));
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->alta->text(), QLatin1String(c.shown));
        // The error colour must be there for a refused date and gone again after the next good
        // one, as the cases share one box.
        EXPECT_EQ(backColor(f->alta) == ErrorColor, c.told);
    }
}

TEST_F(Vocabulary, TypedTimeIsCompletedOnLeavingAndABadOneIsTold)
{
    // One digit is an hour and three are an hour and two minute digits, so "830" is 08:30. "2460"
    // gets its colon but is still refused, since it is no time of day.
    const struct {
        const char* typed;
        const char* shown;
        bool told;
    } cases[] = {{"8", "08:00", false},
                 {"830", "08:30", false},
                 {"2359", "23:59", false},
                 {"2460", "24:60", true},
                 {"", "", false}};
    FrmFECH* f = begin();
    // Five characters are just enough for hh:mm.
    EXPECT_EQ(f->hora->maxLength(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.told)
            scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
        leave(f, QLatin1String(c.typed), f->hora);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->hora->text(), QLatin1String(c.shown));
    }
}

TEST_F(Vocabulary, TypedDateIsStoredAsTheDateReadBackAndABadOneIsNotSaved)
{
    FrmFECH* f = begin();
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    leave(f, QStringLiteral("30/02/2024"));
    // Queued a second time because the bad date is told twice: once on leaving the box and again
    // when Aceptar is tried.
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(f->alta->text(), QStringLiteral("30/02/2024"));
    // Counting all rows shows that the whole card was held back, not just its date.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [PACIENTE_PRIN]")), QStringLiteral("0"));

    // Completed with the fixed year 2024, a leap year, so the 29th of February exists and is
    // saved.
    leave(f, QStringLiteral("2902"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select to_char(fech_pac_alta, 'YYYY-MM-DD') from [PACIENTE_PRIN]")),
              QStringLiteral("2024-02-29"));

    // Opens the saved card again, so the text checked next was read from the database and is not
    // left over from typing.
    choose(f, QStringLiteral("Abrir"));
    type(f, QStringLiteral("Paci_trb"), QStringLiteral("P1"));
    key(f, Qt::Key_Return);
    EXPECT_EQ(f->alta->text(), QStringLiteral("29/02/2024"));
    // Emptying the box and accepting must clear the saved date as well, not keep the old one.
    leave(f, QString());
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(stored(), QString());
}

} // namespace

// What is typed into a date box is the date it holds, however the focus came to it.
TEST_F(Vocabulary, DateBoxTakesTheTypedDateWhereverTheCursorWas)
{
    // Both this clock and the box's starting date are in January 2027, so "3" gives 3 January 2027
    // and "1503" gives 15 March 2027, not a date in the 2024 set up for the text boxes.
    scriptedSeams().fixedNow = QDateTime(QDate(2027, 1, 4), QTime(10, 0));
    inicio().loggedIn = true;
    auto* f = open(new FrmCAJA);
    choose(f, QStringLiteral("Nuevo"));
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"15032027", QDate(2027, 3, 15)}, {"15/03/2027", QDate(2027, 3, 15)}, {"15-03-2027", QDate(2027, 3, 15)},
        {"1503", QDate(2027, 3, 15)},     {"3", QDate(2027, 1, 3)},
    };
    for (const auto reason : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " focus " + std::to_string(int(reason)));
            // No case expects 4 January, so a pass in which the typing had no effect fails and
            // cannot succeed on the date of the one before.
            f->to->setDate(QDate(2027, 1, 4));
            // Starts from the other box, so that `to` really gains the focus, and for the given
            // reason.
            f->from->setFocus();
            pump();
            f->to->setFocus(reason);
            // A click puts its cursor where it fell: at the end of the year.
            if (reason == Qt::MouseFocusReason)
                QTest::keyClick(f->to, Qt::Key_End);
            pump();
            QTest::keyClicks(f->to, QString::fromLatin1(c.typed));
            // The date is compared only after the box has lost the focus, the moment at which the
            // typed text is read.
            f->from->setFocus();
            pump();
            EXPECT_EQ(f->to->date(), c.date);
        }
}

// A date typed digit by digit is read whole when the box is left: one that does not exist is
// refused and stays as typed, marked, and the old date is not taken for it.
TEST_F(Vocabulary, DateBoxReadsTheTypedDateWholeAndRefusesOneThatDoesNotExist)
{
    scriptedSeams().fixedNow = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
    inicio().loggedIn = true;
    auto* f = open(new FrmCAJA);
    choose(f, QStringLiteral("Nuevo"));
    const struct {
        const char* typed;
        QDate date; // invalid: refused
        const char* shown;
    } cases[] = {
        {"31022027", {}, "31/02/2027"},
        {"29022027", {}, "29/02/2027"},
        {"29022028", QDate(2028, 2, 29), "29/02/2028"},
        {"15132026", {}, "15/13/2026"},
        {"311227", QDate(2027, 12, 31), "31/12/2027"},
        {"00000000", {}, "00/00/0000"},
        {"01122026", QDate(2026, 12, 1), "01/12/2026"},
        {"1/2/2027", QDate(2027, 2, 1), "01/02/2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts back a known date before each case, which also gives a refused case something to be
        // compared with.
        f->to->setDate(QDate(2026, 12, 30));
        f->from->setFocus();
        pump();
        f->to->setFocus(Qt::TabFocusReason);
        pump();
        if (!c.date.isValid())
            scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        QTest::keyClicks(f->to, QString::fromLatin1(c.typed));
        f->from->setFocus(Qt::TabFocusReason);
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
        // After a refusal the box still holds 30 December 2026, although its text shows the date
        // that was typed.
        EXPECT_EQ(f->to->date(), c.date.isValid() ? c.date : QDate(2026, 12, 30));
        // The text is read from the editor inside the box, because date() alone cannot show a date
        // that does not exist.
        EXPECT_EQ(f->to->findChild<QLineEdit*>()->text(), QLatin1String(c.shown));
        // A good date must also clear the refusal left by the case before it.
        EXPECT_EQ(refusalOf(f->to).isEmpty(), c.date.isValid());
    }
    // Refused, the box stops the confirmation; back in it, what was typed is there to correct.
    f->to->setDate(QDate(2026, 12, 30));
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    f->to->setFocus(Qt::TabFocusReason);
    // Day and month only: the year stays 2026, so this is 31 February 2026.
    QTest::keyClicks(f->to, QStringLiteral("3102"));
    f->from->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_TRUE(Refu_frm(f, QStringLiteral("Nuevo"), 0)); // told as it was left
    // Given the current refusal count, the check does not take the earlier message as enough and
    // tells it again, so another one is queued. With 0 above, the box stopped the action without a
    // second message.
    scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
    EXPECT_TRUE(Refu_frm(f, QStringLiteral("Nuevo"), refusalCount()));
    EXPECT_TRUE(scriptedUi().allShown());
    f->to->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(f->to->findChild<QLineEdit*>()->text(), QStringLiteral("31/02/2026"));
    // On coming back, two digits replace only the day: 31/02/2026 becomes 28/02/2026, which
    // exists.
    QTest::keyClicks(f->to, QStringLiteral("28"));
    f->from->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(f->to->date(), QDate(2026, 2, 28));
    EXPECT_TRUE(refusalOf(f->to).isEmpty());
    // Once the date is good and the refusal gone, the same check no longer stops the action.
    EXPECT_FALSE(Refu_frm(f, QStringLiteral("Nuevo"), refusalCount()));
}
