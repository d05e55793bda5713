-- Writes a document's article lines from one row packet, with each line's relation to a line
-- of a related document or of a voucher, its stock and trace movements, a new loose article
-- when the line has none, and on request its net price in the document's price list. Item
-- numbers continue after the lines the document already has.
CREATE FUNCTION COMPARTI_ACTU(p_crgt integer, p_eexp integer, p_aprc smallint, p_entr text)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_fcom timestamp; v_pend smallint; v_dife smallint; v_eart integer; v_sucu varchar;
    v_usua integer; v_exis smallint; v_ubic smallint; v_tcom integer; v_f text;
    v_arti integer; v_cant numeric(14,4); v_prec numeric(14,4); v_boni numeric(6,2);
    v_ritm smallint; v_vitm smallint; v_alma integer; v_lugr varchar; v_traz text;
    v_rcom_rgt integer; v_vouc_rgt integer; v_item integer; v_trow text;
    v_tkey integer; v_tcod varchar; v_tcan numeric(14,4); v_list integer; v_mone varchar;
    v_desc numeric(6,2); v_neto numeric(14,4); v_aart varchar; v_eitm integer; v_oitm integer;
    v_lord integer[]; v_lnom varchar[]; v_lfec timestamp[]; v_lcnt integer;
    v_base numeric; v_etrg integer; v_earea varchar; v_eusu varchar; v_loose integer[] := '{}';
    v_i integer; v_xitm integer[]; v_xart integer[]; v_xcan numeric[]; v_xpre numeric[]; v_xbon numeric[];
    v_xrco integer[]; v_xrit smallint[]; v_xvou integer[]; v_xvit smallint[]; v_xalm integer[];
    v_xlug varchar[]; v_xtra text[];
    v_pord integer[]; v_part integer[]; v_pnom varchar[]; v_pcan numeric[]; v_ppre numeric[];
    v_pbon numeric[]; v_pfec timestamp[]; v_pide varchar[]; v_pobs varchar[]; v_pcue varchar[];
    v_pccn varchar[]; v_pcti varchar[]; v_prco varchar[]; v_prit smallint[]; v_pvou varchar[];
    v_pvit smallint[]; v_palm integer[]; v_plug varchar[]; v_ptra text[];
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
            FROM regexp_matches(coalesce(p_entr, ''), '[^}]*}', 'g') WITH ORDINALITY AS pk(fila, orden)
            CROSS JOIN LATERAL (SELECT ARRAY(
                SELECT CASE WHEN u.f = '' OR upper(u.f) = 'NULL' THEN NULL
                            WHEN strpos(u.f, '%') > 0 THEN Pqt(0::smallint, '{' || u.f || '}') ELSE u.f END
                    FROM unnest(string_to_array(left(substr(pk.fila[1], strpos(pk.fila[1], '{') + 1), -1), '|'))
                         WITH ORDINALITY AS u(f, n)
                    ORDER BY u.n) AS v) f
            ORDER BY pk.orden),
    l AS MATERIALIZED (
        SELECT r.orden, r.v[1]::integer AS arti, Long_chk(r.v[2], 128, 'Descripción')::varchar AS nomb,
               r.v[3]::numeric(14,4) AS cant, r.v[4]::numeric(14,4) AS prec, r.v[5]::numeric(6,2) AS boni,
               date_trunc('second', Fech_txt(r.v[6], 'fech_coa'))::timestamp AS fech,
               Long_chk(r.v[7], 8, 'Identificad.')::varchar AS iden,
               Long_chk(r.v[8], 32, 'Observaciones')::varchar AS obse,
               Long_chk(r.v[9], 10, 'Cuenta')::varchar AS cuen,
               Long_chk(r.v[10], 4, 'Ctro Cnt.')::varchar AS ccnt,
               Long_chk(rtrim(r.v[11]), 4, 'Cat. Imp.')::varchar AS ctim,
               Long_chk(r.v[12], 20, 'Compr. Relacionado')::varchar AS rcom, r.v[13]::smallint AS ritm,
               Long_chk(r.v[14], 11, 'Voucher')::varchar AS vouc, r.v[15]::smallint AS vitm,
               r.v[16]::integer AS alma, Long_chk(r.v[17], 16, 'Ubicac.')::varchar AS lugr, r.v[18] AS traz
            FROM r ORDER BY r.orden)
    SELECT array_agg(l.orden ORDER BY l.orden), array_agg(l.arti ORDER BY l.orden),
           array_agg(l.nomb ORDER BY l.orden), array_agg(l.cant ORDER BY l.orden),
           array_agg(l.prec ORDER BY l.orden), array_agg(l.boni ORDER BY l.orden),
           array_agg(l.fech ORDER BY l.orden), array_agg(l.iden ORDER BY l.orden),
           array_agg(l.obse ORDER BY l.orden), array_agg(l.cuen ORDER BY l.orden),
           array_agg(l.ccnt ORDER BY l.orden), array_agg(l.ctim ORDER BY l.orden),
           array_agg(l.rcom ORDER BY l.orden), array_agg(l.ritm ORDER BY l.orden),
           array_agg(l.vouc ORDER BY l.orden), array_agg(l.vitm ORDER BY l.orden),
           array_agg(l.alma ORDER BY l.orden), array_agg(l.lugr ORDER BY l.orden),
           array_agg(l.traz ORDER BY l.orden)
        INTO v_pord, v_part, v_pnom, v_pcan, v_ppre, v_pbon, v_pfec, v_pide, v_pobs, v_pcue, v_pccn,
             v_pcti, v_prco, v_prit, v_pvou, v_pvit, v_palm, v_plug, v_ptra
        FROM l;

    -- The loose articles of the packet's lines of text without article, made together before
    -- the lines: numbered on in the lines' order, each with its detail, accounting and observation
    -- rows, as ARTICULO_ACTU makes one. One by one they were most of a document's time under the
    -- save lock.
    SELECT array_agg(l.orden ORDER BY l.orden), array_agg(l.nomb ORDER BY l.orden),
           array_agg(l.fech ORDER BY l.orden)
        INTO v_lord, v_lnom, v_lfec
        FROM unnest(v_pord, v_part, v_pnom, v_pcan, v_pfec) AS l(orden, arti, nomb, cant, fech)
        WHERE l.arti IS NULL AND l.nomb IS NOT NULL
          AND NOT (coalesce(v_dife, 0) <> 0 AND coalesce(l.cant, 0) = 0);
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

    -- The packet's lines in one statement: the codes looked up and the kept lines inserted,
    -- numbered on from the document's last item. Line by line, each of these statements ran under
    -- the save lock once per line. What a line needs beyond its own row (relations, stock, lots,
    -- price list) is gathered for the walk below.
    WITH l AS (
        SELECT * FROM unnest(v_pord, v_part, v_pnom, v_pcan, v_ppre, v_pbon, v_pfec, v_pide, v_pobs, v_pcue,
                             v_pccn, v_pcti, v_prco, v_prit, v_pvou, v_pvit, v_palm, v_plug, v_ptra)
            AS u(orden, arti, nomb, cant, prec, boni, fech, iden, obse, cuen, ccnt, ctim, rcom, ritm, vouc,
                 vitm, alma, lugr, traz)),
    -- A date before 1962 is none; a code the line leaves empty names nothing and is not looked up.
    n AS MATERIALIZED (
        SELECT l.orden, v_item + row_number() OVER (ORDER BY l.orden) AS item,
               CASE WHEN l.arti IS NULL AND l.nomb IS NOT NULL
                    THEN v_loose[array_position(v_lord, l.orden)] ELSE l.arti END AS arti,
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
               l.vitm, l.alma, l.lugr, l.traz
            FROM l
            WHERE NOT (coalesce(v_dife, 0) <> 0 AND coalesce(l.cant, 0) = 0)),
    ins AS (
        INSERT INTO [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, boni_coa,
                impo_coa, pend_coa, fech_coa, cuen_rgt, ccnt_rgt, ctim_rgt, eart_rgt, iden_coa, obse_coa)
            SELECT p_crgt, n.item, n.arti, n.cant, n.prec, n.boni, round(n.cant * n.prec, 4),
                   n.cant * coalesce(v_pend, 0), n.fech, n.cuen_rgt, n.ccnt_rgt, n.ctim_rgt, v_eart,
                   n.iden, n.obse
                FROM n ORDER BY n.orden)
    SELECT array_agg(n.item ORDER BY n.orden), array_agg(n.arti ORDER BY n.orden),
           array_agg(n.cant ORDER BY n.orden), array_agg(n.prec ORDER BY n.orden),
           array_agg(n.boni ORDER BY n.orden), array_agg(n.rcom_rgt ORDER BY n.orden),
           array_agg(n.ritm ORDER BY n.orden), array_agg(n.vouc_rgt ORDER BY n.orden),
           array_agg(n.vitm ORDER BY n.orden), array_agg(n.alma ORDER BY n.orden),
           array_agg(n.lugr ORDER BY n.orden), array_agg(n.traz ORDER BY n.orden)
        INTO v_xitm, v_xart, v_xcan, v_xpre, v_xbon, v_xrco, v_xrit, v_xvou, v_xvit, v_xalm, v_xlug, v_xtra
        FROM n
        WHERE n.rcom_rgt IS NOT NULL OR n.vouc_rgt IS NOT NULL OR n.traz IS NOT NULL OR p_aprc = 1
           OR (n.alma IS NOT NULL AND p_eexp IS NOT NULL AND v_exis <> 0);

    -- The lines that need more than their row, in packet order.
    FOR v_i IN 1 .. coalesce(cardinality(v_xitm), 0) LOOP
        v_item := v_xitm[v_i]; v_arti := v_xart[v_i]; v_cant := v_xcan[v_i]; v_prec := v_xpre[v_i];
        v_boni := v_xbon[v_i]; v_rcom_rgt := v_xrco[v_i]; v_ritm := v_xrit[v_i]; v_vouc_rgt := v_xvou[v_i];
        v_vitm := v_xvit[v_i]; v_alma := v_xalm[v_i]; v_lugr := v_xlug[v_i]; v_traz := v_xtra[v_i];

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
