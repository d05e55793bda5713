-- A document's print settings ("I") and the number of rows of each of its parts ("I" when it
-- is printed, "C"), with the entity's current-account balance in the branch when copies are
-- printed. Columns not computed are Null.
CREATE FUNCTION ConsultaComprobante(p_comp integer, p_rrgt integer, p_acti varchar)
RETURNS TABLE (sali_tcd smallint, copi_tcd smallint, reng_tcd smallint, xlts_tcd smallint,
               deta_pln smallint, impr_tcd varchar, arti_cnt smallint, valo_cnt smallint,
               rela_cnt smallint, vouc_cnt smallint, apli_cnt smallint, venc_cnt smallint,
               impu_cnt smallint, cara_cnt smallint, auto_cnt smallint, ccte_cnt numeric)
LANGUAGE plpgsql AS $body$
DECLARE
    v_acti varchar := left(p_acti, 1);
    v_sucu varchar; v_enti integer; v_loca varchar;
BEGIN
    IF v_acti = 'I' THEN
        SELECT coalesce(d.sali_tcd, 0), coalesce(d.copi_tcd, 0), d.reng_tcd,
               CASE WHEN d.xlts_tcd IS NOT NULL THEN 1 ELSE 0 END,
               CASE WHEN p.deta_pln IS NOT NULL THEN 1 ELSE 0 END,
               d.impr_tcd, c.sucu_com, c.enti_rgt
            INTO sali_tcd, copi_tcd, reng_tcd, xlts_tcd, deta_pln, impr_tcd, v_sucu, v_enti
            FROM [COMPROBA_PRIN] c
            JOIN [TIPOCOMP_DETA] d ON d.tcom_rgt = c.tcom_rgt
            LEFT JOIN [PLANTILL_PRIN] p ON p.plnt_rgt = d.plnt_rgt
            LEFT JOIN [COMPROBA_DETA] cd ON cd.comp_rgt = c.comp_rgt
            WHERE c.comp_rgt = p_comp
              AND (coalesce(d.auto_tcd_impr, 0) = 0 OR cd.auto_cod_usua IS NOT NULL);
        sali_tcd := coalesce(sali_tcd, 0);
        copi_tcd := coalesce(copi_tcd, 0);
    END IF;

    IF v_acti = 'C' OR (v_acti = 'I' AND sali_tcd > 0 AND copi_tcd > 0) THEN
        IF copi_tcd > 0 THEN
            -- The environment's own currency counts as it stands, whatever its code. A document
            -- in another currency counts as every account view converts it: its due items, each
            -- converted and rounded, or its total when it has none; a document without a rate
            -- counts nothing.
            SELECT coalesce(rtrim(p.mone_par), 'P') INTO v_loca FROM [PARAMETR_PRIN] p WHERE p.usua_rgt = 0 LIMIT 1;
            v_loca := coalesce(v_loca, 'P');
            SELECT coalesce(sum(coalesce(CASE WHEN x.tasa <> 1 THEN x.cuotas END,
                                         round(x.tota_coi * x.ccte_tcm * x.tasa, 2))), 0)
                INTO ccte_cnt
                FROM (SELECT i.tota_coi, t.ccte_tcm, r.tasa,
                             (SELECT sum(round(v.impo_coc * t.ccte_tcm * r.tasa, 2)) FROM [COMPVENC_PRIN] v
                                 WHERE v.comp_rgt = c.comp_rgt) AS cuotas
                        FROM [COMPROBA_PRIN] c
                        JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
                        JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
                        CROSS JOIN LATERAL (SELECT CASE WHEN coalesce(rtrim(i.mone_coi), '') IN ('', v_loca) THEN 1
                                                        ELSE coalesce(i.pari_coi, 0) END AS tasa) r
                        WHERE c.enti_rgt = v_enti AND c.sucu_com = v_sucu AND c.anul IS NULL
                          AND coalesce(t.ccte_tcm, 0) <> 0) x;
        END IF;
        arti_cnt := (SELECT count(*) FROM [COMPARTI_PRIN] WHERE comp_rgt = p_comp);
        valo_cnt := (SELECT count(*) FROM [COMPVALO_PRIN] WHERE comp_rgt IN (p_comp, p_rrgt));
        rela_cnt := (SELECT count(*) FROM [COMPRELA_PRIN] WHERE comp_rgt = p_comp);
        vouc_cnt := (SELECT count(*) FROM [COMPVOUC_PRIN] WHERE comp_rgt = p_comp);
        apli_cnt := (SELECT count(*) FROM [COMPRELA_VENC] WHERE comp_rgt IN (p_comp, p_rrgt));
        venc_cnt := (SELECT count(*) FROM [COMPVENC_PRIN] WHERE comp_rgt = p_comp);
        impu_cnt := (SELECT count(*) FROM [COMPROBA_IMPU] WHERE comp_rgt = p_comp);
        cara_cnt := (SELECT count(*) FROM [COMPROBA_CARA] WHERE comp_rgt = p_comp);
        auto_cnt := (SELECT count(*) FROM [COMPROBA_AUTO] WHERE comp_rgt = p_comp);
    END IF;
    RETURN NEXT;
END
$body$;
