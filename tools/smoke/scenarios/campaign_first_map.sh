#!/usr/bin/env bash
# The first campaign map won at speed 3: "New Campaign", the first map and
# "Start Game"; "Start now", OK on the map's first message; speed 3, orders
# send 80 % of the ships ("8"), and the planets of ours send them to the
# planets not ours (the free Brinemoor, the rivals' Cog Nine, and any the
# rivals took) until the match is won, OK on each message meanwhile; the
# won window's "Continue Campaign" opens the
# campaign menu, where the second map is no longer greyed; a right click
# goes back to the main menu, whose first button now continues the
# campaign; "Quit".
#
#   campaign_first_map.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start campaign_first_map "${2:-.}" "$1"

wait_for_pixels "the main menu" 10 main_menu_shown
first_button=$(region 17 160 43 17)
open_campaign_menu
second_map=$(region 29 47 60 8)
start_first_map
shot first-message
first_map_under_way
[ "$(owners)" = "yes no no " ] || fail "at the start ours are not Tidewell alone: $(owners)"
play_to_win
shot won
# The match plays on behind the won window, and the map's last message
# (game time 60) can still pop up over it: it gets its OK first.
deadline=$((SECONDS + 10))
until campaign_menu_shown; do
    [ "$SECONDS" -lt "$deadline" ] || give_up "the campaign menu: not seen within 10 s of the won window"
    if message_shown; then
        echo "a map message over the won window: OK"
        click_at $MESSAGE_OK
    elif won_shown; then
        click_at $CONTINUE_CAMPAIGN
    fi
    sleep 0.2
done
ok "\"Continue Campaign\" opens the campaign menu"
wait_for_pixels "the second map opened" 5 region_not 29 47 60 8 "$second_map"
shot campaign-menu
click_at 160 190 3
wait_for_pixels "the main menu again" 10 main_menu_shown
wait_for_pixels "\"Continue Campaign\" on the first button" 5 region_not 17 160 43 17 "$first_button"
shot main-menu
click_at $MAIN_QUIT
scenario_finish
