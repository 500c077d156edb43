#!/bin/bash
# Camera photos as portraits, as whole runs of the program: one person, then fifteen (a pedigree of
# four generations) who all share one photo, in person boxes of 150 x 60 with the picture on the left,
# written as a BMP file. Each runs with a photo of 6000 x 4000 pixels (24 megapixels, as a phone or
# camera gives: a JPEG of about 3 MB, and the same as a PNG and as a TIFF for one box) and with the
# same photo at 600 x 400, RUNS times each in turn; then, in one box, the crafted pictures of
# kel_make_crafted (pictures within the picture limits that cost far more to read than they are long,
# and the largest of their kind the limits let through).
# The medians of the processor time (user and system) and of the peak memory are printed, and what
# each costs beyond the small photo in as many boxes against its bounds: a large photo at most 1 s and
# 64 MB in one box, 2 s and 64 MB in fifteen; a crafted picture at most 10 s and 256 MB. The exit
# status is 1 when a bound is passed.
#
#   benchmarks/portrait-run.sh PROGRAM PHOTOMAKER [FOLDER [RUNS]]
#
# PROGRAM is the program of a release build (build/release/bin/kel), PHOTOMAKER its kel_make_photo
# (build/release/benchmarks/kel_make_photo), which writes the photos into FOLDER (a new temporary
# folder when none is given), and kel_make_crafted beside it the crafted pictures.
set -euo pipefail
export LC_ALL=C
program=${1:?usage: $0 PROGRAM PHOTOMAKER [FOLDER [RUNS]]}
maker=${2:?usage: $0 PROGRAM PHOTOMAKER [FOLDER [RUNS]]}
folder=${3:-$(mktemp -d)}
runs=${4:-5}
crafter=$(dirname "$maker")/kel_make_crafted
mkdir -p "$folder/out"
for size in large:6000:4000 small:600:400; do
    IFS=: read -r name width height <<<"$size"
    for format in jpg png tif; do "$maker" "$width" "$height" "$folder/$name.$format"; done
done
crafted="gif bmp tiff png scans scans501 gif-most png-grey png-colour scans-most"
for kind in $crafted; do "$crafter" "$kind" "$folder/crafted-$kind"; done

# Fifteen persons, each with the picture: person n's parents are 2n and 2n + 1.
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

# The command file of a case: its database and the generations (1: one box, 4: fifteen).
commands() {
    cat <<INI
[CHART]
TYPE=ANCESTOR
HideWindows=TRUE
OUTPUT=$folder/out/$1-$2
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

# A case is a database (its picture) and a number of boxes; each is set against the small JPEG photo in
# as many boxes, within its bounds in seconds and megabytes.
cases=""
bounds=""
add() {
    pedigree "$2" >"$folder/$1.ged"
    commands "$1" "$3" >"$folder/$1-$4.ini"
    cases="$cases $1-$4"
    [ -z "$5" ] || bounds="$bounds $1-$4:$5"
}
add large "$folder/large.jpg" 1 1 "1:64"
add small "$folder/small.jpg" 1 1 ""
add large "$folder/large.jpg" 4 15 "2:64"
add small "$folder/small.jpg" 4 15 ""
for format in png tif; do
    add "large-$format" "$folder/large.$format" 1 1 "1:64"
done
for kind in $crafted; do add "crafted-$kind" "$folder/crafted-$kind" 1 1 "10:256"; done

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
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "folder: $folder; medians of $runs runs"
printf '%-20s %12s %9s %7s\n' case "processor s" "peak MB" "lines"
for c in $cases; do printf '%-20s %12.2f %9.1f %7d\n' "$c" "$(cpu "$c")" "$(peak "$c")" "$(wc -l <"$folder/$c.told")"; done
status=0
for entry in $bounds; do
    c=${entry%%:*}
    limits=${entry#*:}
    seconds_limit=${limits%%:*}
    megabytes_limit=${limits#*:}
    base="small-${c##*-}"
    seconds=$(awk -v a="$(cpu "$c")" -v b="$(cpu "$base")" 'BEGIN { printf "%.2f", a - b }')
    megabytes=$(awk -v a="$(peak "$c")" -v b="$(peak "$base")" 'BEGIN { printf "%.1f", a - b }')
    verdict=within
    awk -v s="$seconds" -v m="$megabytes" -v ls="$seconds_limit" -v lm="$megabytes_limit" 'BEGIN { exit !(s <= ls && m <= lm) }' \
        || { verdict=BEYOND; status=1; }
    echo "$c: $seconds s and $megabytes MB more than $base ($verdict $seconds_limit s and $megabytes_limit MB)"
done
exit $status
