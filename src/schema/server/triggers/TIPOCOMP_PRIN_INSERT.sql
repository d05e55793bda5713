-- A new document type gets its detail, accounting and stock rows, each unless it has one.
CREATE FUNCTION TIPOCOMP_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO tipocomp_deta (tcom_rgt)
    SELECT NEW.tcom_rgt WHERE NOT EXISTS (SELECT 1 FROM tipocomp_deta d WHERE d.tcom_rgt = NEW.tcom_rgt);
    INSERT INTO tipocomp_cont (tcom_rgt)
    SELECT NEW.tcom_rgt WHERE NOT EXISTS (SELECT 1 FROM tipocomp_cont d WHERE d.tcom_rgt = NEW.tcom_rgt);
    INSERT INTO tipocomp_exis (tcom_rgt)
    SELECT NEW.tcom_rgt WHERE NOT EXISTS (SELECT 1 FROM tipocomp_exis d WHERE d.tcom_rgt = NEW.tcom_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER TIPOCOMP_PRIN_INSERT AFTER INSERT ON TIPOCOMP_PRIN
    FOR EACH ROW EXECUTE FUNCTION TIPOCOMP_PRIN_INSERT();
