-- An article's dependent rows go with it; its routes take their operations with them.
CREATE FUNCTION ARTICULO_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM [ARTICULO_DETA] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_IMAG] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_CONT] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_UNID] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_INGE] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_BIEN] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_LIQU] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_TCOM] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_REEM] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_ENVA] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_ENTI] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_OBSE] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_PERF] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_CARA] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_CODI] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_AVIS] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_PREC] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_EVOL] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ARTICULO_NESA] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [ESTRARTI_PRIN] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [EXISTENC_PRIN] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [LISTPREC_ARTI] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [LISTPREC_BONI] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [LISTPREC_MARG] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [LISTPREC_ARTI_HIST] WHERE arti_rgt = OLD.arti_rgt;
    DELETE FROM [RUTAS_PRIN] WHERE arti_rgt = OLD.arti_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER ARTICULO_PRIN_DELETE AFTER DELETE ON [ARTICULO_PRIN]
    FOR EACH ROW EXECUTE FUNCTION ARTICULO_PRIN_DELETE();
