-- Internal message: one MENSAJES_PRIN row per recipient user (the user itself, or every member
-- user of a group). Returns the key of the last row written by this call, 0 when none.
CREATE FUNCTION MENSAJES_ACTU(p_udst integer, p_fcar varchar, p_asun varchar, p_deta text, p_rtfs text,
                              p_avis integer, p_tipo varchar, p_prio integer, p_ccar varchar, p_uorg integer,
                              p_area varchar, p_regi integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_fech timestamp;
    v_cadu timestamp;
    v_dest record;
    v_mens integer := 0;
BEGIN
    -- Due times are kept to the second; cut, not rounded, so that "now" is never in the future.
    v_fech := coalesce(date_trunc('second', Fech_txt(p_fcar, 'p_fcar')), date_trunc('second', localtimestamp));
    v_cadu := coalesce(date_trunc('second', Fech_txt(p_ccar, 'p_ccar')), v_fech + interval '365 days');

    FOR v_dest IN
        SELECT u.usua_rgt FROM [USUARIOS_PRIN] u
         WHERE u.tipo_usu = 'U' AND (u.usua_rgt = p_udst OR u.usua_rgt_grup = p_udst)
         ORDER BY u.usua_rgt
    LOOP
        INSERT INTO [MENSAJES_PRIN] (usua_rgt_dest, fech_mns, asun_mns, deta_mns, deta_mns_rtfs, avis_mns, tipo_mns,
                                   prio_mns, fech_mns_cadu, usua_rgt_orig, area_mns, regi_rgt)
        VALUES (v_dest.usua_rgt, v_fech, Long_chk(p_asun, 64, 'Asunto'), p_deta, p_rtfs, p_avis, left(p_tipo, 1), p_prio,
                v_cadu, p_uorg, left(p_area, 3), p_regi)
        RETURNING mens_rgt INTO v_mens;
    END LOOP;
    RETURN v_mens;
END
$$;
