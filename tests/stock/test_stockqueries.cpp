// The stock follow-up without its window: the movements of an article from the balance before
// the period, its stock per warehouse at a limit, and the stock by article between two limits,
// with the first and last days, a time typed with the date, and a cancelled document.
#include "stock/logic/stockqueries.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }
QString n(const Decimal& d) { return d.normalized().toString(); }

class StockQueries : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        run(QStringLiteral("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) select 'R', 'REAL' where not exists "
                           "(select 1 from [ESTAEXIS_PRIN] where eexi_eex = 'R')"));
        state = Eexi_rea();
        other = Rspt_sql(QStringLiteral("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) values ('Z', 'RESERVADO') "
                                        "returning eexi_rgt"));
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, exis_tar) values ('ZQT', 'STOCK', 1)"));
        article = Rspt_sql(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select "
                                          "'ZQ1', 'TUERCA', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = "
                                          "'ZQT' returning arti_rgt"));
        central = warehouse("ZQC", "CENTRAL");
        north = warehouse("ZQN", "NORTE");
        // The last day before March, its first day, a line of no quantity, a cancelled document,
        // the last day and the first day after; the north's own.
        movement("ANTES", "2027-02-28 23:59", central, "10");
        movement("PRIMERO", "2027-03-01 09:00", central, "5");
        movement("CERO", "2027-03-02 10:00", central, "0");
        const QString cancelled = movement("ANULADO", "2027-03-15 10:00", central, "100");
        ASSERT_EQ(Rspt_sql(QStringLiteral("select resu_brr from BORRE_COMPROBA('Anular', %1)").arg(cancelled)),
                  QStringLiteral("ANULACIÓN EXITOSA"));
        movement("ULTIMO", "2027-03-31 11:00", central, "-3");
        movement("LUEGO", "2027-04-01 00:00", central, "1");
        movement("NORTE", "2027-03-10 10:00", north, "-2");
        // Another stock state's lines on the same documents' days, which no query of the real
        // state counts.
        movement("RESERVA", "2027-03-01 09:00", central, "40", other);
        movement("RESERVA N", "2027-03-31 11:00", north, "7", other);
    }
    QString warehouse(const char* code, const char* name)
    {
        return Rspt_sql(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm) values "
                                       "('%1', '%2', 0, 0) returning alma_rgt")
                            .arg(QLatin1String(code), QLatin1String(name)));
    }
    // A document of the day created at the time given, with one stock line of the article.
    QString movement(const char* code, const char* at, const QString& warehouseKey, const char* quantity,
                     const QString& inState = {})
    {
        const QString key = Rspt_sql(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, fech_com, alta, "
                                                    "loca_com) values ('A', '%1', '%2'::timestamp::date, '%2', 'L %1') "
                                                    "returning comp_rgt")
                                         .arg(QLatin1String(code), QLatin1String(at)));
        Grab_sql(QStringLiteral("insert into [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, alma_rgt, eexi_rgt, "
                                "cant_coe, impo_coe) values (%1, 1, %2, %3, %4, %5, %5 * 10)")
                     .arg(key, article, warehouseKey, inState.isEmpty() ? state : inState, QLatin1String(quantity)));
        return key;
    }
    static QStringList shown(const Movements& m)
    {
        QStringList out{n(m.opening)};
        for (const Movement& r : m.rows)
            out << r.code + QLatin1Char('|') + r.date.toString(QStringLiteral("dd/MM")) + QLatin1Char('|') + r.warehouse
                       + QLatin1Char('|') + n(r.moved) + QLatin1Char('|') + n(r.balance);
        return out;
    }
    QString state, other, article, central, north;
};

TEST_F(StockQueries, TheMovementsOfAPeriodRunFromTheBalanceBeforeItsFirstDay)
{
    MovementQuery m{.article = QStringLiteral("zq1"),
                    .state = state,
                    .warehouse = central,
                    .from = QDate(2027, 3, 1),
                    .to = QDate(2027, 3, 31)};
    // Both ends of the month count; a line of no quantity and a cancelled document move nothing.
    EXPECT_EQ(shown(Movi_art(m)), (QStringList{"10", "PRIMERO|01/03|ZQC|5|15", "ULTIMO|31/03|ZQC|-3|12"}));
    // Every warehouse: the north's sale is in the run.
    m.warehouse.clear();
    EXPECT_EQ(shown(Movi_art(m)),
              (QStringList{"10", "PRIMERO|01/03|ZQC|5|15", "NORTE|10/03|ZQN|-2|13", "ULTIMO|31/03|ZQC|-3|10"}));
    // With times the documents' creation is compared: the morning of the first day goes to the
    // opening balance, the last day's afternoon is after the end.
    m.warehouse = central;
    m.fromTime = QStringLiteral("10:00");
    m.toTime = QStringLiteral("10:59");
    EXPECT_EQ(shown(Movi_art(m)), QStringList{QStringLiteral("15")});
    m.toTime = QStringLiteral("11:00");
    EXPECT_EQ(shown(Movi_art(m)), (QStringList{"15", "ULTIMO|31/03|ZQC|-3|12"}));
}

TEST_F(StockQueries, TheStockPerWarehouseAtALimitCountsItsDayAndNotTheNext)
{
    const WarehouseStocks stock = Alma_art(QStringLiteral("ZQ1"), state, QDate(2027, 3, 31), QString());
    QStringList rows;
    for (const WarehouseStock& r : stock.rows)
        rows << r.code + QLatin1Char('|') + n(r.quantity) + QLatin1Char('|') + n(r.amount);
    EXPECT_EQ(rows, (QStringList{"ZQC|12|120", "ZQN|-2|-20"}));
    EXPECT_EQ(n(stock.quantity), QStringLiteral("10"));
    EXPECT_EQ(n(stock.amount), QStringLiteral("100"));
    // A time on the limit day leaves out what was made after it; the day before, the last of
    // February, holds the opening ten alone.
    EXPECT_EQ(n(Alma_art(QStringLiteral("ZQ1"), state, QDate(2027, 3, 31), QStringLiteral("10:59")).quantity),
              QStringLiteral("13"));
    const WarehouseStocks february = Alma_art(QStringLiteral("ZQ1"), state, QDate(2027, 2, 28), QString());
    ASSERT_EQ(february.rows.size(), 1);
    EXPECT_EQ(n(february.rows[0].quantity), QStringLiteral("10"));
    EXPECT_EQ(Colu_lim(QString()), QStringLiteral("fech_com"));
    EXPECT_EQ(Lite_lim(QDate(2027, 3, 31), QStringLiteral("10:59")), QStringLiteral("'2027-03-31 10:59'"));
}

TEST_F(StockQueries, TheStockByArticleBetweenTwoLimitsAndTheStockKeptBeside)
{
    const auto difference = [this](const QDate& from, const QDate& to) {
        StockDifference d{.from = from,
                          .to = to,
                          .state = Lite_rgt(state),
                          .filters = QStringLiteral(" and x.alma_rgt=%1 ").arg(central),
                          .list = QStringLiteral("Null"),
                          .currency = QStringLiteral("'P'")};
        QStringList out;
        for (Recordset rs = Abre_rst(Exis_dif(d)); rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(1) + QLatin1Char('|') + n(Decimal::fromVariant(rs.field(4))) + QLatin1Char('|')
                       + n(Decimal::fromVariant(rs.field(5)));
        return out;
    };
    // The end of the first day against the end of the last one.
    EXPECT_EQ(difference(QDate(2027, 2, 28), QDate(2027, 3, 31)), QStringList{QStringLiteral("ZQ1|10|12")});
    EXPECT_EQ(difference(QDate(2027, 3, 1), QDate(2027, 3, 31)), QStringList{QStringLiteral("ZQ1|15|12")});
    // No change between the two: the article is not listed.
    EXPECT_EQ(difference(QDate(2027, 3, 2), QDate(2027, 3, 30)), QStringList());
    // The stock by article at the end of the month, per warehouse, of the real state alone.
    const auto byArticle = [this](const QString& warehouse) {
        const StockByArticle a{.limit = Lite_lim(QDate(2027, 3, 31), QString()),
                               .state = Lite_rgt(state),
                               .warehouse = warehouse,
                               .filters = {},
                               .list = QStringLiteral("Null"),
                               .currency = QStringLiteral("'P'"),
                               .valuedAt = Lite_fch(QDate(2027, 3, 31))};
        QStringList out;
        for (Recordset rs = Abre_rst(Exis_art(a)); rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.text(4).trimmed() + QLatin1Char('|') + n(Decimal::fromVariant(rs.field(5)));
        return out;
    };
    EXPECT_EQ(byArticle(QString()), (QStringList{"ZQC|12", "ZQN|-2"}));
    EXPECT_EQ(byArticle(central), QStringList{QStringLiteral("ZQC|12")});
    // The stock the triggers keep: every movement, April's too, the cancelled one taken back.
    EXPECT_EQ(n(Exis_ctl(Lite_rgt(state), QStringLiteral(" and x.alma_rgt=%1 ").arg(central))), QStringLiteral("13"));
    EXPECT_EQ(n(Exis_ctl(Lite_rgt(state), QString())), QStringLiteral("11"));
}

} // namespace
} // namespace velmor::test
