// The address dialog of the master forms and its summary line.
#include "framework/combos.h"
#include "framework/lookups.h"
#include "lookups/FrmDOMI.h"
#include "lookups/logic/address.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

using namespace velmor;
using namespace velmor::test;

namespace {

// A master form's address: the five hidden boxes and the summary.
struct Caller {
    // The dialog is handed only the widget, so these object names are its way to the boxes.
    Caller()
    {
        auto* layout = new QVBoxLayout(&widget);
        for (const char* name : {"Dire_trb", "Cpos_trb", "Loca_trb", "Pcia_trb", "Cont_trb", "Domi_trb"}) {
            auto* box = new QLineEdit(&widget);
            box->setObjectName(QLatin1String(name));
            layout->addWidget(box);
        }
    }
    // The name must be one of the six created above: findChild returns null for another, and the
    // result is used unchecked.
    QString text(const char* name) const { return widget.findChild<QLineEdit*>(QLatin1String(name))->text(); }
    void set(const char* name, const QString& text)
    {
        widget.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    }
    // Owns the layout and the boxes as Qt children, so they go when the Caller does.
    QWidget widget;
};

class AddressDialog : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(Grab_sql("delete from [CODIPOST_PRIN]"));
        ASSERT_TRUE(Grab_sql("delete from [PROVINCI_PRIN]"));
        ASSERT_TRUE(Grab_sql("insert into [PROVINCI_PRIN] (pcia_cia, nomb_cia) values ('B', 'BUENOS AIRES'), "
                             "('X', 'CORDOBA'), ('Z', 'ANULADA')"));
        ASSERT_TRUE(Grab_sql("update [PROVINCI_PRIN] set anul = now() where pcia_cia = 'Z'"));
        // Two localities share postcode 1900, and the one that is first by name is stored second.
        // A look-up that took the first row stored would give LA PLATA instead of ENSENADA.
        ASSERT_TRUE(Grab_sql("insert into [CODIPOST_PRIN] (cpos_cdp, alte_cdp, loca_cdp, pcia_cdp) values "
                             "('1900', '1', 'LA PLATA', 'B'), ('1900', '2', 'ENSENADA', 'X')"));
    }
    // The dialog can close and delete itself, so a test that goes on after that keeps the result
    // in a QPointer.
    FrmDOMI* openFor(Caller& c)
    {
        FrmDOMI* d = FrmDOMI::open(&c.widget);
        settle(d);
        return d;
    }
    // Leaves the dialog's last field as the user does.
    void leaveContact(FrmDOMI* d)
    {
        // The field needs the focus before the Tab, because leaving it is what writes back and
        // closes. The pointer must not be used after this unless it is guarded.
        find<QLineEdit>(d, "Cont_trb")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(find<QLineEdit>(d, "Cont_trb"), Qt::Key_Tab);
        pump();
    }
};

TEST_F(AddressDialog, SummaryLine)
{
    struct Case {
        const char *street, *postcode, *locality, *province, *summary;
    };
    // Texts are trimmed before the fixed separators are added: "CALLE 7  " yields three blanks
    // before the dash, not five. The province part appears only when a code is given, and an
    // unknown code such as Q leaves its name empty.
    const Case cases[] = {
        {"", "", "", "", "   - ()  "},
        {"CALLE 7  ", "1900", "LA PLATA ", "B", "CALLE 7   - (1900)  LA PLATA - Pcia. de BUENOS AIRES"},
        {"SAN JUAN 10", "", "", "Q", "SAN JUAN 10   - ()   - Pcia. de "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Armadomi(QString::fromUtf8(c.street), QString::fromUtf8(c.postcode), QString::fromUtf8(c.locality),
                           QString::fromUtf8(c.province)),
                  QString::fromUtf8(c.summary));
}

TEST_F(AddressDialog, WritesTheSixBoxesBackWhenTheLastFieldIsLeft)
{
    Caller c;
    c.set("Dire_trb", "CALLE 7");
    c.set("Pcia_trb", "Z"); // a cancelled province is not offered
    QPointer<FrmDOMI> d = openFor(c);
    EXPECT_EQ(find<QLineEdit>(d, "Dire_trb")->text(), "CALLE 7");
    EXPECT_EQ(find<QComboBox>(d, "Pcia_cbx")->currentIndex(), -1);
    type(d, "Cpos_trb", "1900");
    QTest::keyClick(find<QLineEdit>(d, "Cpos_trb"), Qt::Key_Tab);
    EXPECT_EQ(find<QLineEdit>(d, "Loca_trb")->text(), "ENSENADA") << "the first locality of the postcode by name";
    EXPECT_EQ(Codi_cbx(find<QComboBox>(d, "Pcia_cbx")).text(), "X");
    // The trailing blank and the small letters are deliberate: the street must come back trimmed
    // and the contact in capitals.
    find<QLineEdit>(d, "Dire_trb")->setText("O'HIGGINS 12 ");
    find<QLineEdit>(d, "Cont_trb")->setText("sra. pérez");
    leaveContact(d);
    EXPECT_EQ(c.text("Dire_trb"), "O'HIGGINS 12") << "the apostrophe is kept as typed";
    EXPECT_EQ(c.text("Cpos_trb"), "1900");
    EXPECT_EQ(c.text("Loca_trb"), "ENSENADA");
    EXPECT_EQ(c.text("Pcia_trb"), "X");
    EXPECT_EQ(c.text("Cont_trb"), "SRA. PÉREZ");
    EXPECT_EQ(c.text("Domi_trb"), "O'HIGGINS 12   - (1900)  ENSENADA - Pcia. de CORDOBA");
    EXPECT_TRUE(d.isNull()) << "the dialog closes after writing back";
}

TEST_F(AddressDialog, ALocalityTypedIsKeptAndACloseWritesNothing)
{
    Caller c;
    // With a locality already there, leaving the postcode must not replace it with ENSENADA, as
    // happens when the box is empty.
    c.set("Loca_trb", "TOLOSA");
    c.set("Pcia_trb", "B");
    QPointer<FrmDOMI> d = openFor(c);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(d, "Pcia_cbx")).text(), "B");
    type(d, "Cpos_trb", "1900");
    QTest::keyClick(find<QLineEdit>(d, "Cpos_trb"), Qt::Key_Tab);
    EXPECT_EQ(find<QLineEdit>(d, "Loca_trb")->text(), "TOLOSA");
    // Changes the province in the dialog, so a close that wrote back would show in the caller,
    // which must still hold B.
    find<QComboBox>(d, "Pcia_cbx")->setCurrentIndex(0); // <NINGUNA>
    // The focus is put in the very field whose leaving writes back, to show that closing with F12
    // does not count as leaving it.
    find<QLineEdit>(d, "Cont_trb")->setFocus(Qt::OtherFocusReason);
    key(d, Qt::Key_F12);
    pump();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(c.text("Cpos_trb"), "");
    EXPECT_EQ(c.text("Pcia_trb"), "B");
    EXPECT_EQ(c.text("Domi_trb"), "");
}

TEST_F(AddressDialog, EachCallerHasItsOwnDialog)
{
    Caller first;
    Caller second;
    first.set("Dire_trb", "PRIMERA 1");
    second.set("Dire_trb", "SEGUNDA 2");
    QPointer<FrmDOMI> one = openFor(first);
    QPointer<FrmDOMI> two = openFor(second);
    ASSERT_NE(one, two);
    EXPECT_EQ(find<QLineEdit>(one, "Dire_trb")->text(), "PRIMERA 1")
        << "a second caller does not take the first one's dialog";
    EXPECT_EQ(FrmDOMI::open(&first.widget), one.data()) << "asking again brings the caller's own forward";
    leaveContact(one);
    // Each write-back reaches its own caller: the second summary stays empty until the second
    // dialog is left.
    EXPECT_EQ(first.text("Domi_trb"), "PRIMERA 1   - ()  ");
    EXPECT_EQ(second.text("Domi_trb"), "");
    leaveContact(two);
    EXPECT_EQ(second.text("Domi_trb"), "SEGUNDA 2   - ()  ");

    // A dialog whose caller has closed goes with it.
    auto gone = std::make_unique<Caller>();
    QPointer<FrmDOMI> orphan = openFor(*gone);
    gone.reset();
    pump();
    EXPECT_TRUE(orphan.isNull());
}

TEST_F(AddressDialog, PlusSearchesPostcodes)
{
    Caller c;
    FrmDOMI* d = openFor(c);
    QString layout;
    QString sql;
    // The hooks are shared state and the replacement captures locals of this test. They are put
    // back before the first assertion that could end the test early, or a later search would call
    // a lambda whose captures are gone.
    const LookupWindows saved = lookupWindows();
    lookupWindows().searchModal = [&](const QString& type, QWidget* origin, const QString& filter) {
        layout = type;
        sql = filter;
        static_cast<QLineEdit*>(origin)->setText("1900");
    };
    find<QLineEdit>(d, "Cpos_trb")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(find<QLineEdit>(d, "Cpos_trb"), Qt::Key_Plus);
    lookupWindows() = saved;
    EXPECT_EQ(find<QLineEdit>(d, "Cpos_trb")->text(), "1900");
    EXPECT_TRUE(layout.startsWith("<  Código |<Localidad"));
    // The template as the search window fills it: the phrase with "%", quoted.
    Recordset rs = Abre_rst(QString(sql).replace("#tecl#", "'ENS%'"));
    // The captured filter is run as real SQL: 'ENS%' must find ENSENADA, with its province by name
    // and not by its code X.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(1), "ENSENADA");
    EXPECT_EQ(rs.text(3), "CORDOBA");
}

} // namespace
