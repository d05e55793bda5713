/*
 * Builds and runs the SQL of the account tree, kept in two tables joined on cuen_rgt: code and
 * name in CUENTAS_PRIN, level, parent key and display text in CUENTAS_DETA. Some functions read or
 * write at once, others return a statement or a column for the caller to use. The listing and its
 * count share one FROM and WHERE, so they cover the same accounts.
 */
#include "accounting/logic/chart.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

namespace velmor::accounting {

QString Cuen_cod(const QString& typed)
{
    // "11" becomes twelve characters, then loses the last two zeros. A text that normalises to
    // nothing comes out as ten zeros, so a caller for whom blank means no account must test before
    // calling.
    return (Norm_txt(typed) + QString(AccountWidth, QLatin1Char('0'))).left(AccountWidth);
}

QString Cuen_exh(int level, const QString& name) { return QString(2 * level, QLatin1Char(' ')) + name; }

bool Cuen_cic(int account, int parent)
{
    // An account without a key has nothing below it yet, and having no parent closes no cycle:
    // both are answered without a query.
    if (account == 0 || parent == 0)
        return false;
    // Walks up from the parent; "union" stops at a cycle already stored.
    const QString sql = QStringLiteral("with recursive up(k) as (select %1 union select d.cuen_rgt_madr from "
                                       "[CUENTAS_DETA] d join up on d.cuen_rgt = up.k where d.cuen_rgt_madr is "
                                       "not null) select count(*) as rspt from up where k = %2")
                            .arg(parent)
                            .arg(account);
    // With 5 under 3 and 3 under 1, offering 5 as the parent of 1 walks 5, 3, 1 and finds the
    // account: true. The walk starts at the parent itself, so an account offered as its own parent
    // is found at the first step.
    return Rspt_sql(sql).toInt() > 0;
}

int Cuen_key(const QString& code)
{
    if (code.trimmed().isEmpty())
        return 0;
    return Rspt_sql(QStringLiteral("select ") + Cuen_sub(code)).toInt();
}

int Cuen_niv(const QString& code)
{
    if (code.trimmed().isEmpty())
        return 0;
    return Rspt_sql(QStringLiteral("select d.nive_ctd as rspt from [CUENTAS_PRIN] c join [CUENTAS_DETA] d on "
                                   "d.cuen_rgt = c.cuen_rgt where c.cuen_cta = %1")
                        .arg(Lite_nrm(code)))
        .trimmed()
        .toInt();
}

QString Cuen_nmb(const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    return Rspt_sql(QStringLiteral("select nomb_cta as rspt from [CUENTAS_PRIN] where cuen_cta = ") + Lite_nrm(code));
}

int Cuen_dep(const QString& code)
{
    // Counts the direct children; accounts further down belong to their own parents.
    return Rspt_sql(QStringLiteral("select count(*) as rspt from [CUENTAS_DETA] d join [CUENTAS_PRIN] c on "
                                   "c.cuen_rgt = d.cuen_rgt_madr where c.cuen_cta = ")
                    + Lite_nrm(code))
        .toInt();
}

QString Cuen_mdr()
{
    // The subquery names CUENTAS_DETA in full, so the statement that takes this column must read
    // that table without an alias.
    return QStringLiteral("(select m.cuen_cta from [CUENTAS_PRIN] m where m.cuen_rgt = [CUENTAS_DETA].cuen_rgt_madr) "
                          "as cuen_mdr");
}

QString Ccnt_can(int account)
{
    // "exists" instead of a join keeps in the list the centres the account does not have.
    return QStringLiteral("select c.ccnt_rgt, c.nomb_ccn, exists (select 1 from [CUENTAS_CCNT] x where x.ccnt_rgt = "
                          "c.ccnt_rgt and x.cuen_rgt = %1) from [CENTCONT_PRIN] c where c.anul is null order by "
                          "c.nomb_ccn, c.ccnt_rgt")
        .arg(Lite_rgt(account));
}

bool Cuen_grb(int account, bool centresRequired, int level, const QString& parent, const QString& name)
{
    const QString key = Lite_rgt(account);
    // Both statements are updates, so the two rows must exist before the call. A failed first one
    // skips the second, and undoing the pair is left to the caller's save. The display text is
    // made from level and name, so it is rewritten with them.
    return Grab_sql(QStringLiteral("update [CUENTAS_PRIN] set ccnt_cta_obli = %1 where cuen_rgt = %2")
                        .arg(centresRequired ? 1 : 0)
                        .arg(key))
           && Grab_sql(QStringLiteral("update [CUENTAS_DETA] set nive_ctd = %1, cuen_rgt_madr = %2, exhi_ctd = %3 "
                                      "where cuen_rgt = %4")
                           .arg(Lite_txt(QString::number(level)), Cuen_sub(parent),
                                Lite_txt(Cuen_exh(level, Norm_txt(name))), key));
}

QString Lcta_pin(int level)
{
    return QStringLiteral("select c.cuen_cta as col1, c.nomb_cta as col2 from [CUENTAS_PRIN] c join [CUENTAS_DETA] d "
                          "on d.cuen_rgt = c.cuen_rgt where d.nive_ctd <= %1")
        .arg(Lite_txt(QString::number(level)));
}

namespace {

QString listed(int level, const QString& choice)
{
    // The left join keeps accounts without a parent. What Filt_sel returns follows the column name
    // directly, so it has to bring its own operator.
    return QStringLiteral(" from [CUENTAS_PRIN] c join [CUENTAS_DETA] d on d.cuen_rgt = c.cuen_rgt left join "
                          "[CUENTAS_PRIN] m on m.cuen_rgt = d.cuen_rgt_madr where d.nive_ctd <= %1 and c.cuen_cta%2")
        .arg(Lite_txt(QString::number(level)), Filt_sel(choice));
}

} // namespace

int Lcta_cnt(int level, const QString& choice)
{
    return Rspt_sql(QStringLiteral("select count(c.cuen_cta) as rspt") + listed(level, choice)).toInt();
}

QList<ChartLine> Lcta_lin(int level, const QString& choice)
{
    // Only the two orders the selection offers reach the statement.
    const QString order =
        Text_sel(choice) == QLatin1String("nomb_cta") ? QStringLiteral("c.nomb_cta") : QStringLiteral("c.cuen_cta");
    QList<ChartLine> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select c.cuen_cta, c.nomb_cta, d.nive_ctd, c.tipo_cta, m.cuen_cta "
                                                "as cuen_mdr, d.obse_ctd")
                                 + listed(level, choice) + QStringLiteral(" order by ") + order);
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // A level of 2 puts six blanks before the code; a blank level reads 0 and gives no indent.
        const int indent = rs.text(2).trimmed().toInt();
        out << ChartLine{QString(3 * indent, QLatin1Char(' ')) + rs.text(0) + QStringLiteral(" - ") + rs.text(1),
                         rs.text(2).trimmed(), rs.text(3).trimmed(), rs.text(4), rs.text(5)};
    }
    return out;
}

} // namespace velmor::accounting
