-- The first line of another document that the lines stored under a document take wrongly, read
-- after they were written (each related line's pending quantity already moved by them): no row
-- when every one stands. A relation moves a related line when it works on pending quantities and
-- adds no lines to the related document; the others move nothing and ask nothing.
-- A line moves only a line of its own article: one that names a line of another article is
-- refused, and told before any line taken past its pending, whose sum it would spoil.
-- A relation takes when it consumes pending quantities with a negative sign. A line taken by
-- several lines is judged by their sum, which lies on the side of what was pending and goes no
-- further than it: all takings at or above zero and the sum no more than a pending quantity at
-- or above zero, or all at or below zero and the sum no less than a pending quantity at or below
-- zero; that is, the pending quantity left stays on the side the takings came from. A re-saved
-- document took nothing yet: clearing it gave back what it had taken.
-- pendiente is what was pending before these lines; tomado what they take, in the pending
-- quantity's units; the taking line's article (tart_toma, arti_toma, nomb_toma) is given only
-- when it is not the related line's.
CREATE FUNCTION ControlaPendiente(p_comp integer)
RETURNS TABLE (tcom varchar, punt varchar, nume varchar, tart varchar, arti varchar, nomb varchar,
               pendiente numeric, tomado numeric, tart_toma varchar, arti_toma varchar, nomb_toma varchar)
LANGUAGE sql STABLE AS $body$
    WITH t AS (
        SELECT r.comp_rgt_rela AS rela, r.item_col_rela AS item, r.item_col AS linea, a.arti_rgt AS arti,
               x.pend_tcr_infl < 0 AS toma, -coalesce(a.cant_coa, 0) * x.pend_tcr_infl AS tomado
            FROM [COMPRELA_ARTI] r
            JOIN [COMPARTI_PRIN] a ON a.comp_rgt = r.comp_rgt AND a.item_coa = r.item_col
            JOIN [COMPROBA_PRIN] o ON o.comp_rgt = r.comp_rgt
            JOIN [COMPROBA_PRIN] p ON p.comp_rgt = r.comp_rgt_rela
            JOIN [TIPOCOMP_RELA] x ON x.tcom_rgt = o.tcom_rgt AND x.tcom_rgt_rela = p.tcom_rgt
            WHERE r.comp_rgt = p_comp AND x.pend_tcr_arti = 1 AND coalesce(x.pend_tcr_infl, 0) <> 0
                  AND coalesce(x.agre_tcr_rela, 0) <> 1),
    g AS (
        SELECT t.rela, t.item, sum(t.tomado) AS tomado, min(t.tomado) AS menor, max(t.tomado) AS mayor
            FROM t
            WHERE t.toma
            GROUP BY t.rela, t.item),
    f AS (
        SELECT 0 AS orden, t.rela, t.item, t.linea, t.arti AS otro, NULL::numeric AS pendiente,
               NULL::numeric AS tomado
            FROM t
            JOIN [COMPARTI_PRIN] l ON l.comp_rgt = t.rela AND l.item_coa = t.item
            WHERE l.arti_rgt <> t.arti
        UNION ALL
        SELECT 1, g.rela, g.item, 0, NULL, coalesce(l.pend_coa, 0) + g.tomado, g.tomado
            FROM g
            LEFT JOIN [COMPARTI_PRIN] l ON l.comp_rgt = g.rela AND l.item_coa = g.item
            WHERE NOT ((g.menor >= 0 AND coalesce(l.pend_coa, 0) >= 0)
                       OR (g.mayor <= 0 AND coalesce(l.pend_coa, 0) <= 0)))
    SELECT p.tcom_com::varchar, p.punt_com::varchar, p.nume_com::varchar, rtrim(ar.tart_art)::varchar,
           rtrim(ar.arti_art)::varchar, ar.nomb_art::varchar, f.pendiente, f.tomado,
           rtrim(ot.tart_art)::varchar, rtrim(ot.arti_art)::varchar, ot.nomb_art::varchar
        FROM f
        JOIN [COMPROBA_PRIN] p ON p.comp_rgt = f.rela
        LEFT JOIN [COMPARTI_PRIN] l ON l.comp_rgt = f.rela AND l.item_coa = f.item
        LEFT JOIN [ARTICULO_PRIN] ar ON ar.arti_rgt = l.arti_rgt
        LEFT JOIN [ARTICULO_PRIN] ot ON ot.arti_rgt = f.otro
        ORDER BY f.orden, f.rela, f.item, f.linea
        LIMIT 1
$body$;
