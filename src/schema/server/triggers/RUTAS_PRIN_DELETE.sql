-- A route's operations (same article and level) go with it.
CREATE FUNCTION RUTAS_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM rutaoper_prin WHERE arti_rgt = OLD.arti_rgt AND nive_ruo = OLD.nive_rut;
    RETURN NULL;
END
$$;
CREATE TRIGGER RUTAS_PRIN_DELETE AFTER DELETE ON RUTAS_PRIN
    FOR EACH ROW EXECUTE FUNCTION RUTAS_PRIN_DELETE();
