#!/usr/bin/env bash
# Times GANDELKO stamping a begin and an end (gandelko b p, gandelko e p) on a record with 16
# projects and a rate, against two starts of /bin/true in the same run; RUNS runs, each on a fresh
# record, reported as min / median / max.
# Target: the median pair takes at most 4 times as long as two /bin/true runs.
set -euo pipefail
source "$(dirname "$0")/spread.sh"

build=$(realpath "${1:-build}")
gandelko="$build/bin/gandelko"
pairs=${PAIRS:-200}  # at most 16 projects x 25 entries
runs=${RUNS:-5}
target=4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Writes bytes (printf escapes) into GANDELOR.DAT at an offset.
poke() { printf "$2" | dd of=GANDELOR.DAT bs=1 seek="$1" conv=notrunc status=none; }
fresh_record() {
    head -c 58289 /dev/zero >GANDELOR.DAT
    for p in $(seq 1 16); do
        name="Projekt $p"
        poke $((46080 + (p - 1) * 41)) "\\$(printf %03o ${#name})$name"
    done
    poke 58256 '\x50\x00'  # rate 1: 80 DM
    poke 58288 '\x01'
}

now() { date +%s%N; }

# One run: milliseconds a pair, milliseconds two /bin/true, their ratio.
run() {
    fresh_record
    local start reference measured
    start=$(now)
    for ((i = 0; i < pairs; i++)); do
        /bin/true
        /bin/true
    done
    reference=$(($(now) - start))
    start=$(now)
    for ((i = 0; i < pairs; i++)); do
        p=$((i % 16 + 1))
        "$gandelko" b "$p"
        "$gandelko" e "$p"
    done
    measured=$(($(now) - start))
    awk -v pairs="$pairs" -v m="$measured" -v r="$reference" \
        'BEGIN { printf "%f %f %f\n", m / pairs / 1e6, r / pairs / 1e6, m / r }'
}

for ((n = 0; n < runs; n++)); do run; done >runs
ratio=$(cut -d' ' -f3 runs | median)
echo "gandelko b + e (min / median / max of $runs runs): $(cut -d' ' -f1 runs | spread) ms a pair;" \
    "two /bin/true: $(cut -d' ' -f2 runs | spread) ms;" \
    "ratio $(cut -d' ' -f3 runs | spread %.1f) (target: median <= $target)"
awk -v ratio="$ratio" -v target="$target" 'BEGIN { exit ratio > target }'
