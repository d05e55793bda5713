/*
 * Builds one parameterised select from the filter and reads its rows into records ready to show.
 * Cons_std runs what Cons_sql composes and walks the result once, from the first row to the last.
 * Cons_sql keeps a list of conditions joined by "and", so a patient must meet all that were added,
 * and an empty filter item adds none. The column order of the select is a contract between the
 * two, as the rows are read by position.
 */
#include "clinical/statistics/logic/statquery.h"

#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// "%text%" for a LIKE whose escape is a backslash: a "%" or "_" typed is itself. The statement
// upper-cases it as it does the column, by the server's capitals (Lite_lik).
QString containing(const QString& text) { return QLatin1Char('%') + Like_esc(Norm_txt(text)) + QLatin1Char('%'); }

} // namespace

StatStatement Cons_sql(const StatFilter& filter)
{
    StatStatement s;
    // Adds the value first and counts afterwards, so the first value gives "$1" and the second
    // "$2".
    const auto bind = [&s](const QVariant& v) {
        s.params << v;
        return QStringLiteral("$") + QString::number(s.params.size());
    };
    // This term is unconditional, so "where" has a condition even with an empty filter.
    QStringList terms{QStringLiteral("p.paci_rgt is not Null")};
    if (!filter.diagnosis.trimmed().isEmpty())
        terms << QStringLiteral("p.diag_rgt = ") + bind(filter.diagnosis.trimmed().toLongLong())
                     + QStringLiteral("::int");
    if (const QString text = Norm_txt(filter.text); !text.isEmpty())
        terms << QStringLiteral("p.paci_rgt in (select a.paci_rgt from [ATENCION_PRIN] a inner join [ATENCION_DETA] t "
                                "on t.aten_rgt = a.aten_rgt where upper(t.deta_atd) like upper(%1) escape '\\')")
                     .arg(bind(containing(text)));
    for (const StatValue& v : filter.values) {
        if (v.value.trimmed().isEmpty())
            continue;
        if (v.kind == QLatin1String("T")) {
            // The two binds may run in either order, which C++ leaves open for arguments: each
            // marker carries the position its own value took, so the statement is right both ways.
            terms << QStringLiteral(
                         "p.paci_rgt in (select a.paci_rgt from [ATENCION_PRIN] a inner join [ATENCION_ESTA] e "
                         "on e.aten_rgt = a.aten_rgt where e.esta_ats = %1 and upper(e.text_ats) like upper(%2) "
                         "escape '\\')")
                         .arg(bind(v.code), bind(containing(v.value)));
        } else if (v.kind == QLatin1String("O")) {
            // Every option chosen, in one attention or over several.
            QStringList codes = quotedCodes(v.value);
            // The having clause below compares the count of distinct codes with the size of this
            // list: "O1","O1","O2" left as it is would ask for 3 out of 2 and find nobody.
            codes.removeDuplicates();
            codes.removeAll(QString());
            if (codes.isEmpty())
                continue;
            // Bound ahead of the codes: when this is the first filter it is "$1", and two options
            // give "in ($2, $3)" and "= 2".
            const QString parameter = bind(v.code);
            QStringList list;
            for (const QString& c : codes)
                list << bind(c);
            terms << QStringLiteral(
                         "p.paci_rgt in (select a.paci_rgt from [ATENCION_OPCI] o inner join [ATENCION_PRIN] a "
                         "on a.aten_rgt = o.aten_rgt where o.esta_ato = %1 and o.opci_ato in (%2) "
                         "group by a.paci_rgt having count(distinct o.opci_ato) = %3)")
                         .arg(parameter, list.join(QStringLiteral(", ")), QString::number(codes.size()));
        }
    }
    // The join with the attentions drops patients who have none and repeats one with three
    // attentions three times; the grouping folds these into one row. The diagnosis comes by an
    // outer join, so a patient without one stays listed.
    s.sql = QStringLiteral("select p.paci_rgt, p.paci_pac, p.nomb_pac, d.fech_pad_naci, d.sexo_pad, d.esta_pad, "
                           "d.ocup_pad, d.fech_pad_cons, g.nomb_dia "
                           "from [PACIENTE_PRIN] p inner join [PACIENTE_DETA] d on d.paci_rgt = p.paci_rgt "
                           "inner join [ATENCION_PRIN] x on x.paci_rgt = p.paci_rgt "
                           "left outer join [DIAGNOST_PRIN] g on g.diag_rgt = p.diag_rgt "
                           "where ")
            + terms.join(QStringLiteral(" and "))
            + QStringLiteral(" group by p.paci_rgt, p.paci_pac, p.nomb_pac, d.fech_pad_naci, d.sexo_pad, d.esta_pad, "
                             "d.ocup_pad, d.fech_pad_cons, g.nomb_dia "
                             "order by p.nomb_pac, p.paci_rgt");
    return s;
}

QList<StatPatient> Cons_std(const StatFilter& filter, const QDate& today)
{
    QList<StatPatient> rows;
    const StatStatement s = Cons_sql(filter);
    for (Recordset rs = Abre_prm(s.sql, s.params); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        StatPatient p;
        p.key = rs.text(0);
        p.code = rs.text(1);
        p.name = rs.text(2);
        const QDate born = rs.field(3).toDateTime().date();
        p.age = born.isValid() ? Edad_fnc(born.toString(QStringLiteral("dd/MM/yyyy")), today) : 0;
        p.sex = rs.text(4).trimmed() == QLatin1String("M") ? QStringLiteral("Mas.") : QStringLiteral("Fem.");
        p.civil = rs.text(5);
        p.occupation = rs.text(6);
        const QDate first = rs.field(7).toDateTime().date();
        p.firstVisit = first.isValid() ? first.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        p.diagnosis = rs.text(8);
        rows.append(p);
    }
    return rows;
}

} // namespace velmor
