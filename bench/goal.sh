# shellcheck shell=bash
# The line of a goal of the shell benchmarks, as the programs print theirs: met or not. Sourced.
#   goal WHAT FIGURE BOUND    (the figure must not pass the bound; false when it does)
# The line carries the load of the last minute beside the processors, as goals.h writes it.
goal() {
    local load cpus
    load=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo -1)
    cpus=$(nproc)
    awk -v what="$1" -v figure="$2" -v bound="$3" -v load="$load" -v cpus="$cpus" 'BEGIN {
        f = sprintf("%.2f", figure); b = sprintf("%.2f", bound); sub(/\./, ",", f); sub(/\./, ",", b)
        met = figure + 0 <= bound + 0
        if (load < 0) {
            note = "carga desconocida"
        } else {
            l = sprintf("%.1f", load); sub(/\./, ",", l)
            note = "carga " l " con " cpus " procesadores"
            if (load + 0 > cpus + 0) note = note ": tomada bajo una carga que le quita valor"
        }
        printf "Objetivo %s: %s <= %s: %s (%s)\n", what, f, b, met ? "cumplido" : "NO CUMPLIDO", note
        exit met ? 0 : 1
    }'
}
