/*
 * Works out what the entry form can propose and stores nothing: a number from the entry type's
 * answer, and lines from stored balances or from a model entry. Both sources fill ProposedLine,
 * Sald_cta with an amount on one side and Asmo_asi with account and name alone.
 */
#include "accounting/logic/entryproposals.h"

#include "accounting/logic/entries.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor::accounting {

NumberProposal Nume_prp(int answer, bool nuevo, const QString& typed)
{
    NumberProposal p;
    if (answer <= 0) {
        // An answer of -43 proposes 43 for a new entry and 42 otherwise; 0 proposes 1 or 0.
        // Widening before the minus keeps the lowest int from overflowing.
        const long long next = answer == 0 ? 1 : -static_cast<long long>(answer);
        p.number = nuevo ? next : next - 1;
        return p;
    }
    // An answer of 43 gives a new entry 43, locked. Otherwise the box stays open: blank proposes
    // 42, and "00000017" is read as 17.
    p.readOnly = nuevo;
    p.numbered = nuevo;
    if (nuevo)
        p.number = answer;
    else if (typed.isEmpty())
        p.number = answer - 1;
    else
        p.number = Nume_val(typed);
    return p;
}

QList<ProposedLine> Sald_cta(const QString& branch, const QDate& day, const QString& area)
{
    QList<ProposedLine> out;
    // "Before the next day" takes in entries stamped at any time during `day`. Rounding the sum to
    // cents here keeps a smaller residue from becoming a line.
    for (Recordset rs = Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, round(sum(l.sald_asc), 2) as sald_asc "
                                                "from [ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = "
                                                "v.asie_rgx join [CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt where "
                                                "v.sucu_asi = %1 and v.fech_asi < %2 and v.area_tas = %3 and v.anul is "
                                                "null group by c.cuen_cta, c.nomb_cta order by c.cuen_cta")
                                     .arg(Lite_nrm(branch), Lite_fch(day.addDays(1)), Lite_txt(area)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Decimal balance = Decimal::fromVariant(rs.field(2));
        if (balance.isZero())
            continue;
        // A balance of -150.00 is proposed as a debit of 150.00, one of 250.00 as a credit of
        // 250.00.
        ProposedLine l;
        l.account = rs.text(0);
        l.name = rs.text(1);
        (balance.isNegative() ? l.debit : l.credit) = balance.abs();
        out << l;
    }
    return out;
}

ModelLines Asmo_asi(const QString& model)
{
    ModelLines m;
    // A blank model compares with Null, which matches no row, so the result stays empty.
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, m.afec_rgt from [ASIEMODE_PRIN] m join "
                                     "[ASIEMODE_CUEN] l on l.asmo_rgt = m.asmo_rgt join [AFECTACI_PRIN] a on "
                                     "a.afec_rgt = m.afec_rgt join [CUENTAS_PRIN] c on c.cuen_rgt = "
                                     "l.cuen_rgt where m.asmo_asm = %1 order by l.item_amc")
                          .arg(model.isEmpty() ? QStringLiteral("Null") : Lite_txt(model)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // The assignment repeats on every row of the join, so the first row supplies it.
        if (m.lines.isEmpty())
            m.assignment = rs.text(2);
        ProposedLine l;
        l.account = rs.text(0);
        l.name = rs.text(1);
        m.lines << l;
    }
    return m;
}

} // namespace velmor::accounting
