-- Statistics refresh over every table of the environment (the server's ANALYZE).
CREATE FUNCTION REINDEXAR() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_tabla record;
BEGIN
    FOR v_tabla IN
        SELECT c.oid, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p')
         ORDER BY c.relname
    LOOP
        -- A table dropped since the list was read is passed over.
        IF EXISTS (SELECT 1 FROM pg_class c WHERE c.oid = v_tabla.oid) THEN
            RAISE DEBUG 'Updating %', upper(rtrim(v_tabla.relname));
            EXECUTE format('ANALYZE %I', v_tabla.relname);
        END IF;
    END LOOP;
END
$$;
