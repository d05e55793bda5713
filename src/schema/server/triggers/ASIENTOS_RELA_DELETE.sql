-- Taking an entry out of a summary entry takes out the amounts of the lines it still has, so
-- that the summary loses them whichever goes first, the link or the lines (a cancellation
-- removes the link first). Lines already deleted have left the summary through
-- ASIENTOS_CUEN_DELETE while the link stood.
CREATE FUNCTION ASIENTOS_RELA_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.asie_rgt_rela IS NULL OR OLD.asie_rgt_rela = OLD.asie_rgt THEN
        RETURN NULL;
    END IF;
    UPDATE [ASIENTOS_CUEN] s
       SET debe_asc = coalesce(s.debe_asc, 0) - g.debe,
           habe_asc = coalesce(s.habe_asc, 0) - g.habe,
           sald_asc = (coalesce(s.debe_asc, 0) - g.debe) - (coalesce(s.habe_asc, 0) - g.habe)
      FROM (SELECT c.cuen_rgt, sum(coalesce(c.debe_asc, 0)) AS debe, sum(coalesce(c.habe_asc, 0)) AS habe
              FROM [ASIENTOS_CUEN] c WHERE c.asie_rgt = OLD.asie_rgt_rela AND c.cuen_rgt IS NOT NULL
             GROUP BY c.cuen_rgt) g
     WHERE s.asie_rgt = OLD.asie_rgt AND s.cuen_rgt = g.cuen_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER ASIENTOS_RELA_DELETE AFTER DELETE ON [ASIENTOS_RELA]
    FOR EACH ROW EXECUTE FUNCTION ASIENTOS_RELA_DELETE();
