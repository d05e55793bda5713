-- Creates ("Nuevo") or rewrites ("Abrir") an entity and returns its key; any other action only
-- looks the key up by type and code. Its admitted users, profiles and characteristics are left
-- to the forms: each rewrites the rows it shows, and the entity keeps those of the forms that
-- show none.
CREATE FUNCTION ENTIDADE_ACTU(
    p_acti varchar, p_enti varchar, p_tent varchar, p_nomb varchar, p_vini varchar,
    p_vfin varchar, p_rest smallint, p_cuen varchar, p_urgt integer)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_enti varchar := Long_chk(p_enti, 5, 'Código');
    v_tent varchar := Long_chk(rtrim(p_tent), 3, 'Tipo');
    v_regi integer; v_usua varchar;
BEGIN
    IF p_acti = 'Nuevo' THEN
        INSERT INTO [ENTIDADE_PRIN] (enti_ent, tent_ent) VALUES (v_enti, v_tent) RETURNING enti_rgt INTO v_regi;
        -- The entity's insert trigger adds the detail row.
        INSERT INTO [ENTIDADE_DETA] (enti_rgt)
            SELECT v_regi WHERE NOT EXISTS (SELECT 1 FROM [ENTIDADE_DETA] WHERE enti_rgt = v_regi);
        IF v_tent = 'INT' THEN
            INSERT INTO [ENTIDADE_COST] (enti_rgt) VALUES (v_regi);
        END IF;
    ELSE
        SELECT enti_rgt INTO v_regi FROM [ENTIDADE_PRIN] WHERE tent_ent = v_tent AND enti_ent = v_enti;
    END IF;

    IF p_acti IN ('Nuevo', 'Abrir') AND v_regi IS NOT NULL THEN
        SELECT usua_usu INTO v_usua FROM [USUARIOS_PRIN] WHERE usua_rgt = p_urgt;
        UPDATE [ENTIDADE_PRIN] SET nomb_ent = Long_chk(p_nomb, 64, 'Nombre'),
                vali_ent_inic = Fech_txt(p_vini, 'p_vini')::date,
                vali_ent_fina = Fech_txt(p_vfin, 'p_vfin')::date,
                rest_ent = p_rest, usua_rgt = p_urgt, alta = now(), altabaja = left(v_usua, 16)
            WHERE enti_rgt = v_regi;
        UPDATE [ENTIDADE_DETA] SET
                cuen_rgt = (SELECT cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = Long_chk(p_cuen, 10, 'Cuenta') LIMIT 1)
            WHERE enti_rgt = v_regi;
    END IF;

    RETURN v_regi;
END
$body$;
