SELECT e.enti_rgt AS enti_rgx, te.tent_ten,
       e.tent_ent, e.enti_ent, e.nomb_ent, e.alte_ent, e.pint_ent, e.vali_ent_inic, e.vali_ent_fina, e.rest_ent,
       e.anul, e.alta,
       d.dire_end, d.cpos_end, d.loca_end, d.pcia_end, d.tele_end, d.cont_end, d.mail_end, d.wwww_end, d.list_rgt,
       d.cond_rgt, d.boni_end, d.cred_end, d.resp_end, d.merc_rgt, d.tran_rgt, d.zona_end, d.alma_rgt, d.mone_end,
       d.fiva_end, d.cuit_end, d.inbr_end, d.idtr_end, d.juri_rgt, d.ctim_rgt, d.obse_end, d.agru_end, d.agen_end,
       d.prec_end, d.entr_end, d.anti_end, d.firm_end, d.punt_end, d.ccte_end, d.ccrd_rgt, d.circ_rgt, d.deta_end,
       d.deta_end_rtfs, d.enti_rgt_agru,
       l.fech_enl_naci,
       k.cost_enc_fijo, k.cost_enc_vari, k.cost_enc_mobr,
       ag.tent_ent AS tagr_ent, ag.enti_ent AS eagr_ent,
       d.cuen_rgt, cu.cuen_cta, cu.nomb_cta,
       d.ccnt_rgt, cc.ccnt_ccn,
       u.usua_usu, u.nomb_usu
  FROM [ENTIDADE_PRIN] e
  JOIN [TIPOENTI_PRIN] te ON te.tent_ten = e.tent_ent
  LEFT JOIN [ENTIDADE_DETA] d ON d.enti_rgt = e.enti_rgt
  LEFT JOIN [ENTIDADE_LEGA] l ON l.enti_rgt = e.enti_rgt
  LEFT JOIN [ENTIDADE_COST] k ON k.enti_rgt = e.enti_rgt
  LEFT JOIN [ENTIDADE_PRIN] ag ON ag.enti_rgt = d.enti_rgt_agru
  LEFT JOIN [CUENTAS_PRIN] cu ON cu.cuen_rgt = d.cuen_rgt
  LEFT JOIN [CENTCONT_PRIN] cc ON cc.ccnt_rgt = d.ccnt_rgt
  LEFT JOIN [USUARIOS_PRIN] u ON u.usua_rgt = e.usua_rgt
