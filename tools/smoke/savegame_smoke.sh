#!/usr/bin/env bash
# Quick save and quick load in a real window under Xvfb: Escape starts the
# match waiting behind its level start window, then the match is paused,
# F5 writes "savegames/quicksave.xml", the match runs on for a few seconds,
# and F8 brings back the paused match. The picture after loading must equal
# the one taken at saving apart from single pixels (the background stars
# pulse by the real clock), while the match played on in between differs.
# Then Escape opens the in-game menu, whose "Back to Main Menu" leaves for
# the main menu, and F8 there brings the match back as saved once more.
#
#   savegame_smoke.sh <orbivane binary> [directory for the pictures]
set -uo pipefail
game=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"
cd "$out" || exit 1
rm -f saved.png played.png loaded.png menu.png reloaded.png

steps="key:Escape wait:0.5 key:space wait:1 key:F5 wait:1 shot:saved.png file:savegames/quicksave.xml key:space wait:4 shot:played.png"
steps="$steps key:F8 wait:1.5 shot:loaded.png key:Escape wait:0.5 click:258,294 wait:3 shot:menu.png key:F8 wait:2 shot:reloaded.png"
log=$(SHOT_STEPS="$steps" "$here/shot.sh" "$game" "$out/end.png" 4 --play --seed 5 2>&1)
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
grep -q "shot: savegames/quicksave.xml exists" <<<"$log" || fail "F5 wrote no quick save"
grep -q 'Savegame file "savegames/quicksave.xml" loaded' <<<"$log" || fail "F8 loaded nothing"
for picture in saved played loaded menu reloaded; do
    [ -s "$picture.png" ] || fail "no picture $picture.png"
done
# Pixels in which two pictures differ, and whether any difference is more
# than a lone designed pixel (a star is 2 x 2 window pixels at this size, and
# pulses by the real clock; a moved ship, a changed number or another screen
# leave larger blocks).
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
blocks() {
    compare "$1" "$2" -compose src -highlight-color white -lowlight-color black mask.png 2>/dev/null
    convert mask.png -morphology Erode Square:1 -format "%[fx:maxima.r]" info: 2>/dev/null
}
if [ "$failures" = 0 ]; then
    same=$(differing saved.png loaded.png)
    moved=$(differing saved.png played.png)
    again=$(differing saved.png reloaded.png)
    menu=$(differing saved.png menu.png)
    echo "saved/loaded differ in $same pixels, saved/played in $moved"
    echo "saved/reloaded from the menu differ in $again pixels, saved/menu in $menu"
    [ "$(blocks saved.png loaded.png)" = "0" ] || fail "the loaded match does not look like the saved one"
    [ "$(blocks saved.png played.png)" = "1" ] || fail "the match did not run on between saving and loading"
    [ "$(blocks saved.png reloaded.png)" = "0" ] || fail "F8 on the main menu did not bring back the saved match"
    # Every background star pulsing at once stays far below this.
    [ "$same" -lt 2000 ] || fail "the loaded match differs in $same pixels"
    [ "$again" -lt 2000 ] || fail "the match loaded from the menu differs in $again pixels"
    [ "$menu" -gt 10000 ] || fail "the in-game menu did not leave the match for the main menu"
fi
[ "$failures" = 0 ] || { echo "$log" | tail -20; exit 1; }
echo "savegame smoke ok (pictures in $out)"
