-- Writes a document's related documents from one row packet. A relation whose type pair
-- prescribes a final state gives it to the related document; the state it had is kept in the
-- relation so that deleting the relation puts it back.
CREATE FUNCTION COMPRELA_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_rest text; v_row text; v_pos integer; v_f text;
    v_rela integer; v_clas varchar; v_base numeric(12,2); v_dete numeric(12,2);
    v_ante integer; v_fina integer;
BEGIN
    v_rest := coalesce(p_entr, '');
    LOOP
        v_pos := strpos(v_rest, '}');
        EXIT WHEN v_pos = 0;
        v_row := left(v_rest, v_pos);
        v_rest := substr(v_rest, v_pos + 1);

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

        INSERT INTO [COMPRELA_PRIN] (comp_rgt, item_cor, comp_rgt_rela, tipo_cor_clas, impo_cor_base,
                impo_cor_dete, ecmp_rgt_rela)
            SELECT p_comp, coalesce(max(item_cor), 0) + 1, v_rela, v_clas, v_base, v_dete, v_ante
                FROM [COMPRELA_PRIN] WHERE comp_rgt = p_comp;
    END LOOP;
    RETURN 0;
END
$body$;
