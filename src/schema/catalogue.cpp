/*
 * Brings the table catalogue into line with the server's tables inside one transaction. Asim_tbl
 * settles the connection and hands the work to rebuild, which first looks for a name too long for
 * the catalogue and then runs a fixed list of statements. Table rows are matched by upper-case
 * name and updated in place, while the column rows are thrown away and written anew. The order of
 * the list matters, because the column rows take their keys from the two masters filled before
 * them.
 */
#include "schema/catalogue.h"

#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "schema/compare.h"

namespace velmor {

namespace {

// Both names are kept in columns of 32 characters.
constexpr int NameWidth = 32;

// Answers "table" or "table.column" for the first name over the width, or an empty text when all
// fit: 32 characters pass, 33 do not. The column length is tested in the join, not in the where
// clause, so a table whose columns all fit still yields a row and has its own name measured.
QString tooLong(const QString& tables, const ConnectionPtr& c)
{
    return Rspt_sql(QStringLiteral("select u.relname || coalesce('.' || a.attname, '') from (%1) u "
                                   "left join pg_attribute a on a.attrelid = u.oid and a.attnum > 0 "
                                   "and not a.attisdropped and length(a.attname) > %2 "
                                   "where length(u.relname) > %2 or a.attname is not null "
                                   "order by 1 limit 1")
                        .arg(tables, QString::number(NameWidth)),
                    false, c);
}

bool rebuild(const ConnectionPtr& c)
{
    // This query is put in brackets inside the others as a derived table, so they all work on the
    // same set of tables.
    const QString tables = schema::userTablesSql();
    if (const QString name = tooLong(tables, c); !name.isEmpty()) {
        Mens_box(QStringLiteral("El Nombre %1 Supera los %2 Caracteres del Catálogo de Tablas !!")
                     .arg(name, QString::number(NameWidth)),
                 MB::Critical);
        return false;
    }
    // One row per live column; system columns (attnum below 1) and dropped ones are left out.
    // atttypmod holds the size plus 4: varchar(64) has 68, and numeric(12,2) has 12 * 65536 + 2 +
    // 4 = 786438, from which the CAMPOS_PRIN insert takes 12 by the shift and 2 by the mask.
    const QString columns =
        QStringLiteral(
            "select u.oid as reloid, u.relname, a.attname, a.attnum, a.atttypid, a.atttypmod, a.attnotnull, a.attidentity, "
            "t.typname from (%1) u join pg_attribute a on a.attrelid = u.oid and a.attnum > 0 "
            "and not a.attisdropped join pg_type t on t.oid = a.atttypid")
            .arg(tables);
    // The update rewrites each kept name trimmed and in upper case, and the later statements rely
    // on that when they compare tabl_tbl directly. It also renews iden_tbl, as a table dropped and
    // created again has a new oid.
    const QStringList statements = {
        QStringLiteral("delete from [TABLAS_CAMP]"),
        QStringLiteral(
            "delete from [TABLAS_PRIN] where upper(trim(tabl_tbl)) not in (select upper(u.relname) from (%1) u)")
            .arg(tables),
        QStringLiteral("update [TABLAS_PRIN] set tabl_tbl = upper(u.relname), iden_tbl = u.oid from (%1) u "
                       "where upper(trim([TABLAS_PRIN].tabl_tbl)) = upper(u.relname)")
            .arg(tables),
        QStringLiteral("insert into [TABLAS_PRIN] (tabl_tbl, iden_tbl) select upper(u.relname), u.oid from (%1) u "
                       "where not exists (select 1 from [TABLAS_PRIN] p where p.tabl_tbl = upper(u.relname)) "
                       "order by upper(u.relname)")
            .arg(tables),
        // A column name new to the master is added with the type of its first table.
        QStringLiteral(
            "insert into [CAMPOS_PRIN] (camp_cmp, tipo_cmp, long_cmp, deci_cmp) "
            "select distinct on (upper(k.attname)) upper(k.attname), "
            "case k.typname when 'int4' then case when k.attidentity <> '' then 'int identity' else 'int' end "
            "when 'int8' then 'bigint' when 'int2' then 'smallint' when 'numeric' then 'decimal' "
            "when 'varchar' then 'varchar' when 'bpchar' then 'char' "
            "when 'timestamp' then case when k.atttypmod = 0 then 'smalldatetime' else 'datetime' end "
            "when 'text' then 'text' when 'bytea' then 'image' else left(k.typname::text, 16) end, "
            "case when k.typname in ('varchar', 'bpchar') and k.atttypmod > 4 then k.atttypmod - 4 "
            "when k.typname = 'numeric' and k.atttypmod > 4 then ((k.atttypmod - 4) >> 16) & 65535 end, "
            "case when k.typname = 'numeric' and k.atttypmod > 4 then (k.atttypmod - 4) & 65535 end "
            "from (%1) k where not exists (select 1 from [CAMPOS_PRIN] m where upper(m.camp_cmp) = upper(k.attname)) "
            "order by upper(k.attname), k.relname collate \"C\"")
            .arg(columns),
        QStringLiteral(
            "insert into [TABLAS_CAMP] (tabl_rgt, camp_rgt, prin_tbc, obli_tbc, iden_tbc) "
            "select p.tabl_rgt, (select min(m.camp_rgt) from [CAMPOS_PRIN] m where upper(m.camp_cmp) = upper(k.attname)), "
            "case when exists (select 1 from pg_constraint x where x.conrelid = k.reloid and x.contype = 'p' "
            "and k.attnum = any (x.conkey)) "
            "then 1 else 0 end, "
            "case when k.attnotnull then 1 else 0 end, case when k.attidentity <> '' then 1 else 0 end "
            "from (%1) k join [TABLAS_PRIN] p on p.tabl_tbl = upper(k.relname)")
            .arg(columns),
    };
    // TABLAS_CAMP stays empty from the first statement to the last, so the list has to run inside
    // a transaction, which Asim_tbl provides.
    for (const QString& sql : statements)
        if (!Grab_sql(sql, false, c))
            return false;
    return true;
}

} // namespace

bool Asim_tbl(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = cnx ? cnx : Cnx_prin;
    if (!c || !c->isServer()) {
        Mens_box(QStringLiteral("No Hay Conexión Abierta con la Base de Datos !!"), MB::Critical);
        return false;
    }
    return Transaction::run(c, [&] { return rebuild(c); });
}

} // namespace velmor
