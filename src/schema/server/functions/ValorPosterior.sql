-- Whether a value the document or its companion moved has moved since by another document: its
-- occurrence count is no longer the one its latest line here made. A document that moves the same
-- value twice is judged by its latest line of it. Such a document is neither cancelled, deleted
-- nor written again: its lines would undo or repeat the later movement.
CREATE FUNCTION ValorPosterior(p_comp integer)
RETURNS boolean LANGUAGE sql STABLE AS $body$
    SELECT EXISTS (
        SELECT 1 FROM [COMPVALO_PRIN] l JOIN [VALORES_DETA] d ON d.valo_rgt = l.valo_rgt
            WHERE l.comp_rgt IN (SELECT p_comp UNION ALL
                                 SELECT comp_rgt_rela FROM [COMPROBA_DETA] WHERE comp_rgt = p_comp)
            GROUP BY l.valo_rgt, d.ocur_vad
            HAVING max(l.ocur_cov) IS DISTINCT FROM d.ocur_vad)
$body$;
