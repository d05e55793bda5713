/*
 * Reads an area's configuration and defaults from the database, builds the query texts for its
 * types and reports, and works out small values for the document form. The functions share no
 * state: what one returns, such as the key list in an AreaRow, the caller passes on to another,
 * such as Comp_com. Text and keys from outside enter the SQL through Lite_txt or Lite_rgt. A
 * lookup that finds no row yields a default-constructed struct, an empty text or 0.
 */
#include "documents/docform/logic/documentarea.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <cmath>

namespace velmor::docarea {

// The inner join needs both rows: an area with no AREATCOM_OBJE row comes back with found false,
// like an unknown area.
AreaRow Area_lee(const QString& area)
{
    AreaRow row;
    Recordset rs =
        Abre_rst(QStringLiteral("select [AREATCOM_PRIN].*, [AREATCOM_OBJE].* from [AREATCOM_PRIN] "
                                "inner join [AREATCOM_OBJE] on [AREATCOM_OBJE].atcm_ato=[AREATCOM_PRIN].atcm_atc "
                                "where [AREATCOM_PRIN].atcm_atc=")
                 + Lite_txt(area));
    if (!rs.isOpen() || rs.eof())
        return row;
    row.found = true;
    row.name = rs.text(QStringLiteral("nomb_atc"));
    row.actions = rs.text(QStringLiteral("acci_atc"));
    row.keys = rs.text(QStringLiteral("clav_atc"));
    row.tabs = rs.text(QStringLiteral("pant_atc"));
    row.entityType = rs.text(QStringLiteral("tent_atc_habi")).trimmed();
    // Flags are picked by column suffix, so a new column ending in one of the four is read with no
    // change here. Names are stored in lower case because AreaRow::flag lowers the name it looks
    // up.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i).toLower();
        if (name.endsWith(QLatin1String("_visi")) || name.endsWith(QLatin1String("_foco"))
            || name.endsWith(QLatin1String("_modi")) || name.endsWith(QLatin1String("_obli")))
            row.flags.insert(name, rs.isNull(i) ? 0 : int(Decimal::fromVariant(rs.field(i)).toLongLong()));
    }
    return row;
}

// The outer join keeps the area's row when it has no default type, so entityType is still filled
// while typeKey stays empty and perPoint false.
AreaDefaults Area_def(const QString& area)
{
    AreaDefaults d;
    Recordset rs = Abre_rst(QStringLiteral("select [AREATCOM_PRIN].tent_atc_habi, [TIPOCOMP_PRIN].tcom_rgt, "
                                           "[TIPOCOMP_PRIN].tcom_tcm, [TIPOCOMP_PRIN].emis_tcm from [AREATCOM_PRIN] "
                                           "left outer join [TIPOCOMP_PRIN] on "
                                           "[TIPOCOMP_PRIN].tcom_rgt=[AREATCOM_PRIN].tcom_rgt_habi "
                                           "where [AREATCOM_PRIN].atcm_atc=")
                            + Lite_txt(area));
    if (!rs.isOpen() || rs.eof())
        return d;
    d.entityType = rs.text(0).trimmed();
    d.typeKey = rs.isNull(1) ? QString() : rs.text(1);
    d.typeCode = rs.text(2).trimmed();
    d.perPoint = !rs.isNull(3) && !Valr_dbl(rs.field(3)).isZero();
    return d;
}

QString Area_tcom(const QString& area)
{
    return Rspt_sql(QStringLiteral("select [TIPOCOMP_PRIN].tcom_tcm from [AREATCOM_PRIN] inner join [TIPOCOMP_PRIN] "
                                   "on [TIPOCOMP_PRIN].tcom_rgt=[AREATCOM_PRIN].tcom_rgt_habi "
                                   "where [AREATCOM_PRIN].atcm_atc=")
                    + Lite_txt(area))
        .trimmed();
}

// Builds the text only; the caller runs it. The coalesce matters because joining a Null name would
// make the whole shown text Null, losing the code too.
QString Tcom_sql(const QString& area)
{
    return QStringLiteral("select tcom_tcm,tcom_tcm||'  '||coalesce(nomb_tcm,'') from [TIPOCOMP_PRIN] "
                          "where [TIPOCOMP_PRIN].atcm_tcm=")
           + Lite_txt(area) + QStringLiteral(" and [TIPOCOMP_PRIN].anul is Null order by [TIPOCOMP_PRIN].nomb_tcm");
}

// A grant names a user or group code in usua_inu. The first USUARIOS_PRIN join matches the grantee
// itself, the outer one the members whose usua_usu_grup is that code. It has to stay outer, or
// grants to a user without members would drop out. Distinct is needed because a report granted to
// a group gives one row for each way the user matches.
QString Info_sql(const QString& area, const QString& userKey)
{
    const QString user = Lite_rgt(userKey);
    return QStringLiteral("select distinct [INFORMES_PRIN].info_inf, [INFORMES_PRIN].nomb_inf from ((([INFORMES_PRIN] "
                          "inner join [AREATCOM_INFO] on [AREATCOM_INFO].info_ati=[INFORMES_PRIN].info_inf) "
                          "inner join [INFORMES_USUA] on [INFORMES_USUA].info_inu=[INFORMES_PRIN].info_inf) "
                          "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_usu=[INFORMES_USUA].usua_inu) "
                          "left outer join [USUARIOS_PRIN] as USUARIOS_GRUP on "
                          "USUARIOS_GRUP.usua_usu_grup=[INFORMES_USUA].usua_inu "
                          "where [INFORMES_PRIN].anul is Null and ([USUARIOS_PRIN].usua_rgt=")
           + user + QStringLiteral(" or USUARIOS_GRUP.usua_rgt=") + user
           + QStringLiteral(") and [AREATCOM_INFO].atcm_ati=") + Lite_txt(area)
           + QStringLiteral(" order by [INFORMES_PRIN].nomb_inf");
}

// An empty word is refused first, since contains finds an empty text in every list. The comma in
// the word stops it matching the start of a longer one: "ENT," is not found in "ENTI,".
bool hasWord(const QString& list, const QString& word) { return !word.isEmpty() && list.contains(word); }

bool allows(const QString& actions, const QString& word)
{
    return !word.isEmpty() && actions.toUpper().contains(word.toUpper());
}

QString autoAction(const QString& tag)
{
    if (!tag.contains(QLatin1String("AUTO")))
        return QString();
    const int open = tag.indexOf(QLatin1Char('('));
    if (open < 0)
        return QString();
    // The last character is dropped as the closing parenthesis, so the tag must end there:
    // "AUTO(Abrir)" gives "Abrir".
    QString word = tag.mid(open + 1);
    word.chop(1);
    return word;
}

const QList<LineField>& lineFields()
{
    // Built once on first use, so the reference handed out stays valid. Column numbers count from
    // 0 in the Arti_hoj_comp headings: 4 is "Cantidad", 11 "Bonif.".
    static const QList<LineField> fields = {
        {"cant", 4, {4}, 4},    {"prec", 5, {5}, -1}, {"iden", 6, {6}, 6},    {"obse", 7, {7}, 7},
        {"ubic", 8, {8}, 8},    {"fech", 9, {9}, 9},  {"boni", 11, {11}, 11}, {"cuen", 13, {13, 14, 17}, -1},
        {"rela", 18, {18}, -1},
    };
    return fields;
}

const QList<int>& secondRow()
{
    static const QList<int> row = {6, 7, 8, 9, 13, 18};
    return row;
}

QList<int> Pack_row(const QList<int>& lefts, const QList<int>& widths, const QList<bool>& shown, int gap)
{
    QList<int> out;
    int shift = 0;
    for (int i = 0; i < lefts.size(); ++i) {
        // The edge is written before this frame's own width is added to the shift, so a hidden
        // frame affects only those after it. With lefts 0, 100, 200, widths of 90, a gap of 10 and
        // the second frame hidden, the result is 0, 100, 100.
        out << lefts[i] - shift;
        if (!shown.value(i, true))
            shift += widths.value(i) + gap;
    }
    return out;
}

QString Clea_val(const Decimal& hours)
{
    // 50 hours give 2.083333 days, floored to 2, and so "48"; 23 hours give "0".
    const auto days = Decimal::divide(hours, Decimal(24), 6);
    const double whole = std::floor(days ? days->toDouble() : 0.0);
    return QString::number(static_cast<long long>(whole) * 24);
}

QString Desc_val(const Decimal& percent)
{
    Decimal value = percent;
    if (value > Decimal(100))
        value = Decimal(100);
    return Form_num(QVariant::fromValue(value), QStringLiteral("##0.00"));
}

// There are no separators, and the number precedes the point: "APV", "00000012" and "0001" give
// "APV000000120001". Comp_rgt compares the whole text with the stored code, so another order would
// not find documents saved under this one.
QString Comp_com(const QString& type, const QString& number, const QString& point, const QString& entity,
                 const QString& keys)
{
    return type + number + point + (hasWord(keys, QStringLiteral("ENT,")) ? entity : QString());
}

// Branch and code are matched together, since the lookup identifies a document by the pair.
int Comp_rgt(const QString& branch, const QString& code)
{
    return int(
        Valr_dbl(Rspt_sql(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where [COMPROBA_PRIN].sucu_com=")
                          + Lite_txt(branch) + QStringLiteral(" and [COMPROBA_PRIN].comp_com=") + Lite_txt(code)))
            .toLongLong());
}

// Articles are looked up by code alone, with no branch.
int Arti_rgt(const QString& code)
{
    return int(Valr_dbl(Rspt_sql(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where [ARTICULO_PRIN].arti_art=")
                                 + Lite_txt(code)))
                   .toLongLong());
}

} // namespace velmor::docarea
