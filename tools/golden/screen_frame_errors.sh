#!/usr/bin/env bash
# `--replay FILE --frame PNG` when the frame is not the stored one: each case
# ends with its status and a line naming the problem, and the frame drawn is
# kept where the line says. Runs from the repository root with SDL's
# offscreen driver (no display needed).
#
#   screen_frame_errors.sh <orbivane binary>
set -uo pipefail
game=$(readlink -f "$1")
cd "$(dirname "$0")/../.." || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screens=tests/data/screens

. tools/smoke/status_cases.sh
same_picture() { # same_picture <a.png> <b.png>: ImageMagick sees no pixel apart
    [ -f "$1" ] && [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

mkdir "$work/differs"
case_ "another screen's picture" 1 "pixels differ from $PWD/$screens/in_game.png" \
    --replay "$screens/toast.replay" --frame "$screens/in_game.png" --data-dir "$work/differs"
same_picture "$work/differs/in_game.actual.png" "$screens/toast.png" && echo "ok: the frame drawn is kept" ||
    fail "the frame drawn is not the toast's picture"
mkdir "$work/missing"
case_ "no stored picture" 1 "no readable picture $work/none.png" \
    --replay "$screens/toast.replay" --frame "$work/none.png" --data-dir "$work/missing"
[ -f "$work/missing/none.actual.png" ] && echo "ok: the frame drawn is kept" || fail "no none.actual.png"
case_ "a session in a 640 x 400 window" 2 "the window is 640 x 400" \
    --replay tests/data/replays/settings.replay --frame "$work/settings.png"
[ -f "$work/settings.png" ] && fail "a picture of the 640 x 400 session was written"
case_ "stored anew" 0 "frame stored in $work/toast.png" \
    --replay "$screens/toast.replay" --frame "$work/toast.png" --update-frame
same_picture "$work/toast.png" "$screens/toast.png" && echo "ok: the stored frame is the committed one" ||
    fail "the stored frame differs from $screens/toast.png"
[ "$failures" = 0 ] || exit 1
