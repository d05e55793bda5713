-- Posts the journal entry of a saved document from one packet of entry lines
-- ("{account|centre|debit|credit|amount}") and returns its key; 0 when it does not post. The
-- influence is the one the caller posts with (a companion cash document posts with that of the
-- form that made it, whatever its own type says); Null takes the document type's.
CREATE FUNCTION ASIENTOS_ACTU(p_comp integer, p_afec integer, p_refe varchar, p_deta varchar, p_entr text,
                              p_infl smallint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_sucu varchar; v_tcom integer; v_fech timestamp; v_merc integer; v_carp integer;
    v_usua varchar; v_mone varchar; v_pari numeric(10,6); v_cont smallint; v_tasc varchar;
    v_tasi integer; v_nomb varchar; v_punt varchar; v_nume varchar; v_nent varchar;
    v_refe varchar := Long_chk(p_refe, 60, 'Referencia');
    v_deta varchar := Long_chk(p_deta, 80, 'Detalle');
    v_num8 varchar; v_asie integer;
    v_row text; v_f text;
    v_cuen varchar; v_ccnt varchar; v_debe numeric(12,2); v_habe numeric(12,2); v_impo numeric(12,2);
    v_item integer;
BEGIN
    SELECT c.sucu_com, c.tcom_rgt, c.fech_com, c.merc_rgt, c.carp_rgt, c.altabaja, i.mone_coi,
           i.pari_coi, t.cont_tcm_infl, rtrim(k.tasi_tcc), t.nomb_tcm, c.punt_com, c.nume_com,
           e.nomb_ent
        INTO v_sucu, v_tcom, v_fech, v_merc, v_carp, v_usua, v_mone, v_pari, v_cont, v_tasc,
             v_nomb, v_punt, v_nume, v_nent
        FROM [COMPROBA_PRIN] c
        LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = c.comp_rgt
        LEFT JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = c.tcom_rgt
        LEFT JOIN [TIPOCOMP_CONT] k ON k.tcom_rgt = c.tcom_rgt
        LEFT JOIN [ENTIDADE_PRIN] e ON e.enti_rgt = c.enti_rgt
        WHERE c.comp_rgt = p_comp;
    IF coalesce(p_infl, v_cont, 0) = 0 THEN
        RETURN 0;
    END IF;

    IF v_refe IS NULL THEN
        v_refe := left(v_nomb || ' N° ' || CASE WHEN coalesce(v_punt, '') <> '' THEN v_punt || '-' ELSE '' END
                       || coalesce(v_nume, ''), 60);
    END IF;
    IF v_deta IS NULL THEN
        -- A type named with its letter ("FACTURA A") is set off from the "A" before the entity.
        v_deta := left(v_nomb || CASE WHEN v_nomb ~ '(^|\s)\S$' THEN ', A ' ELSE ' A ' END || coalesce(v_nent, ''),
                       80);
    END IF;

    SELECT tasi_rgt INTO v_tasi FROM [TIPOASIE_PRIN] WHERE tasi_tas = v_tasc;
    v_num8 := lpad(abs(NUMEASIE_ACTU(v_sucu, v_tasc, NULL, 'S'))::text, 8, '0');
    -- The entry goes in with its detail row written once with its values (the entry's insert
    -- trigger then finds it there).
    WITH e AS (
        INSERT INTO [ASIENTOS_PRIN] (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, alta, altabaja)
            VALUES (v_sucu, coalesce(v_tasc, '') || v_num8, v_tasi, v_num8, v_fech, now(), v_usua)
            RETURNING asie_rgt),
    d AS (
        INSERT INTO [ASIENTOS_DETA] (asie_rgt, afec_rgt, refe_asd, deta_asd, merc_rgt, carp_rgt, pari_asd,
                mone_asd, fech_asd_alta)
            SELECT asie_rgt, p_afec, v_refe, v_deta, v_merc, v_carp, v_pari, v_mone, now() FROM e)
    SELECT asie_rgt INTO v_asie FROM e;
    IF v_mone IS NOT NULL THEN
        INSERT INTO [ASIENTOS_PARI] (asie_rgt, mone_asp, pari_asp) VALUES (v_asie, v_mone, v_pari);
    END IF;
    UPDATE [COMPROBA_PRIN] SET asie_rgt = v_asie WHERE comp_rgt = p_comp;

    -- Lines are numbered on from the entry's last one.
    SELECT coalesce(max(item_asc), 0) INTO v_item FROM [ASIENTOS_CUEN] WHERE asie_rgt = v_asie;
    -- The packet's rows in one pass, each up to its "}".
    FOR v_row IN SELECT pk.fila[1] FROM regexp_matches(Pqt_ent(p_entr, 'Importes del Asiento'), '[^}]*}', 'g')
            WITH ORDINALITY AS pk(fila, orden) ORDER BY pk.orden LOOP
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_cuen := rtrim(Long_chk(v_f, 10, 'Cuenta'));
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_ccnt := Long_chk(v_f, 4, 'Ctro Cnt.');
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_debe := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_habe := v_f::numeric;
        v_f := Pqt(0::smallint, v_row); v_row := Pqt(1::smallint, v_row); v_impo := v_f::numeric;
        v_item := v_item + 1;
        INSERT INTO [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, ccnt_rgt, debe_asc, habe_asc,
                sald_asc, impo_asc, mone_asc, pari_asc)
            VALUES (v_asie, v_item,
                   (SELECT cuen_rgt FROM [CUENTAS_PRIN] WHERE cuen_cta = v_cuen LIMIT 1),
                   (SELECT ccnt_rgt FROM [CENTCONT_PRIN] WHERE ccnt_ccn = v_ccnt LIMIT 1),
                   v_debe, v_habe, coalesce(v_debe, 0) - coalesce(v_habe, 0), v_impo, v_mone, v_pari);
    END LOOP;
    RETURN v_asie;
END
$body$;
