-- Writes a document's article lines from one row packet, with each line's relation to a line
-- of a related document or of a voucher, its stock and trace movements, a new loose article
-- when the line has none, and on request its net price in the document's price list. Item
-- numbers continue after the lines the document already has.
CREATE FUNCTION COMPARTI_ACTU(p_crgt integer, p_eexp integer, p_aprc smallint, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_fcom timestamp; v_pend smallint; v_dife smallint; v_eart integer; v_sucu varchar;
    v_usua integer; v_exis smallint; v_ubic smallint; v_tcom integer; v_f text;
    v_item integer; v_trow text;
    v_tkey integer; v_tcod varchar; v_tcan numeric(14,4); v_list integer; v_mone varchar;
    v_desc numeric(6,2); v_neto numeric(14,4); v_aart varchar; v_eitm integer; v_oitm integer;
    v_lcnt integer; v_base numeric; v_etrg integer; v_earea varchar; v_eusu varchar;
    -- The packet's lines, and the new loose article of each line of text by the line's place.
    v_filas COMPARTI_FILA[]; v_loose integer[] := '{}';
    v_pasos COMPARTI_PASO[]; v_paso COMPARTI_PASO;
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
    -- The packet's rows read once, each up to its "}", and every field as the packet reader
    -- would give it: only a field that carries an escape goes through the reader. The fields are
    -- typed and checked against their columns row by row in packet order, a row the type skips
    -- for its zero quantity too.
    WITH r AS MATERIALIZED (
        SELECT pk.orden::integer AS orden, f.v
            FROM regexp_matches(Pqt_ent(p_entr, 'Artículos'), '[^}]*}', 'g') WITH ORDINALITY AS pk(fila, orden)
            CROSS JOIN LATERAL (SELECT ARRAY(
                SELECT CASE WHEN u.f = '' OR upper(u.f) = 'NULL' THEN NULL
                            WHEN strpos(u.f, '%') > 0 THEN Pqt(0::smallint, '{' || u.f || '}') ELSE u.f END
                    FROM unnest(string_to_array(left(substr(pk.fila[1], strpos(pk.fila[1], '{') + 1), -1), '|'))
                         WITH ORDINALITY AS u(f, n)
                    ORDER BY u.n) AS v) f
            ORDER BY pk.orden),
    l AS MATERIALIZED (
        SELECT ROW(r.orden, r.v[1]::integer, Long_chk(r.v[2], 128, 'Descripción'),
                   r.v[3]::numeric(14,4), r.v[4]::numeric(14,4), r.v[5]::numeric(6,2),
                   date_trunc('second', Fech_txt(r.v[6], 'fech_coa'))::timestamp,
                   Long_chk(r.v[7], 8, 'Identificad.'), Long_chk(r.v[8], 32, 'Observaciones'),
                   Long_chk(r.v[9], 10, 'Cuenta'), Long_chk(r.v[10], 4, 'Ctro Cnt.'),
                   Long_chk(rtrim(r.v[11]), 4, 'Cat. Imp.'),
                   Long_chk(r.v[12], 20, 'Compr. Relacionado'), r.v[13]::smallint,
                   Long_chk(r.v[14], 11, 'Voucher'), r.v[15]::smallint,
                   r.v[16]::integer, Long_chk(r.v[17], 16, 'Ubicac.'), r.v[18],
                   r.v[19]::numeric(14,4))::COMPARTI_FILA AS f
            FROM r ORDER BY r.orden)
    SELECT array_agg(l.f ORDER BY (l.f).orden) INTO v_filas FROM l;

    -- The loose articles of the packet's lines of text without article, made together before
    -- the lines: numbered on in the lines' order, each with its detail, accounting and observation
    -- rows, as ARTICULO_ACTU makes one. One by one they were most of a document's time under the
    -- save lock.
    SELECT count(*) INTO v_lcnt
        FROM unnest(v_filas) l
        WHERE l.arti IS NULL AND l.nomb IS NOT NULL
          AND NOT (coalesce(v_dife, 0) <> 0 AND coalesce(l.cant, 0) = 0);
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
            SELECT l.orden AS o, l.nomb,
                   CASE WHEN extract(year FROM l.fech) < 1962 THEN NULL ELSE l.fech END AS fech,
                   lpad((v_base + row_number() OVER (ORDER BY l.orden))::text, 20, '0') AS code,
                   row_number() OVER (ORDER BY l.orden) AS k
                FROM unnest(v_filas) l
                WHERE l.arti IS NULL AND l.nomb IS NOT NULL
                  AND NOT (coalesce(v_dife, 0) <> 0 AND coalesce(l.cant, 0) = 0)),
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
        SELECT array_agg(x.arti_rgt ORDER BY g.o) INTO v_loose
            FROM generate_series(1, cardinality(v_filas)) AS g(o)
            LEFT JOIN (SELECT t.o, a.arti_rgt FROM a JOIN t ON t.code = a.arti_art) x ON x.o = g.o;
    END IF;

    -- The packet's lines in one statement: the codes looked up and the kept lines inserted,
    -- numbered on from the document's last item. Line by line, each of these statements ran under
    -- the save lock once per line. What a line needs beyond its own row (relations, stock, lots,
    -- price list) is gathered for the walk below.
    WITH l AS (SELECT * FROM unnest(v_filas)),
    -- A date before 1962 is none; a code the line leaves empty names nothing and is not looked up.
    n AS MATERIALIZED (
        SELECT l.orden, v_item + row_number() OVER (ORDER BY l.orden) AS item,
               CASE WHEN l.arti IS NULL AND l.nomb IS NOT NULL THEN v_loose[l.orden] ELSE l.arti END AS arti,
               l.cant, l.prec, l.boni,
               CASE WHEN extract(year FROM l.fech) < 1962 THEN NULL ELSE l.fech END AS fech,
               l.iden, l.obse,
               CASE WHEN l.cuen IS NOT NULL THEN
                   (SELECT x.cuen_rgt FROM [CUENTAS_PRIN] x WHERE x.cuen_cta = l.cuen LIMIT 1) END AS cuen_rgt,
               CASE WHEN l.ccnt IS NOT NULL THEN
                   (SELECT x.ccnt_rgt FROM [CENTCONT_PRIN] x WHERE x.ccnt_ccn = l.ccnt LIMIT 1) END AS ccnt_rgt,
               CASE WHEN l.ctim IS NOT NULL THEN
                   (SELECT x.ctim_rgt FROM [CATEIMPO_PRIN] x WHERE x.ctim_cti = l.ctim LIMIT 1) END AS ctim_rgt,
               CASE WHEN l.rcom IS NOT NULL THEN
                   (SELECT x.comp_rgt FROM [COMPROBA_PRIN] x WHERE x.sucu_com = v_sucu AND x.comp_com = l.rcom
                        LIMIT 1) END AS rcom_rgt,
               l.ritm,
               CASE WHEN l.vouc IS NOT NULL THEN
                   (SELECT x.vouc_rgt FROM [VOUCHERS_PRIN] x WHERE x.vouc_vou = l.vouc LIMIT 1) END AS vouc_rgt,
               l.vitm, l.alma, l.lugr, l.traz, l.cost
            FROM l
            WHERE NOT (coalesce(v_dife, 0) <> 0 AND coalesce(l.cant, 0) = 0)),
    ins AS (
        INSERT INTO [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, boni_coa,
                impo_coa, pend_coa, fech_coa, cuen_rgt, ccnt_rgt, ctim_rgt, eart_rgt, iden_coa, obse_coa, cost_coa)
            SELECT p_crgt, n.item, n.arti, n.cant, n.prec, n.boni, round(n.cant * n.prec, 4),
                   n.cant * coalesce(v_pend, 0), n.fech, n.cuen_rgt, n.ccnt_rgt, n.ctim_rgt, v_eart,
                   n.iden, n.obse, n.cost
                FROM n ORDER BY n.orden)
    SELECT array_agg(ROW(n.item, n.arti, n.cant, n.prec, n.boni, n.rcom_rgt, n.ritm, n.vouc_rgt, n.vitm,
                         n.alma, n.lugr, n.traz)::COMPARTI_PASO ORDER BY n.orden)
        INTO v_pasos
        FROM n
        WHERE n.rcom_rgt IS NOT NULL OR n.vouc_rgt IS NOT NULL OR n.traz IS NOT NULL OR p_aprc = 1
           OR (n.alma IS NOT NULL AND p_eexp IS NOT NULL AND v_exis <> 0);

    -- The lines that need more than their row, in packet order.
    FOREACH v_paso IN ARRAY coalesce(v_pasos, '{}') LOOP
        IF v_paso.rcom_rgt IS NOT NULL THEN
            INSERT INTO [COMPRELA_ARTI] (comp_rgt, item_col, comp_rgt_rela, item_col_rela)
                VALUES (p_crgt, v_paso.item, v_paso.rcom_rgt, v_paso.ritm);
        END IF;
        IF v_paso.vouc_rgt IS NOT NULL THEN
            INSERT INTO [COMPVOUC_ARTI] (comp_rgt, item_cok, vouc_rgt, item_cok_vouc)
                VALUES (p_crgt, v_paso.item, v_paso.vouc_rgt, v_paso.vitm);
        END IF;

        IF v_paso.alma IS NOT NULL AND p_eexp IS NOT NULL AND v_exis <> 0 THEN
            v_eitm := v_eitm + 1;
            INSERT INTO [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, part_coe, cant_coe, impo_coe,
                    alma_rgt, eexi_rgt, item_coe_rela)
                VALUES (p_crgt, v_eitm, v_paso.arti, NULL, v_paso.cant * v_exis,
                       round(v_paso.cant * v_paso.prec * v_exis, 4), v_paso.alma, p_eexp, v_paso.item);
            IF v_ubic = 1 AND v_paso.lugr IS NOT NULL THEN
                UPDATE [EXISTENC_PRIN] SET ubic_exi = v_paso.lugr
                    WHERE alma_rgt = v_paso.alma AND arti_rgt = v_paso.arti AND eexi_rgt = p_eexp;
            END IF;
        END IF;

        IF v_paso.traz IS NOT NULL THEN
            -- The lots come as a packet of their own inside the field.
            -- The packet's rows in one pass, each up to its "}".
            FOR v_trow IN SELECT pk.fila[1] FROM regexp_matches(v_paso.traz, '[^}]*}', 'g')
                    WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP
                v_f := Pqt(0::smallint, v_trow); v_trow := Pqt(1::smallint, v_trow); v_tkey := v_f::integer;
                v_f := Pqt(0::smallint, v_trow); v_trow := Pqt(1::smallint, v_trow); v_tcod := Long_chk(v_f, 16, 'Lote');
                v_f := Pqt(0::smallint, v_trow); v_trow := Pqt(1::smallint, v_trow); v_tcan := v_f::numeric;
                IF v_tcod IS NOT NULL THEN
                    SELECT traz_rgt INTO v_tkey FROM [TRAZABIL_PRIN] WHERE arti_rgt = v_paso.arti AND traz_trz = v_tcod;
                    IF NOT FOUND THEN
                        INSERT INTO [TRAZABIL_PRIN] (arti_rgt, traz_trz, vige_trz, alta)
                            VALUES (v_paso.arti, v_tcod, v_fcom, now()) RETURNING traz_rgt INTO v_tkey;
                    END IF;
                END IF;
                v_oitm := v_oitm + 1;
                INSERT INTO [COMPTRAZ_PRIN] (comp_rgt, item_coo, alma_rgt, arti_rgt, traz_rgt, cant_coo, item_coo_rela)
                    VALUES (p_crgt, v_oitm, v_paso.alma, v_paso.arti, v_tkey, v_tcan * v_exis, v_paso.item);
            END LOOP;
        END IF;

        IF p_aprc = 1 THEN
            SELECT d.list_rgt, i.mone_coi, coalesce(i.desc_coi_porc, 0) INTO v_list, v_mone, v_desc
                FROM [COMPROBA_DETA] d JOIN [COMPROBA_IMPO] i ON i.comp_rgt = d.comp_rgt
                WHERE d.comp_rgt = p_crgt;
            SELECT arti_art INTO v_aart FROM [ARTICULO_PRIN] WHERE arti_rgt = v_paso.arti;
            v_neto := round(v_paso.prec * (1 - coalesce(v_paso.boni, 0) / 100) * (1 - v_desc / 100), 4);
            PERFORM LISTPREC_ACTU('P', v_list, v_aart, v_mone, v_neto, 0, 0, v_fcom, v_usua);
        END IF;
    END LOOP;
    RETURN 0;
END
$body$;
