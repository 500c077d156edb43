#!/bin/bash
# Camera photos as portraits, as whole runs of the program: one person, then fifteen (a pedigree of
# four generations) who all share one photo, in person boxes of 150 x 60 with the picture on the left,
# written as a BMP file. Each runs with a photo of 6000 x 4000 pixels (24 megapixels, about 3 MB, as a
# phone or camera gives) and with the same photo at 600 x 400, RUNS times each in turn; the medians of
# the processor time (user and system) and of the peak memory are printed, and what the large photo
# costs beyond the small one against its bounds: at most 1 s and 64 MB for one box, 2 s and 64 MB for
# fifteen. The exit status is 1 when a bound is passed.
#
#   benchmarks/portrait-run.sh PROGRAM PHOTOMAKER [FOLDER [RUNS]]
#
# PROGRAM is the program of a release build (build/release/bin/kel), PHOTOMAKER its kel_make_photo
# (build/release/benchmarks/kel_make_photo), which writes the photos into FOLDER (a new temporary
# folder when none is given).
set -euo pipefail
export LC_ALL=C
program=${1:?usage: $0 PROGRAM PHOTOMAKER [FOLDER [RUNS]]}
maker=${2:?usage: $0 PROGRAM PHOTOMAKER [FOLDER [RUNS]]}
folder=${3:-$(mktemp -d)}
runs=${4:-5}
mkdir -p "$folder/out"
"$maker" 6000 4000 "$folder/large.jpg"
"$maker" 600 400 "$folder/small.jpg"

# Fifteen persons, each with the photo: person n's parents are 2n and 2n + 1.
pedigree() {
    awk -v photo="$1" 'BEGIN {
        print "0 HEAD"; print "1 CHAR UTF-8"
        for (n = 1; n <= 15; n++) {
            print "0 @I" n "@ INDI"; print "1 NAME Given" n " /Surname" n "/"; print "1 SEX " (n % 2 ? "F" : "M")
            print "1 OBJE"; print "2 FILE " photo; print "3 FORM jpg"
            if (n < 8) print "1 FAMC @F" n "@"
            if (n > 1) print "1 FAMS @F" int(n / 2) "@"
        }
        for (n = 1; n < 8; n++) { print "0 @F" n "@ FAM"; print "1 HUSB @I" 2 * n "@"; print "1 WIFE @I" 2 * n + 1 "@"; print "1 CHIL @I" n "@" }
        print "0 TRLR"
    }'
}

# The command file of a case: the photo and the generations (1: one box, 4: fifteen).
commands() {
    cat <<INI
[CHART]
TYPE=ANCESTOR
HideWindows=TRUE
OUTPUT=$folder/out/$1-$3
OutPutBmp=TRUE

[database]
file=$folder/$1.ged
startperson=1

[Ancestor]
generations=$2
LeftGap=20
TopGap=20
BoxGap=10
GenerationGap=40

[Box]
Width=150
Height=60
PictureLocation=LEFT
FrameLocation=NONE
INI
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cases="large-1 small-1 large-15 small-15"
for photo in large small; do
    pedigree "$folder/$photo.jpg" >"$folder/$photo.ged"
    commands "$photo" 1 1 >"$folder/$photo-1.ini"
    commands "$photo" 4 15 >"$folder/$photo-15.ini"
done
for c in $cases; do : >"$folder/$c.times"; done
for ((i = 0; i < runs; i++)); do
    for c in $cases; do
        /usr/bin/time -f "%U %S %M" -o "$folder/time" "$program" "$folder/$c.ini" >/dev/null 2>"$folder/$c.told" \
            || { echo "the run of $c failed:" >&2; cat "$folder/$c.told" >&2; exit 2; }
        tail -n 1 "$folder/time" >>"$folder/$c.times"
    done
done

cpu() { awk '{ print $1 + $2 }' "$folder/$1.times" | median; }
peak() { awk '{ print $3 / 1024 }' "$folder/$1.times" | median; }
echo "folder: $folder; medians of $runs runs"
printf '%-9s %12s %9s\n' case "processor s" "peak MB"
for c in $cases; do printf '%-9s %12.2f %9.1f\n' "$c" "$(cpu "$c")" "$(peak "$c")"; done
status=0
for n in 1 15; do
    seconds=$(awk -v a="$(cpu "large-$n")" -v b="$(cpu "small-$n")" 'BEGIN { printf "%.2f", a - b }')
    megabytes=$(awk -v a="$(peak "large-$n")" -v b="$(peak "small-$n")" 'BEGIN { printf "%.1f", a - b }')
    limit=$([ "$n" = 1 ] && echo 1 || echo 2)
    verdict=within
    awk -v s="$seconds" -v m="$megabytes" -v l="$limit" 'BEGIN { exit !(s <= l && m <= 64) }' || { verdict=BEYOND; status=1; }
    echo "the large photo in $n box(es): $seconds s and $megabytes MB more than the small one ($verdict $limit s and 64 MB)"
done
exit $status
