// The price detail without its window: the rows a list, an entity or an article loads by view,
// the rows the wizard copies from a base, an entity's own prices saved, and a list's prices
// saved with their history by date.
#include "stock/logic/pricedetail.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

QString q(const QString& sql) { return Rspt_sql(sql); }
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

QStringList shown(const QList<PriceRow>& rows)
{
    QStringList out;
    for (const PriceRow& r : rows)
        out << QStringList{r.type,
                           r.code,
                           r.name,
                           r.currency,
                           r.price.isNull() ? QString() : Decimal::fromVariant(r.price).normalized().toString(),
                           r.margin.isNull() ? QString() : Decimal::fromVariant(r.margin).normalized().toString(),
                           r.bonus.isNull() ? QString() : Decimal::fromVariant(r.bonus).normalized().toString(),
                           r.validity.toDate().toString(QStringLiteral("dd/MM/yyyy"))}
                   .join(QLatin1Char('|'));
    return out;
}

// Two articles of a type and a cancelled one of another, two lists (one restricted) and two
// entities of one code in two types.
class PriceDetailLogic : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' where not exists "
                           "(select 1 from [MONEDAS_PRIN] where mone_mon = 'P')"));
        for (const char* t : {"ZPA", "ZPB"})
            run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar) values ('%1', '%1')")
                    .arg(QLatin1String(t)));
        tuerca = article("ZP1", "TUERCA", "ZPA");
        arandela = article("ZP2", "ARANDELA", "ZPA");
        perno = article("ZP3", "PERNO", "ZPB");
        run(QStringLiteral("update [ARTICULO_PRIN] set anul = '2027-01-01' where arti_rgt = %1").arg(perno));
        base = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values ('Z01', "
                                "'BASE', 'P', 0) returning list_rgt"));
        closed = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                  "('Z02', 'CERRADA', 'P', 1) returning list_rgt"));
        run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa, fech_lpa) values "
                           "(%1, %2, 10.5, 'P', '2027-01-01'), (%1, %3, 20, 'P', '2027-12-31'), (%4, %2, 30, 'P', "
                           "Null), (%1, %5, 40, 'P', '2027-01-01')")
                .arg(base, tuerca, arandela, closed, perno));
        run(QStringLiteral("insert into [LISTPREC_MARG] (list_rgt, arti_rgt, marg_lpm) values (%1, %2, 15)")
                .arg(base, arandela));
        for (const char* t : {"ZPC", "ZPD"})
            run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('%1', '%1')")
                    .arg(QLatin1String(t)));
        client = entity("ZPC");
        other = entity("ZPD");
        run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, mone_ars, prec_ars, marg_ars, boni_ars, "
                           "fech_ars) values (%1, %2, 'P', 5, 0, 2, '2027-03-01'), (%1, %3, 'P', 7, 0, 0, Null)")
                .arg(tuerca, client, other));
    }
    QString article(const char* code, const char* name, const char* type)
    {
        return q(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select '%1', "
                                "'%2', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = '%3' returning "
                                "arti_rgt")
                     .arg(QLatin1String(code), QLatin1String(name), QLatin1String(type)));
    }
    QString entity(const char* type)
    {
        const QString key = q(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('%1', "
                                             "'Z0001', 'ENTIDAD %1') returning enti_rgt")
                                  .arg(QLatin1String(type)));
        run(QStringLiteral("update [ENTIDADE_DETA] set prec_end = 0 where enti_rgt = %1").arg(key));
        return key;
    }
    QString tuerca, arandela, perno, base, closed, client, other;
};

TEST_F(PriceDetailLogic, EachModeLoadsTheValuesOfItsViewByName)
{
    using namespace pricedetail;
    // By list: the view's values only; an article without a margin is not in the margins.
    EXPECT_EQ(shown(Lprd_lee(AXL, QStringLiteral("P"), QString(), QStringLiteral("z01"))),
              (QStringList{"ZPA|ZP2|ARANDELA|P|20|||31/12/2027", "ZPB|ZP3|PERNO|P|40|||01/01/2027",
                           "ZPA|ZP1|TUERCA|P|10.5|||01/01/2027"}));
    EXPECT_EQ(shown(Lprd_lee(AXL, QStringLiteral("M"), QString(), QStringLiteral("Z01"))),
              QStringList{QStringLiteral("ZPA|ZP2|ARANDELA|||15||")});
    // By article: the lists holding it, their key as the type; a list without a date has none.
    EXPECT_EQ(shown(Lprd_lee(LXA, QStringLiteral("P"), QString(), QStringLiteral("ZP1"))),
              (QStringList{QStringLiteral("%1|Z01|BASE|P|10.5|||01/01/2027").arg(base),
                           QStringLiteral("%1|Z02|CERRADA|P|30|||").arg(closed)}));
    // By entity: all its values in every view; the same code in another type is another entity.
    EXPECT_EQ(shown(Lprd_lee(AXE, QStringLiteral("B"), QStringLiteral("ZPC"), QStringLiteral("Z0001"))),
              QStringList{QStringLiteral("ZPA|ZP1|TUERCA|P|5|0|2|01/03/2027")});
    EXPECT_EQ(List_mon(QStringLiteral("z01")), QStringLiteral("P"));
    EXPECT_EQ(List_rgt(QStringLiteral("Z02")), closed);
    EXPECT_EQ(Prec_act(QStringLiteral("Z02"), QStringLiteral("zp1"), true), QStringLiteral("30"));
    EXPECT_TRUE(Codi_exi(AXL, QStringLiteral("ZP3")));
    EXPECT_FALSE(Codi_exi(LXA, QStringLiteral("ZP3")));
}

TEST_F(PriceDetailLogic, TheWizardCopiesTheBasesArticlesCancelledOnesIncluded)
{
    using namespace pricedetail;
    // Sintética: the base's articles, by type and name, with their margins.
    EXPECT_EQ(shown(Asis_lee(AXL, base, false, QString())),
              (QStringList{"ZPA|ZP2|ARANDELA|P|20|15||31/12/2027", "ZPA|ZP1|TUERCA|P|10.5|||01/01/2027",
                           "ZPB|ZP3|PERNO|P|40|||01/01/2027"}));
    // Completa, one type: every article of it, those the base lacks with nothing.
    run(QStringLiteral("delete from [LISTPREC_ARTI] where list_rgt = %1 and arti_rgt = %2").arg(base, tuerca));
    EXPECT_EQ(shown(Asis_lee(AXL, base, true, QStringLiteral("ZPA"))),
              (QStringList{"ZPA|ZP2|ARANDELA|P|20|15||31/12/2027", "ZPA|ZP1|TUERCA|||||"}));
    EXPECT_EQ(shown(Asis_lee(AXE, client, false, QString())),
              QStringList{QStringLiteral("ZPA|ZP1|TUERCA|P|5|0|2|01/03/2027")});
}

TEST_F(PriceDetailLogic, AnEntitysPricesAreKeptWhileAnyValueRemains)
{
    // A new article's price, a row with only a bonus, and one emptied which goes.
    EXPECT_TRUE(Prec_ent(
        client, {{QStringLiteral("ZP2"), QStringLiteral("P"), Decimal(8), Decimal(), Decimal(), QDate(2027, 12, 31)},
                 {QStringLiteral("ZP3"), QString(), Decimal(), Decimal(), Decimal(3), QDate()}}));
    EXPECT_TRUE(Prec_ent(
        client, {{QStringLiteral("ZP1"), QStringLiteral("P"), Decimal(), Decimal(), Decimal(), QDate(2027, 1, 1)}}));
    EXPECT_EQ(q(QStringLiteral("select string_agg(a.arti_art || ':' || coalesce(p.mone_ars, '-') || ':' || "
                               "p.prec_ars::numeric(10,2) || ':' || p.boni_ars::numeric(10,2) || ':' || "
                               "coalesce(to_char(p.fech_ars, 'dd/mm/yyyy'), '-'), ',' order by a.arti_art) from "
                               "[ARTICULO_PREC] p join [ARTICULO_PRIN] a on a.arti_rgt = p.arti_rgt where p.enti_rgt "
                               "= %1")
                    .arg(client)),
              QStringLiteral("ZP2:P:8.00:0.00:31/12/2027,ZP3:-:0.00:3.00:-"));
    EXPECT_EQ(q(QStringLiteral("select prec_end::text from [ENTIDADE_DETA] where enti_rgt = %1").arg(client)),
              QStringLiteral("1"));
    // The other entity of the same code keeps its own.
    EXPECT_EQ(
        q(QStringLiteral("select prec_ars::numeric(10,2)::text from [ARTICULO_PREC] where enti_rgt = %1").arg(other)),
        QStringLiteral("7.00"));
    EXPECT_EQ(q(QStringLiteral("select prec_end::text from [ENTIDADE_DETA] where enti_rgt = %1").arg(other)),
              QStringLiteral("0"));
}

TEST_F(PriceDetailLogic, AListsPriceKeepsItsHistoryByDateAndARestrictedListItsAdmittedUsers)
{
    const QString user = QString::number(fixture::user({.code = QStringLiteral("ZPU"), .name = QStringLiteral("U")}));
    const auto history = [this] {
        return q(QStringLiteral("select coalesce(string_agg(to_char(fech_lph, 'dd/mm/yyyy') || '=' || "
                                "prec_lph::numeric(10,2), ',' order by fech_lph), '-') from [LISTPREC_ARTI_HIST] "
                                "where list_rgt = %1 and arti_rgt = %2")
                     .arg(base, tuerca));
    };
    const auto stored = [this] {
        return q(QStringLiteral("select coalesce(max(prec_lpa::numeric(10,2) || ' ' || coalesce(to_char(fech_lpa, "
                                "'dd/mm/yyyy'), '-')), '-') from [LISTPREC_ARTI] where list_rgt = %1 and arti_rgt = %2")
                     .arg(base, tuerca));
    };
    const QString P = QStringLiteral("P");
    // The last day of a year and the first of the next are two dates of the history; the same
    // date again is rewritten; the price stored unchanged writes nothing.
    ASSERT_TRUE(Prec_lis(P, base, QStringLiteral("ZP1"), P, Decimal(11), QDate(2027, 12, 31), user));
    ASSERT_TRUE(Prec_lis(P, base, QStringLiteral("ZP1"), P, Decimal(12), QDate(2028, 1, 1), user));
    ASSERT_TRUE(Prec_lis(P, base, QStringLiteral("ZP1"), P, Decimal(13), QDate(2028, 1, 1), user));
    ASSERT_TRUE(Prec_lis(P, base, QStringLiteral("ZP1"), P, Decimal(13), QDate(2028, 2, 1), user));
    EXPECT_EQ(history(), QStringLiteral("31/12/2027=11.00,01/01/2028=13.00"));
    EXPECT_EQ(stored(), QStringLiteral("13.00 01/01/2028"));
    // A margin is written alone; a price of 0 takes the article out of the list, not its history.
    ASSERT_TRUE(Prec_lis(QStringLiteral("M"), base, QStringLiteral("ZP1"), P, Decimal(9), QDate(), user));
    EXPECT_EQ(stored(), QStringLiteral("13.00 01/01/2028"));
    ASSERT_TRUE(Prec_lis(P, base, QStringLiteral("ZP1"), P, Decimal(), QDate(2028, 3, 1), user));
    EXPECT_EQ(stored(), QStringLiteral("-"));
    EXPECT_EQ(history(), QStringLiteral("31/12/2027=11.00,01/01/2028=13.00"));
    EXPECT_EQ(
        q(QStringLiteral("select marg_lpm::numeric(10,2)::text from [LISTPREC_MARG] where list_rgt = %1 and arti_rgt = "
                         "%2")
              .arg(base, tuerca)),
        QStringLiteral("9.00"));

    // A restricted list takes its admitted users with the update right only.
    EXPECT_TRUE(List_upd(base, user));
    EXPECT_FALSE(List_upd(closed, user));
    run(QStringLiteral("insert into [LISTPREC_USUA] (list_rgt, usua_rgt, actu_lpu, mcmp_lpu) values (%1, %2, 0, 1)")
            .arg(closed, user));
    EXPECT_FALSE(List_upd(closed, user));
    run(QStringLiteral("update [LISTPREC_USUA] set actu_lpu = 1 where list_rgt = %1").arg(closed));
    EXPECT_TRUE(List_upd(closed, user));
}

} // namespace
} // namespace velmor::test
