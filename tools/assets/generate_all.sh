#!/bin/sh
# Regenerates Orbivane's whole asset tree from the sources in tools/assets/.
#
#   tools/assets/generate_all.sh            regenerate everything in place
#   tools/assets/generate_all.sh --verify   regenerate twice and fail unless
#                                           both runs give byte-identical files
#
# Needs Debian's python3-numpy, python3-scipy, python3-pil, python3-fonttools
# and vorbis-tools. The scripts run with /usr/bin/python3 on purpose: another
# python3 on PATH may lack those modules.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
PY=/usr/bin/python3

generate() {
    cd "$here"
    $PY make_fonts.py
    $PY make_sprites.py
    $PY make_title.py
    $PY make_icons.py
    $PY make_config.py
    $PY make_sounds.py
}

outputs() {
    cd "$root"
    find assets config/assets.xml config/resources config/settings.default.xml -type f \
        ! -name 'LICENSE-*' ! -name 'CREDITS.md' | LC_ALL=C sort
}

checksums() {
    cd "$root"
    outputs | while read -r f; do sha256sum "$f"; done
}

case "${1:-}" in
--verify)
    generate
    first=$(mktemp)
    checksums >"$first"
    generate
    if checksums | cmp -s - "$first"; then
        echo "verify: $(wc -l <"$first") generated files are byte-identical across two runs"
        rm -f "$first"
    else
        checksums | diff "$first" - || true
        rm -f "$first"
        echo "verify: the generators are not deterministic" >&2
        exit 1
    fi
    ;;
"")
    generate
    ;;
*)
    echo "usage: $0 [--verify]" >&2
    exit 2
    ;;
esac
