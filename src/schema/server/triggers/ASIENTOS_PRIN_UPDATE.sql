-- Cancelling an entry (anul set where it was Null) removes its summary links and its lines;
-- the delete triggers of those rows take its amounts out of the summary entry.
CREATE FUNCTION ASIENTOS_PRIN_UPDATE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.anul IS NULL AND NEW.anul IS NOT NULL THEN
        DELETE FROM [ASIENTOS_RELA] WHERE asie_rgt = NEW.asie_rgt OR asie_rgt_rela = NEW.asie_rgt;
        DELETE FROM [ASIENTOS_CUEN] WHERE asie_rgt = NEW.asie_rgt;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER ASIENTOS_PRIN_UPDATE AFTER UPDATE ON [ASIENTOS_PRIN]
    FOR EACH ROW EXECUTE FUNCTION ASIENTOS_PRIN_UPDATE();
