-- The balance of the entry's lines of the new line's account: debit less credit. A line that
-- came with its balance right is not written again.
CREATE FUNCTION ASIENTOS_CUEN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [ASIENTOS_CUEN]
       SET sald_asc = coalesce(debe_asc, 0) - coalesce(habe_asc, 0)
     WHERE asie_rgt = NEW.asie_rgt AND cuen_rgt IS NOT DISTINCT FROM NEW.cuen_rgt
       AND sald_asc IS DISTINCT FROM coalesce(debe_asc, 0) - coalesce(habe_asc, 0);
    RETURN NULL;
END
$$;
CREATE TRIGGER ASIENTOS_CUEN_INSERT AFTER INSERT ON [ASIENTOS_CUEN]
    FOR EACH ROW EXECUTE FUNCTION ASIENTOS_CUEN_INSERT();
