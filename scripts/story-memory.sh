#!/usr/bin/env bash
# Memory over the whole story in one process: the game headless with botplay plays the
# tutorial and every week from the story menu, then goes back to it once more; prints the
# memory log (a line per change of screen: frame, screen, resident set and heap in use).
# Every frame is drawn through GL, as in a window, so that textures hold the images as they
# do for a player; it takes long. Not part of the suite.
#
#   scripts/story-memory.sh [build folder [first week]]   # default build/test, 0 (the tutorial)
set -euo pipefail
build=${1:-build/test}
first=${2:-0}
game="$build/bin/vexo"
[[ -x "$game" ]] || { echo "no game binary at $game (build the vexo target first)" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/vexo-story-memory.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/save/bramblecat42"
echo '{"vxsol":1,"data":{"botplay":true}}' > "$dir/save/bramblecat42/tamble.sol"

# Frames at 120 a second. A song of the pack lasts under 60 s; weeks 6 and 7 open each song
# with a dialogue, week 7 plays a video first.
song=$((68 * 120))
dialogue=$((25 * 120))
video=$((30 * 120))
songs=(1 3 3 3 3 3 3 3)

keys="$dir/keys.txt"
frame=0
press() { echo "$1 down $2" >> "$keys"; echo "$(($1 + 4)) up $2" >> "$keys"; }
# Title: skip the intro, confirm; main menu: story mode.
press 140 Return
press 180 Return
press 800 Return
frame=1200
for ((week = first; week < ${#songs[@]}; ++week)); do
    for ((i = 0; i < week; ++i)); do press $((frame + 20 * i)) Down; done
    frame=$((frame + 20 * week + 40))
    press "$frame" Return
    length=$((songs[week] * song))
    ((week >= 6)) && length=$((length + songs[week] * dialogue))
    ((week == 7)) && length=$((length + video))
    # The dialogue moves on at any key; F10 does nothing anywhere else.
    if ((week >= 6)); then
        for ((f = frame + 600; f < frame + length; f += 90)); do press "$f" F10; done
    fi
    frame=$((frame + length))
done
# After the last week: past the closing picture to the trailer, then from the main menu
# into the story menu once more.
press "$frame" Return
frame=$((frame + video))
press "$frame" Return
frame=$((frame + 1200))
sort -n -s -k1,1 "$keys" -o "$keys"

: > "$dir/memory.log"
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$game" --headless --render-every-frame --frames "$frame" --keys "$keys" \
    --save-dir "$dir/save" --memory-log "$dir/memory.log" > "$dir/output.txt" 2>&1 &
pid=$!
# The resident set ten times a second (the peaks at a song switch last 0.1-0.3 s), against
# the screen then current (the log's last line).
while kill -0 "$pid" 2> /dev/null; do
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
    [[ -n "$rss" ]] && echo "$(wc -l < "$dir/memory.log") $rss" >> "$dir/samples.txt"
    sleep 0.1
done
wait "$pid" || { tail -20 "$dir/output.txt" >&2; exit 1; }
# Per screen: the log's figures at its start and the highest resident set sampled while it ran.
printf '%8s  %-18s %12s %10s %10s\n' frame screen "resident MB" "heap MB" "peak MB"
awk 'NR == FNR { if ($2 > peak[$1]) peak[$1] = $2; next }
     { split($3, r, "="); split($4, h, "=");
       printf "%8d  %-18s %12.1f %10.1f %10.1f\n", $1, $2, r[2] / 1024, h[2] / 1024, peak[FNR] / 1024 }' \
    "$dir/samples.txt" "$dir/memory.log"
