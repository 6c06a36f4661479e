#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game in Release (the build generates the assets) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF >/dev/null
# The game and its asset pack only: the gallery programs are for looking at the pack.
cmake --build build/release -j "$(nproc)" --target vexo
exec build/release/bin/vexo "$@"
