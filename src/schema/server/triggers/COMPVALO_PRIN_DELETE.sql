-- A deleted value line gives the value back the state it found and lowers its occurrence count,
-- when the line is the value's latest movement. Several lines of one value deleted at once
-- (a document that received and delivered it) are undone whatever order they are handled in:
-- a line whose occurrence is above the count has already been undone by an earlier one, and a
-- line followed by a later movement that stays changes neither state nor count. The holder is
-- always the entity of the latest document that still delivers the value, or passes it out of
-- the portfolio (a deposit), unless an income took it back since.
CREATE FUNCTION COMPVALO_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_cnt integer;
    v_max integer;
    v_new integer;
    v_hold integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM [VALORES_PRIN] v WHERE v.valo_rgt = OLD.valo_rgt) THEN
        RETURN NULL;
    END IF;
    SELECT coalesce(d.ocur_vad, 0) INTO v_cnt FROM [VALORES_DETA] d WHERE d.valo_rgt = OLD.valo_rgt;
    v_cnt := coalesce(v_cnt, 0);
    SELECT max(l.ocur_cov) INTO v_max FROM [COMPVALO_PRIN] l WHERE l.valo_rgt = OLD.valo_rgt;
    IF OLD.ocur_cov IS NULL THEN
        v_new := greatest(v_cnt - 1, 0);
    ELSIF OLD.ocur_cov <= v_cnt AND (v_max IS NULL OR v_max < OLD.ocur_cov) THEN
        v_new := OLD.ocur_cov - 1;
    END IF;
    IF v_new IS NOT NULL THEN
        UPDATE [VALORES_PRIN] SET eval_rgt = OLD.eval_rgt_ante WHERE valo_rgt = OLD.valo_rgt;
        UPDATE [VALORES_DETA] SET ocur_vad = v_new WHERE valo_rgt = OLD.valo_rgt;
        IF OLD.movi_cov = 'I' AND v_new = 0 THEN
            UPDATE [VALORES_DETA] SET enti_rgt_orig = NULL WHERE valo_rgt = OLD.valo_rgt;
        END IF;
    END IF;
    IF OLD.movi_cov IN ('E', 'P', 'I') THEN
        SELECT CASE WHEN l.movi_cov = 'I' THEN NULL ELSE c.enti_rgt END INTO v_hold
          FROM [COMPVALO_PRIN] l JOIN [COMPROBA_PRIN] c ON c.comp_rgt = l.comp_rgt
         WHERE l.valo_rgt = OLD.valo_rgt
           AND (l.movi_cov IN ('E', 'I') OR (l.movi_cov = 'P' AND ValorDepositado(l.valo_rgt, l.ocur_cov)))
         ORDER BY l.ocur_cov DESC NULLS LAST, c.comp_rgt DESC LIMIT 1;
        UPDATE [VALORES_DETA] SET enti_rgt_dest = v_hold WHERE valo_rgt = OLD.valo_rgt;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPVALO_PRIN_DELETE AFTER DELETE ON [COMPVALO_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPVALO_PRIN_DELETE();
