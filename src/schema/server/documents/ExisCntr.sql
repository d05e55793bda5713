-- Adds up what a document would take out of warehouses that do not admit negative stock and
-- names the articles that would fall below zero; the empty text when none would.
CREATE FUNCTION ExisCntr(p_tcom integer, p_fech timestamp, p_entr text)
RETURNS varchar LANGUAGE plpgsql AS $body$
DECLARE
    v_sign smallint; v_tipo varchar;
    v_alm integer[] := '{}'; v_art integer[] := '{}'; v_est integer[] := '{}'; v_tot numeric[] := '{}';
    v_row text; v_f text;
    v_arti integer; v_cant numeric(14,4); v_almp integer; v_eexp integer; v_alms integer; v_eexs integer;
    v_keep boolean; v_cars integer[]; v_cans numeric[];
    v_comp_arti integer; v_comp_cant numeric; v_text varchar := ''; v_stock numeric; v_code varchar; v_nomb varchar;
    k integer; i integer; n integer;
BEGIN
    SELECT coalesce(exis_tcx, 0), rtrim(tipo_tcx_rela) INTO v_sign, v_tipo
        FROM [TIPOCOMP_EXIS] WHERE tcom_rgt = p_tcom;
    v_sign := coalesce(v_sign, 0);

    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(coalesce(p_entr, ''), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_arti := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_cant := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_almp := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_eexp := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_alms := v_f::integer;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_eexs := v_f::integer;

        SELECT coalesce(t.exis_tar, 0) = 1 INTO v_keep
            FROM [ARTICULO_PRIN] a JOIN [TIPOARTI_PRIN] t ON t.tart_rgt = a.tart_rgt
            WHERE a.arti_rgt = v_arti;
        CONTINUE WHEN NOT coalesce(v_keep, false);

        IF v_almp IS NOT NULL AND v_sign * v_cant < 0
           AND EXISTS (SELECT 1 FROM [ALMACENE_PRIN] WHERE alma_rgt = v_almp AND nega_alm = 1) THEN
            k := NULL;
            FOR i IN 1 .. coalesce(array_length(v_alm, 1), 0) LOOP
                IF v_alm[i] = v_almp AND v_art[i] = v_arti AND v_est[i] IS NOT DISTINCT FROM v_eexp THEN
                    k := i;
                END IF;
            END LOOP;
            IF k IS NULL THEN
                v_alm := v_alm || v_almp; v_art := v_art || v_arti; v_est := v_est || v_eexp;
                v_tot := v_tot || (v_cant * v_sign);
            ELSE
                v_tot[k] := v_tot[k] + v_cant * v_sign;
            END IF;
        END IF;

        IF v_alms IS NOT NULL AND v_sign * v_cant > 0
           AND EXISTS (SELECT 1 FROM [ALMACENE_PRIN] WHERE alma_rgt = v_alms AND nega_alm = 1) THEN
            IF v_tipo = 'D' THEN
                v_cars := ARRAY[v_arti]; v_cans := ARRAY[v_cant];
            ELSE
                -- The stock-keeping components of the article's structure.
                SELECT coalesce(array_agg(e.arti_exe), '{}'), coalesce(array_agg(e.cant_exe), '{}')
                    INTO v_cars, v_cans
                    FROM EXPL('N', v_arti::varchar, p_fech, v_cant, 'X', 0::smallint) e;
            END IF;
            FOR n IN 1 .. coalesce(array_length(v_cars, 1), 0) LOOP
                v_comp_arti := v_cars[n]; v_comp_cant := v_cans[n];
                k := NULL;
                FOR i IN 1 .. coalesce(array_length(v_alm, 1), 0) LOOP
                    IF v_alm[i] = v_alms AND v_art[i] = v_comp_arti AND v_est[i] IS NOT DISTINCT FROM v_eexs THEN
                        k := i;
                    END IF;
                END LOOP;
                IF k IS NULL THEN
                    v_alm := v_alm || v_alms; v_art := v_art || v_comp_arti; v_est := v_est || v_eexs;
                    v_tot := v_tot || (-(v_comp_cant * v_sign));
                ELSE
                    v_tot[k] := v_tot[k] - v_comp_cant * v_sign;
                END IF;
            END LOOP;
        END IF;
    END LOOP;

    FOR i IN 1 .. coalesce(array_length(v_alm, 1), 0) LOOP
        SELECT coalesce(sum(cant_exi), 0) INTO v_stock FROM [EXISTENC_PRIN]
            WHERE alma_rgt = v_alm[i] AND arti_rgt = v_art[i] AND eexi_rgt IS NOT DISTINCT FROM v_est[i];
        IF v_stock + v_tot[i] < 0 THEN
            SELECT arti_art, nomb_art INTO v_code, v_nomb FROM [ARTICULO_PRIN] WHERE arti_rgt = v_art[i];
            v_text := v_text || chr(13) || coalesce(v_code, '') || ' - ' || coalesce(v_nomb, '');
        END IF;
    END LOOP;
    IF v_text <> '' THEN
        v_text := 'Existencia Insuficiente de' || v_text;
    END IF;
    RETURN left(v_text, 2048);
END
$body$;
