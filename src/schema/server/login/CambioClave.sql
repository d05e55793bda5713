-- Password change of the user named: stores the new password's hash and adds it to the
-- history, provided the user has no password yet or the current one matches. Returns 1 when
-- stored, 0 when not (wrong current password, unknown user, empty new password).
CREATE FUNCTION CambioClave(p_usua varchar, p_actu varchar, p_nuev varchar) RETURNS smallint
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    v_actu varchar := left(coalesce(p_actu, ''), 16);
    v_rgt integer;
    v_guardada varchar;
    v_hash varchar;
BEGIN
    v_hash := ClaveUsuario(p_nuev);
    IF v_hash IS NULL THEN
        RETURN 0;
    END IF;
    SELECT u.usua_rgt, u.clav_usu INTO v_rgt, v_guardada
      FROM [USUARIOS_PRIN] u WHERE u.usua_usu = left(p_usua, 16)
     ORDER BY u.usua_rgt LIMIT 1
       FOR UPDATE;
    IF v_rgt IS NULL THEN
        RETURN 0;
    END IF;
    IF coalesce(v_guardada, '') <> ''
       AND NOT (v_guardada LIKE '$2_$%' AND crypt(v_actu, v_guardada) = v_guardada) THEN
        RETURN 0;
    END IF;
    UPDATE [USUARIOS_PRIN] SET clav_usu = v_hash WHERE usua_rgt = v_rgt;
    UPDATE [USUARIOS_DETA] SET ucla_usd = coalesce(ucla_usd, '') || v_hash || ',' WHERE usua_rgt = v_rgt;
    RETURN 1;
END
$$;
