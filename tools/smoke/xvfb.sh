# Sourced by the real-window checks: start_xvfb <name> starts an Xvfb of
# their own on the first free display from :141 (its output in
# $work/xvfb.out), sets xvfb_pid and exports DISPLAY and the software
# renderer and silent audio the game runs with there. Without a display it
# says so under <name> and ends the script.
start_xvfb() {
    local display
    xvfb_pid=""
    for display in $(seq 141 190); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 1280x800x24 +extension GLX -nolisten tcp >"$work/xvfb.out" 2>&1 &
        xvfb_pid=$!
        sleep 1
        kill -0 "$xvfb_pid" 2>/dev/null && break
        xvfb_pid=""
    done
    [ -n "$xvfb_pid" ] || { echo "$1: no Xvfb display" >&2; exit 1; }
    export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
}

# game_scratch_dir: a scratch directory $work for the game to run in (it
# sees the checkout's assets and a copy of its config without settings),
# removed at exit together with the game ($game_pid) and the Xvfb.
game_scratch_dir() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    work=$(mktemp -d)
    xvfb_pid=""
    game_pid=""
    trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
    ln -s "$root/assets" "$work/assets"
    mkdir -p "$work/config"
    cp -r "$root/config/." "$work/config/" 2>/dev/null || true
    rm -f "$work/config/settings.xml"
}
