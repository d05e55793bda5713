-- New applications lower the pending amounts of the due items they apply: once per statement,
-- each item by the sum of its rows, so that a document's applications written together update
-- each item once.
CREATE FUNCTION COMPRELA_VENC_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [COMPVENC_PRIN] v SET pend_coc = v.pend_coc - n.impo
      FROM (SELECT comp_rgt_rela, item_cow_rela, sum(coalesce(impo_cow, 0)) AS impo FROM added
             GROUP BY comp_rgt_rela, item_cow_rela) n
     WHERE v.comp_rgt = n.comp_rgt_rela AND v.item_coc = n.item_cow_rela;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_VENC_INSERT AFTER INSERT ON [COMPRELA_VENC]
    REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION COMPRELA_VENC_INSERT();
