#!/usr/bin/env bash
# Orbivane set-up: installs the Debian packages the game needs (only those
# missing), builds, and then either starts the game or runs every test.
#
#   scripts/setup.sh run [game arguments]   install, build, start the game
#   scripts/setup.sh test                   install, build, run all tests
#   scripts/setup.sh build                  install and build only
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

packages=(
    build-essential cmake pkg-config clang-format
    libsdl2-dev libx11-dev libgl-dev libegl-dev libgl1-mesa-dri mesa-utils
    libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev
    libogg-dev libvorbis-dev libmxml-dev librtaudio-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick bc x11-xkb-utils libxml2-utils
    desktop-file-utils appstream groff-base dpkg-dev
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build <dir> [cmake options...]
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$root/$dir" -j"$jobs"
}

first_settings() {
    # A first start gets the shipped default settings (sound on).
    if [ ! -f config/settings.xml ] && [ -f config/settings.default.xml ]; then
        cp config/settings.default.xml config/settings.xml
    fi
}

command=${1:-run}
shift || true
case "$command" in
run)
    install_missing
    build build
    first_settings
    exec "$root/build/orbivane" "$@"
    ;;
build)
    install_missing
    build build
    ;;
test)
    install_missing
    build build -DORBIVANE_WERROR=ON
    (cd "$root/build" && ORBIVANE_REQUIRE_GL=1 ctest --output-on-failure -j"$jobs")
    # The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DORBIVANE_SANITIZE=ON -DORBIVANE_WERROR=ON \
        -DORBIVANE_BENCHMARKS=OFF >/dev/null
    # Only what those tests run: the game and the test programs.
    cmake --build "$root/build-asan" -j"$jobs" --target orbivane platform_tests platform_gl_tests framework_tests \
        loading_tests game_tests app_tests
    (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
        ORBIVANE_REQUIRE_GL=1 ctest --output-on-failure -j"$jobs" -L unit)
    echo "All tests passed."
    ;;
*)
    echo "usage: $0 run|build|test" >&2
    exit 2
    ;;
esac
