-- Cancels or restores ("Anular", a toggle) or deletes ("Eliminar") a warehouse by its code and
-- returns '' when done, or the first table whose rows still name the warehouse, in which case
-- nothing changes. Its allowed users and its locations go with it.
CREATE FUNCTION BORRE_ALMACENE(p_acci varchar, p_alma varchar)
RETURNS TABLE (resu_brr varchar) LANGUAGE plpgsql AS $body$
DECLARE
    v_alma integer;
    v_resu varchar := '';
BEGIN
    SELECT a.alma_rgt INTO v_alma FROM [ALMACENE_PRIN] a WHERE a.alma_alm = p_alma;
    IF v_alma IS NOT NULL AND p_acci = 'Anular' THEN
        UPDATE [ALMACENE_PRIN] SET anul = CASE WHEN anul IS NULL THEN now() END WHERE alma_rgt = v_alma;
    ELSIF v_alma IS NOT NULL AND p_acci = 'Eliminar' THEN
        IF EXISTS (SELECT 1 FROM [COMPEXIS_PRIN] WHERE alma_rgt = v_alma) THEN
            v_resu := 'COMPEXIS_PRIN';
        ELSIF EXISTS (SELECT 1 FROM [EXISTENC_PRIN] WHERE alma_rgt = v_alma) THEN
            v_resu := 'EXISTENC_PRIN';
        ELSIF EXISTS (SELECT 1 FROM [EXISTENC_TRAZ] WHERE alma_rgt = v_alma) THEN
            v_resu := 'EXISTENC_TRAZ';
        ELSIF EXISTS (SELECT 1 FROM [COMPTRAZ_PRIN] WHERE alma_rgt = v_alma) THEN
            v_resu := 'COMPTRAZ_PRIN';
        ELSIF EXISTS (SELECT 1 FROM [COMPROBA_DETA] WHERE alma_rgt_prin = v_alma OR alma_rgt_secu = v_alma) THEN
            v_resu := 'COMPROBA_DETA';
        ELSIF EXISTS (SELECT 1 FROM [TIPOCOMP_EXIS] WHERE alma_rgt_prin = v_alma OR alma_rgt_secu = v_alma) THEN
            v_resu := 'TIPOCOMP_EXIS';
        ELSIF EXISTS (SELECT 1 FROM [ENTIDADE_DETA] WHERE alma_rgt = v_alma) THEN
            v_resu := 'ENTIDADE_DETA';
        ELSIF EXISTS (SELECT 1 FROM [PUNTVENT_PRIN] WHERE alma_rgt = v_alma) THEN
            v_resu := 'PUNTVENT_PRIN';
        ELSIF EXISTS (SELECT 1 FROM [PARAMETR_PRIN] WHERE alma_rgt = v_alma) THEN
            v_resu := 'PARAMETR_PRIN';
        ELSE
            DELETE FROM [ALMACENE_USUA] WHERE alma_rgt = v_alma;
            DELETE FROM [ALMACENE_UBIC] WHERE alma_rgt = v_alma;
            DELETE FROM [ALMACENE_PRIN] WHERE alma_rgt = v_alma;
        END IF;
    END IF;
    resu_brr := v_resu;
    RETURN NEXT;
END
$body$;
