SELECT c.comp_rgt AS comp_rgx, c.item_coa, c.arti_rgt, c.part_coa, c.cant_coa, c.prec_coa, c.boni_coa, c.fech_coa,
       c.pend_coa, c.esta_coa, c.cuen_rgt, c.ccnt_rgt, c.ctim_rgt, c.iden_coa, c.obse_coa, c.cost_coa,
       a.tart_tar, a.arti_art, a.nomb_art
  FROM [COMPARTI_PRIN] c
  JOIN articulo_view a ON a.arti_rgx = c.arti_rgt
