-- A value type by its code, with the value fields it asks for and the entity it belongs to. In
-- the area "EVB" only value types of bank accounts ("CUE") exist. Always one row; Erro_cnt
-- holds "" or the reason the type cannot be used (the last failing check wins), and then the
-- code returned is "".
CREATE FUNCTION Tval_fnc(p_tval text, p_atcm text, p_urgt integer)
RETURNS TABLE (Tval_rgt integer, Tval_tvl varchar, Nomb_tvl varchar, Nume_tvl_soli smallint,
               Fech_tvl_soli smallint, Clea_tvl_soli smallint, Cuot_tvl_soli smallint, Emis_tvl_soli smallint,
               Tent_tvl char(3), Enti_ent varchar, Nomb_ent varchar, Erro_cnt varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tval text := rtrim(left(p_tval, 2));
    v_atcm text := coalesce(rtrim(left(p_atcm, 3)), '');
    v_anul timestamp;
    v_rest smallint;
    v_list boolean;
BEGIN
    SELECT t.tval_rgt, rtrim(t.tval_tvl), t.nomb_tvl, t.nume_tvl_soli, t.fech_tvl_soli, t.clea_tvl_soli,
           t.cuot_tvl_soli, t.emis_tvl_soli, t.tent_tvl, e.enti_ent, e.nomb_ent, t.anul, t.rest_tvl,
           EXISTS (SELECT 1 FROM [TIPOVALO_USUA] u
                    WHERE u.tval_rgt = t.tval_rgt
                      AND (u.usua_rgt = p_urgt
                           OR u.usua_rgt = (SELECT s.usua_rgt_grup FROM [USUARIOS_PRIN] s WHERE s.usua_rgt = p_urgt)))
      INTO Tval_rgt, Tval_tvl, Nomb_tvl, Nume_tvl_soli, Fech_tvl_soli, Clea_tvl_soli, Cuot_tvl_soli,
           Emis_tvl_soli, Tent_tvl, Enti_ent, Nomb_ent, v_anul, v_rest, v_list
      FROM [TIPOVALO_PRIN] t LEFT JOIN [ENTIDADE_PRIN] e ON e.enti_rgt = t.enti_rgt
     WHERE t.tval_tvl = v_tval AND (t.tent_tvl = 'CUE' OR v_atcm <> 'EVB')
     ORDER BY t.tval_rgt LIMIT 1;
    Erro_cnt := '';
    IF NOT FOUND THEN
        Erro_cnt := 'Tipo de Valor Inexistente !!';
    END IF;
    IF v_anul IS NOT NULL THEN
        Erro_cnt := 'Tipo de Valor Anulado !!';
    END IF;
    IF v_rest = 1 AND NOT v_list THEN
        Erro_cnt := 'Tipo de Valor Fuera de su Alcance !!';
    END IF;
    IF Erro_cnt <> '' THEN
        Tval_tvl := '';
    END IF;
    RETURN NEXT;
END
$$;
