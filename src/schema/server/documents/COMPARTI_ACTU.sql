-- Writes a document's article lines from one row packet, with each line's relation to a line
-- of a related document or of a voucher, its stock and trace movements, a new loose article
-- when the line has none, and on request its net price in the document's price list. Item
-- numbers continue after the lines the document already has.
CREATE FUNCTION COMPARTI_ACTU(p_crgt integer, p_eexp integer, p_aprc smallint, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_fcom timestamp; v_pend smallint; v_dife smallint; v_eart integer; v_sucu varchar;
    v_usua integer; v_exis smallint; v_ubic smallint; v_tcom integer;
    v_row text; v_f text; v_a text[];
    v_arti integer; v_nomb varchar; v_cant numeric(14,4); v_prec numeric(14,4);
    v_boni numeric(6,2); v_fech timestamp; v_iden varchar; v_obse varchar; v_cuen varchar;
    v_ccnt varchar; v_ctim varchar; v_rcom varchar; v_ritm smallint; v_vouc varchar;
    v_vitm smallint; v_alma integer; v_lugr varchar; v_traz text;
    v_cuen_rgt integer; v_ccnt_rgt integer; v_ctim_rgt integer; v_rcom_rgt integer;
    v_vouc_rgt integer; v_item integer; v_trow text;
    v_tkey integer; v_tcod varchar; v_tcan numeric(14,4); v_list integer; v_mone varchar;
    v_desc numeric(6,2); v_neto numeric(14,4); v_aart varchar; v_eitm integer; v_oitm integer;
    v_orden integer := 0; v_lord integer[]; v_lnom varchar[]; v_lfec timestamp[]; v_lcnt integer;
    v_base numeric; v_etrg integer; v_earea varchar; v_eusu varchar; v_loose integer[] := '{}';
BEGIN
    SELECT c.fech_com, d.pend_tcd_arti, d.dife_tcd_arti, d.eart_rgt, c.sucu_com, cd.usua_rgt,
           coalesce(x.exis_tcx, 0), x.ubic_tcx, c.tcom_rgt
        INTO v_fcom, v_pend, v_dife, v_eart, v_sucu, v_usua, v_exis, v_ubic, v_tcom
        FROM [COMPROBA_PRIN] c
        LEFT JOIN [TIPOCOMP_DETA] d ON d.tcom_rgt = c.tcom_rgt
        LEFT JOIN [TIPOCOMP_EXIS] x ON x.tcom_rgt = c.tcom_rgt
        LEFT JOIN [COMPROBA_DETA] cd ON cd.comp_rgt = c.comp_rgt
        WHERE c.comp_rgt = p_crgt;

    -- The document's last item: only this packet adds lines to it while it runs.
    SELECT coalesce(max(item_coa), 0) INTO v_item FROM [COMPARTI_PRIN] WHERE comp_rgt = p_crgt;
    SELECT coalesce(max(item_coe), 0) INTO v_eitm FROM [COMPEXIS_PRIN] WHERE comp_rgt = p_crgt;
    SELECT coalesce(max(item_coo), 0) INTO v_oitm FROM [COMPTRAZ_PRIN] WHERE comp_rgt = p_crgt;
    -- The loose articles of the packet's lines of text without article, made together before
    -- the lines: numbered on in the lines' order, each with its detail, accounting and observation
    -- rows, as ARTICULO_ACTU makes one. One by one they were most of a document's time under the
    -- save lock.
    SELECT array_agg(l.orden ORDER BY l.orden), array_agg(l.nomb ORDER BY l.orden),
           array_agg(l.fech ORDER BY l.orden)
        INTO v_lord, v_lnom, v_lfec
        FROM (SELECT pk.orden, Long_chk(f.v[2], 128, 'Descripción') AS nomb, f.v[3] AS cant,
                     date_trunc('second', Fech_txt(f.v[6], 'fech_coa')) AS fech, f.v[1] AS arti
                FROM regexp_matches(coalesce(p_entr, ''), '[^}]*}', 'g') WITH ORDINALITY AS pk(fila, orden)
                CROSS JOIN LATERAL (SELECT ARRAY(
                    SELECT CASE WHEN u.f = '' OR upper(u.f) = 'NULL' THEN NULL
                                WHEN strpos(u.f, '%') > 0 THEN Pqt(0::smallint, '{' || u.f || '}') ELSE u.f END
                        FROM unnest(string_to_array(left(substr(pk.fila[1], strpos(pk.fila[1], '{') + 1), -1), '|'))
                             WITH ORDINALITY AS u(f, n)
                        ORDER BY u.n) AS v) f) l
        WHERE l.arti IS NULL AND l.nomb IS NOT NULL
          AND NOT (coalesce(v_dife, 0) <> 0 AND coalesce(l.cant::numeric, 0) = 0);
    v_lcnt := coalesce(cardinality(v_lord), 0);
    IF v_lcnt > 0 THEN
        UPDATE [NUMERADO_PRIN] SET ulti_num = coalesce(ulti_num, 0) + v_lcnt
            WHERE nume_num = 'ESC' RETURNING ulti_num - v_lcnt INTO v_base;
        IF NOT FOUND THEN
            SELECT coalesce(max(arti_art::numeric), 0) INTO v_base FROM [ARTICULO_PRIN]
                WHERE tart_art = 'ESC' AND arti_art ~ '^[0-9]+$';
        END IF;
        SELECT tart_rgt, rtrim(area_tar) INTO v_etrg, v_earea FROM [TIPOARTI_PRIN] WHERE tart_tar = 'ESC';
        SELECT usua_usu INTO v_eusu FROM [USUARIOS_PRIN] WHERE usua_rgt = v_usua;
        -- A date before 1962 is none, as the line takes it.
        WITH t AS (
            SELECT u.o, u.nomb, CASE WHEN extract(year FROM u.fech) < 1962 THEN NULL ELSE u.fech END AS fech,
                   lpad((v_base + u.k)::text, 20, '0') AS code, u.k
                FROM unnest(v_lord, v_lnom, v_lfec) WITH ORDINALITY AS u(o, nomb, fech, k)),
        a AS (
            INSERT INTO [ARTICULO_PRIN] (arti_art, tart_rgt, tart_art, nomb_art, vali_art_inic, vali_art_fina,
                    alta, altabaja, usua_rgt)
                SELECT t.code, v_etrg, 'ESC', t.nomb, t.fech::date, t.fech::date, now(), left(v_eusu, 16), v_usua
                    FROM t ORDER BY t.k
                RETURNING arti_rgt, arti_art),
        d AS (
            INSERT INTO [ARTICULO_DETA] (arti_rgt, ctim_rgt, mrp1_ard, lead_ard)
                SELECT arti_rgt, NULL::integer, NULL::smallint, NULL::smallint FROM a),
        c AS (
            INSERT INTO [ARTICULO_CONT] (arti_rgt, cuen_rgt_comp, cuen_rgt_vent, cuen_rgt_cost)
                SELECT arti_rgt, NULL::integer, NULL::integer, NULL::integer FROM a),
        o AS (
            INSERT INTO [ARTICULO_OBSE] (arti_rgt, obse_aro, deta_aro) SELECT arti_rgt, NULL, NULL FROM a),
        g AS (
            INSERT INTO [ARTICULO_INGE] (arti_rgt) SELECT arti_rgt FROM a WHERE v_earea = 'CON')
        SELECT array_agg(a.arti_rgt ORDER BY t.k) INTO v_loose FROM a JOIN t ON t.code = a.arti_art;
    END IF;

    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(coalesce(p_entr, ''), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP
        v_orden := v_orden + 1;

        -- The row's fields at once, each as the packet reader would give it: only a field that
        -- carries an escape goes through the reader. Read field by field, the reader was most
        -- of a line's time, and the lines are read under the save lock.
        v_a := ARRAY(SELECT CASE WHEN f = '' OR upper(f) = 'NULL' THEN NULL
                                 WHEN strpos(f, '%') > 0 THEN Pqt(0::smallint, '{' || f || '}') ELSE f END
                         FROM unnest(string_to_array(left(substr(v_row, strpos(v_row, '{') + 1), -1), '|'))
                              WITH ORDINALITY AS u(f, n)
                         ORDER BY n);
        v_arti := v_a[1]::integer;
        v_nomb := Long_chk(v_a[2], 128, 'Descripción');
        v_cant := v_a[3]::numeric;
        v_prec := v_a[4]::numeric;
        v_boni := v_a[5]::numeric;
        v_fech := date_trunc('second', Fech_txt(v_a[6], 'fech_coa'));
        v_iden := Long_chk(v_a[7], 8, 'Identificad.');
        v_obse := Long_chk(v_a[8], 32, 'Observaciones');
        v_cuen := Long_chk(v_a[9], 10, 'Cuenta');
        v_ccnt := Long_chk(v_a[10], 4, 'Ctro Cnt.');
        v_ctim := Long_chk(rtrim(v_a[11]), 4, 'Cat. Imp.');
        v_rcom := Long_chk(v_a[12], 20, 'Compr. Relacionado');
        v_ritm := v_a[13]::smallint;
        v_vouc := Long_chk(v_a[14], 11, 'Voucher');
        v_vitm := v_a[15]::smallint;
        v_alma := v_a[16]::integer;
        v_lugr := Long_chk(v_a[17], 16, 'Ubicac.');
        v_traz := v_a[18];

        IF extract(year FROM v_fech) < 1962 THEN
            v_fech := NULL;
        END IF;
        CONTINUE WHEN coalesce(v_dife, 0) <> 0 AND coalesce(v_cant, 0) = 0;

        -- A code the line leaves empty names nothing: it is not looked up. Each statement of a
        -- line runs under the lock, once per line.
        v_cuen_rgt := NULL; v_ccnt_rgt := NULL; v_ctim_rgt := NULL; v_rcom_rgt := NULL; v_vouc_rgt := NULL;
        IF v_cuen IS NOT NULL THEN
            SELECT cuen_rgt INTO v_cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = v_cuen LIMIT 1;
        END IF;
        IF v_ccnt IS NOT NULL THEN
            SELECT ccnt_rgt INTO v_ccnt_rgt FROM [CENTCONT_PRIN] WHERE ccnt_ccn = v_ccnt LIMIT 1;
        END IF;
        IF v_ctim IS NOT NULL THEN
            SELECT ctim_rgt INTO v_ctim_rgt FROM [CATEIMPO_PRIN] WHERE ctim_cti = v_ctim LIMIT 1;
        END IF;
        IF v_rcom IS NOT NULL THEN
            SELECT comp_rgt INTO v_rcom_rgt FROM [COMPROBA_PRIN] WHERE sucu_com = v_sucu AND comp_com = v_rcom;
        END IF;
        IF v_vouc IS NOT NULL THEN
            SELECT vouc_rgt INTO v_vouc_rgt FROM [VOUCHERS_PRIN] WHERE vouc_vou = v_vouc LIMIT 1;
        END IF;

        IF v_arti IS NULL AND v_nomb IS NOT NULL THEN
            v_arti := v_loose[array_position(v_lord, v_orden)];
        END IF;

        v_item := v_item + 1;
        INSERT INTO [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, boni_coa,
                impo_coa, pend_coa, fech_coa, cuen_rgt, ccnt_rgt, ctim_rgt, eart_rgt, iden_coa, obse_coa)
            VALUES (p_crgt, v_item, v_arti, v_cant, v_prec, v_boni, round(v_cant * v_prec, 4),
                v_cant * coalesce(v_pend, 0), v_fech, v_cuen_rgt, v_ccnt_rgt, v_ctim_rgt, v_eart,
                v_iden, v_obse);

        IF v_rcom_rgt IS NOT NULL THEN
            INSERT INTO [COMPRELA_ARTI] (comp_rgt, item_col, comp_rgt_rela, item_col_rela)
                VALUES (p_crgt, v_item, v_rcom_rgt, v_ritm);
        END IF;
        IF v_vouc_rgt IS NOT NULL THEN
            INSERT INTO [COMPVOUC_ARTI] (comp_rgt, item_cok, vouc_rgt, item_cok_vouc)
                VALUES (p_crgt, v_item, v_vouc_rgt, v_vitm);
        END IF;

        IF v_alma IS NOT NULL AND p_eexp IS NOT NULL AND v_exis <> 0 THEN
            v_eitm := v_eitm + 1;
            INSERT INTO [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, part_coe, cant_coe, impo_coe,
                    alma_rgt, eexi_rgt, item_coe_rela)
                VALUES (p_crgt, v_eitm, v_arti, NULL, v_cant * v_exis,
                       round(v_cant * v_prec * v_exis, 4), v_alma, p_eexp, v_item);
            IF v_ubic = 1 AND v_lugr IS NOT NULL THEN
                UPDATE [EXISTENC_PRIN] SET ubic_exi = v_lugr
                    WHERE alma_rgt = v_alma AND arti_rgt = v_arti AND eexi_rgt = p_eexp;
            END IF;
        END IF;

        IF v_traz IS NOT NULL THEN
            -- The lots come as a packet of their own inside the field.
            -- The packet's rows in one pass, each up to its "}".
            FOR v_trow IN SELECT pk.fila[1] FROM regexp_matches(v_traz, '[^}]*}', 'g')
                    WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP
                v_f := Pqt(0::smallint, v_trow); v_trow := Pqt(1::smallint, v_trow); v_tkey := v_f::integer;
                v_f := Pqt(0::smallint, v_trow); v_trow := Pqt(1::smallint, v_trow); v_tcod := Long_chk(v_f, 16, 'Lote');
                v_f := Pqt(0::smallint, v_trow); v_trow := Pqt(1::smallint, v_trow); v_tcan := v_f::numeric;
                IF v_tcod IS NOT NULL THEN
                    SELECT traz_rgt INTO v_tkey FROM [TRAZABIL_PRIN] WHERE arti_rgt = v_arti AND traz_trz = v_tcod;
                    IF NOT FOUND THEN
                        INSERT INTO [TRAZABIL_PRIN] (arti_rgt, traz_trz, vige_trz, alta)
                            VALUES (v_arti, v_tcod, v_fcom, now()) RETURNING traz_rgt INTO v_tkey;
                    END IF;
                END IF;
                v_oitm := v_oitm + 1;
                INSERT INTO [COMPTRAZ_PRIN] (comp_rgt, item_coo, alma_rgt, arti_rgt, traz_rgt, cant_coo, item_coo_rela)
                    VALUES (p_crgt, v_oitm, v_alma, v_arti, v_tkey, v_tcan * v_exis, v_item);
            END LOOP;
        END IF;

        IF p_aprc = 1 THEN
            SELECT d.list_rgt, i.mone_coi, coalesce(i.desc_coi_porc, 0) INTO v_list, v_mone, v_desc
                FROM [COMPROBA_DETA] d JOIN [COMPROBA_IMPO] i ON i.comp_rgt = d.comp_rgt
                WHERE d.comp_rgt = p_crgt;
            SELECT arti_art INTO v_aart FROM [ARTICULO_PRIN] WHERE arti_rgt = v_arti;
            v_neto := round(v_prec * (1 - coalesce(v_boni, 0) / 100) * (1 - v_desc / 100), 4);
            PERFORM LISTPREC_ACTU('P', v_list, v_aart, v_mone, v_neto, 0, 0, v_fcom, v_usua);
        END IF;
    END LOOP;
    RETURN 0;
END
$body$;
