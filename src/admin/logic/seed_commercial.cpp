/*
 * Seeds the commercial masters of a new environment in two chains, Seed_ent and Seed_art, where
 * the first false stops everything after it. Fixed rows are listed here and written by Seed_fix;
 * other rows come from the reference, and articles go in through the stored procedure
 * ARTICULO_ACTU. Key numbers of the reference mean nothing in the new environment, so SeedKeys
 * maps or lookups by code supply the new ones. The general parameters row written by Inco_par is
 * shared: later steps fill in its market and price list keys.
 */
#include "admin/logic/seed_commercial.h"

#include "admin/logic/seed_documents.h"
#include "admin/logic/seed_values.h"
#include "admin/logic/seedcopy.h"
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace velmor {

namespace {

// Validity dates start from what the provider answers, not from a direct reading of the clock, and
// it is asked again at each call.
QDate today() { return todayProvider()(); }

// Sets a key of the general parameters row to the environment's row of the given code.
bool linkGeneralRow(const QString& column, const QString& table, const QString& keyColumn, const QString& codeColumn,
                    const QString& code)
{
    // The key is found by code because it is assigned in this environment. Inco_par must have run:
    // without the row of usua_rgt 0 the update matches nothing. The names are spliced in as they
    // are, so they must be fixed identifiers.
    return Grab_sql(QStringLiteral("update [PARAMETR_PRIN] set ") + column + QLatin1Char('=')
                    + Lite_rgt(Seed_env(table, keyColumn, codeColumn, Lite_txt(code)))
                    + QStringLiteral(" where [PARAMETR_PRIN].usua_rgt=0"));
}

} // namespace

// ---- entities, VAT conditions, entry types, currencies, payment conditions ----

bool Seed_ent()
{
    // Evaluation runs left to right and stops at the first false. Rows already written by earlier
    // steps are not taken back here.
    return Inco_ent() && Inco_eex() && Enla_eex() && Inco_iva() && Inco_tas() && Inco_mon() && Inco_cnd() && Enla_cnd();
}

bool Inco_ent()
{
    Recordset rs = Seed_rst(QStringLiteral("ENTIDADE_PRIN"), {"tent_ent", "enti_ent", "nomb_ent"});
    // An unopened recordset is a failure, while an open one without rows skips the loop and goes
    // on.
    if (!rs.isOpen())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        Seed_yld();
        const QString type = Lite_txt(rs.text(QStringLiteral("tent_ent")));
        const QString code = Lite_txt(rs.text(QStringLiteral("enti_ent")));
        // Used twice: to test whether the entity is held, and after the insert to read its new
        // key. Type and code together identify it, so one code may occur under two types.
        const QString where = QStringLiteral(" from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].tent_ent=") + type
                              + QStringLiteral(" and [ENTIDADE_PRIN].enti_ent=") + code;
        if (!Rspt_sql(QStringLiteral("select enti_ent") + where).isEmpty())
            continue; // held already: left as it is
        if (!Grab_sql(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values (") + type
                      + QStringLiteral(", ") + code + QStringLiteral(", ")
                      + Lite_txt(rs.text(QStringLiteral("nomb_ent"))) + QLatin1Char(')')))
            return false;
        const QString key = Rspt_sql(QStringLiteral("select enti_rgt") + where);
        // The insert trigger made the detail row; the entity starts as a registered VAT payer.
        if (!Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set fiva_end='I', cuit_end='99-99999999-9' "
                                     "where [ENTIDADE_DETA].enti_rgt=")
                      + Lite_rgt(key)))
            return false;
    }
    // Without a where clause this also renews entities that were held before. A run on 1 March
    // 2024 gives 1 March 2034; from 29 February 2024 addYears gives 28 February 2034.
    return Grab_sql(QStringLiteral("update [ENTIDADE_PRIN] set vali_ent_inic=") + Lite_fch(today())
                    + QStringLiteral(", vali_ent_fina=") + Lite_fch(today().addYears(10)));
}

bool Inco_eex()
{
    return Seed_fix(QStringLiteral("ESTAEXIS_PRIN"), QStringLiteral("eexi_eex, nomb_eex"), {{"R", "REAL"}});
}

bool Inco_iva()
{
    return Seed_fix(QStringLiteral("CONDFIVA_PRIN"), QStringLiteral("civa_iva, nomb_iva"),
                    {{"A", "NO CATEGORIZADO"},
                     {"C", "CONSUMIDOR FINAL"},
                     {"E", "EXENTO"},
                     {"I", "RESP. INSCRIPTO"},
                     {"M", "RESP. MONOTRIBUTISTA"},
                     {"O", "NO RESPONSABLE"},
                     {"X", "EXTERIOR"}});
}

bool Inco_tas()
{
    return Seed_fix(QStringLiteral("TIPOASIE_PRIN"), QStringLiteral("tasi_tas, nomb_tas, area_tas"),
                    {{"DIA", "DIARIO", "D"},
                     {"APE", "APERTURA", "D"},
                     {"CIE", "CIERRE", "D"},
                     {"PRE", "PRESUPUESTADO", "P"},
                     {"RES", "RESUMEN", "R"}});
}

bool Inco_mon()
{
    // The loop below repeats these three codes. A currency added only here would have no row in
    // PARIDADE_PRIN, so both lists change together.
    if (!Seed_fix(QStringLiteral("MONEDAS_PRIN"), QStringLiteral("mone_mon, nomb_mon"),
                  {{"P", "PESO"}, {"D", "DOLAR"}, {"E", "EURO"}}))
        return false;
    // Every currency starts at par with the local one, from a date before any document.
    for (const char* currency : {"P", "D", "E"})
        if (!Grab_sql(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values (")
                      + Lite_txt(QLatin1String(currency)) + QStringLiteral(", ") + Lite_fch(QDate(1962, 9, 25))
                      + QStringLiteral(", 1)")))
            return false;
    return true;
}

bool Inco_cnd()
{
    if (!Seed_rows(
            QStringLiteral("CONDPAGO_PRIN"), {"cond_cnd", "nomb_cnd", "tipo_cnd", "area_cnd"}, [](const Recordset& rs) {
                // rest_cnd is not read from the reference; every condition starts with 0.
                return Grab_sql(
                    QStringLiteral(
                        "insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, area_cnd, rest_cnd) values (")
                    + Lite_txt(rs.text(QStringLiteral("cond_cnd"))) + QStringLiteral(", ")
                    + Lite_txt(rs.text(QStringLiteral("nomb_cnd"))) + QStringLiteral(", ")
                    + Lite_txt(rs.text(QStringLiteral("tipo_cnd"))) + QStringLiteral(", ")
                    + Lite_txt(rs.text(QStringLiteral("area_cnd"))) + QStringLiteral(", 0)"));
            }))
        return false;
    // Mapped only after the insert, when the new keys exist. The code links both sides: if the
    // reference has condition 12 with the code X and X got key 3 here, keys turns 12 into 3.
    SeedKeys keys;
    if (!Seed_map(keys, QStringLiteral("CONDPAGO_PRIN"), QStringLiteral("cond_rgt"), QStringLiteral("cond_cnd")))
        return false;

    Recordset due = Seed_rst(QStringLiteral("CONDPAGO_VENC"), {"cond_rgt", "item_cnv", "dias_cnv", "porc_cnv"});
    if (!due.isOpen())
        return false;
    for (; !due.eof(); due.moveNext()) {
        const QString key = keys(due.field(QStringLiteral("cond_rgt")));
        if (key.isEmpty()) {
            // Written under its bare number it would belong to whichever condition got that key.
            Mens_box(QStringLiteral("La Base de Referencia ZERN Tiene un Vencimiento de la Condición de Pago N° ")
                         + due.text(QStringLiteral("cond_rgt"))
                         + QStringLiteral(", que No Existe, No es Posible Continuar con la Generación !!"),
                     MB::Critical);
            return false;
        }
        // The due row gets the translated key; the other three values are copied as numbers.
        if (!Grab_sql(QStringLiteral("insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv) values (")
                      + Lite_rgt(key) + QStringLiteral(", ") + Lite_num(due.field(QStringLiteral("item_cnv")))
                      + QStringLiteral(", ") + Lite_num(due.field(QStringLiteral("dias_cnv"))) + QStringLiteral(", ")
                      + Lite_num(due.field(QStringLiteral("porc_cnv"))) + QLatin1Char(')')))
            return false;
    }
    return true;
}

// ---- articles, lines, article states, general parameters, commercial defaults ----

bool Seed_art()
{
    // Inco_lin updates articles, so it follows Inco_art. Inco_par precedes Inco_mer and Inco_com
    // because both of those write keys into the row it inserts.
    return Inco_art() && Enla_art() && Inco_lin() && Inco_ear() && Enla_ear() && Inco_par() && Inco_mer() && Inco_com();
}

bool Inco_art()
{
    // A category number of the reference that names no category leaves the article without one.
    SeedKeys category;
    // CATEIMPO_PRIN has to be filled before this, or the map has no new key to give.
    if (!Seed_map(category, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_rgt"), QStringLiteral("ctim_cti")))
        return false;
    // The inner join leaves out an article without a detail row. Sorting by key makes the
    // procedure create them in the reference's order.
    Recordset rs =
        Seed_qry(QStringLiteral("select [ARTICULO_PRIN].arti_rgt, [ARTICULO_PRIN].arti_art, [ARTICULO_PRIN].nomb_art, "
                                "[ARTICULO_PRIN].tart_art, [ARTICULO_DETA].ctim_rgt from [ARTICULO_PRIN] "
                                "inner join [ARTICULO_DETA] on [ARTICULO_DETA].arti_rgt=[ARTICULO_PRIN].arti_rgt "
                                "order by [ARTICULO_PRIN].arti_rgt"),
                 QStringLiteral("ARTICULO_PRIN (con ARTICULO_DETA)"), {"arti_art", "nomb_art", "tart_art", "ctim_rgt"});
    if (!rs.isOpen())
        return false;
    const QString from = today().toString(QStringLiteral("yyyyMMdd"));
    const QString to = today().addYears(10).toString(QStringLiteral("yyyyMMdd"));
    for (; !rs.eof(); rs.moveNext()) {
        // The procedure takes its arguments by position: the type goes before the name, unlike in
        // the select, and the five empty strings hold their places so that the dates land in
        // places 13 and 14 and the user key in 15.
        QStringList args{QStringLiteral("Nuevo"),
                         Norm_txt(rs.text(QStringLiteral("arti_art"))),
                         Norm_txt(rs.text(QStringLiteral("tart_art"))),
                         Norm_txt(rs.text(QStringLiteral("nomb_art"))),
                         category.lit(rs.field(QStringLiteral("ctim_rgt"))),
                         QString(),
                         QString(),
                         QString(),
                         QString(),
                         QString(),
                         QStringLiteral("0"),
                         QStringLiteral("0"),
                         from,
                         to,
                         Lite_rgt(par().Urgt_par)};
        // The procedure answers the new article's key; no answer means it failed and has told why.
        if (Ejec_ret(QStringLiteral("ARTICULO_ACTU"), args).isEmpty())
            return false;
    }
    // There is no where clause, so articles not created by the loop get the same range.
    return Grab_sql(QStringLiteral("update [ARTICULO_PRIN] set vali_art_inic=") + Lite_fch(today())
                    + QStringLiteral(", vali_art_fina=") + Lite_fch(today().addYears(10)));
}

// The line is written first because the update reads its key. Only articles with neither line nor
// family, and whose type has area CON, are changed, so tart_rgt must be set by then. min() makes
// each subquery return one value even when a code occurs twice, and null when it does not occur.
bool Inco_lin()
{
    // The article form asks its products for a line and a family, and writes its number boxes as
    // numbers: the delivered ones stand in the one line and in the delivered family, with those
    // numbers at 0, so that they are saved again as they come.
    return Seed_fix(QStringLiteral("LINEAS_PRIN"), QStringLiteral("line_lin, nomb_lin"), {{"GENE", "GENERAL"}})
           && Grab_sql(QStringLiteral(
               "update [ARTICULO_DETA] set line_rgt=(select min(line_rgt) from [LINEAS_PRIN] where line_lin='GENE'), "
               "arti_rgt_fami=(select min(arti_rgt) from [ARTICULO_PRIN] where arti_art='GENE' and tart_art='FAM'), "
               "mini_ard=0, traz_ard=0, lote_ard=0, peso_ard_neto=0, peso_ard_brut=0, cant_ard_enva=0, scom_ard=0 "
               "where line_rgt is null and arti_rgt_fami is null and arti_rgt in (select a.arti_rgt from "
               "[ARTICULO_PRIN] a inner join [TIPOARTI_PRIN] t on t.tart_rgt=a.tart_rgt where rtrim(t.area_tar)='CON')"));
}

bool Inco_ear()
{
    // reem_ear is 1 for R alone; the other states carry 0.
    return Seed_fix(QStringLiteral("ESTAARTI_PRIN"), QStringLiteral("eart_ear, nomb_ear, reem_ear"),
                    {{"C", "COMERCIALIZACIÓN", 0},
                     {"F", "FUERA DE COMERCIALIZACIÓN", 0},
                     {"R", "REEMPLAZADO", 1},
                     {"B", "BUENO", 0},
                     {"M", "MALO", 0},
                     {"N", "NUEVO", 0},
                     {"U", "USADO", 0}});
}

bool Inco_par()
{
    // The market and the price lists are set once their rows exist (Inco_mer, Inco_com).
    // No window edits the processing window, so a short one would leave the new environment
    // refusing every document once it ran out: it spans the same ten years as the validity of
    // the seeded entities and articles.
    const QString insert =
        QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, sucu_par, punt_par, cont_par, mone_par, fevl_par, "
                       "fepr_par, fecn_par, fent_par, fech_par_infe, fech_par_supe, mens_par, mint_par, vers_par) "
                       "values (0, '0', '0001', 'N', 'P', '########0.00', '########0.00', '###########0', '0000', ")
        + Lite_fch(today()) + QStringLiteral(", ") + Lite_fch(today().addYears(10)) + QStringLiteral(", 1, 0, ")
        + Lite_txt(par().Vers_par) + QLatin1Char(')');
    // The insert comes first since the update works on its row. That update has no where clause:
    // it touches every row of PARAMETR_PRIN, which suits a table holding just the general row and
    // would overwrite the settings of others. PARAMETR_IMAG gets a row with the same key 0.
    return Grab_sql(insert)
           && Grab_sql(QStringLiteral("update [PARAMETR_PRIN] set audi_par=0, traz_par=0, exce_par=1, exce_par_clav=0, "
                                      "corr_par=0, corr_par_deri=0, clav_par_dura=90, clav_par_cifr=0, "
                                      "inac_par_bloq=120, inac_par_cier=240"))
           && Grab_sql(QStringLiteral("insert into [PARAMETR_IMAG] (usua_rgt) values (0)"));
}

bool Inco_mer()
{
    // rest_mer is set in a separate update for all markets, as the list gives only code and name.
    // Market R becomes the general one last, when its key exists.
    return Seed_fix(QStringLiteral("MERCADOS_PRIN"), QStringLiteral("merc_mer, nomb_mer"),
                    {{"R", "REPUESTOS"}, {"U", "UNIDADES"}, {"S", "SERVICIO MECANICO"}, {"G", "GENERAL"}})
           && Grab_sql(QStringLiteral("update [MERCADOS_PRIN] set rest_mer=0"))
           && linkGeneralRow(QStringLiteral("merc_rgt"), QStringLiteral("MERCADOS_PRIN"), QStringLiteral("merc_rgt"),
                             QStringLiteral("merc_mer"), QStringLiteral("R"));
}

bool Inco_com()
{
    const QString lists = QStringLiteral("LISTPREC_PRIN");
    // Branch 0 and point of sale 0001 match the codes Inco_par wrote into sucu_par and punt_par;
    // change them together. The branch goes before the point of sale that names it, and the lists
    // before the links: 0001 gives the key for list_rgt_vent, 0002 that for list_rgt_cost.
    return Seed_fix(QStringLiteral("SUCURSAL_PRIN"), QStringLiteral("sucu_suc, nomb_suc, rest_suc"),
                    {{"0", "CASA MATRIZ (ZERN)", 0}})
           && Seed_fix(QStringLiteral("PUNTVENT_PRIN"), QStringLiteral("sucu_pun, punt_pun, nomb_pun, fisc_pun"),
                       {{"0", "0001", "PUNTO DE VENTA 1 (ZERN)", 0}})
           // Both lists are the clinic's own ("P"): the origins a list takes are "P" and "R".
           && Seed_fix(lists, QStringLiteral("list_lis, nomb_lis, mone_lis, orig_lis, rest_lis"),
                       {{"0001", "VENTAS", "P", "P", 0}, {"0002", "COSTOS", "P", "P", 0}})
           && Seed_fix(QStringLiteral("TRANSPOR_PRIN"), QStringLiteral("tran_tra, nomb_tra"),
                       {{"0001", "GENERAL (ZERN)"}})
           && Seed_fix(QStringLiteral("RESPONSA_PRIN"), QStringLiteral("resp_rsp, nomb_rsp"),
                       {{"0001", "GENERAL (ZERN)"}})
           && Seed_fix(QStringLiteral("ZONAS_PRIN"), QStringLiteral("zona_zon, nomb_zon"), {{"GENE", "GENERAL (ZERN)"}})
           && Seed_fix(QStringLiteral("ALMACENE_PRIN"),
                       QStringLiteral("alma_alm, nomb_alm, nega_alm, mrps_alm, rest_alm"),
                       {{"GENE", "GENERAL (ZERN)", 1, 0, 0}})
           && linkGeneralRow(QStringLiteral("list_rgt_vent"), lists, QStringLiteral("list_rgt"),
                             QStringLiteral("list_lis"), QStringLiteral("0001"))
           && linkGeneralRow(QStringLiteral("list_rgt_cost"), lists, QStringLiteral("list_rgt"),
                             QStringLiteral("list_lis"), QStringLiteral("0002"));
}

} // namespace velmor
