// The command bar and the pure rules of the form framework.
#include "core/literals.h"
#include "core/params.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "support/casenames.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// Builds command bars on a form and follows their buttons through the form's states, then checks
// the small rules the forms rely on. Arma_bar turns a template word or a list of captions into
// positions, each one action shared by the bar and the menu; setting an action, starting and
// stopping a run, and clearing the form then switch those actions on and off. Positions count from
// 1 and a separator takes one too, so the lists of a case are read at i - 1. The last tests need
// no form: grants, access levels, capitals, titles, colours and twips.
struct BarCase {
    QStringList captions;
    QStringList words; // "" for a separator
    QList<bool> enabled;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.captions.join(QLatin1Char(' ')).toStdString(); }

class BarBuild : public testing::TestWithParam<BarCase> {};

TEST_P(BarBuild, ButtonsMenuItemsAndEnabling)
{
    const BarCase& c = GetParam();
    Form form(QStringLiteral("FrmTEST"), QStringLiteral("PRUEBA"));
    // The size is set before the height is read, so the growth is measured from a known 200
    // pixels.
    form.resize(400, 200);
    const int before = form.height();
    form.Arma_bar(c.captions);
    CommandBar* bar = form.Comm_bar();
    // Both counts must hold before the loop, which indexes the case's words and the menu's actions
    // by the bar's positions.
    ASSERT_EQ(bar->count(), c.words.size());
    ASSERT_EQ(form.Comm_men()->actions().size(), c.words.size());
    for (int i = 1; i <= bar->count(); ++i) {
        EXPECT_EQ(bar->word(i), c.words[i - 1]) << i;
        EXPECT_EQ(bar->isSeparator(i), c.words[i - 1].isEmpty()) << i;
        // A separator's value in the enabled list only keeps the positions in step; it is not
        // compared.
        if (!bar->isSeparator(i)) {
            EXPECT_EQ(bar->isEnabled(i), c.enabled[i - 1]) << i;
            EXPECT_EQ(bar->item(i)->toolTip(), c.words[i - 1]);
            EXPECT_EQ(form.Comm_men()->actions().at(i - 1), bar->item(i)); // one action, two views
        }
    }
    // A bar adds its own height to the form, 285 twips or 19 pixels, so 200 becomes 219; a form
    // without captions keeps its size.
    EXPECT_EQ(form.height(), c.captions.isEmpty() ? before : before + twipsToPx(285));
}

// At rest the buttons that need something under way start disabled: Aceptar waits for an action
// and Detener for a run. Words are the captions without their "&", so "Ace&ptar" is found as
// Aceptar.
INSTANTIATE_TEST_SUITE_P(Templates, BarBuild,
                         testing::Values(BarCase{{"ABM"},
                                                 {"Nuevo", "Abrir", "Ver", "", "Anular", "Eliminar", "", "Aceptar"},
                                                 {true, true, true, false, true, true, false, false}},
                                         BarCase{{"VIG"},
                                                 {"Ver", "Imprimir", "Guardar", "Publicar", "Enviar", "", "Detener"},
                                                 {true, true, true, true, true, false, false}},
                                         BarCase{
                                             {"&Ver", "|", "Ace&ptar"}, {"Ver", "", "Aceptar"}, {true, false, false}},
                                         BarCase{{"Aceptar"}, {"Aceptar"}, {false}}, BarCase{{}, {}, {}}),
                         velmor::test::ReadableName());

// A bar declared by words takes each word's caption from the one table; an accelerator already
// taken on the bar falls back to the word's next caption, or to none.
TEST(CommandBar, CaptionsComeFromTheTableWithoutClashingAccelerators)
{
    struct Case {
        QStringList words;
        QStringList captions;
    };
    // In the fourth case Actualizar takes A, so Abrir is left with no accelerator; Eliminar takes
    // E, so Enviar, which alone is "&Enviar", becomes "Envia&r". The order of the words therefore
    // decides who gets the letter.
    const Case cases[] = {
        {{Act::ABM}, {"&Nuevo", "&Abrir", "&Ver", "|", "An&ular", "&Eliminar", "|", "Ace&ptar"}},
        {{Act::VIG}, {"&Ver", "&Imprimir", "&Guardar", "&Publicar", "Envia&r", "|", "&Detener"}},
        {{Act::Enviar}, {"&Enviar"}},
        {{Act::Actualizar, Act::Sep, Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Enviar},
         {"&Actualizar", "|", "&Nuevo", "Abrir", "&Eliminar", "Envia&r"}},
        {{Act::Intercambiar, Act::Buscar, Act::Sep, Act::Ordenar}, {"&Intercambiar", "&Buscar", "|", "Ordenar"}},
    };
    for (const Case& c : cases) {
        // A new bar for each case, since the letters taken belong to the bar.
        CommandBar bar;
        bar.build(c.words);
        QStringList got;
        for (int i = 1; i <= bar.count(); ++i)
            got << bar.caption(i);
        EXPECT_EQ(got, c.captions) << c.words.join(QLatin1Char(' ')).toStdString();
    }

    // Shown without its accelerator, "Aceptar" is usable at once; with it, it waits for an action.
    CommandBar pick;
    pick.build({Act::Buscar, Act::Sep, Act::Aceptar}, nullptr, {Act::Aceptar});
    // Position 3, because the separator is position 2.
    EXPECT_EQ(pick.caption(3), QStringLiteral("Aceptar"));
    EXPECT_TRUE(pick.isEnabled(Act::Aceptar));
    CommandBar entry;
    entry.build({Act::Buscar, Act::Sep, Act::Aceptar});
    EXPECT_EQ(entry.caption(3), QStringLiteral("Ace&ptar"));
    EXPECT_FALSE(entry.isEnabled(Act::Aceptar));
}

// A denied right outlasts each later change of state: enabling the whole bar, starting a run,
// ending it and clearing the form all leave Imprimir off.
TEST(CommandBar, RightsOnlySwitchOff)
{
    Form form(QStringLiteral("FrmTEST"), QStringLiteral("PRUEBA"));
    form.Arma_bar({QStringLiteral("VIG")});
    CommandBar* bar = form.Comm_bar();
    bar->denyRights(2); // "Imprimir"
    bar->Habi_bar(true);
    EXPECT_FALSE(bar->isEnabled(2));
    // Starting a run turns the bar round: Detener, at position 7, comes on and Ver goes off.
    bar->Dete_bar(0);
    EXPECT_TRUE(bar->isEnabled(7));
    EXPECT_FALSE(bar->isEnabled(1));
    // Ending the run restores the resting state, less the button whose right was denied.
    bar->Fina_vig();
    EXPECT_TRUE(bar->isEnabled(1));
    EXPECT_FALSE(bar->isEnabled(2));
    EXPECT_FALSE(bar->isEnabled(7));
    Limp_frm(&form, QString());
    EXPECT_FALSE(bar->isEnabled(2));
}

// Clearing the form empties every box that holds something and leaves the empty ones alone: a
// combo chosen, an editable one holding a text no choice has, a text and a plain-text box that
// hold a line; one already empty or unchosen is not touched (its signals stay quiet).
TEST(CommandBar, ClearingEmptiesWhatHoldsSomethingAndLeavesTheRest)
{
    Form form(QStringLiteral("FrmTEST"), QStringLiteral("PRUEBA"));
    QWidget* data = form.Datos();
    const auto combo = [data](bool editable) {
        auto* c = new QComboBox(data);
        c->setEditable(editable);
        c->addItems({QStringLiteral("UNO"), QStringLiteral("DOS")});
        // Adding items to an empty combo selects the first one, so each box starts from an
        // explicit no choice.
        c->setCurrentIndex(-1);
        return c;
    };
    QComboBox* chosen = combo(false);
    chosen->setCurrentIndex(1);
    QComboBox* typed = combo(true);
    // The typed text matches no item and the index stays -1, so resetting the index alone would
    // leave TRES in the box.
    typed->setEditText(QStringLiteral("TRES"));
    QComboBox* editableChosen = combo(true);
    editableChosen->setCurrentIndex(0);
    QComboBox* unchosen = combo(false);
    auto* rich = new QTextEdit(data);
    rich->setPlainText(QStringLiteral("nota"));
    auto* plain = new QPlainTextEdit(data);
    plain->setPlainText(QStringLiteral("nota"));
    auto* emptyPlain = new QPlainTextEdit(data);
    int quietSignals = 0;
    // Connected after the boxes are set up, so only signals raised by the clearing are counted.
    QObject::connect(unchosen, &QComboBox::currentIndexChanged, [&] { ++quietSignals; });
    QObject::connect(emptyPlain, &QPlainTextEdit::textChanged, [&] { ++quietSignals; });

    Limp_frm(&form, QString());
    for (QComboBox* c : {chosen, typed, editableChosen, unchosen}) {
        EXPECT_EQ(c->currentIndex(), -1);
        EXPECT_TRUE(c->currentText().isEmpty()) << c->currentText().toStdString();
    }
    EXPECT_TRUE(rich->toPlainText().isEmpty());
    EXPECT_TRUE(plain->toPlainText().isEmpty());
    EXPECT_EQ(quietSignals, 0);
}

TEST(CommandBar, ActionMarkerIsSingleAndCutAtRest)
{
    Form form(QStringLiteral("FrmTEST"), QStringLiteral("PRUEBA"));
    form.Arma_bar({QStringLiteral("ABM")});
    const QString base = form.windowTitle();
    QString a = QStringLiteral("Abrir");
    form.Acci_abm(a);
    // The word is set again before each call, so each one starts from a known value whatever the
    // call before left in it.
    a = QStringLiteral("Abrir");
    form.Acci_abm(a);
    // The second call replaces the marker instead of adding another, two blanks and one bracketed
    // word after the base title.
    EXPECT_EQ(form.windowTitle(), base + QStringLiteral("  [Abrir]"));
    EXPECT_TRUE(form.Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    a = QStringLiteral("Ver");
    form.Acci_abm(a);
    EXPECT_EQ(form.windowTitle(), base + QStringLiteral("  [Ver]"));
    // Ver has nothing to accept, so moving to it from Abrir switches Aceptar off again.
    EXPECT_FALSE(form.Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    // A disabled action cannot be set: the form goes back to rest.
    form.Comm_bar()->denyRights(5);
    // Anular is position 5 of the ABM template, the one just denied: Nuevo, Abrir, Ver, separator,
    // Anular. Being refused also removes the [Ver] left in the title.
    a = QStringLiteral("Anular");
    form.Acci_abm(a);
    EXPECT_TRUE(form.atRest());
    EXPECT_EQ(form.windowTitle(), base);
}

TEST(FormRules, GrantsAreWholeWords)
{
    struct G {
        const char* list;
        const char* word;
        bool granted;
    };
    // A word counts only as a whole entry closed by its comma. AbrirContinuo does not grant Abrir,
    // XNuevo does not grant Nuevo, and Nuevo without the final comma grants nothing; an empty word
    // is not granted even though the list has a comma.
    const G cases[] = {{"Nuevo,Ver,", "Ver", true}, {"AbrirContinuo,", "Abrir", false},
                       {"VerNotas,", "Ver", false}, {"AbrirContinuo,Abrir,", "Abrir", true},
                       {"Nuevo", "Nuevo", false},   {"", "Nuevo", false},
                       {"XNuevo,", "Nuevo", false}, {"Nuevo,", "", false}};
    for (const G& g : cases)
        EXPECT_EQ(grants(QString::fromLatin1(g.list), QString::fromLatin1(g.word)), g.granted)
            << g.list << " " << g.word;
}

TEST(FormRules, AccessLevelsCompareAsNumbers)
{
    // Compared as text "10" would sort before "8" and lose full access. A leading blank does no
    // harm, and an empty or non-numeric level gives no full access.
    const std::pair<const char*, bool> cases[] = {{"8", true},  {"9", true},  {"10", true}, {" 8", true},
                                                  {"6", false}, {"0", false}, {"", false},  {"X", false}};
    for (const auto& [level, full] : cases)
        EXPECT_EQ(fullAccess(QString::fromLatin1(level)), full) << level;
}

// The last check uses letters whose capital can differ in length or lies outside the 16-bit range,
// where two separate implementations would be likeliest to disagree.
TEST(FormRules, UpperCasesEverySpanishLetter)
{
    EXPECT_EQ(Mayu_tec(QStringLiteral("áéíóúüñ")), QStringLiteral("ÁÉÍÓÚÜÑ"));
    EXPECT_EQ(Mayu_tec(QStringLiteral("abc 1+ß")), QStringLiteral("ABC 1+ß")); // ß has no single capital
    EXPECT_EQ(Mayu_tec(QStringLiteral("ÁÑ")), QStringLiteral("ÁÑ"));
    // Typing and storing follow one rule: what a box shows is what its column keeps.
    for (const QString& typed : {QStringLiteral("straße ﬁn"), QString::fromUcs4(U"\U00010428x")})
        EXPECT_EQ(Mayu_tec(typed), Norm_txt(typed)) << typed.toStdString();
}

TEST(FormRules, WorkLogArea)
{
    par().Base_par = QStringLiteral("clinica");
    // The database name goes with its brackets and the blank before it, and the text is cut at the
    // action marker; the two blanks that stood before the marker remain.
    EXPECT_EQ(Area_trb(QStringLiteral("ESPECIALIDADES (clinica)  [Nuevo]")), QStringLiteral("ESPECIALIDADES  "));
    EXPECT_EQ(Area_trb(QStringLiteral("CONSULTA (CLINICA)")), QStringLiteral("CONSULTA"));
    // Each occurrence is removed, in either case of letters.
    EXPECT_EQ(Area_trb(QStringLiteral("A (clinica) B (Clinica)")), QStringLiteral("A B"));
}

TEST(FormRules, SystemColoursAndTwips)
{
    // Red is the low byte: 12632319 is 192 * 65536 + 192 * 256 + 255, so red is 255 and the other
    // two 192.
    EXPECT_EQ(colorFromSystem(12632319), QColor(255, 192, 192));
    EXPECT_EQ(colorFromSystem(16777152), QColor(192, 255, 255));
    EXPECT_EQ(systemFromColor(QColor(255, 192, 192)), 12632319);
    // A pixel is 15 twips, so 285 gives 19 and 1440 gives 96.
    EXPECT_EQ(twipsToPx(285), 19);
    EXPECT_EQ(twipsToPx(1440), 96);
    EXPECT_EQ(pxToTwips(96), 1440);
}

} // namespace
