-- The entity's key when the user may see it: it exists and is not restricted, or its user list
-- names the user or the user's group. Null otherwise.
CREATE FUNCTION Enti_vus(p_enti integer, p_urgt integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_rgt integer;
BEGIN
    SELECT e.enti_rgt INTO v_rgt
      FROM [ENTIDADE_PRIN] e
     WHERE e.enti_rgt = p_enti
       AND (coalesce(e.rest_ent, 0) <> 1
            OR EXISTS (SELECT 1 FROM [ENTIDADE_USUA] u
                        WHERE u.enti_rgt = e.enti_rgt
                          AND (u.usua_rgt = p_urgt
                               OR u.usua_rgt = (SELECT s.usua_rgt_grup FROM [USUARIOS_PRIN] s WHERE s.usua_rgt = p_urgt))));
    RETURN v_rgt;
END
$$;
