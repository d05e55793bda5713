-- The patient of the patient fields: the one with exactly the number typed, or else the first in
-- name order whose name begins with the text (a % or _ in it is itself, not a wildcard). No row
-- when there is none. Nomb_bus is 1 when the patient was found by the name.
-- Kept on the server, one call for both reads.
CREATE FUNCTION Paci_bus(p_typed text)
RETURNS TABLE (Paci_pac varchar, Nomb_pac varchar, Nomb_bus smallint, Anul timestamp, Fech_pac_baja timestamp,
               Avis_bus boolean)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_rgt integer;
    v_pattern text := replace(replace(replace(p_typed, '\', '\\'), '%', '\%'), '_', '\_') || '%';
    v_matches bigint;
    v_many boolean;
    v_last integer;
BEGIN
    SELECT p.paci_rgt, p.paci_pac, p.nomb_pac, 0, p.anul, p.fech_pac_baja
      INTO v_rgt, Paci_pac, Nomb_pac, Nomb_bus, Anul, Fech_pac_baja
      FROM [PACIENTE_PRIN] p
     WHERE p.paci_pac = p_typed
     LIMIT 1;
    IF NOT FOUND THEN
        -- Whether a hundred names or more begin with the text: the hundredth of them in the order
        -- of the name's pattern index, read from the index alone. The names that begin with it are
        -- those from the text up to the text with its last character's successor, in the byte order
        -- of that index (which is the order of the characters' codes): a range that a plan kept
        -- from call to call can use. A text without such a successor is planned for itself. The
        -- index is walked whatever number of names the server expects: unordered, a text it takes
        -- for a common one could be read by a table scan meant to stop at the hundredth name,
        -- which reads every patient when few have the name.
        v_last := ascii(right(p_typed, 1));
        IF v_last BETWEEN 1 AND 55294 OR v_last BETWEEN 57344 AND 1114110 THEN
            PERFORM 1 FROM [PACIENTE_PRIN] q
             WHERE q.nomb_pac::text ~>=~ p_typed AND q.nomb_pac::text ~<~ (left(p_typed, -1) || chr(v_last + 1))
             ORDER BY q.nomb_pac::text USING ~<~
            OFFSET 99 LIMIT 1;
            v_many := FOUND;
            IF NOT v_many THEN
                -- Fewer than a hundred: all of them, through that index, sorted.
                SELECT p.paci_rgt, p.paci_pac, p.nomb_pac, 1, p.anul, p.fech_pac_baja
                  INTO v_rgt, Paci_pac, Nomb_pac, Nomb_bus, Anul, Fech_pac_baja
                  FROM (SELECT * FROM [PACIENTE_PRIN] q
                         WHERE q.nomb_pac::text ~>=~ p_typed AND q.nomb_pac::text ~<~ (left(p_typed, -1) || chr(v_last + 1))
                         ORDER BY q.nomb_pac::text USING ~<~
                         LIMIT 100) p
                 ORDER BY p.nomb_pac
                 LIMIT 1;
            END IF;
        ELSE
            EXECUTE $q$
                SELECT count(*) FROM (SELECT 1 FROM [PACIENTE_PRIN] q WHERE q.nomb_pac LIKE $1 ESCAPE '\'
                                       ORDER BY q.nomb_pac::text USING ~<~ LIMIT 100) h $q$
               INTO v_matches
              USING v_pattern;
            v_many := v_matches >= 100;
            IF NOT v_many THEN
                EXECUTE $q$
                    SELECT p.paci_rgt, p.paci_pac, p.nomb_pac, 1, p.anul, p.fech_pac_baja
                      FROM (SELECT * FROM [PACIENTE_PRIN] q WHERE q.nomb_pac LIKE $1 ESCAPE '\'
                             ORDER BY q.nomb_pac::text USING ~<~ LIMIT 100) p
                     ORDER BY p.nomb_pac
                     LIMIT 1 $q$
                   INTO v_rgt, Paci_pac, Nomb_pac, Nomb_bus, Anul, Fech_pac_baja
                  USING v_pattern;
            END IF;
        END IF;
        IF v_many THEN
            -- More begin with it: every name that begins with the text sorts at or after the text,
            -- so the first of them is the first the name index gives from there on, whatever
            -- their number. The pattern is a filter here, never a way in.
            SELECT p.paci_rgt, p.paci_pac, p.nomb_pac, 1, p.anul, p.fech_pac_baja
              INTO v_rgt, Paci_pac, Nomb_pac, Nomb_bus, Anul, Fech_pac_baja
              FROM [PACIENTE_PRIN] p
             WHERE p.nomb_pac >= p_typed AND coalesce(p.nomb_pac LIKE v_pattern ESCAPE '\', false)
             ORDER BY p.nomb_pac
             LIMIT 1;
        END IF;
        IF v_rgt IS NULL THEN
            RETURN;
        END IF;
    END IF;
    Avis_bus := EXISTS (SELECT 1 FROM [PACIENTE_AVIS] a WHERE a.paci_rgt = v_rgt);
    RETURN NEXT;
END
$$;
