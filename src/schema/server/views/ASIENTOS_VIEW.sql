SELECT a.asie_rgt AS asie_rgx, a.sucu_asi, a.asie_asi, a.nume_asi, a.fech_asi, a.renu_asi, a.anul, a.alta,
       a.altabaja,
       d.refe_asd, d.deta_asd, d.mone_asd, d.pari_asd, d.merc_rgt, d.carp_rgt, d.fech_asd_inic, d.fech_asd_fina,
       d.usua_rgt,
       t.tasi_tas, t.nomb_tas, t.area_tas,
       f.afec_rgt, f.afec_afe, f.nomb_afe
  FROM [ASIENTOS_PRIN] a
  JOIN [ASIENTOS_DETA] d ON d.asie_rgt = a.asie_rgt
  JOIN [TIPOASIE_PRIN] t ON t.tasi_rgt = a.tasi_rgt
  JOIN [AFECTACI_PRIN] f ON f.afec_rgt = d.afec_rgt
