// Combo boxes and the item format.
#include "framework/combos.h"

#include "core/sqlexec.h"
#include "support/casenames.h"
#include "support/dbtest.h"

#include <QComboBox>
#include <QLineEdit>

using namespace velmor;
using velmor::test::scriptedUi;

namespace {

// Exercises the combo helpers from the item string up to a refill from the database. An item reads
// as its display text, this marker of 64 blanks and ">>", then its code; the tests build and
// expect such strings with the one constant. Filling takes a query of code and name, a code to
// select and an optional blank item, and leaves the query and the code on the combo as its own
// state. The refill works from that state, so it has to come after a fill.
const QString Marker = QString(64, ' ') + ">>";

struct ItemCase {
    QString item;
    QString text;
    QString code;
};

// GoogleTest finds this through the argument's type, so it stays in the namespace of ItemCase; a
// case prints as A/0001.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.text.toStdString() << "/" << c.code.toStdString(); }

class ItemText : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemText, DisplayAndCode)
{
    EXPECT_EQ(Text_cbx(GetParam().item), GetParam().text);
    EXPECT_EQ(Codi_cbx(GetParam().item), GetParam().code);
}

// The marker is matched whole, so blanks before it belong to the text: 80 letters and two blanks
// come back with both blanks. An item that ends at the marker has text but an empty code.
INSTANTIATE_TEST_SUITE_P(Items, ItemText,
                         testing::Values(ItemCase{"A" + Marker + "0001", "A", "0001"},
                                         ItemCase{"<NINGUNO>" + Marker, "<NINGUNO>", ""},
                                         ItemCase{QString(80, 'x') + "  " + Marker + "7", QString(80, 'x') + "  ", "7"},
                                         ItemCase{Marker + "0003", "", "0003"}, // Null display text
                                         ItemCase{"SIN MARCADOR", "", ""},      // no marker: no code either
                                         ItemCase{"PACIENTES" + Marker + "PAC", "PACIENTES", "PAC"},
                                         ItemCase{"", "", ""}),
                         velmor::test::ReadableName());

TEST(Combo, ItemTextIsRebuiltFromTheSelectedItem)
{
    QComboBox c;
    Agre_cbx(&c, "PACIENTES", "PAC");
    // Qt selects the first item added to an empty combo by itself, so the unselected state has to
    // be set by hand.
    c.setCurrentIndex(-1);
    EXPECT_EQ(Item_cbx(&c), "");
    c.setCurrentIndex(0);
    EXPECT_EQ(Item_cbx(&c), "PACIENTES" + Marker + "PAC");
    EXPECT_EQ(Text_cbx(&c), "PACIENTES");
    EXPECT_EQ(Cods_cbx(&c), "'PAC'");
    // PAC is not a number, so the numeric literal is Null while the quoted one still carries the
    // code.
    EXPECT_EQ(Codn_cbx(&c), "Null");
    Agre_cbx(&c, "O'HARA", "O'H");
    c.setCurrentIndex(1);
    EXPECT_EQ(Cods_cbx(&c), "'O''H'") << "an apostrophe in a code stays a literal";
}

// Two rows, so a filled combo holds 2 items, or 3 with the blank one in front.
const char* const Query = "select * from (values ('0001', 'A'), ('0002', 'B')) as t(c, n) order by c";

struct FillCase {
    const char* code;
    const char* blank;
    // Counted with the blank item, which moves the rows down by one: 0002 is at 2 with it and
    // would be at 1 without.
    int selected; // index, -1 none
    const char* tag;
    const char* cods;
    const char* codn;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << "code " << c.code << " blank " << c.blank; }

class Fill : public velmor::test::DbTest, public testing::WithParamInterface<FillCase> {};

TEST_P(Fill, SelectsTheCode)
{
    const FillCase& f = GetParam();
    // Both fillers must meet the same expectations, and share one signature for this list to
    // compile.
    for (auto fill : {&Llen_cbx, &Llse_cbx}) {
        QComboBox c;
        fill(&c, Query, f.code, f.blank);
        EXPECT_EQ(c.count(), QString(f.blank).isEmpty() ? 2 : 3);
        EXPECT_EQ(c.currentIndex(), f.selected);
        EXPECT_EQ(comboTag(&c), f.tag);
        EXPECT_EQ(comboQuery(&c), Query);
        EXPECT_EQ(Cods_cbx(&c), f.cods);
        EXPECT_EQ(Codn_cbx(&c), f.codn);
        if (!QString(f.blank).isEmpty()) {
            // Done last, because it changes the selection the checks above read.
            c.setCurrentIndex(0);
            EXPECT_EQ(Item_cbx(&c), QString(f.blank) + Marker);
        }
    }
}

// A code no row has (0009) selects nothing, not even the blank item, and leaves the tag empty; an
// empty code does select the blank item when there is one. As a number 0002 loses its zeros and
// becomes 2.
INSTANTIATE_TEST_SUITE_P(Fills, Fill,
                         testing::Values(FillCase{"", "<NINGUNO>", 0, "", "Null", "Null"},
                                         FillCase{"0002", "<NINGUNO>", 2, "0002", "'0002'", "2"},
                                         FillCase{"0009", "<NINGUNO>", -1, "", "Null", "Null"},
                                         FillCase{"", "", -1, "", "Null", "Null"},
                                         FillCase{"0001", "", 0, "0001", "'0001'", "1"}),
                         velmor::test::ReadableName());

TEST(Combo, SeleCbxWithEmptyCodeSelectsTheBlankItemOnly)
{
    QComboBox c;
    Agre_cbx(&c, "A", "0001");
    Sele_cbx(&c, "");
    EXPECT_EQ(c.currentIndex(), -1);
    c.insertItem(0, "<TODOS>");
    // The blank item is known by an empty code in this role, not by its caption.
    c.setItemData(0, QString(), ComboRole::Code);
    Sele_cbx(&c, "0001");
    EXPECT_EQ(c.currentIndex(), 1);
    Sele_cbx(&c, "");
    EXPECT_EQ(c.currentIndex(), 0);
    Sele_cbx(&c, "0001 ");
    EXPECT_EQ(c.currentIndex(), -1) << "codes compare exactly";
    EXPECT_EQ(comboTag(&c), "");
}

using ComboDb = velmor::test::DbTest;

TEST_F(ComboDb, RefillKeepsTheChoiceAndTheBlankItem)
{
    ASSERT_TRUE(Grab_sql("create temp table tcbx (c varchar(4), n varchar(10))"));
    Grab_sql("insert into tcbx values ('0001', 'A'), ('0002', 'B')");
    QComboBox c;
    Llen_cbx(&c, "select c, n from tcbx order by c", "0002", "<TODOS>");
    // The tag keeps the code of the fill, 0002, although the item now chosen is 0001.
    c.setCurrentIndex(1); // a choice by hand
    EXPECT_EQ(comboTag(&c), "0002");
    Grab_sql("insert into tcbx values ('0000', 'Z')");
    // What is kept is the choice by hand, found again by its code: the new row 0000 sorts first
    // and moves 0001 from index 1 to 2.
    Refr_cbx(&c);
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.itemText(0), "<TODOS>");
    EXPECT_EQ(Codi_cbx(&c).text(), "0001");
    Grab_sql("delete from tcbx where c = '0001'");
    // With its row gone the choice becomes none; it does not fall back to the blank item at index
    // 0.
    Refr_cbx(&c);
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_EQ(c.itemText(0), "<TODOS>");
    Grab_sql("drop table tcbx");
}

TEST_F(ComboDb, AnulRegTellsACancelledRow)
{
    EXPECT_FALSE(Anul_reg(Abre_rst("select 1 as anul where false")));
    EXPECT_FALSE(Anul_reg(Abre_rst("select Null::timestamp as anul")));
    // The message is announced before the call that shows it. The two calls above, with no row and
    // with a null date, expect none.
    scriptedUi().expect("Ítem Anulado !!");
    EXPECT_TRUE(Anul_reg(Abre_rst("select now() as anul")));
}

TEST(Combo, SeleTxtSelectsAll)
{
    QLineEdit e("ABC");
    Sele_txt(&e);
    EXPECT_EQ(e.selectedText(), "ABC");
}

} // namespace
