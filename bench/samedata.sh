# The comparison of two databases that the shell benchmarks make the same way: the structure
# that pg_dump writes and the rows of every table. Sourced; needs $work, a folder of its own.

# The rows of every table of the public schema, one "table count" line each.
rows_per_table() {
    psql -X -q -t -A -d "$1" -v ON_ERROR_STOP=1 -c "select c.relname || ' ' || (xpath('/row/n/text()',
        query_to_xml(format('select count(*) as n from public.%I', c.relname), false, true, '')))[1]::text
        from pg_class c join pg_namespace n on n.oid = c.relnamespace
        where n.nspname = 'public' and c.relkind in ('r', 'p') order by c.relname"
}
# Both databases of a round hold the same structure and rows; what differs is printed.
same_data() {
    pg_dump --schema-only --no-owner -d "$1" | grep -v '^--\|^\\\(un\)\?restrict' >"$work/a.sql"
    pg_dump --schema-only --no-owner -d "$2" | grep -v '^--\|^\\\(un\)\?restrict' >"$work/b.sql"
    rows_per_table "$1" >"$work/a.rows"
    rows_per_table "$2" >"$work/b.rows"
    if ! diff -u "$work/a.sql" "$work/b.sql" >&2 || ! diff -u "$work/a.rows" "$work/b.rows" >&2; then
        echo "Error: $1 y $2 no tienen la misma estructura o las mismas filas" >&2
        exit 1
    fi
    echo "$(wc -l <"$work/a.rows") tablas con las mismas filas ($(awk '{s += $2} END {print s}' "$work/a.rows") en total) y la misma estructura"
}

