-- An article's tax category under a document type, only when the type's detail names one:
-- the article's own, its family's, its article type's, then that of the article type "ESC".
-- Empty otherwise.
CREATE FUNCTION CtimArti(p_argt integer, p_tcom integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_ctim integer;
    v_cti text;
BEGIN
    SELECT d.ctim_rgt INTO v_ctim FROM [TIPOCOMP_DETA] d WHERE d.tcom_rgt = p_tcom;
    IF v_ctim IS NULL THEN
        RETURN '';
    END IF;
    SELECT c.ctim_cti INTO v_cti
      FROM (SELECT 1 AS orde, d.ctim_rgt AS ctim FROM [ARTICULO_DETA] d WHERE d.arti_rgt = p_argt
            UNION ALL
            SELECT 2, f.ctim_rgt
              FROM [ARTICULO_DETA] d JOIN [ARTICULO_DETA] f ON f.arti_rgt = d.arti_rgt_fami
             WHERE d.arti_rgt = p_argt
            UNION ALL
            SELECT 3, t.ctim_rgt
              FROM [ARTICULO_PRIN] a JOIN [TIPOARTI_PRIN] t ON t.tart_rgt = a.tart_rgt
             WHERE a.arti_rgt = p_argt
            UNION ALL
            SELECT 4, t.ctim_rgt FROM [TIPOARTI_PRIN] t WHERE t.tart_tar = 'ESC') s
      JOIN [CATEIMPO_PRIN] c ON c.ctim_rgt = s.ctim
     ORDER BY s.orde
     LIMIT 1;
    RETURN coalesce(rtrim(v_cti), '');
END
$$;
