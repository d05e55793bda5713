/*
 * Reads, checks and rewrites the charge lines of a contract, and works out prices for them.
 * Cont_lee returns a row for each listed charge, with or without a contract line, and Grab_lin
 * stores the lines it is given except the empty ones. A listed charge left out of that list loses
 * its line. Grab_lin writes numbers unchecked, so Line_rng belongs before it, and it stops at the
 * first failed statement without undoing the earlier ones.
 */
#include "masters/logic/contracts.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "lookups/logic/codes.h"

namespace velmor {

namespace {

QString amountSql(const std::optional<Decimal>& amount) { return amount ? amount->toString() : QStringLiteral("Null"); }

// Null stays apart from a stored zero, as ContractLine::empty() depends on the difference.
std::optional<Decimal> amountOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

// The charges of the contract that no grid lists: their lines are kept as they are.
const QString Unlisted = QStringLiteral(
    "carg_rgt in (select carg_rgt from [CARGOS_PRIN] where anul is not null or coalesce(tcrg_crg, '') not in ('P', 'M', 'O'))");

} // namespace

// A price or co-payment of 0 is a value and makes the line worth storing, whereas a maximum of 0
// counts as nothing entered.
bool ContractLine::empty() const
{
    return !price && !copayment && monthly == 0 && yearly == 0 && !authorised && group.trimmed().isEmpty();
}

QString Line_rng(const ContractLine& line)
{
    // Ten digits before the point: 9999999999.99 passes and 10000000000.00 is refused, with either
    // sign, since abs() is compared.
    static const Decimal money = Decimal::fromUnits(__int128(10000000000) * 100, 2); // decimal(12,2)
    auto outside = [](const QString& column, const QString& code) {
        return QStringLiteral("El Valor de %1 para %2 Está Fuera de Rango !!").arg(column, code);
    };
    if (line.price && line.price->abs() >= money)
        return outside(QStringLiteral("Importe"), line.charge);
    // The maxima must fit a 16-bit signed integer.
    if (line.monthly < -32768 || line.monthly > 32767)
        return outside(QStringLiteral("Max.Mns."), line.charge);
    if (line.yearly < -32768 || line.yearly > 32767)
        return outside(QStringLiteral("Max.Anl."), line.charge);
    if (line.copayment && line.copayment->abs() >= money)
        return outside(QStringLiteral("Coseguro"), line.charge);
    return QString();
}

int Grid_tip(const QString& type)
{
    const QString t = type.trimmed();
    // "P", "M" and "O" give 1, 2 and 3; another letter is not found (-1) and gives 0. The length
    // test matters because an empty text or "PM" would be found at position 0 and pass for "P".
    return t.size() == 1 ? int(QStringLiteral("PMO").indexOf(t)) + 1 : 0;
}

QString Cont_prp(const QString& action)
{
    return Prop_tab(QStringLiteral("CONTRATO_PRIN"), QStringLiteral("cont_con"), action);
}

// The left join keeps charges without a contract line, whose amounts come back missing and whose
// maxima are 0. If a charge has several lines in the contract, the one with the lowest secu_cog is
// read.
QList<ContractRow> Cont_lee(const QString& contract)
{
    // One row per charge, its first line joined by key: a line can only land on its own charge.
    Recordset rs = Abre_rst(
        QStringLiteral("select c.tcrg_crg, c.carg_crg, c.nomb_crg, g.prec_cog, g.cose_cog, g.maxm_cog, g.maxa_cog, "
                       "g.auto_cog from [CARGOS_PRIN] c left join (select distinct on (carg_rgt) carg_rgt, prec_cog, "
                       "cose_cog, maxm_cog, maxa_cog, auto_cog from [CONTRATO_CARG] where cont_cog = %1 "
                       "order by carg_rgt, secu_cog) g on g.carg_rgt = c.carg_rgt "
                       "where c.anul is null and c.tcrg_crg in ('P', 'M', 'O') "
                       "order by c.subt_crg, c.carg_crg")
            .arg(Lite_txt(contract)));
    QList<ContractRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        ContractRow r;
        r.grid = Grid_tip(rs.text(0));
        r.line.charge = rs.text(1);
        r.name = rs.text(2);
        r.line.price = amountOf(rs.field(3));
        r.line.copayment = amountOf(rs.field(4));
        r.line.monthly = rs.field(5).toInt();
        r.line.yearly = rs.field(6).toInt();
        r.line.authorised = rs.field(7).toInt() == 1;
        rows.append(r);
    }
    return rows;
}

bool Grab_lin(const QString& contract, const QList<ContractLine>& lines)
{
    const QString code = Lite_txt(contract);
    // The kept lines step aside (negative numbers) while the others are rewritten.
    if (!Grab_sql(QStringLiteral("update [CONTRATO_CARG] set secu_cog = -secu_cog where cont_cog = %1 and secu_cog > 0 "
                                 "and ")
                      .arg(code)
                  + Unlisted))
        return false;
    // A positive number now marks just the lines to be replaced, so this must follow the step
    // above.
    if (!Elim_sql(QStringLiteral("delete from [CONTRATO_CARG] where cont_cog = %1 and secu_cog > 0").arg(code)))
        return false;
    QStringList values;
    for (const ContractLine& l : lines) {
        if (l.empty())
            continue;
        // The number comes from the lines gathered so far, not from the position in the list, so
        // skipped empty lines leave no gaps.
        values << QStringLiteral(
                      "(%1, %2, (select carg_rgt from [CARGOS_PRIN] where carg_crg = %3), %4, %5, %6, %7, %8)")
                      .arg(code, QString::number(values.size() + 1), Lite_txt(l.charge), amountSql(l.price),
                           amountSql(l.copayment), QString::number(l.monthly), QString::number(l.yearly),
                           QString::number(l.authorised ? 1 : 0));
    }
    // With nothing to store the insert is left out, as "values" with no row is not valid SQL. The
    // kept lines must still get their numbers back below.
    if (!values.isEmpty()
        && !Grab_sql(QStringLiteral("insert into [CONTRATO_CARG] (cont_cog, secu_cog, carg_rgt, prec_cog, cose_cog, "
                                    "maxm_cog, maxa_cog, auto_cog) values ")
                     + values.join(QStringLiteral(", "))))
        return false;
    // Descending order over negative numbers restores the former order: after three new lines, -2
    // becomes 4 and -5 becomes 5.
    return Grab_sql(QStringLiteral("update [CONTRATO_CARG] as c set secu_cog = k.n from (select secu_cog as s, %2 + "
                                   "row_number() over (order by secu_cog desc) as n from [CONTRATO_CARG] "
                                   "where cont_cog = %1 and secu_cog < 0) k where c.cont_cog = %1 and c.secu_cog = k.s")
                        .arg(code, QString::number(values.size())));
}

Decimal Porc_prc(const Decimal& price, const Decimal& percent)
{
    // A price of 200 with 15 percent gives 200 * 115 / 100 = 230.00; a negative percentage lowers
    // the price. The result is dereferenced directly, as the divisor is a constant other than
    // zero.
    return *Decimal::divide(price * (Decimal(100) + percent), Decimal(100), 2);
}

QHash<QString, Decimal> Valo_std(const QStringList& charges)
{
    QHash<QString, Decimal> out;
    // An empty list would make "in ()", which is not valid SQL.
    if (charges.isEmpty())
        return out;
    QStringList codes;
    for (const QString& c : charges)
        codes << Lite_txt(c);
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select c.carg_crg, sum(e.fact_cre * e.cant_cre * u.impo_ucr) from [CARGOS_PRIN] c "
            "join [CARGOS_ESTR] e on e.carg_rgt = c.carg_rgt join [UNIDCARG_PRIN] u on u.ucrg_ucr = e.ucrg_cre "
            "where c.carg_crg in (%1) group by c.carg_crg")
            .arg(codes.join(QStringLiteral(", "))));
    for (; !rs.eof(); rs.moveNext()) {
        // The sum is rounded, not its terms: a factor of 1.5, a quantity of 2 and a unit of 10 add
        // 30. A total that rounds to zero is left out, like a charge without structure lines, so a
        // missing entry means no standard value.
        const Decimal value = Decimal::fromVariant(rs.field(1)).rounded(2);
        if (!value.isZero())
            out.insert(rs.text(0), value);
    }
    return out;
}

QHash<QString, Decimal> Prec_ctr(const QString& contract)
{
    QHash<QString, Decimal> out;
    Recordset rs = Abre_rst(QStringLiteral("select c.carg_crg, g.prec_cog from [CONTRATO_CARG] g "
                                           "join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                           "where g.cont_cog = %1 order by g.secu_cog")
                                .arg(Lite_txt(contract)));
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(0);
        // The first line with a price wins: prices of Null, 50 and 60 give 50. Cont_lee differs,
        // as it takes the first line even when its price is Null.
        if (out.contains(code))
            continue;
        if (const auto price = amountOf(rs.field(1)))
            out.insert(code, *price);
    }
    return out;
}

} // namespace velmor
