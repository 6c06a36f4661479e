#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need; with --tests also
# the test tools (clang, clang-format, GoogleTest, Google Benchmark, Xvfb, ccache, the desktop entry checker).
# Quick when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libopenal-dev libopenal1 libvorbis-dev
  libcairo2-dev libfreetype-dev libpng-dev
  libpugixml-dev rapidjson-dev libluajit-5.1-dev libmbedtls-dev libpcre2-dev
  libwebm-dev libvpx-dev
  ffmpeg ca-certificates fonts-dejavu-core
  zenity xdg-utils
)
test_packages=(
  clang clang-format libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth ccache desktop-file-utils
)
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
