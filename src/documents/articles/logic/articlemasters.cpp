/*
 * Builds the queries for article types and family values, and reads and rewrites an article's
 * replacement and packaging rows. Some functions only return SQL text or an argument list for the
 * caller to run, while the others query or write at once through the shared SQL helpers. No state
 * is kept between calls, so the article or type key travels with each one. Saved rows name their
 * article by code, which is resolved to a key inside the insert, so Arti_falt is useful before
 * Reem_grb or Enva_grb.
 */
#include "documents/articles/logic/articlemasters.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QRegularExpression>

namespace velmor {

// Cancelled types are not filtered out: anul is returned so that the caller can tell them apart.
QString Tart_sql(const QString& typed, const QString& area)
{
    const QString text = Lite_txt(Norm_txt(typed));
    // The outer parentheses keep the area condition appended below applying to both the code and
    // the alternate code.
    QString sql =
        QStringLiteral("select tart_tar, nomb_tar, anul from [TIPOARTI_PRIN] where ([TIPOARTI_PRIN].tart_tar=%1"
                       " or ([TIPOARTI_PRIN].alte_tar=%1 and [TIPOARTI_PRIN].alte_tar is not Null))")
            .arg(text);
    if (!area.trimmed().isEmpty())
        sql += QStringLiteral(" and [TIPOARTI_PRIN].area_tar=") + Lite_txt(area);
    // The type of that code before one whose alternate code it is.
    return sql + QStringLiteral(" order by ([TIPOARTI_PRIN].tart_tar=%1) desc, [TIPOARTI_PRIN].tart_rgt").arg(text);
}

// Lists every status not cancelled, with a flag telling whether the type has it. The key is
// inserted as given, so it must already be a valid SQL literal; with Null no link matches and
// every flag is false.
QString Tart_eart(const QString& typeKey)
{
    return QStringLiteral("select e.nomb_ear, exists (select 1 from [TIPOARTI_EART] t where t.tart_rgt = %1 "
                          "and t.eart_rgt = e.eart_rgt), e.eart_rgt from [ESTAARTI_PRIN] e where e.anul is null "
                          "order by e.nomb_ear, e.eart_rgt")
        .arg(typeKey);
}

QString Tart_perf(const QString& typeKey)
{
    return QStringLiteral("select p.nomb_per, exists (select 1 from [TIPOARTI_PERF] t where t.tart_rgt = %1 "
                          "and t.perf_rgt = p.perf_rgt), p.perf_rgt from [PERFILES_PRIN] p where p.anul is null "
                          "order by p.nomb_per, p.perf_rgt")
        .arg(typeKey);
}

// Unlike the two lists above, the key comes first here, then the name and the flag. Only reports
// with acce_inf = 1 are offered, even if the type is linked to others.
QString Tart_info(const QString& typeKey)
{
    return QStringLiteral("select i.info_inf, i.nomb_inf, exists (select 1 from [TIPOARTI_INFO] t "
                          "where t.tart_rgt = %1 and t.info_tai = i.info_inf) from [INFORMES_PRIN] i "
                          "where i.acce_inf = 1 and i.anul is null order by i.nomb_inf, i.info_inf")
        .arg(typeKey);
}

// Turns a stored script into runnable SQL: @arti in any letter case becomes the key, and double
// quotes become single ones, so "A" ends as 'A'. A blank script gives an empty string.
QString Proc_art(const QString& script, int key)
{
    if (script.trimmed().isEmpty())
        return {};
    static const QRegularExpression placeholder(QStringLiteral("@arti"), QRegularExpression::CaseInsensitiveOption);
    QString sql = script;
    sql.replace(placeholder, Lite_rgt(key));
    return sql.replace(QLatin1Char('"'), QLatin1Char('\''));
}

// Gives three texts in the order of the select, proc_tar_cntr first. An unknown type and a failed
// query both give three empty ones, so callers can index the list without checking its size.
QStringList Tart_proc(const QString& type)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select proc_tar_cntr, proc_tar_inic, proc_tar_fina from [TIPOARTI_PRIN] "
                                "where [TIPOARTI_PRIN].tart_tar=")
                 + Lite_txt(type));
    if (!rs.isOpen() || rs.eof())
        return {QString(), QString(), QString()};
    return {rs.text(0), rs.text(1), rs.text(2)};
}

// The values are positional, so their order and number must not change. The validity runs ten
// years from the given day; from 29 February, addYears falls back to the 28th when the target year
// is not a leap year.
QStringList Fami_arg(const FamilyValues& v, const QDate& today)
{
    return {v.action,
            v.code,
            QLatin1String(FamilyType),
            v.name,
            v.taxCategory,
            v.purchases,
            v.sales,
            v.cost,
            v.remarks,
            QString(),
            QStringLiteral("0"),
            QStringLiteral("0"),
            today.toString(QStringLiteral("yyyyMMdd")),
            today.addYears(10).toString(QStringLiteral("yyyyMMdd")),
            v.user};
}

// Key 0 returns without a query. A failed query also gives an empty list, so the result alone does
// not tell it from an article with no replacements.
QList<Replacement> Reem_lee(int key)
{
    QList<Replacement> rows;
    if (key == 0)
        return rows;
    // The inner join leaves out rows whose replacement article is not in ARTICULO_VIEW.
    for (Recordset rs = Abre_rst(QStringLiteral("select r.item_arr, v.tart_tar, v.arti_art, v.nomb_art, r.cant_arr, "
                                                "r.tipo_arr, r.fech_arr from [ARTICULO_REEM] r "
                                                "inner join ARTICULO_VIEW v on v.arti_rgx = r.arti_rgt_reem "
                                                "where r.arti_rgt = %1 order by r.item_arr")
                                     .arg(Lite_rgt(key)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        rows << Replacement{rs.field(0).toInt(),
                            rs.text(1).trimmed(),
                            rs.text(2).trimmed(),
                            rs.text(3),
                            Decimal::fromVariant(rs.field(4)),
                            rs.text(5).trimmed(),
                            rs.field(6).toDate()};
    return rows;
}

QList<Packaging> Enva_lee(int key)
{
    QList<Packaging> rows;
    if (key == 0)
        return rows;
    for (Recordset rs = Abre_rst(QStringLiteral("select e.item_arn, v.arti_art, v.nomb_art, e.cant_arn "
                                                "from [ARTICULO_ENVA] e "
                                                "inner join ARTICULO_VIEW v on v.arti_rgx = e.arti_rgt_enva "
                                                "where e.arti_rgt = %1 order by e.item_arn")
                                     .arg(Lite_rgt(key)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        rows << Packaging{rs.field(0).toInt(), rs.text(1).trimmed(), rs.text(2), Decimal::fromVariant(rs.field(3))};
    return rows;
}

// Returns the code as stored, trimmed, or empty when it is blank or not a 'TRE' type.
QString Reem_tipo(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    return Rspt_sql(QStringLiteral("select tdat_tdt from [TIPODATO_PRIN] where [TIPODATO_PRIN].area_tdt='TRE' "
                                   "and [TIPODATO_PRIN].tdat_tdt=")
                    + Lite_txt(typed.trimmed()))
        .trimmed();
}

// Has three outcomes: no value when the query fails, false when only '*' or nothing is defined,
// true otherwise. Testing the optional itself tells only whether the query ran.
std::optional<bool> Reem_tipos()
{
    Recordset rs = Abre_rst(QStringLiteral("select count(*) from [TIPODATO_PRIN] where [TIPODATO_PRIN].area_tdt='TRE' "
                                           "and [TIPODATO_PRIN].tdat_tdt<>'*'"));
    if (!rs.isOpen())
        return std::nullopt;
    return !rs.eof() && rs.field(0).toLongLong() > 0;
}

// Missing codes come back as they were passed, untrimmed, in the same order and with duplicates
// kept.
QStringList Arti_falt(const QStringList& codes)
{
    QStringList missing;
    for (const QString& code : codes)
        if (Rspt_sql(QStringLiteral("select 1 from [ARTICULO_PRIN] where arti_art = ") + Lite_txt(code.trimmed()))
                .isEmpty())
            missing << code;
    return missing;
}

namespace {

// A scalar subquery for use inside an insert; it yields Null when no article has the code. It
// trims as Arti_falt does, so both look up the same text.
QString articleOf(const QString& code)
{
    return QStringLiteral("(select arti_rgt from [ARTICULO_PRIN] where arti_art = %1)").arg(Lite_txt(code.trimmed()));
}

} // namespace

// Replaces the whole set, so an empty list just removes the stored rows. It stops at the first
// failure, when earlier statements have already been issued.
bool Reem_grb(int key, const QList<Replacement>& rows)
{
    const QString article = Lite_rgt(key);
    if (!Elim_sql(QStringLiteral("delete from [ARTICULO_REEM] where arti_rgt = ") + article))
        return false;
    for (int i = 0; i < rows.size(); ++i) {
        const Replacement& r = rows[i];
        // Items are renumbered from 1 in list order: rows read as 2, 5 and 9 are saved as 1, 2 and
        // 3. Passing all values in one arg call keeps a "%2" inside a code from being taken as a
        // placeholder.
        if (!Grab_sql(QStringLiteral("insert into [ARTICULO_REEM] (arti_rgt, item_arr, arti_rgt_reem, cant_arr, "
                                     "tipo_arr, fech_arr) values (%1, %2, %3, %4, %5, %6)")
                          .arg(article, QString::number(i + 1), articleOf(r.code), r.quantity.toString(),
                               r.kind.isEmpty() ? QStringLiteral("Null") : Lite_txt(r.kind), Lite_fch(r.validity))))
            return false;
    }
    return true;
}

// Follows the same delete, renumber and insert sequence as Reem_grb, so the list must hold all the
// packaging to keep.
bool Enva_grb(int key, const QList<Packaging>& rows)
{
    const QString article = Lite_rgt(key);
    if (!Elim_sql(QStringLiteral("delete from [ARTICULO_ENVA] where arti_rgt = ") + article))
        return false;
    for (int i = 0; i < rows.size(); ++i)
        if (!Grab_sql(QStringLiteral("insert into [ARTICULO_ENVA] (arti_rgt, item_arn, arti_rgt_enva, cant_arn) "
                                     "values (%1, %2, %3, %4)")
                          .arg(article, QString::number(i + 1), articleOf(rows[i].code), rows[i].quantity.toString())))
            return false;
    return true;
}

} // namespace velmor
