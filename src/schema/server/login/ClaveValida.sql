-- Unlock check of a locked session: 1 when the user is not cancelled and the password matches
-- the stored bcrypt hash, 0 otherwise. The password arrives as a bound parameter.
CREATE FUNCTION ClaveValida(p_usua integer, p_clav varchar) RETURNS smallint
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_clav varchar := nullif(left(p_clav, 16), '');
BEGIN
    IF v_clav IS NULL THEN
        RETURN 0;
    END IF;
    RETURN CASE WHEN EXISTS (
        SELECT 1 FROM [USUARIOS_PRIN] u
         WHERE u.usua_rgt = p_usua AND u.anul IS NULL
           AND u.clav_usu LIKE '$2_$%' AND crypt(v_clav, u.clav_usu) = u.clav_usu)
        THEN 1 ELSE 0 END;
END
$$;
