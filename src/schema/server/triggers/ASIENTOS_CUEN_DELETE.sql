-- A deleted line leaves the summary entries that group its entry: their lines of the same
-- account lose its debit and credit. Once the link is gone (the entry was taken out of the
-- summary first), ASIENTOS_RELA_DELETE has already done this, so nothing is found here.
CREATE FUNCTION ASIENTOS_CUEN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [ASIENTOS_CUEN] s
       SET debe_asc = coalesce(s.debe_asc, 0) - coalesce(OLD.debe_asc, 0),
           habe_asc = coalesce(s.habe_asc, 0) - coalesce(OLD.habe_asc, 0),
           sald_asc = (coalesce(s.debe_asc, 0) - coalesce(OLD.debe_asc, 0))
                    - (coalesce(s.habe_asc, 0) - coalesce(OLD.habe_asc, 0))
     WHERE s.cuen_rgt = OLD.cuen_rgt
       AND s.asie_rgt IN (SELECT r.asie_rgt FROM [ASIENTOS_RELA] r
                           WHERE r.asie_rgt_rela = OLD.asie_rgt AND r.asie_rgt <> OLD.asie_rgt);
    RETURN NULL;
END
$$;
CREATE TRIGGER ASIENTOS_CUEN_DELETE AFTER DELETE ON [ASIENTOS_CUEN]
    FOR EACH ROW EXECUTE FUNCTION ASIENTOS_CUEN_DELETE();
