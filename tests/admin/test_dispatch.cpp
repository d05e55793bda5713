#include "admin/dispatch.h"
#include "admin/forms.h"
#include "framework/combos.h"

#include "support/formtest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace velmor::test {
namespace {

// ---- the table ----

TEST(DispatchTable, HoldsEveryMenuCodeOnce)
{
    // The table is walked once to collect both sets. A set drops repeats, so its size equals the
    // table's length just when no code occurs twice.
    const QList<DispatchRow>& t = dispatchTable();
    QSet<QString> codes, forms;
    int opening = 0;
    for (const DispatchRow& r : t) {
        codes.insert(r.code);
        // Rows with the rule None open nothing, so neither their code nor their form class goes
        // into the totals below.
        if (r.rule != InstanceRule::None) {
            ++opening;
            forms.insert(r.formClass);
        }
    }
    EXPECT_EQ(codes.size(), t.size());
    // 328 codes open 160 forms; "ZZ" and "ECN" are known and open nothing.
    EXPECT_EQ(opening, 328);
    // Fewer forms than codes, because many codes open the same form in another variant. Adding or
    // removing a code or a form means changing these totals too.
    EXPECT_EQ(forms.size(), 160);
    ASSERT_TRUE(dispatchRow(QStringLiteral("ZZ")));
    EXPECT_EQ(dispatchRow(QStringLiteral("ZZ"))->rule, InstanceRule::None);
}

TEST(DispatchTable, RowsCarryRuleProcessAndOrderedWrites)
{
    const DispatchRow* afc = dispatchRow(QStringLiteral("AFC"));
    // A code that is not in the table gives a null pointer, so each look-up is asserted before it
    // is read.
    ASSERT_TRUE(afc);
    EXPECT_EQ(afc->formClass, QStringLiteral("FrmCTUR"));
    // The number of writes is asserted first because the lines below index them. They are compared
    // by position, since a form receives them in the order of the row.
    ASSERT_EQ(afc->writes.size(), 2);
    EXPECT_EQ(afc->writes[0].control, QStringLiteral("Area_fij"));
    EXPECT_EQ(afc->writes[0].value, QStringLiteral("ASI"));
    EXPECT_EQ(afc->writes[1].control, QStringLiteral("Esta_trb(1)"));

    const DispatchRow* rcaf = dispatchRow(QStringLiteral("RCAF"));
    ASSERT_TRUE(rcaf);
    EXPECT_EQ(rcaf->rule, InstanceRule::Document);
    // The reference may be another code's: RCAF is kept under RCAE, and RGACA under JK. Codes with
    // one reference are found through the same key.
    EXPECT_EQ(rcaf->documentKey, QStringLiteral("RCAE"));
    EXPECT_EQ(rcaf->process, QStringLiteral("FRMREQU"));
    EXPECT_EQ(dispatchRow(QStringLiteral("RGACA"))->documentKey, QStringLiteral("JK"));

    // The caption prefix goes before the liquidation kind, whose write appends to it.
    const DispatchRow* lac = dispatchRow(QStringLiteral("LAC"));
    ASSERT_TRUE(lac);
    // Position matters here: the write on the form itself is at 0, before the one to Area_fij at
    // 1. Reordering the row would change the caption that results.
    ASSERT_EQ(lac->writes.size(), 4);
    EXPECT_EQ(lac->writes[0].control, QStringLiteral("@form"));
    EXPECT_EQ(lac->writes[0].value, QStringLiteral("EMISION DE "));
    EXPECT_EQ(lac->writes[1].control, QStringLiteral("Area_fij"));
    EXPECT_EQ(lac->writes[3].value, QStringLiteral("B"));

    EXPECT_EQ(dispatchRow(QStringLiteral("RXFA"))->rule, InstanceRule::Single);
    EXPECT_EQ(dispatchRow(QStringLiteral("YTA"))->rule, InstanceRule::Held);
    // A row may have no writes, and it may have no process. With an empty process the form goes by
    // its own name.
    EXPECT_TRUE(dispatchRow(QStringLiteral("KP"))->writes.isEmpty());
    EXPECT_TRUE(dispatchRow(QStringLiteral("VAA"))->process.isEmpty());
}

TEST(DispatchTable, CodesCompareExactly)
{
    // Lower or mixed case, a blank before or after, a bare group letter and the empty text are all
    // refused. The look-up neither trims nor folds what it is given.
    for (const char* c : {"aa", "AA ", " AA", "G", "", "Aa"})
        EXPECT_FALSE(dispatchRow(QString::fromLatin1(c))) << c;
    // The exact spelling is found, so the refusals above come from the differences and not from a
    // missing row.
    EXPECT_TRUE(dispatchRow(QStringLiteral("AA")));
}

TEST(DispatchParser, ReadsQuotedValuesWithBlanks)
{
    // The text has a comment, an empty line and fields set apart by more than one blank, and just
    // one row must come out. The first value keeps the blank at its end because it is quoted, the
    // second is quoted and empty, and the third needs no quotes.
    const auto rows = parseDispatch(QStringLiteral("# comment\n\nAB  FrmX  new  FRMY  @form.CaptionPrefix=\"A B \" "
                                                   "L.Caption=\"\" T.Visible=0\n"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].process, QStringLiteral("FRMY"));
    ASSERT_EQ(rows[0].writes.size(), 3);
    EXPECT_EQ(rows[0].writes[0].value, QStringLiteral("A B "));
    EXPECT_EQ(rows[0].writes[1].value, QString());
    EXPECT_EQ(rows[0].writes[2].value, QStringLiteral("0"));
}

// Carries no state; it exists so that each bad line runs as a test of its own.
class DispatchParserBad : public testing::TestWithParam<const char*> {};

TEST_P(DispatchParserBad, FailsNamingTheLine)
{
    // A good line goes first, so the bad one is always the second and the message must say so. It
    // also takes the code AA, which the repeated-code case needs to collide with.
    const QString text = QStringLiteral("AA FrmA new -\n") + QString::fromUtf8(GetParam());
    try {
        parseDispatch(text);
        // Reached just when the parser accepted the text. An exception of any other type is not
        // caught here and fails the test as well.
        FAIL() << "accepted: " << GetParam();
    } catch (const DispatchError& e) {
        EXPECT_NE(std::string(e.what()).find("línea 2"), std::string::npos) << e.what();
    }
}

// Each line breaks one rule and is otherwise well formed, so a failure points at that rule. The
// last two have a command filter other than A or B, and a quote that starts in the middle of a
// value.
INSTANTIATE_TEST_SUITE_P(Lines, DispatchParserBad,
                         testing::Values("AA FrmB new -",                // repeated code
                                         "AB FrmB new",                  // missing field
                                         "ab FrmB new -",                // lower-case code
                                         "ABCDEFGH FrmB new -",          // too long
                                         "AB FrmB fresh -",              // unknown rule
                                         "AB FrmB doc: -",               // document rule without key
                                         "AB - new -",                   // no form
                                         "AB FrmB none -",               // a form on a code that opens nothing
                                         "AB FrmB new - L.Caption=\"x",  // open quote
                                         "AB FrmB new - L.Colour=\"x\"", // unknown property
                                         "AB FrmB new - Caption=\"x\"",  // no control
                                         "AB FrmB new - @commands.Filter=C", "AB FrmB new - L.Caption=x\"y\""));

// ---- opening ----

// A stand-in form with the hidden controls the dispatcher writes.
class StubForm final : public Form {
public:
    // The dispatcher finds its targets by object name, so the names set here must match those in
    // the table to the letter, brackets included. The option starts off, which lets a test see
    // whether a row switched it on.
    explicit StubForm(const QString& name) : Form(name, name.toUpper())
    {
        Arma_bar({QStringLiteral("ABM")});
        area = new QLabel(this);
        area->setObjectName(QStringLiteral("Area_fij"));
        area->hide();
        addToBody(area);
        todos = new QRadioButton(QStringLiteral("&Todos"), this);
        todos->setObjectName(QStringLiteral("Esta_trb(1)"));
        addToBody(todos);
        doc = new QLabel(this);
        doc->setObjectName(QStringLiteral("Atcm_fij"));
        addToBody(doc);
    }
    QLabel* area;
    QRadioButton* todos;
    QLabel* doc;
};

void registerStub(const char* name)
{
    registerForm(QString::fromLatin1(name), [n = QString::fromLatin1(name)] { return new StubForm(n); });
}

class Dispatcher : public FormTest {
protected:
    QString status() const { return frame->statusBar()->currentMessage(); }
    // The cast is not checked: it holds as long as the test has registered StubForm for every
    // class it opens. An index past the last window gives a null pointer.
    StubForm* opened(int i) const { return static_cast<StubForm*>(frame->forms().value(i)); }
};

TEST_F(Dispatcher, RegisteredFormOpensInItsVariant)
{
    registerStub("FrmCTUR");
    // The second argument ends up in the form's Cierre box. It is given here and left out for AFB
    // below, where the box must be off.
    Abre_prs(QStringLiteral("AFC"), true);
    pump();
    ASSERT_EQ(frame->forms().size(), 1);
    StubForm* f = opened(0);
    EXPECT_EQ(f->area->text(), QStringLiteral("ASI"));
    EXPECT_TRUE(f->todos->isChecked());
    EXPECT_EQ(f->process(), QStringLiteral("FrmCTUR")); // no process code: the form's own name
    // The help topic is the menu code and not the form, so two variants of one form can have
    // different help.
    EXPECT_EQ(f->helpTopic(), QStringLiteral("AFC"));
    EXPECT_TRUE(f->Cierre()->isChecked());
    // The form is found by its class name. After the second opening the same question must give
    // the newer window.
    EXPECT_EQ(currentForm(QStringLiteral("FrmCTUR")), f);

    // "AFB" leaves the option as the form has it.
    Abre_prs(QStringLiteral("AFB"));
    pump();
    ASSERT_EQ(frame->forms().size(), 2);
    StubForm* g = static_cast<StubForm*>(currentForm(QStringLiteral("FrmCTUR")));
    ASSERT_TRUE(g);
    // The rule for this class opens a window for each code, so AFB must not rewrite the one that
    // AFC opened.
    EXPECT_NE(g, f);
    EXPECT_EQ(g->area->text(), QStringLiteral("TXA"));
    EXPECT_FALSE(g->todos->isChecked());
    EXPECT_FALSE(g->Cierre()->isChecked());
    EXPECT_TRUE(status().isEmpty());
}

TEST_F(Dispatcher, DocumentFormsKeepTheirAreaProcessAndReference)
{
    // One class serves many documents, so a single registration covers both codes here, and the
    // two windows differ only by what their rows write.
    registerStub("FrmGENE");
    Abre_prs(QStringLiteral("RBAA"));
    Abre_prs(QStringLiteral("RCAA"));
    pump();
    ASSERT_EQ(frame->forms().size(), 2);
    // Document windows are looked up by reference. The class name would not do, because both
    // windows have the same one.
    auto* cobr = static_cast<StubForm*>(documentForm(QStringLiteral("RBAA")));
    auto* comp = static_cast<StubForm*>(documentForm(QStringLiteral("RCAA")));
    ASSERT_TRUE(cobr && comp);
    EXPECT_NE(cobr, comp);
    EXPECT_EQ(cobr->doc->text(), QStringLiteral("COV"));
    EXPECT_EQ(cobr->process(), QStringLiteral("FRMCOBR"));
    EXPECT_EQ(comp->doc->text(), QStringLiteral("MNC"));
    EXPECT_EQ(comp->process(), QStringLiteral("FRMCOMP"));
    // Asking by class gives nothing for document forms, even with two of them open. Code that
    // wants one has to know its reference.
    EXPECT_FALSE(currentForm(QStringLiteral("FrmGENE")));

    // Codes of one group share their reference.
    Abre_prs(QStringLiteral("KK"));
    pump();
    // KK was opened but is asked for as JK, the reference that both codes have.
    Form* kk = documentForm(QStringLiteral("JK"));
    ASSERT_TRUE(kk);
    EXPECT_EQ(kk->process(), QStringLiteral("FRMVCON"));
}

TEST_F(Dispatcher, GeneralParametersReuseTheirWindow)
{
    // This code has the rule Single. The second opening must bring back the first window, so the
    // number of windows stays at one and the pointer is the same.
    registerStub("FrmPGEN");
    Abre_prs(QStringLiteral("RXFA"));
    pump();
    Form* first = currentForm(QStringLiteral("FrmPGEN"));
    ASSERT_TRUE(first);
    Abre_prs(QStringLiteral("RXFA"));
    pump();
    EXPECT_EQ(frame->forms().size(), 1);
    EXPECT_EQ(currentForm(QStringLiteral("FrmPGEN")), first);
}

TEST_F(Dispatcher, FormNotBuiltIsToldInTheStatusBar)
{
    ASSERT_FALSE(isFormRegistered(QStringLiteral("FrmDIST")));
    Abre_prs(QStringLiteral("ADA"));
    pump();
    EXPECT_TRUE(frame->forms().isEmpty());
    // A code in the table whose form is not registered is told to the user, with the code in
    // front. This differs from the next test, where nothing is said.
    EXPECT_EQ(status(), QStringLiteral("ADA: Prestación No Disponible en Esta Versión"));
}

TEST_F(Dispatcher, UnknownCodesOpenAndTellNothing)
{
    registerStub("FrmTURN");
    // ZZ is in the table with the rule None and the others are not in it, yet both kinds must
    // behave alike. The check is made after each code, so a failure names the one that caused it.
    for (const char* c : {"ZZ", "aa", "AA ", "G", ""}) {
        Abre_prs(QString::fromLatin1(c));
        pump();
        EXPECT_TRUE(frame->forms().isEmpty()) << c;
        EXPECT_TRUE(status().isEmpty()) << c;
    }
}

// The master codes that look-up fields hand to the "+" key: warehouses and currencies open their
// masters as their commercial codes do; the cash boxes have no master form.
TEST_F(Dispatcher, LookupCodesOpenTheirMasters)
{
    // The class names are compared as written, small first letter included. The windows are then
    // read by index, in the order in which the codes were opened.
    registerStub("frmALMA");
    registerStub("FrmMONE");
    Abre_prs(QStringLiteral("GCB"));
    Abre_prs(QStringLiteral("EDB"));
    pump();
    ASSERT_EQ(frame->forms().size(), 2);
    EXPECT_EQ(opened(0)->objectName(), QStringLiteral("frmALMA"));
    EXPECT_EQ(opened(1)->objectName(), QStringLiteral("FrmMONE"));
    ASSERT_TRUE(dispatchRow(QStringLiteral("ECN")));
    // Finding the row and checking its rule tells a code that is known to open nothing from one
    // that is simply missing.
    EXPECT_EQ(dispatchRow(QStringLiteral("ECN"))->rule, InstanceRule::None);
}

// The liquidation variants: the caption prefix and the two command filters.
class LiquidationStub final : public Form {
public:
    LiquidationStub() : Form(QStringLiteral("FrmLIQU"), QStringLiteral("LIQUIDACIONES"))
    {
        // The bar has one command more than each filter leaves, so both filters have something to
        // hide. The captions keep their shortcut marks, because the filters are checked against
        // the full text.
        Arma_bar({QStringLiteral("&Nuevo"), QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                  QStringLiteral("&Enviar"), QStringLiteral("Ace&ptar")});
        // Plain labels can take the place of the frames, since the rows only show or hide them and
        // find them by name.
        for (const char* n : {"Obra_frm", "Prof_frm", "Peri_frm", "Paci_frm", "Pint_frm", "Pint_prf", "Pint_obr"}) {
            auto* w = new QLabel(this);
            w->setObjectName(QString::fromLatin1(n));
            addToBody(w);
        }
        area = new QLabel(this);
        area->setObjectName(QStringLiteral("Area_fij"));
        addToBody(area);
    }
    QStringList visibleCommands() const
    {
        QStringList out;
        // The command bar counts its items from 1, so the loop runs up to and including the count.
        for (int i = 1; i <= Comm_bar()->count(); ++i)
            if (Comm_bar()->item(i)->isVisible())
                out << Comm_bar()->caption(i);
        return out;
    }
    QLabel* area;
};

TEST_F(Dispatcher, LiquidationVariantsFilterTheirCommands)
{
    registerForm(QStringLiteral("FrmLIQU"), [] { return new LiquidationStub; });
    Abre_prs(QStringLiteral("LAC"));
    pump();
    auto* issue = static_cast<LiquidationStub*>(currentForm(QStringLiteral("FrmLIQU")));
    ASSERT_TRUE(issue);
    // The prefix is put before the form's own caption and does not replace it, so just the
    // beginning is compared.
    EXPECT_TRUE(issue->windowTitle().startsWith(QStringLiteral("EMISION DE "))) << issue->windowTitle().toStdString();
    EXPECT_EQ(issue->area->text(), QStringLiteral("OBR"));
    // The filter of LAC takes away &Nuevo alone, which leaves four of the five commands in their
    // order.
    EXPECT_EQ(issue->visibleCommands(), (QStringList{QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                                                     QStringLiteral("&Enviar"), QStringLiteral("Ace&ptar")}));

    // The first window is still open, so this also shows that the second one is new and that
    // asking by class now gives it.
    Abre_prs(QStringLiteral("LAA"));
    pump();
    auto* entry = static_cast<LiquidationStub*>(currentForm(QStringLiteral("FrmLIQU")));
    ASSERT_TRUE(entry && entry != issue);
    // The prefix belongs to the window that LAC opened. A later window of the class must start
    // from its own caption again.
    EXPECT_FALSE(entry->windowTitle().startsWith(QStringLiteral("EMISION DE ")));
    // The other filter hides the three output commands. Ace&ptar is the one command that stays
    // under both.
    EXPECT_EQ(entry->visibleCommands(), (QStringList{QStringLiteral("&Nuevo"), QStringLiteral("Ace&ptar")}));
}

// ---- every variant the menu opens ----

// A menu code, the form it opens, the process code it hands over (none: the form's own name)
// and what the form holds once opened, in the form's terms:
//   Control.Caption=v  a label's text           Control.Text=v   a text box's text
//   Control.Tag=v      a control's tag          Control.Item=v   the combo's item of code v
//   Control.Checked=1  an option chosen         Control.Shown=1 / 0  a frame or button shown or hidden
//   Detalle.HiddenTab=i, Detalle.TabsPerRow=n   the tab set
//   @form.Prefix=v     what the caption begins with before the form's own
//   @commands=A        every command but the output ones; B: only the output ones and Ace&ptar
// What a row does not name stays as the form has it.
struct Opening {
    const char* code;
    const char* form;
    // Null means that the row hands over no process code, and the test then expects the form's
    // class name.
    const char* process;
    // Each text is split by held() below, so it must have an equals sign. An empty list is a claim
    // too: the form must stay just as it was made.
    std::vector<const char*> holds;
};

// A second statement of what the codes do, kept apart from the dispatch table so that an error in
// either shows as a difference. Rows with nothing to hold, such as KP, RXAC and LT, belong here
// because GP, JD and NO write into the same classes: opening them must leave those controls alone.
// A new variant needs its row here, and each code may appear once.
const Opening Openings[] = {
    {"ADA", "FrmDIST", nullptr, {"Area_fij.Caption=HAB"}},
    {"ADB", "FrmDIST", nullptr, {"Area_fij.Caption=DES"}},
    {"AFAA", "FrmCTUR", nullptr, {"Area_fij.Caption=TXP"}},
    {"AFAB", "FrmCTUR", nullptr, {"Area_fij.Caption=PXM"}},
    {"AFB", "FrmCTUR", nullptr, {"Area_fij.Caption=TXA"}},
    {"AFC", "FrmCTUR", nullptr, {"Area_fij.Caption=ASI", "Esta_trb(1).Checked=1"}},
    {"AFD", "FrmCTUR", nullptr, {"Area_fij.Caption=CAN"}},
    {"AFE", "FrmCTUR", nullptr, {"Area_fij.Caption=ESP"}},
    {"AFF", "FrmCTUR", nullptr, {"Area_fij.Caption=ATE"}},
    {"AFG", "FrmCTUR", nullptr, {"Area_fij.Caption=OTO"}},
    {"AFH", "FrmCTUR", nullptr, {"Area_fij.Caption=AUS"}},
    {"DA", "FrmATEN", nullptr, {"Area_trb.Text=AMB"}},
    {"DC", "FrmATEN", nullptr, {"Area_trb.Text=INT"}},
    {"DFB", "FrmCATE", nullptr, {"Area_fij.Caption=GEN"}},
    {"DFD", "FrmCATE", nullptr, {"Area_fij.Caption=HXP"}},
    {"DFF", "FrmCATE", nullptr, {"Area_fij.Caption=AXP"}},
    {"DFH", "FrmCATE", nullptr, {"Area_fij.Caption=AXE"}},
    {"DFJ", "FrmCATE", nullptr, {"Area_fij.Caption=AXH"}},
    {"GNB", "FrmCEST", nullptr, {"Area_fij.Caption=GEN"}},
    {"GND", "FrmCEST", nullptr, {"Area_fij.Caption=EXR"}},
    {"GNE", "FrmCEST", nullptr, {"Area_fij.Caption=FXP"}},
    {"GNF", "FrmCEST", nullptr, {"Area_fij.Caption=EXP"}},
    {"GNH", "FrmCEST", nullptr, {"Area_fij.Caption=EXA"}},
    {"GNJ", "FrmCEST", nullptr, {"Area_fij.Caption=EXC"}},
    {"GP", "FrmPRAC", nullptr, {"Detalle.HiddenTab=0", "Detalle.TabsPerRow=1"}},
    {"KP", "FrmPRAC", nullptr, {}},
    {"JD", "FrmTRAN", nullptr, {"Area_trb.Text=TRA"}},
    {"RXAC", "FrmTRAN", nullptr, {}},
    {"JFF", "FrmFCIR", nullptr, {"Area_fij.Caption=CNS"}},
    {"JFH", "FrmFCIR", nullptr, {"Area_fij.Caption=PQR"}},
    {"JFJ", "FrmFCIR", nullptr, {"Area_fij.Caption=PDC"}},
    {"JFL", "FrmFCIR", nullptr, {"Area_fij.Caption=PRA"}},
    {"JFN", "FrmFCIR", nullptr, {"Area_fij.Caption=ANE"}},
    {"JFP", "FrmFCIR", nullptr, {"Area_fij.Caption=PRQ"}},
    {"JFR", "FrmFCIR", nullptr, {"Area_fij.Caption=EPI"}},
    {"JNA", "FrmCINT", nullptr, {"Area_fij.Caption=ADM"}},
    {"JNB", "FrmCINT", nullptr, {"Area_fij.Caption=PIN"}},
    {"JNC", "FrmCINT", nullptr, {"Area_fij.Caption=PRG"}},
    {"JNE", "FrmCINT", nullptr, {"Area_fij.Caption=ALT"}},
    {"JNG", "FrmCINT", nullptr, {"Area_fij.Caption=IND"}},
    {"JNI", "FrmCINT", nullptr, {"Area_fij.Caption=RES"}},
    {"JNFD", "FrmCDSP", nullptr, {"Area_fij.Caption=CDP"}},
    {"JNFF", "FrmCDSP", nullptr, {"Area_fij.Caption=CGD"}},
    {"JNFH", "FrmCDSP", nullptr, {"Area_fij.Caption=CGH"}},
    {"JNH", "FrmPENF", nullptr, {"Area_fij.Caption=TAE"}},
    {"JTGA", "FrmDISP", nullptr, {"Area_fij.Caption=HAB"}},
    {"JTGB", "FrmDISP", nullptr, {"Area_fij.Caption=DES"}},
    {"JTHB", "FrmCTRA", nullptr, {"Area_fij.Caption=ING"}},
    {"JTHC", "FrmCTRA", nullptr, {"Area_fij.Caption=EGR"}},
    {"JVD", "FrmCRES", nullptr, {"Area_fij.Caption=TPL"}},
    {"KNB", "FrmCPRT", nullptr, {"Area_fij.Caption=GEN"}},
    {"KND", "FrmCPRT", nullptr, {"Area_fij.Caption=PND"}},
    {"KNF", "FrmCPRT", nullptr, {"Area_fij.Caption=END"}},
    {"KNH", "FrmCPRT", nullptr, {"Area_fij.Caption=AUT"}},
    {"KNK", "FrmCPRT", nullptr, {"Area_fij.Caption=PRA"}},
    {"KNM", "FrmCPRT", nullptr, {"Area_fij.Caption=DET"}},
    {"LAA",
     "FrmLIQU",
     nullptr,
     {"Obra_frm.Shown=1", "Pint_frm.Shown=1", "Pint_prf.Shown=1", "Area_fij.Caption=OBR", "@commands=A"}},
    // A stay's run shows the coverage it bills, the plan box hidden.
    {"LAB",
     "FrmLIQU",
     nullptr,
     {"Peri_frm.Shown=0", "Paci_frm.Shown=1", "Obra_frm.Shown=1", "Plan_cbx.Shown=0", "Area_fij.Caption=OBR",
      "@commands=A"}},
    {"LCA",
     "FrmLIQU",
     nullptr,
     {"Prof_frm.Shown=1", "Pint_frm.Shown=1", "Pint_obr.Shown=1", "Area_fij.Caption=PRF", "@commands=A"}},
    {"LAC",
     "FrmLIQU",
     nullptr,
     {"@form.Prefix=EMISION DE ", "Area_fij.Caption=OBR", "Obra_frm.Shown=1", "@commands=B"}},
    {"LCC",
     "FrmLIQU",
     nullptr,
     {"@form.Prefix=EMISION DE ", "Area_fij.Caption=PRF", "Prof_frm.Shown=1", "@commands=B"}},
    {"LGA", "FrmLIQA", nullptr, {"Area_fij.Caption=PAC"}},
    {"LGB", "FrmLIQA", nullptr, {"Area_fij.Caption=OBR"}},
    {"LGC", "FrmLIQA", nullptr, {"Area_fij.Caption=PRF"}},
    {"LNA", "FrmCLIQ", nullptr, {"Area_fij.Caption=GEN"}},
    {"LNBA", "FrmCLIQ", nullptr, {"Area_fij.Caption=CPL", "Tipo_trb.Text=PAC"}},
    {"LNBB", "FrmCLIQ", nullptr, {"Area_fij.Caption=CPL", "Tipo_trb.Text=OBR"}},
    {"LNBC", "FrmCLIQ", nullptr, {"Area_fij.Caption=CPL", "Tipo_trb.Text=PRF"}},
    {"LNDA", "FrmCLIQ", nullptr, {"Area_fij.Caption=CLQ", "Tipo_trb.Text=PAC"}},
    {"LNDB", "FrmCLIQ", nullptr, {"Area_fij.Caption=CLQ", "Tipo_trb.Text=OBR"}},
    {"LNDC", "FrmCLIQ", nullptr, {"Area_fij.Caption=CLQ", "Tipo_trb.Text=PRF"}},
    {"LNFA", "FrmCLIQ", nullptr, {"Area_fij.Caption=CRG", "Tipo_trb.Text=PAC"}},
    {"LNH", "FrmCLIQ", nullptr, {"Area_fij.Caption=LAO"}},
    {"LNUB", "FrmCLIQ", nullptr, {"Area_fij.Caption=ARG"}},
    {"LNUD", "FrmCLIQ", nullptr, {"Area_fij.Caption=ARD"}},
    {"NO", "FrmCARG", nullptr, {"Area_trb.Text=ABA"}},
    {"LT", "FrmCARG", nullptr, {}},
    {"NQ", "FrmCLPR", "FRMPROV", {"Tent_fij.Caption=PRO"}},
    {"RACA", "FrmCLPR", "FRMCLIE", {"Tent_fij.Caption=CLI"}},
    {"RACB", "FrmCLPR", "FRMOCLI", {"Tent_fij.Caption=CLA"}},
    {"RCCA", "FrmCLPR", "FRMPROV", {"Tent_fij.Caption=PRO"}},
    {"RCCB", "FrmCLPR", "FRMOPRO", {"Tent_fij.Caption=PRA"}},
    {"NVA", "FrmCEXI", nullptr, {"Tcns_fij.Caption=GEN"}},
    {"NVB", "FrmCEXI", nullptr, {"Tcns_fij.Caption=SGA"}},
    {"NVC", "FrmCEXI", nullptr, {"Tcns_fij.Caption=ART"}},
    {"NVD", "FrmCEXI", nullptr, {"Tcns_fij.Caption=ALM"}},
    {"RGBBAA", "FrmCEXI", nullptr, {"Tcns_fij.Caption=SGA"}},
    {"RGBBAB", "FrmCEXI", nullptr, {"Tcns_fij.Caption=SGG"}},
    {"RGBBB", "FrmCEXI", nullptr, {"Tcns_fij.Caption=ART"}},
    {"RGBBC", "FrmCEXI", nullptr, {"Tcns_fij.Caption=ALM"}},
    {"RGBC", "FrmCEXI", nullptr, {"Tcns_fij.Caption=GEN"}},
    {"PNAB", "FrmCFND", nullptr, {"Area_fij.Caption=CAJ"}},
    {"PNAD", "FrmCFND", nullptr, {"Area_fij.Caption=ANU"}},
    {"PND", "FrmCFND", nullptr, {"Area_fij.Caption=CMP"}},
    {"PNF", "FrmCFND", nullptr, {"Area_fij.Caption=TCK"}},
    {"JK", "FrmGENE", "FRMVCON", {"Atcm_fij.Caption=CNS"}},
    {"KK", "FrmGENE", "FRMVCON", {"Atcm_fij.Caption=CNS"}},
    {"NC", "FrmGENE", "FRMRTOC", {"Atcm_fij.Caption=RMC"}},
    {"NE", "FrmGENE", "FRMRTOC", {"Atcm_fij.Caption=RMC"}},
    {"NG", "FrmGENE", "FRMMOVI", {"Atcm_fij.Caption=MEX"}},
    {"RAAA", "FrmGENE", "FRMVENT", {"Atcm_fij.Caption=MNV"}},
    {"RBAA", "FrmGENE", "FRMCOBR", {"Atcm_fij.Caption=COV"}},
    {"RBAB", "FrmGENE", "FRMAPLV", {"Atcm_fij.Caption=APV"}},
    {"RBAC", "FrmGENE", "FRMRETV", {"Atcm_fij.Caption=RTV"}},
    {"RCAA", "FrmGENE", "FRMCOMP", {"Atcm_fij.Caption=MNC"}},
    {"RCAB", "FrmGENE", "FRMRTOC", {"Atcm_fij.Caption=RMC"}},
    {"RCAD", "FrmGENE", "FRMOCOM", {"Atcm_fij.Caption=SLC"}},
    {"RCAE", "FrmGENE", "FRMREQU", {"Atcm_fij.Caption=CRC"}},
    {"RCAF", "FrmGENE", "FRMREQU", {"Atcm_fij.Caption=RQC"}},
    {"RCAG", "FrmGENE", "FRMPRES", {"Atcm_fij.Caption=PRC"}},
    {"RDAA", "FrmGENE", "FRMPAGO", {"Atcm_fij.Caption=PAC"}},
    {"RDAB", "FrmGENE", "FRMAPLC", {"Atcm_fij.Caption=APC"}},
    {"RDAC", "FrmGENE", "FRMRETC", {"Atcm_fij.Caption=RTC"}},
    {"REAA", "FrmGENE", "FRMDEPO", {"Atcm_fij.Caption=OPB"}},
    {"REAB", "FrmGENE", "FRMIBAN", {"Atcm_fij.Caption=INB"}},
    {"REAC", "FrmGENE", "FRMVALO", {"Atcm_fij.Caption=EVB"}},
    {"READ", "FrmGENE", "FRMPRSN", {"Atcm_fij.Caption=PTJ"}},
    {"RGAA", "FrmGENE", "FRMMOVI", {"Atcm_fij.Caption=MEX"}},
    {"RGAB", "FrmGENE", "FRMAJUS", {"Atcm_fij.Caption=AEX"}},
    {"RGACA", "FrmGENE", "FRMVCON", {"Atcm_fij.Caption=CEX"}},
    {"RGAD", "FrmGENE", "FRMINVE", {"Atcm_fij.Caption=IEX"}},
    {"RABAA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=MNV"}},
    {"RBBAA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=COV"}},
    {"RBBAB", "FrmCCOM", nullptr, {"Atcm_fij.Caption=APV"}},
    {"RBBAC", "FrmCCOM", nullptr, {"Atcm_fij.Caption=RTV"}},
    {"RCBAA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=MNC"}},
    {"RCBAB", "FrmCCOM", nullptr, {"Atcm_fij.Caption=RMC"}},
    {"RCBAC", "FrmCCOM", nullptr, {"Atcm_fij.Caption=SLC"}},
    {"RCBAD", "FrmCCOM", nullptr, {"Atcm_fij.Caption=CRC"}},
    {"RCBAE", "FrmCCOM", nullptr, {"Atcm_fij.Caption=RQC"}},
    {"RCBAF", "FrmCCOM", nullptr, {"Atcm_fij.Caption=PRC"}},
    {"RCBAG", "FrmCCOM", nullptr, {"Atcm_fij.Caption=OPC"}},
    {"RDBAA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=PAC"}},
    {"RDBAB", "FrmCCOM", nullptr, {"Atcm_fij.Caption=APC"}},
    {"RDBAC", "FrmCCOM", nullptr, {"Atcm_fij.Caption=RTC"}},
    {"REBAA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=OPB"}},
    {"REBAB", "FrmCCOM", nullptr, {"Atcm_fij.Caption=INB"}},
    {"RGBAA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=MEX"}},
    {"RGBAB", "FrmCCOM", nullptr, {"Atcm_fij.Caption=AEX"}},
    {"RGBACA", "FrmCCOM", nullptr, {"Atcm_fij.Caption=CEX"}},
    {"RGBACB", "FrmCCOM", nullptr, {"Atcm_fij.Caption=SEX"}},
    {"RGBACC", "FrmCCOM", nullptr, {"Atcm_fij.Caption=REX"}},
    {"RGBAD", "FrmCCOM", nullptr, {"Atcm_fij.Caption=IEX"}},
    {"RBBBA", "FrmCCTE", nullptr, {"Tcns_fij.Tag=CNP", "Tent_cbx.Item=CLI"}},
    {"RBBBB", "FrmCCTE", nullptr, {"Tcns_fij.Tag=CNM", "Tent_cbx.Item=CLI"}},
    {"RBBCA", "FrmCCTE", nullptr, {"Tcns_fij.Tag=SLD", "Tent_cbx.Item=CLI"}},
    {"RDBBA", "FrmCCTE", nullptr, {"Tcns_fij.Tag=CNP", "Tent_cbx.Item=PRO"}},
    {"RDBBB", "FrmCCTE", nullptr, {"Tcns_fij.Tag=CNM", "Tent_cbx.Item=PRO"}},
    {"RDBCA", "FrmCCTE", nullptr, {"Tcns_fij.Tag=SLD", "Tent_cbx.Item=PRO"}},
    {"REBEA", "FrmCCTE", nullptr, {"Tcns_fij.Tag=CNP", "Tent_cbx.Item=TRJ"}},
    {"RBBBC", "FrmLCTE", "FRMLCTV", {"Tent_cbx.Item=CLI"}},
    // The due-date form takes its mode in the label's tag, as the current-account form does, and moves it
    // into the caption when it is first activated.
    {"RBBDA", "FrmCVCC", nullptr, {"Tent_cbx.Item=CLI", "Tcns_fij.Tag=VNC"}},
    {"RBBDB", "FrmCVCC", nullptr, {"Tent_cbx.Item=CLI", "Tcns_fij.Tag=VSM"}},
    {"RDBDA", "FrmCVCC", nullptr, {"Tent_cbx.Item=PRO", "Tcns_fij.Tag=VNC"}},
    {"RDBDB", "FrmCVCC", nullptr, {"Tent_cbx.Item=PRO", "Tcns_fij.Tag=VSM"}},
    {"RBCA", "FrmREDE", "FRMREMI", {"Tent_fij.Caption=REM"}},
    {"RDCA", "FrmREDE", "FRMDEST", {"Tent_fij.Caption=DES"}},
    {"RCBQ", "FrmCAUT", nullptr, {"Atcm_cbx.Item=RQC"}},
    {"RFAA", "FrmASIE", nullptr, {"Aasi_fij.Caption=D"}},
    {"RFAB", "FrmASIE", nullptr, {"Aasi_fij.Caption=P"}},
    {"RFAC", "FrmASIE", nullptr, {"Aasi_fij.Caption=R"}},
    {"RFBAAAA", "FrmCASI", nullptr, {"Aasi_fij.Caption=D", "Tcns_fij.Caption=GEN"}},
    {"RFBAAAB", "FrmCASI", nullptr, {"Aasi_fij.Caption=D", "Tcns_fij.Caption=DET"}},
    {"RFBABAA", "FrmCASI", nullptr, {"Aasi_fij.Caption=P", "Tcns_fij.Caption=GEN"}},
    {"RFBABAB", "FrmCASI", nullptr, {"Aasi_fij.Caption=P", "Tcns_fij.Caption=DET"}},
    {"RFBACAA", "FrmCASI", nullptr, {"Aasi_fij.Caption=R", "Tcns_fij.Caption=GEN"}},
    {"RFBACAB", "FrmCASI", nullptr, {"Aasi_fij.Caption=R", "Tcns_fij.Caption=DET"}},
    {"RFBDA", "FrmCASI", nullptr, {"Tcns_fij.Caption=EMA"}},
    {"RFBAAB", "FrmLASI", nullptr, {"Aasi_fij.Caption=D"}},
    {"RFBABB", "FrmLASI", nullptr, {"Aasi_fij.Caption=P"}},
    {"RFBACB", "FrmLASI", nullptr, {"Aasi_fij.Caption=R"}},
    {"RFBBAA", "FrmCMAY", nullptr, {"Tcns_fij.Caption=CTA"}},
    {"RFBBBA", "FrmCMAY", nullptr, {"Tcns_fij.Caption=CNT"}},
    {"RFBBCA", "FrmCMAY", nullptr, {"Tcns_fij.Caption=MIX"}},
    {"RFBCAA", "FrmCBAL", nullptr, {"Tcns_fij.Caption=SUM"}},
    {"RFBCAB", "FrmCBAL", nullptr, {"Tcns_fij.Caption=PRS"}},
    {"RFBDB", "FrmCBAL", nullptr, {"Tcns_fij.Caption=SLM"}},
    {"REBBA", "FrmCBAN", nullptr, {"Tcns_fij.Caption=CPF"}},
    {"REBBB", "FrmCBAN", nullptr, {"Tcns_fij.Caption=CPC"}},
    {"REBC", "FrmCBAN", nullptr, {"Tcns_fij.Caption=CPJ"}},
    {"REBDA", "FrmCVAL", nullptr, {"Tcns_fij.Caption=PNT"}},
    {"REBDC", "FrmCVAL", nullptr, {"Tcns_fij.Caption=CVE"}},
    {"REBDE", "FrmCVAL", nullptr, {"Tcns_fij.Caption=CVP"}},
    {"REBDG", "FrmCVAL", nullptr, {"Tcns_fij.Caption=CVO"}},
    {"REBDI", "FrmCVAL", nullptr, {"Tcns_fij.Caption=CVD"}},
    {"RXAABA", "FrmLPRD", nullptr, {"Area_fij.Caption=AXL"}},
    {"RXAABB", "FrmLPRD", nullptr, {"Area_fij.Caption=AXE"}},
    {"RXAABC", "FrmLPRD", nullptr, {"Area_fij.Caption=LXA"}},
    {"VATA", "FrmCPAC", nullptr, {"Area_fij.Caption=PXO"}},
    {"VATC", "FrmCPAC", nullptr, {"Area_fij.Caption=PXP"}},
    {"VATE", "FrmCPAC", nullptr, {"Area_fij.Caption=CXP"}},
    {"YRDA", "FrmCMNS", nullptr, {"Tcns_fij.Tag=ENV"}},
    {"YRDB", "FrmCMNS", nullptr, {"Tcns_fij.Tag=REC"}},
    {"YTA", "FrmSIST", nullptr, {"Tcns_fij.Tag=TRG"}},
    {"YTB", "FrmSIST", nullptr, {"Tcns_fij.Tag=TRU"}},
    {"YTC", "FrmSIST", nullptr, {"Tcns_fij.Tag=AVI"}},
    {"YTD", "FrmSIST", nullptr, {"Tcns_fij.Tag=BLO"}},
    {"YXA", "FrmAGEN", nullptr, {"Tcns_fij.Tag=TEL"}},
    {"YXB", "FrmAGEN", nullptr, {"Tcns_fij.Tag=COM"}},
};

// One expectation in parts. The property is empty for @commands, which has none.
struct Held {
    QString control, property, value;
};

// Splits at the first equals sign, then at the last dot before it. "Esta_trb(1).Checked=1" becomes
// Esta_trb(1), Checked and 1, while "@commands=A" has no dot and keeps an empty property. The
// value is taken as it is, so the blank at the end of "EMISION DE " survives.
Held held(const char* text)
{
    const QString t = QString::fromLatin1(text);
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    const QString target = t.left(eq);
    const qsizetype dot = target.lastIndexOf(QLatin1Char('.'));
    return {dot < 0 ? target : target.left(dot), dot < 0 ? QString() : target.mid(dot + 1), t.mid(eq + 1)};
}

// The order is that of the bar. holding() compares whole lists with this one, and its filter B is
// the list without the first entry, so moving &Nuevo would break that reading.
const QStringList AllCommands{QStringLiteral("&Nuevo"), QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                              QStringLiteral("&Enviar"), QStringLiteral("Ace&ptar")};

// A stand-in form with the controls that the rows of its class name, each as the menu finds it:
// labels and boxes empty, the combo on no item, the options off, every frame and button in the
// state opposite to the one a row gives it.
class VariantStub final : public Form {
public:
    // Takes what all the rows of a class name, not just those of one code. A control that another
    // code writes is therefore present too, and a write that strays into it can be seen.
    VariantStub(const QString& name, const QList<Held>& named) : Form(name, name.toUpper())
    {
        Arma_bar(AllCommands);
        QSet<QString> made;
        for (const Held& h : named) {
            // Names with @ mean the form or its command bar, which exist already. Any other
            // control is made once, however many rows name it, and the first row to name it
            // decides what kind of widget it is.
            if (h.control.startsWith(QLatin1Char('@')) || made.contains(h.control))
                continue;
            made.insert(h.control);
            QWidget* w = nullptr;
            if (h.property == QLatin1String("Text")) {
                w = new QLineEdit(this);
            } else if (h.property == QLatin1String("Item")) {
                auto* combo = new QComboBox(this);
                QStringList items;
                // The combo offers every code that the rows of the class ask for, so choosing one
                // is a real choice. For FrmCCTE these are CLI, PRO and TRJ, and the extra ZZZ is
                // one that no row wants.
                for (const Held& other : named)
                    if (other.control == h.control && !items.contains(other.value))
                        items << other.value;
                for (const QString& code : items)
                    Agre_cbx(combo, code + QStringLiteral(" ITEM"), code);
                Agre_cbx(combo, QStringLiteral("OTRO"), QStringLiteral("ZZZ"));
                // A combo box selects its first item as soon as it is added. Without this line the
                // first code would seem chosen before the menu wrote anything.
                combo->setCurrentIndex(-1);
                w = combo;
            } else if (h.property == QLatin1String("Checked")) {
                w = new QRadioButton(this);
            } else if (h.property == QLatin1String("Shown")) {
                // The ending of the name tells frames from the rest. The remaining names get a
                // button, which is enough for showing and hiding, even where the name is that of a
                // box such as Plan_cbx.
                if (h.control.endsWith(QLatin1String("_frm")))
                    w = new QGroupBox(this);
                else
                    w = new QPushButton(this);
            } else if (h.property == QLatin1String("HiddenTab") || h.property == QLatin1String("TabsPerRow")) {
                // Three tabs, so that when one is hidden others remain and its index can be told
                // apart.
                auto* tabs = new QTabWidget(this);
                for (int i = 0; i < 3; ++i)
                    tabs->addTab(new QWidget(tabs), QString::number(i));
                w = tabs;
            } else {
                // Caption and Tag both come here. A label can hold its text and a tag side by
                // side, so a class that uses either needs no other widget.
                w = new QLabel(this);
            }
            w->setObjectName(h.control);
            addToBody(w);
            // A frame that a row shows starts hidden, and one that a row hides starts shown. If it
            // began in the state wanted, a write that never happened would go unnoticed.
            if (h.property == QLatin1String("Shown"))
                w->setVisible(h.value != QLatin1String("1"));
        }
    }

    // What the form holds for a named control and property, in the rows' terms.
    QString holding(const Held& h) const
    {
        // The prefix is whatever stands before the form's own caption, which is its name in
        // capitals. "EMISION DE FRMLIQU" gives "EMISION DE ", and an unchanged caption gives an
        // empty text.
        if (h.control == QLatin1String("@form"))
            return windowTitle().left(windowTitle().indexOf(objectName().toUpper()));
        // Turns the visible commands back into the letters that the rows use: nothing when all
        // five show, A for &Nuevo and Ace&ptar, B for all but &Nuevo. Any other set is returned as
        // captions, so that a mismatch shows what was really visible.
        if (h.control == QLatin1String("@commands")) {
            QStringList shown;
            for (int i = 1; i <= Comm_bar()->count(); ++i)
                if (Comm_bar()->item(i)->isVisible())
                    shown << Comm_bar()->caption(i);
            if (shown == AllCommands)
                return {};
            if (shown == QStringList{QStringLiteral("&Nuevo"), QStringLiteral("Ace&ptar")})
                return QStringLiteral("A");
            if (shown == AllCommands.mid(1))
                return QStringLiteral("B");
            return shown.join(QLatin1Char(','));
        }
        QWidget* w = findChild<QWidget*>(h.control);
        // A text that no row expects, so a missing control fails the comparison with a readable
        // message instead of a crash.
        if (!w)
            return QStringLiteral("(no control)");
        // The tag is a dynamic property of the widget. As long as nobody has set it, it reads as
        // empty text.
        if (h.property == QLatin1String("Tag"))
            return w->property("Tag").toString();
        if (h.property == QLatin1String("Item"))
            return Codi_cbx(static_cast<QComboBox*>(w)).text();
        if (h.property == QLatin1String("Checked"))
            return static_cast<QRadioButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        // Asks for the widget's own hidden flag. A visible widget inside a form that is not shown
        // would count as invisible otherwise, and the untouched form used for comparison is never
        // shown.
        if (h.property == QLatin1String("Shown"))
            return w->isHidden() ? QStringLiteral("0") : QStringLiteral("1");
        if (h.property == QLatin1String("TabsPerRow"))
            return w->property("TabsPerRow").toString();
        // Gives the indexes of all hidden tabs, joined by commas. Hiding a wrong tab, or one too
        // many, then gives a different text from the expected "0".
        if (h.property == QLatin1String("HiddenTab")) {
            auto* tabs = static_cast<QTabWidget*>(w);
            QStringList hidden;
            for (int i = 0; i < tabs->count(); ++i)
                if (!tabs->isTabVisible(i))
                    hidden << QString::number(i);
            return hidden.join(QLatin1Char(','));
        }
        // What is left is a text box or a label. The last cast is unchecked and holds because the
        // constructor makes a label for every property it does not know, so a new kind of property
        // needs a branch in both places.
        if (auto* box = qobject_cast<QLineEdit*>(w))
            return box->text();
        return static_cast<QLabel*>(w)->text();
    }
    // Every control and property its class's rows name, with what the form holds.
    QString holdings(const QList<Held>& named) const
    {
        // The result is one line of key=value pairs, each pair once although several rows may name
        // it. An empty property still gets its dot, so the commands appear as "@commands.=A", and
        // the test below builds its keys in the same way.
        QStringList out;
        QSet<QString> seen;
        for (const Held& h : named) {
            const QString key = h.control + QLatin1Char('.') + h.property;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out << key + QLatin1Char('=') + holding(h);
        }
        // Sorting takes away the order in which the rows name the controls, so the line can be
        // compared with one built from a sorted map.
        out.sort();
        return out.join(QLatin1Char(' '));
    }
};

// Every code that opens its form in a variant, opened from the menu: the form of its class, the
// process code, and the variant written into it, and nothing else of what its class's codes write.
TEST_F(Dispatcher, EveryCodeOpensItsFormInItsVariant)
{
    QMap<QString, QList<Held>> named; // by form class, with the caption prefix and commands of all
    for (const Opening& o : Openings) {
        // The reference creates an empty list the first time a class turns up, which is what the
        // test on the next line looks for.
        QList<Held>& list = named[QLatin1String(o.form)];
        // Every class starts with these two entries, though few rows name them. A prefix or a
        // filter written by mistake is therefore noticed on any form.
        if (list.isEmpty())
            list << Held{QStringLiteral("@form"), QStringLiteral("Prefix"), {}}
                 << Held{QStringLiteral("@commands"), {}, {}};
        for (const char* h : o.holds)
            list << held(h);
    }
    // The functions copy the class name and its list, since they are stored and run later and must
    // not depend on this loop's iterator.
    for (auto c = named.cbegin(); c != named.cend(); ++c)
        registerForm(c.key(), [name = c.key(), list = c.value()] { return new VariantStub(name, list); });

    QSet<QString> codes;
    for (const Opening& o : Openings) {
        SCOPED_TRACE(o.code);
        const QString form = QLatin1String(o.form);
        // A code listed twice would just repeat its own check and hide that another was left out.
        EXPECT_FALSE(codes.contains(QLatin1String(o.code)));
        codes.insert(QLatin1String(o.code));
        // What the form holds when nothing is written, with this row's values in place.
        const QList<Held>& list = named[form];
        // Expectations are built in two layers: first what an untouched form holds, then this
        // row's values over it. For AFB the text of Area_fij becomes TXA while Esta_trb(1).Checked
        // keeps the 0 of the untouched form, although AFC would set it to 1.
        QMap<QString, QString> wanted;
        {
            // Made directly and not through the menu, so nothing has been written into it. The
            // block destroys it before the code is opened.
            VariantStub untouched(form, list);
            // Cutting at blanks works because an untouched form holds no value with a blank in it.
            // The caption prefix, which does have blanks, is still empty here and is put in by the
            // loop below.
            for (const QString& pair : untouched.holdings(list).split(QLatin1Char(' ')))
                wanted.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        }
        for (const char* text : o.holds) {
            const Held h = held(text);
            wanted.insert(h.control + QLatin1Char('.') + h.property, h.value);
        }
        QStringList expected;
        // The map gives its keys in order, which matches the sorted line from holdings(). Both
        // sides can then be compared as one text, and a failure shows the whole variant at once.
        for (auto w = wanted.cbegin(); w != wanted.cend(); ++w)
            expected << w.key() + QLatin1Char('=') + w.value();

        const qsizetype before = frame->forms().size();
        Abre_prs(QLatin1String(o.code));
        pump();
        // Fatal, because the next line takes the last window and would otherwise look at one left
        // from somewhere else.
        ASSERT_EQ(frame->forms().size(), before + 1);
        // The checked cast also shows that the window came from the function registered above.
        auto* f = dynamic_cast<VariantStub*>(frame->forms().last());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->objectName(), form);
        EXPECT_EQ(f->process(), o.process ? QLatin1String(o.process) : form);
        EXPECT_EQ(f->helpTopic(), QLatin1String(o.code));
        // This one comparison covers both halves: what the row writes must be there, and whatever
        // the other codes of the class write must not.
        EXPECT_EQ(f->holdings(list), expected.join(QLatin1Char(' ')));
        // Each window is closed before the next code. Otherwise one with the same class or
        // reference, as KK has after JK, would meet a window that is already filled in.
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
