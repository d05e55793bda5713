-- The account a value posts to: the value type's account for the cash box, the value type's
-- own account, then the entity's. Empty when none is found.
CREATE FUNCTION CuenValo(p_tval text, p_caja integer, p_tent text, p_enti text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tval text := rtrim(left(p_tval, 2));
    v_tent text := rtrim(left(p_tent, 3));
    v_enti text := left(p_enti, 5);
    v_cuen text;
BEGIN
    SELECT c.cuen_cta INTO v_cuen
      FROM (SELECT 1 AS orde, x.cuen_rgt AS cuen
              FROM [TIPOVALO_PRIN] t JOIN [TIPOVALO_CAJA] x ON x.tval_rgt = t.tval_rgt
             WHERE t.tval_tvl = v_tval AND coalesce(p_caja, 0) <> 0 AND x.caja_rgt = p_caja
            UNION ALL
            SELECT 2, t.cuen_rgt FROM [TIPOVALO_PRIN] t WHERE t.tval_tvl = v_tval
            UNION ALL
            SELECT 3, d.cuen_rgt
              FROM [ENTIDADE_PRIN] e JOIN [ENTIDADE_DETA] d ON d.enti_rgt = e.enti_rgt
             WHERE e.tent_ent = v_tent AND e.enti_ent = v_enti) s
      JOIN [CUENTAS_PRIN] c ON c.cuen_rgt = s.cuen
     ORDER BY s.orde
     LIMIT 1;
    RETURN coalesce(v_cuen, '');
END
$$;
