/*
 * Builds the tree of statistical parameters, prepares and stores their options, and changes their
 * place in the tree. The tree is a flat list in load order whose nodes point back to their
 * parent's position, and the placement functions take positions in that same list. Options pass
 * through Opci_cod, which settles their codes, before Opci_rep looks for repeats and Opci_grb
 * stores them. Ubic_ctr gives the reason a paste is refused, and Ubic_peg then writes it.
 */
#include "clinical/statistics/logic/statparameters.h"

#include "clinical/attentions/logic/attentionsections.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace velmor {

namespace {

// The highest order a smallint holds.
constexpr int MaxOrder = std::numeric_limits<qint16>::max();

// The number an option code carries from its second character on: "O12" 12, "O" 0.
long long optionNumber(const QString& code)
{
    // Reading stops once the number passes 99999999, so a long run of digits cannot overflow; the
    // result has nine digits at most.
    long long n = 0;
    for (QChar c : code.mid(1)) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        if (n > 99999999)
            break;
    }
    return n;
}

} // namespace

// Resolves parents in a single pass, so a node listed before its parent becomes a root: with A
// (parent B) ahead of B, A gets -1. The node is entered in placed only after its own lookup, which
// keeps it from finding itself.
void Arbo_ubi(QList<ParameterNode>& nodes)
{
    QHash<QString, int> placed;
    for (int i = 0; i < nodes.size(); ++i) {
        ParameterNode& n = nodes[i];
        // Only a node already in the tree can hold another: so no node hangs from itself or from
        // a descendant.
        n.under = n.parent.isEmpty() ? -1 : placed.value(n.parent, -1);
        placed.insert(n.code, i);
    }
}

QList<ParameterNode> Arbo_est()
{
    QList<ParameterNode> nodes;
    for (const AttentionParameter& p : Esta_lst())
        nodes.append({p.code, p.name, p.kind, p.parent});
    Arbo_ubi(nodes);
    return nodes;
}

QList<StatOption> Opci_est(const QString& parameter)
{
    QList<StatOption> options;
    // The exists column marks an option that some attention has recorded.
    const QString sql = QStringLiteral("select o.opci_eho, o.nomb_eho, exists (select 1 from [ATENCION_OPCI] a "
                                       "where a.esta_ato = o.esta_eho and a.opci_ato = o.opci_eho) "
                                       "from [ESTADIST_OPCI] o where o.esta_eho = %1 order by o.opci_eho")
                            .arg(Lite_txt(parameter));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
        options.append({rs.text(0), rs.text(1), rs.field(2).toBool()});
    return options;
}

// Gives the rows to store, by kind: "O" drops rows without a name and numbers those without a
// code, "C" drops rows without a code but keeps an empty name. Another kind gives an empty list,
// with which Opci_grb just removes the stored options.
QList<StatOption> Opci_cod(const QString& kind, const QList<StatOption>& rows)
{
    QList<StatOption> stored;
    if (kind == QLatin1String("O")) {
        // The highest number is taken over all rows first, even those dropped below for lack of a
        // name, so a new code never repeats one in the grid: O1, O3 and a row without code give
        // O4.
        long long n = 0;
        for (const StatOption& r : rows)
            n = std::max(n, optionNumber(r.code.trimmed()));
        for (const StatOption& r : rows) {
            const QString name = Norm_txt(r.name);
            if (name.isEmpty())
                continue;
            const QString code = r.code.trimmed();
            stored.append({code.isEmpty() ? QStringLiteral("O") + QString::number(++n) : code, name});
        }
    } else if (kind == QLatin1String("C")) {
        for (const StatOption& r : rows)
            if (!r.code.trimmed().isEmpty())
                stored.append({r.code.trimmed(), Norm_txt(r.name)});
    }
    return stored;
}

// Gives the first code met twice, compared exactly, so the rows should come from Opci_cod, already
// trimmed. An empty result means no repeat; Opci_cod lets no empty code through that could be
// confused with it.
QString Opci_rep(const QList<StatOption>& rows)
{
    QSet<QString> seen;
    for (const StatOption& r : rows) {
        if (seen.contains(r.code))
            return r.code;
        seen.insert(r.code);
    }
    return {};
}

// Opens no transaction of its own: a failure after the deletion leaves the undoing to the caller.
bool Opci_grb(const QString& parameter, const QList<StatOption>& stored)
{
    const QString code = Lite_txt(parameter);
    if (!Elim_sql(QStringLiteral("delete from [ESTADIST_OPCI] where esta_eho = ") + code))
        return false;
    for (const StatOption& o : stored)
        if (!Grab_sql(QStringLiteral("insert into [ESTADIST_OPCI] (esta_eho, opci_eho, nomb_eho) values (%1, %2, %3)")
                          .arg(code, Lite_txt(o.code), Lite_txt(o.name))))
            return false;
    return true;
}

// Climbs from parent through the stored parents and is true when it meets parameter, including
// when both are the same. If B hangs from A, placing A under B goes B, A and stops with true. The
// seen set ends the climb if the stored parents already form a loop.
bool Padr_cic(const QString& parameter, const QString& parent)
{
    QSet<QString> seen;
    QString at = parent.trimmed();
    while (!at.isEmpty() && !seen.contains(at)) {
        if (at == parameter.trimmed())
            return true;
        seen.insert(at);
        at = Rspt_sql(QStringLiteral("select esta_ehc_padr from [ESTADIST_PRIN] where esta_ehc = ") + Lite_txt(at))
                 .trimmed();
    }
    return false;
}

QString Ubic_ctr(const QList<ParameterNode>& nodes, int cut, int selected, Paste how)
{
    // The highest order a paste can write is 10 times the count plus 5: 3276 parameters reach
    // 32765, which fits, while 3277 would need 32775.
    if (10LL * nodes.size() + 5 > MaxOrder)
        return QStringLiteral("Demasiados Parámetros para Numerar sus Órdenes !!");
    if (how == Paste::Into && cut >= 0 && selected >= 0 && cut < nodes.size() && selected < nodes.size()
        && Padr_cic(nodes[cut].code, nodes[selected].code))
        return QStringLiteral("No es Posible Ubicar un Parámetro Dentro de Sí Mismo !!");
    return {};
}

// Renumbers every parameter in list order as 10, 20, 30 and so on, then moves the cut one into a
// gap, all in one transaction. The renumbering must come first, since it also writes the cut
// parameter's own row.
bool Ubic_peg(const QList<ParameterNode>& nodes, int cut, int selected, Paste how)
{
    if (cut < 0 || selected < 0 || cut >= nodes.size() || selected >= nodes.size())
        return false;
    return Transaction::run(nullptr, [&] {
        for (int i = 0; i < nodes.size(); ++i)
            if (!Grab_sql(QStringLiteral("update [ESTADIST_PRIN] set orde_ehc = %1 where esta_ehc = %2")
                              .arg(10 * (i + 1))
                              .arg(Lite_txt(nodes[i].code))))
                return false;
        // With the third node selected (30), Before gives 25 and After or Into 35, values no other
        // row has. Into needs a place past the title because Arbo_ubi only hangs a node from a
        // parent already listed. Before and After leave the stored parent as it was.
        const int place = 10 * (selected + 1) + (how == Paste::Before ? -5 : 5);
        QString sql = QStringLiteral("update [ESTADIST_PRIN] set orde_ehc = %1").arg(place);
        if (how == Paste::Into)
            sql += QStringLiteral(", esta_ehc_padr = ") + Lite_txt(nodes[selected].code);
        return Grab_sql(sql + QStringLiteral(" where esta_ehc = ") + Lite_txt(nodes[cut].code));
    });
}

// Only the parent is cleared; the order stays, and parameters hanging from this one keep it as
// their parent.
bool Ubic_qui(const QString& parameter)
{
    return Grab_sql(QStringLiteral("update [ESTADIST_PRIN] set esta_ehc_padr = Null where esta_ehc = ")
                    + Lite_txt(parameter));
}

} // namespace velmor
