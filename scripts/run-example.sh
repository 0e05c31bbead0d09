#!/usr/bin/env bash
# Builds Kavrino in build-example/ (its own folder: the test folders keep their settings) and runs it
# on the example set-up in examples/. KAVRINO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-example
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_SANITIZE=OFF \
  -DKAVRINO_BUILD_TESTS=OFF -DKAVRINO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${KAVRINO_JOBS:-$(nproc)}"
if [ -x "$build/kavrino" ] && [ -f examples/StandardInput.xml ]; then
  "./$build/kavrino" examples/StandardInput.xml
else
  echo "Built the Kavrino library ($build/libkavrino_lib.a)."
  echo "The program entry and the set-up reader do not exist yet, so there is nothing to run on the example."
fi
