#!/usr/bin/env bash
# GANDELOR on the terminal: the time from the start to a drawn title screen against /bin/true,
# and the bytes one keystroke sends in the menu and in the project chooser against `tput clear`.
# Fails when a figure misses its target.
set -euo pipefail

build=$(realpath "${1:-build}")
cmake --build "$build" --target screen_bench >/dev/null
GANDELOR_BIN="$build/bin" "$build/bin/screen_bench"
