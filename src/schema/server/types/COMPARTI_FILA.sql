-- One article line of a document's row packet as COMPARTI_ACTU reads it: each field typed and
-- named once, so that the statements that follow take them by name.
CREATE TYPE COMPARTI_FILA AS (
    orden integer,      -- the line's place in the packet
    arti integer,       -- the article's key; none on a line of text
    nomb varchar,
    cant numeric(14,4),
    prec numeric(14,4),
    boni numeric(6,2),
    fech timestamp,
    iden varchar,
    obse varchar,
    cuen varchar,       -- codes, looked up when the line is written
    ccnt varchar,
    ctim varchar,
    rcom varchar,       -- the related document's number and item
    ritm smallint,
    vouc varchar,       -- the voucher's number and item
    vitm smallint,
    alma integer,
    lugr varchar,
    traz text,          -- the lots, a packet of their own
    cost numeric(14,4)  -- the unit cost the line posted; none from a writer that sends no cost
);
