#!/bin/sh
# The whole program as a user runs it unattended on a descendant chart of 13 generations of a
# generated database of 10,000 persons (5,000 descendants, the children of person n being 2n and
# 2n + 1, each married; the database the descendant chart benchmark builds), asking for the BMP, JPG
# and KL2 files, the windows hidden.
#
#   benchmarks/descendant-run.sh PROGRAM [FOLDER]
#
# prepares FOLDER (a new temporary folder when none is given) with the database and the command file,
# times one run with /usr/bin/time -v when it is installed, and prints the command to time again with
# any tool: PROGRAM FOLDER/descendant13.ini
set -eu
program=${1:?usage: $0 PROGRAM [FOLDER]}
folder=${2:-$(mktemp -d)}
mkdir -p "$folder/out"

awk 'BEGIN {
    descendants = 5000
    print "0 HEAD"; print "1 CHAR UTF-8"
    for (n = 1; n <= descendants; n++) {
        born = 1700 + 25 * int(log(n) / log(2) + 1e-9)
        print "0 @I" n "@ INDI"; print "1 NAME Given" n " /Surname" n % 97 "/"; print "1 SEX M"
        print "1 BIRT"; print "2 DATE " (1 + n % 28) " MAY " born; print "2 PLAC Ely, Cambridgeshire, England"
        print "1 FAMS @F" n "@"
        if (n > 1) print "1 FAMC @F" int(n / 2) "@"
        print "0 @I" descendants + n "@ INDI"; print "1 NAME Partner" n " /Family" n % 89 "/"; print "1 SEX F"
        print "1 BIRT"; print "2 DATE " born + 2; print "1 FAMS @F" n "@"
    }
    for (n = 1; n <= descendants; n++) {
        print "0 @F" n "@ FAM"; print "1 HUSB @I" n "@"; print "1 WIFE @I" descendants + n "@"
        print "1 MARR"; print "2 DATE " 1725 + 25 * int(log(n) / log(2) + 1e-9)
        for (child = 2 * n; child <= 2 * n + 1; child++) if (child <= descendants) print "1 CHIL @I" child "@"
    }
    print "0 TRLR"
}' > "$folder/descendants.ged"

cat > "$folder/descendant13.ini" <<INI
[CHART]
TYPE=DESCENDANT
HideWindows=TRUE
OUTPUT=$folder/out/descendant13
OutPutBmp=TRUE
OutPutJpg=TRUE
OutPutJpgQuality=90
OutPutNative=TRUE

[database]
file=$folder/descendants.ged
startperson=1

[Descendant]
generations=13
Direction=DOWN
LeftGap=20
TopGap=20
BoxGap=10
GenerationGap=40
LineColor=0 0 0
LineWidth=1

[Box]
Width=170
Height=60
FrameLocation=NONE
INI

exec "$(dirname "$0")/timed-run.sh" "$program" "$folder/descendant13.ini"
