-- Relating this document's line to a related document's line. Without a related item the
-- related document's line of the same article is taken (and recorded in the relation); with none, or when the relation adds
-- lines, a line is appended to the related document and recorded in the relation. Then, by the
-- settings of (this type, related type): consuming pending quantities or adding lines moves
-- the related line's pending quantity by quantity x sign; consuming with differences kept, or
-- adding lines, moves its quantity too; adding lines carries this line's price. A related item
-- named is moved as named, whatever its article: the save refuses one of another article than
-- the line's before anything is kept (ControlaPendiente).
CREATE FUNCTION COMPRELA_ARTI_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_arti integer;
    v_cant numeric;
    v_prec numeric;
    v_eart integer;
    v_tcom integer;
    v_trel integer;
    v_dife smallint;
    v_pend smallint;
    v_sign smallint;
    v_agre smallint;
    v_item integer;
    v_mueve numeric;
BEGIN
    IF NEW.comp_rgt_rela IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT a.arti_rgt, a.cant_coa, a.prec_coa, a.eart_rgt INTO v_arti, v_cant, v_prec, v_eart
      FROM [COMPARTI_PRIN] a WHERE a.comp_rgt = NEW.comp_rgt AND a.item_coa = NEW.item_col;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    SELECT c.tcom_rgt INTO v_tcom FROM [COMPROBA_PRIN] c WHERE c.comp_rgt = NEW.comp_rgt;
    SELECT c.tcom_rgt INTO v_trel FROM [COMPROBA_PRIN] c WHERE c.comp_rgt = NEW.comp_rgt_rela;
    SELECT d.dife_tcd_arti INTO v_dife FROM [TIPOCOMP_DETA] d WHERE d.tcom_rgt = v_tcom;
    SELECT r.pend_tcr_arti, r.pend_tcr_infl, r.agre_tcr_rela INTO v_pend, v_sign, v_agre
      FROM [TIPOCOMP_RELA] r WHERE r.tcom_rgt = v_tcom AND r.tcom_rgt_rela = v_trel;
    v_item := nullif(NEW.item_col_rela, 0);
    IF v_item IS NULL THEN
        SELECT min(a.item_coa) INTO v_item
          FROM [COMPARTI_PRIN] a WHERE a.comp_rgt = NEW.comp_rgt_rela AND a.arti_rgt = v_arti;
        -- The relation names the line it moves, so that its deletion finds it again.
        IF v_item IS NOT NULL THEN
            UPDATE [COMPRELA_ARTI] SET item_col_rela = v_item WHERE comp_rgt = NEW.comp_rgt AND item_col = NEW.item_col;
        END IF;
    END IF;
    IF v_item IS NULL OR v_agre = 1 THEN
        SELECT coalesce(max(a.item_coa), 0) + 1 INTO v_item FROM [COMPARTI_PRIN] a WHERE a.comp_rgt = NEW.comp_rgt_rela;
        INSERT INTO [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, boni_coa, pend_coa, eart_rgt)
        VALUES (NEW.comp_rgt_rela, v_item, v_arti, 0, v_prec, 0, 0, v_eart);
        UPDATE [COMPRELA_ARTI] SET item_col_rela = v_item WHERE comp_rgt = NEW.comp_rgt AND item_col = NEW.item_col;
    END IF;
    v_mueve := coalesce(v_cant, 0) * coalesce(v_sign, 0);
    IF v_pend = 1 OR v_agre = 1 THEN
        UPDATE [COMPARTI_PRIN] SET pend_coa = coalesce(pend_coa, 0) + v_mueve
         WHERE comp_rgt = NEW.comp_rgt_rela AND item_coa = v_item;
    END IF;
    IF (v_pend = 1 AND v_dife = 1) OR v_agre = 1 THEN
        UPDATE [COMPARTI_PRIN] SET cant_coa = coalesce(cant_coa, 0) + v_mueve
         WHERE comp_rgt = NEW.comp_rgt_rela AND item_coa = v_item;
    END IF;
    IF v_agre = 1 THEN
        UPDATE [COMPARTI_PRIN] SET prec_coa = v_prec WHERE comp_rgt = NEW.comp_rgt_rela AND item_coa = v_item;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_ARTI_INSERT AFTER INSERT ON [COMPRELA_ARTI]
    FOR EACH ROW EXECUTE FUNCTION COMPRELA_ARTI_INSERT();
