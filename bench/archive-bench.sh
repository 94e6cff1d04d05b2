#!/usr/bin/env bash
# Times gandelor --archive on a full data file (16 projects of 25 entries, each billed up to entry
# 20), against /bin/true in the same run. Every run starts from a fresh copy of the full file; the
# copying is timed on its own and taken off. Both saves are durable (the archive file and the
# data file are flushed, and so are their folders).
# Target: a run takes at most 5 times as long as /bin/true.
set -euo pipefail

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
gandelko="$build/bin/gandelko"
runs=${RUNS:-100}
target=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Writes bytes (printf escapes) into GANDELOR.DAT at an offset.
poke() { printf "$2" | dd of=GANDELOR.DAT bs=1 seek="$1" conv=notrunc status=none; }
head -c 58289 /dev/zero >GANDELOR.DAT
for p in $(seq 1 16); do
    name="Projekt $p"
    poke $((46080 + (p - 1) * 41)) "\\$(printf %03o ${#name})$name"
done
poke 58256 '\x50\x00'  # rate 1: 80 DM
poke 58288 '\x01'
for p in $(seq 1 16); do
    for _ in $(seq 1 25); do
        "$gandelko" b "$p" >/dev/null 2>&1
        "$gandelko" e "$p" >/dev/null 2>&1
    done
    poke $((46736 + (p - 1) * 720 + 19)) '\x03'  # the billing mark after entry 20
done
cp GANDELOR.DAT full.dat

now() { date +%s%N; }
# The archive folder stays, as it does after the first run in use.
mkdir GANDELOR-Archiv
fresh() {
    rm -f GANDELOR-Archiv/*.DAT
    cp full.dat GANDELOR.DAT
}

start=$(now)
for ((i = 0; i < runs; i++)); do /bin/true; done
reference=$(($(now) - start))

start=$(now)
for ((i = 0; i < runs; i++)); do fresh; done
copying=$(($(now) - start))

start=$(now)
for ((i = 0; i < runs; i++)); do
    fresh
    "$gandelor" --archive >/dev/null
done
measured=$(($(now) - start - copying))

awk -v runs="$runs" -v measured="$measured" -v reference="$reference" -v target="$target" '
BEGIN {
    ratio = measured / reference
    printf "gandelor --archive: %.2f ms a run; /bin/true: %.2f ms; ratio %.1f (target <= %d)\n",
        measured / runs / 1e6, reference / runs / 1e6, ratio, target
    exit ratio > target
}'
