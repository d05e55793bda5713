# shellcheck shell=bash
# The line of a goal of the shell benchmarks, as the programs print theirs: met or not. Sourced.
#   goal WHAT FIGURE BOUND    (the figure must not pass the bound; false when it does)
goal() {
    awk -v what="$1" -v figure="$2" -v bound="$3" 'BEGIN {
        f = sprintf("%.2f", figure); b = sprintf("%.2f", bound); sub(/\./, ",", f); sub(/\./, ",", b)
        met = figure + 0 <= bound + 0
        printf "Objetivo %s: %s <= %s: %s\n", what, f, b, met ? "cumplido" : "NO CUMPLIDO"
        exit met ? 0 : 1
    }'
}
