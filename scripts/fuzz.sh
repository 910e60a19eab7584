#!/usr/bin/env bash
# Runs every fuzz harness for the given seconds each (default 60), seeded from the
# shipped samples and the test fixtures, and prints the executions per harness.
#   scripts/fuzz.sh [seconds] [kind ...]
# Environment: CORVALIS_FUZZ_BUILD_DIR (default build-fuzz), CORVALIS_FUZZ_JOBS
# (harnesses at once, default 1). The build folder is configured with clang and the
# sanitizers when needed. Crashing inputs are kept in <build>/fuzz-artifacts; the
# exit status is non-zero when any harness failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
build=${CORVALIS_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${CORVALIS_FUZZ_JOBS:-1}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCORVALIS_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "${CORVALIS_BUILD_JOBS:-2}" --target corvalis_fuzz
fuzzer=$root/$build/tests/fuzz/corvalis_fuzz

# Seeds of each kind: files of the samples and fixtures with its extension, and the
# hand-made seeds of tests/fuzz/seeds.
samples() { find resources/files tests/fixtures -type f -iname "$1" 2>/dev/null || true; }
own() { find "tests/fuzz/seeds/$1" -type f 2>/dev/null || true; }
seeds() {
  case "$1" in
    borread|bor|metric) samples '*.bor'; own borv5 ;;
    bor5)        own bor5 ;;
    hdg)         samples '*.hdg' ;;
    col)         samples '*.col' ;;
    des)         samples '*.des' ;;
    gis)         samples '*.gis'; own gis ;;
    exchange)    find tests/fixtures/exchange -type f ;;
    cro|fen|soi|int) samples "*.$1" ;;
    logo)        samples 'logo.txt' ;;
    palette)     samples 'fillpalette.txt' ;;
    cmd)         samples 'plot_commandfile.txt'; own cmd ;;
    *)           own "$1" ;;
  esac
}

if [ $# -gt 0 ]; then kinds=("$@"); else mapfile -t kinds < <(CORVALIS_FUZZ_KIND=list "$fuzzer"); fi
out=$root/$build
mkdir -p "$out/fuzz-logs" "$out/fuzz-artifacts"

run_one() {
  local kind=$1 seedDir=$out/fuzz-seeds/$1 corpus=$out/fuzz-corpus/$1 log=$out/fuzz-logs/$1.log
  local tmp=$out/fuzz-tmp/$1
  rm -rf "$seedDir" "$tmp"
  mkdir -p "$seedDir" "$corpus" "$tmp"
  seeds "$kind" | while read -r f; do cp "$f" "$seedDir/"; done
  local status=0
  # The harness's scratch folder lies in $tmp, removed below however the run ended.
  TMPDIR=$tmp CORVALIS_FUZZ_KIND=$kind QT_QPA_PLATFORM=offscreen \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 \
    "$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
              -artifact_prefix="$out/fuzz-artifacts/$kind-" "$corpus" "$seedDir" >"$log" 2>&1 || status=$?
  rm -rf "$tmp"
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf '%-10s %10s executions, %3d seeds: ok\n' "$kind" "${execs:-?}" "$(ls "$seedDir" | wc -l)" >"$log.summary"
  else
    {
      printf '%-10s %10s executions, %3d seeds: FAILED (exit %d), log %s\n' "$kind" "${execs:-?}" \
             "$(ls "$seedDir" | wc -l)" "$status" "$log"
      grep -E -A25 '==ERROR|runtime error|ERROR: libFuzzer|terminate called|deadly signal' "$log" | head -40
    } >"$log.summary"
  fi
  return "$status"
}

for kind in "${kinds[@]}"; do
  rm -f "$out/fuzz-logs/$kind.log.summary"
  run_one "$kind" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait || true

failed=0
for kind in "${kinds[@]}"; do
  summary=$out/fuzz-logs/$kind.log.summary
  if [ -f "$summary" ]; then cat "$summary"; else echo "$kind: no result"; failed=1; fi
  grep -q FAILED "$summary" 2>/dev/null && failed=1
done
total=${#kinds[@]}
if [ "$failed" -ne 0 ]; then
  echo "fuzz: some harnesses failed (inputs kept in $out/fuzz-artifacts)"
  exit 1
fi
echo "fuzz: $total harnesses ran clean"
