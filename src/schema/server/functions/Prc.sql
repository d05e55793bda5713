-- An article's price in a price list for an entity, in the local currency. A list without a
-- price of its own derives it from its source list by its relation ("*" and a factor
-- multiplies, any other first character divides) and adds its margin. The chain of source
-- lists is followed in a loop rather than by recursion, so that a chain that comes back to a
-- list it has passed is reported instead of running until the server gives up. It only reads,
-- and opens no subtransaction, so that a statement calling it can still scan in parallel.
CREATE FUNCTION Prc(p_argt integer, p_lrgt integer, p_ergt integer, p_mone text, p_fech timestamp)
RETURNS numeric LANGUAGE plpgsql STABLE PARALLEL RESTRICTED AS $$
DECLARE
    v_mone text := rtrim(left(p_mone, 1));
    v_fami integer;
    v_gene integer;
    v_list integer := p_lrgt;
    v_seen integer[] := '{}';
    v_deri integer[] := '{}';   -- lists whose price derives from the next one, in order
    v_mult boolean[] := '{}';
    v_fact numeric[] := '{}';
    v_prec numeric;
    v_monp text;
    v_next integer;
    v_rela text;
    v_fact_text text;
    v_f numeric;
    v_marg numeric;
    i integer;
BEGIN
    IF coalesce(p_argt, 0) = 0 OR coalesce(p_lrgt, 0) = 0 THEN
        RETURN 0;
    END IF;
    SELECT d.arti_rgt_fami, d.arti_rgt_gene INTO v_fami, v_gene
      FROM [ARTICULO_DETA] d WHERE d.arti_rgt = p_argt;
    LOOP
        v_seen := v_seen || v_list;
        v_prec := NULL;
        v_monp := NULL;
        SELECT s.prec, s.mone INTO v_prec, v_monp
          FROM (SELECT 1 AS orde, a.prec_ars AS prec, a.mone_ars AS mone
                  FROM [ARTICULO_PREC] a WHERE a.enti_rgt = p_ergt AND a.arti_rgt = p_argt
                UNION ALL
                SELECT 2, a.prec_ars, a.mone_ars
                  FROM [ARTICULO_PREC] a WHERE a.enti_rgt = p_ergt AND a.arti_rgt = v_gene
                UNION ALL
                SELECT 3, l.prec_lpa, l.mone_lpa
                  FROM [LISTPREC_ARTI] l WHERE l.list_rgt = v_list AND l.arti_rgt = p_argt
                UNION ALL
                SELECT 4, l.prec_lpa, l.mone_lpa
                  FROM [LISTPREC_ARTI] l WHERE l.list_rgt = v_list AND l.arti_rgt = v_gene) s
         WHERE coalesce(s.prec, 0) <> 0
         ORDER BY s.orde
         LIMIT 1;
        IF v_prec IS NOT NULL THEN
            -- A price in another currency is brought to the local one.
            IF rtrim(v_monp) <> v_mone THEN
                v_prec := v_prec * Paridad(v_monp, p_fech);
            END IF;
            v_prec := round(v_prec, 4);
            EXIT;
        END IF;
        SELECT l.list_rgt_rela, l.rela_lis INTO v_next, v_rela
          FROM [LISTPREC_PRIN] l WHERE l.list_rgt = v_list;
        IF nullif(trim(v_rela), '') IS NULL OR v_next IS NULL OR v_next = v_list THEN
            v_prec := 0;
            EXIT;
        END IF;
        -- The factor is a plain decimal number, checked before it is read: catching a failed
        -- read would need a subtransaction, which a parallel statement cannot open.
        v_fact_text := trim(substr(trim(v_rela), 2));
        v_f := NULL;
        IF v_fact_text ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)((e|E)[+-]?[0-9]{1,4})?\s*$' THEN
            v_f := round(v_fact_text::numeric, 2);
        END IF;
        IF v_f IS NULL OR (left(trim(v_rela), 1) <> '*' AND v_f = 0) THEN
            RAISE EXCEPTION 'La Relación "%" de la Lista de Precios % no es Válida !!', v_rela,
                (SELECT l.list_lis FROM [LISTPREC_PRIN] l WHERE l.list_rgt = v_list);
        END IF;
        IF v_next = ANY (v_seen) THEN
            RAISE EXCEPTION 'Las Listas de Precios Derivadas Forman un Ciclo (Lista %) !!',
                (SELECT l.list_lis FROM [LISTPREC_PRIN] l WHERE l.list_rgt = v_next);
        END IF;
        v_deri := v_deri || v_list;
        v_mult := v_mult || (left(trim(v_rela), 1) = '*');
        v_fact := v_fact || v_f;
        v_list := v_next;
    END LOOP;
    -- Back up the chain: each derived list applies its relation, then its margin.
    FOR i IN REVERSE coalesce(array_length(v_deri, 1), 0) .. 1 LOOP
        IF v_mult[i] THEN
            v_prec := round(v_prec * v_fact[i], 4);
        ELSE
            v_prec := round(v_prec / v_fact[i], 4);
        END IF;
        IF coalesce(v_prec, 0) <> 0 THEN
            v_marg := NULL;
            SELECT s.marg INTO v_marg
              FROM (SELECT 1 AS orde, m.marg_lpm AS marg
                      FROM [LISTPREC_MARG] m WHERE m.list_rgt = v_deri[i] AND m.arti_rgt = p_argt
                    UNION ALL
                    SELECT 2, m.marg_lpm
                      FROM [LISTPREC_MARG] m WHERE m.list_rgt = v_deri[i] AND m.arti_rgt = v_fami
                    UNION ALL
                    SELECT 3, m.marg_lpm
                      FROM [LISTPREC_MARG] m WHERE m.list_rgt = v_deri[i] AND m.arti_rgt = v_gene) s
             WHERE coalesce(s.marg, 0) <> 0
             ORDER BY s.orde
             LIMIT 1;
            IF v_marg IS NOT NULL THEN
                v_prec := round(v_prec + v_prec * v_marg / 100, 4);
            END IF;
        END IF;
    END LOOP;
    RETURN v_prec;
END
$$;
