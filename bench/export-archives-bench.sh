#!/usr/bin/env bash
# Times `gandelor --export csv GANDELOR-Archiv/*.DAT` over ARCHIVES archive files (16 projects of
# one billed entry each, as archiving after every billing leaves them) and the data file, against
# `cat` reading the same files; RUNS runs, reported as min / median / max, and the peak memory of
# the export.
# Targets: the median run takes at most 3 times as long as the cat, and no run peaks at 32 MiB:
# the files' records together are 111 MiB, so an export that kept them all would.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
archives=${ARCHIVES:-2000}
runs=${RUNS:-5}
target=3
target_kib=$((32 * 1024))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export GANDELOR_DATA="$work/GANDELOR.DAT"

# Entry 1 of every project 5.3.1996 8:00 to 12:15 at rate 1, with a billing mark.
fresh_record
for p in $(seq 1 16); do
    poke $(((p - 1) * 2880)) '\x00\x40\x65\x20'
    poke $(((p - 1) * 2880 + 1440)) '\xe0\x61\x65\x20'
    poke $((46736 + (p - 1) * 720)) '\x03'
    poke $((46736 + (p - 1) * 720 + 360)) '\x01'
done
mkdir GANDELOR-Archiv
for ((n = 1; n <= archives; n++)); do
    cp GANDELOR.DAT "GANDELOR-Archiv/GANDELOR-$(printf %05d "$n").DAT"
done
rows=$("$gandelor" --export csv GANDELOR-Archiv/*.DAT | wc -l)
[ "$rows" -eq $((1 + 16 * (archives + 1))) ] || { echo "$rows rows, not every entry" >&2; exit 1; }

# One run: milliseconds of the cat and of the export, their ratio, and the export's peak resident
# memory in KiB.
run() {
    local t0 t1 t2 peak
    t0=${EPOCHREALTIME/./}
    cat GANDELOR-Archiv/*.DAT GANDELOR.DAT >/dev/null
    t1=${EPOCHREALTIME/./}
    "$gandelor" --export csv GANDELOR-Archiv/*.DAT >/dev/null
    t2=${EPOCHREALTIME/./}
    peak=$(/usr/bin/time -f %M "$gandelor" --export csv GANDELOR-Archiv/*.DAT 2>&1 >/dev/null)
    awk -v r=$((t1 - t0)) -v e=$((t2 - t1)) -v peak="$peak" 'BEGIN {
        printf "%f %f %f %d\n", e / 1e3, r / 1e3, e / r, peak
    }'
}

for ((n = 0; n < runs; n++)); do run; done >runs
failed=0
cut -d' ' -f1-3 runs |
    report_runs "gandelor --export csv over $archives archive files" ms cat "$target" || failed=1
echo "its peak memory (min / median / max of $runs runs):" \
    "$(awk '{ print $4 / 1024 }' runs | spread %.1f) MiB (target: max < $((target_kib / 1024)) MiB)"
awk -v target="$target_kib" '$4 >= target { failed = 1 } END { exit failed }' runs || failed=1
exit $failed
