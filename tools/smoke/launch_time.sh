#!/usr/bin/env bash
# How long the game takes from its start to the first frame of the main
# menu with the whole asset tree, under its own Xvfb: the median (and the
# spread) of `runs` starts (default 10), read from the log line of that
# frame ("First frame drawn N ms after start"). Each start ends with Escape.
#
#   launch_time.sh <orbivane binary> [runs]
set -uo pipefail
game=$(readlink -f "$1")
runs=${2:-10}
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session launch

times=()
for run in $(seq 1 "$runs"); do
    "$game" --audio null >game.out 2>&1 &
    game_pid=$!
    for _ in $(seq 1 300); do
        grep -q "First frame drawn" game.out && break
        sleep 0.1
    done
    ms=$(sed -n 's/.*First frame drawn \([0-9]*\) ms after start.*/\1/p' game.out | head -1)
    [ -n "$ms" ] || { echo "launch: run $run drew no frame" >&2; cat game.out >&2; exit 1; }
    times+=("$ms")
    window=$(xdotool search --name '^Orbivane' 2>/dev/null | head -1)
    [ -n "$window" ] && hold_key Escape
    for _ in $(seq 1 30); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
count=${#times[@]}
median=$(echo "$sorted" | sed -n "$(((count + 1) / 2))p")
echo "first frame after start (ms): median $median, least $(echo "$sorted" | head -1), most $(echo "$sorted" | tail -1) over $count runs"
