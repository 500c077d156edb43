#!/bin/sh
# The whole program as a user runs it unattended: a command file that builds a 12-generation ancestor
# chart (a generated full pedigree of 4,095 persons, every slot filled, as the ancestor chart benchmark
# uses) and asks for the BMP, JPG and KL2 files, the windows hidden. The chart is about 76,000 pixels
# high: the BMP (about 580 MB) and the KL2 are written, the JPEG is refused as beyond the format's
# 65,500 pixels and the run ends with exit status 1. GENERATIONS=N in the environment builds N
# generations instead (2^N - 1 persons; the picture's height doubles with each).
#
#   [GENERATIONS=N] benchmarks/ancestor-run.sh PROGRAM [FOLDER]
#
# prepares FOLDER (a new temporary folder when none is given) with the database and the command file,
# times one run with /usr/bin/time -v when it is installed, and prints the command to time again with
# any tool: PROGRAM FOLDER/ancestorN.ini
set -eu
program=${1:?usage: $0 PROGRAM [FOLDER]}
folder=${2:-$(mktemp -d)}
mkdir -p "$folder/out"
generations=${GENERATIONS:-12}

# Person n's parents are 2n and 2n + 1, as in an ahnentafel.
awk -v generations="$generations" 'BEGIN {
    persons = 2 ^ generations - 1
    print "0 HEAD"; print "1 CHAR UTF-8"
    for (n = 1; n <= persons; n++) {
        level = int(log(n) / log(2) + 1e-9)
        print "0 @I" n "@ INDI"
        print "1 NAME Given" n " /Surname" n % 311 "/"
        print "1 SEX " (n % 2 ? "F" : "M")
        print "1 BIRT"; print "2 DATE " (1 + n % 28) " MAR " (2000 - 25 * level)
        print "2 PLAC Ely, Cambridgeshire, England"
        if (2 * n + 1 <= persons) print "1 FAMC @F" n "@"
        if (n > 1) print "1 FAMS @F" int(n / 2) "@"
    }
    for (n = 1; 2 * n + 1 <= persons; n++) {
        print "0 @F" n "@ FAM"; print "1 HUSB @I" 2 * n "@"; print "1 WIFE @I" 2 * n + 1 "@"; print "1 CHIL @I" n "@"
    }
    print "0 TRLR"
}' > "$folder/pedigree.ged"

cat > "$folder/ancestor$generations.ini" <<INI
[CHART]
TYPE=ANCESTOR
HideWindows=TRUE
OUTPUT=$folder/out/ancestor$generations
OutPutBmp=TRUE
OutPutJpg=TRUE
OutPutJpgQuality=90
OutPutNative=TRUE

[database]
file=$folder/pedigree.ged
startperson=1

[Ancestor]
generations=$generations
LeftGap=20
TopGap=20
BoxGap=10
GenerationGap=40
linecolor=0 0 0
linewidth=1

[Box]
Width=170
Height=60
FrameLocation=NONE
INI

exec "$(dirname "$0")/timed-run.sh" "$program" "$folder/ancestor$generations.ini"
