-- 1 when the user named has already had the password: it matches the stored hash or one of
-- the hashes of the history (each entry followed by ","; a given password's entry starts with
-- "*"); 0 otherwise.
CREATE FUNCTION ClaveUtilizada(p_usua varchar, p_clav varchar) RETURNS smallint
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_clav varchar := left(coalesce(p_clav, ''), 16);
    v_rgt integer;
    v_actu varchar;
    v_hist text;
BEGIN
    SELECT u.usua_rgt, u.clav_usu INTO v_rgt, v_actu
      FROM [USUARIOS_PRIN] u WHERE u.usua_usu = left(p_usua, 16)
     ORDER BY u.usua_rgt LIMIT 1;
    IF v_rgt IS NULL THEN
        RETURN 0;
    END IF;
    SELECT d.ucla_usd INTO v_hist FROM [USUARIOS_DETA] d WHERE d.usua_rgt = v_rgt;
    RETURN CASE WHEN EXISTS (
        SELECT 1 FROM unnest(string_to_array(replace(coalesce(v_hist, ''), '*', ''), ',') || v_actu) AS h(hash)
         WHERE h.hash LIKE '$2_$%' AND crypt(v_clav, h.hash) = h.hash)
        THEN 1 ELSE 0 END;
END
$$;
