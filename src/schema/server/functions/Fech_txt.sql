-- The one reader of the date texts that clients send to the server, as parameters and as row
-- packet fields: yyyymmdd, optionally followed by HHmm[ss] or " HH:mm[:ss]", and the ISO forms
-- yyyy-mm-dd[ HH:mm[:ss]] (a "T" may stand for the blank), optionally between apostrophes.
-- Empty or Null gives Null; any other text is refused naming the parameter, so that a date is
-- never lost without a word.
CREATE FUNCTION Fech_txt(p_fech text, p_para text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_text text := btrim(coalesce(p_fech, ''));
    v_part text[];
BEGIN
    IF length(v_text) >= 2 AND left(v_text, 1) = '''' AND right(v_text, 1) = '''' THEN
        v_text := btrim(substr(v_text, 2, length(v_text) - 2));
    END IF;
    IF v_text = '' THEN
        RETURN NULL;
    END IF;
    v_part := coalesce(
        regexp_match(v_text, '^(\d{4})(\d{2})(\d{2})(?:(\d{2})(\d{2})(\d{2})?)?$'),
        regexp_match(v_text, '^(\d{4})(\d{2})(\d{2}) (\d{2}):(\d{2})(?::(\d{2}))?$'),
        regexp_match(v_text, '^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$'));
    IF v_part IS NOT NULL THEN
        BEGIN
            RETURN make_timestamp(v_part[1]::integer, v_part[2]::integer, v_part[3]::integer,
                                  coalesce(v_part[4], '0')::integer, coalesce(v_part[5], '0')::integer,
                                  coalesce(v_part[6], '0')::double precision);
        EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
            NULL;
        END;
    END IF;
    RAISE EXCEPTION 'Fecha Incorrecta en %: "%"', p_para, p_fech USING ERRCODE = 'invalid_datetime_format';
END
$$;
