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
    v_shape text;
BEGIN
    IF length(v_text) >= 2 AND left(v_text, 1) = '''' AND right(v_text, 1) = '''' THEN
        v_text := btrim(substr(v_text, 2, length(v_text) - 2));
    END IF;
    IF v_text = '' THEN
        RETURN NULL;
    END IF;
    -- The usual forms are told by their shape; matching the patterns cost more than the rest of
    -- a document line's reading. Any other text goes to the patterns.
    v_shape := translate(v_text, '0123456789', '9999999999');
    IF v_shape IN ('99999999', '999999999999', '99999999999999') THEN
        v_part := ARRAY[substr(v_text, 1, 4), substr(v_text, 5, 2), substr(v_text, 7, 2),
                        nullif(substr(v_text, 9, 2), ''), nullif(substr(v_text, 11, 2), ''),
                        nullif(substr(v_text, 13, 2), '')];
    ELSIF v_shape IN ('9999-99-99', '9999-99-99 99:99', '9999-99-99T99:99', '9999-99-99 99:99:99',
                      '9999-99-99T99:99:99') THEN
        v_part := ARRAY[substr(v_text, 1, 4), substr(v_text, 6, 2), substr(v_text, 9, 2),
                        nullif(substr(v_text, 12, 2), ''), nullif(substr(v_text, 15, 2), ''),
                        nullif(substr(v_text, 18, 2), '')];
    ELSE
        v_part := coalesce(
            regexp_match(v_text, '^(\d{4})(\d{2})(\d{2})(?:(\d{2})(\d{2})(\d{2})?)?$'),
            regexp_match(v_text, '^(\d{4})(\d{2})(\d{2}) (\d{2}):(\d{2})(?::(\d{2}))?$'),
            regexp_match(v_text, '^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$'));
    END IF;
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
