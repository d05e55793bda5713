// The entry queries and the small reads of the ledger forms, without a window: the period's first
// and last day, cancelled and summary entries, the time boxes' stamp, the months of the evolution,
// the counts of the books, the entry a line opens and a line's reconciliation.
#include "bookfixtures.h"
#include "core/recordset.h"
#include "ledgers/logic/entryquery.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ledgers;

// The rows of a statement, the columns joined by "|".
QStringList rowsOf(const QString& sql, std::initializer_list<int> columns)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int c : columns)
            cells << rs.text(c).trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class EntryQueries : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        scene();
        // The first and the last day of March, and the day after.
        entry("DIA", "00000010", "2026-03-01", {{"1110000000", 10}, {"4000000000", -10}});
        entry("DIA", "00000011", "2026-03-31", {{"1120000000", 20}, {"4000000000", -20}});
        entry("DIA", "00000012", "2026-04-01", {{"1110000000", 40}, {"4000000000", -40}});
    }
    static EntryQuery march(bool detailed)
    {
        EntryQuery q;
        q.detailed = detailed;
        q.from = QDate(2026, 3, 1);
        q.to = QDate(2026, 3, 31);
        return q;
    }
};

TEST_F(EntryQueries, TheEntriesOfAPeriodIncludeItsBoundsAndTheCancelledOnes)
{
    // The number, and whether the entry is cancelled.
    const auto listed = [](const EntryQuery& q) {
        QStringList out;
        for (Recordset rs = Abre_rst(Asie_sql(q)); rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(4) + (rs.isNull(9) ? QString() : QStringLiteral(" anulado"));
        return out.join(u',');
    };
    EXPECT_EQ(listed(march(false)), QStringLiteral("00000010,00000002,00000003,00000004 anulado,00000011"));
    // The budget area has its own entries.
    EntryQuery budget = march(false);
    budget.filters.area = QStringLiteral("P");
    EXPECT_EQ(listed(budget), QStringLiteral("00000001"));
    // Painted types keep their entries only.
    EntryQuery typed = march(false);
    typed.types = QStringLiteral("('', 'PRE')##tasi_tas##");
    EXPECT_EQ(listed(typed), QString());
    // Detailed: a line per row under its entry; the painted accounts keep only their lines.
    EntryQuery detailed = march(true);
    detailed.accounts = QStringLiteral("('', '1120000000')##cuen_cta##");
    EXPECT_EQ(rowsOf(Asie_sql(detailed), {4, 10, 13}),
              (QStringList{QStringLiteral("00000003|1120000000|50"), QStringLiteral("00000011|1120000000|20")}));
    // The accounts painted are no condition on the general query.
    EntryQuery general = march(false);
    general.accounts = detailed.accounts;
    EXPECT_EQ(listed(general), listed(march(false)));
}

TEST_F(EntryQueries, WithAStartTimeThePeriodRunsOnTheStampOfTheLastSave)
{
    run(QStringLiteral("update [ASIENTOS_PRIN] set alta = fech_asi + interval '12 hours'"));
    const struct {
        const char *from, *to;
        QDate last;
        const char* listed;
    } cases[] = {
        // The end time left empty is the whole last day.
        {"00:00", "", QDate(2026, 3, 8), "00000010,00000002,00000003"},
        {"00:00", "11:59", QDate(2026, 3, 8), "00000010,00000002"},
        {"12:00", "12:00", QDate(2026, 3, 8), "00000010,00000002,00000003"},
        {"12:01", "23:59", QDate(2026, 3, 8), "00000002,00000003"},
        // A start that is no time: the days of the entries.
        {"25:00", "", QDate(2026, 3, 1), "00000010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        EntryQuery q = march(false);
        q.to = c.last;
        q.fromTime = QLatin1String(c.from);
        q.toTime = QLatin1String(c.to);
        EXPECT_EQ(rowsOf(Asie_sql(q), {4}).join(u','), QLatin1String(c.listed));
    }
}

TEST(LedgerMonths, AreCountedYearAndMonthAlike)
{
    const struct {
        QDate from, to;
        int months;
    } cases[] = {
        {{2026, 3, 1}, {2026, 3, 31}, 1},  {{2026, 2, 15}, {2026, 3, 14}, 2}, {{2026, 1, 31}, {2026, 12, 1}, 12},
        {{2025, 12, 31}, {2026, 1, 1}, 2}, {{2026, 3, 1}, {2027, 3, 1}, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mese_per(c.from, c.to), c.months) << c.from.toString().toStdString();
}

TEST_F(EntryQueries, TheEvolutionSumsItsMonthsWithoutCancelledOrSummaryEntries)
{
    run(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('RES', 'RESUMEN', 'R')"));
    entry("RES", "00000001", "2026-03-31", {{"1110000000", 400}, {"4000000000", -400}});
    // A year later, the same month: the thirteenth month, in no column.
    entry("DIA", "00000013", "2027-02-01", {{"1110000000", 1}, {"4000000000", -1}});
    Evolution e;
    e.from = QDate(2026, 2, 1);
    e.to = QDate(2027, 2, 1);
    // Cash: 300 in February, 10 + 100 - 50 + 7,000 of the budget in March, 40 in April, 1 a
    // year later in the total only; the cancelled 999 and the summary's 400 nowhere.
    EXPECT_EQ(rowsOf(Evol_sql(e), {0, 2, 3, 4, 14}),
              (QStringList{QStringLiteral("1110000000|300|7060|40|7401"), QStringLiteral("1120000000||70||70"),
                           QStringLiteral("4000000000|-300|-7130|-40|-7471")}));
    EXPECT_EQ(rowsOf(Evol_tot(e), {1, 2, 13}), QStringList{QStringLiteral("0|0|0")});
    // Accounts painted by name come by name; the painted ones only.
    e.accounts = QStringLiteral("('', '1120000000', '4000000000')##nomb_cta##");
    EXPECT_EQ(rowsOf(Evol_sql(e), {1}), (QStringList{QStringLiteral("BANCO"), QStringLiteral("VENTAS")}));
    e.to = QDate(2026, 2, 28);
    e.types = QStringLiteral("('', 'PRE')##tasi_tas##");
    EXPECT_TRUE(rowsOf(Evol_sql(e), {0}).isEmpty());
}

TEST_F(EntryQueries, TheBooksCountWhatTheyList)
{
    Journal j;
    j.branch = QStringLiteral("A");
    j.from = QDate(2026, 3, 1);
    j.to = QDate(2026, 3, 31);
    // The diary's entries of March, bounds and the cancelled one included.
    EXPECT_EQ(Diar_cnt(j), 5);
    j.area = QStringLiteral("P");
    EXPECT_EQ(Diar_cnt(j), 1);
    j.branch = QStringLiteral("B");
    EXPECT_EQ(Diar_cnt(j), 0);
    // The ledger book walks the final and results accounts painted.
    EXPECT_EQ(Mayo_cnt(AllAccounts), 3);
    EXPECT_EQ(Mayo_cnt(QStringLiteral("('', '1000000000', '1110000000')##cuen_cta##")), 1);
}

TEST_F(EntryQueries, ALineOpensItsEntryAndIsTickedAndCleared)
{
    const QString key = q(QStringLiteral("select asie_rgt from [ASIENTOS_PRIN] where nume_asi = '00000011'"));
    const std::optional<EntryRef> ref = Asie_ref(key);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->branch.trimmed(), QStringLiteral("A"));
    EXPECT_EQ(ref->type.trimmed(), QStringLiteral("DIA"));
    EXPECT_EQ(ref->number, QStringLiteral("00000011"));
    EXPECT_FALSE(Asie_ref(QStringLiteral("0")));
    EXPECT_FALSE(Asie_ref(QString()));

    const QString ticked =
        QStringLiteral("select coalesce(string_agg(item_asc || ':' || (fech_asc_conc is not null)::text, ',' order by "
                       "item_asc), '-') from [ASIENTOS_CUEN] where asie_rgt = ")
        + key;
    ASSERT_TRUE(Conc_lin(key, QStringLiteral("2"), true));
    EXPECT_EQ(q(ticked), QStringLiteral("1:false,2:true"));
    ASSERT_TRUE(Conc_lin(key, QStringLiteral("2"), false));
    EXPECT_EQ(q(ticked), QStringLiteral("1:false,2:false"));
}

TEST_F(EntryQueries, TheAccountByCodeTheLatestEntryAndTheDeepestLevel)
{
    EXPECT_EQ(Cuen_key(QStringLiteral("1120000000")),
              q(QStringLiteral("select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = '1120000000'")).toInt());
    EXPECT_EQ(Cuen_key(QStringLiteral("9")), 0);
    EXPECT_EQ(Ulti_asi(), QDate(2026, 4, 1));
    EXPECT_EQ(Nive_max(), 3);
    run(QStringLiteral("delete from [ASIENTOS_PRIN]"));
    EXPECT_FALSE(Ulti_asi().isValid());
}

} // namespace
} // namespace velmor::test
