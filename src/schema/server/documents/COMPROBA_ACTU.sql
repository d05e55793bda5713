-- Writes a document's header with its detail and amounts rows and returns its key. A re-save
-- ("Abrir") rewrites the header of the key it loaded (p_regi), and with it keeps the key that
-- other documents' relations and applications point at; it writes nothing and returns Null
-- when that document is gone or its branch and code are no longer those given.
CREATE FUNCTION COMPROBA_ACTU(
    p_acti varchar, p_sucu varchar, p_comp varchar, p_tcom varchar, p_emis varchar,
    p_nume varchar, p_fech varchar, p_tent varchar, p_enti varchar, p_ecmp integer,
    p_loca varchar, p_almp integer, p_alms integer, p_merc integer, p_carp varchar,
    p_mone varchar, p_pari numeric, p_cuen varchar, p_cond integer, p_prom integer,
    p_list integer, p_tran integer, p_resp varchar, p_clea smallint, p_fide varchar,
    p_subt numeric, p_dprc numeric, p_dimp numeric, p_tota numeric, p_punt integer,
    p_idtr varchar, p_obse varchar, p_deta text, p_urgt integer, p_regi integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $body$
DECLARE
    v_sucu varchar := left(p_sucu, 1);
    v_comp varchar := left(p_comp, 20);
    v_tcom varchar := rtrim(left(p_tcom, 3));
    v_emis varchar := left(p_emis, 4);
    v_idtr varchar := Long_chk(p_idtr, 40, 'Identif. Tributaria');
    v_carp integer;
    v_tcrg integer;
    v_enrg integer;
    v_usua varchar;
    v_regi integer;
    v_fech timestamp;
    v_fide integer;
    v_cuen integer;
BEGIN
    IF p_acti IN ('Nuevo', 'Abrir') THEN
        SELECT carp_rgt INTO v_carp FROM [CARPETAS_PRIN] WHERE carp_cpt = left(p_carp, 12);
        SELECT tcom_rgt INTO v_tcrg FROM [TIPOCOMP_PRIN] WHERE tcom_tcm = v_tcom;
        SELECT enti_rgt INTO v_enrg FROM [ENTIDADE_PRIN]
            WHERE tent_ent = rtrim(left(p_tent, 3)) AND enti_ent = left(p_enti, 5);
        SELECT usua_usu INTO v_usua FROM [USUARIOS_PRIN] WHERE usua_rgt = p_urgt;
        v_fech := Fech_txt(p_fech, 'p_fech')::date;
        SELECT fide_rgt INTO v_fide FROM [FIDELIZA_PRIN] WHERE fide_fid = left(p_fide, 20) LIMIT 1;
        SELECT cuen_rgt INTO v_cuen FROM [CUENTAS_PRIN] WHERE cuen_cta = left(p_cuen, 10) LIMIT 1;
        IF v_idtr IS NULL THEN
            SELECT n.idtr_num INTO v_idtr
                FROM [TIPOCOMP_PUNT] t JOIN [NUMERADO_PRIN] n ON n.nume_num = t.nume_tcp
                WHERE t.tcom_rgt = v_tcrg AND t.sucu_tcp = v_sucu AND t.punt_tcp = v_emis
                LIMIT 1;
        END IF;

        IF p_acti = 'Abrir' THEN
            SELECT comp_rgt INTO v_regi FROM [COMPROBA_PRIN]
                WHERE comp_rgt = p_regi AND sucu_com = v_sucu AND comp_com = v_comp;
            IF v_regi IS NULL THEN
                RETURN NULL;
            END IF;
            -- The re-save rewrites the header in place (its parts were cleared by BORRE_COMPROBA).
            UPDATE [COMPROBA_PRIN] SET tcom_rgt = v_tcrg, tcom_com = v_tcom, punt_com = v_emis,
                    nume_com = left(p_nume, 8), fech_com = v_fech, enti_rgt = v_enrg,
                    ecmp_rgt = p_ecmp, merc_rgt = p_merc, carp_rgt = v_carp,
                    loca_com = Long_chk(p_loca, 32, 'Localizador'), alta = now(), altabaja = left(v_usua, 16)
                WHERE comp_rgt = v_regi;

            -- The detail and amounts rows: a re-save has deleted them.
            INSERT INTO [COMPROBA_DETA] (comp_rgt)
                SELECT v_regi WHERE NOT EXISTS (SELECT 1 FROM [COMPROBA_DETA] WHERE comp_rgt = v_regi);
            INSERT INTO [COMPROBA_IMPO] (comp_rgt)
                SELECT v_regi WHERE NOT EXISTS (SELECT 1 FROM [COMPROBA_IMPO] WHERE comp_rgt = v_regi);
            UPDATE [COMPROBA_DETA] SET cond_rgt = p_cond, list_rgt = p_list, tran_rgt = p_tran,
                    resp_cod = left(p_resp, 4), idtr_cod = v_idtr, clea_cod = p_clea,
                    fide_rgt = v_fide, alma_rgt_prin = p_almp, alma_rgt_secu = p_alms, cuen_rgt = v_cuen,
                    obse_cod = Long_chk(p_obse, 32, 'Observaciones'), deta_cod = p_deta, usua_rgt = p_urgt
                WHERE comp_rgt = v_regi;
            UPDATE [COMPROBA_IMPO] SET subt_coi = round(p_subt, 2), desc_coi_porc = round(p_dprc, 2),
                    desc_coi_impo = round(p_dimp, 2), tota_coi = round(p_tota, 2), punt_coi = p_punt,
                    mone_coi = left(p_mone, 1), pari_coi = round(p_pari, 6)
                WHERE comp_rgt = v_regi;
        ELSE
            -- A new header goes in with its detail and amounts rows, each written once with its
            -- values (the header's insert trigger then finds them there). A new document under a
            -- code that exists is refused by the unique key.
            WITH h AS (
                INSERT INTO [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com,
                        fech_com, enti_rgt, ecmp_rgt, merc_rgt, carp_rgt, loca_com, alta, altabaja)
                    VALUES (v_sucu, v_comp, v_tcrg, v_tcom, v_emis, left(p_nume, 8), v_fech, v_enrg,
                        p_ecmp, p_merc, v_carp, Long_chk(p_loca, 32, 'Localizador'), now(), left(v_usua, 16))
                    RETURNING comp_rgt),
            d AS (
                INSERT INTO [COMPROBA_DETA] (comp_rgt, cond_rgt, list_rgt, tran_rgt, resp_cod, idtr_cod,
                        clea_cod, fide_rgt, alma_rgt_prin, alma_rgt_secu, cuen_rgt, obse_cod, deta_cod,
                        usua_rgt)
                    SELECT comp_rgt, p_cond, p_list, p_tran, left(p_resp, 4), v_idtr, p_clea,
                        v_fide, p_almp, p_alms, v_cuen, Long_chk(p_obse, 32, 'Observaciones'), p_deta, p_urgt
                    FROM h),
            i AS (
                INSERT INTO [COMPROBA_IMPO] (comp_rgt, subt_coi, desc_coi_porc, desc_coi_impo, tota_coi,
                        punt_coi, mone_coi, pari_coi)
                    SELECT comp_rgt, round(p_subt, 2), round(p_dprc, 2), round(p_dimp, 2), round(p_tota, 2),
                        p_punt, left(p_mone, 1), round(p_pari, 6)
                    FROM h)
            SELECT comp_rgt INTO v_regi FROM h;
        END IF;

        INSERT INTO [COMPROBA_AUTO] (comp_rgt, usua_rgt)
            SELECT v_regi, a.usua_rgt
                FROM [TIPOCOMP_AUTO] a JOIN [USUARIOS_PRIN] u ON u.usua_rgt = a.usua_rgt
                WHERE a.tcom_rgt = v_tcrg AND u.anul IS NULL
                  AND NOT EXISTS (SELECT 1 FROM [COMPROBA_AUTO] x
                                  WHERE x.comp_rgt = v_regi AND x.usua_rgt = a.usua_rgt);
    ELSE
        SELECT comp_rgt INTO v_regi FROM [COMPROBA_PRIN] WHERE sucu_com = v_sucu AND comp_com = v_comp;
    END IF;
    RETURN v_regi;
END
$body$;
