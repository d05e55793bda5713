SELECT v.valo_rgt AS valo_rgx, v.tval_rgt, v.nume_val, v.eval_rgt, v.usua_rgt, u.usua_usu, v.caja_rgt, v.anul,
       d.fech_vad_emis, d.fech_vad, d.fech_vad_acre, d.impo_vad, d.mone_vad, d.pari_vad, d.clea_vad, d.cuot_vad,
       d.ocur_vad, d.iden_vad, d.emis_vad, d.obse_vad, d.enti_rgt, d.enti_rgt_orig, d.enti_rgt_dest,
       t.tval_tvl, t.nomb_tvl, t.nume_tvl_soli, t.caja_tvl, t.tent_tvl, t.ccrd_tvl,
       s.eval_evl,
       cu.cuen_cta,
       cj.nomb_caj,
       e.tent_ent, e.enti_ent, e.nomb_ent,
       eo.tent_ent AS tent_ent_orig, eo.enti_ent AS enti_ent_orig, eo.nomb_ent AS nomb_ent_orig,
       ed.tent_ent AS tent_ent_dest, ed.enti_ent AS enti_ent_dest, ed.nomb_ent AS nomb_ent_dest
  FROM [VALORES_PRIN] v
  JOIN [VALORES_DETA] d ON d.valo_rgt = v.valo_rgt
  JOIN [TIPOVALO_PRIN] t ON t.tval_rgt = v.tval_rgt
  LEFT JOIN [ESTAVALO_PRIN] s ON s.eval_rgt = v.eval_rgt
  LEFT JOIN [USUARIOS_PRIN] u ON u.usua_rgt = v.usua_rgt
  LEFT JOIN [CUENTAS_PRIN] cu ON cu.cuen_rgt = t.cuen_rgt
  LEFT JOIN [CAJAS_PRIN] cj ON cj.caja_rgt = v.caja_rgt
  LEFT JOIN [ENTIDADE_PRIN] e ON e.enti_rgt = d.enti_rgt
  LEFT JOIN [ENTIDADE_PRIN] eo ON eo.enti_rgt = d.enti_rgt_orig
  LEFT JOIN [ENTIDADE_PRIN] ed ON ed.enti_rgt = d.enti_rgt_dest
