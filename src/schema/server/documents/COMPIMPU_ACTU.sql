-- Writes a document's tax lines from one row packet.
CREATE FUNCTION COMPIMPU_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_row text; v_f text;
    v_impu varchar; v_base numeric(12,2); v_alic numeric(6,2); v_dete numeric(12,2);
BEGIN
    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(Pqt_ent(p_entr, 'Impuestos'), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP

        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_impu := left(v_f, 4);
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_base := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_alic := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_dete := v_f::numeric;

        INSERT INTO [COMPROBA_IMPU] (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete)
            VALUES (p_comp, v_impu, v_base, v_alic, v_dete);
    END LOOP;
    RETURN 1;
END
$body$;
