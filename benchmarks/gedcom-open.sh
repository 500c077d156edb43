#!/bin/bash
# The open of a GEDCOM database as the program does it at its start, as a process of its own, against
# reading the same file with `wc -l`: the generated database of 100,000 individuals (about 39 MB, the
# one the GEDCOM benchmark reads). The two run in turn, RUNS times each after one run of each that is
# not counted, each under /usr/bin/time for its peak memory; the medians of the elapsed times and of
# the peak memory are printed with their ratios.
#
#   benchmarks/gedcom-open.sh OPENER [FOLDER [RUNS]]
#
# OPENER is kel_gedcom_open of a release build (build/release/benchmarks/kel_gedcom_open). The
# database is written to FOLDER (a new temporary folder when none is given) unless it is there
# already. On a shared machine, pin the whole script to one processor: taskset -c 3 benchmarks/...
set -euo pipefail
export LC_ALL=C
opener=${1:?usage: $0 OPENER [FOLDER [RUNS]]}
folder=${2:-$(mktemp -d)}
runs=${3:-9}
mkdir -p "$folder"
file=$folder/generated-100k.ged
[ -s "$file" ] || "$opener" --write "$file"

# One run: its elapsed seconds and its peak memory in kilobytes.
measure() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$folder/peak" "$@" >/dev/null 2>&1 || echo "failed: $*" >&2
    local end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$folder/peak")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$opener" "$file" >/dev/null
measure wc -l "$file" >/dev/null
: >"$folder/open.txt"
: >"$folder/wc.txt"
for ((i = 0; i < runs; i++)); do
    measure "$opener" "$file" >>"$folder/open.txt"
    measure wc -l "$file" >>"$folder/wc.txt"
done

bytes=$(stat -c %s "$file")
open_s=$(cut -d' ' -f1 "$folder/open.txt" | median)
open_kb=$(cut -d' ' -f2 "$folder/open.txt" | median)
wc_s=$(cut -d' ' -f1 "$folder/wc.txt" | median)
wc_kb=$(cut -d' ' -f2 "$folder/wc.txt" | median)
echo "file: $file, $bytes bytes; medians of $runs runs"
awk -v os="$open_s" -v ok="$open_kb" -v ws="$wc_s" -v wk="$wc_kb" -v b="$bytes" 'BEGIN {
    printf "open:  %.3f s  peak %.1f MiB\n", os, ok / 1024
    printf "wc -l: %.3f s  peak %.1f MiB\n", ws, wk / 1024
    printf "open / wc -l elapsed: %.1f;  open peak / file size: %.2f\n", os / ws, ok * 1024 / b
}'
