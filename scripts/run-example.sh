#!/usr/bin/env bash
# Builds Kavrino in build-example/ (its own folder: the test folders keep their settings) and runs it
# on the example set-up in examples/, in the folder build-example/example-run/, where the outputs land.
# KAVRINO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-example
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_SANITIZE=OFF \
  -DKAVRINO_BUILD_TESTS=OFF -DKAVRINO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${KAVRINO_JOBS:-$(nproc)}"
# The example writes into the folder Output below the working folder; a fresh one for every run.
run="$build/example-run"
rm -rf "$run"
mkdir -p "$run/Output"
(cd "$run" && "../kavrino" "../../examples/ConfluenceSetup.xml")
echo "The outputs of the example are in $(pwd)/$run/Output:"
ls -m "$run/Output"
