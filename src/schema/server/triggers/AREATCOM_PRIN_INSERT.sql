-- A new document area gets its object row, unless its code already has one.
CREATE FUNCTION AREATCOM_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO areatcom_obje (atcm_ato)
    SELECT NEW.atcm_atc WHERE NOT EXISTS (SELECT 1 FROM areatcom_obje o WHERE o.atcm_ato = NEW.atcm_atc);
    RETURN NULL;
END
$$;
CREATE TRIGGER AREATCOM_PRIN_INSERT AFTER INSERT ON AREATCOM_PRIN
    FOR EACH ROW EXECUTE FUNCTION AREATCOM_PRIN_INSERT();
