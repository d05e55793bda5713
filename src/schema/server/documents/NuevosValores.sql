-- Creates a value (or takes an existing one) and writes its detail; a value type that
-- generates a document gets that document with one due item for the value's amount. An existing
-- value keeps its occurrence count: its movements are counted by its lines alone. Returns the
-- value key.
CREATE FUNCTION NuevosValores(
    p_comp integer, p_tipo varchar, p_tent varchar, p_enti varchar, p_nume varchar,
    p_fech varchar, p_clea smallint, p_cuot smallint, p_mone varchar, p_pari numeric,
    p_impo numeric, p_obse varchar, p_iden varchar, p_emis varchar, p_movi varchar,
    p_caja integer, p_valo integer, p_usua integer)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_valo integer; v_tval integer; v_gcmp smallint; v_tcom varchar;
    v_sucu varchar; v_dten varchar; v_dent varchar; v_merc integer; v_cond integer; v_resp varchar;
    v_nume varchar; v_ncom integer; v_enti integer; v_pari numeric(10,6); v_fech timestamp;
    v_tent varchar := Long_chk(rtrim(p_tent), 3, 'Entidad');
    v_impo numeric(12,2) := round(p_impo, 2);
BEGIN
    v_fech := Fech_txt(p_fech, 'p_fech')::date;
    IF coalesce(p_valo, 0) = 0 THEN
        SELECT v.tval_rgt, v.gcmp_tvl, t.tcom_tcm INTO v_tval, v_gcmp, v_tcom
            FROM [TIPOVALO_PRIN] v LEFT JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = v.tcom_rgt
            WHERE v.tval_tvl = Long_chk(rtrim(p_tipo), 2, 'Tipo');
        INSERT INTO [VALORES_PRIN] (tval_rgt, nume_val, usua_rgt)
            VALUES (v_tval, Long_chk(p_nume, 10, 'Número'), p_usua) RETURNING valo_rgt INTO v_valo;
        -- The value's insert trigger adds the detail row.
        INSERT INTO [VALORES_DETA] (valo_rgt)
            SELECT v_valo WHERE NOT EXISTS (SELECT 1 FROM [VALORES_DETA] WHERE valo_rgt = v_valo);

        IF v_gcmp = 1 THEN
            SELECT c.sucu_com, e.tent_ent, e.enti_ent, c.merc_rgt, d.cond_rgt, d.resp_cod
                INTO v_sucu, v_dten, v_dent, v_merc, v_cond, v_resp
                FROM [COMPROBA_PRIN] c
                LEFT JOIN [COMPROBA_DETA] d ON d.comp_rgt = c.comp_rgt
                LEFT JOIN [ENTIDADE_PRIN] e ON e.enti_rgt = c.enti_rgt
                WHERE c.comp_rgt = p_comp;
            v_nume := lpad(coalesce(p_nume, ''), 8, '0');
            v_ncom := COMPROBA_ACTU('Nuevo', v_sucu, rtrim(v_tcom) || v_nume, v_tcom, NULL, v_nume,
                p_fech, v_dten, v_dent, NULL, NULL, NULL, NULL, v_merc, NULL, p_mone, p_pari,
                NULL, v_cond, NULL, NULL, NULL, v_resp, NULL, NULL, v_impo, NULL, NULL, v_impo,
                NULL, NULL, NULL, NULL, p_usua);
            PERFORM COMPVENC_ACTU(v_ncom, '{' || coalesce(v_impo::text, '') || '|'
                                          || coalesce(p_fech, '') || '|}');
            UPDATE [VALORES_DETA] SET comp_rgt = v_ncom WHERE valo_rgt = v_valo;
        END IF;
    ELSE
        v_valo := p_valo;
    END IF;

    IF p_caja IS NOT NULL THEN
        UPDATE [VALORES_PRIN] SET caja_rgt = p_caja WHERE valo_rgt = v_valo;
    END IF;

    SELECT enti_rgt INTO v_enti FROM [ENTIDADE_PRIN] WHERE tent_ent = v_tent AND enti_ent = Long_chk(p_enti, 5, 'Entidad');
    v_pari := round(p_pari, 6);
    IF v_tent = 'CUE' AND EXISTS (SELECT 1 FROM [ENTIDADE_DETA]
                                  WHERE enti_rgt = v_enti AND mone_end = Long_chk(p_mone, 1, 'Mon.')) THEN
        v_pari := 1;
    END IF;

    UPDATE [VALORES_DETA] SET fech_vad = v_fech,
            fech_vad_acre = v_fech + (coalesce(p_clea, 0) / 24) * interval '1 day',
            impo_vad = v_impo, pari_vad = v_pari, mone_vad = Long_chk(p_mone, 1, 'Mon.'), enti_rgt = v_enti,
            clea_vad = p_clea, cuot_vad = p_cuot, obse_vad = Long_chk(p_obse, 64, 'Observaciones'),
            iden_vad = Long_chk(p_iden, 32, 'Identific.'), emis_vad = Long_chk(p_emis, 13, 'Emisor')
        WHERE valo_rgt = v_valo;
    RETURN v_valo;
END
$body$;
