-- Cancels or restores ("Anular", a toggle) or deletes ("Eliminar") an entity and returns the
-- outcome text. A deletion of an entity still in use changes nothing and lists the uses found.
CREATE FUNCTION BORRE_ENTIDADE(p_acci varchar, p_enti integer)
RETURNS TABLE (resu_brr varchar) LANGUAGE plpgsql AS $body$
DECLARE
    v_resu varchar := '';
    v_used boolean;
BEGIN
    IF p_acci = 'Anular' THEN
        IF EXISTS (SELECT 1 FROM [ENTIDADE_PRIN] WHERE enti_rgt = p_enti AND anul IS NULL) THEN
            UPDATE [ENTIDADE_PRIN] SET anul = now() WHERE enti_rgt = p_enti;
            v_resu := 'ANULACIÓN EXITOSA';
        ELSE
            UPDATE [ENTIDADE_PRIN] SET anul = NULL WHERE enti_rgt = p_enti;
            v_resu := 'DESANULACIÓN EXITOSA';
        END IF;
    ELSIF p_acci = 'Eliminar' THEN
        IF EXISTS (SELECT 1 FROM [COMPROBA_PRIN] WHERE enti_rgt = p_enti) THEN
            v_resu := v_resu || 'EXISTE EN COMPROBANTE, ';
        END IF;
        IF EXISTS (SELECT 1 FROM [COMPVALO_PRIN] WHERE enti_rgt_orig = p_enti OR enti_rgt_dest = p_enti) THEN
            v_resu := v_resu || 'EXISTE EN [COMPVALO_PRIN], ';
        END IF;
        IF EXISTS (SELECT 1 FROM [ENTIDADE_DETA] WHERE enti_rgt_agru = p_enti AND enti_rgt <> p_enti) THEN
            v_resu := v_resu || 'EXISTE COMO ENTIDAD AGRUPADORA, ';
        END IF;
        -- Work centres are not part of every environment.
        IF to_regclass('centtrab_deta') IS NOT NULL THEN
            EXECUTE 'SELECT EXISTS (SELECT 1 FROM centtrab_deta WHERE enti_rgt_sect = $1)'
                INTO v_used USING p_enti;
            IF v_used THEN
                v_resu := v_resu || 'EXISTE EN CENTRO DE TRABAJO, ';
            END IF;
        END IF;
        IF v_resu = '' THEN
            DELETE FROM [ENTIDADE_PRIN] WHERE enti_rgt = p_enti;
            v_resu := 'ELIMINACIÓN EXITOSA';
        END IF;
    END IF;
    resu_brr := v_resu;
    RETURN NEXT;
END
$body$;
