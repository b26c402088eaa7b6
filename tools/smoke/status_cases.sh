# Sourced by the checks that run the game on bad input and read how it ends
# ($game is the binary). `fail <what>` counts a failure; `case_ <name>
# <expected status> <expected text> <arguments...>` runs the game without a
# display (up to 60 s) and passes when it ends with that status and prints
# the text.
failures=0
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
case_() {
    local name=$1 status=$2 text=$3
    shift 3
    local out code
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$game" "$@" 2>&1)
    code=$?
    if [ "$code" != "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
        fail "$name: status $code (expected $status), output:"
        grep -v '^\[' <<<"$out" | head -5
    else
        echo "ok: $name"
    fi
}
