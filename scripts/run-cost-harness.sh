#!/usr/bin/env bash
# The cost of whole simulations: builds kavrino_cost_benchmark in a Release tree (build-release/),
# writes the generated set-ups (chain and tree networks of 10 to 10000 cells, 1, 5 and 15 fractions)
# into build-release/cost-setups/ and runs every case. Extra arguments go to the benchmark program
# (e.g. --benchmark_filter=chain). KAVRINO_COST_SIZES and KAVRINO_COST_FRACTIONS narrow the cases
# (comma-separated lists); KAVRINO_JOBS sets the parallel build jobs (default: all cores).
#   scripts/run-cost-harness.sh --once    one run of the smallest case only (the check in CI)
#   scripts/run-cost-harness.sh --large   adds the chain of 100000 cells (minutes per run)
set -euo pipefail
large=false
if [ "${1:-}" = "--large" ]; then
  large=true
  shift
fi
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${KAVRINO_COST_BUILD:-build-release}
sizes=${KAVRINO_COST_SIZES:-10,100,1000,10000}
fractions=${KAVRINO_COST_FRACTIONS:-1,5,15}
topologies=chain,tree
if [ "${1:-}" = "--once" ]; then
  sizes=10 fractions=1 topologies=chain
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRINO_SANITIZE=OFF \
  -DKAVRINO_BUILD_TESTS=OFF -DKAVRINO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${KAVRINO_JOBS:-$(nproc)}" --target kavrino_cost_benchmark
setups="$build/cost-setups"
rm -rf "$setups"
python3 benchmarks/generate_cost_setups.py "$setups" --sizes "$sizes" --fractions "$fractions" \
  --topologies "$topologies" >/dev/null
if $large; then
  python3 benchmarks/generate_cost_setups.py "$setups" --sizes 100000 --fractions "$fractions" \
    --topologies chain >/dev/null
fi
"$build/benchmarks/kavrino_cost_benchmark" "$setups" "$@"
