#!/bin/sh
# One run of the program on a command file whose outputs go to the folder "out" beside it, timed with
# /usr/bin/time -v when it is installed (its report kept in time.txt there); then the outputs.
#
#   benchmarks/timed-run.sh PROGRAM COMMANDFILE
set -eu
program=${1:?usage: $0 PROGRAM COMMANDFILE}
commands=${2:?usage: $0 PROGRAM COMMANDFILE}
folder=$(dirname "$commands")
echo "command: $program $commands"
if [ -x /usr/bin/time ]; then
    /usr/bin/time -v "$program" "$commands" 2>"$folder/time.txt" || true
    grep -E "Elapsed|Maximum resident|Exit status" "$folder/time.txt"
else
    time "$program" "$commands" 2>/dev/null
fi
ls -l "$folder/out"
