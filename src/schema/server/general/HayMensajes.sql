-- Message poll: hands over the user's earliest due, unexpired, undelivered message and records
-- its delivery; 0 when there is none. The delivery row is the claim: its key (message, user)
-- lets only one of two simultaneous polls of the same user write it, and the other moves on.
CREATE FUNCTION HayMensajes(p_usua integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_ahora timestamp;
    v_mens record;
    v_tomado integer;
BEGIN
    LOOP
        v_ahora := localtimestamp;
        SELECT m.mens_rgt, m.avis_mns, m.usua_rgt_orig, m.asun_mns INTO v_mens
          FROM [MENSAJES_PRIN] m
         WHERE m.usua_rgt_dest = p_usua
           AND m.fech_mns <= v_ahora
           AND (m.fech_mns_cadu IS NULL OR m.fech_mns_cadu >= v_ahora)
           AND NOT EXISTS (SELECT 1 FROM [MENSAJES_ACEP] a WHERE a.mens_rgt = m.mens_rgt AND a.usua_rgt = p_usua)
         ORDER BY m.fech_mns, m.mens_rgt
         LIMIT 1;
        IF NOT FOUND THEN
            RETURN 0;
        END IF;

        -- Waits for a poll that is writing the same row, then sees whether it won.
        INSERT INTO [MENSAJES_ACEP] (mens_rgt, usua_rgt, fech_mna_reci, fech_mna_visu)
        VALUES (v_mens.mens_rgt, p_usua, v_ahora, v_ahora)
        ON CONFLICT DO NOTHING
        RETURNING mens_rgt INTO v_tomado;
        IF v_tomado IS NOT NULL THEN
            IF v_mens.avis_mns = 1 THEN
                PERFORM MENSAJES_ACTU(v_mens.usua_rgt_orig, NULL, v_mens.asun_mns, '', '', 0, 'A', 0, NULL,
                                      p_usua, NULL, NULL);
            END IF;
            RETURN v_mens.mens_rgt;
        END IF;
    END LOOP;
END
$$;
