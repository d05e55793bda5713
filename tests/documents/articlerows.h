/*
 * Fills the database for a test with plain SQL and hands back the key of the article, entity or
 * price list written, so that one call's result feeds the next. Inserts that need a key pass
 * through `one`, statements without a result through `run`, and both report a failure with the SQL
 * text. `emptyTables` belongs before the inserts, which reuse codes that an earlier test may have
 * left behind. Article types are outside its list and are therefore looked up before they are
 * inserted.
 */
#pragma once

// Rows the article tabs and the pricing wrappers are tested on: article types and articles,
// entities, price lists and their prices, written straight into the database.
#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

namespace velmor::test::articlerows {

// It returns a value, so it cannot use a fatal assertion: an empty result marks the test as failed
// but lets it go on, and a caller's toInt then yields 0 as the key.
inline QString one(const QString& sql)
{
    const QString value = Rspt_sql(sql);
    EXPECT_FALSE(value.isEmpty()) << sql.toStdString();
    return value;
}

// A fatal assertion leaves just this function, so the caller's next statement still runs after a
// failed one.
inline void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// Every row these tests write, emptied first.
inline void emptyTables()
{
    // Rows that carry another table's key go before the table they name, as LISTPREC_ARTI before
    // LISTPREC_PRIN and ARTICULO_DETA before ARTICULO_PRIN. Keep that order when adding a table.
    for (const char* t :
         {"ARTICULO_ENTI", "ARTICULO_PREC",      "ARTICULO_CARA", "ENTIDADE_CARA", "CARACTER_SCAR", "CARACTER_PRIN",
          "LISTPREC_ARTI", "LISTPREC_ARTI_HIST", "LISTPREC_MARG", "LISTPREC_BONI", "LISTPREC_USUA", "LISTPREC_PRIN",
          "EXISTENC_PRIN", "ALMACENE_PRIN",      "ESTAEXIS_PRIN", "PARIDADE_PRIN", "ENTIDADE_DETA", "ENTIDADE_PRIN",
          "ARTICULO_DETA", "ARTICULO_CONT",      "ARTICULO_OBSE", "ARTICULO_PRIN"})
        run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
    run(QStringLiteral("delete from [TIPOENTI_PRIN] where tent_ten in ('CLI', 'PRO')"));
    run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                       "('PRO', 'PROVEEDORES')"));
}

inline int articleType(const QString& code)
{
    const QString found =
        Rspt_sql(QStringLiteral("select tart_rgt from [TIPOARTI_PRIN] where tart_tar = %1").arg(Lite_txt(code)));
    if (!found.isEmpty())
        return found.toInt();
    return one(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values (%1, %1, 'CON') "
                              "returning tart_rgt")
                   .arg(Lite_txt(code)))
        .toInt();
}

// An article of type "ART"; its family and generic article by key when given.
inline int article(const QString& code, int family = 0, int generic = 0)
{
    const int key = one(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) "
                                       "values (%1, %1, %2, 'ART') returning arti_rgt")
                            .arg(Lite_txt(code))
                            .arg(articleType(QStringLiteral("ART"))))
                        .toInt();
    // An update, not an insert: the detail row has to exist as soon as the article is written.
    run(QStringLiteral("update [ARTICULO_DETA] set arti_rgt_fami = %1, arti_rgt_gene = %2 where arti_rgt = %3")
            .arg(Lite_rgt(family), Lite_rgt(generic))
            .arg(key));
    return key;
}

// An entity; `ownPrices` sets prec_end.
inline int entity(const QString& type, const QString& code, const QString& name, bool ownPrices = false)
{
    const int key = one(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values (%1, %2, %3) "
                                       "returning enti_rgt")
                            .arg(Lite_txt(type), Lite_txt(code), Lite_txt(name)))
                        .toInt();
    // Adds the detail row just when there is none, so the update below finds one either way.
    run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                       "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
            .arg(key));
    run(QStringLiteral("update [ENTIDADE_DETA] set prec_end = %1 where enti_rgt = %2").arg(ownPrices ? 1 : 0).arg(key));
    return key;
}

struct PriceList {
    QString code;
    QString currency = QStringLiteral("P");
    int order = 1;
    bool restricted = false;
    int source = 0;     // list_rgt_rela
    QString relation{}; // rela_lis
};
inline int priceList(const PriceList& l)
{
    return one(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, oexh_lis, mone_lis, rest_lis, "
                              "list_rgt_rela, rela_lis) values (%1, %2, %3, %4, %5, %6, %7) returning list_rgt")
                   .arg(Lite_txt(l.code), Lite_txt(QStringLiteral("LISTA ") + l.code), QString::number(l.order),
                        Lite_txt(l.currency), l.restricted ? QStringLiteral("1") : QStringLiteral("0"),
                        Lite_rgt(l.source), Lite_txt(l.relation)))
        .toInt();
}

// `price` enters the statement unquoted, so it must be an SQL number with a decimal point: "12,5"
// would turn into two values and make six for five columns.
inline void listPrice(int list, int article, const QString& price, const QString& currency, const QDate& date)
{
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa, fech_lpa) "
                       "values (%1, %2, %3, %4, %5)")
            .arg(QString::number(list), QString::number(article), price, Lite_txt(currency), Lite_fch(date)));
}

} // namespace velmor::test::articlerows
