#!/usr/bin/env bash
# Builds Kavrino in build-example/ (its own folder: the test folders keep their settings) and runs it
# on the standard example set-up, examples/StandardInput.xml, and says where its outputs are.
# KAVRINO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-example
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_SANITIZE=OFF \
  -DKAVRINO_BUILD_TESTS=OFF -DKAVRINO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${KAVRINO_JOBS:-$(nproc)}"
if [ ! -x "$build/kavrino" ]; then
  echo "Built the Kavrino library ($build/libkavrino_lib.a)."
  echo "The program entry does not exist yet, so there is nothing to run on the example."
  exit 0
fi

example=examples/StandardInput.xml
outputs=examples/Output
# Only what this run writes should be found there afterwards.
find "$outputs" -mindepth 1 ! -name .gitkeep -delete
"./$build/kavrino" "$example"
echo
echo "The outputs of $example are in $outputs/:"
(cd "$outputs" && find . -mindepth 1 ! -name .gitkeep -printf '  %P\n' | sort)
