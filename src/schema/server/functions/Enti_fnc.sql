-- An entity of a type by its code or, failing that, the first active one whose name begins with
-- the text typed. Always one row; Erro_ent holds "" or the reason the entity cannot be used
-- (the last failing check wins).
CREATE FUNCTION Enti_fnc(p_tent text, p_enti text, p_urgt integer, p_exrs text, p_fech timestamp)
RETURNS TABLE (Enti_rgt integer, Enti_ent varchar, Nomb_ent varchar, Item_env smallint, Erro_ent varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tent text := rtrim(left(p_tent, 3));
    v_enti text := left(p_enti, 32);
    v_rgt integer;
    v_anul timestamp;
    v_inic timestamp;
    v_fina timestamp;
    v_rest smallint;
    v_list boolean;
BEGIN
    SELECT e.enti_rgt INTO v_rgt
      FROM [ENTIDADE_PRIN] e WHERE e.tent_ent = v_tent AND e.enti_ent = v_enti
     ORDER BY e.enti_rgt LIMIT 1;
    IF v_rgt IS NULL THEN
        SELECT e.enti_rgt INTO v_rgt
          FROM [ENTIDADE_PRIN] e
         WHERE e.tent_ent = v_tent AND e.anul IS NULL
           AND left(upper(e.nomb_ent), length(v_enti)) = upper(v_enti)
         ORDER BY e.nomb_ent, e.enti_rgt LIMIT 1;
    END IF;
    Erro_ent := '';
    IF v_rgt IS NULL THEN
        Erro_ent := 'Entidad Inexistente !!';
    ELSE
        SELECT e.enti_rgt, e.enti_ent, e.nomb_ent, e.anul, e.vali_ent_inic, e.vali_ent_fina, e.rest_ent,
               (SELECT max(v.item_env) FROM [ENTIDADE_AVIS] v WHERE v.enti_rgt = e.enti_rgt),
               EXISTS (SELECT 1 FROM [ENTIDADE_USUA] u
                        WHERE u.enti_rgt = e.enti_rgt
                          AND (u.usua_rgt = p_urgt
                               OR u.usua_rgt = (SELECT s.usua_rgt_grup FROM [USUARIOS_PRIN] s WHERE s.usua_rgt = p_urgt)))
          INTO Enti_rgt, Enti_ent, Nomb_ent, v_anul, v_inic, v_fina, v_rest, Item_env, v_list
          FROM [ENTIDADE_PRIN] e WHERE e.enti_rgt = v_rgt;
        IF v_anul IS NOT NULL THEN
            Erro_ent := 'Entidad Anulada !!';
        END IF;
        IF p_fech < v_inic OR p_fech > v_fina THEN
            Erro_ent := 'Entidad Fuera del Período de Validez !!';
        END IF;
        IF v_rest = 1 AND NOT v_list AND upper(rtrim(p_exrs)) = 'CNS' THEN
            Erro_ent := 'Entidad Fuera de su Alcance !!';
        END IF;
    END IF;
    RETURN NEXT;
END
$$;
