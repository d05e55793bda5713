-- Deleted applications give their amounts back to the pending amounts of the due items they
-- applied: once per statement, each item by the sum of its rows, so that a document's
-- applications taken away together update each item once.
CREATE FUNCTION COMPRELA_VENC_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [COMPVENC_PRIN] v SET pend_coc = v.pend_coc + o.impo
      FROM (SELECT comp_rgt_rela, item_cow_rela, sum(coalesce(impo_cow, 0)) AS impo FROM gone
             GROUP BY comp_rgt_rela, item_cow_rela) o
     WHERE v.comp_rgt = o.comp_rgt_rela AND v.item_coc = o.item_cow_rela;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPRELA_VENC_DELETE AFTER DELETE ON [COMPRELA_VENC]
    REFERENCING OLD TABLE AS gone FOR EACH STATEMENT EXECUTE FUNCTION COMPRELA_VENC_DELETE();
