#!/usr/bin/env bash
# Builds Kavrino and runs it on the example set-up in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DKAVRINO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/kavrino ] && [ -f examples/StandardInput.xml ]; then
  ./build/kavrino examples/StandardInput.xml
else
  echo "Built the Kavrino library (build/libkavrino_lib.a)."
  echo "The program entry and the set-up reader do not exist yet, so there is nothing to run on the example."
fi
