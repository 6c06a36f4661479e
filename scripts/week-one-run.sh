#!/usr/bin/env bash
# Plays story week 1 headless through the game binary (botplay on, the key script of the
# tests) and prints its wall time, CPU time and frames per second. Arguments after the
# build folder go to the game, e.g. --render-every-frame to draw every frame through GL.
#   scripts/week-one-run.sh [build folder, default build/test] [game options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
shift || true
binary="$build/bin/vexo"
[[ -x "$binary" ]] || { echo "No game binary at $binary (build the target vexo first)" >&2; exit 2; }
frames=22000
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
mkdir -p "$save/bramblecat42"
echo '{"vxsol":1,"data":{"botplay":true}}' >"$save/bramblecat42/tamble.sol"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
start=$(date +%s.%N)
status=0
/usr/bin/env time -f '%U %S' -o "$save/cpu" "$binary" --headless --seed 1 --save-dir "$save" \
  --keys tests/fixtures/keys/story_week1.txt --frames "$frames" "$@" >"$save/log" 2>&1 || status=$?
end=$(date +%s.%N)
if [[ $status -ne 0 ]] || ! grep -q '"weekUnlocked"' "$save/bramblecat42/tamble.sol"; then
  echo "The week did not play through (exit $status):" >&2
  tail -20 "$save/log" >&2
  exit 1
fi
read -r user sys <"$save/cpu"
awk -v s="$start" -v e="$end" -v u="$user" -v k="$sys" -v f="$frames" 'BEGIN {
  w = e - s
  printf "week 1, %d frames: %.1f s wall, %.1f s CPU (%.1f user, %.1f system), %.0f frames a second\n", f, w, u + k, u, k, f / w
}'
