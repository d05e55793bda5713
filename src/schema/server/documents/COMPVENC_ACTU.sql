-- Writes a document's due items from one row packet. The pending amount starts at the amount
-- less whatever other documents already apply to that item, so that a re-saved document, which
-- keeps its key, keeps the applications made to it.
CREATE FUNCTION COMPVENC_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_row text; v_f text;
    v_impo numeric(12,2); v_fech timestamp; v_obse varchar; v_obcd varchar; v_item integer;
    v_apli numeric;
BEGIN
    SELECT obse_cod INTO v_obcd FROM [COMPROBA_DETA] WHERE comp_rgt = p_comp;
    SELECT coalesce(max(item_coc), 0) INTO v_item FROM [COMPVENC_PRIN] WHERE comp_rgt = p_comp;
    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(Pqt_ent(p_entr, 'Vencimientos'), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP

        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_impo := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row);
        v_fech := date_trunc('second', Fech_txt(v_f, 'fech_coc_venc'));
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_obse := Long_chk(v_f, 32, 'Observaciones');

        v_item := v_item + 1;
        SELECT coalesce(sum(impo_cow), 0) INTO v_apli FROM [COMPRELA_VENC]
            WHERE comp_rgt_rela = p_comp AND item_cow_rela = v_item;
        INSERT INTO [COMPVENC_PRIN] (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc, obse_coc)
            VALUES (p_comp, v_item, v_impo, v_impo - v_apli, v_fech, coalesce(v_obse, v_obcd));
    END LOOP;
    RETURN 1;
END
$body$;
