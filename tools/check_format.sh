#!/usr/bin/env bash
# Fails when a C++ file of the game is not formatted with the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(find source tests tools -type f \( -name '*.cpp' -o -name '*.h' \) -not -name '*.inc' | sort)
clang-format --dry-run --Werror $files
echo "format ok: $(echo "$files" | wc -l) files"
