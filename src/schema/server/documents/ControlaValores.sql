-- The first value line of a document that may not move its value, read after the lines were
-- written and inside the save lock, so that what another workstation moved meanwhile counts: no
-- row when every one stands. A line that takes an existing value found it in a state the
-- document's type admits for its movement, and a pass or a delivery does not take a value that
-- a pass already took out of the portfolio. A value the line itself created asks nothing.
--   motivo 1: the value was in a state the type does not admit for the movement (estado)
--          2: its movement before this one took it out of the portfolio, told before the state
--             that such a movement leaves
-- tcom, punt and nume name the document of the value's movement before this one, when there is one.
CREATE FUNCTION ControlaValores(p_comp integer)
RETURNS TABLE (tval varchar, numero varchar, estado varchar, tcom varchar, punt varchar, nume varchar,
               motivo smallint)
LANGUAGE plpgsql AS $body$
BEGIN
    RETURN QUERY
    SELECT tv.tval_tvl::varchar, v.nume_val::varchar, s.nomb_evl::varchar, p.tcom_com::varchar, p.punt_com::varchar,
           p.nume_com::varchar,
           CASE WHEN l.movi_cov <> 'I' AND ValorDepositado(l.valo_rgt, l.ocur_cov - 1) THEN 2 ELSE 1 END::smallint
        FROM [COMPVALO_PRIN] l
        JOIN [COMPROBA_PRIN] c ON c.comp_rgt = l.comp_rgt
        JOIN [VALORES_PRIN] v ON v.valo_rgt = l.valo_rgt
        LEFT JOIN [TIPOVALO_PRIN] tv ON tv.tval_rgt = v.tval_rgt
        LEFT JOIN [ESTAVALO_PRIN] s ON s.eval_rgt = l.eval_rgt_ante
        LEFT JOIN LATERAL (SELECT o.tcom_com, o.punt_com, o.nume_com FROM [COMPVALO_PRIN] a
                               JOIN [COMPROBA_PRIN] o ON o.comp_rgt = a.comp_rgt
                               WHERE a.valo_rgt = l.valo_rgt AND a.ocur_cov = l.ocur_cov - 1 AND a.comp_rgt <> p_comp
                               ORDER BY a.comp_rgt DESC LIMIT 1) p ON true
        WHERE l.comp_rgt = p_comp AND l.eval_rgt_ante IS NOT NULL
          AND (NOT EXISTS (SELECT 1 FROM [TIPOCOMP_EVAL] e
                               WHERE e.tcom_rgt = c.tcom_rgt AND e.eval_rgt = l.eval_rgt_ante
                                 AND e.mval_tcv = CASE l.movi_cov WHEN 'I' THEN 1 WHEN 'P' THEN 0 ELSE -1 END)
               OR (l.movi_cov <> 'I' AND ValorDepositado(l.valo_rgt, l.ocur_cov - 1)))
        ORDER BY l.item_cov
        LIMIT 1;
END
$body$;
