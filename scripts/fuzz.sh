#!/usr/bin/env bash
# Runs every fuzz harness for the given seconds each (default 60), seeded from the
# shipped samples, the test fixtures and the real-shaped seeds of tests/fuzz/seeds, and
# prints the executions and the coverage per harness. Leaks are checked, with the
# suppressions of scripts/lsan-suppressions.txt.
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

# Seeds of each kind: files with its extension among the samples, the fixtures and the
# real-shaped site and metre borings that tests/fuzz/MakeSeeds.cpp writes, and the
# seeds of tests/fuzz/seeds/<kind> (hand-made, and the inputs of past findings).
samples() {
  find resources/files tests/fixtures tests/fuzz/seeds/site tests/fuzz/seeds/metre -type f -iname "$1" 2>/dev/null || true
}
own() { find "tests/fuzz/seeds/$1" -type f 2>/dev/null || true; }
seeds() {
  case "$1" in
    borread|bor|metric|crossbor|gisbor|soilbor|export|import) samples '*.bor'; own borv5 ;;
    hdg)         samples '*.hdg' ;;
    col)         samples '*.col' ;;
    des)         samples '*.des' ;;
    gis)         samples '*.gis' ;;
    exchange)    find tests/fixtures/exchange -type f; samples '*exchange.txt' ;;
    cro|fen|soi|int) samples "*.$1" ;;
    logo)        samples 'logo.txt' ;;
    palette)     samples 'fillpalette.txt' ;;
    cmd)         samples 'plot_commandfile.txt' ;;
  esac
  own "$1"
}
# The longest input of a kind whose real files are large: a run over capped inputs
# reaches more of the reader in its time than one over whole files.
max_len() {
  case "$1" in
    dxf)      echo 65536 ;;
    exchange) echo 16384 ;;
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
  local status=0 cap
  cap=$(max_len "$kind")
  # The harness's scratch folder lies in $tmp, removed below however the run ended.
  TMPDIR=$tmp CORVALIS_FUZZ_KIND=$kind QT_QPA_PLATFORM=offscreen \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt \
    "$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
              -detect_leaks=1 ${cap:+-max_len=$cap} \
              -artifact_prefix="$out/fuzz-artifacts/$kind-" "$corpus" "$seedDir" >"$log" 2>&1 || status=$?
  rm -rf "$tmp"
  local execs speed cov
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  # The last status line: "#n ... cov: c ft: f ...".
  cov=$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1\/\2/p')
  local figures
  figures=$(printf '%-10s %10s executions, %5s/s, cov/ft %-11s %3d seeds' "$kind" "${execs:-?}" "${speed:-?}" \
                   "${cov:-?}" "$(ls "$seedDir" | wc -l)")
  if [ "$status" -eq 0 ]; then
    printf '%s: ok\n' "$figures" >"$log.summary"
  else
    {
      printf '%s: FAILED (exit %d), log %s\n' "$figures" "$status" "$log"
      grep -E -A25 '==ERROR|runtime error|ERROR: libFuzzer|terminate called|deadly signal|^FAULT:' "$log" | head -40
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
