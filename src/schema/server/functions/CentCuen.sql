-- The code of the accounting centre of the account with this code; empty when it has none.
CREATE FUNCTION CentCuen(p_cuen text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_ccnt text;
BEGIN
    SELECT n.ccnt_ccn INTO v_ccnt
      FROM [CUENTAS_PRIN] c JOIN [CENTCONT_PRIN] n ON n.ccnt_rgt = c.ccnt_rgt
     WHERE c.cuen_cta = left(p_cuen, 10)
     LIMIT 1;
    RETURN coalesce(v_ccnt, '');
END
$$;
