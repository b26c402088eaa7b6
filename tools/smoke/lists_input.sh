#!/usr/bin/env bash
# The gallery's second page (lists and inputs) under its own Xvfb, played
# with real key and pointer events (xdotool) in a 640 x 400 and an
# 800 x 600 window: typing umlauts into a field of 4 characters, Backspace
# tapped and held, Enter committing, Escape reverting without quitting and
# a second Escape quitting, a drop-down opened and an entry chosen, the
# wheel stepping a closed drop-down, the drop-down at the bottom opening
# upwards, a tooltip after resting on its button. Keys are held at least
# 100 ms: a tap within one update is not seen. The game's log lines are
# checked; pictures are written to the output directory to look at.
#
#   lists_input.sh <orbivane binary> [output directory]
. "$(dirname "$0")/gallery_session.sh" "$@"
# A German keyboard: the umlauts have keys of their own, so xdotool does not
# remap a key for each of them (a remapped key can be read back too late).
setxkbmap -layout de 2>/dev/null || echo "lists: no German keyboard map, umlauts may be lost" >&2

for size in ${LISTS_SIZES:-640x400 800x600}; do
    w=${size%x*}
    h=${size#*x}
    scale=$(echo "scale=4; s1 = $w / 320; s2 = $h / 200; if (s1 < s2) s1 else s2" | bc)
    left=$(echo "($w - 320 * $scale) / 2" | bc)
    top=$(echo "($h - 200 * $scale) / 2" | bc)
    at() { echo "$(echo "$left + $1 * $scale" | bc | cut -d. -f1) $(echo "$top + $2 * $scale" | bc | cut -d. -f1)"; }

    "$game" --gallery --window "$size" --audio null >game.out 2>&1 &
    game_pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Orbivane' 2>/dev/null | head -1)
    [ -n "$window" ] || { echo "lists: no window at $size" >&2; cat game.out >&2; exit 1; }
    sleep 2
    # The window as it is once the game runs (the first one found may be gone).
    window=$(xdotool search --onlyvisible --name '^Orbivane' 2>/dev/null | tail -1)
    move() { xdotool mousemove --window "$window" $(at "$1" "$2"); sleep 0.1; }
    click() { xdotool mousedown --window "$window" 1; sleep 0.1; xdotool mouseup --window "$window" 1; sleep 0.6; }
    key() { # key <name> <hold seconds>
        xdotool keydown --window "$window" "$1"
        sleep "$2"
        xdotool keyup --window "$window" "$1"
        sleep 0.2
    }
    shot() { import -window "$window" "$out/lists-$size-$1.png"; }
    mark=$(wc -l <game.out)
    key Next 0.15
    move 5 195
    shot rest

    # The field of at most 4 characters: five typed, four stay.
    move 33 23
    click
    xdotool windowfocus "$window" 2>/dev/null; xdotool type --delay 80 "äöüßx"
    sleep 0.5
    shot typed
    key BackSpace 0.1
    key BackSpace 1.5
    xdotool windowfocus "$window" 2>/dev/null; xdotool type --delay 80 "12"
    sleep 0.3
    key Return 0.15

    # The free field: typed into, then Escape brings back "Größe" without quitting.
    move 150 23
    click
    xdotool windowfocus "$window" 2>/dev/null; xdotool type --delay 80 "x"
    sleep 0.3
    key Escape 0.15
    sleep 0.3

    # A drop-down of 30 entries: opened, the third entry chosen.
    move 114 43
    click
    shot open
    move 90 76
    sleep 0.3
    shot hovered
    click
    # The wheel over the closed difficulty drop-down steps to the next entry.
    move 28 103
    xdotool click --window "$window" 5
    sleep 0.4
    # The drop-down at the bottom edge opens upwards; its first entry is chosen.
    move 43 179
    click
    shot upwards
    move 30 137
    click
    # The tooltip after resting on its button.
    move 207 111
    sleep 1.6
    shot tooltip
    move 300 190
    sleep 0.5

    key Escape 0.15
    status=timeout
    for _ in $(seq 1 50); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            status=$?
            game_pid=""
            break
        fi
        sleep 0.1
    done
    tail -n +"$((mark + 1))" game.out >since.out
    echo "--- $size"
    check "five characters typed, the longer text reported once" "guiinput.onchangevalue Short input value=aeoeuessx$"
    check "then four kept (the log writes umlauts as ae, oe, ue, ss)" "guiinput.onchangevalue Short input value=aeoeuess$"
    check "Backspace tapped deletes one" "guiinput.onchangevalue Short input value=aeoeue$"
    check "Backspace held deletes the rest" "guiinput.onchangevalue Short input value=$"
    check "Enter commits" "guiobject.onchange Short input value=12$"
    check "typed into the free field" "guiinput.onchangevalue Free input value=Groessex$"
    check "Escape brings the text back" "guiinput.onchangevalue Free input value=Groesse$"
    check "an entry chosen" "guidropdown.onselectentry Long drop-down value=Entry 3$"
    check "the wheel steps a closed drop-down" "guidropdown.onselectentry Difficulty value=NORM$"
    check "the bottom drop-down opens upwards" "guidropdown.onselectentry Bottom drop-down value=North$"
    if [ "$status" = 0 ]; then
        echo "ok: the second Escape ends the game with status 0"
    else
        echo "FAIL: Escape: status $status"
        failures=$((failures + 1))
    fi
    cp game.out "$out/lists-$size.log"
    [ "$status" = 0 ] || tail -5 game.out
done

echo "$failures failed"
[ "$failures" = 0 ]
