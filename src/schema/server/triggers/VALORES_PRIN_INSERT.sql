-- A new value is stamped and gets its detail row.
CREATE FUNCTION VALORES_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE valores_prin SET alta = localtimestamp WHERE valo_rgt = NEW.valo_rgt;
    INSERT INTO valores_deta (valo_rgt) VALUES (NEW.valo_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER VALORES_PRIN_INSERT AFTER INSERT ON VALORES_PRIN
    FOR EACH ROW EXECUTE FUNCTION VALORES_PRIN_INSERT();
