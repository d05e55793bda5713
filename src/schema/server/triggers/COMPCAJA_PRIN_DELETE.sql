-- A deleted cash movement out of a cash box puts the value back in that cash box.
CREATE FUNCTION COMPCAJA_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.movi_coj = 'E' THEN
        UPDATE [VALORES_PRIN] SET caja_rgt = OLD.caja_rgt WHERE valo_rgt = OLD.valo_rgt;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPCAJA_PRIN_DELETE AFTER DELETE ON [COMPCAJA_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPCAJA_PRIN_DELETE();
