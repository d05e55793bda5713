// Patient numbering, file locations and ages, without the card.
#include "clinical/patients/logic/patients.h"

#include "clinical/fixtures.h"
#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

#include <functional>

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

class PatientSearch : public PatientNumbers {};

TEST_F(PatientSearch, TheExactNumberWinsOverTheBeginningOfAName)
{
    fixture::patient({.number = QStringLiteral("GARC"), .name = QStringLiteral("ZAPATA ANA"), .cancelled = true});
    fixture::patient({.number = QStringLiteral("70"), .name = QStringLiteral("GARCIA LUIS")});
    const PatientFound p = Paci_bus(QStringLiteral("GARC"));
    EXPECT_EQ(p.number, QStringLiteral("GARC"));
    EXPECT_EQ(p.name, QStringLiteral("ZAPATA ANA"));
    EXPECT_FALSE(p.byName);
    EXPECT_TRUE(p.cancelled);
}

TEST_F(PatientSearch, FindsTheFirstInNameOrderOfThoseWhoseNameBegins)
{
    const QDate end(2026, 6, 30);
    // Stored out of name order; the environment's collation puts Ñ after N and before O.
    fixture::patient({.number = QStringLiteral("1"), .name = QStringLiteral("MUÑOZ PEDRO")});
    fixture::patient({.number = QStringLiteral("2"), .name = QStringLiteral("MUNOZ PEDRO")});
    fixture::patient({.number = QStringLiteral("3"), .name = QStringLiteral("MUÑOZ ANA"), .coveredUntil = end});
    fixture::patient({.number = QStringLiteral("4"), .name = QStringLiteral("MURO ANA")});
    fixture::patient({.number = QStringLiteral("5"), .name = QStringLiteral("MUZA ANA")});
    fixture::patientAlert(fixture::patient({.number = QStringLiteral("6"), .name = QStringLiteral("OTERO ANA")}), 1);
    struct Case {
        const char* typed;
        const char* number; // "" when nobody is found
    } cases[] = {
        {"MUÑ", "3"},     {"MU", "2"},                        // MUNOZ before MUÑOZ
        {"MUÑOZ P", "1"}, {"M_R", ""},        {"MU%ANA", ""}, // a typed wildcard is itself
        {"muñoz", ""},    {"OTERO ANAS", ""}, {"", "2"},      // every name begins with nothing
    };
    for (const Case& c : cases) {
        const PatientFound p = Paci_bus(QString::fromUtf8(c.typed));
        EXPECT_EQ(p.number, QString::fromUtf8(c.number)) << c.typed;
        EXPECT_EQ(p.found(), *c.number != 0) << c.typed;
        EXPECT_EQ(p.byName, p.found()) << c.typed;
    }
    const PatientFound ana = Paci_bus(QStringLiteral("MUÑOZ A"));
    EXPECT_EQ(ana.name, QStringLiteral("MUÑOZ ANA"));
    EXPECT_EQ(ana.coveredUntil, end);
    EXPECT_FALSE(ana.cancelled);
    EXPECT_FALSE(ana.hasAlerts);
    EXPECT_TRUE(Paci_bus(QStringLiteral("OTE")).hasAlerts);
    EXPECT_TRUE(Paci_bus(QStringLiteral("6")).hasAlerts);
    EXPECT_FALSE(Paci_bus(QStringLiteral("6")).byName);
}

// Past a hundred names that begin with the text the first in name order comes from the name's
// order itself, not from sorting them: the same patient as for a few.
TEST_F(PatientSearch, ManyNamesThatBeginWithTheTextGiveTheFirstInNameOrder)
{
    for (int n = 1; n <= 120; ++n)
        fixture::patient({.number = QStringLiteral("%1").arg(100 + n), .name = QStringLiteral("MUZA %1").arg(n)});
    fixture::patient({.number = QStringLiteral("1"), .name = QStringLiteral("MUÑOZ ANA")});
    fixture::patient({.number = QStringLiteral("2"), .name = QStringLiteral("MUNOZ PEDRO")});
    fixture::patient({.number = QStringLiteral("3"), .name = QStringLiteral("MU%ZA")});
    fixture::patient({.number = QStringLiteral("4"), .name = QStringLiteral("MUR")});
    fixture::patient({.number = QStringLiteral("5"), .name = QStringLiteral("LUNA")});
    ASSERT_TRUE(Grab_sql(QStringLiteral("analyze [PACIENTE_PRIN]")));
    // The plain sort of every name that begins with the text says which one is first.
    const auto firstByName = [](const QString& typed) {
        Recordset rs = Abre_prm(QStringLiteral("select paci_pac from [PACIENTE_PRIN] where left(nomb_pac, "
                                               "length($1::text)) = $1::text order by nomb_pac limit 1"),
                                {typed});
        return rs.isOpen() && !rs.eof() ? rs.text(0) : QStringLiteral("?");
    };
    for (const char* typed : {"MU", "MUZ", "MUZA 2", "MUÑ", "MU%", "M", ""}) {
        const QString t = QString::fromUtf8(typed);
        EXPECT_EQ(Paci_bus(t).number, firstByName(t)) << typed;
    }
    EXPECT_EQ(Paci_bus(QStringLiteral("MUZA 2")).number, QStringLiteral("102"));
    EXPECT_EQ(Paci_bus(QString()).number, QStringLiteral("5"));
}

// A name that stands as a bound of the statistics' histogram is taken for one in every bound's
// width, thousands here: the look-up still walks the name's index from the text instead of
// scanning the patients in the hope of meeting a hundred early, which reads every row when only
// one has the name. The histogram is kept coarse so that the guess is far off for any bound; the
// patients are stored out of name order.
TEST_F(PatientSearch, ARareNameTheStatisticsTakeForACommonOneIsReadThroughTheIndex)
{
    struct CoarseStatistics {
        CoarseStatistics()
        {
            Grab_sql(QStringLiteral("alter table [PACIENTE_PRIN] alter column nomb_pac set statistics 10"));
        }
        ~CoarseStatistics()
        {
            Grab_sql(QStringLiteral("alter table [PACIENTE_PRIN] alter column nomb_pac set statistics -1"));
        }
    } coarse;
    ASSERT_TRUE(Grab_sql(QStringLiteral(
        "insert into [PACIENTE_PRIN] (paci_pac, nomb_pac) select g::text, 'PACIENTE ' || lpad(g::text, 5, '0') "
        "from generate_series(1, 30000) g order by md5(g::text)")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("analyze [PACIENTE_PRIN]")));
    const QString bound = Rspt_sql(QStringLiteral("select (histogram_bounds::text::text[])[5] from pg_stats "
                                                  "where tablename = 'paciente_prin' and attname = 'nomb_pac'"));
    ASSERT_TRUE(bound.startsWith(QStringLiteral("PACIENTE "))) << qPrintable(bound);
    fixture::patient({.number = QStringLiteral("B1"), .name = bound + QStringLiteral(" BIS"), .cancelled = true});
    auto tableScans = [] {
        // The backend hands its pending counts over when the next statement ends.
        Rspt_sql(QStringLiteral("select pg_stat_force_next_flush()"));
        return Rspt_sql(QStringLiteral("select seq_scan from pg_stat_user_tables where relname = 'paciente_prin'"))
            .toInt();
    };
    const int before = tableScans();
    // Past the first calls the server may keep one plan for every text: each call is read alike.
    for (int call = 0; call < 8; ++call) {
        const PatientFound p = Paci_bus(bound);
        EXPECT_EQ(p.name, bound) << call;
        EXPECT_EQ(p.number, QString::number(bound.mid(9).toInt())) << call;
    }
    EXPECT_EQ(tableScans(), before);
}

// The highest number, the highest location of a letter and both look-ups are index reads: each
// query repeats the expression its key holds. Told apart by the server's count of index scans.
TEST_F(PatientSearch, NumberingAndLookUpReadTheirKeys)
{
    for (int n = 1; n <= 50; ++n)
        fixture::patient({.number = QString::number(n),
                          .name = QStringLiteral("PACIENTE %1").arg(n),
                          .location = QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'))});
    ASSERT_TRUE(Grab_sql(QStringLiteral("analyze [PACIENTE_PRIN]")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("analyze [PACIENTE_DETA]")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("set enable_seqscan = off")));
    auto scans = [](const char* indexes) {
        // The backend hands its pending counts over when the next statement ends.
        Rspt_sql(QStringLiteral("select pg_stat_force_next_flush()"));
        return Rspt_sql(QStringLiteral("select sum(idx_scan) from pg_stat_user_indexes where indexrelname in (%1)")
                            .arg(QLatin1String(indexes)))
            .toInt();
    };
    struct Case {
        const char* indexes;
        std::function<void()> call;
    } cases[] = {
        {"'nume_paci_pac'", [] { EXPECT_EQ(Paci_sig(), QStringLiteral("51")); }},
        {"'inic_ubic_pad'", [] { EXPECT_EQ(Ubic_sig(QStringLiteral("PEREZ")), QStringLiteral("P00051")); }},
        {"'paci_pac', 'patr_paci_pac'",
         [] { EXPECT_EQ(Paci_bus(QStringLiteral("7")).name, QStringLiteral("PACIENTE 7")); }},
        {"'patr_nomb_pac'", [] { EXPECT_EQ(Paci_bus(QStringLiteral("PACIENTE 4")).number, QStringLiteral("4")); }},
    };
    for (const Case& c : cases) {
        const int before = scans(c.indexes);
        c.call();
        EXPECT_GT(scans(c.indexes), before) << c.indexes;
    }
}

} // namespace
} // namespace velmor::test
