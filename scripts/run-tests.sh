#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   scripts/run-tests.sh            normal build in build/
#   scripts/run-tests.sh --sanitize build with ASan+UBSan in build-sanitize/ (Debug)
# Every option is set on each run, so a folder configured otherwise before cannot leave tests out,
# and ctest fails when it finds no tests at all. Warnings are errors here, so a new one fails the run.
# KAVRINO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "")
    build=build
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_SANITIZE=OFF -DKAVRINO_BUILD_TESTS=ON -DKAVRINO_BUILD_BENCHMARKS=ON
             -DKAVRINO_WERROR=ON) ;;
  --sanitize)
    build=build-sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug -DKAVRINO_SANITIZE=ON -DKAVRINO_BUILD_TESTS=ON -DKAVRINO_BUILD_BENCHMARKS=OFF
             -DKAVRINO_WERROR=ON)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2 ;;
esac
bash scripts/setup.sh
jobs=${KAVRINO_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"
# The cost harness is no test: one run of its smallest case only checks that it still works
# (figures come from scripts/run-cost-harness.sh in a Release tree).
if [ -x "$build/benchmarks/kavrino_cost_benchmark" ]; then
  rm -rf "$build/cost-setups"
  python3 benchmarks/generate_cost_setups.py "$build/cost-setups" --sizes 10 --fractions 1 --topologies chain >/dev/null
  "$build/benchmarks/kavrino_cost_benchmark" "$build/cost-setups" --once
fi
