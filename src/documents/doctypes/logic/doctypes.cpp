/*
 * Checks and normalises what is typed for a document type, and reads and writes the numerator each
 * point of sale uses for it. The typed-value functions return unreadable text unchanged instead of
 * replacing it with a number. Punt_lee() lists the points with their numerators, and Punt_grb()
 * replaces the stored assignments with such a list.
 */
#include "documents/doctypes/logic/doctypes.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <algorithm>
#include <optional>

namespace velmor::doctypes {

namespace {

// The whole number typed, if any ("" reads none).
std::optional<long long> whole(const QString& typed)
{
    // Empty and unreadable text both give nullopt, so callers test for emptiness themselves to
    // tell them apart. Decimals are cut, not rounded: 12.7 gives 12.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> d = Decimal::parse(pointDecimalText(text));
    if (!d)
        return std::nullopt;
    return d->truncated(0).toLongLong();
}

} // namespace

int Cont_esp(int currentAccount, const QString& entityType)
{
    const QString kind = entityType.trimmed();
    if (currentAccount == 0 || kind.isEmpty())
        return 0;
    // PRO and PRA reverse the sign; any other type keeps it. A current account of 1 gives -1 for
    // "PRO" and 1 for other types, and -1 with "PRO" gives 1. Zero means nothing is expected.
    const bool creditor = kind == QLatin1String("PRO") || kind == QLatin1String("PRA");
    return (currentAccount > 0) != creditor ? 1 : -1;
}

QString Cont_ctr(const QString& area, int currentAccount, int accounting)
{
    if (currentAccount == 0 || accounting == 0)
        return {};
    const QString entityType =
        Rspt_sql(QStringLiteral("select tent_atc_habi from [AREATCOM_PRIN] where atcm_atc = ") + Lite_txt(area));
    // An empty result means no contradiction. With an area of type PRO, a current account of 1 and
    // accounting of 1, the expected value is -1, so the message names "Debita".
    const int expected = Cont_esp(currentAccount, entityType);
    if (expected == 0 || expected == accounting)
        return {};
    return QStringLiteral("La Influencia Contable Contradice la Influencia Sobre Cta Cte., Corresponde \"%1\" !!")
        .arg(expected > 0 ? QStringLiteral("Acredita") : QStringLiteral("Debita"));
}

// Always three characters long: a normalised "FA" becomes "FAX", and an empty code becomes "XXX".
QString Tcom_nrm(const QString& typed) { return (Norm_txt(typed) + QStringLiteral("XXX")).left(3); }

QString Cmax_val(const QString& typed)
{
    const std::optional<long long> n = whole(typed);
    if (!n && !typed.trimmed().isEmpty())
        return typed;
    // Empty text gives "0" and 40000 gives "32000"; only the upper end is limited here.
    return QString::number(std::min<long long>(n.value_or(0), 32000));
}

QString Comi_val(const QString& typed)
{
    const std::optional<long long> n = whole(typed);
    if (!n && !typed.trimmed().isEmpty())
        return typed;
    // Only the lower end is limited: -3 and empty text both give "0".
    return QString::number(std::max<long long>(n.value_or(0), 0));
}

QString Impo_txt(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    // Read whole with the cents the column holds: a third decimal or an exponent is no amount.
    const std::optional<Decimal> d = typedNumber(text, 2);
    if (!d)
        return typed;
    // An amount of 12.5 is returned as "12,50". Empty text has already been returned empty, not as
    // zero.
    return d->toString(QLatin1Char(','), 2);
}

QList<Point> Punt_lee(const QString& typeCode)
{
    // Assignments sort right after their point; points of two branches may share a code.
    Recordset rs = Abre_rst(
        QStringLiteral("select 0 as orden, p.sucu_pun, p.punt_pun, p.nomb_pun, '' as nume_tcp, '' as nomb_num, "
                       "null as ulti_num from [PUNTVENT_PRIN] p where p.anul is Null "
                       "union all "
                       "select 1, p.sucu_pun, p.punt_pun, p.nomb_pun, t.nume_tcp, n.nomb_num, n.ulti_num "
                       "from [TIPOCOMP_PRIN] c "
                       "inner join [TIPOCOMP_PUNT] t on t.tcom_rgt = c.tcom_rgt "
                       "inner join [PUNTVENT_PRIN] p on p.punt_pun = t.punt_tcp and p.sucu_pun = t.sucu_tcp "
                       "left join [NUMERADO_PRIN] n on n.nume_num = t.nume_tcp "
                       "where p.anul is Null and c.tcom_tcm = %1 "
                       "order by 2, 3, 1")
            .arg(Lite_nrm(typeCode)));
    QList<Point> points;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // A row with orden 0 opens a point and a row with orden 1 completes it, which works only
        // because the query sorts by branch, point and orden. A point without an assignment keeps
        // an empty numerator.
        if (rs.field(0).toInt() == 0) {
            points.append({rs.text(1).trimmed(), rs.text(2).trimmed(), rs.text(3), {}, {}, {}});
        } else if (!points.isEmpty()) {
            Point& p = points.last();
            p.numerator = rs.text(4).trimmed();
            p.numeratorName = rs.text(5);
            p.last = rs.text(6);
        }
    }
    return points;
}

bool Punt_grb(int typeKey, const QList<Point>& points, bool validated)
{
    // Punt_lee() leaves out cancelled points, so their assignments are not in the list to be
    // inserted again; with validated set the delete spares them. Without it every assignment of
    // the type is deleted.
    const QString kept = validated ? QStringLiteral(" and not exists (select 1 from [PUNTVENT_PRIN] p where "
                                                    "p.punt_pun = [TIPOCOMP_PUNT].punt_tcp and p.sucu_pun = "
                                                    "[TIPOCOMP_PUNT].sucu_tcp and p.anul is not Null)")
                                   : QString();
    if (!Elim_sql(QStringLiteral("delete from [TIPOCOMP_PUNT] where [TIPOCOMP_PUNT].tcom_rgt=") + Lite_rgt(typeKey)
                  + kept))
        return false;
    // A point with a blank numerator gets no row, so clearing the numerator removes the
    // assignment.
    for (const Point& p : points)
        if (!p.numerator.trimmed().isEmpty()
            && !Grab_sql(QStringLiteral("insert into [TIPOCOMP_PUNT] (tcom_rgt,sucu_tcp,punt_tcp,nume_tcp) "
                                        "values (%1,%2,%3,%4)")
                             .arg(Lite_rgt(typeKey), Lite_txt(p.branch), Lite_nrm(p.point), Lite_nrm(p.numerator))))
            return false;
    return true;
}

} // namespace velmor::doctypes
