-- Row-packet reader: a row is "{", fields separated by "|", and "}".
-- Type 0 gives the first field (Null when empty or the word null) with its text as typed: the
-- writers escape "%", "{", "|" and "}" (and a letter of a text that reads null) as "%" and
-- two hexadecimal digits. Type 1 gives the packet without that field and its separator; any
-- other type Null. The packet is never cut.
CREATE FUNCTION Pqt(p_tipo smallint, p_paqu text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_inic integer;
    v_fina integer;
    v_camp text;
BEGIN
    IF p_tipo = 0 THEN
        v_inic := CASE WHEN strpos(p_paqu, '{') > 0 THEN 2 ELSE 1 END;
        v_fina := strpos(p_paqu, '|');
        IF v_fina = 0 THEN
            v_fina := strpos(p_paqu, '}');
        END IF;
        IF v_fina IS NULL OR v_fina = 0 OR v_fina <= v_inic THEN
            RETURN NULL;
        END IF;
        v_camp := substr(p_paqu, v_inic, v_fina - v_inic);
        IF v_camp = '' OR upper(v_camp) = 'NULL' THEN
            RETURN NULL;
        END IF;
        IF strpos(v_camp, '%') > 0 THEN
            SELECT string_agg(CASE WHEN m[1] IS NULL THEN m[2] ELSE chr(('x' || m[1])::bit(8)::integer) END, ''
                              ORDER BY n)
                INTO v_camp
                FROM regexp_matches(v_camp, '%([0-9A-Fa-f]{2})|([^%]+|%)', 'g') WITH ORDINALITY AS r(m, n);
        END IF;
        RETURN v_camp;
    ELSIF p_tipo = 1 THEN
        v_fina := strpos(p_paqu, '|');
        IF v_fina = 0 THEN
            v_fina := strpos(p_paqu, '}');
        END IF;
        IF v_fina IS NULL OR v_fina = 0 THEN
            RETURN p_paqu;
        END IF;
        RETURN substr(p_paqu, v_fina + 1);
    END IF;
    RETURN NULL;
END
$$;
