#!/usr/bin/env bash
# The settings window under its own Xvfb (1280 x 800), played with real
# pointer and key events (xdotool), starting without a settings file (a
# 640 x 400 window): Settings, "x3", DONE gives a 960 x 600 window that is
# drawn and takes clicks at the new scale: the colour-blind palette box
# checks and unchecks; "x2", DONE gives 640 x 400 again. Then in a match: Escape past the level start window,
# Escape for the in-game menu, its Settings, the full-screen box and DONE:
# the display goes full screen (or the log names the fallback) and the
# match goes on.
# Pictures are written to the output directory to look at. Keys are held
# 150 ms and buttons released within 100 ms.
#
#   settings_input.sh <orbivane binary> [output directory]
set -uo pipefail
game=$(readlink -f "$1")
out=$(readlink -f "${2:-.}")
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session settings
failures=0

fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
# The game's window (a reopened display is a new window) and its size.
find_window() { window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orbivane' 2>/dev/null | tail -1); }
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
# A designed-area position (320 x 200) in the current window, bars included.
at() {
    local g w h
    g=$(size)
    w=${g%x*}
    h=${g#*x}
    echo "$1 $2 $w $h" | awk '{ s = ($3 / 320 < $4 / 200) ? $3 / 320 : $4 / 200;
        printf "%d %d", ($3 - 320 * s) / 2 + $1 * s, ($4 - 200 * s) / 2 + $2 * s }'
}
click() { # click <x> <y>: a left click at a designed position, then time for the game to answer
    xdotool mousemove --window "$window" $(at "$1" "$2")
    sleep 0.1
    hold_button 1
    sleep 1 # longer than a double click, also on a busy machine
}
key() { hold_key "$1"; sleep 0.5; }
shot() { import -window "$window" "$out/settings-$1.png"; }
expect_size() { # expect_size <what> <WxH>
    sleep 1.5
    find_window
    local got
    got=$(size)
    if [ "$got" = "$2" ]; then echo "ok: $1 ($got)"; else fail "$1: $got instead of $2"; fi
}
# The picture is drawn: not one flat colour (a reopened display that lost its
# pictures shows black).
expect_drawn() { # expect_drawn <what> <picture name>
    local deviation
    deviation=$(convert "$out/settings-$2.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    if awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }'; then echo "ok: $1 is drawn"; else
        fail "$1 looks empty (deviation $deviation)"
    fi
}

"$game" --audio null --seed 7 >game.out 2>&1 &
game_pid=$!
find_window
[ -n "$window" ] || { echo "settings: no window" >&2; cat game.out >&2; exit 1; }
expect_size "the first start opens the built-in window" 640x400
sleep 1.5
# Main menu: Settings, "x3", DONE.
click 234 168
shot main-640
click 201 113
click 163 150
expect_size "x3 and DONE reopen the window" 960x600
shot main-960
expect_drawn "the main menu at 960 x 600" main-960
# Clicks land at the new scale: Settings, "x2", DONE.
click 234 168
shot settings-960
expect_drawn "the settings window at 960 x 600" settings-960
# The colour-blind palette box (designed 87, 73, 14 x 14), with the pointer
# resting on it: a click draws its check sign, a second click takes it away.
box_pixels() { # box_pixels <picture>: pixels around the box that differ from the hovered box's
    convert "$out/settings-palette-hover.png" -crop 42x42+261+219 +repage box-before.png
    convert "$out/settings-$1.png" -crop 42x42+261+219 +repage box-now.png
    compare -metric AE box-before.png box-now.png null: 2>&1
}
xdotool mousemove --window "$window" $(at 94 80)
sleep 0.5
shot palette-hover
click 94 80
shot palette-on
click 94 80
shot palette-off
on=$(box_pixels palette-on)
off=$(box_pixels palette-off)
if [ "${on:-0}" -gt 20 ] && [ "$off" = 0 ]; then echo "ok: the palette box checks and unchecks ($on pixels)"; else
    fail "the palette box: $on pixels changed when checked, $off when unchecked again"
fi
click 180 113
click 163 150
expect_size "x2 and DONE go back" 640x400
shot main-back

# A match: the level start window, the in-game menu, its Settings.
click 136 168
sleep 2
key Escape
key Escape
shot ingame-menu
click 129 117
shot ingame-settings
click 125 128
click 132 150
sleep 2
# Without a window manager (Xvfb) a full-screen display covers the desktop
# while the X window keeps its size: the whole screen is grabbed instead.
if grep -q "instead of" game.out; then
    echo "ok: full screen was refused and the log says so: $(grep "instead of" game.out | tail -1)"
elif [ "$(grep -c "Initialized graphics with" game.out)" -eq 4 ]; then
    echo "ok: the full-screen box reopened the display"
else
    fail "the full-screen box reopened the display (no fourth opening, no fallback line)"
fi
import -window root "$out/settings-ingame-fullscreen.png"
expect_drawn "the match after the full-screen change" ingame-fullscreen
sleep 2
if kill -0 "$game_pid" 2>/dev/null; then echo "ok: the match goes on"; else fail "the game ended after the full-screen change"; fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
grep -E "WRN|ERR" game.out | head -20

echo "$failures failed"
[ "$failures" -eq 0 ]
