# Sourced by the benchmark scripts that run GANDELOR in the tmux session named by $session.

shows() {  # waits up to 5 s for a text on the program's screen
    for _ in $(seq 50); do
        tmux capture-pane -p -t "$session:0" | grep -q "$1" && return 0
        sleep 0.1
    done
    echo "no \"$1\" on the screen" >&2
    return 1
}
