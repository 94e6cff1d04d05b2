#!/usr/bin/env bash
# Idle CPU of GANDELOR in its main menu: the program runs in a detached tmux session of 80 x 25
# with a mouse, waits in the menu for SPANS spans of ~2 s, and its processor time over each span is
# set against the span, reported as min / median / max. The bar is a median of 1 % of one core; an
# idle `cat` in a second window is the floor.
# Usage: bench/menu-idle-bench.sh [build directory]
set -euo pipefail
source "$(dirname "$0")/spread.sh"

build=${1:-build}
gandelor=$(realpath "$build/bin/gandelor")
seconds=${IDLE_SECONDS:-2}
spans=${SPANS:-5}
work=$(mktemp -d)
session="gandelor-idle-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

cpu_ns() {  # user + system time of a process, in nanoseconds (clock ticks are too coarse)
    awk '{ print $1 }' "/proc/$1/schedstat"
}

tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" "TERM=xterm-256color exec $gandelor"
tmux new-window -d -t "$session" "exec cat"
sleep 1
gandelor_pid=$(tmux list-panes -t "$session:0" -F '#{pane_pid}')
cat_pid=$(tmux list-panes -t "$session:1" -F '#{pane_pid}')

# One span: per cent of one core of gandelor and of cat.
measure() {
    local gandelor_before cat_before start gandelor_after cat_after end
    gandelor_before=$(cpu_ns "$gandelor_pid")
    cat_before=$(cpu_ns "$cat_pid")
    start=$(date +%s%N)
    sleep "$seconds"
    gandelor_after=$(cpu_ns "$gandelor_pid")
    cat_after=$(cpu_ns "$cat_pid")
    end=$(date +%s%N)
    awk -v g=$((gandelor_after - gandelor_before)) -v c=$((cat_after - cat_before)) \
        -v span=$((end - start)) 'BEGIN { printf "%f %f\n", 100 * g / span, 100 * c / span }'
}
for ((n = 0; n < spans; n++)); do measure; done >"$work/spans"

tmux send-keys -t "$session:0" F10
sleep 0.5

echo "menu idle (min / median / max of $spans spans of $seconds s):" \
    "gandelor $(cut -d' ' -f1 "$work/spans" | spread) % of one core" \
    "(idle cat: $(cut -d' ' -f2 "$work/spans" | spread) %; target: median < 1 %)"
awk -v median="$(cut -d' ' -f1 "$work/spans" | median)" 'BEGIN { exit median < 1 ? 0 : 1 }'
