// Patient numbering, file locations and ages, without the card.
#include "clinical/logic/patients.h"

#include "clinical/fixtures.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

TEST(PatientAge, CountsWholeYearsOnTheReferenceDay)
{
    const QDate today(2026, 12, 27);
    struct Case {
        const char* birth;
        QDate reference;
        int age;
    } cases[] = {
        {"27/12/1980", today, 46},             // birthday today
        {"28/12/1980", today, 45},             // birthday tomorrow
        {"29/02/2000", QDate(2001, 2, 28), 0}, // born on 29 February
        {"29/02/2000", QDate(2001, 3, 1), 1},
        {"15/05/1980", QDate(2007, 5, 15), 27},
        {"15/05/1980", QDate(2007, 5, 14), 26},
        {"", today, 0},           // no birth date
        {"01/01/2027", today, 0}, // born after the reference
        {"27/12/1026", today, 0}, // 1000 years
        {"28/12/1026", today, 999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edad_fnc(QString::fromLatin1(c.birth), c.reference), c.age) << c.birth;
}

class PatientNumbers : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PACIENTE_PRIN]")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PACIENTE_DETA]")));
    }
};

TEST_F(PatientNumbers, TheNextNumberFollowsTheHighestWholeNumber)
{
    EXPECT_EQ(Paci_sig(), QStringLiteral("1"));
    for (int n = 1; n <= 10; ++n)
        fixture::patient({.number = QString::number(n)});
    EXPECT_EQ(Paci_sig(), QStringLiteral("11")); // as numbers: 10 is above 9
    // Numbers changed by hand to something else stay out of the numbering.
    for (const char* other : {"ABC12", "99X", "-5", "1.5", " 12", "007"})
        fixture::patient({.number = QString::fromLatin1(other)});
    EXPECT_EQ(Paci_sig(), QStringLiteral("11"));
    fixture::patient({.number = QStringLiteral("999999999999")});
    EXPECT_EQ(Paci_sig(), QStringLiteral("1000000000000"));
}

TEST_F(PatientNumbers, TheFileLocationFollowsTheHighestOfItsLetter)
{
    fixture::patient({.number = QStringLiteral("1"), .location = QStringLiteral("A00041")});
    fixture::patient({.number = QStringLiteral("2"), .location = QStringLiteral("A00007")});
    fixture::patient({.number = QStringLiteral("3"), .location = QStringLiteral("G00107")});
    EXPECT_EQ(Ubic_sig(QStringLiteral("ALVAREZ JUAN")), QStringLiteral("A00042"));
    EXPECT_EQ(Ubic_sig(QStringLiteral("GOMEZ ANA")), QStringLiteral("G00108"));
    EXPECT_EQ(Ubic_sig(QStringLiteral("PEREZ LUIS")), QStringLiteral("P00001"));
    EXPECT_EQ(Ubic_sig(QString()), QStringLiteral("00001"));
    // A code typed by hand that is higher as text sets the sequence.
    fixture::patient({.number = QStringLiteral("4"), .location = QStringLiteral("G99")});
    EXPECT_EQ(Ubic_sig(QStringLiteral("GOMEZ ANA")), QStringLiteral("G00100"));
}

} // namespace
} // namespace velmor::test
