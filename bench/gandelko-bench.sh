#!/usr/bin/env bash
# Times GANDELKO stamping a begin and an end (gandelko b p, gandelko e p) on a record with 16
# projects and a rate, against two starts of /bin/true in the same run; RUNS runs, each on a fresh
# record, reported as min / median / max.
# Target: the median pair takes at most 4 times as long as two /bin/true runs.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelko="$build/bin/gandelko"
pairs=${PAIRS:-200}  # at most 16 projects x 25 entries
runs=${RUNS:-5}
target=4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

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

for ((n = 0; n < runs; n++)); do run; done |
    report_runs "gandelko b + e" "ms a pair" "two /bin/true" "$target"
