-- A deleted traced movement takes its quantity back out of the stock of its warehouse, article
-- and trace, creating that row at 0 when missing.
CREATE FUNCTION COMPTRAZ_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.alma_rgt IS NULL OR OLD.arti_rgt IS NULL OR OLD.traz_rgt IS NULL THEN
        RETURN NULL;
    END IF;
    INSERT INTO [EXISTENC_TRAZ] (alma_rgt, arti_rgt, traz_rgt, cant_exz)
    VALUES (OLD.alma_rgt, OLD.arti_rgt, OLD.traz_rgt, 0)
    ON CONFLICT (alma_rgt, arti_rgt, traz_rgt) DO NOTHING;
    UPDATE [EXISTENC_TRAZ]
       SET cant_exz = coalesce(cant_exz, 0) - coalesce(OLD.cant_coo, 0)
     WHERE alma_rgt = OLD.alma_rgt AND arti_rgt = OLD.arti_rgt AND traz_rgt = OLD.traz_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPTRAZ_PRIN_DELETE AFTER DELETE ON [COMPTRAZ_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPTRAZ_PRIN_DELETE();
