-- Login check: one row with the user's settings and the refusal text ('' when accepted).
-- The password arrives as a bound parameter and is compared with the stored bcrypt hash here.
-- A password the user never chose himself (his history holds no entry of his own, only given
-- ones, which start with "*": the one his user was made with) is accepted and asks for a new one.
CREATE FUNCTION IngresoUsuario(p_usua varchar, p_clav varchar, p_fech timestamp)
RETURNS TABLE (usua_rgt integer, acce_usu varchar, mens_usd smallint, cone_usd smallint,
               foto_usd smallint, camb_usu smallint, erro_cnt varchar)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    v_usua varchar := left(p_usua, 16);
    v_clav varchar := nullif(left(p_clav, 16), '');
    v_anul timestamp;
    v_inic timestamp;
    v_fina timestamp;
    v_hist text;
BEGIN
    erro_cnt := '';
    IF v_clav IS NOT NULL THEN
        SELECT u.usua_rgt, u.acce_usu, d.mens_usd, d.cone_usd,
               CASE WHEN d.foto_usd IS NULL THEN 0 ELSE 1 END,
               u.anul, u.vali_usu_inic, u.vali_usu_fina, d.ucla_usd
          INTO usua_rgt, acce_usu, mens_usd, cone_usd, foto_usd, v_anul, v_inic, v_fina, v_hist
          FROM [USUARIOS_PRIN] u
          JOIN [USUARIOS_DETA] d ON d.usua_rgt = u.usua_rgt
         WHERE u.usua_usu = v_usua
           -- Only a bcrypt hash is compared: anything else stored there matches nothing.
           AND CASE WHEN u.clav_usu LIKE '$2_$%' THEN crypt(v_clav, u.clav_usu) = u.clav_usu ELSE false END
         ORDER BY u.usua_rgt
         LIMIT 1;
    END IF;
    IF v_usua IS NOT NULL AND v_usua <> '' AND v_clav IS NULL
       AND EXISTS (SELECT 1 FROM [USUARIOS_PRIN] u WHERE u.usua_usu = v_usua) THEN
        camb_usu := 1;
    END IF;
    IF usua_rgt IS NULL THEN
        erro_cnt := 'La Identificación Ingresada es Incorrecta !!';
    ELSIF v_anul IS NOT NULL THEN
        erro_cnt := 'Usuario Anulado !!';
    ELSIF p_fech IS NULL OR v_inic IS NULL OR v_fina IS NULL
          OR p_fech::date NOT BETWEEN v_inic::date AND v_fina::date THEN
        erro_cnt := 'Usuario Fuera de Vigencia !!';
    ELSIF NOT EXISTS (SELECT 1 FROM unnest(string_to_array(coalesce(v_hist, ''), ',')) AS h(entr)
                       WHERE h.entr LIKE '$2_$%') THEN
        camb_usu := 1;
    END IF;
    RETURN NEXT;
END
$$;
