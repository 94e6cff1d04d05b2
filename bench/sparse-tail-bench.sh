#!/usr/bin/env bash
# The memory of a GANDELKO stamp on a data file with 1 GiB of holes behind the record, against a
# stamp on a file without a tail, and whether the holes stay holes.
# Target: the stamp peaks below 16 MiB; the saved file takes no more room than before plus 1 MiB.
set -euo pipefail

build=$(realpath "${1:-build}")
gandelko="$build/bin/gandelko"
target_kib=$((16 * 1024))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One project, one rate, the printer flag: enough for a begin to land.
record() {
    head -c 58289 /dev/zero >GANDELOR.DAT
    printf '\001A' | dd of=GANDELOR.DAT bs=1 seek=46080 conv=notrunc status=none
    printf '\120\000' | dd of=GANDELOR.DAT bs=1 seek=58256 conv=notrunc status=none
    printf '\001' | dd of=GANDELOR.DAT bs=1 seek=58288 conv=notrunc status=none
}

# Peak resident memory of one stamp in KiB.
peak() { /usr/bin/time -f %M "$gandelko" b 1 2>&1 >/dev/null | tail -1; }

record
reference=$(peak)
record
truncate -s $((58289 + 1024 * 1024 * 1024)) GANDELOR.DAT
before=$(du -k GANDELOR.DAT | cut -f1)
measured=$(peak)
after=$(du -k GANDELOR.DAT | cut -f1)
size=$(stat -c %s GANDELOR.DAT)

awk -v measured="$measured" -v reference="$reference" -v target="$target_kib" \
    -v before="$before" -v after="$after" -v size="$size" '
BEGIN {
    printf "gandelko b with a 1 GiB sparse tail: %.1f MiB peak; without a tail: %.1f MiB (target < %d MiB); file %d bytes, %d KiB on disk before, %d KiB after\n",
        measured / 1024, reference / 1024, target / 1024, size, before, after
    exit !(measured < target && after <= before + 1024 && size == 58289 + 1024 * 1024 * 1024)
}'
