-- Document numbers: "C" peeks at the next number, "S" takes it, "E" gives back the last one
-- issued, "A" sets the numerator's last number. A positive result comes from the governing
-- numerator; a negative one, when no numerator governs, is derived from the documents.
CREATE FUNCTION NUMECOMP_ACTU(p_sucu varchar, p_tcom varchar, p_punt varchar, p_nume integer,
    p_enti integer, p_acci varchar)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_tcom integer; v_emis smallint; v_ncod varchar; v_nrgt integer; v_ulti integer; v_maxi integer;
    v_punt varchar := left(p_punt, 4);
    v_acci varchar := left(p_acci, 1);
BEGIN
    SELECT tcom_rgt, emis_tcm, nume_tcm INTO v_tcom, v_emis, v_ncod
        FROM [TIPOCOMP_PRIN] WHERE tcom_tcm = rtrim(left(p_tcom, 3));
    IF v_emis = 1 THEN
        v_ncod := NULL;
        SELECT nume_tcp INTO v_ncod FROM [TIPOCOMP_PUNT] WHERE tcom_rgt = v_tcom AND sucu_tcp = left(p_sucu, 1)
            AND punt_tcp = v_punt;
    END IF;

    -- Taking a number locks the numerator row, so two sessions never get the same number.
    SELECT nume_rgt, ulti_num INTO v_nrgt, v_ulti FROM [NUMERADO_PRIN]
        WHERE nume_num = v_ncod ORDER BY nume_rgt LIMIT 1 FOR UPDATE;
    -- The documents are read only where the numerator says nothing: that scan grows with them.
    IF v_nrgt IS NULL OR (v_ulti IS NULL AND v_acci IN ('C', 'S')) THEN
        SELECT max(nume_com::integer) INTO v_maxi FROM [COMPROBA_PRIN]
            WHERE sucu_com = left(p_sucu, 1) AND tcom_rgt = v_tcom
              AND (v_punt IS NULL OR punt_com = v_punt) AND nume_com ~ '^ *[0-9]+ *$';
    END IF;
    IF v_nrgt IS NULL THEN
        -- The first document taken is 1: "C" then answers 0, the number before it.
        RETURN CASE WHEN v_acci = 'S' THEN -coalesce(v_maxi, 0) - 1 ELSE -coalesce(v_maxi, 0) END;
    END IF;

    IF v_acci = 'C' THEN
        -- An empty numerator continues after the documents it governs.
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
