#!/usr/bin/env bash
# Installs what this Debian machine lacks, builds Corvalis, then either starts the
# application on the sample boring log ("run") or runs every test ("test"). The test
# step also builds the model libraries, their tests and the fuzz harnesses with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz), runs those tests and
# every harness over its seeds plus a few seconds; any sanitizer report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-wqy-microhei libdxflib-dev
          xvfb xauth python3-ezdxf python3-matplotlib poppler-utils acl
          clang libclang-rt-14-dev llvm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build=${CORVALIS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

case "${1:-test}" in
  run)
    shift || true
    exec "$build/corvalis/corvalis" "$@" ;;
  test)
    # The checked build: the tests of the model code, and the fuzz harnesses.
    checked=${CORVALIS_FUZZ_BUILD_DIR:-build-fuzz}
    checked_tests=(test_base test_document test_canvas test_drawing test_boringlog test_sections)
    cmake -S . -B "$checked" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_CXX_COMPILER=clang++ -DCORVALIS_FUZZ=ON >/dev/null
    cmake --build "$checked" -j "$(nproc)" --target "${checked_tests[@]}" corvalis_fuzz corvalis_fuzz_seeds
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt
    # Each test program runs in as many shards as there are cores, side by side (the
    # sanitizers make the longest ones take many minutes alone); a shard's output is
    # shown only when it fails.
    shards=$(nproc)
    logs="$checked/shard-logs"
    rm -rf "$logs"; mkdir -p "$logs"
    for t in "${checked_tests[@]}"; do
      echo "== $t under the sanitizers ($shards shards)"
      pids=()
      for ((i = 0; i < shards; ++i)); do
        GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i QT_QPA_PLATFORM=offscreen \
          CORVALIS_TEST_OUTPUT=$PWD/$checked/test-output \
          "$checked/tests/$t" --gtest_brief=1 >"$logs/$t.$i.log" 2>&1 &
        pids+=($!)
      done
      failed=0
      for ((i = 0; i < shards; ++i)); do
        if ! wait "${pids[$i]}"; then
          echo "-- $t shard $i of $shards failed:"; cat "$logs/$t.$i.log"; failed=1
        fi
      done
      [ "$failed" -eq 0 ] || exit 1
    done
    CORVALIS_FUZZ_BUILD_DIR=$checked CORVALIS_FUZZ_JOBS=$(nproc) CORVALIS_BUILD_JOBS=$(nproc) \
      bash scripts/fuzz.sh "${CORVALIS_FUZZ_SECONDS:-5}"
    unset UBSAN_OPTIONS LSAN_OPTIONS

    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j "$(nproc)" ;;
  *)
    echo "usage: $0 run [document] | test" >&2; exit 2 ;;
esac
