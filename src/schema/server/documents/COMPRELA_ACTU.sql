-- Writes a document's related documents from one row packet. A relation whose type pair
-- prescribes a final state gives it to the related document; the state it had is kept in the
-- relation so that deleting the relation puts it back.
CREATE FUNCTION COMPRELA_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_row text; v_f text;
    v_rela integer; v_clas varchar; v_base numeric(12,2); v_dete numeric(12,2);
    v_ante integer; v_fina integer; v_item integer;
BEGIN
    SELECT coalesce(max(item_cor), 0) INTO v_item FROM [COMPRELA_PRIN] WHERE comp_rgt = p_comp;
    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(Pqt_ent(p_entr, 'Comprobantes Relacionados'), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP

        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_rela := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_clas := left(v_f, 3);
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_base := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_dete := v_f::numeric;

        v_ante := NULL; v_fina := NULL;
        SELECT r.ecmp_rgt, t.ecmp_rgt_fina INTO v_ante, v_fina
            FROM [COMPROBA_PRIN] r
            LEFT JOIN [COMPROBA_PRIN] c ON c.comp_rgt = p_comp
            LEFT JOIN [TIPOCOMP_RELA] t ON t.tcom_rgt = c.tcom_rgt AND t.tcom_rgt_rela = r.tcom_rgt
            WHERE r.comp_rgt = v_rela;
        IF v_fina IS NOT NULL THEN
            UPDATE [COMPROBA_PRIN] SET ecmp_rgt = v_fina WHERE comp_rgt = v_rela;
        END IF;

        v_item := v_item + 1;
        INSERT INTO [COMPRELA_PRIN] (comp_rgt, item_cor, comp_rgt_rela, tipo_cor_clas, impo_cor_base,
                impo_cor_dete, ecmp_rgt_rela)
            VALUES (p_comp, v_item, v_rela, v_clas, v_base, v_dete, v_ante);
    END LOOP;
    RETURN 0;
END
$body$;
