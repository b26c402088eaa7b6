#!/usr/bin/env bash
# Records the sessions under tests/data/replays/ again: each is played in a
# real window under its own Xvfb (shot.sh drives it with xdotool) with
# --record. Run from anywhere after a change that alters play on purpose,
# when --update-checks is not enough (a change of what the screens show
# where the recorded clicks land); look at the replays' pictures before
# committing them.
#
#   record_replays.sh <orbivane binary> [name ...]
set -uo pipefail
game=$(readlink -f "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../tests/data/replays" && pwd)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(match skirmish quicksave settings)

# Window positions are twice the designed ones (a 640 x 400 window).
steps_match="key:Escape wait:1 click:258,127 wait:0.5 click:388,266 wait:2 click:258,127 wait:0.5 click:388,266"
# The wheel changes the share of ships an order sends.
steps_match="$steps_match wait:1 wheel:300,200,down wait:0.5 wheel:300,200,down wait:1 click:258,127 wait:0.3 click:100,300 wait:2 click:388,266 wait:0.5 click:258,127"
steps_match="$steps_match wait:4 key:Escape wait:0.5 click:258,294 wait:2"
steps_skirmish="click:370,336 wait:1 click:184,146 wait:1 click:184,186 wait:1 click:184,186 wait:1 click:184,226"
# The planets typed: 10 becomes 12.
steps_skirmish="$steps_skirmish wait:1 click:300,146 wait:1 click:300,246 wait:1 click:556,174 wait:0.5 key:BackSpace"
steps_skirmish="$steps_skirmish key:BackSpace key:1 key:2 key:Return wait:1 click:494,344 wait:3 key:Escape wait:1"
steps_skirmish="$steps_skirmish key:Escape wait:0.5 click:258,294 wait:2"
steps_quicksave="key:Escape wait:1 key:space wait:1 key:F5 wait:1 key:space wait:3 key:F8 wait:2 key:Escape wait:0.5"
steps_quicksave="$steps_quicksave click:258,294 wait:2"
steps_settings="click:468,336 wait:1.5 click:326,300 wait:2"

for name in "${names[@]}"; do
    steps_var="steps_$name"
    case "$name" in
    match) args=(--play --seed 5) ;;
    quicksave) args=(--play --seed 7) ;;
    *) args=(--seed 11) ;;
    esac
    rm -f "$out/$name.replay"
    SHOT_STEPS="${!steps_var}" "$here/shot.sh" "$game" "$out/$name.png" 3 --window 640x400 --audio null \
        "${args[@]}" --record "$out/$name.replay" | grep -E "^replay|^shot: the game"
    rm -f "$out/$name.png"
done
