#!/usr/bin/env bash
# Measures a long run (not a test): the example driven by a year-long hourly hydrograph at both
# headwaters with its constant sediment supply, run for a month and for a year. Prints for each the
# water balance, the sediment balance per fraction and the program's peak resident memory, and fails
# when a balance misses by more than 1e-9 (relative) or the run fails. A week of it runs with the tests.
#   scripts/long-run.sh [DAYS...]     (default: 30 365)
# Builds in build-longrun/; the runs land in build-longrun/long-run-DAYS/. KAVRINO_JOBS sets the
# parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-longrun
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_SANITIZE=OFF \
  -DKAVRINO_BUILD_TESTS=ON -DKAVRINO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${KAVRINO_JOBS:-$(nproc)}" --target long_run_balance
lengths=("$@")
if [ ${#lengths[@]} -eq 0 ]; then
  lengths=(30 365)
fi
status=0
for days in "${lengths[@]}"; do
  "$build/tests/long_run_balance" "$days" "$(pwd)/$build/long-run-$days" || status=1
  echo
done
exit $status
