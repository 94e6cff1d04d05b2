#!/usr/bin/env bash
# The flushes a command's save costs in the real GANDELOR (tmux, 80 x 25), counted with strace:
# COMMANDS commands that change the record (F3 naming a project), then as many that only look
# (F8 left in its chooser), then F10.
# Targets: one save per change, at the durable-save floor: one flush of the data file and one of
# its folder, no more; none for a command that changes nothing, none at F10 after them.
# Usage: bench/save-flush-bench.sh [build directory]
set -euo pipefail
source "$(dirname "$0")/record.sh"
source "$(dirname "$0")/tmux-screen.sh"

build=${1:-build}
gandelor=$(realpath "$build/bin/gandelor")
commands=${COMMANDS:-10}  # at most 16 projects to name
work=$(mktemp -d)
session="gandelor-flush-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
empty_record

flushes() {  # the flushes traced so far
    grep -cE '(fsync|fdatasync|syncfs|sync_file_range)\(' "$work/trace" || true
}
back_in_menu() {
    sleep 0.2
    shows "BILDSCHIRM aktiv"
}

tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" \
    "TERM=xterm-256color exec strace -f -qq -e trace=fsync,fdatasync,syncfs,sync_file_range \
     -o $work/trace $gandelor"
shows "BILDSCHIRM aktiv"
at_start=$(flushes)

for ((i = 1; i <= commands; i++)); do
    tmux send-keys -t "$session:0" F3
    shows "Projektbezeichnung eingeben"
    tmux send-keys -t "$session:0" "Bench $i" Enter 0 Enter
    back_in_menu
done
after_changes=$(flushes)

for ((i = 1; i <= commands; i++)); do
    tmux send-keys -t "$session:0" F8
    shows "hlen Sie ein Projekt"
    tmux send-keys -t "$session:0" Escape
    back_in_menu
done
after_looks=$(flushes)

tmux send-keys -t "$session:0" F10
for _ in $(seq 50); do
    tmux has-session -t "$session" 2>/dev/null || break
    sleep 0.1
done
at_end=$(flushes)

awk -v n="$commands" -v start="$at_start" -v changes="$after_changes" -v looks="$after_looks" \
    -v end="$at_end" 'BEGIN {
    per_change = (changes - start) / n
    per_look = (looks - changes) / n
    printf "start: %d flushes\n", start
    printf "changing command: %.1f flushes each (%d commands; target: 2, file and folder)\n", \
        per_change, n
    printf "looking command: %.1f flushes each (%d commands; target: 0)\n", per_look, n
    printf "F10 after them: %d flushes (target: 0)\n", end - looks
    exit !(per_change == 2 && per_look == 0 && end == looks)
}'
