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

cases=(
    'gandelor |--archive --export --help --settings --status --version'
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
    'gandelko |--help --version b e i k'
    'gandelko --|--help --version'
    'gandelko b |'
    'gandelko e 1 |'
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
