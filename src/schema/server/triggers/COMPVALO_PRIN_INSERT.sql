-- A document's value line moves the value: it takes the line's state, the document's entity
-- becomes its origin (income, when it has none) or its holder (delivery), an income leaves it held
-- by nobody but the clinic, and its occurrence count rises by one. The line records the state it
-- found and the occurrence it made.
CREATE FUNCTION COMPVALO_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_enti integer;
    v_esta integer;
    v_ocur integer;
BEGIN
    SELECT v.eval_rgt INTO v_esta FROM [VALORES_PRIN] v WHERE v.valo_rgt = NEW.valo_rgt;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    SELECT c.enti_rgt INTO v_enti FROM [COMPROBA_PRIN] c WHERE c.comp_rgt = NEW.comp_rgt;
    SELECT coalesce(d.ocur_vad, 0) + 1 INTO v_ocur FROM [VALORES_DETA] d WHERE d.valo_rgt = NEW.valo_rgt;
    v_ocur := coalesce(v_ocur, 1);
    UPDATE [VALORES_PRIN] SET eval_rgt = NEW.eval_rgt_actu WHERE valo_rgt = NEW.valo_rgt;
    IF NEW.movi_cov = 'I' THEN
        UPDATE [VALORES_DETA] SET enti_rgt_orig = CASE WHEN coalesce(enti_rgt_orig, 0) = 0 THEN v_enti
                                                        ELSE enti_rgt_orig END,
                                  enti_rgt_dest = NULL
         WHERE valo_rgt = NEW.valo_rgt;
    ELSIF NEW.movi_cov = 'E' THEN
        UPDATE [VALORES_DETA] SET enti_rgt_dest = v_enti WHERE valo_rgt = NEW.valo_rgt;
    END IF;
    UPDATE [COMPVALO_PRIN] SET eval_rgt_ante = v_esta, ocur_cov = v_ocur
     WHERE comp_rgt = NEW.comp_rgt AND item_cov = NEW.item_cov;
    UPDATE [VALORES_DETA] SET ocur_vad = v_ocur WHERE valo_rgt = NEW.valo_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPVALO_PRIN_INSERT AFTER INSERT ON [COMPVALO_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPVALO_PRIN_INSERT();
