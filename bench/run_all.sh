#!/usr/bin/env bash
# The speed benches in one run, one after another on the same machine, each with the load
# before and after it, then their verdict lines side by side:
#   bench/run_all.sh [BUILD_DIR] [OUT_DIR] [ROUNDS]
# BUILD_DIR defaults to build/, OUT_DIR (each bench's whole output) to bench-results/.
# The export writes to /dev/shm where it exists, so that the disk's own speed (and the
# deletion of the files it wrote) does not stand in the program's figures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$top/bench-results}
rounds=${3:-15}
mkdir -p "$out"
logs="$out/bor100"
[ -d "$logs" ] || "$build/bench/make_bor_folder" "$logs" 100
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; fi
shm=(); [ -d /dev/shm ] && [ -w /dev/shm ] && shm=(--out-dir=/dev/shm)
load() { cut -d' ' -f1-3 /proc/loadavg; }
for b in startup cross_section exchange bor_file batch_print; do
  args=(--rounds="$rounds" --seconds=60 --bor-dir="$logs")
  [ "$b" = exchange ] && args+=("${shm[@]}")
  echo "== $b from $(date -u +%T), load $(load)"
  "$build/bench/bench_$b" "${args[@]}" > "$out/$b.log" 2>&1 || echo "   bench_$b failed: see $out/$b.log"
  echo "   to $(date -u +%T), load $(load)"
done
echo
echo "== side by side (nproc $(nproc))"
for b in startup cross_section exchange bor_file batch_print; do
  echo "-- $b"
  grep -E '^(ratio|goal|per file|export, where|import, where)' "$out/$b.log" || true
done
