-- A new document gets its detail and totals rows.
CREATE FUNCTION COMPROBA_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO comproba_deta (comp_rgt) VALUES (NEW.comp_rgt);
    INSERT INTO comproba_impo (comp_rgt) VALUES (NEW.comp_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPROBA_PRIN_INSERT AFTER INSERT ON COMPROBA_PRIN
    FOR EACH ROW EXECUTE FUNCTION COMPROBA_PRIN_INSERT();
