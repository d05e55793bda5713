/*
 * Ties liquidations to the invoice that bills them through comp_rgt on the liquidation's row, and
 * prepares the data and the text from which such invoices are made. A liquidation can be billed
 * when its link is empty or leads to an invoice that is annulled or gone, so listing, linking and
 * releasing all depend on the invoice's present state. Which liquidations an invoice holds is read
 * from its lines, by a text ending in "Nº " and the number. The wording built here and the
 * patterns that search for it must therefore change together.
 */
#include "liquidation/logic/invoicing.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QDateTime>
#include <QStringList>

namespace velmor::liq {

namespace {

// An invoice bills its liquidations while it is valid: one annulled or deleted frees them.
const QString Billed = QStringLiteral("exists (select 1 from [COMPROBA_PRIN] f where f.comp_rgt = "
                                      "[LIQUIDAC_PRIN].comp_rgt and f.anul is Null)");

// The invoice holds the liquidation's line: a line whose text ends with the liquidation's number,
// as the invoicing writes it.
QString named(int invoice)
{
    // The condition names [LIQUIDAC_PRIN] in full, as Billed does, so a statement that uses either
    // one must not give that table an alias. Because "Nº " stands before the number, liquidation
    // 12 is not found in a line ending with "Nº 112".
    return QStringLiteral("exists (select 1 from [COMPARTI_PRIN] a inner join [ARTICULO_PRIN] r on r.arti_rgt = "
                          "a.arti_rgt where a.comp_rgt = ")
           + QString::number(invoice)
           + QStringLiteral(" and rtrim(r.nomb_art) like '%Nº ' || rtrim([LIQUIDAC_PRIN].liqu_liq))");
}

QString shortDate(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

std::optional<QList<Billable>> Fact_arm(const QDate& from, const QDate& to, int coverage)
{
    // The period runs to 23:59 of the last day, so that liquidations with a time of day on that
    // date are included. One without a patient is kept by the outer join, while one without a
    // coverage is dropped by the inner join.
    QString sql =
        QStringLiteral("select [LIQUIDAC_PRIN].liqu_rgt, [LIQUIDAC_PRIN].liqu_liq, [LIQUIDAC_PRIN].fech_liq, "
                       "[LIQUIDAC_PRIN].impo_liq, [PACIENTE_PRIN].paci_rgt, [PACIENTE_PRIN].nomb_pac, "
                       "[PACIENTE_PRIN].plan_pac, [OBRASOCI_PRIN].obra_rgt, [OBRASOCI_PRIN].nomb_obr "
                       "from [LIQUIDAC_PRIN] inner join [LIQUIDAC_DETA] on [LIQUIDAC_DETA].liqu_rgt = "
                       "[LIQUIDAC_PRIN].liqu_rgt left outer join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = "
                       "[LIQUIDAC_PRIN].paci_rgt inner join [OBRASOCI_PRIN] on [OBRASOCI_PRIN].obra_rgt = "
                       "[LIQUIDAC_PRIN].obra_rgt where [LIQUIDAC_PRIN].fech_liq between %1 and %2 ")
            .arg(Lite_fch(from), Lite_fhr(QDateTime(to, QTime(23, 59))));
    // A coverage of 0 adds no condition and lists every coverage.
    if (coverage)
        sql += QStringLiteral("and [OBRASOCI_PRIN].obra_rgt = %1 ").arg(coverage);
    // A liquidation whose link still leads to an annulled invoice passes this test as well, since
    // Billed looks for a valid one.
    sql += QStringLiteral("and not ") + Billed
           + QStringLiteral(" and [LIQUIDAC_PRIN].anul is Null order by [LIQUIDAC_PRIN].fech_liq, "
                            "[LIQUIDAC_PRIN].liqu_liq");
    Recordset rs = Abre_rst(sql);
    // A failed query gives nullopt, which the caller can tell apart from an empty list, meaning
    // nothing to bill.
    if (!rs.isOpen())
        return std::nullopt;
    QList<Billable> out;
    // The fields are filled by position, and the plan (column 6) comes after the coverage's key
    // and name (7 and 8). A column inserted in the middle of the select would shift these indexes.
    for (; !rs.eof(); rs.moveNext())
        out << Billable{
            rs.field(0).toInt(), rs.text(1).trimmed(), rs.field(2).toDate(), Decimal::fromVariant(rs.field(3)),
            rs.field(4).toInt(), rs.text(5).trimmed(), rs.field(7).toInt(),  rs.text(8).trimmed(),
            rs.text(6).trimmed()};
    return out;
}

QString Fact_ent(int coverage)
{
    // The entity is reached through the coverage's enti_rgt; a coverage linked to no entity
    // matches no row.
    return Rspt_sql(
               QStringLiteral("select enti_ent from [ENTIDADE_PRIN] inner join [OBRASOCI_PRIN] on "
                              "[OBRASOCI_PRIN].enti_rgt = [ENTIDADE_PRIN].enti_rgt where [OBRASOCI_PRIN].obra_rgt = ")
               + Lite_rgt(coverage))
        .trimmed();
}

OneInvoice Fact_uno(int key, int patient, const QString& number)
{
    OneInvoice out;
    if (patient) {
        // Every join is an inner one, so the admission text is used only when the patient has an
        // admission, its detail, and a discharge with its detail. Otherwise control falls through
        // to the outpatient text below, and admission is not set.
        Recordset a = Abre_rst(
            QStringLiteral("select p.nomb_pac, p.afil_pac, p.plan_pac, d.fech_itd_inic, d.fech_itd_fina, ad.deta_iad "
                           "from [PACIENTE_PRIN] p inner join [INTERNAC_PRIN] i on i.paci_rgt = p.paci_rgt inner join "
                           "[INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt inner join [INTEALTA_PRIN] x on x.paci_rgt = "
                           "p.paci_rgt inner join [INTEALTA_DETA] ad on ad.inta_rgt = x.inta_rgt where p.paci_rgt = %1")
                .arg(patient));
        if (a.isOpen() && !a.eof()) {
            out.admission = true;
            // The number has to stay at the end of this line, since the matching takes what
            // follows "Nº " up to the end of the text. A line with "Nº de Afiliado: 5" gives no
            // number there, because blanks follow its "Nº ".
            out.lines = {{QStringLiteral("LIQUIDACION INTERNACIÓN Nº ") + number, true},
                         {QStringLiteral("Paciente: ") + a.text(0).trimmed(), false},
                         {QStringLiteral("Cobertura: ") + a.text(2).trimmed() + QStringLiteral(" Nº de Afiliado: ")
                              + a.text(1).trimmed(),
                          false},
                         {QStringLiteral("Período de Internación: ") + shortDate(a.field(3)) + QStringLiteral(" al ")
                              + shortDate(a.field(4)),
                          false},
                         {a.text(5), false}};
            return out;
        }
    }
    Recordset l = Abre_rst(
        QStringLiteral("select fech_liq_inic, fech_liq_fina from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(key));
    // If the liquidation cannot be read, the text is still built, with both dates left blank.
    const bool found = l.isOpen() && !l.eof();
    out.lines = {{QStringLiteral("LIQUIDACION AMBULATORIO Nº ") + number, true},
                 {QStringLiteral("Por la prestación de servicios del ") + (found ? shortDate(l.field(0)) : QString())
                      + QStringLiteral(" al ") + (found ? shortDate(l.field(1)) : QString()),
                  false}};
    return out;
}

bool Fact_mar(int invoice, const QList<int>& liquidations, QString& refusal)
{
    // Having nothing to link counts as success, so the save goes on.
    if (liquidations.isEmpty())
        return true;
    // The keys travel as one PostgreSQL array: 7, 9 and 12 become "{7,9,12}". The statement's text
    // is then the same for any number of keys, as a prepared statement needs, and the array's
    // order decides which refusal is reported first.
    QStringList keys;
    keys.reserve(liquidations.size());
    for (const int key : liquidations)
        keys << QString::number(key);
    // One statement under the lock whatever the invoice's size: the invoice's lines are read once
    // and each liquidation is matched to them by the number its line ends with (then by the text
    // the invoicing writes). A liquidation whose line the user took out of the invoice stays to be
    // billed; one another valid invoice bills refuses the save, the first in the order given.
    // The liquidations are found by their keys before they are matched, so that no invoice reads
    // the whole table; prepared once per connection, it is not planned again on every save.
    static const QString sql = QStringLiteral(
        "with lines as materialized (select substring(rtrim(r.nomb_art) from 'Nº ([^ ]*)$') as n, "
        "rtrim(r.nomb_art) as name from [COMPARTI_PRIN] a inner join [ARTICULO_PRIN] r on r.arti_rgt = "
        "a.arti_rgt where a.comp_rgt = $1::int), "
        "given as materialized (select k.n as ord, l.liqu_rgt, l.liqu_liq, rtrim(l.liqu_liq) as liq, l.comp_rgt "
        "from unnest($2::int[]) with ordinality k(key, n) inner join [LIQUIDAC_PRIN] l on l.liqu_rgt = k.key), "
        "held as (select g.ord, g.liqu_rgt, g.liqu_liq, f.comp_com from given g left outer join [COMPROBA_PRIN] f "
        "on f.comp_rgt = g.comp_rgt and f.anul is Null and f.comp_rgt <> $1::int where exists (select 1 from "
        "lines x where x.n = g.liq and x.name like '%Nº ' || g.liq)), "
        "refused as (select liqu_liq, comp_com from held where rtrim(coalesce(comp_com, '')) <> '' order by ord "
        "limit 1), "
        "linked as (update [LIQUIDAC_PRIN] set comp_rgt = $1::int where liqu_rgt in (select liqu_rgt from held) "
        "and not exists (select 1 from refused) returning 1) "
        "select (select rtrim(liqu_liq) from refused), (select rtrim(comp_com) from refused), "
        "(select count(*) from linked)");
    const Recordset rs = Abre_prp(QStringLiteral("velmor_factura_liquidaciones"), sql,
                                  {invoice, QLatin1Char('{') + keys.join(QLatin1Char(',')) + QLatin1Char('}')});
    // The closing select reads from no table, so it returns a row even when nothing was linked. No
    // row therefore means that the statement failed, and refusal is left unchanged.
    if (!rs.isOpen() || rs.eof())
        return false;
    // The first column is filled only when another valid invoice already bills one of the
    // liquidations. The update is then skipped as a whole: with 7 free and 9 billed elsewhere,
    // neither is linked.
    if (!rs.isNull(0)) {
        refusal = QStringLiteral("La Liquidación %1 ya fue Facturada en el Comprobante %2 !!")
                      .arg(rs.text(0).trimmed(), rs.text(1).trimmed());
        return false;
    }
    return true;
}

bool Fact_baj(int invoice)
{
    // Counting always yields an answer, "1" for a valid invoice and "0" for an annulled or deleted
    // one, so an empty text can only mean failure and no link is touched. The state is read from
    // the table, so this must run after the invoice's own change has been written.
    const QString valid = Rspt_sql(
        QStringLiteral("select count(*) from [COMPROBA_PRIN] where comp_rgt = %1 and anul is Null").arg(invoice));
    if (valid.isEmpty())
        return false;
    // Releases only the liquidations whose link leads to this invoice.
    if (valid == QLatin1String("0"))
        return Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = Null where comp_rgt = %1").arg(invoice));
    // Restored: it bills again the liquidations of its lines that are still free.
    return Grab_sql(QStringLiteral("update [LIQUIDAC_PRIN] set comp_rgt = %1 where [LIQUIDAC_PRIN].anul is Null and "
                                   "not ")
                        .arg(invoice)
                    + Billed + QStringLiteral(" and ") + named(invoice));
}

} // namespace velmor::liq
