#!/usr/bin/env bash
# Time of velmor-envbuild --generate making a whole new environment (schema and seeding), against
# pg_restore loading the same finished environment from a pg_dump archive, on the server of
# PGHOST/PGUSER. Both sides create their database the same way and run as separate programs. The
# first round's two databases must hold the same structure and the same rows in every table.
#   bench_generate.sh ENVBUILD [ROUNDS]
set -euo pipefail
envbuild=${1:?usage: bench_generate.sh ENVBUILD [ROUNDS]}
rounds=${2:-5}
: "${PGHOST:?PGHOST must name the server}"
export PGUSER=${PGUSER:-postgres}
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
# Throwaway environments: a password of the benchmark's own.
export VELMOR_CLAVE_INICIAL=${VELMOR_CLAVE_INICIAL:-bench_inicial}

work=$(mktemp -d /tmp/velmor-bench-generate.XXXXXX)
trap 'rm -rf "$work"' EXIT

sql() { psql -X -q -d postgres -v ON_ERROR_STOP=1 -c "$1" >/dev/null; }
now() { date +%s%N; }
drop() { sql "DROP DATABASE IF EXISTS \"$1\" WITH (FORCE)"; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# shellcheck source=samedata.sh
. "$(dirname "${BASH_SOURCE[0]}")/samedata.sh"
# shellcheck source=goal.sh
. "$(dirname "${BASH_SOURCE[0]}")/goal.sh"
# The questions of the seeding are answered on the error stream; only failures matter here.
generate() { "$envbuild" --host "$PGHOST" --user "$PGUSER" --name "$1" --generate 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }; }

drop BENCH_REF
generate BENCH_REF
pg_dump -Fc --no-owner -d BENCH_REF -f "$work/env.dump"
drop BENCH_REF

run_generate() {
    local t0; t0=$(now)
    generate "$1"
    echo $(( $(now) - t0 )) >>"$work/generate"
    [ "$2" = 1 ] || drop "$1"
}
run_restore() {
    local t0; t0=$(now)
    sql "CREATE DATABASE \"$1\" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'es' LOCALE 'C.UTF-8'"
    pg_restore --no-owner -d "$1" "$work/env.dump"
    echo $(( $(now) - t0 )) >>"$work/restore"
    [ "$2" = 1 ] || drop "$1"
}

for i in $(seq 1 "$rounds"); do
    # Alternate which side goes first, so neither always meets a warmer server.
    if (( i % 2 )); then run_generate "BENCH_G$i" "$i"; run_restore "BENCH_R$i" "$i"; else run_restore "BENCH_R$i" "$i"; run_generate "BENCH_G$i" "$i"; fi
    if (( i == 1 )); then same_data BENCH_G1 BENCH_R1; drop BENCH_G1; drop BENCH_R1; fi
done

g=$(median <"$work/generate")
r=$(median <"$work/restore")
awk -v g="$g" -v r="$r" -v n="$rounds" 'BEGIN {
    printf "velmor-envbuild --generate:          %.3f s (mediana de %d)\n", g / 1e9, n
    printf "pg_restore del mismo entorno:        %.3f s (mediana de %d)\n", r / 1e9, n
}'
goal "entorno generado, velmor-envbuild --generate / pg_restore" "$(awk -v g="$g" -v r="$r" 'BEGIN { print g / r }')" 3.00 || exit 2
