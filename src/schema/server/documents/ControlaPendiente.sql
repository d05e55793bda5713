-- The first line of another document that the lines stored under a document take past what was
-- pending on it, read after they were written (each related line's pending quantity already
-- moved by them): no row when every one stands. A relation takes when it consumes pending
-- quantities with a negative sign and adds no lines to the related document; the others take
-- nothing and ask nothing. A line taken by several lines is judged by their sum, which lies on
-- the side of what was pending and goes no further than it: all takings at or above zero and
-- the sum no more than a pending quantity at or above zero, or all at or below zero and the sum
-- no less than a pending quantity at or below zero; that is, the pending quantity left stays on
-- the side the takings came from. A re-saved document took nothing yet: clearing it gave back
-- what it had taken.
-- pendiente is what was pending before these lines; tomado what they take, in the pending
-- quantity's units.
CREATE FUNCTION ControlaPendiente(p_comp integer)
RETURNS TABLE (tcom varchar, punt varchar, nume varchar, tart varchar, arti varchar, nomb varchar,
               pendiente numeric, tomado numeric)
LANGUAGE sql STABLE AS $body$
    WITH t AS (
        SELECT r.comp_rgt_rela AS rela, r.item_col_rela AS item,
               -coalesce(a.cant_coa, 0) * x.pend_tcr_infl AS tomado
            FROM [COMPRELA_ARTI] r
            JOIN [COMPARTI_PRIN] a ON a.comp_rgt = r.comp_rgt AND a.item_coa = r.item_col
            JOIN [COMPROBA_PRIN] o ON o.comp_rgt = r.comp_rgt
            JOIN [COMPROBA_PRIN] p ON p.comp_rgt = r.comp_rgt_rela
            JOIN [TIPOCOMP_RELA] x ON x.tcom_rgt = o.tcom_rgt AND x.tcom_rgt_rela = p.tcom_rgt
            WHERE r.comp_rgt = p_comp AND x.pend_tcr_arti = 1 AND x.pend_tcr_infl < 0
                  AND coalesce(x.agre_tcr_rela, 0) <> 1),
    g AS (
        SELECT t.rela, t.item, sum(t.tomado) AS tomado, min(t.tomado) AS menor, max(t.tomado) AS mayor
            FROM t
            GROUP BY t.rela, t.item)
    SELECT p.tcom_com::varchar, p.punt_com::varchar, p.nume_com::varchar, rtrim(ar.tart_art)::varchar,
           rtrim(ar.arti_art)::varchar, ar.nomb_art::varchar, coalesce(l.pend_coa, 0) + g.tomado, g.tomado
        FROM g
        JOIN [COMPROBA_PRIN] p ON p.comp_rgt = g.rela
        LEFT JOIN [COMPARTI_PRIN] l ON l.comp_rgt = g.rela AND l.item_coa = g.item
        LEFT JOIN [ARTICULO_PRIN] ar ON ar.arti_rgt = l.arti_rgt
        WHERE NOT ((g.menor >= 0 AND coalesce(l.pend_coa, 0) >= 0) OR (g.mayor <= 0 AND coalesce(l.pend_coa, 0) <= 0))
        ORDER BY g.rela, g.item
        LIMIT 1
$body$;
