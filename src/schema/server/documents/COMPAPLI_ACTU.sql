-- Writes a document's applications to due items from one row packet, each with the sign of the
-- applied document's type. An application document applies its own first due item with its
-- total.
CREATE FUNCTION COMPAPLI_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_row text; v_f text; v_next integer;
    v_area varchar; v_tota numeric(12,2); v_apli integer; v_item smallint; v_impo numeric(12,2);
    v_sign smallint;
BEGIN
    SELECT t.atcm_tcm, i.tota_coi INTO v_area, v_tota
        FROM [COMPROBA_PRIN] c
        JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
        LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
        WHERE c.comp_rgt = p_comp;

    SELECT coalesce(max(item_cow), 0) INTO v_next FROM [COMPRELA_VENC] WHERE comp_rgt = p_comp;
    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(coalesce(p_entr, ''), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP

        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_apli := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_item := v_f::smallint;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_impo := v_f::numeric;
        IF coalesce(v_apli, 0) = 0 THEN
            v_apli := p_comp;
        END IF;

        v_sign := NULL;
        SELECT t.ccte_tcm INTO v_sign
            FROM [COMPROBA_PRIN] c JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
            WHERE c.comp_rgt = v_apli;
        v_next := v_next + 1;
        INSERT INTO [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow)
            VALUES (p_comp, v_next, v_apli, v_item, v_impo * v_sign);
    END LOOP;

    IF rtrim(v_area) IN ('APC', 'APV') AND coalesce(v_tota, 0) <> 0 THEN
        INSERT INTO [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow)
            VALUES (p_comp, v_next + 1, p_comp, 1, v_tota);
    END IF;
    RETURN 1;
END
$body$;
