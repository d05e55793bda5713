-- Relating a line to a voucher's item 1 releases the voucher: item 1 is no longer pending and
-- every other item is pending for its quantity. Relating it to another item consumes that item.
CREATE FUNCTION COMPVOUC_ARTI_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.item_cok_vouc = 1 THEN
        UPDATE [VOUCHERS_ARTI] SET pend_voa = 0 WHERE vouc_rgt = NEW.vouc_rgt AND item_voa = 1;
        UPDATE [VOUCHERS_PRIN] SET fech_vou_libe = localtimestamp WHERE vouc_rgt = NEW.vouc_rgt;
        UPDATE [VOUCHERS_ARTI] SET pend_voa = cant_voa WHERE vouc_rgt = NEW.vouc_rgt AND item_voa <> 1;
    ELSE
        UPDATE [VOUCHERS_PRIN] SET fech_vou_cons = localtimestamp WHERE vouc_rgt = NEW.vouc_rgt;
        UPDATE [VOUCHERS_ARTI] SET pend_voa = 0 WHERE vouc_rgt = NEW.vouc_rgt AND item_voa = NEW.item_cok_vouc;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER COMPVOUC_ARTI_INSERT AFTER INSERT ON [COMPVOUC_ARTI]
    FOR EACH ROW EXECUTE FUNCTION COMPVOUC_ARTI_INSERT();
