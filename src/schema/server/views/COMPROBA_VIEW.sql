SELECT c.comp_rgt AS comp_rgx, c.sucu_com, c.comp_com, c.punt_com, c.nume_com, c.fech_com, c.merc_rgt, c.enti_rgt,
       c.ecmp_rgt, c.fina_com, c.loca_com, c.anul, c.alta, c.altabaja,
       d.list_rgt, d.cond_rgt, d.alma_rgt_prin, d.alma_rgt_secu, d.auto_cod_usua, d.resp_cod, d.tran_rgt,
       d.clea_cod, d.obse_cod, d.usua_rgt,
       i.tota_coi, i.mone_coi, i.pari_coi, i.subt_coi, i.desc_coi_porc, i.desc_coi_impo,
       t.tcom_rgt, t.tcom_tcm, t.nomb_tcm, t.ccte_tcm, t.esta_tcm_infl,
       r.atcm_atc, r.nomb_atc, r.clav_atc,
       te.tent_ten,
       e.tent_ent, e.enti_ent, e.nomb_ent,
       ed.enti_rgt_agru
  FROM [COMPROBA_PRIN] c
  JOIN [COMPROBA_DETA] d ON d.comp_rgt = c.comp_rgt
  JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
  JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
  JOIN [AREATCOM_PRIN] r ON r.atcm_atc = t.atcm_tcm
  JOIN [ENTIDADE_PRIN] e ON e.enti_rgt = c.enti_rgt
  JOIN [ENTIDADE_DETA] ed ON ed.enti_rgt = e.enti_rgt
  JOIN [TIPOENTI_PRIN] te ON te.tent_ten = e.tent_ent
