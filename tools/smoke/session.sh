# Sourced by the real-window checks that run the game from a scratch folder.
# start_session <name> makes the folder ($work) with the repository's assets
# linked and its configuration copied without a settings file (so the game
# starts with its defaults), starts an Xvfb of its own (xvfb.sh) and enters
# the folder. On exit the game ($game_pid), the Xvfb and the folder go.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

end_session() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${work:-}" ] && rm -rf "$work"
}

start_session() {
    work=$(mktemp -d)
    xvfb_pid=""
    game_pid=""
    trap end_session EXIT
    ln -s "$root/assets" "$work/assets"
    mkdir -p "$work/config"
    cp -r "$root/config/." "$work/config/" 2>/dev/null || true
    rm -f "$work/config/settings.xml"
    start_xvfb "$1"
    cd "$work" || exit 1
}
