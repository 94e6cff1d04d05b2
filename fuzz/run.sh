#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on a scratch copy of its seeds.
# usage: fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "$build"/bin/fuzz_*; do
    name=${target##*/fuzz_}
    mkdir -p "$scratch/$name"
    cp -r "$here/corpus/$name/." "$scratch/$name/" 2>/dev/null || true
    echo "fuzzing $name for ${seconds}s"
    (cd "$scratch" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$scratch/$name" 2>"$scratch/$name.log") || {
        tail -n 40 "$scratch/$name.log"
        exit 1
    }
    grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$scratch/$name.log" | tail -n 1
done
