-- The account an article's line posts to under a document type: purchase ("CMP"), cost ("CST")
-- or, for "DIR", purchase in purchase areas (third letter "C" or "B") and sale otherwise; from
-- the article's accounting row, its family's, then the market's. Empty when the type does not
-- post or no account is found.
CREATE FUNCTION CuenArti(p_argt integer, p_mrgt integer, p_tcom integer, p_fuen text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_fuen text := upper(rtrim(left(p_fuen, 3)));
    v_cont smallint;
    v_atcm text;
    v_tipo text;
    v_fami integer;
    v_cuen text;
BEGIN
    SELECT t.cont_tcm_infl, t.atcm_tcm INTO v_cont, v_atcm FROM [TIPOCOMP_PRIN] t WHERE t.tcom_rgt = p_tcom;
    IF v_cont = 0 THEN
        RETURN '';
    END IF;
    IF v_fuen = 'CMP' THEN
        v_tipo := 'COMP';
    ELSIF v_fuen = 'CST' THEN
        v_tipo := 'COST';
    ELSIF v_fuen = 'DIR' THEN
        v_tipo := CASE WHEN upper(substr(v_atcm, 3, 1)) IN ('C', 'B') THEN 'COMP' ELSE 'VENT' END;
    ELSE
        RETURN '';
    END IF;
    SELECT d.arti_rgt_fami INTO v_fami FROM [ARTICULO_DETA] d WHERE d.arti_rgt = p_argt;
    SELECT c.cuen_cta INTO v_cuen
      FROM (SELECT 1 AS orde, CASE v_tipo WHEN 'COMP' THEN a.cuen_rgt_comp WHEN 'COST' THEN a.cuen_rgt_cost
                                          ELSE a.cuen_rgt_vent END AS cuen
              FROM [ARTICULO_CONT] a WHERE a.arti_rgt = p_argt
            UNION ALL
            SELECT 2, CASE v_tipo WHEN 'COMP' THEN a.cuen_rgt_comp WHEN 'COST' THEN a.cuen_rgt_cost
                                  ELSE a.cuen_rgt_vent END
              FROM [ARTICULO_CONT] a WHERE a.arti_rgt = v_fami
            UNION ALL
            SELECT 3, CASE v_tipo WHEN 'COMP' THEN m.cuen_rgt_comp WHEN 'COST' THEN m.cuen_rgt_cost
                                  ELSE m.cuen_rgt_vent END
              FROM [MERCADOS_PRIN] m WHERE m.merc_rgt = p_mrgt) s
      JOIN [CUENTAS_PRIN] c ON c.cuen_rgt = s.cuen
     ORDER BY s.orde
     LIMIT 1;
    RETURN coalesce(v_cuen, '');
END
$$;
