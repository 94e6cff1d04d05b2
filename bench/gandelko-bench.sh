#!/usr/bin/env bash
# Times GANDELKO stamping a begin and an end (gandelko b p, gandelko e p) on a record with 16
# projects and a rate, against two starts of /bin/true in the same run.
# Target: a pair takes at most 4 times as long as two /bin/true runs.
set -euo pipefail

build=$(realpath "${1:-build}")
gandelko="$build/bin/gandelko"
pairs=${PAIRS:-200}  # at most 16 projects x 25 entries
target=4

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

now() { date +%s%N; }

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

awk -v pairs="$pairs" -v measured="$measured" -v reference="$reference" -v target="$target" '
BEGIN {
    ratio = measured / reference
    printf "gandelko b + e: %.2f ms a pair; two /bin/true: %.2f ms; ratio %.1f (target <= %d)\n",
        measured / pairs / 1e6, reference / pairs / 1e6, ratio, target
    exit ratio > target
}'
