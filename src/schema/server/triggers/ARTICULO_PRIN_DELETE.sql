-- An article's dependent rows go with it; its routes take their operations with them.
CREATE FUNCTION ARTICULO_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM articulo_deta WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_imag WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_cont WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_unid WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_inge WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_bien WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_liqu WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_tcom WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_reem WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_enva WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_enti WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_obse WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_perf WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_cara WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_codi WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_avis WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_prec WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_evol WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM articulo_nesa WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM estrarti_prin WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM existenc_prin WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM listprec_arti WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM listprec_boni WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM listprec_marg WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM listprec_arti_hist WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM rutas_prin WHERE arti_rgt = OLD.arti_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER ARTICULO_PRIN_DELETE AFTER DELETE ON ARTICULO_PRIN
    FOR EACH ROW EXECUTE FUNCTION ARTICULO_PRIN_DELETE();
