#!/usr/bin/env bash
# Times gandelor --archive on a full data file (16 projects of 25 entries, each billed up to entry
# 20), against /bin/true in the same run; RUNS runs of ARCHIVES archives each, reported as
# min / median / max. Every archive starts from a fresh copy of the full file, made outside the
# timing. Both saves are durable (the archive file and the data file are flushed, and so are their
# folders).
# Target: the median run takes at most 5 times as long as /bin/true.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
gandelko="$build/bin/gandelko"
archives=${ARCHIVES:-100}
runs=${RUNS:-5}
target=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fresh_record
for p in $(seq 1 16); do
    for _ in $(seq 1 25); do
        "$gandelko" b "$p" >/dev/null 2>&1
        "$gandelko" e "$p" >/dev/null 2>&1
    done
    poke $((46736 + (p - 1) * 720 + 19)) '\x03'  # the billing mark after entry 20
done
cp GANDELOR.DAT full.dat

# The archive folder stays, as it does after the first run in use.
mkdir GANDELOR-Archiv
fresh() {
    rm -f GANDELOR-Archiv/*.DAT
    cp full.dat GANDELOR.DAT
}

# One run: milliseconds an archive, milliseconds a /bin/true, their ratio. The two take turns, so
# that a busy moment of the machine falls on both alike; the fresh copy between them is not timed.
# Times in microseconds, read without starting a subshell.
run() {
    local i t0 t1 t2 t3 reference=0 measured=0
    for ((i = 0; i < archives; i++)); do
        t0=${EPOCHREALTIME/./}
        /bin/true
        t1=${EPOCHREALTIME/./}
        fresh
        t2=${EPOCHREALTIME/./}
        "$gandelor" --archive >/dev/null
        t3=${EPOCHREALTIME/./}
        reference=$((reference + t1 - t0)) measured=$((measured + t3 - t2))
    done
    awk -v archives="$archives" -v m="$measured" -v r="$reference" \
        'BEGIN { printf "%f %f %f\n", m / archives / 1e3, r / archives / 1e3, m / r }'
}

for ((n = 0; n < runs; n++)); do run; done |
    report_runs "gandelor --archive" "ms a run" /bin/true "$target"
