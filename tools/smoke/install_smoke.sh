#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, the desktop
# entry and AppStream metadata validated, then the game started under its own
# Xvfb from an unrelated folder with a fresh home. The main menu shows, F12
# and a quick save land in $HOME/.local/share/orbivane, a second start reads
# the settings the first one wrote, and neither the prefix nor the folder it
# was started from changes. The same for the tree unpacked from the .deb of
# `cpack -G DEB`, which must depend on runtime libraries only. Finally the
# game ends by itself when its X server goes away.
#
#   install_smoke.sh <build dir> [picture folder]
# Pictures (main menu of each start) are kept in the picture folder when given.
set -uo pipefail
build=$(readlink -f "$1")
pictures=${2:-}
[ -n "$pictures" ] && mkdir -p "$pictures" && pictures=$(readlink -f "$pictures")
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    fail "cmake --install failed"
    exit 1
}
app=org.orbivane.Orbivane
for f in bin/orbivane share/orbivane/config/assets.xml share/orbivane/config/settings.default.xml \
    share/orbivane/assets/maps/lantern_reach.xml share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/man/man6/orbivane.6; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
    got=$(identify -format '%m %wx%h' "$icon" 2>/dev/null)
    [ "$got" = "PNG ${size}x${size}" ] || fail "icon $size: $got"
done
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
man_warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$prefix/share/man/man6/orbivane.6" 2>&1)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb install_smoke
unset XDG_DATA_HOME SDL_VIDEODRIVER

snapshot() { (cd "$1" && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }
# start <binary> <label> [arguments...]: started from $elsewhere with $HOME.
start() {
    local binary=$1 label=$2
    shift 2
    (cd "$elsewhere" && HOME="$home" exec "$binary" --audio null "$@") >"$work/$label.out" 2>"$work/$label.err" &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Orbivane' 2>/dev/null | head -1)
    [ -n "$window" ] || fail "$label: no window ($(tail -c 300 "$work/$label.err"))"
    sleep 3
}
# stop <label>: Escape until the game ends (the match, then the main menu).
stop() {
    local label=$1
    for _ in 1 2 3; do
        kill -0 "$game_pid" 2>/dev/null || break
        hold_key Escape
        sleep 1.5
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        fail "$label: the game did not end on Escape"
        kill "$game_pid"
    fi
    wait "$game_pid"
    game_pid=""
}
# click_at <x> <y>: a left click at that point of the game's 320 x 200 screen.
click_at() {
    local geometry w h scale
    geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
    w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    [ -n "$w" ] && [ -n "$h" ] || return
    scale=$(echo "scale=4; s1 = $w / 320; s2 = $h / 200; if (s1 < s2) s1 else s2" | bc)
    xdotool mousemove --window "$window" \
        "$(echo "($w - 320 * $scale) / 2 + $1 * $scale" | bc | cut -d. -f1)" \
        "$(echo "($h - 200 * $scale) / 2 + $2 * $scale" | bc | cut -d. -f1)" 2>/dev/null
    sleep 0.1
    hold_button 1
}
# quit_match: a match waits behind its level start window; Escape starts it,
# Escape again opens the in-game menu, whose "Quit" ends the game.
quit_match() {
    hold_key Escape
    sleep 1
    hold_key Escape
    sleep 1
    click_at 129 167
    sleep 1
}
settings_value() { sed -n "s/.*<$2 value=\"\\([^\"]*\\)\".*/\\1/p" "$1"; }

# play_installed <binary> <label>: two starts as a new player would make them.
play_installed() {
    local binary=$1 label=$2 tree=$3
    home="$work/$label-home"
    elsewhere="$work/$label-elsewhere"
    mkdir -p "$home" "$elsewhere"
    local data="$home/.local/share/orbivane"
    local before
    before=$(snapshot "$tree")

    start "$binary" "$label-1"
    [ -n "$pictures" ] && import -window "$window" "$pictures/$label-menu.png"
    hold_key F12
    sleep 1
    stop "$label-1"
    [ -f "$data/screenshot_001.png" ] || fail "$label: F12 saved no screenshot in $data"
    [ -f "$data/config/settings.xml" ] || fail "$label: no settings in $data"
    [ -f "$data/log.app.txt" ] || fail "$label: no log in $data"
    grep -q "Video driver: x11" "$data/log.app.txt" || fail "$label: the video driver is not logged"

    # The second start must read what the first wrote: a value no default has.
    sed -i 's/<volume_sfx value="[0-9]*"/<volume_sfx value="13"/' "$data/config/settings.xml"
    start "$binary" "$label-2" --play --seed 4
    sleep 2
    hold_key F5
    sleep 1
    hold_key F12
    sleep 1
    quit_match
    stop "$label-2"
    [ -f "$data/savegames/quicksave.xml" ] || fail "$label: F5 saved no quick save in $data"
    [ -f "$data/screenshot_002.png" ] || fail "$label: the second F12 did not take the next number"
    [ "$(settings_value "$data/config/settings.xml" volume_sfx)" = 13 ] ||
        fail "$label: the second start did not keep the settings of the first"

    [ -z "$(ls -A "$elsewhere")" ] || fail "$label: files written where it was started: $(ls -A "$elsewhere")"
    [ "$(snapshot "$tree")" = "$before" ] || fail "$label: the installed tree changed"
    for out in "$work/$label-1.err" "$work/$label-2.err"; do
        [ -s "$out" ] && fail "$label: standard error: $(head -c 300 "$out")"
    done
    echo "$label: $(cd "$data" && find . -type f | LC_ALL=C sort | tr '\n' ' ')"
}

play_installed "$prefix/bin/orbivane" installed "$prefix"

# The Debian package: runtime libraries only, and the unpacked tree plays the same.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
if [ -n "$deb" ]; then
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "package depends: $depends"
    grep -q "libsdl2" <<<"$depends" || fail "the package does not depend on SDL"
    grep -Eq "(^|, )libgl1( |,|$)" <<<"$depends" || fail "the package does not depend on the OpenGL library SDL opens"
    grep -q -- "-dev" <<<"$depends" && fail "the package depends on development packages: $depends"
    dpkg-deb -x "$deb" "$work/deb"
    play_installed "$work/deb/usr/bin/orbivane" package "$work/deb"
else
    fail "no package was made"
fi

# A game whose X server goes away ends by itself.
home="$work/gone-home"
elsewhere="$work/gone-elsewhere"
mkdir -p "$home" "$elsewhere"
start "$prefix/bin/orbivane" gone
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
for _ in $(seq 1 30); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game kept running after its X server went away"
else
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" = 1 ] || fail "the game ended with status $status after its X server went away"
    echo "display lost: $(cat "$work/gone.err")"
fi

if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "install checks passed"
