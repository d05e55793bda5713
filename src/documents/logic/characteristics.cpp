/*
 * Builds the statements that read, clear and store the characteristics chosen for an entity, an
 * account or an article. One statement shape serves all three areas, with the table and column
 * names taken from tables(). The functions only return text; running it, and the order of delete
 * and insert, is left to the caller.
 */
#include "documents/logic/characteristics.h"

#include "core/literals.h"

namespace velmor {

namespace {

// The names are put into the SQL unescaped, so they must remain constants and never come from
// input.
struct AreaTables {
    QLatin1String area, main, chosen, key, text, codeCondition;
};

AreaTables tables(CharacteristicArea area)
{
    if (area == CharacteristicArea::Entity)
        return {QLatin1String("ENT"),      QLatin1String("ENTIDADE_PRIN"), QLatin1String("ENTIDADE_CARA"),
                QLatin1String("enti_rgt"), QLatin1String("deta_enz"),      QLatin1String("enti_ent")};
    if (area == CharacteristicArea::Account)
        return {QLatin1String("CTA"),      QLatin1String("CUENTAS_PRIN"), QLatin1String("CUENTAS_CARA"),
                QLatin1String("cuen_rgt"), QLatin1String("deta_ctz"),     QLatin1String("cuen_cta")};
    // Any area other than the two tested above ends here, so a new one needs its own branch before
    // this line.
    return {QLatin1String("ART"),      QLatin1String("ARTICULO_PRIN"), QLatin1String("ARTICULO_CARA"),
            QLatin1String("arti_rgt"), QLatin1String("deta_arz"),      QLatin1String("arti_art")};
}

} // namespace

QString Cara_sql(CharacteristicArea area, const QString& type, const QString& code)
{
    const AreaTables t = tables(area);
    QString where = QStringLiteral("where [CARACTER_PRIN].area_car='%1'").arg(t.area);
    // Entities are looked up by type and code together; for accounts and articles the type is
    // ignored.
    if (area == CharacteristicArea::Entity)
        where += QStringLiteral(" and [ENTIDADE_PRIN].tent_ent=") + Lite_txt(type);
    where += QStringLiteral(" and [%1].%2=").arg(t.main, t.codeCondition) + Lite_txt(code);
    // The first half lists every option of the area with an empty text (orden 0), the second the
    // options chosen by the record with their text (orden 1). An option chosen with "red" thus
    // gives two rows, the empty one directly followed by "red". The condition holding the typed
    // code is appended after arg, so a "%1" in it stays as typed.
    return QStringLiteral(
               "select 0 as orden, [CARACTER_PRIN].cara_car, [CARACTER_PRIN].nomb_car, [CARACTER_SCAR].scar_rgt, "
               "[CARACTER_SCAR].oexh_cas, [CARACTER_SCAR].nomb_cas, '' as deta_car from [CARACTER_PRIN] "
               "inner join [CARACTER_SCAR] on [CARACTER_SCAR].cara_rgt=[CARACTER_PRIN].cara_rgt "
               "where [CARACTER_PRIN].area_car='%1' union all "
               "select 1 as orden, [CARACTER_PRIN].cara_car, [CARACTER_PRIN].nomb_car, [CARACTER_SCAR].scar_rgt, "
               "[CARACTER_SCAR].oexh_cas, [CARACTER_SCAR].nomb_cas, [%3].%5 as deta_car from (([%2] "
               "inner join [%3] on [%3].%4=[%2].%4) "
               "inner join [CARACTER_SCAR] on [CARACTER_SCAR].scar_rgt=[%3].scar_rgt) "
               "inner join [CARACTER_PRIN] on [CARACTER_PRIN].cara_rgt=[CARACTER_SCAR].cara_rgt ")
               .arg(t.area, t.main, t.chosen, t.key, t.text)
           // The key keeps an option's chosen row after its own catalogue row when two options
           // share display order and name.
           + where + QStringLiteral(" order by nomb_car, cara_car, oexh_cas, nomb_cas, scar_rgt, orden");
}

QString Cara_del(CharacteristicArea area, int key)
{
    const AreaTables t = tables(area);
    // Removes all chosen rows of the record, so it has to run before the inserts of a new set, not
    // after them.
    return QStringLiteral("delete from [%1] where %2=%3").arg(t.chosen, t.key, Lite_rgt(key));
}

QString Cara_ins(CharacteristicArea area, int key, int option, const QString& text)
{
    const AreaTables t = tables(area);
    // For an entity this fills enti_rgt, scar_rgt and deta_enz of ENTIDADE_CARA. All six parts go
    // in with one arg call, so a "%2" in the text is stored unchanged.
    return QStringLiteral("insert into [%1] (%2, scar_rgt, %3) values (%4,%5,%6)")
        .arg(t.chosen, t.key, t.text, Lite_rgt(key), Lite_rgt(option), Lite_nrm(text));
}

QString Cara_tbl(CharacteristicArea area) { return tables(area).chosen; }

QString Cara_col(CharacteristicArea area) { return tables(area).text; }

} // namespace velmor
