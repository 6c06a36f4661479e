#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs the whole suite twice:
# a normal build, then AddressSanitizer + UndefinedBehaviorSanitizer; then the fuzz targets.
# Each phase prints its wall time.
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
phase_start=$SECONDS
phase() {
  echo "== $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}
./scripts/install-deps.sh --tests
phase "install"
jobs=$(nproc)
export VEXO_BUILD_JOBS=$jobs

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

run_suite() {
  local dir=$1 name=$2; shift 2
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  phase "$name build"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
  phase "$name suite"
}

# Line tables only, compressed: the test programs each link most of the game, and full debug
# information made the two build trees over 30 GB, more than a new machine may have free.
# Backtraces and sanitizer reports still name file and line.
debug="-g1 -gz"
echo "== normal build"
run_suite build/test normal -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $debug -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $debug -DNDEBUG"
echo "== sanitizer build"
# The leak check at exit crashed stopping threads while a GL driver loaded with dlopen had
# thread-local storage; not intercepting __tls_get_addr avoids it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The asset pack is the normal build's, copied. -O1 keeps the sanitizers' reports exact and the
# key-script runs through the binary within a minute each. Not position-independent: the
# sanitizers' checks made a third of each program's size relocations.
run_suite build/asan sanitizer -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON -DVEXO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="$debug -O1" -DCMAKE_C_FLAGS_DEBUG="$debug -O1" -DCMAKE_EXE_LINKER_FLAGS="-no-pie" \
  -DVEXO_ASSET_PACK="$PWD/build/test/bin"
echo "== fuzz targets (a few seconds each)"
./scripts/fuzz.sh 5
phase "fuzz"
echo "== all done in $((SECONDS - start)) s"
