-- Server half of a document's pre-save check: one row whose Erro_cnt is the empty text when
-- every check passes, else the first failure.
CREATE FUNCTION ControlaComprobante(
    p_acci varchar, p_comp integer, p_tcom integer, p_emis varchar, p_nume varchar,
    p_tent varchar, p_enti integer, p_fech timestamp, p_tota numeric, p_lpre integer,
    p_cond integer, p_mone varchar, p_almp integer, p_alms integer, p_venc text, p_tval text,
    p_vaco text, p_rela text, p_vouc text, p_cuen text, p_cart smallint, p_usua integer)
RETURNS TABLE (erro_cnt varchar) LANGUAGE plpgsql
-- Most checks ask of an argument that is often Null: a plan made for the values at hand folds
-- them away and always looks cheaper, so the server planned every check again on every call.
SET plan_cache_mode = force_generic_plan AS $body$
DECLARE
    v_erro varchar := '';
    v_grup integer; v_infe timestamp; v_supe timestamp;
    v_area varchar; v_emis smallint; v_ccte smallint; v_maxi smallint; v_mini numeric; v_mxim numeric;
    v_row text; v_f text; v_rows text[]; v_sum numeric; v_amt numeric;
    v_cnd varchar; v_tota numeric(12,2) := round(p_tota, 2);
    v_acci varchar := left(p_acci, 16);
    v_fech date := p_fech::date;
    i integer; j integer;
BEGIN
    SELECT usua_rgt_grup INTO v_grup FROM [USUARIOS_PRIN] WHERE usua_rgt = p_usua;
    SELECT fech_par_infe, fech_par_supe INTO v_infe, v_supe FROM [PARAMETR_PRIN] WHERE usua_rgt = 0;
    SELECT rtrim(t.atcm_tcm), t.emis_tcm, coalesce(t.ccte_tcm, 0), d.maxi_tcd_arti,
           d.impo_tcd_mini, d.impo_tcd_maxi
        INTO v_area, v_emis, v_ccte, v_maxi, v_mini, v_mxim
        FROM [TIPOCOMP_PRIN] t LEFT JOIN [TIPOCOMP_DETA] d ON d.tcom_rgt = t.tcom_rgt
        WHERE t.tcom_rgt = p_tcom;
    v_ccte := coalesce(v_ccte, 0);

    IF coalesce(trim(p_nume), '') = '' THEN
        v_erro := 'Indique el Número de Comprobante !!';
    END IF;

    IF v_erro = '' AND v_acci IN ('Nuevo', 'Abrir', 'Anular', 'Eliminar')
       AND (v_fech < v_infe::date OR v_fech > v_supe::date) THEN
        v_erro := 'Fecha Fuera del Rango de Procesamiento !!';
    END IF;

    IF v_erro = '' AND v_acci IN ('Nuevo', 'Abrir') THEN
        -- A restricted master is within reach when its user list names the user or the user's group.
        IF p_almp IS NOT NULL AND EXISTS (SELECT 1 FROM [ALMACENE_PRIN] m WHERE m.alma_rgt = p_almp
                AND coalesce(m.rest_alm, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM [ALMACENE_USUA] u
                    WHERE u.alma_rgt = m.alma_rgt AND (u.usua_rgt = p_usua OR u.usua_rgt = v_grup))) THEN
            v_erro := 'Almacén Fuera de su Alcance !!';
        ELSIF p_cond IS NOT NULL AND EXISTS (SELECT 1 FROM [CONDPAGO_PRIN] m WHERE m.cond_rgt = p_cond
                AND coalesce(m.rest_cnd, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM [CONDPAGO_USUA] u
                    WHERE u.cond_rgt = m.cond_rgt AND (u.usua_rgt = p_usua OR u.usua_rgt = v_grup))) THEN
            v_erro := 'Condición de Pago Fuera de su Alcance !!';
        ELSIF p_mone IS NOT NULL AND EXISTS (SELECT 1 FROM [MONEDAS_PRIN] m WHERE m.mone_mon = left(p_mone, 1)
                AND coalesce(m.rest_mon, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM [MONEDAS_USUA] u
                    WHERE u.mone_rgt = m.mone_rgt AND (u.usua_rgt = p_usua OR u.usua_rgt = v_grup))) THEN
            v_erro := 'Moneda Fuera de su Alcance !!';
        ELSIF p_lpre IS NOT NULL AND EXISTS (SELECT 1 FROM [LISTPREC_PRIN] m WHERE m.list_rgt = p_lpre
                AND coalesce(m.rest_lis, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM [LISTPREC_USUA] u
                    WHERE u.list_rgt = m.list_rgt AND (u.usua_rgt = p_usua OR u.usua_rgt = v_grup))) THEN
            v_erro := 'Lista de Precios Fuera de su Alcance !!';
        END IF;

        -- The packet's rows in one pass, each up to its "}".
        FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(coalesce(p_tval, ''), '[^}]*}', 'g')
                WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP
            EXIT WHEN v_erro <> '';
            v_f := rtrim(left(Pqt(0::smallint, v_row), 2));
            IF EXISTS (SELECT 1 FROM [TIPOVALO_PRIN] m WHERE m.tval_tvl = v_f
                    AND coalesce(m.rest_tvl, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM [TIPOVALO_USUA] u
                        WHERE u.tval_rgt = m.tval_rgt AND (u.usua_rgt = p_usua OR u.usua_rgt = v_grup))) THEN
                v_erro := 'Tipo de Valor Fuera de su Alcance (' || v_f || ') !!';
            END IF;
        END LOOP;

        IF v_erro = '' AND EXISTS (SELECT 1 FROM [AREATCOM_PRIN]
                                   WHERE atcm_atc = v_area AND coalesce(trim(tent_atc_habi), '') <> '') THEN
            IF NOT EXISTS (SELECT 1 FROM [TIPOENTI_PRIN] WHERE tent_ten = rtrim(left(p_tent, 3)) AND anul IS NULL) THEN
                v_erro := 'Indique el Tipo de Entidad !!';
            ELSIF NOT EXISTS (SELECT 1 FROM [ENTIDADE_PRIN] WHERE enti_rgt = p_enti AND anul IS NULL) THEN
                v_erro := 'Indique la Entidad !!';
            END IF;
        END IF;

        IF v_erro = '' AND v_emis = 1 AND coalesce(trim(p_emis), '') = '' THEN
            v_erro := 'Indique la Emisión !!';
        ELSIF v_erro = '' AND v_ccte <> 0 AND p_cond IS NULL THEN
            v_erro := 'Indique la Condición de Pago !!';
        END IF;

        -- A document of an area that carries article lines is nothing without one: refused
        -- before it takes a number.
        IF v_erro = '' AND coalesce(p_cart, 0) <= 0 AND EXISTS (SELECT 1 FROM [AREATCOM_PRIN]
                WHERE atcm_atc = v_area AND strpos(coalesce(pant_atc, ''), 'ART,') > 0) THEN
            v_erro := 'Indique los Artículos del Comprobante !!';
        END IF;
        -- A maximum of 0 or none sets no limit.
        IF v_erro = '' AND coalesce(v_maxi, 0) > 0 AND p_cart > v_maxi THEN
            v_erro := 'Excede la Cantidad Máxima de Artículos (' || p_cart || ') !!';
        END IF;
        IF v_erro = '' AND v_mini IS NOT NULL AND v_tota < v_mini THEN
            v_erro := 'Importe Total Menor al Permitido !!';
        ELSIF v_erro = '' AND coalesce(v_mxim, 0) <> 0 AND v_tota > v_mxim THEN
            v_erro := 'Importe Total Mayor al Permitido !!';
        END IF;

        IF v_erro = '' THEN
            v_rows := ARRAY(SELECT m[1] FROM regexp_matches(coalesce(p_rela, ''), '[^}]*}', 'g') m);
            <<rela>>
            FOR i IN 1 .. coalesce(array_length(v_rows, 1), 0) LOOP
                FOR j IN i + 1 .. array_length(v_rows, 1) LOOP
                    IF v_rows[i] = v_rows[j] THEN
                        v_erro := 'No se Admite Duplicidad de Comprobantes Relacionados !!';
                        EXIT rela;
                    END IF;
                END LOOP;
            END LOOP;
        END IF;
        IF v_erro = '' THEN
            v_rows := ARRAY(SELECT m[1] FROM regexp_matches(coalesce(p_vouc, ''), '[^}]*}', 'g') m);
            <<vouc>>
            FOR i IN 1 .. coalesce(array_length(v_rows, 1), 0) LOOP
                FOR j IN i + 1 .. array_length(v_rows, 1) LOOP
                    IF v_rows[i] = v_rows[j] THEN
                        v_erro := 'No se Admite Duplicidad de Vouchers Relacionados !!';
                        EXIT vouc;
                    END IF;
                END LOOP;
            END LOOP;
        END IF;

        IF v_erro = '' THEN
            v_sum := 0;
            FOR v_row IN SELECT m[1] FROM regexp_matches(coalesce(p_venc, ''), '[^}]*}', 'g') m LOOP
                v_sum := v_sum + coalesce(Pqt(0::smallint, v_row)::numeric, 0);
            END LOOP;
            IF v_sum <> coalesce(v_tota, 0) AND (v_ccte <> 0 OR v_sum <> 0) THEN
                v_erro := 'Existe Diferencia Entre el Importe Total y los Vencimientos ('
                          || translate(to_char(v_sum - coalesce(v_tota, 0), 'FM999,999,999,990.00'), ',.', '.,')
                          || ') !!';
            END IF;
        END IF;

        IF v_erro = '' THEN
            v_sum := 0;
            FOR v_row IN SELECT m[1] FROM regexp_matches(coalesce(p_vaco, ''), '[^}]*}', 'g') m LOOP
                v_sum := v_sum + coalesce(Pqt(0::smallint, v_row)::numeric, 0);
            END LOOP;
            SELECT rtrim(tipo_cnd) INTO v_cnd FROM [CONDPAGO_PRIN] WHERE cond_rgt = p_cond;
            IF v_sum = 0 AND coalesce(v_tota, 0) <> 0 AND v_ccte <> 0 AND v_cnd = 'I' THEN
                v_erro := 'Comprobante de Contado, Indique los Valores !!';
            END IF;
        END IF;

        IF v_erro = '' AND EXISTS (SELECT 1 FROM [TIPOCOMP_RELA] WHERE tcom_rgt = p_tcom AND obli_tcr = 1) THEN
            IF NOT EXISTS (
                    SELECT 1 FROM regexp_matches(coalesce(p_rela, ''), '[^}]*}', 'g') m
                    JOIN [COMPROBA_PRIN] c ON c.comp_rgt::text = Pqt(0::smallint, m[1])
                    JOIN [TIPOCOMP_RELA] r ON r.tcom_rgt = p_tcom AND r.tcom_rgt_rela = c.tcom_rgt
                                        AND r.obli_tcr = 1) THEN
                v_erro := 'Falta Comprobante Relacionado !!';
            END IF;
        END IF;

        IF v_erro = '' THEN
            v_sum := 0;
            FOR v_row IN SELECT m[1] FROM regexp_matches(coalesce(p_cuen, ''), '[^}]*}', 'g') m LOOP
                v_f := rtrim(left(Pqt(0::smallint, v_row), 10));
                v_amt := Pqt(0::smallint, Pqt(1::smallint, v_row))::numeric;
                IF NOT EXISTS (SELECT 1 FROM [CUENTAS_PRIN] WHERE cuen_cta = v_f AND rtrim(tipo_cta) IN ('F', 'R')) THEN
                    v_erro := 'Cuenta Contable Incorrecta (' || coalesce(v_f, '') || ') !!' || chr(13);
                END IF;
                v_sum := v_sum + coalesce(v_amt, 0);
            END LOOP;
            IF v_sum <> 0 THEN
                v_erro := 'Existe Diferencia Contable entre Debe y Haber ('
                          || translate(to_char(v_sum, 'FM999,999,999,990.00'), ',.', '.,') || ') !!';
            END IF;
        END IF;

        IF v_erro = '' AND EXISTS (SELECT 1 FROM [TIPOCOMP_PRIN] m WHERE m.tcom_rgt = p_tcom
                AND coalesce(m.rest_tcm, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM [TIPOCOMP_USUA] u
                    WHERE u.tcom_rgt = m.tcom_rgt AND (u.usua_rgt = p_usua OR u.usua_rgt = v_grup))) THEN
            v_erro := 'Tipo de Comprobante No Autorizado, se Cursa el Pedido de Autorización Correspondiente !!';
        END IF;
    END IF;

    IF v_erro = '' AND v_acci IN ('Anular', 'Eliminar') THEN
        IF ValorPosterior(p_comp) THEN
            v_erro := 'Al Menos Un Valor Posee Movimiento Posterior !!';
        ELSIF EXISTS (SELECT 1 FROM [COMPVALO_PRIN] l JOIN [CONCBANC_MOVI] b
                          ON b.comp_rgt = l.comp_rgt AND b.item_cnm_rela = l.item_cov
                      WHERE l.comp_rgt IN (SELECT p_comp UNION ALL
                                           SELECT comp_rgt_rela FROM [COMPROBA_DETA] WHERE comp_rgt = p_comp)) THEN
            v_erro := 'Al Menos Un Valor Ya se Encuentra Conciliado !!';
        END IF;
    END IF;

    erro_cnt := left(v_erro, 256);
    RETURN NEXT;
END
$body$;
