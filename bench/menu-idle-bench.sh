#!/usr/bin/env bash
# Idle CPU of GANDELOR in its main menu: the program runs in a detached tmux session of 80 x 25
# with a mouse, waits in the menu for ~10 s, and its processor time over that span is set against
# the span. The bar is 1 % of one core; an idle `cat` in a second window is the floor.
# Usage: bench/menu-idle-bench.sh [build directory]
set -euo pipefail

build=${1:-build}
gandelor=$(realpath "$build/bin/gandelor")
seconds=${IDLE_SECONDS:-10}
work=$(mktemp -d)
session="gandelor-idle-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

ticks() {  # user + system time of a process, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" "TERM=xterm-256color exec $gandelor"
tmux new-window -d -t "$session" "exec cat"
sleep 1
gandelor_pid=$(tmux list-panes -t "$session:0" -F '#{pane_pid}')
cat_pid=$(tmux list-panes -t "$session:1" -F '#{pane_pid}')

gandelor_before=$(ticks "$gandelor_pid")
cat_before=$(ticks "$cat_pid")
start=$(date +%s.%N)
sleep "$seconds"
gandelor_after=$(ticks "$gandelor_pid")
cat_after=$(ticks "$cat_pid")
end=$(date +%s.%N)

tmux send-keys -t "$session:0" F10
sleep 0.5

hz=$(getconf CLK_TCK)
awk -v g=$((gandelor_after - gandelor_before)) -v c=$((cat_after - cat_before)) \
    -v hz="$hz" -v start="$start" -v end="$end" 'BEGIN {
    span = end - start
    gandelor = 100 * g / hz / span
    floor = 100 * c / hz / span
    printf "menu idle: gandelor %.2f %% of one core over %.1f s (idle cat: %.2f %%)\n",
           gandelor, span, floor
    exit gandelor < 1 ? 0 : 1
}'
