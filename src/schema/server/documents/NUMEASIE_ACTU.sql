-- Journal-entry numbers by entry type, with the actions of NUMECOMP_ACTU. Without a numerator
-- the result is the next number after the entries of the branch and type, negated.
CREATE FUNCTION NUMEASIE_ACTU(p_sucu varchar, p_tasi varchar, p_nume integer, p_acci varchar)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_tasi integer; v_ncod varchar; v_nrgt integer; v_ulti integer; v_maxi integer;
    v_acci varchar := left(p_acci, 1);
BEGIN
    SELECT tasi_rgt, nume_tas INTO v_tasi, v_ncod FROM [TIPOASIE_PRIN] WHERE tasi_tas = rtrim(left(p_tasi, 3));
    SELECT nume_rgt, ulti_num INTO v_nrgt, v_ulti FROM [NUMERADO_PRIN]
        WHERE nume_num = v_ncod ORDER BY nume_rgt LIMIT 1 FOR UPDATE;
    -- The entries are read only where the numerator says nothing: that scan grows with them.
    IF v_nrgt IS NULL OR (v_ulti IS NULL AND v_acci IN ('C', 'S')) THEN
        SELECT max(nume_asi::integer) INTO v_maxi FROM [ASIENTOS_PRIN]
            WHERE sucu_asi = left(p_sucu, 1) AND tasi_rgt = v_tasi AND nume_asi ~ '^ *[0-9]+ *$';
    END IF;
    IF v_nrgt IS NULL THEN
        RETURN -(coalesce(v_maxi, 0) + 1);
    END IF;

    IF v_acci = 'C' THEN
        -- An empty numerator continues after the existing entries, never on one of them.
        RETURN coalesce(v_ulti, v_maxi, 0) + 1;
    ELSIF v_acci = 'S' THEN
        UPDATE [NUMERADO_PRIN] SET ulti_num = coalesce(v_ulti, v_maxi, 0) + 1
            WHERE nume_rgt = v_nrgt RETURNING ulti_num INTO v_ulti;
        RETURN v_ulti;
    ELSIF v_acci = 'E' THEN
        UPDATE [NUMERADO_PRIN] SET ulti_num = ulti_num - 1 WHERE nume_rgt = v_nrgt AND ulti_num = p_nume;
    ELSIF v_acci = 'A' THEN
        UPDATE [NUMERADO_PRIN] SET ulti_num = p_nume WHERE nume_rgt = v_nrgt;
    END IF;
    RETURN 0;
END
$body$;
