-- Whether the movement number p_ocur of a value took it out of the portfolio: a pass into a
-- bank account or to a card company, which no cash box of the document received. A value so
-- passed is where the pass left it, and no other pass or delivery takes it from there.
CREATE FUNCTION ValorDepositado(p_valo integer, p_ocur integer)
RETURNS boolean LANGUAGE sql STABLE AS $body$
    SELECT EXISTS (
        SELECT 1 FROM [COMPVALO_PRIN] m
            WHERE m.valo_rgt = p_valo AND m.ocur_cov = p_ocur AND m.movi_cov = 'P'
              AND NOT EXISTS (SELECT 1 FROM [COMPCAJA_PRIN] k
                                  WHERE k.comp_rgt = m.comp_rgt AND k.valo_rgt = m.valo_rgt
                                    AND k.item_coj_rela = m.item_cov AND k.movi_coj = 'I'))
$body$;
