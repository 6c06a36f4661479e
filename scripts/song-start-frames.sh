#!/usr/bin/env bash
# The frames from the press that starts a song to 5 s into it, headless with every frame drawn
# through GL (botplay on, the tests' key scripts): free play's Bopeebo on hard and story week 1's
# first song. Prints, for each, the longest frame and the median frame of the song screen in that
# stretch (wall milliseconds, from --frame-log) and their ratio.
#   scripts/song-start-frames.sh [build folder, default build/test]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
binary="$build/bin/vexo"
[[ -x "$binary" ]] || { echo "No game binary at $binary (build the target vexo first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# name, key script, the frame of the press that starts the song
runs=("free-play-Bopeebo freeplay_hard.txt 1320" "story-week-1 story_week1.txt 1200")
for entry in "${runs[@]}"; do
  read -r name keys press <<<"$entry"
  save="$work/$name"
  mkdir -p "$save/bramblecat42"
  echo '{"vxsol":1,"data":{"botplay":true}}' >"$save/bramblecat42/tamble.sol"
  # Enough frames for the fade, the countdown and 5 s of the song at 120 frames a second.
  frames=$((press + 120 * 12))
  "$binary" --headless --seed 1 --save-dir "$save" --keys "tests/fixtures/keys/$keys" \
    --frames "$frames" --render-every-frame --frame-log "$save/frames.log" >"$save/out" 2>&1 ||
    { echo "$name did not run:" >&2; tail -20 "$save/out" >&2; exit 1; }
  # The song starts when the countdown ends: 4 beats after the song screen's first frame at the
  # charts' tempo is under 3 s, so 5 s into the song is within 8 s of that frame.
  awk -v name="$name" -v press="$press" '
    $1 >= press && !first && $2 == "PlayState" { first = $1 }
    $1 >= press { wall[$1] = $3; screen[$1] = $2 }
    END {
      last = first + 120 * 8
      for (f = press; f <= last && (f in wall); f++) {
        if (wall[f] > longest) { longest = wall[f]; at = f }
        if (screen[f] == "PlayState") song[n++] = wall[f]
      }
      for (i = 1; i < n; i++) for (j = i; j > 0 && song[j - 1] > song[j]; j--) { t = song[j]; song[j] = song[j - 1]; song[j - 1] = t }
      median = n % 2 ? song[(n - 1) / 2] : (song[n / 2 - 1] + song[n / 2]) / 2
      printf "%-20s longest %7.1f ms (frame %d), song median %5.2f ms, ratio %.1f\n", name, longest, at, median, longest / median
    }' "$save/frames.log"
done
