#include "admin/dispatch.h"
#include "admin/forms.h"

#include "support/formtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cstdio>

namespace velmor::test {
namespace {

// ---- the table ----

TEST(DispatchTable, HoldsEveryMenuCodeOnce)
{
    const QList<DispatchRow>& t = dispatchTable();
    QSet<QString> codes, forms;
    int opening = 0;
    for (const DispatchRow& r : t) {
        codes.insert(r.code);
        if (r.rule != InstanceRule::None) {
            ++opening;
            forms.insert(r.formClass);
        }
    }
    EXPECT_EQ(codes.size(), t.size());
    // 328 codes open 160 forms; "ZZ" and "ECN" are known and open nothing.
    EXPECT_EQ(opening, 328);
    EXPECT_EQ(forms.size(), 160);
    ASSERT_TRUE(dispatchRow(QStringLiteral("ZZ")));
    EXPECT_EQ(dispatchRow(QStringLiteral("ZZ"))->rule, InstanceRule::None);
}

TEST(DispatchTable, RowsCarryRuleProcessAndOrderedWrites)
{
    const DispatchRow* afc = dispatchRow(QStringLiteral("AFC"));
    ASSERT_TRUE(afc);
    EXPECT_EQ(afc->formClass, QStringLiteral("FrmCTUR"));
    ASSERT_EQ(afc->writes.size(), 2);
    EXPECT_EQ(afc->writes[0].control, QStringLiteral("Area_fij"));
    EXPECT_EQ(afc->writes[0].value, QStringLiteral("ASI"));
    EXPECT_EQ(afc->writes[1].control, QStringLiteral("Esta_trb(1)"));

    const DispatchRow* rcaf = dispatchRow(QStringLiteral("RCAF"));
    ASSERT_TRUE(rcaf);
    EXPECT_EQ(rcaf->rule, InstanceRule::Document);
    EXPECT_EQ(rcaf->documentKey, QStringLiteral("RCAE"));
    EXPECT_EQ(rcaf->process, QStringLiteral("FRMREQU"));
    EXPECT_EQ(dispatchRow(QStringLiteral("RGACA"))->documentKey, QStringLiteral("JK"));

    // The caption prefix goes before the liquidation kind, whose write appends to it.
    const DispatchRow* lac = dispatchRow(QStringLiteral("LAC"));
    ASSERT_TRUE(lac);
    ASSERT_EQ(lac->writes.size(), 4);
    EXPECT_EQ(lac->writes[0].control, QStringLiteral("@form"));
    EXPECT_EQ(lac->writes[0].value, QStringLiteral("EMISION DE "));
    EXPECT_EQ(lac->writes[1].control, QStringLiteral("Area_fij"));
    EXPECT_EQ(lac->writes[3].value, QStringLiteral("B"));

    EXPECT_EQ(dispatchRow(QStringLiteral("RXFA"))->rule, InstanceRule::Single);
    EXPECT_EQ(dispatchRow(QStringLiteral("YTA"))->rule, InstanceRule::Held);
    EXPECT_TRUE(dispatchRow(QStringLiteral("KP"))->writes.isEmpty());
    EXPECT_TRUE(dispatchRow(QStringLiteral("VAA"))->process.isEmpty());
}

TEST(DispatchTable, CodesCompareExactly)
{
    for (const char* c : {"aa", "AA ", " AA", "G", "", "Aa"})
        EXPECT_FALSE(dispatchRow(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(dispatchRow(QStringLiteral("AA")));
}

TEST(DispatchParser, ReadsQuotedValuesWithBlanks)
{
    const auto rows = parseDispatch(QStringLiteral("# comment\n\nAB  FrmX  new  FRMY  @form.CaptionPrefix=\"A B \" "
                                                   "L.Caption=\"\" T.Visible=0\n"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].process, QStringLiteral("FRMY"));
    ASSERT_EQ(rows[0].writes.size(), 3);
    EXPECT_EQ(rows[0].writes[0].value, QStringLiteral("A B "));
    EXPECT_EQ(rows[0].writes[1].value, QString());
    EXPECT_EQ(rows[0].writes[2].value, QStringLiteral("0"));
}

class DispatchParserBad : public testing::TestWithParam<const char*> {};

TEST_P(DispatchParserBad, FailsNamingTheLine)
{
    const QString text = QStringLiteral("AA FrmA new -\n") + QString::fromUtf8(GetParam());
    try {
        parseDispatch(text);
        FAIL() << "accepted: " << GetParam();
    } catch (const DispatchError& e) {
        EXPECT_NE(std::string(e.what()).find("línea 2"), std::string::npos) << e.what();
    }
}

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
    StubForm* opened(int i) const { return static_cast<StubForm*>(frame->forms().value(i)); }
};

TEST_F(Dispatcher, RegisteredFormOpensInItsVariant)
{
    registerStub("FrmCTUR");
    Abre_prs(QStringLiteral("AFC"), true);
    pump();
    ASSERT_EQ(frame->forms().size(), 1);
    StubForm* f = opened(0);
    EXPECT_EQ(f->area->text(), QStringLiteral("ASI"));
    EXPECT_TRUE(f->todos->isChecked());
    EXPECT_EQ(f->process(), QStringLiteral("FrmCTUR")); // no process code: the form's own name
    EXPECT_EQ(f->helpTopic(), QStringLiteral("AFC"));
    EXPECT_TRUE(f->Cierre()->isChecked());
    EXPECT_EQ(currentForm(QStringLiteral("FrmCTUR")), f);

    // "AFB" leaves the option as the form has it.
    Abre_prs(QStringLiteral("AFB"));
    pump();
    ASSERT_EQ(frame->forms().size(), 2);
    StubForm* g = static_cast<StubForm*>(currentForm(QStringLiteral("FrmCTUR")));
    ASSERT_TRUE(g);
    EXPECT_NE(g, f);
    EXPECT_EQ(g->area->text(), QStringLiteral("TXA"));
    EXPECT_FALSE(g->todos->isChecked());
    EXPECT_FALSE(g->Cierre()->isChecked());
    EXPECT_TRUE(status().isEmpty());
}

TEST_F(Dispatcher, DocumentFormsKeepTheirAreaProcessAndReference)
{
    registerStub("FrmGENE");
    Abre_prs(QStringLiteral("RBAA"));
    Abre_prs(QStringLiteral("RCAA"));
    pump();
    ASSERT_EQ(frame->forms().size(), 2);
    auto* cobr = static_cast<StubForm*>(documentForm(QStringLiteral("RBAA")));
    auto* comp = static_cast<StubForm*>(documentForm(QStringLiteral("RCAA")));
    ASSERT_TRUE(cobr && comp);
    EXPECT_NE(cobr, comp);
    EXPECT_EQ(cobr->doc->text(), QStringLiteral("COV"));
    EXPECT_EQ(cobr->process(), QStringLiteral("FRMCOBR"));
    EXPECT_EQ(comp->doc->text(), QStringLiteral("MNC"));
    EXPECT_EQ(comp->process(), QStringLiteral("FRMCOMP"));
    EXPECT_FALSE(currentForm(QStringLiteral("FrmGENE")));

    // Codes of one group share their reference.
    Abre_prs(QStringLiteral("KK"));
    pump();
    Form* kk = documentForm(QStringLiteral("JK"));
    ASSERT_TRUE(kk);
    EXPECT_EQ(kk->process(), QStringLiteral("FRMVCON"));
}

TEST_F(Dispatcher, GeneralParametersReuseTheirWindow)
{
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
    EXPECT_EQ(status(), QStringLiteral("ADA: Prestación No Disponible en Esta Versión"));
}

TEST_F(Dispatcher, UnknownCodesOpenAndTellNothing)
{
    registerStub("FrmTURN");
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
    registerStub("frmALMA");
    registerStub("FrmMONE");
    Abre_prs(QStringLiteral("GCB"));
    Abre_prs(QStringLiteral("EDB"));
    pump();
    ASSERT_EQ(frame->forms().size(), 2);
    EXPECT_EQ(opened(0)->objectName(), QStringLiteral("frmALMA"));
    EXPECT_EQ(opened(1)->objectName(), QStringLiteral("FrmMONE"));
    ASSERT_TRUE(dispatchRow(QStringLiteral("ECN")));
    EXPECT_EQ(dispatchRow(QStringLiteral("ECN"))->rule, InstanceRule::None);
}

// The liquidation variants: the caption prefix and the two command filters.
class LiquidationStub final : public Form {
public:
    LiquidationStub() : Form(QStringLiteral("FrmLIQU"), QStringLiteral("LIQUIDACIONES"))
    {
        Arma_bar({QStringLiteral("&Nuevo"), QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                  QStringLiteral("&Enviar"), QStringLiteral("Ace&ptar")});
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
    EXPECT_TRUE(issue->windowTitle().startsWith(QStringLiteral("EMISION DE "))) << issue->windowTitle().toStdString();
    EXPECT_EQ(issue->area->text(), QStringLiteral("OBR"));
    EXPECT_EQ(issue->visibleCommands(), (QStringList{QStringLiteral("&Imprimir"), QStringLiteral("&Guardar"),
                                                     QStringLiteral("&Enviar"), QStringLiteral("Ace&ptar")}));

    Abre_prs(QStringLiteral("LAA"));
    pump();
    auto* entry = static_cast<LiquidationStub*>(currentForm(QStringLiteral("FrmLIQU")));
    ASSERT_TRUE(entry && entry != issue);
    EXPECT_FALSE(entry->windowTitle().startsWith(QStringLiteral("EMISION DE ")));
    EXPECT_EQ(entry->visibleCommands(), (QStringList{QStringLiteral("&Nuevo"), QStringLiteral("Ace&ptar")}));
}

} // namespace
} // namespace velmor::test
