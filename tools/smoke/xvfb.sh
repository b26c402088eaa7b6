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
