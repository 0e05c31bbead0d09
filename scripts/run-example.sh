#!/usr/bin/env bash
# Builds Kavrino in build-example/ (its own folder: the test folders keep their settings) and runs it
# on the two example set-ups in examples/, saying where the outputs of each are:
#   - the standard set-up examples/StandardInput.xml, which writes into examples/Output/;
#   - the verbatim set-up examples/ConfluenceSetup.xml, run in build-example/example-run/ (it writes
#     into the folder Output below its working folder).
# KAVRINO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-example
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_SANITIZE=OFF \
  -DKAVRINO_BUILD_TESTS=OFF -DKAVRINO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${KAVRINO_JOBS:-$(nproc)}"

# Only what this run writes should be found in examples/Output afterwards.
outputs=examples/Output
find "$outputs" -mindepth 1 ! -name .gitkeep -delete
"./$build/kavrino" examples/StandardInput.xml
echo "The outputs of examples/StandardInput.xml are in $(pwd)/$outputs:"
ls -m "$outputs"

if [ -f examples/ConfluenceSetup.xml ]; then
  run="$build/example-run"
  rm -rf "$run"
  mkdir -p "$run/Output"
  (cd "$run" && "../kavrino" "../../examples/ConfluenceSetup.xml")
  echo "The outputs of examples/ConfluenceSetup.xml are in $(pwd)/$run/Output:"
  ls -m "$run/Output"
fi
