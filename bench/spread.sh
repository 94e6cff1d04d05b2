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
