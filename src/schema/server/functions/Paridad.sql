-- Exchange rate of a currency at a date: 1 for the local currency (or none), the latest rate
-- dated on or before the date otherwise, Null when the currency has no rate that early.
CREATE FUNCTION Paridad(p_mone text, p_fech timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_mone text := rtrim(left(p_mone, 1));
    v_loca text;
    v_pari numeric;
BEGIN
    IF v_mone IS NULL OR v_mone = '' THEN
        RETURN 1.000000;
    END IF;
    SELECT rtrim(p.mone_par) INTO v_loca FROM [PARAMETR_PRIN] p WHERE p.usua_rgt = 0 LIMIT 1;
    IF v_mone = v_loca THEN
        RETURN 1.000000;
    END IF;
    SELECT d.pari_prd INTO v_pari
      FROM [PARIDADE_PRIN] d
     WHERE d.mone_prd = v_mone AND d.fech_prd <= p_fech
     ORDER BY d.fech_prd DESC
     LIMIT 1;
    RETURN round(v_pari, 6);
END
$$;
