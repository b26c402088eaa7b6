#!/usr/bin/env bash
# A campaign map lost: "Against the Clock" from the command line, played by
# nobody at speed 3, is taken by the Orantex within a minute. On the lost
# window "Show Statistics": clicks on its chart, table and player buttons
# change nothing beneath, and after DONE the lost window is still up;
# "Try again" brings the map's level start window back; lost once more,
# "Continue Watching" closes the window and the match plays on; "Quit" from
# the in-game menu.
#
#   map_lost.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start map_lost "${2:-.}" "$1" --play --map lantern_reach/lr05_against_the_clock

TRY_AGAIN="129 95"
CONTINUE_WATCHING="129 115"
SHOW_STATISTICS="129 132"
STATISTICS_DONE="129 157"
lost_window_closed() { ! colour_is 93 115 "$MENU_BUTTON"; }
# The map started and left to the rivals until they have taken it all.
lose_the_map() {
    local deadline
    start_now_to_first_message 15
    click_at $MESSAGE_OK
    click_at $SPEED_3
    deadline=$((SECONDS + 150))
    until lost_shown; do
        [ "$SECONDS" -lt "$deadline" ] || give_up "the lost window: not seen within 150 s"
        message_shown && click_at $MESSAGE_OK
        sleep 0.5
    done
    ok "the lost window, with \"Try again\""
}

lose_the_map
shot lost
changed_statistics=$(region 40 20 180 160)
click_at $SHOW_STATISTICS
wait_for_pixels "the statistics window" 5 region_not 40 20 180 160 "$changed_statistics"
# The chart, the table's labels and the player buttons lie over the lost
# window's buttons: none of them may reach it.
for point in "60 60" "120 80" "50 112" "50 120" "200 112" "190 47" "210 47" "190 62" "210 77"; do
    click_at $point
    sleep 0.3
done
shot statistics
click_at $STATISTICS_DONE
wait_for_pixels "the lost window again after DONE" 5 lost_shown
ok "clicks on the statistics window changed nothing beneath"
click_at $TRY_AGAIN
wait_for_pixels "the map's level start window again" 10 level_start_shown
shot try-again
lose_the_map
click_at $CONTINUE_WATCHING
wait_for_pixels "the lost window closed" 5 lost_window_closed
clock=$(region $MISSION_CLOCK)
wait_for_pixels "the match plays on (its clock)" 5 region_not $MISSION_CLOCK "$clock"
shot watching
hold_key Escape
wait_for_pixels "the in-game menu" 5 in_game_menu_shown
click_at $MENU_BACK
wait_for_pixels "the main menu" 10 main_menu_shown
click_at $MAIN_QUIT
scenario_finish
