#!/usr/bin/env bash
# Times `gandelor --summary --year GANDELOR-Archiv/*.DAT` over ARCHIVES archive files (16 projects
# of 25 billed entries each, one archive a month) and a full data file, against as many starts of
# /bin/true in the same run; RUNS runs of STARTS starts each, reported as min / median / max.
# Target: the median run takes at most 5 times as long as /bin/true.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
archives=${ARCHIVES:-50}
starts=${STARTS:-100}
runs=${RUNS:-5}
target=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export GANDELOR_DATA="$work/GANDELOR.DAT"

# The packed stamps of days 1 to 25 of a month at TIME (two bytes, printf escapes).
month_stamps() {
    local year=$1 month=$2 time=$3 day date
    for day in $(seq 1 25); do
        date=$((((year - 1980) << 9) | (month << 5) | day))
        printf '%s\\x%02x\\x%02x' "$time" $((date & 255)) $((date >> 8))
    done
}

# Every project's 25 entries on days 1 to 25 of a month, 8:00 to 12:15 at rate 1; STATES the
# 25 state bytes.
fill_month() {
    local year=$1 month=$2 states=$3 p begins ends
    begins=$(month_stamps "$year" "$month" '\x00\x40')
    ends=$(month_stamps "$year" "$month" '\xe0\x61')
    for p in $(seq 1 16); do
        poke $(((p - 1) * 2880)) "$begins"
        poke $(((p - 1) * 2880 + 1440)) "$ends"
        poke $((46736 + (p - 1) * 720)) "$states"
        poke $((46736 + (p - 1) * 720 + 360)) "$(printf '\\x01%.0s' $(seq 25))"
    done
}

mkdir GANDELOR-Archiv
for ((n = 0; n < archives; n++)); do
    fresh_record
    fill_month $((1996 + n / 12)) $((n % 12 + 1)) "$(printf '\\x02%.0s' $(seq 24))\\x03"
    mv GANDELOR.DAT "GANDELOR-Archiv/GANDELOR-$(printf %05d "$n").DAT"
done
fresh_record
fill_month 2001 1 "$(printf '\\x02%.0s' $(seq 24))\\x01"
total=$("$gandelor" --summary --year --json GANDELOR-Archiv/*.DAT | tail -2 | head -1)
[[ $total == *"\"entries\":$((16 * (25 * archives + 24)))",* ]] ||
    { echo "not every entry summed: $total" >&2; exit 1; }

# One run: milliseconds a /bin/true and a summary, and their ratio. The two take turns, so that a
# busy moment of the machine falls on both alike.
run() {
    local i t0 t1 t2 reference=0 summary=0
    for ((i = 0; i < starts; i++)); do
        t0=${EPOCHREALTIME/./}
        /bin/true
        t1=${EPOCHREALTIME/./}
        "$gandelor" --summary --year GANDELOR-Archiv/*.DAT >/dev/null
        t2=${EPOCHREALTIME/./}
        reference=$((reference + t1 - t0)) summary=$((summary + t2 - t1))
    done
    awk -v starts="$starts" -v r="$reference" -v s="$summary" 'BEGIN {
        printf "%f %f %f\n", s / starts / 1e3, r / starts / 1e3, s / r
    }'
}

for ((n = 0; n < runs; n++)); do run; done >runs
report_runs "gandelor --summary --year over $archives archive files and the data file" ms \
    /bin/true "$target" <runs
