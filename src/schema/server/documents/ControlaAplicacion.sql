-- The first due item that the applications stored under a document may not take, read after
-- they were written (each item's pending amount already lowered by them): no row when every
-- one stands. An item applied by several lines is judged by their sum. An amount is applied
-- to an item that exists in a document that stands, and takes no more than was pending on it,
-- on the side of what was pending: all its lines at or above zero and the sum no more than a
-- pending amount at or above zero, or all at or below zero and the sum no less than a pending
-- amount at or below zero. An application document's own first item stands for the balance
-- that its values carry and asks nothing; an application document without values carries no
-- balance: what it applies moves pending amounts only between items whose debits and credits
-- balance, each line weighed in the document's currency as the form weighs it.
--   motivo 1: the applied document no longer exists
--          2: it is cancelled
--          3: it has no such item
--          4: the item had less pending than is applied, or on the other side
--          5: an application document without values whose debits and credits differ; the
--             row names the document itself, pendiente its debits and aplicado its credits
-- pendiente is what was pending before these applications; aplicado their sum.
CREATE FUNCTION ControlaAplicacion(p_comp integer)
RETURNS TABLE (tcom varchar, punt varchar, nume varchar, item integer, pendiente numeric, aplicado numeric,
               motivo smallint)
LANGUAGE plpgsql AS $body$
DECLARE
    v_aplica boolean; v_valores boolean; v_mone varchar;
    v_tcom varchar; v_punt varchar; v_nume varchar; v_debe numeric; v_habe numeric;
BEGIN
    SELECT rtrim(t.atcm_tcm) IN ('APC', 'APV'),
           EXISTS (SELECT 1 FROM [COMPVALO_PRIN] l WHERE l.comp_rgt = o.comp_rgt),
           rtrim(i.mone_coi), o.tcom_com, o.punt_com, o.nume_com
        INTO v_aplica, v_valores, v_mone, v_tcom, v_punt, v_nume
        FROM [COMPROBA_PRIN] o
        JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = o.tcom_rgt
        LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = o.comp_rgt
        WHERE o.comp_rgt = p_comp;

    IF coalesce(v_aplica, false) AND NOT v_valores THEN
        SELECT round(coalesce(sum(greatest(x.peso, 0)), 0), 2), round(coalesce(sum(greatest(-x.peso, 0)), 0), 2)
            INTO v_debe, v_habe
            FROM (SELECT r.impo_cow * t.ccte_tcm
                         * CASE WHEN coalesce(rtrim(i.mone_coi), '') = coalesce(v_mone, '') THEN 1
                                ELSE coalesce(i.pari_coi, 0) END AS peso
                    FROM [COMPRELA_VENC] r
                    JOIN [COMPROBA_PRIN] p ON p.comp_rgt = r.comp_rgt_rela
                    JOIN [TIPOCOMP_PRIN] t ON t.tcom_rgt = p.tcom_rgt
                    LEFT JOIN [COMPROBA_IMPO] i ON i.comp_rgt = p.comp_rgt
                    WHERE r.comp_rgt = p_comp AND r.comp_rgt_rela <> p_comp) x;
        IF v_debe <> v_habe THEN
            RETURN QUERY SELECT v_tcom::varchar, v_punt::varchar, v_nume::varchar, NULL::integer, v_debe, v_habe,
                                5::smallint;
            RETURN;
        END IF;
    END IF;

    RETURN QUERY
    WITH a AS (
        SELECT r.comp_rgt_rela AS rela, r.item_cow_rela AS item, sum(r.impo_cow) AS aplicado,
               min(r.impo_cow) AS menor, max(r.impo_cow) AS mayor, count(*) > count(r.impo_cow) AS sin_importe
            FROM [COMPRELA_VENC] r
            WHERE r.comp_rgt = p_comp
            GROUP BY r.comp_rgt_rela, r.item_cow_rela),
    j AS (
        SELECT a.*, p.tcom_com, p.punt_com, p.nume_com, v.pend_coc + a.aplicado AS pendiente,
               CASE WHEN p.comp_rgt IS NULL THEN 1 WHEN p.anul IS NOT NULL THEN 2 WHEN v.comp_rgt IS NULL THEN 3
                    ELSE 4 END::smallint AS motivo,
               v.comp_rgt IS NULL OR p.anul IS NOT NULL AS sin_cuota,
               a.rela = p_comp AND a.item = 1 AND coalesce(v_aplica, false) AND v_valores AS propia
            FROM a
            LEFT JOIN [COMPROBA_PRIN] p ON p.comp_rgt = a.rela
            LEFT JOIN [COMPVENC_PRIN] v ON v.comp_rgt = a.rela AND v.item_coc = a.item)
    SELECT j.tcom_com::varchar, j.punt_com::varchar, j.nume_com::varchar, j.item::integer, j.pendiente, j.aplicado,
           j.motivo
        FROM j
        WHERE CASE WHEN j.sin_cuota
                   -- Nothing is applied to an item that is not there, save the document's own balance.
                   THEN (j.sin_importe OR j.menor <> 0 OR j.mayor <> 0) AND NOT j.propia
                   ELSE j.sin_importe
                        OR NOT ((j.menor >= 0 AND j.pendiente >= 0 AND j.aplicado <= j.pendiente)
                                OR (j.mayor <= 0 AND j.pendiente <= 0 AND j.aplicado >= j.pendiente)) END
        ORDER BY j.rela, j.item
        LIMIT 1;
END
$body$;
