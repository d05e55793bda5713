-- An account's dependent rows go with it.
CREATE FUNCTION CUENTAS_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cuentas_deta WHERE cuen_rgt = OLD.cuen_rgt;
    DELETE FROM cuentas_expl WHERE cuen_rgt = OLD.cuen_rgt OR cuen_rgt_rela = OLD.cuen_rgt;
    DELETE FROM cuentas_cara WHERE cuen_rgt = OLD.cuen_rgt;
    DELETE FROM cuentas_avis WHERE cuen_rgt = OLD.cuen_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER CUENTAS_PRIN_DELETE AFTER DELETE ON CUENTAS_PRIN
    FOR EACH ROW EXECUTE FUNCTION CUENTAS_PRIN_DELETE();
