#!/usr/bin/env bash
# "Skirmish Game" from the main menu: CPU 1 and CPU 2 get races, CPU 1 plays
# on "PRO", the size preset "3" fills in 518 x 370, "Start Game" (enabled
# once a CPU plays) starts the match with those choices (the game's log line
# tells them); Escape past the level start window, Escape for the in-game
# menu, "Back to Main Menu"; "Quit".
#
#   skirmish_races.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start skirmish_races "${2:-.}" "$1"

# The skirmish menu's "Start Game" button (black while no CPU plays) and the
# map size fields.
start_game_enabled() { colour_is 220 175 "$MENU_BUTTON"; }
size_fields="233 42 62 10"

wait_for_pixels "the main menu" 10 main_menu_shown
click_at $MAIN_SKIRMISH
wait_for_pixels "the skirmish menu" 10 skirmish_shown
colour_is 220 175 "0,0,0" || fail "\"Start Game\" is not black with no CPU: $(pixel 220 175)"
size=$(region $size_fields)
click_at 92 73  # CPU 1's races
click_at 92 93  # its first race after "NONE"
click_at 92 93  # CPU 2's races
click_at 92 113 # the second race
click_at 150 73 # CPU 1's difficulties
click_at 150 123 # "PRO"
click_at 265 62  # size preset "3"
wait_for_pixels "the preset changes the size fields" 5 region_not $size_fields "$size"
point_at 300 120
wait_for_pixels "\"Start Game\" can be clicked" 5 start_game_enabled
shot choices
click_at 247 172
wait_for_pixels "the level start window" 10 level_start_shown
if grep -q "Skirmish: races=1,2,3,0,0,0 difficulties=1,200,75,75,75,75 planets=10 size=518x370" game.out; then
    ok "the match starts with the choices"
else
    fail "the match starts with other choices: $(grep 'Skirmish:' game.out)"
fi
wait_for_pixels "the portraits stop shuffling" 10 start_now_enabled
shot level-start
clock=$(region $MISSION_CLOCK)
hold_key Escape
wait_for_pixels "the level start window closes" 5 colour_not 19 100 "134,122,222"
# Escape stays blocked for 200 ms after it closed the window: the next press
# comes once the match runs.
wait_for_pixels "the mission clock runs" 5 region_not $MISSION_CLOCK "$clock"
hold_key Escape
wait_for_pixels "the in-game menu" 5 in_game_menu_shown
click_at $MENU_BACK
wait_for_pixels "the main menu again" 10 main_menu_shown
click_at $MAIN_QUIT
scenario_finish
