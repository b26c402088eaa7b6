#!/usr/bin/env bash
# Runs a real-window check up to twice, each run limited in time: keys and
# clicks sent through Xvfb and xdotool are now and then lost or late on a
# busy machine, which says nothing about the game. A check that fails twice
# fails; the first failure's output stays in the log.
#
#   retry.sh <seconds per run> <script> [arguments...]
set -uo pipefail
limit=$1
shift
for attempt in 1 2; do
    timeout --kill-after=5 "$limit" "$@"
    status=$?
    [ "$status" -eq 0 ] && exit 0
    echo "retry: run $attempt of $(basename "$1") ended with status $status" >&2
done
exit "$status"
