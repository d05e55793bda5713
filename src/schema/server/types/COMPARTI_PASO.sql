-- A written article line that needs more than its row (a relation, a voucher, stock, lots or
-- the price list), with the keys its codes were looked up to.
CREATE TYPE COMPARTI_PASO AS (
    item integer,
    arti integer,
    cant numeric(14,4),
    prec numeric(14,4),
    boni numeric(6,2),
    rcom_rgt integer,
    ritm smallint,
    vouc_rgt integer,
    vitm smallint,
    alma integer,
    lugr varchar,
    traz text
);
