/*
 * Turns the edited parameters and value lists of a practice into the SQL that replaces the stored
 * ones. A save takes the highest used number from the database, numbers the new parameters from
 * it, checks both lists and then builds the statements. Values point to their parameter by list
 * position until parameterStatements swaps that for the number, so the list must keep its order,
 * unnamed entries included, through all the steps. Only highestParameter queries stored practice
 * data here; the statements are returned, not run.
 */
#include "masters/logic/practiceparameters.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "schema/definitions.h"

#include <QSet>

#include <algorithm>

namespace velmor {

namespace {

const QString ParameterTable = QStringLiteral("PRACTICA_PARA");
const QString ValueTable = QStringLiteral("PRACTICA_PAAB");

int width(const QString& table, const QString& column)
{
    const schema::Table* t = schema::Definitions::instance().table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    return c ? c->parsedType.length : 0;
}

// The stored form of a name, a short name, an abbreviation or a value's text.
qsizetype storedSize(const QString& text) { return Norm_txt(text).size(); }

// Both the range check and the insert read the order through here, so the number checked is the
// number written.
Decimal orderValue(const QString& order) { return Decimal::read(Lite_num(order)); }

// An absent limit is written as Null, while a limit of 0 stays 0.
QString rangeLiteral(const std::optional<Decimal>& value)
{
    return value ? Lite_num(QVariant::fromValue(*value)) : QStringLiteral("Null");
}

} // namespace

bool isNamed(const ResultParameter& p) { return !Norm_txt(p.name).isEmpty(); }

// A failed query must stay apart from 0, which stands for a practice with no numbers yet: taken
// for 0, it would let used numbers be given again. The coalesce covers the case where neither
// table has a row.
std::optional<int> highestParameter(const QString& practice)
{
    const QString code = Lite_txt(practice);
    const Recordset rs = Abre_rst(QStringLiteral("select coalesce(greatest("
                                                 "(select max(ppra_prc) from [PRACTICA_PARA] where prac_prc = %1), "
                                                 "(select max(ppra_ptc) from [PROTOCOL_PARA] where prac_ptc = %1)), 0)")
                                      .arg(code));
    if (!rs.isOpen())
        return std::nullopt;
    return rs.eof() ? 0 : rs.field(0).toInt();
}

// With `highest` 4 and a list numbered 6, 0, 0, the start rises to 6 and the new ones get 7 and 8.
void numberParameters(QList<ResultParameter>& parameters, int highest)
{
    // A number the list holds but the table may not (a save undone after the numbers were
    // given) is not given twice.
    for (const ResultParameter& p : parameters)
        highest = std::max(highest, p.number);
    // An unnamed parameter keeps its 0 and uses up no number.
    for (ResultParameter& p : parameters)
        if (p.number == 0 && isNamed(p))
            p.number = ++highest;
}

// Returns the first reason found, parameters before values. Entries that parameterStatements would
// leave out for lack of a name or text are passed over, so an unfinished row does not block the
// save.
QString parametersRefusal(const QList<ResultParameter>& parameters, const QList<ParameterValue>& values)
{
    const int nameWidth = width(ParameterTable, QStringLiteral("nomb_prc"));
    const int shortWidth = width(ParameterTable, QStringLiteral("abre_prc"));
    for (const ResultParameter& p : parameters) {
        if (!isNamed(p))
            continue;
        const QString name = Norm_txt(p.name);
        if (storedSize(p.name) > nameWidth)
            return Long_why(QStringLiteral("Nombre"), nameWidth);
        if (storedSize(p.abbreviation) > shortWidth)
            return Long_why(QStringLiteral("Nomb. Abrev. de ") + name, shortWidth);
        if (!p.order.trimmed().isEmpty()) {
            // Rounded before the comparison, as it is when stored: 32767.4 becomes 32767 and
            // passes, 32767.6 becomes 32768 and is refused.
            const Decimal order = orderValue(p.order).rounded(0);
            if (order < Decimal(-32768) || order > Decimal(32767))
                return QStringLiteral("O.Exh. de ") + name + QStringLiteral(" Está Fuera de Rango !!");
        }
    }

    const int abbreviationWidth = width(ValueTable, QStringLiteral("abre_prb"));
    const int textWidth = width(ValueTable, QStringLiteral("nomb_prb"));
    // Keyed by position and stored form: the same abbreviation may appear under two parameters,
    // but not twice under one.
    QSet<QPair<int, QString>> seen;
    for (const ParameterValue& v : values) {
        // Positions count from 1. The bounds are tested first, because the last test indexes the
        // list.
        if (v.position < 1 || v.position > parameters.size() || !isNamed(parameters[v.position - 1]))
            continue;
        const QString abbreviation = Norm_txt(v.abbreviation);
        if (abbreviation.isEmpty() || Norm_txt(v.text).isEmpty())
            continue;
        const QString name = Norm_txt(parameters[v.position - 1].name);
        if (abbreviation.size() > abbreviationWidth)
            return Long_why(QStringLiteral("Abreviatura ") + abbreviation, abbreviationWidth);
        if (storedSize(v.text) > textWidth)
            return Long_why(QStringLiteral("Texto de ") + abbreviation, textWidth);
        const QPair<int, QString> key{v.position, abbreviation};
        if (seen.contains(key))
            return QStringLiteral("Abreviatura ") + abbreviation + QStringLiteral(" Repetida en ") + name
                   + QStringLiteral(" !!");
        seen.insert(key);
    }
    return QString();
}

// The statements must run in the order returned, since each delete clears the rows that the
// following inserts write anew.
QStringList parameterStatements(const QString& practice, const QList<ResultParameter>& parameters,
                                const QList<ParameterValue>& values)
{
    const QString code = Lite_txt(practice);
    QStringList out;
    out << QStringLiteral("delete from [PRACTICA_PARA] where prac_prc = %1").arg(code);
    for (int i = 0; i < parameters.size(); ++i) {
        const ResultParameter& p = parameters[i];
        if (!isNamed(p))
            continue;
        // The default order counts unnamed entries too: in a list of A, a nameless one and C, C
        // gets 3.
        const QString order =
            p.order.trimmed().isEmpty() ? QString::number(i + 1) : orderValue(p.order).rounded(0).toString();
        // The items follow the column list of the insert below: nine here and the six texts after
        // them make its fifteen columns. Adding or moving one means changing both.
        QStringList row{code,
                        QString::number(p.number),
                        Lite_nrm(p.name),
                        Lite_nrm(p.abbreviation),
                        order,
                        rangeLiteral(p.ranges[0]),
                        rangeLiteral(p.ranges[1]),
                        rangeLiteral(p.ranges[2]),
                        rangeLiteral(p.ranges[3])};
        // A text of blanks and line breaks only is no text.
        for (const QString& text : p.texts)
            row << (text.trimmed().isEmpty() ? QStringLiteral("Null") : Lite_txt(text));
        out << QStringLiteral("insert into [PRACTICA_PARA] (prac_prc, ppra_prc, nomb_prc, abre_prc, oexh_prc, "
                              "minf_prc, maxf_prc, minm_prc, maxm_prc, nrmf_prc, nrmm_prc, text_prc_supe, "
                              "text_prc_dere, text_prc_infe, omis_prc) values (")
                   + row.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    out << QStringLiteral("delete from [PRACTICA_PAAB] where prac_prb = %1").arg(code);
    for (const ParameterValue& v : values) {
        // A value of a removed or never named parameter goes with it.
        if (v.position < 1 || v.position > parameters.size())
            continue;
        // Here the position becomes the stored number: a value at position 2, whose parameter has
        // number 7, is saved under 7.
        const ResultParameter& p = parameters[v.position - 1];
        if (!isNamed(p) || p.number == 0 || Norm_txt(v.abbreviation).isEmpty() || Norm_txt(v.text).isEmpty())
            continue;
        out << QStringLiteral("insert into [PRACTICA_PAAB] (prac_prb, ppra_prb, abre_prb, nomb_prb) values (%1, %2, "
                              "%3, %4)")
                   .arg(code, QString::number(p.number), Lite_nrm(v.abbreviation), Lite_nrm(v.text));
    }
    return out;
}

} // namespace velmor
