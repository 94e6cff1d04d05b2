#!/usr/bin/env bash
# Times `gandelor --invoice 1` issuing the invoice of a billed block of 25 entries (the register
# and the XML written and flushed, the folder made anew each time) against as many starts of
# /bin/true in the same run; RUNS runs of STARTS starts each, reported as min / median / max.
# Target: the median run takes at most 50 times as long as /bin/true.
set -euo pipefail
source "$(dirname "$0")/spread.sh"
source "$(dirname "$0")/record.sh"

build=$(realpath "${1:-build}")
gandelor="$build/bin/gandelor"
starts=${STARTS:-50}
runs=${RUNS:-5}
target=50

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export GANDELOR_DATA="$work/GANDELOR.DAT"

# Project 1's 25 entries on days 1 to 25 of March 2026, 8:00 to 12:15 at rate 1, the last billed.
fresh_record
begins='' ends=''
for day in $(seq 1 25); do
    date=$((((2026 - 1980) << 9) | (3 << 5) | day))
    begins+=$(printf '\\x00\\x40\\x%02x\\x%02x' $((date & 255)) $((date >> 8)))
    ends+=$(printf '\\xe0\\x61\\x%02x\\x%02x' $((date & 255)) $((date >> 8)))
done
poke 0 "$begins"
poke 1440 "$ends"
poke 46736 "$(printf '\\x02%.0s' $(seq 24))\\x03"
poke $((46736 + 360)) "$(printf '\\x01%.0s' $(seq 25))"
cat >GANDELOR.toml <<'TOML'
[abrechnung]
waehrung = "EUR"
[rechnung]
umsatzsteuer = 19
[verkaeufer]
name = "Petra Muster"
strasse = "Hauptstr. 1"
plz = "12345"
ort = "Musterstadt"
land = "DE"
ust_id = "DE123456789"
iban = "DE02120300000000202051"
kontakt = "Petra Muster"
telefon = "+49 30 1234567"
email = "petra@example.org"
[projekt.1]
kunde = "Beispiel GmbH"
strasse = "Industrieweg 5"
plz = "54321"
ort = "Beispielstadt"
land = "DE"
kaeufer_referenz = "04011000-12345-03"
email = "rechnung@beispiel.example"
TOML
"$gandelor" --invoice 1 >/dev/null
lines=$(grep -c '<ram:IncludedSupplyChainTradeLineItem>' GANDELOR-Rechnungen/*.xml)
[ "$lines" = 25 ] || { echo "the invoice has $lines lines, not 25" >&2; exit 1; }

# One run: milliseconds a /bin/true and an invoice, and their ratio. The two take turns, so that
# a busy moment of the machine falls on both alike.
run() {
    local i t0 t1 t2 reference=0 invoice=0
    for ((i = 0; i < starts; i++)); do
        rm -rf GANDELOR-Rechnungen
        t0=${EPOCHREALTIME/./}
        /bin/true
        t1=${EPOCHREALTIME/./}
        "$gandelor" --invoice 1 >/dev/null
        t2=${EPOCHREALTIME/./}
        reference=$((reference + t1 - t0)) invoice=$((invoice + t2 - t1))
    done
    awk -v starts="$starts" -v r="$reference" -v s="$invoice" 'BEGIN {
        printf "%f %f %f\n", s / starts / 1e3, r / starts / 1e3, s / r
    }'
}

for ((n = 0; n < runs; n++)); do run; done >runs
report_runs "gandelor --invoice 1 on a block of 25 entries" ms /bin/true "$target" <runs
