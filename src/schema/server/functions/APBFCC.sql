-- Everything a document line takes from its article at once: the article (through Arti_fnc),
-- price, cost, bonus and price date, the three accounts with the centre of the direct one, the
-- tax category, and the stock at the warehouse when the article's type keeps stock and the
-- document type moves it. Always one row.
CREATE FUNCTION APBFCC(p_tart text, p_arti text, p_lrgt integer, p_lcst integer, p_ergt integer, p_mone text,
                       p_fech timestamp, p_mrgt integer, p_tcom integer, p_alma integer, p_eexi integer,
                       p_urgt integer)
RETURNS TABLE (Arti_art varchar, Nomb_art varchar, Tart_art char(3), Arti_rgt integer, Prec_lpa numeric,
               Cost_lpa numeric, Boni_lpb numeric, Fech_lpa timestamp, Cuen_cta varchar, Comp_cta varchar,
               Cost_cta varchar, Ccnt_ccn varchar, Ctim_cti varchar, Alma_rgt integer, Cant_exi numeric,
               Ubic_exi varchar, Item_arv smallint, Reem_ear smallint, Omis_tcd smallint, Traz_ard smallint,
               Erro_art varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_traz smallint;
    v_tcx smallint;
    v_exis_tcx smallint;
    v_exis_tar smallint;
    v_argt integer;
BEGIN
    SELECT f.tart_tar, f.arti_rgt, f.arti_art, f.nomb_art, f.item_arv, f.reem_ear, f.traz_ard, f.erro_art
      INTO Tart_art, Arti_rgt, Arti_art, Nomb_art, Item_arv, Reem_ear, v_traz, Erro_art
      FROM Arti_fnc(p_tart, p_arti, p_ergt, p_urgt, p_fech) f;
    v_argt := Arti_rgt;
    SELECT d.omis_tcd_arti INTO Omis_tcd FROM [TIPOCOMP_DETA] d WHERE d.tcom_rgt = p_tcom;
    SELECT x.traz_tcx, x.exis_tcx INTO v_tcx, v_exis_tcx FROM [TIPOCOMP_EXIS] x WHERE x.tcom_rgt = p_tcom;
    Traz_ard := v_traz * v_tcx;
    SELECT t.exis_tar INTO v_exis_tar
      FROM [ARTICULO_PRIN] a JOIN [TIPOARTI_PRIN] t ON t.tart_rgt = a.tart_rgt
     WHERE a.arti_rgt = v_argt;
    IF coalesce(v_exis_tar, 0) <> 0 AND coalesce(v_exis_tcx, 0) <> 0 THEN
        Alma_rgt := p_alma;
        SELECT e.cant_exi, e.ubic_exi INTO Cant_exi, Ubic_exi
          FROM [EXISTENC_PRIN] e
         WHERE e.alma_rgt = p_alma AND e.arti_rgt = v_argt AND e.eexi_rgt = p_eexi;
    END IF;
    Prec_lpa := Prc(v_argt, p_lrgt, p_ergt, p_mone, p_fech);
    Cost_lpa := Prc(v_argt, p_lcst, p_ergt, p_mone, p_fech);
    Boni_lpb := PrcBnf(v_argt, p_lrgt);
    Fech_lpa := PrcVgn(v_argt, p_lrgt, p_ergt);
    Cuen_cta := CuenArti(v_argt, p_mrgt, p_tcom, 'DIR');
    Comp_cta := CuenArti(v_argt, p_mrgt, p_tcom, 'CMP');
    Cost_cta := CuenArti(v_argt, p_mrgt, p_tcom, 'CST');
    Ccnt_ccn := CentCuen(Cuen_cta);
    Ctim_cti := CtimArti(v_argt, p_tcom);
    RETURN NEXT;
END
$$;
