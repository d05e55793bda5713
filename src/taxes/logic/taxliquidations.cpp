/*
 * Stores, annuls, restores and deletes tax liquidations, and answers two questions about their
 * types. A liquidation's book lives in LIQUIMPU_COMP, one row per document, and LIQUIMPU_IMPO, one
 * row per column amount, joined by the liquidation number and the item. Saving and removing both
 * start with freeBook, which empties the two tables for one number. The writers stop at the first
 * failure and depend on the caller's save to undo what was done before it.
 */
#include "taxes/logic/taxliquidations.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor {

namespace {

// An empty type becomes Null, and in SQL a comparison with Null using = matches no row. So
// Libr_pln finds no template for it, and Liqi_grb finds no other liquidation holding its
// documents.
QString typeLiteral(const QString& type) { return type.isEmpty() ? QStringLiteral("Null") : Lite_txt(type); }

bool freeBook(const QString& number)
{
    // The number must already be a literal, as Lite_nrm returns it. The row in LIQUIMPU_PRIN is
    // left alone.
    return Elim_sql(QStringLiteral("delete from [LIQUIMPU_COMP] where [LIQUIMPU_COMP].liqi_lqc=") + number)
           && Elim_sql(QStringLiteral("delete from [LIQUIMPU_IMPO] where [LIQUIMPU_IMPO].liqi_lqm=") + number);
}

} // namespace

bool Libr_aco(const QString& type)
{
    return Rspt_sql(QStringLiteral("select acot_tli from [TIPOLIQI_PRIN] where tlqi_tli=") + Lite_txt(type)) == u"1";
}

QString Libr_pln(const QString& type)
{
    // The inner join also gives no row when the type names a template that PLANTILL_PRIN does not
    // have.
    return Rspt_sql(QStringLiteral("select [PLANTILL_PRIN].plnt_pln from [TIPOLIQI_PRIN] inner join "
                                   "[PLANTILL_PRIN] on [PLANTILL_PRIN].plnt_pln=[TIPOLIQI_PRIN].plnt_tli "
                                   "where [TIPOLIQI_PRIN].tlqi_tli=")
                    + typeLiteral(type))
        .trimmed();
}

bool Liqi_grb(const QString& typed, const QString& type, bool noFirstPage, const QList<BookRow>& rows, QString& why)
{
    why.clear();
    const QString number = Lite_nrm(typed);
    if (noFirstPage && !Grab_sql(QStringLiteral("update [LIQUIMPU_PRIN] set pagi_lqi=0 where liqi_lqi=") + number))
        return false;
    if (!freeBook(number))
        return false;

    QStringList documents;
    for (const BookRow& row : rows)
        documents << Lite_rgt(row.document);
    // Another workstation may have liquidated some of these documents under the same type meanwhile.
    if (!documents.isEmpty()) {
        // The liquidation's own number is excluded. One row is enough for the message, and the
        // order makes it the same one each time.
        Recordset held = Abre_rst(
            QStringLiteral("select c.comp_com, lp.liqi_lqi from [LIQUIMPU_COMP] lc inner join [LIQUIMPU_PRIN] lp on "
                           "lp.liqi_lqi=lc.liqi_lqc inner join [COMPROBA_PRIN] c on c.comp_rgt=lc.comp_rgt "
                           "where lp.tlqi_lqi=%1 and lp.liqi_lqi<>%2 and lc.comp_rgt in (%3) "
                           "order by lp.liqi_lqi, c.comp_rgt limit 1")
                .arg(typeLiteral(type), number, documents.join(QLatin1Char(','))));
        // A failed read must not be taken for "no one holds them".
        if (!held.isOpen())
            return false;
        if (!held.eof()) {
            why = QStringLiteral("El Comprobante ") + held.text(0).trimmed()
                  + QStringLiteral(" ya Integra la Liquidación ") + held.text(1).trimmed()
                  + QStringLiteral(" del Mismo Tipo !!");
            return false;
        }
    }
    // The item counts from 1 and ties a document to its amounts: a second document with amounts at
    // positions 1 and 3 gets one row in LIQUIMPU_COMP and two in LIQUIMPU_IMPO, all with item 2.
    int item = 0;
    for (const BookRow& row : rows) {
        ++item;
        if (!Grab_sql(QStringLiteral("insert into [LIQUIMPU_COMP] (liqi_lqc, item_lqc, comp_rgt) values (%1,%2,%3)")
                          .arg(number, QString::number(item), Lite_rgt(row.document))))
            return false;
        QStringList amounts;
        for (const auto& [position, amount] : row.amounts)
            amounts << QStringLiteral("(%1,%2,%3,%4)")
                           .arg(number, QString::number(item), QString::number(position), amount.toString());
        // A document without amounts skips this, since an insert with nothing after "values" is
        // not valid SQL.
        if (!amounts.isEmpty()
            && !Grab_sql(QStringLiteral("insert into [LIQUIMPU_IMPO] (liqi_lqm, item_lqm, colu_lqm, impo_lqm) values ")
                         + amounts.join(QLatin1Char(','))))
            return false;
    }
    return true;
}

bool Liqi_anu(const QString& number)
{
    return !Rspt_sql(QStringLiteral("select anul from [LIQUIMPU_PRIN] where liqi_lqi=") + Lite_nrm(number)).isEmpty();
}

bool Liqi_baj(const QString& action, const QString& typed)
{
    const QString number = Lite_nrm(typed);
    // "Anular" works as a switch. The book was removed at the annulment, so clearing the mark
    // brings back only the header.
    if (action == u"Anular" && Liqi_anu(typed))
        return Grab_sql(QStringLiteral("update [LIQUIMPU_PRIN] set anul=Null where liqi_lqi=") + number);
    return freeBook(number)
           && (action == u"Eliminar"
                   ? Elim_sql(QStringLiteral("delete from [LIQUIMPU_PRIN] where [LIQUIMPU_PRIN].liqi_lqi=") + number)
                   : Grab_sql(QStringLiteral("update [LIQUIMPU_PRIN] set anul=now() where [LIQUIMPU_PRIN].liqi_lqi=")
                              + number));
}

} // namespace velmor
