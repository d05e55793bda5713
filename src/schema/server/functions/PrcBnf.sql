-- An article's bonus in a price list: its own, its family's or its generic's, the first that
-- is set and not 0; 0 when there is none.
CREATE FUNCTION PrcBnf(p_argt integer, p_lrgt integer) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_fami integer;
    v_gene integer;
    v_boni numeric;
BEGIN
    IF coalesce(p_argt, 0) = 0 OR coalesce(p_lrgt, 0) = 0 THEN
        RETURN 0;
    END IF;
    SELECT d.arti_rgt_fami, d.arti_rgt_gene INTO v_fami, v_gene
      FROM [ARTICULO_DETA] d WHERE d.arti_rgt = p_argt;
    SELECT b.boni_lpb INTO v_boni
      FROM [LISTPREC_BONI] b
     WHERE b.list_rgt = p_lrgt AND b.arti_rgt = p_argt AND coalesce(b.boni_lpb, 0) <> 0 LIMIT 1;
    IF v_boni IS NULL AND v_fami IS NOT NULL THEN
        SELECT b.boni_lpb INTO v_boni
          FROM [LISTPREC_BONI] b
         WHERE b.list_rgt = p_lrgt AND b.arti_rgt = v_fami AND coalesce(b.boni_lpb, 0) <> 0 LIMIT 1;
    END IF;
    IF v_boni IS NULL AND v_gene IS NOT NULL THEN
        SELECT b.boni_lpb INTO v_boni
          FROM [LISTPREC_BONI] b
         WHERE b.list_rgt = p_lrgt AND b.arti_rgt = v_gene AND coalesce(b.boni_lpb, 0) <> 0 LIMIT 1;
    END IF;
    RETURN round(coalesce(v_boni, 0), 2);
END
$$;
