/*
 * Holds the SQL behind the price detail: it reads price rows, resolves codes to keys and
 * currencies, and writes prices. Lprd_lee and Asis_lee both read through rowsOf, which takes
 * columns by position, so their statements share one column order. Prec_ent stores an entity's own
 * prices with statements built here, while Prec_lis leaves a list's price to the procedure
 * LISTPREC_ACTU. The existence tests rest on Rspt_sql giving empty text when no row matches.
 */
#include "stock/logic/pricedetail.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/docform/logic/documentarea.h"

#include <QStringList>

namespace velmor {

namespace {

// Expects eight columns: type or key, code, name, currency, price, margin, bonus and date. The
// first is trimmed, which the LXA query of Lprd_lee relies on. A recordset that does not open
// gives an empty list.
QList<PriceRow> rowsOf(const QString& sql)
{
    QList<PriceRow> rows;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
        rows.append({rs.text(0).trimmed(), rs.text(1), rs.text(2), rs.text(3), rs.field(4), rs.field(5), rs.field(6),
                     rs.field(7)});
    return rows;
}

} // namespace

QList<PriceRow> Lprd_lee(const QString& mode, const QString& view, const QString& entityType, const QString& code)
{
    // This choice and the one of the values below must stay in step, since each set of values
    // names columns that belong to the table picked here.
    const QString table = view == u"M"   ? QStringLiteral("LISTPREC_MARG")
                          : view == u"B" ? QStringLiteral("LISTPREC_BONI")
                                         : QStringLiteral("LISTPREC_ARTI");
    // Nulls fill the places a table has no column for, so that each view keeps the layout of
    // rowsOf. The view "M", for example, puts the margin in column 5 and nulls in 3, 4, 6 and 7.
    const QString values =
        view == u"M"   ? QStringLiteral("null as mone, null as prec, d.marg_lpm as marg, null as boni, "
                                          "null as fech")
        : view == u"B" ? QStringLiteral("null as mone, null as prec, null as marg, d.boni_lpb as boni, "
                                        "null as fech")
                       : QStringLiteral("d.mone_lpa as mone, d.prec_lpa as prec, null as marg, null "
                                        "as boni, d.fech_lpa as fech");
    if (mode == pricedetail::AXL)
        return rowsOf(
            QStringLiteral("select v.tart_tar, v.arti_art, v.nomb_art, %1 from [LISTPREC_PRIN] l inner join [%2] d on "
                           "d.list_rgt=l.list_rgt inner join [ARTICULO_VIEW] v on v.arti_rgx=d.arti_rgt "
                           "where l.list_lis=%3 order by v.nomb_art")
                .arg(values, table, Lite_nrm(code)));
    // Here the code is an article's and the rows are lists, with the list's key in the first
    // column instead of a type. Joining it to a blank turns it into text, and rowsOf removes the
    // blank again: " 12" arrives as "12".
    if (mode == pricedetail::LXA)
        return rowsOf(
            QStringLiteral(
                "select ' ' || l.list_rgt, l.list_lis, l.nomb_lis, %1 from [ARTICULO_PRIN] a inner join [%2] d "
                "on d.arti_rgt=a.arti_rgt inner join [LISTPREC_PRIN] l on l.list_rgt=d.list_rgt "
                "where a.arti_art=%3 order by l.nomb_lis")
                .arg(values, table, Lite_nrm(code)));
    // Other modes read an entity's own prices. One row of ARTICULO_PREC holds price, margin and
    // bonus together, so the view plays no part here.
    return rowsOf(
        QStringLiteral("select a.tart_art, a.arti_art, a.nomb_art, p.mone_ars, p.prec_ars, p.marg_ars, p.boni_ars, "
                       "p.fech_ars from [ARTICULO_PREC] p inner join [ARTICULO_PRIN] a on a.arti_rgt=p.arti_rgt "
                       "inner join [ENTIDADE_PRIN] e on e.enti_rgt=p.enti_rgt where e.tent_ent=%1 and "
                       "e.enti_ent=%2 order by a.nomb_art")
            .arg(Lite_txt(entityType), Lite_nrm(code)));
}

QList<PriceRow> Asis_lee(const QString& mode, const QString& base, bool complete, const QString& articleType)
{
    // A complete reading lists the articles without a price too, with nulls in the price columns;
    // otherwise only those with a row in the joined price table appear.
    const QString join = complete ? QStringLiteral("left outer") : QStringLiteral("inner");
    // This is the only condition of both statements, so the word "where" comes and goes with it.
    const QString type =
        articleType.isEmpty() ? QString() : QStringLiteral("where a.tart_art=") + Lite_txt(articleType);
    // The list's key is tested in the join, because in the where clause it would drop the unpriced
    // articles that the outer join is there to keep. Margin and bonus come from subselects, so an
    // article lacking one of them still gets its row.
    if (mode == pricedetail::AXL)
        return rowsOf(
            QStringLiteral("select a.tart_art, a.arti_art, a.nomb_art, p.mone_lpa, p.prec_lpa, "
                           "(select m.marg_lpm from [LISTPREC_MARG] m where m.list_rgt=%1 and m.arti_rgt=a.arti_rgt), "
                           "(select b.boni_lpb from [LISTPREC_BONI] b where b.list_rgt=%1 and b.arti_rgt=a.arti_rgt), "
                           "p.fech_lpa from [ARTICULO_PRIN] a %2 join [LISTPREC_ARTI] p on p.arti_rgt=a.arti_rgt and "
                           "p.list_rgt=%1 %3 order by a.tart_art, a.nomb_art")
                .arg(Lite_rgt(base), join, type));
    return rowsOf(QStringLiteral("select a.tart_art, a.arti_art, a.nomb_art, p.mone_ars, p.prec_ars, p.marg_ars, "
                                 "p.boni_ars, p.fech_ars from [ARTICULO_PRIN] a %1 join [ARTICULO_PREC] p on "
                                 "p.arti_rgt=a.arti_rgt and p.enti_rgt=%2 %3 order by a.tart_art, a.nomb_art")
                      .arg(join, base, type));
}

QString List_mon(const QString& listCode)
{
    return Rspt_sql(QStringLiteral("select mone_lis from [LISTPREC_PRIN] where [LISTPREC_PRIN].list_lis=")
                    + Lite_nrm(listCode))
        .trimmed();
}

QString Enti_mon(const QString& entityType, const QString& entityCode)
{
    return Rspt_sql(QStringLiteral("select mone_end from ENTIDADE_VIEW where ENTIDADE_VIEW.tent_ten=%1 and "
                                   "ENTIDADE_VIEW.enti_ent=%2")
                        .arg(Lite_txt(entityType), Lite_nrm(entityCode)))
        .trimmed();
}

QString List_mon_rgt(const QString& listKey)
{
    return Rspt_sql(QStringLiteral("select mone_lis from [LISTPREC_PRIN] where [LISTPREC_PRIN].list_rgt=")
                    + Lite_rgt(listKey))
        .trimmed();
}

QString List_rgt(const QString& listCode, bool typed)
{
    return Rspt_sql(QStringLiteral("select list_rgt from [LISTPREC_PRIN] where list_lis=")
                    + (typed ? Lite_txt(listCode) : Lite_nrm(listCode)));
}

// The flag swaps the treatment of both codes at once: when set, the list goes through Lite_txt and
// the article through Lite_nrm; when not, the other way round.
QString Prec_act(const QString& listCode, const QString& articleCode, bool listTyped)
{
    return Rspt_sql(QStringLiteral("select [LISTPREC_ARTI].prec_lpa from ([LISTPREC_PRIN] inner join "
                                   "[LISTPREC_ARTI] on [LISTPREC_ARTI].list_rgt=[LISTPREC_PRIN].list_rgt) inner "
                                   "join [ARTICULO_PRIN] on [ARTICULO_PRIN].arti_rgt=[LISTPREC_ARTI].arti_rgt "
                                   "where [LISTPREC_PRIN].list_lis=%1 and [ARTICULO_PRIN].arti_art=%2")
                        .arg(listTyped ? Lite_txt(listCode) : Lite_nrm(listCode),
                             listTyped ? Lite_nrm(articleCode) : Lite_txt(articleCode)));
}

// Returns the currency code as stored, or empty text when there is no such currency, so it serves
// as both a test and a look-up.
QString Mone_exi(const QString& currency)
{
    return Rspt_sql(QStringLiteral("select mone_mon from [MONEDAS_PRIN] where mone_mon=") + Lite_txt(currency));
}

// Only builds the statement and does not run it; cancelled entities are left out.
QString Enti_cbx_sql(const QString& entityType)
{
    return QStringLiteral("select enti_ent,nomb_ent from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].tent_ent=%1 and "
                          "[ENTIDADE_PRIN].anul is Null order by [ENTIDADE_PRIN].nomb_ent")
        .arg(Lite_txt(entityType));
}

// The code tested is of the kind that Lprd_lee returns in its rows, not the kind it is given: in
// LXA mode it takes an article and lists price lists, so a price list is looked for here.
bool Codi_exi(const QString& mode, const QString& code)
{
    const QString found =
        mode == pricedetail::LXA
            ? Rspt_sql(QStringLiteral("select list_lis from [LISTPREC_PRIN] where list_lis=") + Lite_txt(code))
            : Rspt_sql(QStringLiteral("select arti_art from [ARTICULO_PRIN] where arti_art=") + Lite_txt(code));
    return !found.trimmed().isEmpty();
}

// Rows are written one at a time, and the first failure ends the work with false. The rows before
// it have already been sent, and this function does not undo them.
bool Prec_ent(const QString& entityKey, const QList<PriceWrite>& rows)
{
    bool priced = false;
    for (const PriceWrite& row : rows) {
        const int key = docarea::Arti_rgt(row.article);
        if (key <= 0)
            return false;
        const QString article = QString::number(key);
        const QString where = QStringLiteral(" where arti_rgt=%1 and enti_rgt=%2").arg(article, entityKey);
        // A row with all three amounts at zero means no price, so its stored row is removed and it
        // does not count as priced. A price of 0 with a margin of 30 is still stored.
        if (row.price.isZero() && row.margin.isZero() && row.bonus.isZero()) {
            if (!Elim_sql(QStringLiteral("delete from [ARTICULO_PREC]") + where))
                return false;
            continue;
        }
        // Inserts just the two keys when the pair is new, so the update below serves new and
        // existing rows alike. An article given twice finds its own row the second time, and the
        // later values win.
        if (Rspt_sql(QStringLiteral("select arti_rgt from [ARTICULO_PREC]") + where).isEmpty()
            && !Grab_sql(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt) values (%1,%2)")
                             .arg(article, entityKey)))
            return false;
        if (!Grab_sql(QStringLiteral("update [ARTICULO_PREC] set mone_ars=%1, prec_ars=%2, marg_ars=%3, boni_ars=%4, "
                                     "fech_ars=%5")
                          .arg(Lite_txt(row.currency), row.price.toString(), row.margin.toString(),
                               row.bonus.toString(), Lite_fch(row.validity))
                      + where))
            return false;
        priced = true;
    }
    // The entity keeps prices of its own once one is stored; a detail accepted with none leaves
    // the mark as it was.
    return !priced || Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set prec_end=1 where enti_rgt=") + entityKey);
}

// An unrestricted list accepts any user; a restricted one needs a row for this user with actu_lpu
// at 1. A key that matches no list gives false.
bool List_upd(const QString& listKey, const QString& user)
{
    return !Rspt_sql(QStringLiteral("select 1 from [LISTPREC_PRIN] where [LISTPREC_PRIN].list_rgt=%1 and "
                                    "([LISTPREC_PRIN].rest_lis=0 or exists (select 1 from [LISTPREC_USUA] u "
                                    "where u.list_rgt=[LISTPREC_PRIN].list_rgt and u.actu_lpu=1 and u.usua_rgt=%2))")
                         .arg(Lite_rgt(listKey), Lite_rgt(user)))
                .isEmpty();
}

bool Prec_lis(const QString& kind, const QString& listKey, const QString& article, const QString& currency,
              const Decimal& value, const QDate& validity, const QString& user)
{
    const QString zero = QStringLiteral("0");
    // The procedure takes price, margin and bonus in separate places, and the kind decides which
    // one gets the value: "M" with 12.5 sends 0, 12.5 and 0. The order is positional and must not
    // change.
    QStringList args{kind,
                     listKey,
                     article,
                     currency,
                     kind == u"P" ? value.toString() : zero,
                     kind == u"M" ? value.toString() : zero,
                     kind == u"B" ? value.toString() : zero,
                     validity.toString(QStringLiteral("yyyy-MM-dd")),
                     user};
    // Here an answer with text means success, the reverse of BORRE_ALMACENE in frmALMA, where
    // empty text does.
    return !Ejec_ret(QStringLiteral("LISTPREC_ACTU"), args).isEmpty();
}

} // namespace velmor
