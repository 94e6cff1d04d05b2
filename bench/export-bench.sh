#!/usr/bin/env bash
# Times `gandelor --status` and `gandelor --export csv` on a full data file (16 projects of 25
# entries, the last one begun) against as many starts of /bin/true in the same run; RUNS runs of
# STARTS starts each, reported as min / median / max.
# Target: the median run of each takes at most 3 times as long as /bin/true.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
starts=${STARTS:-200}
runs=${RUNS:-5}
target=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export GANDELOR_DATA="$work/GANDELOR.DAT"

fresh_record
# Every entry 5.3.1996 8:00 to 12:15 at rate 1, the 25th of each project begun.
begin='\x00\x40\x65\x20' end='\xe0\x61\x65\x20'
for p in $(seq 1 16); do
    poke $(((p - 1) * 2880)) "$(for _ in $(seq 25); do printf '%s' "$begin"; done)"
    poke $(((p - 1) * 2880 + 1440)) "$(for _ in $(seq 25); do printf '%s' "$end"; done)"
    poke $((46736 + (p - 1) * 720)) "$(printf '\\x02%.0s' $(seq 24))\\x01"
    poke $((46736 + (p - 1) * 720 + 360)) "$(printf '\\x01%.0s' $(seq 25))"
done
[ "$("$gandelor" --export csv | wc -l)" -eq 401 ] || { echo "not a full data file" >&2; exit 1; }

# One run: milliseconds a /bin/true, a --status and an --export csv, and the ratios of the last two
# to the first. The three take turns, so that a busy moment of the machine falls on all of them
# alike. Times in microseconds, read without starting a subshell.
run() {
    local i t0 t1 t2 t3 reference=0 status=0 csv=0
    for ((i = 0; i < starts; i++)); do
        t0=${EPOCHREALTIME/./}
        /bin/true
        t1=${EPOCHREALTIME/./}
        "$gandelor" --status >/dev/null
        t2=${EPOCHREALTIME/./}
        "$gandelor" --export csv >/dev/null
        t3=${EPOCHREALTIME/./}
        reference=$((reference + t1 - t0)) status=$((status + t2 - t1)) csv=$((csv + t3 - t2))
    done
    awk -v starts="$starts" -v r="$reference" -v s="$status" -v c="$csv" 'BEGIN {
        printf "%f %f %f %f %f\n",
            r / starts / 1e3, s / starts / 1e3, c / starts / 1e3, s / r, c / r
    }'
}

for ((n = 0; n < runs; n++)); do run; done >runs
failed=0
awk '{ print $2, $1, $4 }' runs |
    report_runs "gandelor --status" ms /bin/true "$target" || failed=1
awk '{ print $3, $1, $5 }' runs |
    report_runs "gandelor --export csv" ms /bin/true "$target" || failed=1
exit $failed
