-- Writes a document's applications to due items from one row packet, each with the sign of the
-- applied document's type. An application document applies its own first due item with its
-- total.
CREATE FUNCTION COMPAPLI_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_next integer; v_rows integer;
    v_area varchar; v_tota numeric(12,2);
BEGIN
    SELECT t.atcm_tcm, i.tota_coi INTO v_area, v_tota
        FROM [COMPROBA_PRIN] c
        JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
        LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
        WHERE c.comp_rgt = p_comp;

    SELECT coalesce(max(item_cow), 0) INTO v_next FROM [COMPRELA_VENC] WHERE comp_rgt = p_comp;
    -- The packet's rows in one statement, numbered on in their order, each row's fields at once:
    -- only a field that carries an escape goes through the packet reader. Row by row, the reader
    -- and the look-up of each applied document's sign were most of a receipt's time under the lock.
    INSERT INTO [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow)
        SELECT p_comp, v_next + r.orden, r.apli, r.item, r.impo * t.ccte_tcm
        FROM (SELECT pk.orden, coalesce(nullif(f.f1::integer, 0), p_comp) AS apli, f.f2::smallint AS item,
                     f.f3::numeric(12,2) AS impo
                FROM regexp_matches(Pqt_ent(p_entr, 'Comprobantes Aplicados'), '[^}]*}', 'g') WITH ORDINALITY AS pk(fila, orden)
                CROSS JOIN LATERAL (SELECT string_to_array(left(substr(pk.fila[1], strpos(pk.fila[1], '{') + 1), -1),
                                                           '|') AS a) s
                CROSS JOIN LATERAL (SELECT
                    CASE WHEN s.a[1] = '' OR upper(s.a[1]) = 'NULL' THEN NULL
                         WHEN strpos(s.a[1], '%') > 0 THEN Pqt(0::smallint, '{' || s.a[1] || '}') ELSE s.a[1] END AS f1,
                    CASE WHEN s.a[2] = '' OR upper(s.a[2]) = 'NULL' THEN NULL
                         WHEN strpos(s.a[2], '%') > 0 THEN Pqt(0::smallint, '{' || s.a[2] || '}') ELSE s.a[2] END AS f2,
                    CASE WHEN s.a[3] = '' OR upper(s.a[3]) = 'NULL' THEN NULL
                         WHEN strpos(s.a[3], '%') > 0 THEN Pqt(0::smallint, '{' || s.a[3] || '}') ELSE s.a[3] END AS f3
                    ) f) r
        LEFT JOIN [COMPROBA_PRIN] c ON c.comp_rgt = r.apli
        LEFT JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
        ORDER BY r.orden;
    GET DIAGNOSTICS v_rows = ROW_COUNT;

    IF rtrim(v_area) IN ('APC', 'APV') AND coalesce(v_tota, 0) <> 0 THEN
        INSERT INTO [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow)
            VALUES (p_comp, v_next + v_rows + 1, p_comp, 1, v_tota);
    END IF;
    RETURN 1;
END
$body$;
