#!/usr/bin/env bash
# The widget gallery under its own Xvfb, played with real pointer and key
# events (xdotool) in a 640 x 400 and an 800 x 600 window (black bars above
# and below): clicks, single, double and long clicks, a checkbox, a slider
# dragged end to end, two overlapping buttons and Escape. The game's log
# lines are checked; pictures of a button at rest, hovered and held are
# written to the output directory to look at.
#
#   gallery_input.sh <orbivane binary> [output directory]
. "$(dirname "$0")/gallery_session.sh" "$@"

for size in 640x400 800x600; do
    open_gallery "$size" gallery
    move() { xdotool mousemove --window "$window" $(at "$1" "$2"); sleep 0.1; }
    click() { # click <button> <hold seconds>
        hold_button "$1" "$2"
    }

    # A button with its own hover and pressed sprites, at rest, hovered and held.
    move 5 195
    import -window "$window" "$out/gallery-$size-rest.png"
    move 88 23
    sleep 0.2
    import -window "$window" "$out/gallery-$size-hover.png"
    xdotool mousedown --window "$window" 1
    sleep 0.2
    import -window "$window" "$out/gallery-$size-held.png"
    xdotool mouseup --window "$window" 1
    sleep 0.6
    # A button without them: it moves by a pixel while held.
    move 33 23
    xdotool mousedown --window "$window" 1
    sleep 0.2
    import -window "$window" "$out/gallery-$size-plain-held.png"
    xdotool mouseup --window "$window" 1
    sleep 0.6

    mark=$(wc -l <game.out)
    click 1 0.1
    sleep 0.6
    click 1 0.1
    sleep 0.05
    click 1 0.1
    sleep 0.6
    click 1 0.5
    sleep 0.6
    # The checkbox "Sound": the right button does nothing, the left one checks it.
    move 18 47
    click 3 0.1
    sleep 0.6
    click 1 0.1
    sleep 0.6
    # The first slider dragged from its start to beyond its end.
    move 11 70
    xdotool mousedown --window "$window" 1
    sleep 0.2
    for x in $(seq 11 8 170); do
        move "$x" 70
    done
    xdotool mouseup --window "$window" 1
    sleep 0.6
    # Where "Below" and "Above" overlap.
    move 140 134
    click 1 0.1
    sleep 0.6
    quit_with_escape

    tail -n +"$((mark + 1))" game.out >since.out
    echo "--- $size"
    check "a release gives a click" "guiobject.onclick Plain button=1"
    check "then a single click" "guiobject.onsingleclick Plain button=1"
    check "two quick clicks give a double click" "guiobject.ondoubleclick Plain button=1"
    check "a press held 500 ms gives a right click" "guiobject.onclick Plain button=2"
    check "the checkbox checks on the left button" "guicheckbox.onsetchecked Sound checked=1"
    check_not "and never on the right one" "guicheckbox.onsetchecked Sound checked=0"
    check "the slider dragged reaches 0" "onchangevalue Slider value=0$"
    check "and 100" "onchangevalue Slider value=100$"
    check "the upper of two overlapping buttons takes the click" "guiobject.onclick Above button=1"
    check_not "the lower one does not" "guiobject.onclick Below"
    if [ "$status" = 0 ]; then
        echo "ok: Escape ends the game with status 0"
    else
        echo "FAIL: Escape: status $status"
        failures=$((failures + 1))
    fi
    cp game.out "$out/gallery-$size.log"
done

echo "$failures failed"
[ "$failures" = 0 ]
