#!/usr/bin/env bash
# Time of velmor-envbuild building an environment, against psql -f replaying the schema that
# pg_dump --schema-only takes from an environment it built, on the server of PGHOST/PGUSER.
# Both sides create their database the same way and run as separate programs, so each time
# holds a program start, its connections, the database creation and the schema.
#   bench_envbuild.sh ENVBUILD [ROUNDS]
set -euo pipefail
envbuild=${1:?usage: bench_envbuild.sh ENVBUILD [ROUNDS]}
rounds=${2:-5}
: "${PGHOST:?PGHOST must name the server}"
export PGUSER=${PGUSER:-postgres}
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"

work=$(mktemp -d /tmp/velmor-bench-envbuild.XXXXXX)
trap 'rm -rf "$work"' EXIT

sql() { psql -X -q -d postgres -v ON_ERROR_STOP=1 -c "$1" >/dev/null; }
now() { date +%s%N; }
drop() { sql "DROP DATABASE IF EXISTS \"$1\" WITH (FORCE)"; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

drop bench_ref
"$envbuild" --host "$PGHOST" --user "$PGUSER" --name bench_ref
pg_dump --schema-only --no-owner -d bench_ref -f "$work/schema.sql"
drop bench_ref

run_envbuild() {
    local t0; t0=$(now)
    "$envbuild" --host "$PGHOST" --user "$PGUSER" --name "$1"
    echo $(( $(now) - t0 )) >>"$work/envbuild"
    drop "$1"
}
run_psql() {
    local t0; t0=$(now)
    sql "CREATE DATABASE \"$1\" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'es' LOCALE 'C.UTF-8'"
    psql -X -q -d "$1" -v ON_ERROR_STOP=1 -f "$work/schema.sql" >/dev/null
    echo $(( $(now) - t0 )) >>"$work/psql"
    drop "$1"
}

for i in $(seq 1 "$rounds"); do
    # Alternate which side goes first, so neither always meets a warmer server.
    if (( i % 2 )); then run_envbuild "bench_e$i"; run_psql "bench_p$i"; else run_psql "bench_p$i"; run_envbuild "bench_e$i"; fi
done

e=$(median <"$work/envbuild")
p=$(median <"$work/psql")
awk -v e="$e" -v p="$p" -v n="$rounds" 'BEGIN {
    printf "velmor-envbuild:                    %.3f s (mediana de %d)\n", e / 1e9, n
    printf "psql -f de pg_dump --schema-only:   %.3f s (mediana de %d)\n", p / 1e9, n
    printf "relación: %.2f (meta <= 1.05)\n", e / p
}'
