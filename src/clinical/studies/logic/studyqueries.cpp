/*
 * Turns a filter into one SQL statement and lays the grouped rows it brings back out as text cells
 * for a grid. Cons_est_sql picks the builder by the filter's kind; Cons_est runs its statement and
 * hands the recordset to the placing routine of the same kind, or fills the general list itself.
 * The placing routines open a new line whenever a name or code changes, so they depend on the
 * "order by" of their statements: change one and the other must follow. Nothing is kept between
 * calls. For the family kind, the filter's families must be in the order of the columns shown,
 * since a family's place in that list decides its cells.
 */
#include "clinical/studies/logic/studyqueries.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QDateTime>
#include <QHash>

namespace velmor {

namespace {

using namespace cest;

// Both are qualified SQL expressions, not bare names, because they are spliced into the select,
// the grouping and the ordering of a statement that joins many tables.
struct MonthKind {
    QString name, code; // the columns of the row's name and code
};

// Any kind not tested here falls through to the practice columns, so the caller has to check the
// kind first, as Cons_est_sql does with studyPerMonth.
MonthKind monthKind(const QString& kind)
{
    if (kind == EXP)
        return {QStringLiteral("[PROFESIO_PRIN].nomb_prf"), QStringLiteral("[PROFESIO_PRIN].prof_prf")};
    if (kind == EXA)
        return {QStringLiteral("[PACIENTE_PRIN].nomb_pac"), QStringLiteral("[PACIENTE_PRIN].paci_pac")};
    if (kind == EXC)
        return {QStringLiteral("[COMPLEJI_PRIN].nomb_cmp"), QStringLiteral("[COMPLEJI_PRIN].comp_cmp")};
    return {QStringLiteral("[PRACTICA_PRIN].nomb_pra"), QStringLiteral("[PRACTICA_PRIN].prac_pra")};
}

// The year as typed, read as its leading digits: an empty or non-numeric year finds nothing.
QString yearLiteral(const QString& typed)
{
    // Reading stops at the first character that is no digit: "2024/5" gives 2024, while "a2024"
    // gives no digits and becomes 0, a year no date has.
    QString digits;
    for (const QChar c : typed.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    return Lite_num(digits.isEmpty() ? QStringLiteral("0") : digits);
}

// Both ends belong to the range: the same day given twice runs from its 00:00 to its 23:59.
QString period(const StudyFilter& f)
{
    return QStringLiteral("[ESTUDIOS_PRIN].fech_est between ") + Lite_fpr(QDateTime(f.from, QTime(0, 0)))
           + QStringLiteral(" and ") + Lite_fpr(QDateTime(f.to, QTime(23, 59)));
}

// Begins with " and ", so it has to follow a condition already written, and it needs
// [PROFESIO_PRIN] and [ESPECIAL_PRIN] among the joined tables. Filt_sel's text goes straight after
// the column name and has to complete the condition. The general list joins no specialities and so
// cannot use it.
QString chosen(const StudyFilter& f)
{
    return QStringLiteral(" and [PROFESIO_PRIN].prof_prf")
           + Filt_sel(f.professionals, QStringLiteral("[PROFESIO_PRIN].prof_prf"))
           + QStringLiteral(" and [ESPECIAL_PRIN].espe_esp")
           + Filt_sel(f.specialities, QStringLiteral("[ESPECIAL_PRIN].espe_esp"));
}

// The outer joins keep requests that have no service or no professional; a request without its
// patient row drops out.
QString generalSql(const StudyFilter& f)
{
    QString sql = QStringLiteral("select [ESTUDIOS_PRIN].estu_rgt, [ESTUDIOS_PRIN].estu_est, [ESTUDIOS_PRIN].fech_est, "
                                 "[ESTUDIOS_PRIN].usua_est_auto, [PACIENTE_PRIN].paci_pac, [PACIENTE_PRIN].nomb_pac, "
                                 "[PROFESIO_PRIN].nomb_prf, [SERVICIO_PRIN].nomb_srv from [ESTUDIOS_PRIN] "
                                 "left outer join [SERVICIO_PRIN] on [SERVICIO_PRIN].serv_rgt = "
                                 "[ESTUDIOS_PRIN].serv_rgt "
                                 "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ESTUDIOS_PRIN].paci_rgt "
                                 "left outer join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = "
                                 "[ESTUDIOS_PRIN].prof_rgt where ")
                  + period(f);
    // The condition is on the joined table, so once a service is chosen the requests without one
    // disappear from the list.
    if (!f.service.trimmed().isEmpty())
        sql += QStringLiteral(" and [SERVICIO_PRIN].serv_rgt = ") + Lite_num(f.service.trimmed());
    return sql
           + QStringLiteral(" and [ESTUDIOS_PRIN].anul is Null order by [ESTUDIOS_PRIN].fech_est, "
                            "[ESTUDIOS_PRIN].estu_rgt");
}

// Cancelled requests are counted, as the statistics always did; practice lines without a code
// join no practice and count nowhere.
QString monthSql(const StudyFilter& f)
{
    // Name and code are grouped together, so two patients of the same name stay apart. Ordering by
    // name and then code also keeps the months of one code next to each other, which monthRows
    // needs to put them in one line.
    const MonthKind k = monthKind(f.kind);
    const QString group = k.name + QStringLiteral(", ") + k.code;
    // The "case" has no "else", so other complexities yield Null and "count" passes over them:
    // alta_est and medi_est are the number of "A" and "M" practice lines. The values go in through
    // a single arg call, which replaces all the markers in one pass; chained calls could take a
    // "%1" inside the filter's text for a marker.
    return QStringLiteral("select %1 as nomb_cns, %2 as codi_cns, "
                          "extract(month from [ESTUDIOS_PRIN].fech_est)::int as mese_est, "
                          "count([ESTUDIOS_PRAC].prac_esp)::int as cant_est, "
                          "count(case when [PRACTICA_PRIN].comp_pra = 'A' then 1 end)::int as alta_est, "
                          "count(case when [PRACTICA_PRIN].comp_pra = 'M' then 1 end)::int as medi_est "
                          "from [ESTUDIOS_PRIN] "
                          "inner join [ESTUDIOS_PRAC] on [ESTUDIOS_PRAC].estu_rgt = [ESTUDIOS_PRIN].estu_rgt "
                          "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra = [ESTUDIOS_PRAC].prac_esp "
                          "inner join [COMPLEJI_PRIN] on [COMPLEJI_PRIN].comp_cmp = [PRACTICA_PRIN].comp_pra "
                          "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ESTUDIOS_PRIN].paci_rgt "
                          "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ESTUDIOS_PRIN].prof_rgt "
                          "inner join [ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp = [PROFESIO_PRIN].espe_prf "
                          "where extract(year from [ESTUDIOS_PRIN].fech_est) = %3%4 "
                          "group by %5, extract(month from [ESTUDIOS_PRIN].fech_est) "
                          "order by %5, extract(month from [ESTUDIOS_PRIN].fech_est)")
        .arg(k.name, k.code, yearLiteral(f.year), chosen(f), group);
}

// Joins three groupings of the same practice lines: by institution, by institution and speciality,
// and by all three names, each split by family. The upper levels leave the lower names as '',
// which sorts before any name, so an institution's own figures arrive ahead of its specialities,
// and a speciality's ahead of its professionals.
QString familySql(const StudyFilter& f)
{
    // Shared by the three levels so that their counts cover the same lines. The period comes first
    // because the text of chosen opens with " and ".
    const QString from =
        QStringLiteral(" from [ESTUDIOS_PRIN] "
                       "inner join [ESTUDIOS_PRAC] on [ESTUDIOS_PRAC].estu_rgt = [ESTUDIOS_PRIN].estu_rgt "
                       "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra = [ESTUDIOS_PRAC].prac_esp "
                       "left outer join [FAMIPRAC_PRIN] on [FAMIPRAC_PRIN].fmpr_rgt = [PRACTICA_PRIN].fmpr_rgt "
                       "inner join [PACIENTE_PRIN] on [PACIENTE_PRIN].paci_rgt = [ESTUDIOS_PRIN].paci_rgt "
                       "inner join [PROFESIO_PRIN] on [PROFESIO_PRIN].prof_rgt = [ESTUDIOS_PRIN].prof_rgt "
                       "inner join [INSTITUC_PRIN] on [INSTITUC_PRIN].inst_rgt = [PROFESIO_PRIN].inst_rgt "
                       "inner join [ESPECIAL_PRIN] on [ESPECIAL_PRIN].espe_esp = [PROFESIO_PRIN].espe_prf where ")
        + period(f) + chosen(f);
    // Grouped by the family itself, not only its display order, so that two families sharing an
    // order keep their own columns.
    const QString counts = QStringLiteral(", coalesce([FAMIPRAC_PRIN].fmpr_rgt, 0) as fmpr_rgt, "
                                          "[FAMIPRAC_PRIN].oexh_fmp, count([ESTUDIOS_PRAC].prac_esp)::int as cant_est, "
                                          "sum([PRACTICA_PRIN].impo_pra) as impo_est");
    // Has to repeat the columns of counts that are not aggregates, or the server rejects the
    // grouping. Practices without a family share the key 0.
    const QString family = QStringLiteral(", coalesce([FAMIPRAC_PRIN].fmpr_rgt, 0), [FAMIPRAC_PRIN].oexh_fmp");
    // The same expression serves the select and the "group by", so rows with a Null name fall into
    // one group with the empty name.
    const QString ins = QStringLiteral("coalesce([INSTITUC_PRIN].nomb_ins, '')");
    const QString esp = QStringLiteral("coalesce([ESPECIAL_PRIN].nomb_esp, '')");
    const QString prf = QStringLiteral("coalesce([PROFESIO_PRIN].nomb_prf, '')");
    // The column names come from the first select of the union, which is why the other two give
    // none. Each arg call acts on its short piece before the "from" text is appended, so a percent
    // sign in the filter's selections is left alone.
    return QStringLiteral("select * from (")
           + QStringLiteral("select %1 as nomb_ins, '' as nomb_esp, '' as nomb_prf").arg(ins) + counts + from
           + QStringLiteral(" group by ") + ins + family + QStringLiteral(" union all ")
           + QStringLiteral("select %1, %2, ''").arg(ins, esp) + counts + from + QStringLiteral(" group by ") + ins
           + QStringLiteral(", ") + esp + family + QStringLiteral(" union all ")
           + QStringLiteral("select %1, %2, %3").arg(ins, esp, prf) + counts + from + QStringLiteral(" group by ") + ins
           + QStringLiteral(", ") + esp + QStringLiteral(", ") + prf + family
           + QStringLiteral(") niveles order by nomb_ins, nomb_esp, nomb_prf, oexh_fmp, fmpr_rgt");
}

// Folds the server's rows, one per code and month, into one line per code. For a code with 2
// practices in March and 4 in May, cell 4 becomes "2", cell 6 "4" and the total in cell 14 "6".
QList<StudyRow> monthRows(Recordset& rs)
{
    QList<StudyRow> rows;
    QString last;
    qint64 total = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("codi_cns"));
        // The test for an empty list is needed for a first row whose code is empty: it would equal
        // the initial value of last and no line would be opened.
        if (rows.isEmpty() || code != last) {
            StudyRow row;
            row.cells << code << rs.text(QStringLiteral("nomb_cns"));
            // With the code and the name this makes 15 cells, so the indexed writes below stay in
            // range.
            for (int c = 2; c <= 14; ++c)
                row.cells << QString();
            row.colours = QList<int>(15, 0);
            rows << row;
            last = code;
        }
        StudyRow& row = rows.last();
        const int month = rs.field(QStringLiteral("mese_est")).toInt();
        const qint64 count = rs.field(QStringLiteral("cant_est")).toLongLong();
        // January goes to cell 2 and December to cell 13. Outside 1 to 12 the same sum would reach
        // the name (month 0) or the total (month 13).
        if (month >= 1 && month <= 12) {
            row.cells[month + 1] = QString::number(count);
            // One line of high complexity is enough to colour the month, whatever the other lines
            // are; medium is looked at only when there is none.
            if (rs.field(QStringLiteral("alta_est")).toInt() > 0)
                row.colours[month + 1] = Red;
            else if (rs.field(QStringLiteral("medi_est")).toInt() > 0)
                row.colours[month + 1] = Yellow;
        }
        // The running total lives in the cell as text. An empty cell reads as 0, so the first
        // month needs no special case.
        row.cells[14] = QString::number(row.cells[14].toLongLong() + count);
        total += count;
    }
    // Added even when the statement returned no rows: the list is then this line alone, with "0"
    // in its last cell.
    StudyRow totals;
    for (int c = 0; c < 14; ++c)
        totals.cells << QString();
    totals.cells << QString::number(total);
    totals.colours = QList<int>(15, 0);
    rows << totals;
    return rows;
}

// Every row's figures go to the last line added. That works because the heading rows of a level
// come before the rows of the level below it.
QList<StudyRow> familyRows(Recordset& rs, const StudyFilter& f)
{
    QHash<int, int> place; // fmpr_rgt -> 1-based pair of columns
    for (qsizetype i = 0; i < f.families.size(); ++i)
        place.insert(f.families[i].key, int(i) + 1);
    // Two leading cells and the pair for unclassified practices make 4; three families give a
    // width of 10.
    const int width = 4 + 2 * int(f.families.size());
    QList<StudyRow> rows;
    QString institution, speciality, professional;
    const auto add = [&](const QString& name) {
        StudyRow row;
        row.cells << QString() << name;
        while (row.cells.size() < width)
            row.cells << QString();
        rows << row;
    };
    for (; !rs.eof(); rs.moveNext()) {
        const QString ins = rs.text(QStringLiteral("nomb_ins"));
        const QString esp = rs.text(QStringLiteral("nomb_esp"));
        const QString prf = rs.text(QStringLiteral("nomb_prf"));
        // Forgetting the lower names matters when the next institution has a speciality of the
        // same name: without it that speciality would get no line, and its figures would overwrite
        // the institution's.
        if (rows.isEmpty() || ins != institution) {
            add(ins);
            institution = ins;
            speciality.clear();
            professional.clear();
        }
        if (!esp.isEmpty() && esp != speciality) {
            add(QStringLiteral("  ") + esp);
            speciality = esp;
            professional.clear();
        }
        if (!prf.isEmpty() && prf != professional) {
            add(QStringLiteral("    ") + prf);
            professional = prf;
        }
        // Key 0 takes pair 0, in cells 2 and 3; the second family of the filter takes pair 2, in
        // cells 6 and 7.
        const int key = rs.field(QStringLiteral("fmpr_rgt")).toInt();
        // A family added after the columns were made has no pair of its own: it is left out.
        const int o = key ? place.value(key, -1) : 0;
        // The name's line has been added by now, so a professional whose practices all belong to
        // such a family still appears, with blank cells.
        if (o < 0)
            continue;
        StudyRow& row = rows.last();
        row.cells[2 * o + 2] = rs.text(QStringLiteral("cant_est"));
        row.cells[2 * o + 3] = formatNumber(Decimal::fromVariant(rs.field(QStringLiteral("impo_est"))), f.priceMask);
    }
    return rows;
}

} // namespace

QString studyKindCaption(const QString& kind)
{
    static const QHash<QString, QString> captions{
        {GEN, QStringLiteral("CONSULTA GENERAL DE SOLICITUDES DE ESTUDIOS")},
        {EXR, QStringLiteral("CONSULTA DE SOLICITUDES DE ESTUDIOS POR PRÁCTICA")},
        {FXP, QStringLiteral("CONSULTA DE SOLICITUDES DE ESTUDIOS POR PROFESIONAL Y FAMILIA DE PRÁCTICAS")},
        {EXP, QStringLiteral("CONSULTA DE SOLICITUDES DE ESTUDIOS POR PROFESIONAL")},
        {EXA, QStringLiteral("CONSULTA DE SOLICITUDES DE ESTUDIOS POR PACIENTE")},
        {EXC, QStringLiteral("CONSULTA DE SOLICITUDES DE ESTUDIOS POR COMPLEJIDAD")},
    };
    return captions.value(kind);
}

// Decides both the statement and how its rows are placed. A kind added here also needs its columns
// in monthKind, or it would be grouped by practice.
bool studyPerMonth(const QString& kind) { return kind == EXR || kind == EXP || kind == EXA || kind == EXC; }

int studySheet(const QString& kind)
{
    static const QHash<QString, int> sheets{{EXR, 1}, {EXP, 2}, {EXA, 3}, {EXC, 4}, {FXP, 5}, {GEN, 6}};
    return sheets.value(kind, 0);
}

// The key breaks ties between equal display orders, so the columns come out in the same order on
// every call. A query that does not open gives an empty list.
QList<StudyFamily> Fami_est()
{
    QList<StudyFamily> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select fmpr_rgt, nomb_fmp, oexh_fmp from [FAMIPRAC_PRIN] "
                                                "order by oexh_fmp, fmpr_rgt"));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out << StudyFamily{rs.field(0).toInt(), rs.text(1), rs.text(2)};
    return out;
}

// An unknown kind gives an empty text, which Cons_est takes as nothing to run.
QString Cons_est_sql(const StudyFilter& f)
{
    if (f.kind == GEN)
        return generalSql(f);
    if (f.kind == FXP)
        return familySql(f);
    return studyPerMonth(f.kind) ? monthSql(f) : QString();
}

// For the per-month kinds an empty list means that the query did not open, since a query that ran
// brings at least the totals line. For the other kinds it may equally mean that nothing was found.
QList<StudyRow> Cons_est(const StudyFilter& f)
{
    const QString sql = Cons_est_sql(f);
    if (sql.isEmpty())
        return {};
    Recordset rs = Abre_rst(sql, f.kind != GEN);
    if (!rs.isOpen())
        return {};
    if (studyPerMonth(f.kind))
        return monthRows(rs);
    if (f.kind == FXP)
        return familyRows(rs, f);
    QList<StudyRow> rows;
    // The cells are filled by position in the order the grid expects; the blank second one keeps
    // the later columns in their places. Colours are left empty here.
    for (; !rs.eof(); rs.moveNext()) {
        StudyRow row;
        row.cells << rs.text(QStringLiteral("estu_rgt")) << QString() << rs.text(QStringLiteral("estu_est"))
                  << rs.field(QStringLiteral("fech_est")).toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                  << rs.text(QStringLiteral("nomb_srv")) << rs.text(QStringLiteral("paci_pac"))
                  << rs.text(QStringLiteral("nomb_pac")) << rs.text(QStringLiteral("nomb_prf"))
                  << rs.text(QStringLiteral("usua_est_auto"));
        rows << row;
    }
    return rows;
}

} // namespace velmor
