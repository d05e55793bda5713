-- An entity's dependent rows go with it.
CREATE FUNCTION ENTIDADE_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM entidade_deta WHERE enti_rgt = OLD.enti_rgt;
    DELETE FROM entidade_lega WHERE enti_rgt = OLD.enti_rgt;
    DELETE FROM entidade_cost WHERE enti_rgt = OLD.enti_rgt;
    DELETE FROM entidade_cara WHERE enti_rgt = OLD.enti_rgt;
    DELETE FROM entidade_perf WHERE enti_rgt = OLD.enti_rgt;
    DELETE FROM entidade_avis WHERE enti_rgt = OLD.enti_rgt;
    DELETE FROM entidade_usua WHERE enti_rgt = OLD.enti_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER ENTIDADE_PRIN_DELETE AFTER DELETE ON ENTIDADE_PRIN
    FOR EACH ROW EXECUTE FUNCTION ENTIDADE_PRIN_DELETE();
