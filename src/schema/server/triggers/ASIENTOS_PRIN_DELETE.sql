-- A deleted entry's rows go with it: lines first, while its summary links still find the
-- summary entry the lines leave, then the links (as summary or as summarised entry).
CREATE FUNCTION ASIENTOS_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM [ASIENTOS_DETA] WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM [ASIENTOS_PARI] WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM [ASIENTOS_OBSE] WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM [ASIENTOS_CUEN] WHERE asie_rgt = OLD.asie_rgt;
    DELETE FROM [ASIENTOS_RELA] WHERE asie_rgt = OLD.asie_rgt OR asie_rgt_rela = OLD.asie_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER ASIENTOS_PRIN_DELETE AFTER DELETE ON [ASIENTOS_PRIN]
    FOR EACH ROW EXECUTE FUNCTION ASIENTOS_PRIN_DELETE();
