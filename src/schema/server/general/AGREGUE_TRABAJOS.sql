-- Work log: one TRABAJOS_PRIN row per confirmed action, and a system notice to every user
-- subscribed to the process for that action word (each subscribed word ends in ",").
CREATE FUNCTION AGREGUE_TRABAJOS(p_proc varchar, p_usua integer, p_acci varchar, p_area varchar, p_deta varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_proc varchar := left(p_proc, 16);
    v_acci varchar := left(p_acci, 16);
    v_area varchar := left(p_area, 64);
    v_deta varchar := left(p_deta, 128);
    v_ahora timestamp := date_trunc('second', localtimestamp);
    v_trab integer;
    v_avis record;
BEGIN
    INSERT INTO [TRABAJOS_PRIN] (usua_rgt, acci_trb, area_trb, deta_trb, fech_trb)
    VALUES (p_usua, v_acci, v_area, v_deta, localtimestamp)
    RETURNING trab_trb INTO v_trab;

    -- A plain substring test: the action word is text, never a pattern.
    FOR v_avis IN
        SELECT a.usua_rgt FROM [PROCESOS_AVIS] a
         WHERE a.proc_pcv = v_proc AND strpos(a.acti_pcv, v_acci || ',') > 0
    LOOP
        INSERT INTO [MENSAJES_PRIN] (usua_rgt_dest, fech_mns, prio_mns, asun_mns, deta_mns, avis_mns, tipo_mns,
                                   usua_rgt_orig, area_mns, regi_rgt, deta_mns_rtfs, fech_mns_cadu)
        VALUES (v_avis.usua_rgt, v_ahora, 2, left(v_acci || '  ' || coalesce(v_area, ''), 64),
                coalesce(v_deta, '') || chr(10), 0, 'S', p_usua, 'TRB', v_trab, NULL, NULL);
        INSERT INTO [TRABAJOS_AVIS] (trab_trv, usua_rgt) VALUES (v_trab, v_avis.usua_rgt)
        ON CONFLICT DO NOTHING;
    END LOOP;
END
$$;
