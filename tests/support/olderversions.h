#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Environments of older versions for the upgrade tests: the statements that take an environment
// of this version back to an older one, the inverse of the upgrade steps' structure changes.
namespace velmor::test::older {

// Version 2.04 as step 2.05 finds it: what the step adds is not there yet, what it removes is,
// and the dates it narrows keep their seconds.
inline const QStringList to204 = {
    "ALTER TABLE tipocomp_prin DROP COLUMN emis_tcm_vali, ADD punt_tcm character(1) NULL",
    "ALTER TABLE listprec_prin DROP COLUMN oexh_lis, DROP COLUMN exhi_lis, ADD fech_lis timestamp(3) NULL, "
    "ADD area_lis character(3) NULL",
    "ALTER TABLE mercados_prin ADD area_mer character(3) NULL",
    "ALTER TABLE parametr_prin DROP COLUMN herr_par, DROP COLUMN tart_par, DROP COLUMN list_rgt_cvnt, "
    "DROP COLUMN list_rgt_ccst, DROP COLUMN exit_par, ADD bloq_par smallint NULL",
    "ALTER TABLE areatcom_prin ALTER COLUMN pant_atc TYPE character varying(28)",
    "ALTER TABLE tipocomp_punt DROP CONSTRAINT pk_tipocomp_punt_1__11, DROP COLUMN sucu_tcp",
    "ALTER TABLE tipocomp_punt ADD CONSTRAINT pk_tipocomp_punt_1__11 PRIMARY KEY (tcom_rgt, punt_tcp)",
    "ALTER TABLE turnos_liqu DROP COLUMN fond_rgt",
    "ALTER TABLE liquidac_aran ALTER COLUMN secu_lia TYPE smallint, ALTER COLUMN secu_lia_rela TYPE smallint",
};
// An environment at 2.05 that kept older, narrower types where no step of the chain would meet
// them again: the liquidation's counters, a name, an amount and a moment, each narrower than its
// definition.
inline const QStringList narrowAt205 = {
    "ALTER TABLE liquidac_aran ALTER COLUMN secu_lia TYPE smallint, ALTER COLUMN secu_lia_rela TYPE smallint",
    "ALTER TABLE areatcom_prin ALTER COLUMN pant_atc TYPE character varying(28)",
    "ALTER TABLE liquidac_aran ALTER COLUMN impo_lia TYPE numeric(10,2)",
    "ALTER TABLE accesos_prin ALTER COLUMN fech_acc_ingr TYPE timestamp(0)",
};
// The date columns step 2.05 narrows to the minute, by table.
inline const QList<QStringList> dates205 = {
    {"liquimpu_prin", "fech_lqi", "fech_lqi_inic", "fech_lqi_fina"},
    {"listprec_arti", "fech_lpa"},
    {"listprec_arti_hist", "fech_lph"},
    {"promocio_prin", "vali_prm_inic", "vali_prm_fina"},
    {"promocio_alte", "vali_prl_inic", "vali_prl_fina"},
    {"reclamos_prin", "fech_rec", "fech_rec_prox"},
    {"rutaoper_usua", "fech_ruu_real", "fech_ruu_veri", "fech_ruu_auto"},
    {"vouchers_prin", "fech_vou", "fech_vou_venc", "fech_vou_libe", "fech_vou_cons"},
    {"vouchers_arti", "fech_voa"},
    {"articulo_unid", "fech_aru_vend", "fech_aru_igar", "fech_aru_fgar"},
    {"articulo_bien", "fech_arb_comp", "fech_arb_baja"},
    {"articulo_inge", "fech_ari_actu", "fech_ari_estr_alta", "fech_ari_estr_actu"},
    {"articulo_reem", "fech_arr"},
    {"articulo_prec", "fech_ars"},
    {"asientos_prin", "fech_asi", "fech_asi_fina"},
    {"asientos_deta", "fech_asd_inic", "fech_asd_fina", "fech_asd_alta"},
    {"asientos_cuen", "fech_asc_conc"},
    {"comproba_mrp1", "fech_cop_inic", "fech_cop_fina"},
    {"comparti_prin", "fech_coa"},
    {"compvenc_prin", "fech_coc_venc", "fech_coc_esti"},
    {"condpago_venc", "fech_cnv"},
    {"cuentas_prin", "vali_cta_inic", "vali_cta_fina"},
    {"fideliza_prin", "vali_fid_inic", "vali_fid_fina"},
};
// Version 2.03 as step 2.04 finds it. The tables that step retires keep only the columns the
// step reads and a key, with the types of the columns they feed.
inline const QStringList to203 = {
    "ALTER TABLE parametr_prin DROP COLUMN mint_par, DROP COLUMN traz_par, DROP COLUMN masc_par_traz, "
    "DROP COLUMN nume_rgt_traz, DROP COLUMN lote_par",
    "DROP TABLE articulo_evol, articulo_nesa, estrarti_prin, estrnive_prin, comptraz_prin, trazabil_prin, "
    "existenc_traz, tipotram_prin, tramites_prin, tramites_usua, circuito_prin, contacto_prin, estatram_prin, "
    "estatram_usua, jurisdic_prin, promocio_alte, promocio_arti, tipoarti_usua, tipovouc_prin, tipovouc_usua, "
    "vouchers_prin, vouchers_arti, autoriza_prin, autoriza_usua",
    "ALTER TABLE areatcom_obje DROP COLUMN prom_ato_visi",
    "ALTER TABLE articulo_deta DROP COLUMN mrp1_ard, DROP COLUMN lead_ard, DROP COLUMN traz_ard, "
    "DROP COLUMN masc_ard_traz, DROP COLUMN nume_rgt_traz",
    "ALTER TABLE tipoarti_prin DROP COLUMN traz_tar, DROP COLUMN rest_tar, ADD lote_tar smallint NULL",
    "ALTER TABLE tipocomp_exis DROP COLUMN traz_tcx, DROP COLUMN traz_tcx_ingr, DROP COLUMN eexi_rgt_prin, "
    "DROP COLUMN eexi_rgt_secu, ADD lote_tcx smallint NULL, ADD eexi_tcx_prin character(1) NULL, "
    "ADD eexi_tcx_secu character(1) NULL",
    "CREATE TABLE comproba_obse (comp_rgt integer NOT NULL PRIMARY KEY, obse_cob text NULL)",
    "CREATE TABLE estructu_prin (arti_rgt integer NOT NULL, nive_est character(1) NOT NULL, "
    "arti_est_rela integer NULL)",
    "CREATE TABLE estructu_deta (arti_rgt integer NOT NULL, nive_esd character(1) NOT NULL)",
    "CREATE TABLE estructu_equi (arti_rgt integer NOT NULL, nive_esq character(1) NOT NULL, "
    "arti_esq_equi integer NULL)",
    "CREATE TABLE estructu_evol (arti_rgt integer NOT NULL, item_esv smallint NOT NULL, "
    "letr_esv character varying(8) NULL, desc_esv text NULL, fech_esv timestamp(3) NULL, "
    "usua_esv_prep character varying(16) NULL, usua_esv_revi character varying(16) NULL, "
    "usua_esv_auto character varying(16) NULL, nive_esv character(1) NOT NULL)",
    "CREATE TABLE estructu_expl (arti_rgt integer NOT NULL, nive_ese character(1) NOT NULL, "
    "arti_ese_rela integer NULL)",
    "ALTER TABLE comproba_deta DROP COLUMN idtr_cod, DROP COLUMN obse_cod, DROP COLUMN deta_cod",
    "ALTER TABLE articulo_enti DROP COLUMN inte_are, DROP COLUMN cant_are, DROP COLUMN vali_are_inic, "
    "DROP COLUMN vali_are_fina, DROP COLUMN deta_are, ALTER COLUMN lead_are TYPE integer",
    "ALTER TABLE compexis_prin DROP COLUMN eexi_rgt, ADD eexi_coe character(1) NULL",
    "CREATE INDEX eexi_coe ON compexis_prin (eexi_coe)",
    "ALTER TABLE existenc_prin DROP COLUMN eexi_rgt, ADD eexi_exi character(1) NOT NULL",
    "ALTER TABLE existenc_prin ADD CONSTRAINT pk_existenc_prin_1__11 PRIMARY KEY (alma_rgt, arti_rgt, eexi_exi)",
    "ALTER TABLE articulo_unid DROP COLUMN domi_aru",
    "ALTER TABLE entidade_deta DROP COLUMN juri_rgt, DROP COLUMN circ_rgt",
    "ALTER TABLE numerado_prin DROP COLUMN idtr_num",
    "ALTER TABLE tipocomp_deta DROP COLUMN omis_tcd_arti, DROP COLUMN auto_tcd_arti, DROP COLUMN sali_tcd",
    "ALTER TABLE tipovalo_prin DROP COLUMN gcmp_tvl, DROP COLUMN tcom_rgt",
    "ALTER TABLE valores_deta DROP COLUMN comp_rgt",
    "ALTER TABLE articulo_inge ADD nive_ari_estr character(1) NULL, ADD nive_ari_ruta character(1) NULL",
    "ALTER TABLE usuarios_deta DROP COLUMN rest_usd",
};
// Version 2.00 as step 2.01 finds it, from 2.03: the inverse of steps 2.02 and 2.01.
inline const QStringList to200 = {
    "ALTER TABLE practica_prin DROP COLUMN fmpr_rgt, DROP COLUMN impo_pra",
    "DROP TABLE famiprac_prin, estacomp_usua, mercados_usua",
    "delete from prestaci_prin where pres_prs in ('GQ', 'GNE')",
    "ALTER TABLE compvenc_prin DROP COLUMN ecmp_rgt",
    "ALTER TABLE estacomp_prin DROP COLUMN rest_ecm",
    "ALTER TABLE listprec_arti DROP COLUMN vali_lpa_inic, DROP COLUMN vali_lpa_fina",
    "ALTER TABLE valores_deta ADD usua_vad_conc character varying(16) NULL",
    "ALTER TABLE mercados_prin DROP COLUMN rest_mer",
    "ALTER TABLE tipocomp_prin DROP COLUMN emis_tcm",
    "ALTER TABLE tipocomp_rela DROP COLUMN obli_tcr_exis",
    "ALTER TABLE mensajes_prin ALTER COLUMN fech_mns TYPE timestamp(3)",
    "ALTER TABLE parametr_prin DROP COLUMN resp_par",
};

// The statements that take a fresh environment back to `version` ("2.04", "2.03" or "2.00"),
// its views and triggers already gone, ending with the version written into every parameters row.
inline QStringList statementsTo(const QString& version)
{
    QStringList out = to204;
    for (const QStringList& d : dates205)
        for (qsizetype i = 1; i < d.size(); ++i)
            out << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE timestamp(3)").arg(d[0], d[i]);
    if (version != QLatin1String("2.04")) {
        out << to203;
        if (version != QLatin1String("2.03"))
            out << to200;
    }
    out << QStringLiteral("update parametr_prin set vers_par = '%1'").arg(version);
    return out;
}

} // namespace velmor::test::older
