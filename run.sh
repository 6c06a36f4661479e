#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game in Release, generates its assets and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
if [ -x build/release/bin/vexo-assetgen ]; then
  build/release/bin/vexo-assetgen build/release/bin
fi
exec build/release/bin/vexo "$@"
