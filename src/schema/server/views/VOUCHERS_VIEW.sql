SELECT v.vouc_rgt AS vouc_rgx, v.vouc_vou, v.nume_vou, v.fech_vou, v.fech_vou_libe, v.fech_vou_cons,
       v.fech_vou_venc, v.tvou_rgt, v.enti_rgt, v.punt_vou, v.tota_vou, v.obse_vou, v.deta_vou, v.anul,
       e.nomb_ent,
       t.tvou_tvo, t.nomb_tvo
  FROM [VOUCHERS_PRIN] v
  JOIN [TIPOVOUC_PRIN] t ON t.tvou_rgt = v.tvou_rgt
  LEFT JOIN entidade_view e ON e.enti_rgx = v.enti_rgt
