-- Sets or clears an article's price ("P"), margin ("M") or bonus ("B") in a price list; a new
-- price is also written into the list's price history at the date given. Returns 1.
CREATE FUNCTION LISTPREC_ACTU(p_area varchar, p_lrgt integer, p_arti varchar, p_mone varchar,
    p_prec numeric, p_marg numeric, p_boni numeric, p_fech timestamp, p_urgt integer)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_arti integer;
    v_area varchar := left(p_area, 1);
    v_mone varchar := left(p_mone, 1);
    v_prec numeric(14,4) := coalesce(round(p_prec, 4), 0);
    v_marg numeric(6,2) := coalesce(round(p_marg, 2), 0);
    v_boni numeric(6,2) := coalesce(round(p_boni, 2), 0);
    v_fech timestamp(0) := p_fech;
BEGIN
    SELECT arti_rgt INTO v_arti FROM [ARTICULO_PRIN] WHERE arti_art = left(p_arti, 20);
    IF v_arti IS NULL OR p_lrgt IS NULL THEN
        RETURN 1;
    END IF;

    IF v_area = 'P' AND v_prec <> 0
       AND NOT EXISTS (SELECT 1 FROM [LISTPREC_ARTI] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti
                       AND prec_lpa = v_prec AND mone_lpa IS NOT DISTINCT FROM v_mone) THEN
        IF v_fech IS NOT NULL THEN
            INSERT INTO [LISTPREC_ARTI_HIST] (list_rgt, arti_rgt, fech_lph)
                SELECT p_lrgt, v_arti, v_fech
                WHERE NOT EXISTS (SELECT 1 FROM [LISTPREC_ARTI_HIST]
                                  WHERE list_rgt = p_lrgt AND arti_rgt = v_arti AND fech_lph = v_fech);
            UPDATE [LISTPREC_ARTI_HIST] SET mone_lph = v_mone, prec_lph = v_prec, usua_rgt = p_urgt, alta = now()
                WHERE list_rgt = p_lrgt AND arti_rgt = v_arti AND fech_lph = v_fech;
        END IF;
        INSERT INTO [LISTPREC_ARTI] (list_rgt, arti_rgt)
            SELECT p_lrgt, v_arti
            WHERE NOT EXISTS (SELECT 1 FROM [LISTPREC_ARTI] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti);
        UPDATE [LISTPREC_ARTI] SET mone_lpa = v_mone, prec_lpa = v_prec, fech_lpa = v_fech,
                usua_rgt = p_urgt, alta = now()
            WHERE list_rgt = p_lrgt AND arti_rgt = v_arti;
    ELSIF v_area = 'M' AND v_marg <> 0 THEN
        INSERT INTO [LISTPREC_MARG] (list_rgt, arti_rgt)
            SELECT p_lrgt, v_arti
            WHERE NOT EXISTS (SELECT 1 FROM [LISTPREC_MARG] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti);
        UPDATE [LISTPREC_MARG] SET marg_lpm = v_marg WHERE list_rgt = p_lrgt AND arti_rgt = v_arti;
    ELSIF v_area = 'B' AND v_boni <> 0 THEN
        INSERT INTO [LISTPREC_BONI] (list_rgt, arti_rgt)
            SELECT p_lrgt, v_arti
            WHERE NOT EXISTS (SELECT 1 FROM [LISTPREC_BONI] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti);
        UPDATE [LISTPREC_BONI] SET boni_lpb = v_boni WHERE list_rgt = p_lrgt AND arti_rgt = v_arti;
    END IF;

    -- A zero clears the entry; the history stays.
    IF v_area = 'P' AND v_prec = 0 THEN
        DELETE FROM [LISTPREC_ARTI] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti;
    ELSIF v_area = 'M' AND v_marg = 0 THEN
        DELETE FROM [LISTPREC_MARG] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti;
    ELSIF v_area = 'B' AND v_boni = 0 THEN
        DELETE FROM [LISTPREC_BONI] WHERE list_rgt = p_lrgt AND arti_rgt = v_arti;
    END IF;
    RETURN 1;
END
$body$;
