-- A new article gets its detail, accounting and notes rows, so that its writer can update them,
-- unless its writer put them in with it.
CREATE FUNCTION ARTICULO_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO [ARTICULO_DETA] (arti_rgt)
        SELECT NEW.arti_rgt WHERE NOT EXISTS (SELECT 1 FROM [ARTICULO_DETA] WHERE arti_rgt = NEW.arti_rgt);
    INSERT INTO [ARTICULO_CONT] (arti_rgt)
        SELECT NEW.arti_rgt WHERE NOT EXISTS (SELECT 1 FROM [ARTICULO_CONT] WHERE arti_rgt = NEW.arti_rgt);
    INSERT INTO [ARTICULO_OBSE] (arti_rgt)
        SELECT NEW.arti_rgt WHERE NOT EXISTS (SELECT 1 FROM [ARTICULO_OBSE] WHERE arti_rgt = NEW.arti_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER ARTICULO_PRIN_INSERT AFTER INSERT ON [ARTICULO_PRIN]
    FOR EACH ROW EXECUTE FUNCTION ARTICULO_PRIN_INSERT();
