#!/usr/bin/env bash
# The game's command line and start-up without a display:
#   --help and --version print and end with status 0, writing nothing;
#   without DISPLAY and WAYLAND_DISPLAY the game ends within a second with
#   status 1 and one line on standard error; with SDL_VIDEODRIVER=offscreen
#   it runs as asked and logs the driver; a --data-dir that cannot be written
#   gives one line and a running game that writes nothing.
#
#   app_command_line.sh <orbivane binary>
set -uo pipefail
game=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run"
ln -s "$root/assets" "$work/run/assets"
ln -s "$root/config" "$work/run/config"
cd "$work/run" || exit 1
listing() { ls -A "$work/run" | tr '\n' ' '; }
before=$(listing)

# --help and --version
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
"${nodisplay[@]}" "$game" --help >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "--help gave status $status"
[ -s err.txt ] && fail "--help wrote to standard error: $(head -c 200 err.txt)"
for switch in --help --version --data-dir --play --watch --seed --map --audio --window -opengl; do
    grep -q -- "^  $switch " out.txt || fail "--help does not list $switch"
done
"${nodisplay[@]}" "$game" --version >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "--version gave status $status"
grep -qx 'Orbivane v1.0 Build ".*"' out.txt || fail "--version printed: $(head -c 200 out.txt)"
rm -f out.txt err.txt
[ "$(listing)" = "$before" ] || fail "--help or --version wrote files: $(listing)"

# No display: one line, status 1, within a second.
start=$(date +%s%N)
"${nodisplay[@]}" timeout 5 "$game" >out.txt 2>err.txt
status=$?
elapsed=$((($(date +%s%N) - start) / 1000000))
lines=$(wc -l <err.txt)
[ "$status" = 1 ] || fail "without a display the status was $status"
[ "$lines" = 1 ] || fail "without a display $lines lines on standard error: $(head -c 300 err.txt)"
grep -q "no display" err.txt || fail "without a display: $(head -c 300 err.txt)"
[ "$elapsed" -lt 1000 ] || fail "without a display the game took $elapsed ms to end"
grep -q "Video driver: " log.app.txt || fail "the video driver is not logged"
echo "no display: status $status after $elapsed ms: $(cat err.txt)"
rm -f out.txt err.txt log.app.txt log.app.error.txt

# Asked for through SDL_VIDEODRIVER: the game runs. Runs with a writable and
# with an unwritable player's folder.
runs_offscreen() { # runs_offscreen <label> [arguments...]
    local label=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --audio null "$@" \
        >out.txt 2>err.txt &
    game_pid=$!
    local waited=0
    while [ "$waited" -lt 40 ] && ! grep -q "First frame drawn" out.txt 2>/dev/null; do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.25
        waited=$((waited + 1))
    done
    if kill -0 "$game_pid" 2>/dev/null && grep -q "First frame drawn" out.txt; then
        echo "$label: running"
    else
        fail "$label: the game did not run: $(tail -c 300 err.txt)"
    fi
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
}
data="$work/data"
runs_offscreen "offscreen" --data-dir "$data"
grep -q "Video driver: offscreen" "$data/log.app.txt" || fail "offscreen: the driver is not logged in $data"
[ -s err.txt ] && fail "offscreen: standard error: $(head -c 300 err.txt)"
[ -f "$data/config/settings.xml" ] || fail "a new --data-dir did not get the default settings"
rm -f out.txt err.txt

for unwritable in /proc/orbivane "$work/afile/orbivane"; do
    touch "$work/afile"
    runs_offscreen "--data-dir $unwritable" --data-dir "$unwritable"
    lines=$(wc -l <err.txt)
    [ "$lines" = 1 ] || fail "--data-dir $unwritable: $lines lines on standard error: $(head -c 300 err.txt)"
    grep -q "$unwritable" err.txt || fail "--data-dir $unwritable: the line does not name it: $(cat err.txt)"
    echo "--data-dir $unwritable: $(cat err.txt)"
    rm -f out.txt err.txt
done
[ "$(listing)" = "$before" ] || fail "files were written beside the game: $(listing)"
[ -f "$work/afile" ] && [ ! -s "$work/afile" ] || fail "the file in the way was changed"

if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "all command-line checks passed"
