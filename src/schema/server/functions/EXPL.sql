-- Explodes a quantity of an article into the components of its structure version valid at the
-- date, line by line in item order: kind "D" the first level only; "E" every component at every
-- level, each followed by its own components; "X" the components that keep stock, exploding
-- through those that do not. The levels are walked in one recursive query, and a structure
-- that would have to be exploded inside itself is reported instead of looping.
CREATE FUNCTION EXPL(p_tdat text, p_arti text, p_fech timestamp, p_cant numeric, p_tipo text, p_traz integer)
RETURNS TABLE (Arti_exe integer, Fech_exe timestamp, Cant_exe numeric, Exis_exe smallint, Mrp1_exe smallint,
               Vali_exe_inic timestamp, Vali_exe_fina timestamp, Traz_exe smallint)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tdat text := upper(left(p_tdat, 1));
    v_tipo text := upper(left(p_tipo, 1));
    v_arti text := trim(left(p_arti, 20));
    v_cant numeric := round(p_cant, 4);
    v_rgt integer;
    r record;
BEGIN
    IF v_tdat = 'N' THEN
        IF v_arti ~ '^[0-9]{1,9}$' THEN
            v_rgt := v_arti::integer;
        END IF;
    ELSIF v_tdat = 'C' THEN
        SELECT a.arti_rgt INTO v_rgt FROM [ARTICULO_PRIN] a WHERE a.arti_art = left(p_arti, 20)
         ORDER BY a.arti_rgt LIMIT 1;
    END IF;
    IF v_rgt IS NULL OR v_tipo NOT IN ('D', 'E', 'X') THEN
        RETURN;
    END IF;
    -- One version per article: the valid one that started last. A missing base counts as 1.
    FOR r IN
        WITH RECURSIVE lineas AS (
            SELECT ARRAY[l.item_esa::integer] AS orde, l.arti_rgt_rela AS arti,
                   round(v_cant * coalesce(l.cant_esa, 0) / coalesce(nullif(l.base_esa, 0), 1), 4) AS cant,
                   l.exis_esa AS exis, l.mrp1_esa AS mrp1, v.vali_ane_inic AS inic, v.vali_ane_fina AS fina,
                   p_traz AS traz, ARRAY[v_rgt, l.arti_rgt_rela] AS camino,
                   coalesce(l.arti_rgt_rela = v_rgt, false) AS cicl
              FROM (SELECT n.arti_rgt, n.nesa_rgt, n.vali_ane_inic, n.vali_ane_fina FROM [ARTICULO_NESA] n
                     WHERE n.arti_rgt = v_rgt
                       AND p_fech >= coalesce(n.vali_ane_inic, p_fech) AND p_fech <= coalesce(n.vali_ane_fina, p_fech)
                     ORDER BY n.vali_ane_inic DESC NULLS LAST, n.nesa_rgt DESC LIMIT 1) v
              JOIN [ESTRARTI_PRIN] l ON l.arti_rgt = v.arti_rgt AND l.nesa_rgt = v.nesa_rgt
            UNION ALL
            SELECT p.orde || l.item_esa::integer, l.arti_rgt_rela,
                   round(p.cant * coalesce(l.cant_esa, 0) / coalesce(nullif(l.base_esa, 0), 1), 4),
                   l.exis_esa, l.mrp1_esa, v.vali_ane_inic, v.vali_ane_fina, p.traz + 1,
                   p.camino || l.arti_rgt_rela, coalesce(l.arti_rgt_rela = ANY (p.camino), false)
              FROM lineas p
              CROSS JOIN LATERAL (SELECT n.arti_rgt, n.nesa_rgt, n.vali_ane_inic, n.vali_ane_fina
                                    FROM [ARTICULO_NESA] n
                                   WHERE n.arti_rgt = p.arti
                                     AND p_fech >= coalesce(n.vali_ane_inic, p_fech)
                                     AND p_fech <= coalesce(n.vali_ane_fina, p_fech)
                                   ORDER BY n.vali_ane_inic DESC NULLS LAST, n.nesa_rgt DESC LIMIT 1) v
              JOIN [ESTRARTI_PRIN] l ON l.arti_rgt = v.arti_rgt AND l.nesa_rgt = v.nesa_rgt
             WHERE NOT p.cicl AND (v_tipo = 'E' OR (v_tipo = 'X' AND coalesce(p.exis, 0) <> 1))
        )
        SELECT s.orde, s.arti, s.cant, s.exis, s.mrp1, s.inic, s.fina, s.traz, s.cicl FROM lineas s ORDER BY s.orde
    LOOP
        -- A component met again on its own path would be exploded without end.
        IF r.cicl AND (v_tipo = 'E' OR (v_tipo = 'X' AND coalesce(r.exis, 0) <> 1)) THEN
            RAISE EXCEPTION 'La Estructura del Artículo % se Contiene a sí Misma !!',
                (SELECT a.arti_art FROM [ARTICULO_PRIN] a WHERE a.arti_rgt = r.arti);
        END IF;
        IF v_tipo IN ('D', 'E') OR coalesce(r.exis, 0) = 1 THEN
            Arti_exe := r.arti;
            Fech_exe := NULL;
            Cant_exe := r.cant;
            Exis_exe := r.exis;
            Mrp1_exe := r.mrp1;
            Vali_exe_inic := r.inic;
            Vali_exe_fina := r.fina;
            Traz_exe := r.traz;
            RETURN NEXT;
        END IF;
    END LOOP;
END
$$;
