#!/usr/bin/env bash
# Completes command lines as bash does on Tab, through the function each script registers, and
# compares the offers with what the programs take.
set -uo pipefail
completions=$(realpath "$1")
source "$completions/gandelor"
source "$completions/gandelko"

# Beside the data file, an archive folder and a file that only `--` lets through.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && mkdir GANDELOR-Archiv && touch GANDELOR.DAT -- -x

# The offers for LINE, sorted; a LINE ending in a blank completes a new, empty word.
offers() {
    local line=$1 function
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    function=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

# The dates a forgotten stamp is offered, sorted as the offers are.
dates=$(printf '%s\n' "$(date +%d.%m.%Y)" "$(date -d yesterday +%d.%m.%Y)" | sort | paste -sd ' ')
today=$(date +%d.%m.%Y)

cases=(
    'gandelor |--archive --export --help --invoice --invoices --settings --status --summary --version'
    'gandelor --se|--settings'
    'gandelor --settings |'
    'gandelor --e|--export'
    'gandelor --export |csv json timeclock'
    'gandelor --export t|timeclock'
    'gandelor --export csv -|-- --german --open --project'
    'gandelor --export json --|-- --open --project'
    'gandelor --export timeclock --open --p|--project'
    'gandelor --export csv --project |'
    'gandelor --export csv --project 3 G|GANDELOR-Archiv GANDELOR.DAT'
    'gandelor --export json -- -|-x'
    'gandelor --status |--json'
    'gandelor --status --json |'
    'gandelor --archive |'
    'gandelor --su|--summary'
    'gandelor --summary -|-- --from --json --month --to --week --year'
    'gandelor --summary --year --j|--json'
    'gandelor --summary --from |'
    'gandelor --summary --to 5.3.1996 G|GANDELOR-Archiv GANDELOR.DAT'
    'gandelor --summary -- -|-x'
    'gandelor --inv|--invoice --invoices'
    'gandelor --invoice |'
    'gandelor --invoice 3 -|--correction --per-day'
    'gandelor --invoice 3 2 --per-day --c|--correction'
    'gandelor --invoices |--json'
    'gandelor --invoices --json |'
    'gandelko |--help --version b e i k'
    'gandelko --|--help --version'
    'gandelko b |'
    "gandelko e 1 |$dates"
    "gandelko b 1 |$dates"
    "gandelko B 1 ${today:0:3}|$today"
    "gandelko e 1 4 |$dates"
    'gandelko b 1 5.3.1996 |'
    'gandelko e 1 5.3.1996 |'
    'gandelko b 1 8:30 |'
    'gandelko e 1 8:30 |'
    'gandelko e 1 4 5.3.1996 |'
    'gandelko k 1 |'
)
passed=0
failed=0
for case in "${cases[@]}"; do
    line=${case%%|*}
    expected=${case#*|}
    actual=$(offers "$line")
    if [ "$actual" = "$expected" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "'$line': offered '$actual', expected '$expected'"
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
