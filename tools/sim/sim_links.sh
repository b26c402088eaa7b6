#!/usr/bin/env bash
# orbivane-sim links nothing that opens windows, draws, renders fonts, decodes
# pictures or plays sound (SDL2, X11, OpenGL, FreeType, libpng, libjpeg,
# Vorbis and Ogg, RtAudio and its sound servers): not among the libraries the
# binary names, not among those the loader brings in with them, and no
# symbols of theirs linked in statically. The game links all of them, so the
# same checks over the game must find each kind: that shows they see what
# they look for.
set -uo pipefail
sim="$1"
game="$2"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

libraries='lib(SDL2|X11|xcb|GL|GLX|GLdispatch|OpenGL|EGL|freetype|png|jpeg|turbojpeg|vorbis|vorbisfile|ogg|rtaudio|asound|pulse|jack)[-_.0-9a-z]*\.so'
symbols='^ *[0-9a-f]* *[A-Za-z] (SDL_[A-Za-z]|gl[A-Z]|glX[A-Z]|FT_[A-Z]|png_[a-z]|jpeg_[a-z]|ov_[a-z]|vorbis_[a-z]|ogg_[a-z]|_ZN7RtAudio)'

# The forbidden libraries the binary names itself.
needed() {
    readelf -d "$1" | grep -F '(NEEDED)' | grep -oE "$libraries" | sort -u
}
# The forbidden libraries the loader loads with the binary.
loaded() {
    ldd "$1" | grep -oE "$libraries" | sort -u
}
# Symbols of the forbidden libraries, called or linked in.
symbolsOf() {
    nm "$1" | grep -E "$symbols" | awk '{print $NF}' | sort -u | head -5
}

for binary in "$sim" "$game"; do
    if ! readelf -h "$binary" >/dev/null 2>&1 || ! ldd "$binary" >/dev/null 2>&1 || ! nm "$binary" >/dev/null 2>&1; then
        fail "$binary cannot be read as a program"
    fi
done

for check in needed loaded symbolsOf; do
    found=$($check "$sim")
    [ -z "$found" ] || fail "orbivane-sim: $check finds $(tr '\n' ' ' <<<"$found")"
    [ -n "$($check "$game")" ] || fail "the game: $check finds none of the libraries, so it cannot see them"
done
# Each kind of library, as the game loads it (OpenGL comes through SDL).
gameLoads=$(loaded "$game")
for kind in SDL2 X11 freetype png jpeg vorbis ogg rtaudio; do
    grep -q "^lib$kind" <<<"$gameLoads" || fail "the game: loaded finds no lib$kind, so it cannot see it"
done

if [ "$failures" -eq 0 ]; then
    echo "ok: orbivane-sim links none of the window, drawing, font, picture and sound libraries"
fi
exit $((failures > 0))
