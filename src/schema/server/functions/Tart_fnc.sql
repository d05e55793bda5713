-- An article type by its code. Always one row; Erro_cnt holds "" or the reason the type cannot
-- be used (the last failing check wins), and then the code returned is "".
CREATE FUNCTION Tart_fnc(p_tart text, p_urgt integer)
RETURNS TABLE (Tart_rgt integer, Tart_tar varchar, Nomb_tar varchar, Erro_cnt varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tart text := rtrim(left(p_tart, 3));
    v_anul timestamp;
    v_rest smallint;
    v_list boolean;
BEGIN
    SELECT t.tart_rgt, rtrim(t.tart_tar), t.nomb_tar, t.anul, t.rest_tar,
           EXISTS (SELECT 1 FROM [TIPOARTI_USUA] u
                    WHERE u.tart_rgt = t.tart_rgt
                      AND (u.usua_rgt = p_urgt
                           OR u.usua_rgt = (SELECT s.usua_rgt_grup FROM [USUARIOS_PRIN] s WHERE s.usua_rgt = p_urgt)))
      INTO Tart_rgt, Tart_tar, Nomb_tar, v_anul, v_rest, v_list
      FROM [TIPOARTI_PRIN] t WHERE t.tart_tar = v_tart
     ORDER BY t.tart_rgt LIMIT 1;
    Erro_cnt := '';
    IF NOT FOUND THEN
        Erro_cnt := 'Tipo de Artículo Inexistente !!';
    END IF;
    IF v_anul IS NOT NULL THEN
        Erro_cnt := 'Tipo de Artículo Anulado !!';
    END IF;
    IF v_rest = 1 AND NOT v_list THEN
        Erro_cnt := 'Tipo de Artículo Fuera de su Alcance !!';
    END IF;
    IF Erro_cnt <> '' THEN
        Tart_tar := '';
    END IF;
    RETURN NEXT;
END
$$;
