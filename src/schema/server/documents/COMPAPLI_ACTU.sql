-- Writes a document's applications to due items from one row packet, each with the sign of the
-- applied document's type. An application document applies its own first due item with its
-- total.
CREATE FUNCTION COMPAPLI_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_rest text; v_row text; v_pos integer; v_f text;
    v_area varchar; v_tota numeric(12,2); v_apli integer; v_item smallint; v_impo numeric(12,2);
    v_sign smallint;
BEGIN
    SELECT t.atcm_tcm, i.tota_coi INTO v_area, v_tota
        FROM [COMPROBA_PRIN] c
        JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
        LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
        WHERE c.comp_rgt = p_comp;

    v_rest := coalesce(p_entr, '');
    LOOP
        v_pos := strpos(v_rest, '}');
        EXIT WHEN v_pos = 0;
        v_row := left(v_rest, v_pos);
        v_rest := substr(v_rest, v_pos + 1);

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
        INSERT INTO [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow)
            SELECT p_comp, coalesce(max(item_cow), 0) + 1, v_apli, v_item, v_impo * v_sign
                FROM [COMPRELA_VENC] WHERE comp_rgt = p_comp;
    END LOOP;

    IF rtrim(v_area) IN ('APC', 'APV') AND coalesce(v_tota, 0) <> 0 THEN
        INSERT INTO [COMPRELA_VENC] (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow)
            SELECT p_comp, coalesce(max(item_cow), 0) + 1, p_comp, 1, v_tota
                FROM [COMPRELA_VENC] WHERE comp_rgt = p_comp;
    END IF;
    RETURN 1;
END
$body$;
