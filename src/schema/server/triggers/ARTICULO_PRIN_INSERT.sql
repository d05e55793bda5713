-- A new article gets its detail, accounting and notes rows, so that its writer can update them.
CREATE FUNCTION ARTICULO_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO articulo_deta (arti_rgt) VALUES (NEW.arti_rgt);
    INSERT INTO articulo_cont (arti_rgt) VALUES (NEW.arti_rgt);
    INSERT INTO articulo_obse (arti_rgt) VALUES (NEW.arti_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER ARTICULO_PRIN_INSERT AFTER INSERT ON ARTICULO_PRIN
    FOR EACH ROW EXECUTE FUNCTION ARTICULO_PRIN_INSERT();
