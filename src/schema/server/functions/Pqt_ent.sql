-- A writer's row packet as it arrived: rows "{" ... "}" from end to end, each field free of the
-- marks its writer escapes. A text is cut at a NUL on its way to the server, so a packet that
-- does not end where its last row does lost the rest of that row and every row after it: it is
-- refused whole, naming the part of the document, and nothing of the document is stored.
CREATE FUNCTION Pqt_ent(p_paqu text, p_part text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $body$
BEGIN
    IF coalesce(p_paqu, '') !~ '^(\{[^{}]*\})*$' THEN
        RAISE EXCEPTION 'Los % del Comprobante Llegaron Incompletos, No se Registró Ningún Cambio !!', p_part
            USING ERRCODE = 'data_exception';
    END IF;
    RETURN coalesce(p_paqu, '');
END
$body$;
