#!/usr/bin/env bash
# The terminal back end: CPU a program uses while it waits for a key (10 s), and the bytes it
# sends to repaint one changed line. Fails when a figure misses its target.
set -euo pipefail

build=$(realpath "${1:-build}")
cmake --build "$build" --target terminal_bench >/dev/null
"$build/bin/terminal_bench"
