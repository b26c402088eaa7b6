# Shared by the gallery's smoke tests (sourced with their arguments): the
# game binary and output directory, a scratch directory with the assets and
# configuration, an Xvfb display of its own (DISPLAY exported), and the log
# checks `check` and `check_not`, which read since.out and count failures.
# Cleaned up on exit: the game (game_pid), the Xvfb and the scratch directory.
#
#   . gallery_session.sh <orbivane binary> [output directory]
set -uo pipefail
game=$(readlink -f "$1")
out=$(readlink -f "${2:-.}")
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session gallery
failures=0

# The checks read the log from the mark on (since.out).
check() { # check <description> <pattern that must be in the log>
    if grep -q -- "$2" since.out; then
        echo "ok: $1"
    else
        echo "FAIL: $1 (no \"$2\" in the log)"
        failures=$((failures + 1))
    fi
}
check_not() { # check_not <description> <pattern that must not be in the log>
    if grep -q -- "$2" since.out; then
        echo "FAIL: $1 (\"$2\" in the log)"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

