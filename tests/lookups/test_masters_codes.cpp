// The numbered codes of the small masters: the proposals and the category codes of a save.
#include "lookups/logic/codes.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

// Codi_dig reads the number at the front of the text, skipping a leading blank and stopping at the
// first character that is no digit, then pads it with zeros to four places. "7AB" gives 0007,
// while "AB", "-3" and an empty text have no digits to read and give 0000.
TEST(MasterCodes, TypedAndProposedCodesAreFourDigits)
{
    struct Case {
        const char* typed;
        const char* digits;
    } const cases[] = {{"7", "0007"},   {"12", "0012"}, {"0012", "0012"}, {"AB", "0000"},
                       {"7AB", "0007"}, {" 3", "0003"}, {"-3", "0000"},   {"", "0000"}};
    for (const Case& c : cases)
        EXPECT_EQ(Codi_dig(QString::fromUtf8(c.typed)), QString::fromUtf8(c.digits)) << c.typed;

    // With no code stored yet the count starts from zero, so "Nuevo" proposes 0001 and another
    // action shows 0000.
    EXPECT_EQ(Prop_cod(QString(), QStringLiteral("Nuevo")), QStringLiteral("0001"));
    EXPECT_EQ(Prop_cod(QString(), QStringLiteral("Abrir")), QStringLiteral("0000"));
    EXPECT_EQ(Prop_cod(QStringLiteral("0007"), QStringLiteral("Nuevo")), QStringLiteral("0008"));
    for (const char* other : {"Abrir", "Ver", "Anular", "Eliminar"})
        EXPECT_EQ(Prop_cod(QStringLiteral("0007"), QLatin1String(other)), QStringLiteral("0007")) << other;
    // The step is numeric and not textual: 0999 plus one carries into the first place and stays
    // four digits wide.
    EXPECT_EQ(Prop_cod(QStringLiteral("0999"), QStringLiteral("Nuevo")), QStringLiteral("1000"));
}

TEST(MasterCodes, NewCategoriesTakeTheCodesAfterTheHighestStored)
{
    const QList<Category> rows = {{QStringLiteral("0002"), QStringLiteral("ALTA"), 3},
                                  {QString(), QStringLiteral("NUEVA"), 0},
                                  {QStringLiteral("0001"), QString(), 1}, // emptied: removed
                                  {QString(), QString(), 0},              // a blank row
                                  {QString(), QStringLiteral("OTRA"), 0}};
    // The highest stored code counts even when its row was emptied in the same save.
    const QList<Category> kept = Cate_cod(rows, QStringLiteral("0005"));
    // Five rows go in and three stay, in their given order. Blank rows use up no code, so NUEVA
    // takes 0006 and OTRA 0007 with no gap between them.
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].code, QStringLiteral("0002"));
    EXPECT_EQ(kept[0].order, 3);
    EXPECT_EQ(kept[1].code, QStringLiteral("0006"));
    EXPECT_EQ(kept[1].name, QStringLiteral("NUEVA"));
    EXPECT_EQ(kept[2].code, QStringLiteral("0007"));
    EXPECT_EQ(Cate_cod({{QString(), QStringLiteral("A"), 0}}, QString()).value(0).code, QStringLiteral("0001"));
}

} // namespace
} // namespace velmor
