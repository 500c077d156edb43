#!/bin/sh
# Whole runs of two builds of the program side by side, as before and after a change: the ancestor
# charts of 8, 10, 12 and 14 generations (ancestor-run.sh) and the 13-generation descendant chart of
# 10,000 persons (descendant-run.sh), each writing its BMP, JPG and KL2 files. The two programs run in
# turn, RUNS times each; for each the median elapsed time and peak memory (/usr/bin/time), and whether
# its BMP and JPG files are byte for byte those of the other program. Last, the median time dd takes to
# write as many bytes as the run wrote, synced to the disk as the program's files are.
#
#   [CASES="ancestor12 ..."] benchmarks/export-compare.sh BEFORE AFTER [RUNS]
set -eu
before=${1:?usage: $0 BEFORE AFTER [RUNS]}
after=${2:?usage: $0 BEFORE AFTER [RUNS]}
runs=${3:-5}
cases=${CASES:-ancestor8 ancestor10 ancestor12 ancestor14 descendant13}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# One timed run: its elapsed seconds and peak memory in kilobytes go to the file.
timed() {
    out=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time" >>"$out"
}
pictures() { (cd "$1" && for f in *.BMP *.JPG; do [ -f "$f" ] && md5sum "$f"; done) | md5sum | cut -c1-32; }

printf '%-13s %-7s %9s %9s %14s  %s\n' case program seconds "peak MB" "bytes written" "pictures"
for c in $cases; do
    folder=$work/$c
    case $c in
    ancestor*) GENERATIONS=${c#ancestor} "$here/ancestor-run.sh" "$after" "$folder" >/dev/null ;;
    descendant13) "$here/descendant-run.sh" "$after" "$folder" >/dev/null ;;
    *) echo "unknown case $c" >&2; exit 2 ;;
    esac
    for i in $(seq "$runs"); do
        for which in before after; do
            eval program=\$$which
            rm -rf "$folder/out" && mkdir "$folder/out"
            timed "$work/$c.$which" "$program" "$folder/$c.ini"
            pictures "$folder/out" >"$work/$c.$which.sum"
            bytes=$(cat "$folder"/out/* | wc -c)
            echo "$bytes" >"$work/$c.$which.bytes"
        done
    done
    same=different
    cmp -s "$work/$c.before.sum" "$work/$c.after.sum" && same="the same"
    for which in before after; do
        printf '%-13s %-7s %9s %9s %14s  %s\n' "$c" "$which" "$(cut -d' ' -f1 "$work/$c.$which" | median)" \
            "$(awk '{ print int($2 / 1024) }' "$work/$c.$which" | median)" "$(cat "$work/$c.$which.bytes")" "$same"
    done
    bytes=$(cat "$work/$c.after.bytes")
    for i in $(seq "$runs"); do
        timed "$work/$c.dd" dd if=/dev/zero of="$folder/dd.out" bs=1M count="$bytes" iflag=count_bytes conv=fsync
        rm -f "$folder/dd.out"
    done
    printf '%-13s %-7s %9s %9s %14s\n' "$c" dd "$(cut -d' ' -f1 "$work/$c.dd" | median)" \
        "$(awk '{ print int($2 / 1024) }' "$work/$c.dd" | median)" "$bytes"
done
