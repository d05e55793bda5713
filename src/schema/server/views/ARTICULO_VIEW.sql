SELECT a.arti_rgt AS arti_rgx, a.arti_art, a.nomb_art, a.alte_art, a.pint_art, a.eart_rgt, a.vali_art_inic,
       a.vali_art_fina, a.anul, a.alta,
       d.arti_rgt_fami, d.line_rgt, d.arti_rgt_gene, d.orig_ard, d.unid_ard, d.peso_ard_neto, d.peso_ard_brut,
       d.cant_ard_enva, d.volu_ard, d.mini_ard, d.traz_ard, d.masc_ard_traz, d.nume_rgt_traz, d.lote_ard,
       d.adua_ard, d.desp_ard, d.pais_ard, d.scom_ard, d.ctim_rgt, d.area_ard, d.apli_ard, d.mrp1_ard, d.lead_ard,
       i.emis_ari, i.letr_ari, i.fech_ari_actu, i.resp_ari_estr, i.deta_ari, i.anal_ari, i.ruta_ari, i.vari_ari,
       b.fech_arb_comp, b.fech_arb_baja, b.valo_arb, b.porc_arb_amor,
       l.tclq_rgt, l.cant_arl, l.form_arl,
       n.marc_rgt, n.chas_aru, n.moto_aru, n.mode_aru, n.poli_aru, n.fech_aru_igar, n.fech_aru_fgar,
       o.obse_aro, o.deta_aro,
       ae.cant_are_mini,
       t.tart_tar, t.area_tar, t.exis_tar,
       fa.arti_art AS arti_art_fami, fa.nomb_art AS nomb_art_fami,
       ge.arti_art AS arti_art_gene, ge.nomb_art AS nomb_art_gene,
       d.enti_rgt_orig, eo.tent_ent AS tent_ent_orig, eo.enti_ent AS enti_ent_orig, eo.nomb_ent AS nomb_ent_orig,
       d.enti_rgt_dest, ed.tent_ent AS tent_ent_dest, ed.enti_ent AS enti_ent_dest,
       u.usua_usu, u.nomb_usu,
       cc.cuen_cta AS cuen_cta_comp, cc.nomb_cta AS nomb_cta_comp,
       cv.cuen_cta AS cuen_cta_vent, cv.nomb_cta AS nomb_cta_vent,
       cs.cuen_cta AS cuen_cta_cost, cs.nomb_cta AS nomb_cta_cost,
       cm.cuen_cta AS cuen_cta_amor,
       ca.cuen_cta AS cuen_cta_acum,
       cd.cuen_cta AS cuen_cta_dire
  FROM [ARTICULO_PRIN] a
  JOIN [TIPOARTI_PRIN] t ON t.tart_rgt = a.tart_rgt
  LEFT JOIN [ARTICULO_DETA] d ON d.arti_rgt = a.arti_rgt
  LEFT JOIN [ARTICULO_INGE] i ON i.arti_rgt = a.arti_rgt
  LEFT JOIN [ARTICULO_BIEN] b ON b.arti_rgt = a.arti_rgt
  LEFT JOIN [ARTICULO_LIQU] l ON l.arti_rgt = a.arti_rgt
  LEFT JOIN [ARTICULO_UNID] n ON n.arti_rgt = a.arti_rgt
  LEFT JOIN [ARTICULO_OBSE] o ON o.arti_rgt = a.arti_rgt
  LEFT JOIN [ARTICULO_ENTI] ae ON ae.arti_rgt = a.arti_rgt AND ae.enti_rgt = d.enti_rgt_orig
  LEFT JOIN [ARTICULO_PRIN] fa ON fa.arti_rgt = d.arti_rgt_fami
  LEFT JOIN [ARTICULO_PRIN] ge ON ge.arti_rgt = d.arti_rgt_gene
  LEFT JOIN [ENTIDADE_PRIN] eo ON eo.enti_rgt = d.enti_rgt_orig
  LEFT JOIN [ENTIDADE_PRIN] ed ON ed.enti_rgt = d.enti_rgt_dest
  LEFT JOIN [USUARIOS_PRIN] u ON u.usua_rgt = a.usua_rgt
  LEFT JOIN [ARTICULO_CONT] k ON k.arti_rgt = a.arti_rgt
  LEFT JOIN [CUENTAS_PRIN] cc ON cc.cuen_rgt = k.cuen_rgt_comp
  LEFT JOIN [CUENTAS_PRIN] cv ON cv.cuen_rgt = k.cuen_rgt_vent
  LEFT JOIN [CUENTAS_PRIN] cs ON cs.cuen_rgt = k.cuen_rgt_cost
  LEFT JOIN [CUENTAS_PRIN] cm ON cm.cuen_rgt = k.cuen_rgt_amor
  LEFT JOIN [CUENTAS_PRIN] ca ON ca.cuen_rgt = k.cuen_rgt_acum
  LEFT JOIN [CUENTAS_PRIN] cd ON cd.cuen_rgt = k.cuen_rgt_dire
