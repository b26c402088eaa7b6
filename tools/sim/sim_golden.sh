#!/usr/bin/env bash
# Compares the runner's lines for a few seeds with the ones kept in the
# golden file. The file holds blocks: a line "$ <options>" followed by the
# lines the runner prints with those options. On a mismatch the differences
# are printed. With --update the file is rewritten from the current runner
# (a change that alters matches on purpose does that in the same commit,
# and its message says why).
#
# Usage: sim_golden.sh ORBIVANE_SIM GOLDEN_FILE [--update]
set -euo pipefail
sim="$1"
golden="$2"
update="${3:-}"

commands=()
while IFS= read -r line; do
    if [[ "$line" == '$ '* ]]; then
        commands+=("${line#\$ }")
    fi
done <"$golden"
if [ ${#commands[@]} -eq 0 ]; then
    echo "FAIL: no commands in $golden"
    exit 1
fi

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
# The header (comments) is kept as it is.
grep '^#' "$golden" >"$actual" || true
for command in "${commands[@]}"; do
    echo "\$ $command" >>"$actual"
    # shellcheck disable=SC2086
    "$sim" $command >>"$actual"
done

if [ "$update" = "--update" ]; then
    cp "$actual" "$golden"
    echo "updated $golden (${#commands[@]} commands)"
    exit 0
fi
if ! diff -u "$golden" "$actual"; then
    echo "FAIL: the runner's lines differ from $golden (lines with - are expected, + are printed now)"
    exit 1
fi
echo "sim golden ok: ${#commands[@]} commands"
