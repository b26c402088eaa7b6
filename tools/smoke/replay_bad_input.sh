#!/usr/bin/env bash
# The game given bad recordings or bad recording switches: each case ends
# with its status and a message naming the problem (and the line), never a
# crash or a hang. Runs headless, from the repository root.
#
#   replay_bad_input.sh <orbivane binary>
set -uo pipefail
game=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
good="$root/tests/data/replays/settings.replay"
header='orbivane-replay 1\nversion x\nswitch --audio\nswitch null\nseed 3\nrandom 9\nclock 0\n'

# A session that quick-loads (F8 in the main menu) a savegame it did not write: a hostile one.
{
    printf "$header"
    printf 'file 20 savegames/quicksave.xml\n<bmo version="8"><x>\n'
    for n in $(seq 1 60); do
        keys=""
        [ "$n" = 40 ] && keys=" keys=119"
        [ "$n" = 45 ] && keys=" keys="
        printf 'u %d %d 1%s\n' "$n" $((n * 33)) "$keys"
    done
} >"$work/hostile.replay"
: >"$work/empty.replay"
head -c 64 /dev/urandom | sed 's/^/\x00/' >"$work/binary.replay"
sed '1s/ 1$/ 2/' "$good" >"$work/version2.replay"
sed '2s/.*/version v0.9 Build "old"/' "$good" >"$work/other_build.replay"
head -c $(($(grep -b -m1 '^u 150 ' "$good" | cut -d: -f1) + 5)) "$good" >"$work/cut.replay"
sed 's/^u 20 \([0-9]*\) \([0-9]*\)$/u 20 \1 \2 keys=300/' "$good" >"$work/key300.replay"
sed 's/^u 20 \([0-9]*\) \([0-9]*\)$/u 20 \1 \2 buttons=4/' "$good" >"$work/button4.replay"
sed 's/^u 20 \([0-9]*\) \([0-9]*\)$/u 20 \1 \2 pointer=nan,0p+0/' "$good" >"$work/nan.replay"
sed 's/^u 20 \([0-9]*\) \([0-9]*\)$/u 20 \1 \2 pointer=1.4p+8,0p+0/' "$good" >"$work/outside.replay"
sed 's/^u 20 \([0-9]*\) \([0-9]*\)$/u 20 \1 \2 chars=\xc3\x28/' "$good" >"$work/utf8.replay"
sed 's/^u 20 /u 22 /' "$good" >"$work/skip.replay"
sed 's/^u 20 [0-9]* /u 20 1 /' "$good" >"$work/clock.replay"
sed 's/^check 217 .*/check 217 0000000000000000/' "$good" >"$work/mismatch.replay"
truncate -s 2G "$work/huge.replay"

. "$root/tools/smoke/status_cases.sh"
case_ "record to an unwritable path" 2 "--record: \"/nonexistent/x.replay\" cannot be written" --record /nonexistent/x.replay
case_ "record and replay together" 2 "--record and --replay cannot be given together" --record "$work/a" --replay "$good"
case_ "headless without a replay" 2 "--headless and --update-checks need --replay" --headless
case_ "frame without a replay" 2 "--frame needs --replay and a drawn session" --frame "$work/a.png"
case_ "frame of a headless replay" 2 "--frame needs --replay and a drawn session" --replay "$good" --headless \
    --frame "$work/a.png"
case_ "frame to update, none given" 2 "--update-frame needs --frame" --replay "$good" --update-frame
case_ "missing file" 2 "cannot be read" --replay "$work/none.replay" --headless
case_ "empty file" 2 "the file is empty" --replay "$work/empty.replay" --headless
case_ "binary file" 2 "line 1: not UTF-8 text" --replay "$work/binary.replay" --headless
case_ "version 2" 2 "line 1: format 2 is not one this game reads" --replay "$work/version2.replay" --headless
case_ "2 GB of zeros" 2 "line 1: longer than 65536 bytes" --replay "$work/huge.replay" --headless
case_ "another build" 0 "was recorded by v0.9 Build \"old\"" --replay "$work/other_build.replay" --headless
case_ "cut mid-line" 0 "is cut off: replayed to update 149" --replay "$work/cut.replay" --headless
case_ "key 300" 2 "line 31: key 300 is not a key code" --replay "$work/key300.replay" --headless
case_ "button 4" 2 "line 31: button 4 is not a mouse button" --replay "$work/button4.replay" --headless
case_ "NaN pointer" 2 "line 31: pointer \"nan,0p+0\" is not two numbers" --replay "$work/nan.replay" --headless
case_ "pointer outside" 2 "outside the 320 x 200 area" --replay "$work/outside.replay" --headless
case_ "invalid UTF-8" 2 "line 31: not UTF-8 text" --replay "$work/utf8.replay" --headless
case_ "update skipped" 2 "line 31: update 22 follows update 19" --replay "$work/skip.replay" --headless
case_ "clock back" 2 "line 31: the clock goes back" --replay "$work/clock.replay" --headless
case_ "check differs" 1 "replay mismatch at update 217" --replay "$work/mismatch.replay" --headless
case_ "hostile savegame" 0 "quicksave.xml\" is corrupt" --replay "$work/hostile.replay" --headless
[ "$failures" = 0 ] || exit 1
