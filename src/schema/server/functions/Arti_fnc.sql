-- An article by its code, else the first by name whose alternative code is the text or whose
-- name begins with it, else the first by name that the entity knows under that code; of the
-- type given, or of every type when none is. Always one row; Erro_art holds "" or the reason
-- the article cannot be used (the last failing check wins).
CREATE FUNCTION Arti_fnc(p_tart text, p_arti text, p_enti integer, p_urgt integer, p_fech timestamp)
RETURNS TABLE (Arti_rgt integer, Tart_tar char(3), Arti_art varchar, Nomb_art varchar, Item_arv smallint,
               Reem_ear smallint, Traz_ard smallint, Erro_art varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tart text := nullif(rtrim(left(p_tart, 3)), '');
    v_arti text := left(p_arti, 20);
    v_rgt integer;
    v_anul timestamp;
    v_inic timestamp;
    v_fina timestamp;
    v_trgt integer;
    v_ttar text;
    v_rest smallint;
    v_list boolean;
BEGIN
    SELECT a.arti_rgt INTO v_rgt
      FROM [ARTICULO_PRIN] a
     WHERE a.arti_art = v_arti AND (v_tart IS NULL OR a.tart_art = v_tart)
     ORDER BY a.arti_rgt LIMIT 1;
    IF v_rgt IS NULL THEN
        SELECT a.arti_rgt INTO v_rgt
          FROM [ARTICULO_PRIN] a
         WHERE (v_tart IS NULL OR a.tart_art = v_tart)
           AND (a.alte_art = v_arti OR left(upper(a.nomb_art), length(v_arti)) = upper(v_arti))
         ORDER BY a.nomb_art, a.arti_rgt LIMIT 1;
    END IF;
    IF v_rgt IS NULL THEN
        SELECT a.arti_rgt INTO v_rgt
          FROM [ARTICULO_PRIN] a JOIN [ARTICULO_ENTI] x ON x.arti_rgt = a.arti_rgt
         WHERE (v_tart IS NULL OR a.tart_art = v_tart) AND x.enti_rgt = p_enti AND x.alte_are = v_arti
         ORDER BY a.nomb_art, a.arti_rgt LIMIT 1;
    END IF;
    Erro_art := '';
    IF v_rgt IS NULL THEN
        Erro_art := v_arti || ' Artículo Inexistente !!';
        RETURN NEXT;
        RETURN;
    END IF;
    SELECT a.arti_rgt, a.arti_art, left(a.nomb_art, 126), a.anul, a.vali_art_inic, a.vali_art_fina, a.tart_rgt,
           (SELECT e.reem_ear FROM [ESTAARTI_PRIN] e WHERE e.eart_rgt = a.eart_rgt),
           (SELECT max(v.item_arv) FROM [ARTICULO_AVIS] v WHERE v.arti_rgt = a.arti_rgt),
           (SELECT d.traz_ard FROM [ARTICULO_DETA] d WHERE d.arti_rgt = a.arti_rgt)
      INTO Arti_rgt, Arti_art, Nomb_art, v_anul, v_inic, v_fina, v_trgt, Reem_ear, Item_arv, Traz_ard
      FROM [ARTICULO_PRIN] a WHERE a.arti_rgt = v_rgt;
    IF v_anul IS NOT NULL THEN
        Erro_art := v_arti || ' Artículo Anulado !!';
    END IF;
    IF p_fech < v_inic OR p_fech > v_fina THEN
        Erro_art := 'Artículo Fuera del Período de Validez !!';
    END IF;
    SELECT t.tart_tar, t.rest_tar,
           EXISTS (SELECT 1 FROM [TIPOARTI_USUA] u
                    WHERE u.tart_rgt = t.tart_rgt
                      AND (u.usua_rgt = p_urgt
                           OR u.usua_rgt = (SELECT s.usua_rgt_grup FROM [USUARIOS_PRIN] s WHERE s.usua_rgt = p_urgt)))
      INTO v_ttar, v_rest, v_list
      FROM [TIPOARTI_PRIN] t WHERE t.tart_rgt = v_trgt;
    IF v_rest = 1 AND NOT v_list THEN
        Erro_art := 'Tipo de Artículo Fuera de su Alcance !!';
        Tart_tar := NULL;
    ELSE
        Tart_tar := v_ttar;
    END IF;
    RETURN NEXT;
END
$$;
