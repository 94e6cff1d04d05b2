#!/usr/bin/env bash
# Runs every benchmark (bench/*-bench.sh) against the build in BUILD_DIR; fails if any misses
# its target.
set -uo pipefail

build=$(realpath "${1:-build}")
status=0
for bench in "$(dirname "$0")"/*-bench.sh; do
    echo "== $(basename "$bench")"
    "$bench" "$build" || status=1
done
exit $status
