-- Creates ("Nuevo") or rewrites ("Abrir") an article with its detail, accounting and
-- observation rows and returns its key; any other action only looks the key up by code. Its
-- suppliers, prices, replacements, profiles and characteristics are left to the forms: each
-- rewrites the rows it shows, and the article keeps those of the forms that show none.
CREATE FUNCTION ARTICULO_ACTU(
    p_acti varchar, p_arti varchar, p_tart varchar, p_nomb varchar, p_ctim integer,
    p_ccom varchar, p_cven varchar, p_ccos varchar, p_obse varchar, p_deta text,
    p_mrp1 smallint, p_lead smallint, p_vini varchar, p_vfin varchar, p_urgt integer)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_arti varchar := Long_chk(p_arti, 20, 'Código');
    v_tart varchar := Long_chk(rtrim(p_tart), 3, 'Tipo');
    v_trgt integer; v_area varchar; v_regi integer; v_usua varchar;
BEGIN
    SELECT tart_rgt, rtrim(area_tar) INTO v_trgt, v_area FROM [TIPOARTI_PRIN] WHERE tart_tar = v_tart;

    IF p_acti = 'Nuevo' THEN
        INSERT INTO [ARTICULO_PRIN] (arti_art, tart_rgt, tart_art) VALUES (v_arti, v_trgt, v_tart)
            RETURNING arti_rgt INTO v_regi;
        -- The article's insert trigger adds these rows.
        INSERT INTO [ARTICULO_DETA] (arti_rgt)
            SELECT v_regi WHERE NOT EXISTS (SELECT 1 FROM [ARTICULO_DETA] WHERE arti_rgt = v_regi);
        INSERT INTO [ARTICULO_CONT] (arti_rgt)
            SELECT v_regi WHERE NOT EXISTS (SELECT 1 FROM [ARTICULO_CONT] WHERE arti_rgt = v_regi);
        INSERT INTO [ARTICULO_OBSE] (arti_rgt)
            SELECT v_regi WHERE NOT EXISTS (SELECT 1 FROM [ARTICULO_OBSE] WHERE arti_rgt = v_regi);
        IF v_area = 'CON' THEN
            INSERT INTO [ARTICULO_INGE] (arti_rgt) VALUES (v_regi);
        END IF;
        IF v_tart = 'UNI' THEN
            INSERT INTO [ARTICULO_UNID] (arti_rgt) VALUES (v_regi);
        ELSIF v_tart = 'LIQ' THEN
            INSERT INTO [ARTICULO_LIQU] (arti_rgt) VALUES (v_regi);
        ELSIF v_tart = 'BUS' THEN
            INSERT INTO [ARTICULO_BIEN] (arti_rgt) VALUES (v_regi);
        END IF;
    ELSE
        SELECT arti_rgt INTO v_regi FROM [ARTICULO_PRIN] WHERE arti_art = v_arti;
    END IF;

    IF p_acti IN ('Nuevo', 'Abrir') AND v_regi IS NOT NULL THEN
        SELECT usua_usu INTO v_usua FROM [USUARIOS_PRIN] WHERE usua_rgt = p_urgt;
        UPDATE [ARTICULO_PRIN] SET tart_rgt = v_trgt, tart_art = v_tart, nomb_art = Long_chk(p_nomb, 128, 'Descripción'),
                vali_art_inic = Fech_txt(p_vini, 'p_vini')::date,
                vali_art_fina = Fech_txt(p_vfin, 'p_vfin')::date,
                alta = now(), altabaja = left(v_usua, 16), usua_rgt = p_urgt
            WHERE arti_rgt = v_regi;
        UPDATE [ARTICULO_DETA] SET ctim_rgt = p_ctim, mrp1_ard = p_mrp1, lead_ard = p_lead
            WHERE arti_rgt = v_regi;
        UPDATE [ARTICULO_CONT] SET
                cuen_rgt_comp = (SELECT cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = Long_chk(p_ccom, 10, 'Cuenta') LIMIT 1),
                cuen_rgt_vent = (SELECT cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = Long_chk(p_cven, 10, 'Cuenta') LIMIT 1),
                cuen_rgt_cost = (SELECT cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = Long_chk(p_ccos, 10, 'Cuenta') LIMIT 1)
            WHERE arti_rgt = v_regi;
        UPDATE [ARTICULO_OBSE] SET obse_aro = Long_chk(p_obse, 32, 'Observaciones'), deta_aro = p_deta WHERE arti_rgt = v_regi;
    END IF;

    RETURN v_regi;
END
$body$;
