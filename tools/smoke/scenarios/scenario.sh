# shellcheck shell=bash
# Sourced by every scenario under tools/smoke/scenarios/: a session played
# through the game's screens in a real window under its own Xvfb with real
# pointer and key events (xdotool), recorded with --record and played again
# headless at the end.
#
#   . scenario.sh; scenario_start <name> <output directory> <binary> [more game switches]
#
# The game runs from a scratch folder (session.sh) in a 640 x 400 window
# (SCENARIO_WINDOW=WxH: another size) with silent audio, its player's files
# in "data" there (--data-dir) and a fixed seed. Positions are designed
# ones (320 x 200), turned into window pixels from the window's size at the
# time. Screens are never waited for with a bare pause: wait_for_pixels
# polls what the window shows under a watchdog of a few seconds and ends the
# scenario with a message naming what it waited for. scenario_finish waits
# for the game's end, wants status 0, then plays the recording headless and
# wants the very line the window run printed ("replay updates=<n> screen=<s>
# checksum=<hex>").
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../session.sh"

failures=0
seed=${SCENARIO_SEED:-7}

fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
ok() { echo "ok: $1"; }
give_up() { # give_up <message>: the scenario cannot go on
    fail "$1"
    [ -f game.out ] && { echo "--- the game's output:"; tail -20 game.out; }
    [ -n "${window:-}" ] && shot "failed"
    exit 1
}

scenario_start() { # scenario_start <name> <output directory> <binary> [switches...]
    scenario=$1
    out=$(mkdir -p "$2" && readlink -f "$2")
    game=$(readlink -f "$3")
    shift 3
    start_session "$scenario"
    mkdir -p data
    "$game" --record run.replay --window "${SCENARIO_WINDOW:-640x400}" --audio null --data-dir data --seed "$seed" "$@" >game.out 2>&1 &
    game_pid=$!
    find_window
}

# The game's window (a reopened display is a new window), its size as WxH.
find_window() {
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orbivane' 2>/dev/null | tail -1)
    [ -n "$window" ] || give_up "no game window"
}
window_size() { xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p'; }
# at <x> <y>: the window pixel in the middle of a designed pixel (the picture
# is scaled by a whole or fractional factor and centred between bars).
at() {
    local size
    size=$(window_size)
    echo "$1 $2 ${size%x*} ${size#*x}" | awk '{ s = ($3 / 320 < $4 / 200) ? $3 / 320 : $4 / 200;
        printf "%d %d", ($3 - 320 * s) / 2 + ($1 + 0.5) * s, ($4 - 200 * s) / 2 + ($2 + 0.5) * s }'
}
# span <x> <y> <w> <h>: a designed rectangle as an ImageMagick crop geometry.
span() {
    local x0 y0 x1 y1
    read -r x0 y0 <<<"$(at "$1" "$2")"
    read -r x1 y1 <<<"$(at $(($1 + $3)) $(($2 + $4)))"
    echo "$((x1 - x0))x$((y1 - y0))+$x0+$y0"
}

# A key closing a window is blocked for 200 ms and then counts as pressed
# again while it is still held (Escape over a window on the main menu would
# then quit): keys are held 100 ms, still six updates.
click_at() { # click_at <x> <y> [button]: a click at a designed position, released after 120 ms
    # shellcheck disable=SC2046 # at prints two words
    xdotool mousemove --window "$window" $(at "$1" "$2")
    sleep 0.1
    hold_button "${3:-1}" 0.12
    # Two clicks closer than this would make a double click.
    sleep 0.6
}
point_at() { # point_at <x> <y>: the pointer rests at a designed position
    # shellcheck disable=SC2046 # at prints two words
    xdotool mousemove --window "$window" $(at "$1" "$2")
}

# What the window shows: a designed pixel as "r,g,b", a designed rectangle
# as a fingerprint of its pixels.
pixel() {
    import -window "$window" -crop "1x1+$(at "$1" "$2" | tr ' ' '+')" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
region() {
    import -window "$window" -crop "$(span "$@")" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# hue_pixels <hue> <x> <y> <w> <h>: how many pixels of a designed rectangle
# have a player's hue: "violet" (blue well over red, red over green) or
# "green" (green well over red and blue).
hue_pixels() {
    local test
    case "$1" in
    violet) test='$5 > 120 && $5 > $3 + 30 && $3 > $4' ;;
    green) test='$4 > $3 + 40 && $4 > $5 + 40' ;;
    *) give_up "no hue \"$1\"" ;;
    esac
    import -window "$window" -crop "$(span "$2" "$3" "$4" "$5")" -depth 8 txt:- 2>/dev/null |
        awk -F'[(,)]' "NR > 1 && $test { n++ } END { print n + 0 }"
}
# pixels_apart <picture> <x> <y> <w> <h>: how many window pixels of a
# designed rectangle differ now from a picture taken before (shot's name).
pixels_apart() {
    local crop
    crop=$(span "$2" "$3" "$4" "$5")
    import -window "$window" -crop "$crop" +repage now.png 2>/dev/null || return 1
    convert "$out/$scenario-$1.png" -crop "$crop" +repage before.png || return 1
    # compare ends with 1 when the pictures differ, 2 when it cannot compare.
    compare -metric AE now.png before.png null: 2>&1
    [ $? -lt 2 ]
}
# The tests wait_for_pixels polls.
hue_at_least() { [ "$(hue_pixels "$1" "$2" "$3" "$4" "$5")" -ge "$6" ]; } # hue_at_least <hue> <x> <y> <w> <h> <count>
colour_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }           # colour_is <x> <y> <r,g,b>
colour_not() { local c; c=$(pixel "$1" "$2"); [ -n "$c" ] && [ "$c" != "$3" ]; }
region_is() { [ "$(region "$1" "$2" "$3" "$4")" = "$5" ]; } # region_is <x> <y> <w> <h> <fingerprint>
region_not() { local r; r=$(region "$1" "$2" "$3" "$4"); [ -n "$r" ] && [ "$r" != "$5" ]; }

wait_for_pixels() { # wait_for_pixels <what> <seconds> <test> [arguments...]
    local what=$1 limit=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        kill -0 "$game_pid" 2>/dev/null || give_up "the game ended while waiting for $what"
        [ "$SECONDS" -lt "$deadline" ] || give_up "$what: not seen within $limit s"
        sleep 0.1
    done
    ok "$what"
}
wait_for_window_size() { # wait_for_window_size <what> <WxH>: after the display reopened
    local deadline=$((SECONDS + 8))
    until find_window && [ "$(window_size)" = "$2" ]; do
        [ "$SECONDS" -lt "$deadline" ] || give_up "$1: the window is $(window_size), not $2"
        sleep 0.1
    done
    ok "$1 ($2)"
}
shot() { import -window "$window" "$out/$scenario-$1.png" 2>/dev/null || echo "could not grab $1"; }

# The main menu's buttons, the in-game menu's, and what tells them shown.
MAIN_CAMPAIGN="38 168"
MAIN_LOAD="87 168"
MAIN_RANDOM="136 168"
MAIN_SKIRMISH="185 168"
MAIN_SETTINGS="234 168"
MAIN_QUIT="283 168"
MENU_SAVE="129 97"
MENU_BACK="129 147"

# The ground of a menu button the pointer is not on.
MENU_BUTTON="72,58,170"
# Pixels that tell a screen shown: a main menu button's ground after the
# fade-in, the level start window's left frame, the "Start now" button once
# the portraits stopped shuffling (grey while disabled), the in-game menu's
# "Continue" button, the white "PAUSED" label over a match.
main_menu_shown() { colour_is 20 162 "$MENU_BUTTON"; }
level_start_shown() { colour_is 19 100 "134,122,222"; }
start_now_enabled() { colour_is 89 161 "$MENU_BUTTON"; }
in_game_menu_shown() { colour_is 92 22 "$MENU_BUTTON"; }
paused() { colour_is 5 9 "255,255,255"; }
START_NOW="126 167"
# The mission clock at the HUD's top.
MISSION_CLOCK="272 0 33 9"

# More screens and windows: the skirmish menu (the drop-down of CPU 5), the
# campaign menu, the settings window ("DONE"), the save and load slot
# windows (over a match the slot window opens at x 44, over the main menu at
# 75), a map message and its OK, the won window and its "Continue
# Campaign"; the HUD's speed 3 button.
skirmish_shown() { colour_is 100 157 "134,122,222"; }
campaign_menu_shown() { colour_is 30 15 "$MENU_BUTTON"; }
settings_shown() { colour_is 130 146 "$MENU_BUTTON"; }
save_window_shown() { colour_is 61 50 "$MENU_BUTTON"; }
load_window_shown() { colour_is 92 50 "$MENU_BUTTON"; }
message_shown() { colour_is 95 170 "$MENU_BUTTON"; }
MESSAGE_OK="125 167"
# The won window's top button; the lost window of a map has one more above
# ("Try again"), and its second lies where the won window's first does.
won_shown() { colour_is 93 110 "$MENU_BUTTON" && ! colour_is 93 95 "$MENU_BUTTON"; }
lost_shown() { colour_is 93 95 "$MENU_BUTTON" && colour_is 93 110 "$MENU_BUTTON"; }
CONTINUE_CAMPAIGN="129 115"
SPEED_3="301 190"

# "New Campaign" from the main menu, then its first map started: "Start
# Game", "Start now", until the map's first message shows.
open_campaign_menu() {
    click_at $MAIN_CAMPAIGN
    wait_for_pixels "the campaign menu" 10 campaign_menu_shown
}
start_first_map() {
    click_at 60 41
    click_at 247 172
    start_now_to_first_message
}
# start_now_to_first_message [seconds]: "Start now" on a map's level start
# window once it can be clicked (within the given time, 10 s by default),
# until the map's first message shows.
start_now_to_first_message() {
    wait_for_pixels "\"Start now\" can be clicked" "${1:-10}" start_now_enabled
    click_at $START_NOW
    wait_for_pixels "the map's first message" 5 message_shown
}

# The first campaign map, played.
# The map's planets where the view shows them (its galaxy fits the
# playfield, which starts 7 pixels down) and a place in empty space.
TIDEWELL="55 101"
BRINEMOOR="130 61"
COG_NINE="210 131"
EMPTY="200 30"
planet_ours() { hue_at_least green $(($1 - 8)) $(($2 - 8)) 16 16 40; } # planet_ours <x> <y>: the planet there has our (Aquaxian) green
send() { # send <from x y> <to x y>: the selection cleared, a planet selected, a click on the target
    click_at $EMPTY 3
    click_at $1 $2
    click_at $3 $4
}
owners() { # which of the three planets are ours, as "yes"/"no" words
    local planet
    for planet in "$TIDEWELL" "$BRINEMOOR" "$COG_NINE"; do
        if planet_ours $planet; then echo -n "yes "; else echo -n "no "; fi
    done
}
# OK on the map's first message, speed 3, and orders send 80 % of the ships ("8").
first_map_under_way() {
    local speed
    click_at $MESSAGE_OK
    speed=$(region 297 186 10 9)
    click_at $SPEED_3
    wait_for_pixels "the speed 3 button is down" 5 region_not 297 186 10 9 "$speed"
    hold_key 8
}
# The match is played until the won window shows (within 45 s): each round
# takes a map message's OK when one is up, then every planet of ours sends
# its share to every planet not ours, and the round ends once the owners
# change or 4 s have passed.
play_to_win() {
    local deadline=$((SECONDS + 45)) planets=("$TIDEWELL" "$BRINEMOOR" "$COG_NINE") mine target source before until
    while ! won_shown; do
        kill -0 "$game_pid" 2>/dev/null || give_up "the game ended during the match"
        [ "$SECONDS" -lt "$deadline" ] || give_up "the won window: not seen within 45 s (ours: $(owners))"
        if message_shown; then
            echo "a map message: OK"
            click_at $MESSAGE_OK
            continue
        fi
        read -ra mine <<<"$(owners)"
        echo "ours: ${mine[*]}"
        for target in 0 1 2; do
            [ "${mine[$target]}" = no ] || continue
            for source in 0 1 2; do
                [ "${mine[$source]}" = yes ] && send ${planets[$source]} ${planets[$target]}
            done
        done
        before=$(owners)
        until=$((SECONDS + 4))
        while [ "$SECONDS" -lt "$until" ] && [ "$(owners)" = "$before" ] && ! won_shown && ! message_shown; do
            sleep 0.2
        done
    done
    ok "the won window"
}

scenario_finish_window() { # the game ends by itself within 10 s, with status 0
    local deadline=$((SECONDS + 10)) status
    while kill -0 "$game_pid" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || give_up "the game did not end"
        sleep 0.1
    done
    wait "$game_pid"
    status=$?
    game_pid=""
    if [ "$status" -eq 0 ]; then ok "the game ended with status 0"; else fail "the game ended with status $status"; fi
}
scenario_finish_replay() { # the recording played headless ends on the window run's line; the verdict
    local status recorded replayed
    recorded=$(grep '^replay ' game.out)
    [ -n "$recorded" ] || give_up "the window run printed no replay line"
    mkdir replayed
    replayed=$(timeout 50 "$game" --replay run.replay --headless --data-dir replayed 2>&1)
    status=$?
    cp run.replay "$out/$scenario.replay"
    if [ "$status" -eq 0 ] && [ "$(grep '^replay ' <<<"$replayed")" = "$recorded" ]; then
        ok "the replay ends alike: $recorded"
    else
        fail "the replay (status $status) does not match the window run's $recorded:"
        grep -E '^(replay|session|Replay|check)' <<<"$replayed" | tail -8
    fi
    echo "$scenario: $failures failed"
    [ "$failures" -eq 0 ]
}
scenario_finish() {
    scenario_finish_window
    scenario_finish_replay
}
