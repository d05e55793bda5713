-- A document type's settings go with it, the relations in which it is the related type too.
CREATE FUNCTION TIPOCOMP_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tipocomp_deta WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_cont WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_exis WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_rela WHERE tcom_rgt = OLD.tcom_rgt OR tcom_rgt_rela = OLD.tcom_rgt;
    DELETE FROM tipocomp_enti WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_esta WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_usua WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_auto WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_cara WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_eval WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_civa WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM tipocomp_punt WHERE tcom_rgt = OLD.tcom_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER TIPOCOMP_PRIN_DELETE AFTER DELETE ON TIPOCOMP_PRIN
    FOR EACH ROW EXECUTE FUNCTION TIPOCOMP_PRIN_DELETE();
