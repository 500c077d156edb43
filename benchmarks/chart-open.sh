#!/bin/bash
# The open of crafted chart files as the chart window does it (read, then drawn), each as a process of
# its own under /usr/bin/time, against a chart of one component and against honest files of the same
# components:
#   nested-shape              a 10,000-point shape under 990 plain components   (side-by-side-shape: the
#                             same components, each on its own)
#   far-curve                 a curve of 1,000 segments whose control points lie a million units away
#                             (near-curve: 100 units away); nested-*: under 990 plain components
#   claiming-metafiles-N      N metafile components whose headers claim 65,535 objects (metafiles-N: as
#                             recorded)
#   long-far-curve            a curve of 10,000 segments whose control points lie a million units away
#                             (long-near-curve: 100 units away)
#   pattern-metafile          a metafile of 2,000 rectangles filled with a 256 x 256 pattern brush
#                             (solid-metafile: with a solid brush)
#   mono-picture-N            an N x N 1-bit picture (colour-picture-M: a 24-bit picture of the same bytes)
#   own-fonts-5000            5,000 texts each with a font of its own (shared-font-5000: sharing one font),
#                             whose processor time is bound too: at most 3 times the shared font's
#   nested-models             a component under 990 models (side-by-side-models: 990 models, each with
#                             one)
#   long-curved-text          a curved text of 100,000 characters (curved-texts-100: 100 of 1,000 each)
# Each runs RUNS times after one run that is not counted; the medians of the peak memory and of the
# processor time (user + system) are printed, the peak above the one-component chart against its bound
# (64 times the file's size plus 16 MiB), and the processor time as a multiple of the honest file's
# (against its bound, where the pair has one).
#
#   benchmarks/chart-open.sh OPENER [FOLDER [RUNS]]
#
# OPENER is kel_chart_open of a release build (build/release/benchmarks/kel_chart_open). The charts are
# written to FOLDER (a new temporary folder when none is given) unless they are there already. On a
# shared machine, pin the whole script to one processor: taskset -c 3 benchmarks/...
set -euo pipefail
export LC_ALL=C QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
opener=${1:?usage: $0 OPENER [FOLDER [RUNS]]}
folder=${2:-$(mktemp -d)}
runs=${3:-5}
mkdir -p "$folder"

# One run: its processor seconds and its peak memory in kilobytes. A run that fails is said, with its
# figures all the same.
measure() {
    if ! /usr/bin/time -f "%U %S %M" -o "$folder/time" "$opener" "$1" >/dev/null 2>&1; then
        echo "failed: $opener $1" >&2
    fi
    tail -n 1 "$folder/time" | awk '{ printf "%.3f %d\n", $1 + $2, $3 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for kind in $("$opener" --list 2>/dev/null); do
    [ -s "$folder/$kind.kl2" ] || "$opener" --write "$kind" "$folder/$kind.kl2" 2>/dev/null
done

# Medians of a kind: "seconds kilobytes bytes".
figures() {
    local kind=$1 file=$folder/$1.kl2
    measure "$file" >/dev/null
    : >"$folder/$kind.txt"
    for ((i = 0; i < runs; i++)); do
        measure "$file" >>"$folder/$kind.txt"
    done
    echo "$(cut -d' ' -f1 "$folder/$kind.txt" | median) $(cut -d' ' -f2 "$folder/$kind.txt" | median) $(stat -c %s "$file")"
}

read -r one_s one_kb one_bytes <<<"$(figures one)"
awk -v s="$one_s" -v k="$one_kb" -v b="$one_bytes" 'BEGIN { printf "one component: %.3f s, peak %.1f MiB (%d bytes)\n", s, k / 1024, b }'
# crafted:honest[:most times the honest file's processor time]
for pair in nested-shape:side-by-side-shape far-curve:near-curve nested-far-curve:nested-near-curve \
    claiming-metafiles-1000:metafiles-1000 claiming-metafiles-10000:metafiles-10000 \
    long-far-curve:long-near-curve pattern-metafile:solid-metafile mono-picture-2000:colour-picture-408 \
    mono-picture-8000:colour-picture-1632 own-fonts-5000:shared-font-5000:3 nested-models:side-by-side-models \
    long-curved-text:curved-texts-100; do
    IFS=: read -r crafted honest times <<<"$pair"
    read -r c_s c_kb c_bytes <<<"$(figures "$crafted")"
    read -r h_s h_kb h_bytes <<<"$(figures "$honest")"
    awk -v name="$crafted" -v honest="$honest" -v cs="$c_s" -v ck="$c_kb" -v cb="$c_bytes" -v hs="$h_s" \
        -v hk="$h_kb" -v ok="$one_kb" -v times="${times:-}" 'BEGIN {
        above = (ck - ok) / 1024; bound = (64 * cb) / 1048576 + 16; ratio = (hs > 0 ? cs / hs : 0)
        printf "%-26s %8.1f KiB  %7.3f s  peak +%8.1f MiB (bound %6.1f MiB: %s)  time x%.2f of %s (%.3f s, peak +%.1f MiB)%s\n",
            name, cb / 1024, cs, above, bound, (above <= bound ? "within" : "BEYOND"), ratio, honest, hs,
            (hk - ok) / 1024, (times == "" ? "" : sprintf(" (bound x%s: %s)", times, (ratio <= times ? "within" : "BEYOND")))
    }'
done
echo "medians of $runs runs; files in $folder"
