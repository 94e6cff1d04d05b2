# Sourced by the benchmark scripts: a figure over several runs as min / median / max.
# spread FORMAT reads one number a line; a target applies to the median.
spread() {
    sort -g | awk -v format="${1:-%.2f}" '{ v[NR] = $1 } END {
        printf format " / " format " / " format, v[1], v[int((NR + 1) / 2)], v[NR]
    }'
}

# median reads one number a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# report_runs NAME UNIT REFERENCE TARGET reads one run a line: a figure in UNIT, its reference in
# ms and their ratio. It prints each as min / median / max and fails when the median ratio is above
# TARGET.
report_runs() {
    local runs ratio
    runs=$(cat)
    ratio=$(cut -d' ' -f3 <<<"$runs" | median)
    echo "$1 (min / median / max of $(wc -l <<<"$runs") runs):" \
        "$(cut -d' ' -f1 <<<"$runs" | spread) $2;" \
        "$3: $(cut -d' ' -f2 <<<"$runs" | spread) ms;" \
        "ratio $(cut -d' ' -f3 <<<"$runs" | spread %.1f) (target: median <= $4)"
    awk -v ratio="$ratio" -v target="$4" 'BEGIN { exit ratio > target }'
}
