-- A deleted line relation, while this document's line is still there, undoes its effect on the
-- related line: a line that the relation added goes; a consumed pending quantity (and, with
-- differences kept, the quantity) comes back.
CREATE FUNCTION COMPRELA_ARTI_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_cant numeric;
    v_tcom integer;
    v_trel integer;
    v_dife smallint;
    v_pend smallint;
    v_sign smallint;
    v_agre smallint;
    v_mueve numeric;
BEGIN
    SELECT a.cant_coa INTO v_cant FROM [COMPARTI_PRIN] a WHERE a.comp_rgt = OLD.comp_rgt AND a.item_coa = OLD.item_col;
    IF NOT FOUND OR OLD.comp_rgt_rela IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT c.tcom_rgt INTO v_tcom FROM [COMPROBA_PRIN] c WHERE c.comp_rgt = OLD.comp_rgt;
    SELECT c.tcom_rgt INTO v_trel FROM [COMPROBA_PRIN] c WHERE c.comp_rgt = OLD.comp_rgt_rela;
    SELECT d.dife_tcd_arti INTO v_dife FROM [TIPOCOMP_DETA] d WHERE d.tcom_rgt = v_tcom;
    SELECT r.pend_tcr_arti, r.pend_tcr_infl, r.agre_tcr_rela INTO v_pend, v_sign, v_agre
      FROM [TIPOCOMP_RELA] r WHERE r.tcom_rgt = v_tcom AND r.tcom_rgt_rela = v_trel;
    v_mueve := coalesce(v_cant, 0) * coalesce(v_sign, 0);
    IF v_agre = 1 THEN
        DELETE FROM [COMPARTI_PRIN] WHERE comp_rgt = OLD.comp_rgt_rela AND item_coa = OLD.item_col_rela;
    END IF;
    IF v_pend = 1 THEN
        UPDATE [COMPARTI_PRIN] SET pend_coa = coalesce(pend_coa, 0) - v_mueve
         WHERE comp_rgt = OLD.comp_rgt_rela AND item_coa = OLD.item_col_rela;
    END IF;
    IF v_pend = 1 AND v_dife = 1 THEN
        UPDATE [COMPARTI_PRIN] SET cant_coa = coalesce(cant_coa, 0) - v_mueve
         WHERE comp_rgt = OLD.comp_rgt_rela AND item_coa = OLD.item_col_rela;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_ARTI_DELETE AFTER DELETE ON [COMPRELA_ARTI]
    FOR EACH ROW EXECUTE FUNCTION COMPRELA_ARTI_DELETE();
