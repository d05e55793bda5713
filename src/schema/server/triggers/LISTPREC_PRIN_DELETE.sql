-- A price list's prices, bonuses and margins go with it; the price history stays.
CREATE FUNCTION LISTPREC_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM listprec_arti WHERE list_rgt = OLD.list_rgt;
    DELETE FROM listprec_boni WHERE list_rgt = OLD.list_rgt;
    DELETE FROM listprec_marg WHERE list_rgt = OLD.list_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER LISTPREC_PRIN_DELETE AFTER DELETE ON LISTPREC_PRIN
    FOR EACH ROW EXECUTE FUNCTION LISTPREC_PRIN_DELETE();
