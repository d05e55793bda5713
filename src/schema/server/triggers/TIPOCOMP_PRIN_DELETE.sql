-- A document type's settings go with it, the relations in which it is the related type too.
CREATE FUNCTION TIPOCOMP_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM [TIPOCOMP_DETA] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_CONT] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_EXIS] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_RELA] WHERE tcom_rgt = OLD.tcom_rgt OR tcom_rgt_rela = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_ENTI] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_ESTA] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_USUA] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_AUTO] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_CARA] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_EVAL] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_CIVA] WHERE tcom_rgt = OLD.tcom_rgt;
    DELETE FROM [TIPOCOMP_PUNT] WHERE tcom_rgt = OLD.tcom_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER TIPOCOMP_PRIN_DELETE AFTER DELETE ON [TIPOCOMP_PRIN]
    FOR EACH ROW EXECUTE FUNCTION TIPOCOMP_PRIN_DELETE();
