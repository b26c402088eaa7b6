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
# A German keyboard, so the umlauts have keys of their own (a key missing
# from the map is typed through a temporary mapping the game can read back
# too late). Set once before any game starts: the server keeps it (it never
# resets), so no game sees its keyboard change under it.
timeout 20 setxkbmap -layout de 2>/dev/null || echo "lists: no German keyboard map, umlauts may be lost" >&2
for size in ${LISTS_SIZES:-640x400 800x600}; do
    open_gallery "$size" lists
    move() { xdotool mousemove --window "$window" $(at "$1" "$2"); sleep 0.1; }
    click() { hold_button 1; sleep 0.6; }
    key() { # key <name> <hold seconds>
        hold_key "$1" "$2"
        sleep 0.2
    }
    # Typing as a player does: each key held 100 ms, one after the other.
    type_keys() {
        for name in "$@"; do
            xdotool keydown "$name"
            sleep 0.1
            xdotool keyup "$name"
            sleep 0.1
        done
    }
    shot() { import -window "$window" "$out/lists-$size-$1.png"; }
    mark=$(wc -l <game.out)
    key Next 0.15
    move 5 195
    shot rest

    # The field of at most 4 characters: five typed, four stay.
    move 33 23
    click
    type_keys adiaeresis odiaeresis udiaeresis ssharp x
    sleep 0.5
    shot typed
    key BackSpace 0.1
    key BackSpace 1.5
    type_keys 1 2
    sleep 0.3
    key Return 0.15

    # The free field: typed into, then Escape brings back "Größe" without quitting.
    move 150 23
    click
    type_keys x
    sleep 0.3
    key Escape 0.1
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

    quit_with_escape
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
