-- A deleted voucher relation makes its item pending again; for item 1 the voucher is no longer
-- released and its other items are no longer pending, for another item it is no longer consumed.
CREATE FUNCTION COMPVOUC_ARTI_DELETE() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE [VOUCHERS_ARTI] SET pend_voa = cant_voa WHERE vouc_rgt = OLD.vouc_rgt AND item_voa = OLD.item_cok_vouc;
    IF OLD.item_cok_vouc = 1 THEN
        UPDATE [VOUCHERS_PRIN] SET fech_vou_libe = NULL WHERE vouc_rgt = OLD.vouc_rgt;
        UPDATE [VOUCHERS_ARTI] SET pend_voa = 0 WHERE vouc_rgt = OLD.vouc_rgt AND item_voa <> 1;
    ELSE
        UPDATE [VOUCHERS_PRIN] SET fech_vou_cons = NULL WHERE vouc_rgt = OLD.vouc_rgt;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPVOUC_ARTI_DELETE AFTER DELETE ON [COMPVOUC_ARTI]
    FOR EACH ROW EXECUTE FUNCTION COMPVOUC_ARTI_DELETE();
