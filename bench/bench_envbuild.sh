#!/usr/bin/env bash
# Time of velmor-envbuild building an environment, against psql -f replaying what pg_dump takes
# from an environment it built (the structure and the rows a build writes), on the server of
# PGHOST/PGUSER. Both sides create their database the same way and run as separate programs, so
# each time holds a program start, its connections, the database creation and the schema. The
# first round's two databases must hold the same structure and the same rows in every table.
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
# shellcheck source=samedata.sh
. "$(dirname "${BASH_SOURCE[0]}")/samedata.sh"
# shellcheck source=goal.sh
. "$(dirname "${BASH_SOURCE[0]}")/goal.sh"

drop bench_ref
"$envbuild" --host "$PGHOST" --user "$PGUSER" --name bench_ref
pg_dump --no-owner -d bench_ref -f "$work/schema.sql"
drop bench_ref

# The first round keeps its databases for the comparison.
run_envbuild() {
    local t0; t0=$(now)
    "$envbuild" --host "$PGHOST" --user "$PGUSER" --name "$1"
    echo $(( $(now) - t0 )) >>"$work/envbuild"
    [ "$2" = 1 ] || drop "$1"
}
run_psql() {
    local t0; t0=$(now)
    sql "CREATE DATABASE \"$1\" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'es' LOCALE 'C.UTF-8'"
    psql -X -q -d "$1" -v ON_ERROR_STOP=1 -f "$work/schema.sql" >/dev/null
    echo $(( $(now) - t0 )) >>"$work/psql"
    [ "$2" = 1 ] || drop "$1"
}

for i in $(seq 1 "$rounds"); do
    # Alternate which side goes first, so neither always meets a warmer server.
    if (( i % 2 )); then run_envbuild "bench_e$i" "$i"; run_psql "bench_p$i" "$i"; else run_psql "bench_p$i" "$i"; run_envbuild "bench_e$i" "$i"; fi
    if (( i == 1 )); then same_data bench_e1 bench_p1; drop bench_e1; drop bench_p1; fi
done

e=$(median <"$work/envbuild")
p=$(median <"$work/psql")
awk -v e="$e" -v p="$p" -v n="$rounds" 'BEGIN {
    printf "velmor-envbuild:                    %.3f s (mediana de %d)\n", e / 1e9, n
    printf "psql -f de pg_dump:                 %.3f s (mediana de %d)\n", p / 1e9, n
}'
goal "entorno, velmor-envbuild / psql -f" "$(awk -v e="$e" -v p="$p" 'BEGIN { print e / p }')" 1.05 || exit 2
