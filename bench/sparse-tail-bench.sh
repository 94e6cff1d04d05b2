#!/usr/bin/env bash
# The memory of a GANDELKO stamp on a data file with 1 GiB of holes behind the record, against a
# stamp on a file without a tail, and whether the holes stay holes; RUNS runs, each on a fresh file,
# the peaks reported as min / median / max.
# Target: every stamp peaks below 16 MiB, so the target applies to the maximum: the load of the
# machine moves times but hardly a peak, and a stamp that goes over even once has read what it must
# not. The saved file keeps its size and takes no more room than before plus 1 MiB.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelko="$build/bin/gandelko"
runs=${RUNS:-5}
target_kib=$((16 * 1024))
size=$((58289 + 1024 * 1024 * 1024))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One project, one rate, the printer flag: enough for a begin to land.
one_project() {
    empty_record
    poke 46080 '\001A'
}

# Peak resident memory of one stamp in KiB.
peak() { /usr/bin/time -f %M "$gandelko" b 1 2>&1 >/dev/null | tail -1; }

# One run: the peak with the tail and without (KiB), the KiB the file takes on disk after the stamp
# and how many more than before, its size.
run() {
    local reference before measured after
    one_project
    reference=$(peak)
    one_project
    truncate -s "$size" GANDELOR.DAT
    before=$(du -k GANDELOR.DAT | cut -f1)
    measured=$(peak)
    after=$(du -k GANDELOR.DAT | cut -f1)
    echo "$measured $reference $after $((after - before)) $(stat -c %s GANDELOR.DAT)"
}

for ((n = 0; n < runs; n++)); do run; done >runs
mib() { awk -v column="$1" '{ print $column / 1024 }' runs | spread %.1f; }
echo "gandelko b with a 1 GiB sparse tail (min / median / max of $runs runs): $(mib 1) MiB peak;" \
    "without a tail: $(mib 2) MiB (target: max < $((target_kib / 1024)) MiB);" \
    "on disk after it $(cut -d' ' -f3 runs | spread %d) KiB," \
    "$(cut -d' ' -f4 runs | spread %d) KiB more than before (target: <= 1024);" \
    "file $(cut -d' ' -f5 runs | sort -u | paste -sd,) bytes (target: $size)"
awk -v target="$target_kib" -v size="$size" '
    $1 >= target || $4 > 1024 || $5 != size { failed = 1 }
    END { exit failed }' runs
