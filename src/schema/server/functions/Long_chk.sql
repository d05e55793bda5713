-- A text written into a column of p_width characters, as it was given; a longer one is refused
-- with the field's caption. A writer never cuts what was typed: the forms refuse it first.
CREATE FUNCTION Long_chk(p_text text, p_width integer, p_caption text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $body$
BEGIN
    IF length(p_text) > p_width THEN
        RAISE EXCEPTION '% no Puede Tener Más de % Caracteres !!', p_caption, p_width
            USING ERRCODE = 'string_data_right_truncation';
    END IF;
    RETURN p_text;
END
$body$;
