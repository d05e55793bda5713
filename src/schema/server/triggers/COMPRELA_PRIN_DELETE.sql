-- A deleted relation gives the related document back the state it had before the relation.
CREATE FUNCTION COMPRELA_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.ecmp_rgt_rela IS NOT NULL THEN
        UPDATE [COMPROBA_PRIN] SET ecmp_rgt = OLD.ecmp_rgt_rela WHERE comp_rgt = OLD.comp_rgt_rela;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_PRIN_DELETE AFTER DELETE ON [COMPRELA_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPRELA_PRIN_DELETE();
