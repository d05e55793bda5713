// The stock masters and the point query without their windows: look-ups by code of warehouses
// and price lists (cancelled, restricted), a state's order, a warehouse's locations and users,
// and one article's price history and stock.
#include "stock/logic/pointquery.h"
#include "stock/logic/stockmasters.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Each case seeds rows with plain SQL, calls the look-up under test and compares the result
// flattened to text, mostly fields joined by a bar, so that one expectation checks content and
// order together. The fixture plants the warehouses, price lists and users the cases start from,
// and each test adds its own rows on top. Keys come back from the inserts as text and are spliced
// into later statements, so the order of the inserts matters. Everything happens inside the
// transaction that the base fixture rolls back.
QString q(const QString& sql) { return Rspt_sql(sql); }
// The assertion returns from this helper alone: a failed statement marks the test as failed, but
// the caller goes on with its next line.
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// A cancelled record is told by its state alone, so its name is never compared.
QString told(const CodeFound& f)
{
    return f.state == CodeFound::Missing     ? QStringLiteral("-")
           : f.state == CodeFound::Cancelled ? QStringLiteral("anulado")
                                             : f.name;
}

class StockMasters : public RolledBackTest {
protected:
    void SetUp() override
    {
        // Comes first: it opens the connection and starts the transaction that the inserts below
        // run in and are undone with.
        RolledBackTest::SetUp();
        central = q(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm) values "
                                   "('ZM1', 'CENTRAL', 0, 0) returning alma_rgt"));
        // No key is kept, since this warehouse is only looked up by its code; the filled anul is
        // what makes it cancelled.
        run(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm, anul) values "
                           "('ZM2', 'CERRADO', 0, 0, '2027-01-01')"));
        open = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values ('ZM1', "
                                "'ABIERTA', 'P', 0) returning list_rgt"));
        restricted = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                      "('ZM2', 'RESTRINGIDA', 'P', 1) returning list_rgt"));
        cancelled = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis, anul) "
                                     "values ('ZM3', 'ANULADA', 'P', 0, '2027-01-01') returning list_rgt"));
        owner = fixture::user({.code = QStringLiteral("ZMA"), .name = QStringLiteral("DUEÑO")});
        viewer = fixture::user({.code = QStringLiteral("ZMB"), .name = QStringLiteral("MIRON")});
        // Both users have a row on the restricted list, but only the owner's carries actu_lpu = 1.
        // The viewer's has mcmp_lpu instead, which shows that having a row is not enough to find
        // the list.
        run(QStringLiteral("insert into [LISTPREC_USUA] (list_rgt, usua_rgt, actu_lpu, mcmp_lpu) values (%1, %2, 1, "
                           "0), (%1, %3, 0, 1)")
                .arg(restricted)
                .arg(owner)
                .arg(viewer));
    }
    QString central, open, restricted, cancelled;
    int owner = 0, viewer = 0;
};

TEST_F(StockMasters, ALookUpByCodeTellsAMissingACancelledAndARestrictedRecord)
{
    EXPECT_EQ(told(Alma_bus(QStringLiteral("ZM1"))), QStringLiteral("CENTRAL"));
    EXPECT_EQ(told(Alma_bus(QStringLiteral("ZM2"))), QStringLiteral("anulado"));
    EXPECT_EQ(told(Alma_bus(QStringLiteral("ZM9"))), QStringLiteral("-"));
    // The restricted ZM2 is found with user 0 and with the owner, but not with the viewer. ZM3 is
    // told as cancelled even to the owner, who has no row on it.
    const struct {
        const char* code;
        int user;
        const char* found;
    } lists[] = {
        {"ZM1", 0, "ABIERTA"},     {"ZM1", viewer, "ABIERTA"},
        {"ZM2", 0, "RESTRINGIDA"}, {"ZM2", owner, "RESTRINGIDA"},
        {"ZM2", viewer, "-"}, // admitted without the update right
        {"ZM3", owner, "anulado"}, {"ZM9", 0, "-"},
    };
    for (const auto& l : lists)
        EXPECT_EQ(told(List_bus(QLatin1String(l.code), l.user)), QLatin1String(l.found)) << l.code << " " << l.user;
}

TEST_F(StockMasters, AWarehousesLocationsAndUsersAndAStatesOrder)
{
    // B2 goes in before A1, so the expected order cannot come from the order of insertion.
    run(QStringLiteral("insert into [ALMACENE_UBIC] (alma_rgt, ubic_alu, prio_alu, anch_alu, alto_alu, prof_alu) "
                       "values (%1, 'B2', 2, 1.5, 2, 3), (%1, 'A1', 1, Null, Null, Null)")
            .arg(central));
    QStringList locations;
    // A null width must stay empty and not turn into 0, hence "A1|1|" against "B2|2|1.5".
    for (const Location& l : Ubic_alm(central))
        locations << l.code + QLatin1Char('|') + l.priority + QLatin1Char('|')
                         + (l.width.isNull() ? QString() : Decimal::fromVariant(l.width).normalized().toString());
    EXPECT_EQ(locations, (QStringList{"A1|1|", "B2|2|1.5"}));

    // Kept to its users, then open again; a cancelled user is not offered.
    run(QStringLiteral("update [USUARIOS_PRIN] set anul = '2027-01-01' where usua_rgt = %1").arg(viewer));
    ASSERT_TRUE(Alma_res(central, true));
    run(QStringLiteral("insert into [ALMACENE_USUA] (alma_rgt, usua_rgt) values (%1, %2)").arg(central).arg(owner));
    QStringList users;
    // The query may also list users that were in the database before, so only the two of this
    // fixture are kept. The viewer stays in the filter so that the test fails if the cancelled
    // user is offered.
    for (Recordset rs = Abre_rst(Alma_usu_sql(central)); rs.isOpen() && !rs.eof(); rs.moveNext())
        if (rs.text(1).toInt() == owner || rs.text(1).toInt() == viewer)
            users << rs.text(0) + (rs.field(2).toBool() ? QStringLiteral("|admitido") : QStringLiteral("|no"));
    EXPECT_EQ(users, QStringList{QStringLiteral("DUEÑO|admitido")});
    EXPECT_EQ(q(QStringLiteral("select rest_alm::text from [ALMACENE_PRIN] where alma_rgt = %1").arg(central)),
              QStringLiteral("1"));
    // Lifting the restriction must bring rest_alm back from 1 to 0.
    ASSERT_TRUE(Alma_res(central, false));
    EXPECT_EQ(q(QStringLiteral("select rest_alm::text from [ALMACENE_PRIN] where alma_rgt = %1").arg(central)),
              QStringLiteral("0"));
}

TEST_F(StockMasters, AnArticlesPriceHistoryAndStockAtThePoint)
{
    run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, exis_tar) values ('ZMT', 'PUNTO', 1)"));
    const QString article =
        q(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ZM1', "
                         "'TORNILLO', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZMT' returning "
                         "arti_rgt"));
    // The code is stored as ZM1 and asked for in lower case: the look-up must find it all the
    // same.
    EXPECT_EQ(Cpnt_art(QStringLiteral("zm1")).key, article);
    EXPECT_TRUE(Cpnt_art(QStringLiteral("ZM9")).key.isEmpty());
    // The latest first; at one date, by list; a cancelled list's history is left out.
    run(QStringLiteral("insert into [LISTPREC_ARTI_HIST] (list_rgt, arti_rgt, fech_lph, prec_lph, mone_lph) values "
                       "(%1, %4, '2026-12-31', 8, 'P'), (%1, %4, '2027-01-01', 9, 'P'), (%2, %4, '2027-01-01', 10, "
                       "'P'), (%3, %4, '2027-02-01', 11, 'P')")
            .arg(open, restricted, cancelled, article));
    QStringList history;
    for (const PointPrice& p : Prec_pnt(article, true, QStringLiteral("P")))
        history << p.list + QLatin1Char('|') + p.date.toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('|')
                       + Decimal::fromVariant(p.price).normalized().toString();
    EXPECT_EQ(history, (QStringList{"ZM1|01/01/2027|9", "ZM2|01/01/2027|10", "ZM1|31/12/2026|8"}));

    // A warehouse with no stock shows while it holds a location for the article.
    const QString state = q(QStringLiteral("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) values ('Z', 'ZETA') "
                                           "returning eexi_rgt"));
    const QString north = q(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm) "
                                           "values ('ZM3', 'NORTE', 0, 0) returning alma_rgt"));
    const QString south = q(QStringLiteral("insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm) "
                                           "values ('ZM4', 'SUR', 0, 0) returning alma_rgt"));
    // Three cases in one insert: central has quantity 0 and location A1, north has -2 and no
    // location, south has 0 and no location.
    run(QStringLiteral("insert into [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, ubic_exi) values (%1, "
                       "%4, %5, 0, 'A1'), (%2, %4, %5, -2, Null), (%3, %4, %5, 0, Null)")
            .arg(central, north, south, article, state));
    QStringList stock;
    for (const PointStock& s : Exis_pnt(article, false))
        stock << s.texts.join(QLatin1Char('|')) + QLatin1Char('|')
                     + Decimal::fromVariant(s.quantity).normalized().toString();
    // Central shows for its location and north for its quantity, though negative, with an empty
    // text where the location is null. South has neither and is left out.
    EXPECT_EQ(stock, (QStringList{"ZM1|CENTRAL|Z|A1|0", "ZM3|NORTE|Z||-2"}));
}

} // namespace
} // namespace velmor::test
