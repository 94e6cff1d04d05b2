#!/usr/bin/env bash
# GANDELOR waiting idle: in its main menu (~60 s) and in the project chooser (~10 s), in a
# detached tmux session of 80 x 25 with a mouse. For each: its processor time set against the
# span, and its wake-ups (voluntary context switches: each return from a sleep in poll()); in the
# menu also how soon after a new minute the status line shows it.
# Targets: below 1 % of one core; in the menu at most one wake-up per change of the minute on the
# status line, which shows the new minute within 50 ms; in the chooser no wake-up. An idle `cat`
# in a second window is the floor.
# Usage: bench/menu-idle-bench.sh [build directory]
set -euo pipefail
source "$(dirname "$0")/tmux-screen.sh"

build=${1:-build}
gandelor=$(realpath "$build/bin/gandelor")
menu_seconds=${IDLE_SECONDS:-60}
chooser_seconds=${CHOOSER_SECONDS:-10}
work=$(mktemp -d)
session="gandelor-idle-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

ticks() {  # user + system time of a process, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
wakeups() {
    awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"
}

tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" "TERM=xterm-256color exec $gandelor"
tmux new-window -d -t "$session" "exec cat"
gandelor_pid=$(tmux list-panes -t "$session:0" -F '#{pane_pid}')
cat_pid=$(tmux list-panes -t "$session:1" -F '#{pane_pid}')
# One project, so that F1 has a chooser to show.
shows "BILDSCHIRM aktiv"
tmux send-keys -t "$session:0" F3
shows "Projektbezeichnung eingeben"
tmux send-keys -t "$session:0" Bench Enter 0 Enter
shows "BILDSCHIRM aktiv"
sleep 1

status_time() {
    tmux capture-pane -p -t "$session:0" | sed -n 24p | grep -o 'Zeit: [0-9:]*'
}
# Sleeps to just before the next full minute (the one after when that is under a second away) and
# prints how many ms after it the status line shows the new time.
turnover_ms() {
    local now minute before
    now=$(date +%s.%N)
    minute=$(((${now%.*} + 61) / 60 * 60))
    sleep "$(awk -v now="$now" -v minute="$minute" 'BEGIN { print minute - now - 0.3 }')"
    before=$(status_time)
    while [ "$(status_time)" = "$before" ]; do :; done
    awk -v minute="$minute" -v now="$(date +%s.%N)" 'BEGIN { printf "%.0f", 1000 * (now - minute) }'
}

hz=$(getconf CLK_TCK)
status=0
# measure NAME SECONDS MINUTES_ALLOWED: MINUTES_ALLOWED 1 lets each change of the minute wake it,
# and then how soon the status line turns over is measured too.
measure() {
    local g0 c0 w0 start g1 c1 w1 end turnover
    g0=$(ticks "$gandelor_pid") c0=$(ticks "$cat_pid") w0=$(wakeups "$gandelor_pid")
    start=$(date +%s.%N)
    if [ "$3" = 1 ]; then
        turnover=$(turnover_ms)
        echo "$1: the status line showed the new minute $turnover ms after it began (target: 50)"
        [ "$turnover" -le 50 ] || status=1
    fi
    sleep "$(awk -v start="$start" -v span="$2" -v now="$(date +%s.%N)" \
        'BEGIN { left = start + span - now; print (left > 0 ? left : 0) }')"
    g1=$(ticks "$gandelor_pid") c1=$(ticks "$cat_pid") w1=$(wakeups "$gandelor_pid")
    end=$(date +%s.%N)
    awk -v name="$1" -v g=$((g1 - g0)) -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v hz="$hz" \
        -v start="$start" -v end="$end" -v perminute="$3" 'BEGIN {
        span = end - start
        gandelor = 100 * g / hz / span
        floor = 100 * c / hz / span
        minutes = int(end / 60) - int(start / 60)
        allowed = perminute ? minutes : 0
        printf "%s idle: gandelor %.2f %% of one core over %.1f s (idle cat: %.2f %%), " \
               "%d wake-ups, %.1f per minute (target: at most %d, as the minute changed %d times)\n",
               name, gandelor, span, floor, w, 60 * w / span, allowed, minutes
        exit gandelor < 1 && w <= allowed ? 0 : 1
    }' || status=1
}

measure menu "$menu_seconds" 1
tmux send-keys -t "$session:0" F1
shows "hlen Sie ein Projekt"
sleep 1
measure chooser "$chooser_seconds" 0

tmux send-keys -t "$session:0" Escape
shows "BILDSCHIRM aktiv"
tmux send-keys -t "$session:0" F10
sleep 0.5
exit $status
