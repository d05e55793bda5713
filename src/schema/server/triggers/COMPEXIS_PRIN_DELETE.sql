-- A deleted stock movement takes its quantity and (rounded) amount back out of the stock of its
-- warehouse, article and state, creating that row at 0 when missing.
CREATE FUNCTION COMPEXIS_PRIN_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.alma_rgt IS NULL OR OLD.arti_rgt IS NULL OR OLD.eexi_rgt IS NULL THEN
        RETURN NULL;
    END IF;
    INSERT INTO [EXISTENC_PRIN] (alma_rgt, arti_rgt, eexi_rgt, cant_exi, valo_exi)
    VALUES (OLD.alma_rgt, OLD.arti_rgt, OLD.eexi_rgt, 0, 0)
    ON CONFLICT (alma_rgt, arti_rgt, eexi_rgt) DO NOTHING;
    UPDATE [EXISTENC_PRIN]
       SET cant_exi = coalesce(cant_exi, 0) - coalesce(OLD.cant_coe, 0),
           valo_exi = coalesce(valo_exi, 0) - round(coalesce(OLD.impo_coe, 0), 2)
     WHERE alma_rgt = OLD.alma_rgt AND arti_rgt = OLD.arti_rgt AND eexi_rgt = OLD.eexi_rgt;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPEXIS_PRIN_DELETE AFTER DELETE ON [COMPEXIS_PRIN]
    FOR EACH ROW EXECUTE FUNCTION COMPEXIS_PRIN_DELETE();
