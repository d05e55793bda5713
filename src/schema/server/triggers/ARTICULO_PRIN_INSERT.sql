-- A new article gets its detail, accounting and notes rows, so that its writer can update them.
CREATE FUNCTION ARTICULO_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO [ARTICULO_DETA] (arti_rgt) VALUES (NEW.arti_rgt);
    INSERT INTO [ARTICULO_CONT] (arti_rgt) VALUES (NEW.arti_rgt);
    INSERT INTO [ARTICULO_OBSE] (arti_rgt) VALUES (NEW.arti_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER ARTICULO_PRIN_INSERT AFTER INSERT ON [ARTICULO_PRIN]
    FOR EACH ROW EXECUTE FUNCTION ARTICULO_PRIN_INSERT();
