#!/usr/bin/env bash
# The first campaign map won at speed 3: "New Campaign", the first map and
# "Start Game"; the level start window's portraits shuffle and "Start now"
# is dead for its first 3 s; "Start now"; the map's first message pauses
# the match, Escape opens the in-game menu over it and "Continue" returns
# to it; OK on the message; speed 3, orders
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
# "Start Game" opens the level start window: its portraits shuffle, and
# "Start now" does nothing in its first 3 s.
click_at 60 41
click_at 247 172
wait_for_pixels "the level start window" 10 level_start_shown
opened=$(date +%s%N)
portraits=$(region 40 50 170 50)
sleep 0.2
if region_not 40 50 170 50 "$portraits"; then ok "the portraits shuffle"; else fail "the portraits stand still"; fi
early=$((($(date +%s%N) - opened) / 1000000))
click_at $START_NOW
if [ "$early" -ge 2400 ]; then
    echo "note: \"Start now\" was clicked $early ms after the window showed, too late to try it early"
elif level_start_shown; then
    ok "\"Start now\" clicked $early ms after the window showed does nothing"
else
    fail "\"Start now\" acted $early ms after the window showed"
fi
start_now_to_first_message
wait_for_pixels "the match paused behind it" 5 paused
shot first-message
# Escape over the message opens the in-game menu above it; "Continue"
# goes back to the message.
hold_key Escape
wait_for_pixels "the in-game menu over the message" 5 in_game_menu_shown
shot menu-over-message
click_at 129 27
wait_for_pixels "the message again after \"Continue\"" 5 message_shown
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
