-- Audit rows: with auditing on (audi_par of the general parameters row), one AUDITORI_PRIN row
-- per auditor of the user. Returns the key of the last row written; 0 when none.
CREATE FUNCTION Auditoria(p_usua integer, p_fech timestamp, p_rele smallint, p_deta varchar)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_audi integer := 0;
    v_fila record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM [PARAMETR_PRIN] p WHERE p.usua_rgt = 0 AND p.audi_par = 1) THEN
        RETURN 0;
    END IF;
    FOR v_fila IN
        SELECT a.usua_rgt FROM [USUARIOS_AUDI] a WHERE a.usua_rgt_audi = p_usua ORDER BY a.usua_rgt
    LOOP
        INSERT INTO [AUDITORI_PRIN] (usua_rgt, usua_rgt_audi, fech_aud, rele_aud, deta_aud)
        VALUES (p_usua, v_fila.usua_rgt, p_fech, p_rele, left(p_deta, 2000))
        RETURNING audi_rgt INTO v_audi;
    END LOOP;
    RETURN v_audi;
END
$$;
