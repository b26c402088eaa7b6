#!/usr/bin/env bash
# The pictures of tests/data/screens/: every recorded session there is played
# drawn, without a visible window, and the frame at its end is compared with
# the picture of the same name (CTest runs each as screen_<name>). With
# --update the frames are stored as the pictures instead: the one command
# after a change of what the screens show on purpose; look at every picture
# before committing. Sessions are recorded with tools/smoke/record_screens.sh.
#
#   screen_frames.sh <orbivane binary> [--update] [name ...]
set -uo pipefail
game=$(readlink -f "$1")
shift
update=()
if [ "${1:-}" = --update ]; then
    update=(--update-frame)
    shift
fi
cd "$(dirname "$0")/../.." || exit 1
dir=tests/data/screens
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for replay in "$dir"/*.replay; do
        names+=("$(basename "$replay" .replay)")
    done
fi
failed=0
for name in "${names[@]}"; do
    output=$("$game" --replay "$dir/$name.replay" --frame "$dir/$name.png" "${update[@]}" 2>&1)
    status=$?
    grep -E '^(frame|replay)' <<<"$output" | sed "s/^/$name: /"
    if [ "$status" -ne 0 ]; then
        echo "$name: status $status" >&2
        grep -vE '^(frame|replay)' <<<"$output" | tail -5 >&2
        failed=$((failed + 1))
    fi
done
echo "${#names[@]} screens, $failed failed"
[ "$failed" -eq 0 ]
