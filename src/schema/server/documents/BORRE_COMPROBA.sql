-- Cancels ("Anular"), deletes ("Eliminar") or clears for a re-save ("Abrir") a document with
-- every part of it, and returns the outcome text. A refusal changes nothing and lists its
-- reasons. "Abrir" clears the parts whatever the relations say but keeps the header row, so that
-- the document keeps its key for the relations and applications that point at it; it is refused
-- when a value the document moved has moved since, which its lines written again would undo.
CREATE FUNCTION BORRE_COMPROBA(p_acci varchar, p_regi integer)
RETURNS TABLE (resu_brr varchar) LANGUAGE plpgsql AS $body$
DECLARE
    v_pasa boolean := true;
    v_resu varchar := '';
    v_asie integer;
    v_anul timestamp;
    v_otro varchar;
BEGIN
    SELECT asie_rgt, anul INTO v_asie, v_anul FROM [COMPROBA_PRIN] WHERE comp_rgt = p_regi;
    IF v_anul IS NOT NULL THEN
        v_pasa := false;
        v_resu := v_resu || 'YA ANULADO, ';
    END IF;
    -- The reasons name the document that holds this one: an application document by the
    -- collection or payment it belongs to.
    SELECT rtrim(c.tcom_com) || ' ' || coalesce(nullif(rtrim(c.punt_com), '') || '-', '') || rtrim(c.nume_com)
        INTO v_otro
        FROM [COMPRELA_PRIN] r LEFT JOIN [COMPROBA_PRIN] c ON c.comp_rgt = r.comp_rgt
        WHERE r.comp_rgt_rela = p_regi ORDER BY r.comp_rgt LIMIT 1;
    IF FOUND THEN
        v_pasa := false;
        v_resu := v_resu || 'RELACIONADO CON COMPROBANTE ' || coalesce(v_otro, '') || ', ';
    END IF;
    SELECT rtrim(c.tcom_com) || ' ' || coalesce(nullif(rtrim(c.punt_com), '') || '-', '') || rtrim(c.nume_com)
        INTO v_otro
        FROM [COMPRELA_VENC] a
        LEFT JOIN [COMPROBA_DETA] d ON d.comp_rgt_rela = a.comp_rgt AND d.comp_rgt <> p_regi
        LEFT JOIN [COMPROBA_PRIN] c ON c.comp_rgt = coalesce(d.comp_rgt, a.comp_rgt)
        WHERE a.comp_rgt_rela = p_regi AND a.comp_rgt <> p_regi ORDER BY a.comp_rgt LIMIT 1;
    IF FOUND THEN
        v_pasa := false;
        v_resu := v_resu || 'APLICADO EN ' || coalesce(v_otro, '') || ', ';
    END IF;

    IF p_acci = 'Abrir' AND ValorPosterior(p_regi) THEN
        resu_brr := 'Al Menos Un Valor Posee Movimiento Posterior !!';
        RETURN NEXT;
        RETURN;
    END IF;

    IF (p_acci IN ('Anular', 'Eliminar') AND v_pasa) OR p_acci = 'Abrir' THEN
        IF v_asie IS NOT NULL AND EXISTS (SELECT 1 FROM [ASIENTOS_PRIN] WHERE asie_rgt = v_asie AND anul IS NULL) THEN
            -- The lines go first, while the entry is still grouped into its summary entry, so
            -- that their delete trigger takes their amounts out of it; the cancellation then
            -- removes the grouping.
            DELETE FROM [ASIENTOS_CUEN] WHERE asie_rgt = v_asie;
            UPDATE [ASIENTOS_PRIN] SET anul = now() WHERE asie_rgt = v_asie AND anul IS NULL;
        END IF;

        UPDATE [FIDELIZA_PRIN] f SET punt_fid = coalesce(f.punt_fid, 0) - coalesce(i.punt_coi, 0)
            FROM [COMPROBA_DETA] d LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = d.comp_rgt
            WHERE d.comp_rgt = p_regi AND f.fide_rgt = d.fide_rgt AND coalesce(i.punt_coi, 0) <> 0;

        DELETE FROM [COMPVOUC_ARTI] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPVOUC_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPRELA_VENC] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPRELA_ARTI] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPRELA_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPMRP1_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPTRAZ_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPEXIS_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPARTI_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPVENC_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPVENC_NOTA] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPVALO_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPCAJA_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPTARE_PRIN] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_IMAG] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_DETA] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_IMPU] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_IMPO] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_MRP1] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_ORDE] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_ESTA] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_CARA] WHERE comp_rgt = p_regi;
        DELETE FROM [COMPROBA_AUTO] WHERE comp_rgt = p_regi;
    END IF;

    IF p_acci = 'Anular' AND v_pasa THEN
        UPDATE [COMPROBA_PRIN] SET anul = now() WHERE comp_rgt = p_regi;
        v_resu := 'ANULACIÓN EXITOSA';
    ELSIF p_acci = 'Eliminar' AND v_pasa THEN
        DELETE FROM [COMPROBA_PRIN] WHERE comp_rgt = p_regi;
        v_resu := 'ELIMINACIÓN EXITOSA';
    ELSIF p_acci = 'Abrir' THEN
        v_resu := 'ELIMINACIÓN EXITOSA';
    END IF;

    resu_brr := v_resu;
    RETURN NEXT;
END
$body$;
