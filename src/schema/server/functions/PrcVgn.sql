-- The date from which an article's price applies: that of the entity's price for the article
-- or its generic, else of the list's price for the article or its generic, else that of the
-- source list. The chain is followed in a loop; one that comes back to a list it has passed is
-- reported.
CREATE FUNCTION PrcVgn(p_argt integer, p_lrgt integer, p_ergt integer) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_gene integer;
    v_list integer := p_lrgt;
    v_seen integer[] := '{}';
    v_fech timestamp;
    v_next integer;
BEGIN
    IF coalesce(p_argt, 0) = 0 OR coalesce(p_lrgt, 0) = 0 THEN
        RETURN NULL;
    END IF;
    SELECT d.arti_rgt_gene INTO v_gene FROM [ARTICULO_DETA] d WHERE d.arti_rgt = p_argt;
    LOOP
        v_seen := v_seen || v_list;
        v_fech := NULL;
        SELECT s.fech INTO v_fech
          FROM (SELECT 1 AS orde, a.fech_ars AS fech
                  FROM [ARTICULO_PREC] a WHERE a.enti_rgt = p_ergt AND a.arti_rgt = p_argt
                UNION ALL
                SELECT 2, a.fech_ars
                  FROM [ARTICULO_PREC] a WHERE a.enti_rgt = p_ergt AND a.arti_rgt = v_gene
                UNION ALL
                SELECT 3, l.fech_lpa
                  FROM [LISTPREC_ARTI] l WHERE l.list_rgt = v_list AND l.arti_rgt = p_argt
                UNION ALL
                SELECT 4, l.fech_lpa
                  FROM [LISTPREC_ARTI] l WHERE l.list_rgt = v_list AND l.arti_rgt = v_gene) s
         WHERE s.fech IS NOT NULL
         ORDER BY s.orde
         LIMIT 1;
        IF v_fech IS NOT NULL THEN
            RETURN v_fech;
        END IF;
        SELECT l.list_rgt_rela INTO v_next FROM [LISTPREC_PRIN] l WHERE l.list_rgt = v_list;
        -- A list that names itself as its source has none.
        IF v_next IS NULL OR v_next = v_list THEN
            RETURN NULL;
        END IF;
        IF v_next = ANY (v_seen) THEN
            RAISE EXCEPTION 'Las Listas de Precios Derivadas Forman un Ciclo (Lista %) !!',
                (SELECT l.list_lis FROM [LISTPREC_PRIN] l WHERE l.list_rgt = v_next);
        END IF;
        v_list := v_next;
    END LOOP;
END
$$;
