-- An application lowers the pending amount of the due item it applies.
CREATE FUNCTION COMPRELA_VENC_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [COMPVENC_PRIN] SET pend_coc = pend_coc - coalesce(NEW.impo_cow, 0)
     WHERE comp_rgt = NEW.comp_rgt_rela AND item_coc = NEW.item_cow_rela;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_VENC_INSERT AFTER INSERT ON [COMPRELA_VENC]
    FOR EACH ROW EXECUTE FUNCTION COMPRELA_VENC_INSERT();
