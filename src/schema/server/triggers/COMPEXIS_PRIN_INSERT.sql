-- A stock movement adds its quantity and amount to the stock of its warehouse, article and
-- state, creating that row at 0 when missing. The stock value keeps two decimals: the amount is
-- rounded (half away from zero) before it is added, and the delete subtracts the same rounded
-- amount, so a deletion gives the value back exactly.
CREATE FUNCTION COMPEXIS_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.alma_rgt IS NULL OR NEW.arti_rgt IS NULL OR NEW.eexi_rgt IS NULL THEN
        RETURN NULL;
    END IF;
    INSERT INTO [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, valo_exi)
    VALUES (NEW.alma_rgt, NEW.arti_rgt, NEW.eexi_rgt, 0, 0)
    ON CONFLICT (alma_rgt, arti_rgt, eexi_rgt) DO NOTHING;
    UPDATE [EXISTENC_PRIN]
       SET cant_exi = coalesce(cant_exi, 0) + coalesce(NEW.cant_coe, 0),
           valo_exi = coalesce(valo_exi, 0) + round(coalesce(NEW.impo_coe, 0), 2)
     WHERE alma_rgt = NEW.alma_rgt AND arti_rgt = NEW.arti_rgt AND eexi_rgt = NEW.eexi_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPEXIS_PRIN_INSERT AFTER INSERT ON [COMPEXIS_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPEXIS_PRIN_INSERT();
