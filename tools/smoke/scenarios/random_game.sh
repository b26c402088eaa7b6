#!/usr/bin/env bash
# "Random Game" from the main menu: the level start window over the paused
# match, "Start now" once the portraits stop, the mission clock runs, ships
# sent from our planet to a neutral one (seen in flight between them), and back to the main menu through
# the in-game menu's "Back to Main Menu"; "Quit".
#
#   random_game.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start random_game "${2:-.}" "$1"

wait_for_pixels "the main menu" 10 main_menu_shown
click_at $MAIN_RANDOM
wait_for_pixels "the level start window" 10 level_start_shown
wait_for_pixels "\"Start now\" can be clicked" 10 start_now_enabled
shot level-start
clock=$(region $MISSION_CLOCK)
click_at $START_NOW
wait_for_pixels "the mission clock runs" 5 region_not $MISSION_CLOCK "$clock"
# Seed 7 starts six players on fifteen planets; the view is centred on our
# planet at (129, 61), a neutral one lies at (193, 42). A click with the
# right button in empty space clears the selection the match starts with.
# Between the two no ship flies before the order.
between="138 38 52 26"
[ "$(hue_pixels violet $between)" = 0 ] || fail "violet pixels between the planets before any order"
click_at 180 150 3
click_at 129 61
click_at 193 42
wait_for_pixels "our ships fly towards the neutral planet" 5 hue_at_least violet $between 6
shot sent
hold_key Escape
wait_for_pixels "the in-game menu" 5 in_game_menu_shown
wait_for_pixels "the match paused behind it" 5 paused
click_at $MENU_BACK
wait_for_pixels "the main menu again" 10 main_menu_shown
click_at $MAIN_QUIT
scenario_finish
