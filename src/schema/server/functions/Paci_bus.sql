-- The patient of the patient fields: the one with exactly the number typed, or else the first in
-- name order whose name begins with the text (a % or _ in it is itself, not a wildcard). No row
-- when there is none. Nomb_bus is 1 when the patient was found by the name.
-- Kept on the server, one call for both reads. Every statement is planned for the text it gets:
-- the name's pattern index serves only a plan made for the text (a plan kept for any text would
-- read every name).
CREATE FUNCTION Paci_bus(p_typed text)
RETURNS TABLE (Paci_pac varchar, Nomb_pac varchar, Nomb_bus smallint, Anul timestamp, Fech_pac_baja timestamp,
               Avis_bus boolean)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
    v_rgt integer;
BEGIN
    SELECT p.paci_rgt, p.paci_pac, p.nomb_pac, 0, p.anul, p.fech_pac_baja
      INTO v_rgt, Paci_pac, Nomb_pac, Nomb_bus, Anul, Fech_pac_baja
      FROM [PACIENTE_PRIN] p
     WHERE p.paci_pac = p_typed
     LIMIT 1;
    IF NOT FOUND THEN
        -- Only the names that begin with the text are sorted, never the whole table in name order.
        SELECT p.paci_rgt, p.paci_pac, p.nomb_pac, 1, p.anul, p.fech_pac_baja
          INTO v_rgt, Paci_pac, Nomb_pac, Nomb_bus, Anul, Fech_pac_baja
          FROM (SELECT * FROM [PACIENTE_PRIN] q
                 WHERE q.nomb_pac LIKE replace(replace(replace(p_typed, '\', '\\'), '%', '\%'), '_', '\_') || '%'
                       ESCAPE '\'
                OFFSET 0) p
         ORDER BY p.nomb_pac
         LIMIT 1;
        IF v_rgt IS NULL THEN
            RETURN;
        END IF;
    END IF;
    Avis_bus := EXISTS (SELECT 1 FROM [PACIENTE_AVIS] a WHERE a.paci_rgt = v_rgt);
    RETURN NEXT;
END
$$;
