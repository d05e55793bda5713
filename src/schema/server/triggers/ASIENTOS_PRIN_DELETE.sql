-- A deleted entry's rows go with it: lines first, while its summary links still find the
-- summary entry the lines leave, then the links (as summary or as summarised entry).
CREATE FUNCTION ASIENTOS_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM asientos_deta WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM asientos_pari WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM asientos_obse WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM asientos_cuen WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM asientos_rela WHERE asie_rgt = OLD.asie_rgt OR asie_rgt_rela = OLD.asie_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER ASIENTOS_PRIN_DELETE AFTER DELETE ON ASIENTOS_PRIN
    FOR EACH ROW EXECUTE FUNCTION ASIENTOS_PRIN_DELETE();
