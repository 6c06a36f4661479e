#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build/fuzz ($VEXO_BUILD_JOBS jobs,
# default 8) and runs each one for the given number of seconds (default 600), at most 8 at a
# time. Seeds: the generated asset pack (build/test/bin/assets, when built), the test fixtures and tests/fuzz/seeds. The
# growing corpora stay in build/fuzz/corpus; crash inputs go to build/fuzz/findings/ and
# each run's log to build/fuzz/logs/ (both emptied first). Exits non-zero when any target found
# something. VEXO_FUZZ_KEEP_GOING=1 keeps each target running past its findings (see below).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
# Absolute: a target may work in a folder of its own.
build="$PWD/build/fuzz"
pack=${VEXO_ASSETS:-build/test/bin/assets}
fixtures=tests/fixtures/atlas
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVEXO_FUZZ=ON -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${VEXO_BUILD_JOBS:-8}" --target fuzzers

# seed <target> <files or folders...>: copies what exists into the target's seed folder.
seed() {
  local dir="$build/seeds/$1"; shift
  mkdir -p "$dir"
  for from in "$@"; do
    if [[ -e "$from" ]]; then cp -r "$from"/. "$dir" 2>/dev/null || cp "$from" "$dir"; fi
  done
}
# pack_files <find arguments...>: files of the asset pack, NUL-separated.
pack_files() {
  [[ -d "$pack" ]] && find "$pack" -type f "$@" -print0
}

rm -rf "$build/seeds" "$build/findings" "$build/tmp"
mkdir -p "$build/findings" "$build/logs" "$build/tmp"
# Forked workers and the replay target keep their files here, not in a /tmp shared with others.
export TMPDIR="$build/tmp"
[[ -d "$pack" ]] || echo "No asset pack at $pack (build the project first): seeding from the fixtures only."
while IFS= read -r -d '' f; do seed fuzz_json "$f"; done < <(pack_files -name '*.json' -size -16k)
while IFS= read -r -d '' f; do seed fuzz_chart "$f"; done < <(pack_files -path '*/data/*' -name '*.json' -size -64k)
while IFS= read -r -d '' f; do seed fuzz_sparrow "$f"; done < <(pack_files -name '*.xml' -size -32k)
while IFS= read -r -d '' f; do seed fuzz_texturepacker_json "$f"; done < <(pack_files -path '*/images/*' -name '*.json' -size -32k)
while IFS= read -r -d '' f; do seed fuzz_packer_text "$f"; done < <(pack_files -path '*/images/*' -name '*.txt' -size -32k)
while IFS= read -r -d '' f; do seed fuzz_png "$f"; done < <(pack_files -name '*.png' -size -8k)
while IFS= read -r -d '' f; do seed fuzz_ogg "$f"; done < <(pack_files -name '*.ogg' -size -8k)
while IFS= read -r -d '' f; do seed fuzz_webm "$f"; done < <(pack_files -name '*.webm' -size -64k)
seed fuzz_json tests/fuzz/seeds/json
seed fuzz_chart tests/fuzz/seeds/chart
seed fuzz_store tests/fuzz/seeds/store
seed fuzz_replay tests/fuzz/seeds/replay
seed fuzz_lua tests/fuzz/seeds/lua tests/fixtures/modchart
seed fuzz_presence_frames tests/fuzz/seeds/presence
seed fuzz_version_answer tests/fuzz/seeds/version
seed fuzz_webm build/test/video/webm/vorbis-tone.webm
seed fuzz_layout tests/fuzz/seeds/layout "$pack/vx/vx-ui/xml"
seed fuzz_console tests/fuzz/seeds/console
seed fuzz_replay_list tests/fuzz/seeds/replay_list tests/fuzz/seeds/replay
seed fuzz_tilemap tests/fuzz/seeds/tilemap
seed fuzz_sparrow "$fixtures/sheet.xml"
seed fuzz_texturepacker_json "$fixtures/sheet-hash.json" "$fixtures/sheet-array.json"
seed fuzz_texturepacker_xml "$fixtures/sheet-tp.xml"
seed fuzz_packer_text "$fixtures/sheet.txt" "$fixtures/sheet-crlf.txt"
seed fuzz_libgdx "$fixtures/sheet.atlas"
seed fuzz_png "$fixtures/sheet.png"

# run <target>: one fuzzing session; prints "<target> ok", "<target> FOUND ..." or "<target> FAILED ...".
run() {
  local t=$1 status=0
  mkdir -p "$build/corpus/$t" "$build/seeds/$t"
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=1536 -print_final_stats=1 $keep_going \
    -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "$build/seeds/$t" >"$build/logs/$t.log" 2>&1 || status=$?
  if ls "$build/findings/$t-"* >/dev/null 2>&1; then
    echo "$t FOUND something: $build/logs/$t.log"
  elif [[ $status != 0 ]]; then
    echo "$t FAILED (exit $status): $build/logs/$t.log"
  else
    echo "$t ok"
  fi
}
# VEXO_FUZZ_KEEP_GOING=1: each target runs its whole time in a forked worker and keeps every
# crash, timeout and out-of-memory input instead of stopping at the first.
keep_going=""
if [[ "${VEXO_FUZZ_KEEP_GOING:-0}" == 1 ]]; then
  keep_going="-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
fi
export -f run
export build seconds keep_going
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/fuzz/ubsan-suppressions.txt"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan-suppressions.txt"

targets=$(cd "$build/fuzz" && ls fuzz_*)
echo "Fuzzing $(echo "$targets" | wc -w) targets for ${seconds}s each, 8 at a time"
results=$(printf '%s\n' $targets | xargs -P 8 -I{} bash -c 'run {}')
echo "$results"
if grep -q FOUND <<<"$results"; then
  echo "Findings in $build/findings/:"
  ls "$build/findings"
fi
if grep -qE 'FOUND|FAILED' <<<"$results"; then
  exit 1
fi
