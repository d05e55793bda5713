#include "admin/seed_values.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace velmor {

namespace {

// Reads a whole reference table on Cnx_auxi. A table without one of the columns the copy reads
// would otherwise copy Nulls in silence: the seeding stops, naming the table and the column.
bool readReference(Recordset& rs, const QString& table, const QStringList& columns, const QString& order = {})
{
    rs = Abre_rst(QStringLiteral("select * from [%1]").arg(table) + order, false, Cnx_auxi);
    if (!rs.isOpen())
        return false;
    for (const QString& column : columns)
        if (rs.fieldIndex(column) < 0) {
            Mens_box(QStringLiteral("La Tabla ") + table + QStringLiteral(" de la Base de Referencia ")
                         + (Cnx_auxi ? QFileInfo(Cnx_auxi->filePath()).completeBaseName() : QString()) + QStringLiteral(" No Tiene la Columna ")
                         + column + QStringLiteral(", No es Posible Continuar con la Generación !!"),
                     MB::Critical);
            return false;
        }
    return true;
}

// The first value of a query on Cnx_prin; Null when there is no row. False when it failed.
bool lookUp(const QString& sql, QVariant& value)
{
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen())
        return false;
    value = rs.eof() ? QVariant() : rs.field(0);
    return true;
}

QString text(const Recordset& rs, const char* column) { return Lite_var(rs.field(QLatin1String(column))); }
QString number(const Recordset& rs, const char* column) { return Lite_num(rs.field(QLatin1String(column))); }

} // namespace

bool Inco_evl()
{
    static const char* const states[][2] = {
        { "C", "EN CARTERA" }, { "T", "EN TRANSITO" }, { "E", "ENTREGADO" },
        { "Q", "EN CHEQUERA" }, { "R", "RECHAZADO" }, { "X", "PENDIENTE DE ASIGNAR" },
    };
    for (const auto& s : states)
        if (!Grab_sql(QStringLiteral("insert into [ESTAVALO_PRIN] (eval_evl, nomb_evl) values (")
                      + Lite_txt(QLatin1String(s[0])) + QStringLiteral(", ") + Lite_txt(QString::fromUtf8(s[1]))
                      + QStringLiteral(")")))
            return false;

    // The states a value takes follow the type's value movement; bank ingress moves values
    // without one of its own.
    static const char* const statements[] = {
        "update [TIPOCOMP_DETA] set eval_rgt_ingr=(select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C'), "
        "eval_rgt_egre=(select eval_rgt from [ESTAVALO_PRIN] where eval_evl='E') "
        "where tipo_tcd_movi is not Null or tcom_rgt in (select tcom_rgt from [TIPOCOMP_PRIN] where atcm_tcm in ('INB'))",
        "update [TIPOCOMP_DETA] set eval_rgt_pasa=(select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C') "
        "where tipo_tcd_movi='P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, -1, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C') from [TIPOCOMP_DETA] "
        "where tipo_tcd_movi is not Null and tipo_tcd_movi<>'P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, 0, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='C') from [TIPOCOMP_DETA] "
        "where tipo_tcd_movi='P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, 1, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='E') from [TIPOCOMP_DETA] "
        "where tipo_tcd_movi is not Null and tipo_tcd_movi<>'P'",
        "insert into [TIPOCOMP_EVAL] (tcom_rgt, mval_tcv, eval_rgt) "
        "select tcom_rgt, 1, (select eval_rgt from [ESTAVALO_PRIN] where eval_evl='Q') from [TIPOCOMP_DETA] "
        "where tcom_rgt in (select tcom_rgt from [TIPOCOMP_PRIN] where atcm_tcm='EVB')",
    };
    for (const char* sql : statements)
        if (!Grab_sql(QString::fromUtf8(sql)))
            return false;
    return true;
}

bool Inco_afe()
{
    Recordset rs;
    if (!readReference(rs, QStringLiteral("AFECTACI_PRIN"), { "afec_rgt", "afec_afe", "nomb_afe" },
                       QStringLiteral(" order by afec_rgt")))
        return false;
    // Place of each assignment in the reference's key order (from 1) -> its new key.
    QStringList keys;
    for (; !rs.eof(); rs.moveNext()) {
        if (!Grab_sql(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values (") + text(rs, "afec_afe")
                      + QStringLiteral(", ") + text(rs, "nomb_afe") + QStringLiteral(")")))
            return false;
        QVariant key;
        if (!lookUp(QStringLiteral("select afec_rgt from [AFECTACI_PRIN] where afec_afe=") + text(rs, "afec_afe"), key))
            return false;
        keys.append(Lite_rgt(key));
    }

    // The document types were copied before the assignments existed: their settings name each
    // assignment by its place in the reference's key order, the key it gets in an environment
    // numbered from 1. They now get the keys the assignments really got, in one statement so
    // that no key is translated twice; a place past the last assignment is cleared.
    QString mapped = QStringLiteral("Null");
    if (!keys.isEmpty()) {
        mapped = QStringLiteral("case afec_rgt");
        for (int i = 0; i < keys.size(); ++i)
            mapped += QStringLiteral(" when %1 then ").arg(i + 1) + keys[i];
        mapped += QStringLiteral(" end");
    }
    return Grab_sql(QStringLiteral("update [TIPOCOMP_CONT] set afec_rgt=") + mapped
                    + QStringLiteral(" where afec_rgt is not Null"));
}

bool Inco_tvl()
{
    Recordset rs;
    if (!readReference(rs, QStringLiteral("TIPOVALO_PRIN"),
                       { "tval_tvl", "nume_tvl", "nomb_tvl", "alte_tvl", "tent_tvl", "caja_tvl", "nume_tvl_soli",
                         "fech_tvl_soli", "clea_tvl_soli", "cuot_tvl_soli" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = text(rs, "tval_tvl");
        if (!Grab_sql(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nume_tvl) values (") + code
                      + QStringLiteral(", ") + text(rs, "nume_tvl") + QStringLiteral(")")))
            return false;
        if (!Grab_sql(QStringLiteral("update [TIPOVALO_PRIN] set nomb_tvl=") + text(rs, "nomb_tvl")
                      + QStringLiteral(", alte_tvl=") + text(rs, "alte_tvl")
                      + QStringLiteral(", tent_tvl=") + text(rs, "tent_tvl")
                      + QStringLiteral(", caja_tvl=") + number(rs, "caja_tvl")
                      + QStringLiteral(", ccrd_tvl=0")
                      + QStringLiteral(", nume_tvl_soli=") + number(rs, "nume_tvl_soli")
                      + QStringLiteral(", fech_tvl_soli=") + number(rs, "fech_tvl_soli")
                      + QStringLiteral(", clea_tvl_soli=") + number(rs, "clea_tvl_soli")
                      + QStringLiteral(", cuot_tvl_soli=") + number(rs, "cuot_tvl_soli")
                      + QStringLiteral(", rest_tvl=0, gcmp_tvl=0 where [TIPOVALO_PRIN].tval_tvl=") + code))
            return false;
    }
    return true;
}

bool seedValues() { return Inco_evl() && Inco_afe() && Inco_tvl(); }

bool Inco_tar()
{
    // Article types name their tax category by the reference's key; the environment numbered
    // its categories itself, so the key is carried over through the category's code.
    Recordset cats;
    if (!readReference(cats, QStringLiteral("CATEIMPO_PRIN"), { "ctim_rgt", "ctim_cti" }))
        return false;
    QHash<QString, QVariant> categoryCode;
    for (; !cats.eof(); cats.moveNext())
        categoryCode.insert(Lite_rgt(cats.field(QStringLiteral("ctim_rgt"))), cats.field(QStringLiteral("ctim_cti")));

    Recordset rs;
    if (!readReference(rs, QStringLiteral("TIPOARTI_PRIN"),
                       { "tart_tar", "area_tar", "alte_tar", "ctim_rgt", "nume_tar", "nomb_tar", "exis_tar" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = text(rs, "tart_tar");
        QVariant category;
        const QString from = Lite_rgt(rs.field(QStringLiteral("ctim_rgt")));
        if (from != QLatin1String("Null") && categoryCode.contains(from)
            && !lookUp(QStringLiteral("select ctim_rgt from [CATEIMPO_PRIN] where [CATEIMPO_PRIN].ctim_cti=")
                           + Lite_var(categoryCode.value(from)),
                       category))
            return false;
        if (!Grab_sql(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar) values (") + code + QStringLiteral(")")))
            return false;
        if (!Grab_sql(QStringLiteral("update [TIPOARTI_PRIN] set area_tar=") + text(rs, "area_tar")
                      + QStringLiteral(", alte_tar=") + text(rs, "alte_tar")
                      + QStringLiteral(", ctim_rgt=") + Lite_rgt(category)
                      + QStringLiteral(", nume_tar=") + text(rs, "nume_tar")
                      + QStringLiteral(", nomb_tar=") + text(rs, "nomb_tar")
                      + QStringLiteral(", exis_tar=") + number(rs, "exis_tar")
                      + QStringLiteral(", traz_tar=0, area_tar_comp=0, area_tar_prod=0, area_tar_vent=0")
                      + QStringLiteral(" where [TIPOARTI_PRIN].tart_tar=") + code))
            return false;
    }
    if (!Grab_sql(QStringLiteral("update [TIPOARTI_PRIN] set rest_tar=0")))
        return false;

    // "REP" admits the article states C, F and R, the first three rows the article states get
    // later in the seeding. Without the type the insert is refused and the seeding stops.
    QVariant rep;
    if (!lookUp(QStringLiteral("select tart_rgt from [TIPOARTI_PRIN] where [TIPOARTI_PRIN].tart_tar=")
                    + Lite_txt(QStringLiteral("REP")),
                rep))
        return false;
    for (int state = 1; state <= 3; ++state)
        if (!Grab_sql(QStringLiteral("insert into [TIPOARTI_EART] (tart_rgt, eart_rgt) values (") + Lite_rgt(rep)
                      + QStringLiteral(", ") + Lite_rgt(state) + QStringLiteral(")")))
            return false;
    return true;
}

bool Inco_atc()
{
    Recordset rs;
    if (!readReference(rs, QStringLiteral("AREATCOM_PRIN"),
                       { "atcm_atc", "tent_atc_habi", "tcom_atc_habi", "clav_atc", "pant_atc", "nomb_atc", "acci_atc",
                         "dcfi_atc" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = text(rs, "atcm_atc");
        // The insert trigger makes the area's row of screen flags.
        if (!Grab_sql(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc) values (") + code + QStringLiteral(")")))
            return false;
        QVariant type;
        if (!lookUp(QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=") + text(rs, "tcom_atc_habi"),
                    type))
            return false;
        if (!Grab_sql(QStringLiteral("update [AREATCOM_PRIN] set tent_atc_habi=") + text(rs, "tent_atc_habi")
                      + QStringLiteral(", tcom_rgt_habi=") + Lite_rgt(type)
                      + QStringLiteral(", clav_atc=") + text(rs, "clav_atc")
                      + QStringLiteral(", pant_atc=") + text(rs, "pant_atc")
                      + QStringLiteral(", nomb_atc=") + text(rs, "nomb_atc")
                      + QStringLiteral(", acci_atc=") + text(rs, "acci_atc")
                      + QStringLiteral(", dcfi_atc=") + text(rs, "dcfi_atc")
                      + QStringLiteral(" where [AREATCOM_PRIN].atcm_atc=") + code))
            return false;
    }
    return true;
}

bool Inco_ato()
{
    // Every flag column of the entry screen, in the order of the statement; an empty value is
    // copied from the reference column of the same name, the others are set as written.
    static const char* const header[] = {
        "clea_ato_visi", "list_ato_visi", "merc_ato_visi", "cond_ato_visi", "prom_ato_visi",
        "resp_ato_visi", "tran_ato_visi", "carp_ato_visi", "alma_ato_prin_visi", "alma_ato_secu_visi",
        "impo_ato_visi", "tota_ato_visi", "brut_ato_visi", "impu_ato_visi", "desc_ato_visi",
    };
    static const char* const fields[] = { "cant", "prec", "fech", "cuen", "iden", "boni", "ubic", "obse", "rela" };
    static const char* const flags[] = { "_visi", "_foco", "_modi", "_obli" };
    static const char* const location[] = { "0", "0", "1", "0" };

    QList<QPair<QString, QString>> columns; // column, constant (empty: copied)
    for (const char* c : header)
        columns.append({ QLatin1String(c), qstrcmp(c, "prom_ato_visi") == 0 ? QStringLiteral("0") : QString() });
    for (const char* f : fields)
        for (int i = 0; i < 4; ++i)
            columns.append({ QStringLiteral("arti_ato_") + QLatin1String(f) + QLatin1String(flags[i]),
                             qstrcmp(f, "ubic") == 0 ? QLatin1String(location[i]) : QString() });

    QStringList read{ QStringLiteral("atcm_ato") };
    for (const auto& [column, constant] : columns)
        if (constant.isEmpty())
            read.append(column);
    Recordset rs;
    if (!readReference(rs, QStringLiteral("AREATCOM_OBJE"), read))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList set;
        for (const auto& [column, constant] : columns)
            set.append(column + QLatin1Char('=') + (constant.isEmpty() ? Lite_num(rs.field(column)) : constant));
        // An area the copy of areas did not make matches no row here.
        if (!Grab_sql(QStringLiteral("update [AREATCOM_OBJE] set ") + set.join(QLatin1Char(','))
                      + QStringLiteral(" where [AREATCOM_OBJE].atcm_ato=") + text(rs, "atcm_ato")))
            return false;
    }
    return true;
}

bool seedArticleTypesAndAreas() { return Inco_tar() && Inco_atc() && Inco_ato(); }

} // namespace velmor
