-- A traced movement adds its quantity to the stock of its warehouse, article and trace,
-- creating that row at 0 when missing.
CREATE FUNCTION COMPTRAZ_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.alma_rgt IS NULL OR NEW.arti_rgt IS NULL OR NEW.traz_rgt IS NULL THEN
        RETURN NULL;
    END IF;
    INSERT INTO [EXISTENC_TRAZ] (alma_rgt, arti_rgt, traz_rgt, cant_exz)
    VALUES (NEW.alma_rgt, NEW.arti_rgt, NEW.traz_rgt, 0)
    ON CONFLICT (alma_rgt, arti_rgt, traz_rgt) DO NOTHING;
    UPDATE [EXISTENC_TRAZ]
       SET cant_exz = coalesce(cant_exz, 0) + coalesce(NEW.cant_coo, 0)
     WHERE alma_rgt = NEW.alma_rgt AND arti_rgt = NEW.arti_rgt AND traz_rgt = NEW.traz_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPTRAZ_PRIN_INSERT AFTER INSERT ON [COMPTRAZ_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPTRAZ_PRIN_INSERT();
