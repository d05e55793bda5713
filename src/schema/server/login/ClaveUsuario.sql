-- The stored form of a new password: a bcrypt hash with a salt of its own, the form that the
-- login check compares with. Cost 10: slow enough against guessing, still quick at the login
-- (crypt reads each stored hash's own cost, so older hashes keep working). Null when empty.
CREATE FUNCTION ClaveUsuario(p_clav varchar) RETURNS varchar
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    IF p_clav IS NULL OR p_clav = '' THEN
        RETURN NULL;
    END IF;
    RETURN crypt(left(p_clav, 16), gen_salt('bf', 10));
END
$$;
