-- The dated component requirements of the article lines of one document type and branch: the
-- lines of its documents that are not cancelled, summed by article and line date, where the
-- line date less the entity's anticipation days is a calendar day from the first day of the
-- start's month to the end; each sum exploded with EXPL (kind "E"), a date before the start
-- moved to the day before it. An entity without anticipation days anticipates none.
CREATE FUNCTION MRP1(p_sucu text, p_tcom text, p_fini timestamp, p_ffin timestamp, p_tipo integer, p_acrt text)
RETURNS TABLE (Arti_mrp integer, Fech_mrp timestamp, Cant_mrp numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_sucu text := rtrim(left(p_sucu, 1));
    v_tcom text := rtrim(left(p_tcom, 3));
    v_fech timestamp;
    g record;
    x record;
BEGIN
    FOR g IN
        SELECT a.arti_rgt AS arti, a.fech_coa AS fech, sum(a.cant_coa) AS cant
          FROM [COMPROBA_PRIN] c
          JOIN [COMPARTI_PRIN] a ON a.comp_rgt = c.comp_rgt
          LEFT JOIN [ENTIDADE_DETA] d ON d.enti_rgt = c.enti_rgt
         WHERE c.sucu_com = v_sucu AND c.tcom_com = v_tcom AND c.anul IS NULL AND a.arti_rgt IS NOT NULL
           AND EXISTS (SELECT 1 FROM [CALENDAR_PRIN] k
                        WHERE k.dias_cal = a.fech_coa - make_interval(days => coalesce(d.anti_end, 0))
                          AND k.dias_cal >= date_trunc('month', p_fini) AND k.dias_cal <= p_ffin)
         GROUP BY a.arti_rgt, a.fech_coa
        HAVING coalesce(sum(a.cant_coa), 0) <> 0
         ORDER BY a.arti_rgt, a.fech_coa
    LOOP
        v_fech := g.fech;
        IF v_fech < p_fini THEN
            v_fech := p_fini - interval '1 day';
        END IF;
        FOR x IN SELECT e.arti_exe, e.cant_exe FROM EXPL('N', g.arti::text, v_fech, g.cant, 'E', 0) e LOOP
            Arti_mrp := x.arti_exe;
            Fech_mrp := v_fech;
            Cant_mrp := x.cant_exe;
            RETURN NEXT;
        END LOOP;
    END LOOP;
END
$$;
