#!/bin/sh
# The bunnymark beside LÖVE's (one SpriteBatch, and plain draws) and SFML's (one vertex
# array of quads), under one Xvfb: N moving bunnies of one image, 1280 x 720, vsync off,
# the same frames. Prints, per program and N, the main thread's
# processor time and the wall time per frame, and the part of the processor time spent
# drawing (submitting to GL and swapping). Each program runs REPEAT times, interleaved.
#   bench/peers/run.sh [build folder (build/test)]
# Needs: apt-get install love libsfml-dev xvfb g++ python3; and vexo-bunnymark built
# (cmake --build <build> --target vexo-bunnymark).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/test}" && pwd)
sizes=${SIZES:-"10000 100000"}
warm=${WARM:-20}
frames=${FRAMES:-100}
repeat=${REPEAT:-3}

missing=""
command -v love >/dev/null || missing="$missing love"
[ -e /usr/include/SFML/Graphics.hpp ] || missing="$missing libsfml-dev"
command -v Xvfb >/dev/null || missing="$missing xvfb"
command -v python3 >/dev/null || missing="$missing python3"
if [ -n "$missing" ]; then
    echo "missing; apt-get install$missing" >&2
    exit 1
fi
[ -x "$build/bench/vexo-bunnymark" ] || { echo "build vexo-bunnymark in $build first" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT INT TERM

g++ -O2 -std=c++17 -o "$work/sfml-bunnymark" "$here/sfml/bunnymark.cpp" -lsfml-graphics -lsfml-window -lsfml-system
# A 32 x 32 bunny-sized image: an opaque disc on a transparent square.
python3 - "$work/bunny.png" <<'PY'
import struct, sys, zlib
w = h = 32
rows = b""
for y in range(h):
    rows += b"\0"
    for x in range(w):
        inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 < 15 ** 2
        rows += bytes((240, 200, 220, 255)) if inside else bytes(4)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

display=":$((90 + $$ % 500))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" SDL_VIDEODRIVER=x11 vblank_mode=0 ALSOFT_DRIVERS=null

run() {
    case "$1" in
    love) love "$here/love" "$work/bunny.png" "$2" "$warm" "$frames" ;;
    love-draws) love "$here/love" "$work/bunny.png" "$2" "$warm" "$frames" draws ;;
    sfml) "$work/sfml-bunnymark" "$work/bunny.png" "$2" "$warm" "$frames" ;;
    vexo) "$build/bench/vexo-bunnymark" "$work/bunny.png" "$2" "$warm" "$frames" ;;
    esac 2>/dev/null | grep cpu_ms
}

for n in $sizes; do
    for r in $(seq "$repeat"); do
        for p in love love-draws sfml vexo; do run "$p" "$n"; done
    done
done | tee "$work/all.txt"
echo "median per frame (ms):"
awk '{ key = $1 " " $2; cpu[key] = cpu[key] " " $4; wall[key] = wall[key] " " $6; draw[key] = draw[key] " " $8 }
     function median(list,   a, n, i, j, t) {
         n = split(list, a, " ")
         for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
         return a[int((n + 1) / 2)]
     }
     END { for (k in cpu) printf "%-14s cpu %8s  wall %8s  draw cpu %8s\n", k, median(cpu[k]), median(wall[k]), median(draw[k]) }' \
    "$work/all.txt" | sort -k2,2n -k1,1
