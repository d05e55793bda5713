/*
 * Builds the statement for each kind of attention query and turns its result into rows of cell
 * texts. Cons_sql chooses the statement by the filter's kind, and Cons_ate runs it and shapes the
 * rows. The general and history queries give one row per attention. The monthly ones return one
 * record per code and month, which monthRows folds into a line of twelve months with a total.
 * monthKind serves both the building and the reading of those, so its column names must match its
 * select.
 */
#include "clinical/attentions/logic/attentionqueries.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>
#include <QHash>

namespace velmor {

namespace {

using namespace cate;

struct MonthKind {
    QString code, name; // the columns of the row's code and name
    // Ends with two parentheses open; the joins that monthSql appends close them, so the two texts
    // must change together.
    QString select;
    // Serves as group by and as order by. The name sorts the list, and the code after it keeps two
    // entries of the same name apart.
    QString group;
};

MonthKind monthKind(const QString& kind)
{
    // Counts paci_rgt where the other kinds count aten_rgt. Without distinct this is still the
    // number of attentions, not of different patients.
    if (kind == AXE)
        return {QStringLiteral("espe_esp"), QStringLiteral("nomb_esp"),
                QStringLiteral("select [ESPECIAL_PRIN].nomb_esp, [ESPECIAL_PRIN].espe_esp, "
                               "extract(month from [ATENCION_PRIN].fech_ate)::int as mese_ate, "
                               "count([ATENCION_PRIN].paci_rgt)::int as cant_ate from (([ATENCION_PRIN] "),
                QStringLiteral("[ESPECIAL_PRIN].nomb_esp, [ESPECIAL_PRIN].espe_esp")};
    if (kind == AXH)
        return {QStringLiteral("paci_pac"), QStringLiteral("nomb_pac"),
                QStringLiteral("select [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                               "extract(month from [ATENCION_PRIN].fech_ate)::int as mese_ate, "
                               "count([ATENCION_PRIN].aten_rgt)::int as cant_ate from (([ATENCION_PRIN] "),
                QStringLiteral("[PACIENTE_PRIN].nomb_pac, [PACIENTE_PRIN].paci_pac")};
    // Reached by AXP, and by any kind not tested above.
    return {QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
            QStringLiteral("select [PROFESIO_PRIN].prof_prf, [PROFESIO_PRIN].nomb_prf, "
                           "extract(month from [ATENCION_PRIN].fech_ate)::int as mese_ate, "
                           "count([ATENCION_PRIN].aten_rgt)::int as cant_ate from (([ATENCION_PRIN] "),
            QStringLiteral("[PROFESIO_PRIN].nomb_prf, [PROFESIO_PRIN].prof_prf")};
}

// The year as typed, read as its leading digits: an empty or non-numeric year finds nothing.
QString yearLiteral(const QString& typed)
{
    // "2024x" is read as 2024, while "x2024" has no leading digits and becomes 0.
    QString digits;
    for (const QChar c : typed.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    return Lite_num(digits.isEmpty() ? QStringLiteral("0") : digits);
}

QString period(const AttentionFilter& f)
{
    // Completes a "between": the same day in both dates covers it from 00:00 to 23:59.
    return Lite_fpr(QDateTime(f.from, QTime(0, 0))) + QStringLiteral(" and ")
           + Lite_fpr(QDateTime(f.to, QTime(23, 59)));
}

QString generalSql(const AttentionFilter& f)
{
    // The professional is an outer join, so an attention without one is still listed with his name
    // blank. Attentions whose anul is set are left out, and aten_rgt settles the order of equal
    // times.
    return QStringLiteral("select [ATENCION_PRIN].aten_rgt, [ATENCION_PRIN].aten_ate, [ATENCION_PRIN].fech_ate, "
                          "[ATENCION_PRIN].inte_rgt, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                          "[PROFESIO_PRIN].nomb_prf from ([ATENCION_PRIN] "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[ATENCION_PRIN].paci_rgt) "
                          "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[ATENCION_PRIN].prof_rgt "
                          "where [ATENCION_PRIN].fech_ate between ")
           + period(f)
           + QStringLiteral(" and [ATENCION_PRIN].anul is Null order by [ATENCION_PRIN].fech_ate, "
                            "[ATENCION_PRIN].aten_rgt");
}

QString historySql(const AttentionFilter& f)
{
    // All the joins are inner here: an attention whose detail, patient, professional or speciality
    // has no match does not appear.
    QString sql = QStringLiteral("select [ATENCION_PRIN].*, [ATENCION_DETA].deta_atd, [PROFESIO_PRIN].titu_prf, "
                                 "[PROFESIO_PRIN].nomb_prf, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac from "
                                 "((([ATENCION_PRIN] "
                                 "inner join [ATENCION_DETA] on [ATENCION_DETA].aten_rgt=[ATENCION_PRIN].aten_rgt) "
                                 "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[ATENCION_PRIN].paci_rgt) "
                                 "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[ATENCION_PRIN].prof_rgt) "
                                 "inner join [ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp=[PROFESIO_PRIN].espe_prf "
                                 "where [ATENCION_PRIN].anul is Null and [ATENCION_PRIN].fech_ate between ")
                  + period(f);
    // The professional is matched by his numeric key prof_rgt, whereas the monthly queries match
    // the code prof_prf. Left empty, it does not restrict the result.
    if (!f.professional.isEmpty())
        sql += QStringLiteral(" and [PROFESIO_PRIN].prof_rgt=") + Lite_num(f.professional);
    // The text is kept as typed: the phrase is found whatever the case of its letters.
    if (!Norm_txt(f.phrase).isEmpty())
        sql += QStringLiteral(" and upper([ATENCION_DETA].deta_atd) like ") + Lite_lik(f.phrase);
    return sql + QStringLiteral(" order by [ATENCION_PRIN].fech_ate, [ATENCION_PRIN].aten_rgt");
}

QString monthSql(const AttentionFilter& f)
{
    const MonthKind k = monthKind(f.kind);
    QString sql = k.select
                  + QStringLiteral("inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt=[ATENCION_PRIN].paci_rgt) "
                                   "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt=[ATENCION_PRIN].prof_rgt) "
                                   "inner join [ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp=[PROFESIO_PRIN].espe_prf "
                                   "where extract(year from [ATENCION_PRIN].fech_ate)=")
                  + yearLiteral(f.year);
    // For patients the chosen codes are patients and the list of professionals is ignored. For the
    // other two kinds the chosen codes are specialities, and both lists apply. Filt_sel's text
    // directly follows the column, so it has to complete the condition.
    if (f.kind == AXH) {
        sql += QStringLiteral(" and [PACIENTE_PRIN].paci_pac")
               + Filt_sel(f.chosen, QStringLiteral("[PACIENTE_PRIN].paci_pac"));
    } else {
        sql += QStringLiteral(" and [PROFESIO_PRIN].prof_prf")
               + Filt_sel(f.professionals, QStringLiteral("[PROFESIO_PRIN].prof_prf"));
        sql += QStringLiteral(" and [ESPECIAL_PRIN].espe_esp")
               + Filt_sel(f.chosen, QStringLiteral("[ESPECIAL_PRIN].espe_esp"));
    }
    // The month is grouped but not ordered, so a code's months can arrive in any order; monthRows
    // copes because it places each count by its month number.
    return sql + QStringLiteral(" group by ") + k.group
           + QStringLiteral(", extract(month from [ATENCION_PRIN].fech_ate) order by ") + k.group;
}

// The clinical text of a history row: who attended, the patient, then the text as typed.
QString historyText(const Recordset& rs)
{
    QString text = rs.text(QStringLiteral("deta_atd"));
    text.remove(QLatin1Char('\r'));
    return rs.text(QStringLiteral("titu_prf")) + QStringLiteral(".: ") + rs.text(QStringLiteral("nomb_prf"))
           + QStringLiteral("\nPaciente: ") + rs.text(QStringLiteral("nomb_pac")) + QStringLiteral(" (")
           + rs.text(QStringLiteral("paci_pac")) + QStringLiteral(")\n") + text;
}

// Relies on the records of one code being adjacent, which the order by ensures. A line has 15
// cells: code, name, the months in 2 to 13 and the total in 14.
QList<AttentionRow> monthRows(Recordset& rs, const QString& kind)
{
    const MonthKind k = monthKind(kind);
    QList<AttentionRow> rows;
    QString previous;
    qint64 total = 0;
    QList<qint64> rowTotals;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(k.code);
        // The test for no rows matters when the first code is empty, since it would equal the
        // initial value of previous and no line would be opened.
        if (rows.isEmpty() || code != previous) {
            AttentionRow row;
            row.cells << code << rs.text(k.name);
            for (int m = 1; m <= 12; ++m)
                row.cells << QString();
            row.cells << QString();
            rows << row;
            rowTotals << 0;
            previous = code;
        }
        const int month = rs.field(QStringLiteral("mese_ate")).toInt();
        const qint64 count = rs.field(QStringLiteral("cant_ate")).toLongLong();
        // January goes to cell 2 and December to cell 13. The count is assigned, not added,
        // because the grouping gives one record per code and month.
        if (month >= 1 && month <= 12)
            rows.last().cells[month + 1] = QString::number(count);
        rowTotals.last() += count;
        // Rewritten at each record: 3 in February and 5 in April leave "3" in cell 3, "5" in cell
        // 5 and "8" here.
        rows.last().cells[14] = QString::number(rowTotals.last());
        total += count;
    }
    // The closing line has blanks up to the total column, then the grand total. It is added even
    // when nothing was found, giving a single line with "0".
    AttentionRow last;
    for (int c = 0; c < 14; ++c)
        last.cells << QString();
    last.cells << QString::number(total);
    rows << last;
    return rows;
}

} // namespace

QString kindCaption(const QString& kind)
{
    static const QHash<QString, QString> captions{
        {GEN, QStringLiteral("CONSULTA GENERAL DE ATENCIONES")},
        {HXP, QStringLiteral("CONSULTA DE HISTORIAS CLÍNICAS POR PROFESIONAL")},
        {AXP, QStringLiteral("CONSULTA DE ATENCIONES POR PROFESIONAL Y MES")},
        {AXE, QStringLiteral("CONSULTA DE ATENCIONES POR ESPECIALIDAD Y MES")},
        {AXH, QStringLiteral("CONSULTA DE ATENCIONES POR PACIENTE Y MES")},
    };
    // An unknown kind gives an empty caption.
    return captions.value(kind);
}

bool perMonth(const QString& kind) { return kind == AXP || kind == AXE || kind == AXH; }

QString Cons_sql(const AttentionFilter& f)
{
    if (f.kind == GEN)
        return generalSql(f);
    if (f.kind == HXP)
        return historySql(f);
    // An unknown kind gives an empty statement, which Cons_ate takes as nothing to run.
    return perMonth(f.kind) ? monthSql(f) : QString();
}

QList<AttentionRow> Cons_ate(const AttentionFilter& f)
{
    const QString sql = Cons_sql(f);
    if (sql.isEmpty())
        return {};
    Recordset rs = Abre_rst(sql, perMonth(f.kind));
    if (perMonth(f.kind))
        return monthRows(rs, f.kind);
    QList<AttentionRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        AttentionRow row;
        const QDateTime when = rs.field(QStringLiteral("fech_ate")).toDateTime();
        if (f.kind == GEN) {
            // A row counts as admitted when it points to an admission, that is, when inte_rgt is
            // not Null.
            row.admitted = !rs.isNull(rs.fieldIndex(QStringLiteral("inte_rgt")));
            // This kind puts the key aten_rgt in the first cell and the attention's own code in
            // the third; the history rows start with the code and carry no key.
            row.cells << rs.text(QStringLiteral("aten_rgt")) << QString() << rs.text(QStringLiteral("aten_ate"))
                      << when.toString(QStringLiteral("dd/MM/yyyy")) << rs.text(QStringLiteral("paci_pac"))
                      << rs.text(QStringLiteral("nomb_pac")) << rs.text(QStringLiteral("nomb_prf"));
        } else {
            const int detail = rs.fieldIndex(QStringLiteral("deta_atd"));
            row.cells << rs.text(QStringLiteral("aten_ate")) << QString()
                      << when.toString(QStringLiteral("dd/MM/yyyy HH:mm")) << historyText(rs);
            // Height grows by 200 for each full 70 characters of the stored text: 150 characters
            // give 720 + 2 * 200 = 1120. A Null detail takes 480, an empty one 720.
            row.height = rs.isNull(detail) ? 480 : 720 + 200 * int(rs.text(QStringLiteral("deta_atd")).size() / 70);
        }
        rows << row;
    }
    return rows;
}

} // namespace velmor
