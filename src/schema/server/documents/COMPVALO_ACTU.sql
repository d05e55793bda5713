-- Writes a document's value lines from one row packet: new values are created through
-- NuevosValores, each line moves its value to the state the type gives that movement, and cash
-- boxes get their movements. A pass that no second cash box receives (a deposit, a presentation
-- of coupons) takes the value out of the portfolio: it leaves in the state the type gives what it
-- delivers, held by the document's entity, and counts as delivered from then on.
CREATE FUNCTION COMPVALO_ACTU(p_comp integer, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_area varchar; v_dten varchar; v_dent varchar; v_denr integer; v_clea integer;
    v_fcom timestamp; v_pari numeric(10,6); v_usua integer;
    v_ingr integer; v_pasa integer; v_egre integer;
    v_row text; v_f text;
    v_movi varchar; v_tipo varchar; v_tent varchar; v_enti varchar; v_nume varchar; v_fech varchar;
    v_rcle smallint; v_cuot smallint; v_mone varchar; v_impo numeric(12,2); v_obse varchar;
    v_iden varchar; v_emis varchar; v_cuen varchar; v_caja integer; v_cajs integer; v_valo integer;
    v_renr integer; v_orig integer; v_dest integer; v_item integer; v_cuen_rgt integer;
    v_eval integer; v_citm integer; v_cjul integer; v_acre timestamp; v_sale boolean;
BEGIN
    SELECT rtrim(t.atcm_tcm), e.tent_ent, e.enti_ent, c.enti_rgt, d.clea_cod, c.fech_com,
           i.pari_coi, d.usua_rgt, x.eval_rgt_ingr, x.eval_rgt_pasa, x.eval_rgt_egre
        INTO v_area, v_dten, v_dent, v_denr, v_clea, v_fcom, v_pari, v_usua, v_ingr, v_pasa, v_egre
        FROM [COMPROBA_PRIN] c
        LEFT JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
        LEFT JOIN [TIPOCOMP_DETA] x ON x.tcom_rgt = c.tcom_rgt
        LEFT JOIN [COMPROBA_DETA] d ON d.comp_rgt = c.comp_rgt
        LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
        LEFT JOIN [ENTIDADE_PRIN] e ON e.enti_rgt = c.enti_rgt
        WHERE c.comp_rgt = p_comp;
    IF v_clea > 0 THEN
        v_clea := v_clea / 24;
    END IF;

    -- The items are numbered on from the document's last ones.
    SELECT coalesce(max(item_cov), 0) INTO v_item FROM [COMPVALO_PRIN] WHERE comp_rgt = p_comp;
    SELECT coalesce(max(item_coj), 0) INTO v_cjul FROM [COMPCAJA_PRIN] WHERE comp_rgt = p_comp;
    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(Pqt_ent(p_entr, 'Valores'), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP

        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_movi := Long_chk(v_f, 1, 'Movimiento');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_tipo := Long_chk(rtrim(v_f), 2, 'Tipo');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_tent := Long_chk(rtrim(v_f), 3, 'Entidad');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_enti := Long_chk(v_f, 5, 'Entidad');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_nume := Long_chk(v_f, 10, 'Número');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_fech := to_char(Fech_txt(v_f, 'fech_vad'), 'YYYY-MM-DD');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_rcle := v_f::smallint;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_cuot := v_f::smallint;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_mone := Long_chk(v_f, 1, 'Mon.');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_impo := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_obse := Long_chk(v_f, 64, 'Observaciones');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_iden := Long_chk(v_f, 32, 'Identific.');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_emis := Long_chk(v_f, 13, 'Emisor');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_cuen := Long_chk(v_f, 10, 'Cuenta Cont.');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_caja := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_cajs := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_valo := v_f::integer;

        IF coalesce(v_valo, 0) = 0 OR v_area = 'EVB' THEN
            v_valo := NuevosValores(p_comp, v_tipo, v_tent, v_enti, v_nume, v_fech, v_rcle, v_cuot,
                v_mone, v_pari, v_impo, v_obse, v_iden, v_emis, v_movi, v_caja, v_valo, v_usua);
        END IF;

        v_renr := NULL;
        IF v_tent = 'CUE' THEN
            SELECT enti_rgt INTO v_renr FROM [ENTIDADE_PRIN] WHERE tent_ent = 'CUE' AND enti_ent = v_enti;
        END IF;
        IF v_movi = 'I' THEN
            v_orig := v_denr; v_dest := v_renr;
        ELSE
            v_orig := v_renr; v_dest := v_denr;
        END IF;

        v_item := v_item + 1;
        v_cuen_rgt := NULL;
        SELECT cuen_rgt INTO v_cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = v_cuen LIMIT 1;
        v_sale := v_movi = 'P' AND (v_caja IS NULL OR v_cajs IS NULL);
        v_eval := CASE WHEN v_movi = 'I' THEN v_ingr
                       WHEN v_sale THEN coalesce(v_egre, (SELECT min(eval_rgt) FROM [ESTAVALO_PRIN] WHERE eval_evl = 'E'))
                       WHEN v_movi = 'P' THEN v_pasa ELSE v_egre END;
        INSERT INTO [COMPVALO_PRIN] (comp_rgt, item_cov, valo_rgt, movi_cov, enti_rgt_orig,
                enti_rgt_dest, eval_rgt_actu, cuen_rgt)
            VALUES (p_comp, v_item, v_valo, v_movi, v_orig, v_dest, v_eval, v_cuen_rgt);
        IF v_sale THEN
            UPDATE [VALORES_DETA] SET enti_rgt_dest = v_denr WHERE valo_rgt = v_valo;
        END IF;

        IF v_caja IS NOT NULL THEN
            v_citm := v_cjul + 1;
            v_cjul := v_citm;
            INSERT INTO [COMPCAJA_PRIN] (comp_rgt, item_coj, valo_rgt, movi_coj, caja_rgt, item_coj_rela)
                VALUES (p_comp, v_citm, v_valo, CASE WHEN v_movi = 'I' THEN 'I' ELSE 'E' END, v_caja, v_item);
            IF v_cajs IS NOT NULL THEN
                INSERT INTO [COMPCAJA_PRIN] (comp_rgt, item_coj, valo_rgt, movi_coj, caja_rgt, item_coj_rela)
                    VALUES (p_comp, v_citm + 1, v_valo, 'I', v_cajs, v_item);
                v_cjul := v_citm + 1;
                UPDATE [VALORES_PRIN] SET caja_rgt = v_cajs WHERE valo_rgt = v_valo;
            END IF;
        END IF;

        IF v_clea > 0 THEN
            -- The clearing-th working day after the document date; with fewer, the last one.
            SELECT dias_cal INTO v_acre FROM (
                    SELECT dias_cal FROM [CALENDAR_PRIN]
                        WHERE clea_cal = 1 AND dias_cal > v_fcom
                        ORDER BY dias_cal LIMIT v_clea) w
                ORDER BY dias_cal DESC LIMIT 1;
            IF FOUND THEN
                UPDATE [VALORES_DETA] SET fech_vad_acre = v_acre WHERE valo_rgt = v_valo;
            END IF;
        END IF;
    END LOOP;
    RETURN 1;
END
$body$;
