-- A deleted application gives its amount back to the due item's pending amount.
CREATE FUNCTION COMPRELA_VENC_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [COMPVENC_PRIN] SET pend_coc = pend_coc + coalesce(OLD.impo_cow, 0)
     WHERE comp_rgt = OLD.comp_rgt_rela AND item_coc = OLD.item_cow_rela;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_VENC_DELETE AFTER DELETE ON [COMPRELA_VENC]
    FOR EACH ROW EXECUTE FUNCTION COMPRELA_VENC_DELETE();
