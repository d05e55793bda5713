// The words forms are declared in: the code box, widths from the schema or declared narrower,
// shown fields, look-up fields and frames with their layout.
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "support/formtest.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace velmor;
using namespace velmor::test;

namespace {

// A patient card declared in the words.
class FrmWORD final : public Form {
public:
    FrmWORD() : Form(QStringLiteral("FrmWORD"), QStringLiteral("PALABRAS"))
    {
        Arma_bar({Act::ABM});
        code = rec.key(addCode(QStringLiteral("Paci_frm"), QStringLiteral("Paci_trb"), QStringLiteral("Nº Pac.")),
                       QStringLiteral("paci_pac"), QStringLiteral("Paciente"));
        Busq_box(code, QStringLiteral("PACI"), QStringLiteral("anul is Null"));
        QGroupBox* datos = Datos();
        new QVBoxLayout(datos);
        QGroupBox* names = Fram_add(datos, QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), Lay::Rows);
        name = rec.bind(addText(names, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_pac"));
        plan = rec.bind(Narr_box(addText(names, QStringLiteral("Plan_trb"), QStringLiteral("Plan :")), 3),
                        QStringLiteral("plan_pac"));
        QGroupBox* other = Fram_add(datos, QStringLiteral("Otro_frm"), QString(), Lay::Row);
        other_ = Long_box(Ctrl_new<QLineEdit>(other, QStringLiteral("Otro_trb")), QStringLiteral("PACIENTE_PRIN"),
                          QStringLiteral("paci_pac"));
        number = Long_box(Ctrl_new<QLineEdit>(other, QStringLiteral("Ndoc_trb")), QStringLiteral("PACIENTE_PRIN"),
                          QStringLiteral("ndoc_pac"));
        shown = Show_box(Ctrl_new<QLineEdit>(other, QStringLiteral("Nomb_otr")));
        after = Ctrl_new<QLineEdit>(other, QStringLiteral("Obse_trb"));
        button = Ctrl_new<QPushButton>(other, QStringLiteral("Otro_acc"), QStringLiteral("..."));
        setRecord(rec, name);
    }
    Record rec{QStringLiteral("PACIENTE_PRIN")};
    QLineEdit *code, *name, *plan, *other_, *number, *shown, *after;
    QPushButton* button;
};

class FormWords : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Grab_sql(QStringLiteral("delete from [PACIENTE_PRIN]"));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        saved_ = lookupWindows();
    }
    void TearDown() override
    {
        lookupWindows() = saved_;
        FormTest::TearDown();
    }

private:
    LookupWindows saved_;
};

// The code box is its frame alone in the key frame, captioned as told, sized by the key's column,
// and the field an action opens.
TEST_F(FormWords, CodeBoxIsFramedCaptionedAndSizedByItsKey)
{
    FrmWORD* f = open(new FrmWORD);
    auto* frame = find<QGroupBox>(f, "Paci_frm");
    EXPECT_EQ(frame->title(), QStringLiteral("Nº Pac."));
    EXPECT_EQ(frame->parentWidget(), f->Inicial_frm());
    EXPECT_EQ(f->code->parentWidget(), frame);
    EXPECT_EQ(f->code->maxLength(), 12);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(QApplication::focusWidget(), f->code);
}

// Widths come from the schema: a bound text its column's length unless declared narrower, an
// unbound box the length (or the figures) of the column it holds.
TEST_F(FormWords, WidthsComeFromTheSchemaOrTheirNarrowerDeclaration)
{
    FrmWORD* f = open(new FrmWORD);
    EXPECT_EQ(f->name->maxLength(), 64);
    EXPECT_EQ(f->plan->maxLength(), 3) << "declared narrower than the column's 8";
    EXPECT_EQ(f->other_->maxLength(), 12);
    EXPECT_EQ(f->number->maxLength(), 14); // "-2.147.483.648"

    // The narrower box stores what it holds.
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Paci_trb"), QStringLiteral("P1"));
    key(f, Qt::Key_Return);
    type(f, QStringLiteral("Plan_trb"), QStringLiteral("ABCDE"));
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select plan_pac from [PACIENTE_PRIN] where paci_pac = 'P1'")),
              QStringLiteral("ABC"));
}

// A shown field takes neither typing nor the focus: Tab passes over it.
TEST_F(FormWords, ShownFieldTakesNoTypingAndTabPassesOverIt)
{
    FrmWORD* f = open(new FrmWORD);
    f->Datos()->setEnabled(true);
    f->shown->setText(QStringLiteral("GOMEZ"));
    QTest::keyClicks(f->shown, QStringLiteral("X"));
    EXPECT_EQ(f->shown->text(), QStringLiteral("GOMEZ"));
    f->number->setFocus(Qt::TabFocusReason);
    pump();
    key(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->after);
}

// "+" on a look-up field opens the search of its type, with its filter, for the field.
TEST_F(FormWords, PlusOnALookupFieldOpensItsSearch)
{
    QStringList got;
    QWidget* origin = nullptr;
    lookupWindows().searchModeless = [&](const QString& type, QWidget* o, const QString& filter) {
        got << type << filter;
        origin = o;
    };
    FrmWORD* f = open(new FrmWORD);
    choose(f, QStringLiteral("Nuevo"));
    key(f, Qt::Key_Plus);
    EXPECT_EQ(got, QStringList({QStringLiteral("PACI"), QStringLiteral("anul is Null")}));
    EXPECT_EQ(origin, f->code);
}

// A frame word makes the named frame with its layout inside its parent's; a captioned control
// is built with its caption in the frame's layout.
TEST_F(FormWords, FramesComeWithTheirLayoutInTheirParent)
{
    FrmWORD* f = open(new FrmWORD);
    auto* names = find<QGroupBox>(f, "Nomb_frm");
    auto* other = find<QGroupBox>(f, "Otro_frm");
    EXPECT_TRUE(qobject_cast<QFormLayout*>(names->layout()));
    EXPECT_TRUE(qobject_cast<QHBoxLayout*>(other->layout()));
    EXPECT_GE(f->Datos()->layout()->indexOf(names), 0);
    EXPECT_LT(f->Datos()->layout()->indexOf(names), f->Datos()->layout()->indexOf(other));
    EXPECT_EQ(static_cast<QFormLayout*>(names->layout())->rowCount(), 2);
    EXPECT_EQ(f->button->text(), QStringLiteral("..."));
    EXPECT_GE(other->layout()->indexOf(f->button), 0);
}

// A control of a row nested in a frame's column is the frame's child and an item of that row only.
TEST(FormWordsRow, ANestedRowTakesItsControlsBuiltOnTheFrame)
{
    QGroupBox frame;
    auto* column = new QVBoxLayout(&frame);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);
    auto* list = Ctrl_lay<QTreeWidget>(row, QStringLiteral("Desp_lvw"), 1);
    auto* next = Ctrl_lay<QPushButton>(row, QStringLiteral("Otro_acc"));
    EXPECT_EQ(list->parentWidget(), &frame);
    EXPECT_EQ(list->objectName(), QStringLiteral("Desp_lvw"));
    EXPECT_EQ(row->indexOf(list), 0);
    EXPECT_EQ(row->indexOf(next), 1);
    EXPECT_EQ(row->stretch(0), 1);
    EXPECT_EQ(row->stretch(1), 0);
    EXPECT_EQ(column->indexOf(list), -1);
    EXPECT_EQ(column->count(), 1);
}

} // namespace
