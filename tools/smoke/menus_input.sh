#!/usr/bin/env bash
# The menus under their own Xvfb, played with real pointer and key events
# (xdotool) in a 640 x 400 and a 960 x 600 window: the main menu fades in;
# Random Game starts a match (paused behind its level start window:
# Escape starts it, Escape again opens the in-game menu, whose "Back to
# Main Menu" returns); the skirmish
# menu with races for CPU 1 and 2, CPU 1 on "PRO", size preset "3" and
# Start; the campaign menu with its greyed second map and the first map
# started; Quit, and Escape on a new start, end the game with status 0. The
# game's log lines are checked; pictures are written to the output
# directory to look at. Keys are held 150 ms and buttons released within
# 150 ms (a press of 400 ms counts as a right click).
#
#   menus_input.sh <orbivane binary> [output directory]
set -uo pipefail
game=$(readlink -f "$1")
out=$(readlink -f "${2:-.}")
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session menus
failures=0

check() { # check <description> <pattern that must be in the log>
    if grep -q -- "$2" game.out; then
        echo "ok: $1"
    else
        echo "FAIL: $1 (no \"$2\" in the log; it has: $(grep -E 'Random game:|Skirmish:|Campaign map:' game.out | tail -1))"
        failures=$((failures + 1))
    fi
}
ended() { # ended <description>: the game ends by itself with status 0
    for _ in $(seq 1 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        echo "FAIL: $1 (the game still runs)"
        failures=$((failures + 1))
        kill "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
    else
        wait "$game_pid"
        local status=$?
        if [ "$status" -eq 0 ]; then echo "ok: $1"; else
            echo "FAIL: $1 (status $status)"
            failures=$((failures + 1))
        fi
    fi
    game_pid=""
}

for size in 640x400 960x600; do
    w=${size%x*}
    h=${size#*x}
    scale=$(echo "scale=4; s1 = $w / 320; s2 = $h / 200; if (s1 < s2) s1 else s2" | bc)
    left=$(echo "($w - 320 * $scale) / 2" | bc)
    top=$(echo "($h - 200 * $scale) / 2" | bc)
    at() { echo "$(echo "$left + $1 * $scale" | bc | cut -d. -f1) $(echo "$top + $2 * $scale" | bc | cut -d. -f1)"; }
    start() {
        "$game" --window "$size" --audio null --seed 7 >game.out 2>&1 &
        game_pid=$!
        window=$(timeout 10 xdotool search --sync --name '^Orbivane' 2>/dev/null | head -1)
        [ -n "$window" ] || { echo "menus: no window at $size" >&2; cat game.out >&2; exit 1; }
    }
    move() { xdotool mousemove --window "$window" $(at "$1" "$2"); sleep 0.1; }
    click() { # click <x> <y>: a left click there, then time for the menu to answer
        move "$1" "$2"
        hold_button 1
        sleep 1 # longer than a double click, also on a busy machine
    }
    key() { hold_key "$1"; sleep 0.2; }
    shot() { import -window "$window" "$out/menus-$size-$1.png"; }
    leave_match() { # the level start window, the in-game menu, "Back to Main Menu"
        key Escape
        sleep 0.3
        key Escape
        sleep 0.3
        click 129 147
    }

    start
    sleep 0.2
    shot fading-in
    sleep 1.2
    move 136 168
    shot main
    # Random Game, then back to the menu.
    click 136 168
    sleep 1
    check "$size: Random Game starts a match" "Random game: players="
    shot random
    leave_match
    # The skirmish menu: CPU 1 and 2 get races, CPU 1 plays "PRO", preset 3, Start.
    click 185 168
    sleep 0.5
    click 92 73        # CPU 1's races
    shot skirmish-races
    click 92 93        # its first race (after "NONE")
    click 92 93        # CPU 2's races
    click 92 113       # its first race
    click 150 73       # CPU 1's difficulties
    click 150 123      # "PRO"
    click 265 62       # preset "3"
    sleep 0.3
    shot skirmish
    click 247 172
    sleep 1
    check "$size: the skirmish starts with the choices" "races=1,2,3,0,0,0 difficulties=1,200,75,75,75,75 planets=10 size=518x370"
    leave_match
    # The campaign menu: the second map is greyed, the first one starts.
    click 38 168
    sleep 0.5
    move 60 49
    sleep 0.2
    shot campaign-greyed
    click 60 41
    sleep 0.5
    shot campaign
    click 247 172
    sleep 1
    check "$size: the first campaign map starts" "Campaign map: campaign=lantern_reach map=lr01_first_light"
    leave_match
    # Quit.
    click 283 168
    ended "$size: Quit ends the game"
    check "$size: the configuration is stored" "Storing configuration"
    # Escape on a new start.
    start
    sleep 1.5
    key Escape
    ended "$size: Escape on the main menu ends the game"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
