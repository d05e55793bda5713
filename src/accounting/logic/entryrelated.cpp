/*
 * Reads journal entries that stand in relation to another one and turns stored lines into
 * proposals for a new entry. Asie_rel and Asie_res return entry headers, Asie_rev one entry's
 * lines with debit and credit exchanged, and Resu_pro both the entries a summary would gather and
 * their totals per account. The functions share no state and write nothing: they build the SQL,
 * read the recordset and return values. A query that does not open gives the same empty result as
 * one without rows.
 */
#include "accounting/logic/entryrelated.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor::accounting {

QList<RelatedEntry> Asie_rel(int key)
{
    // The detail and the type are left joined, so a linked entry that lacks either one still
    // appears in the list.
    QList<RelatedEntry> out;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select t.tasi_tas, a.nume_asi, a.fech_asi, d.refe_asd, d.deta_asd from "
                                     "[ASIENTOS_RELA] r join [ASIENTOS_PRIN] a on a.asie_rgt = "
                                     "r.asie_rgt_rela left join [ASIENTOS_DETA] d on d.asie_rgt = "
                                     "a.asie_rgt left join [TIPOASIE_PRIN] t on t.tasi_rgt = a.tasi_rgt "
                                     "where r.asie_rgt = %1 order by r.asie_rgt_rela")
                          .arg(Lite_rgt(key)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << RelatedEntry{rs.text(0).trimmed(), rs.text(1), rs.field(2).toDate(), rs.text(3), rs.text(4)};
    return out;
}

std::optional<RelatedEntry> Asie_res(const QString& branch, const QString& id)
{
    const Recordset rs = Abre_rst(QStringLiteral("select fech_asi, refe_asd, deta_asd from [ASIENTOS_VIEW] where "
                                                 "sucu_asi = %1 and asie_asi = %2")
                                      .arg(Lite_txt(branch), Lite_txt(id)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return RelatedEntry{QString(), QString(), rs.field(0).toDate(), rs.text(1), rs.text(2)};
}

QList<ProposedLine> Asie_rev(const QString& branch, const QString& id)
{
    // The swap is made by position: ProposedLine takes the debit before the credit, and it gets
    // habe_asc (field 3) first and debe_asc (field 2) second. A stored line with debit 100 and
    // credit 0 comes back with credit 100.
    QList<ProposedLine> out;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, l.debe_asc, l.habe_asc, c.ccnt_cta from "
                                     "[ASIENTOS_PRIN] a join [ASIENTOS_CUEN] l on l.asie_rgt = a.asie_rgt "
                                     "join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where a.sucu_asi = "
                                     "%1 and a.asie_asi = %2 order by l.sald_asc desc")
                          .arg(Lite_txt(branch), Lite_txt(id)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << ProposedLine{rs.text(0), rs.text(1), rs.field(4).toInt() != 0, Decimal::fromVariant(rs.field(3)),
                            Decimal::fromVariant(rs.field(2))};
    return out;
}

// The same from-and-where text serves both queries, so the totals cover exactly the entries
// listed. The upper bound is the day after `to`, exclusive: through 31 March means before 1 April.
// An empty base type becomes `= Null`, which no row satisfies, so the proposal comes back empty.
SummaryProposal Resu_pro(const QString& branch, const QString& baseType, const QString& assignment, const QDate& from,
                         const QDate& to, int key)
{
    // A summary opened again keeps the entries it already gathers.
    const QString gathered =
        QStringLiteral(" from [ASIENTOS_VIEW] v where v.tasi_tas = %1 and v.afec_rgt = %2 and v.fech_asi >= %3 and "
                       "v.fech_asi < %4 and v.sucu_asi = %5 and v.anul is null and not exists (select 1 from "
                       "[ASIENTOS_RELA] r where r.asie_rgt_rela = v.asie_rgx and r.asie_rgt <> %6)")
            .arg(baseType.isEmpty() ? QStringLiteral("Null") : Lite_txt(baseType), Lite_rgt(assignment), Lite_fch(from),
                 Lite_fch(to.addDays(1)), Lite_txt(branch), QString::number(key));
    SummaryProposal p;
    for (Recordset rs = Abre_rst(QStringLiteral("select v.tasi_tas, v.nume_asi, v.fech_asi, v.refe_asd, v.deta_asd")
                                 + gathered + QStringLiteral(" order by v.fech_asi, v.asie_asi"));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        p.entries << RelatedEntry{rs.text(0).trimmed(), rs.text(1), rs.field(2).toDate(), rs.text(3), rs.text(4)};
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, round(sum(l.debe_asc), 2), "
                                     "round(sum(l.habe_asc), 2), c.ccnt_cta from [ASIENTOS_CUEN] l join "
                                     "[CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where l.asie_rgt in "
                                     "(select v.asie_rgx")
                      + gathered + QStringLiteral(") group by c.cuen_cta, c.nomb_cta, c.ccnt_cta order by c.cuen_cta"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // The SQL has already rounded the sums, not the single lines. A total of zero or below is
        // left out: debit 150 and credit -20 propose 150 on the debit side and nothing on the
        // other.
        const Decimal debit = Decimal::fromVariant(rs.field(2)), credit = Decimal::fromVariant(rs.field(3));
        p.lines << ProposedLine{rs.text(0), rs.text(1), rs.field(4).toInt() != 0, debit.sign() > 0 ? debit : Decimal(),
                                credit.sign() > 0 ? credit : Decimal()};
    }
    return p;
}

} // namespace velmor::accounting
