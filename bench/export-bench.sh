#!/usr/bin/env bash
# Times `gandelor --status` and `gandelor --export csv` on a full data file (16 projects of 25
# entries, the last one begun) against as many starts of /bin/true in the same run.
# Target: each takes at most 3 times as long as /bin/true.
set -euo pipefail

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
runs=${RUNS:-200}
target=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GANDELOR_DATA="$work/GANDELOR.DAT"

# Writes bytes (printf escapes) into the data file at an offset.
poke() { printf "$2" | dd of="$GANDELOR_DATA" bs=1 seek="$1" conv=notrunc status=none; }
head -c 58289 /dev/zero >"$GANDELOR_DATA"
# Every entry 5.3.1996 8:00 to 12:15 at rate 1, the 25th of each project begun.
begin='\x00\x40\x65\x20' end='\xe0\x61\x65\x20'
for p in $(seq 1 16); do
    name="Projekt $p"
    poke $((46080 + (p - 1) * 41)) "\\$(printf %03o ${#name})$name"
    poke $(((p - 1) * 2880)) "$(for _ in $(seq 25); do printf '%s' "$begin"; done)"
    poke $(((p - 1) * 2880 + 1440)) "$(for _ in $(seq 25); do printf '%s' "$end"; done)"
    poke $((46736 + (p - 1) * 720)) "$(printf '\\x02%.0s' $(seq 24))\\x01"
    poke $((46736 + (p - 1) * 720 + 360)) "$(printf '\\x01%.0s' $(seq 25))"
done
poke 58256 '\x50\x00'  # rate 1: 80 DM
poke 58288 '\x01'
[ "$("$gandelor" --export csv | wc -l)" -eq 401 ] || { echo "not a full data file" >&2; exit 1; }

# The three runs take turns, so that a busy moment of the machine falls on all of them alike.
# Times in microseconds, read without starting a subshell.
reference=0 status=0 csv=0
for ((i = 0; i < runs; i++)); do
    t0=${EPOCHREALTIME/./}
    /bin/true
    t1=${EPOCHREALTIME/./}
    "$gandelor" --status >/dev/null
    t2=${EPOCHREALTIME/./}
    "$gandelor" --export csv >/dev/null
    t3=${EPOCHREALTIME/./}
    reference=$((reference + t1 - t0)) status=$((status + t2 - t1)) csv=$((csv + t3 - t2))
done

awk -v runs="$runs" -v reference="$reference" -v status="$status" -v csv="$csv" \
    -v target="$target" '
BEGIN {
    failed = 0
    split("--status,--export csv", names, ",")
    times[1] = status; times[2] = csv
    for (i = 1; i <= 2; i++) {
        ratio = times[i] / reference
        printf "gandelor %s: %.2f ms; /bin/true: %.2f ms; ratio %.1f (target <= %d)\n",
            names[i], times[i] / runs / 1e3, reference / runs / 1e3, ratio, target
        if (ratio > target) failed = 1
    }
    exit failed
}'
