#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan+UBSan) in build-fuzz/ and runs each for a given time.
#   scripts/run-fuzzers.sh SECONDS [TARGET...]   e.g. scripts/run-fuzzers.sh 600 snapshot
# TARGET is a name after kavrino_fuzz_ (default: all). Each target's corpus grows in
# build-fuzz/corpus/TARGET from the seeds in fuzz/seeds/TARGET, the regression inputs in
# tests/data/fuzz/TARGET, the seeds made from the test networks and the examples; a finding is saved in
# build-fuzz/findings/TARGET/ and makes the script fail once every target has run.
# KAVRINO_JOBS sets the parallel build jobs (default: all cores, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "run-fuzzers: clang++ not found; the fuzz targets are skipped."
  exit 0
fi
bash scripts/setup.sh
build=build-fuzz
cores=$(nproc)
jobs=${KAVRINO_JOBS:-$((cores < 8 ? cores : 8))}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRINO_FUZZ=ON \
  -DKAVRINO_SANITIZE=OFF -DKAVRINO_BUILD_TESTS=OFF -DKAVRINO_BUILD_BENCHMARKS=OFF -DKAVRINO_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/kavrino_fuzz_*; do
    name=${program##*/kavrino_fuzz_}
    [ "$name" = snapshot_seeds ] || targets+=("$name")
  done
fi

generated="$build/generated-seeds"
rm -rf "$generated"
mkdir -p "$generated"
"$build/fuzz/kavrino_fuzz_snapshot_seeds" "$generated"
# The XML targets' dictionary: every name the sources quote (labels, types, realisations, elements;
# the types' and realisations' texts stand in the header of CombinerVariables),
# as text and as opening and closing tag, so mutations can swap one name for another.
xmlDictionary="$build/xml.dict"
grep -ohE '"[A-Za-z][A-Za-z0-9_]{2,}"' construction/*.cpp foundation/*.cpp foundation/CombinerVariables.h \
    input/*.cpp state/*.cpp engine/*.cpp hydraulics/*.cpp sediment/*.cpp output/*.cpp | sort -u |
  sed -E 's/^"(.*)"$/"\1"\n"<\1>"\n"<\/\1>"/' > "$xmlDictionary"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for name in "${targets[@]}"; do
  program="$build/fuzz/kavrino_fuzz_$name"
  [ -x "$program" ] || { echo "run-fuzzers: no target $name" >&2; exit 2; }
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  seeds=()
  for folder in "fuzz/seeds/$name" "tests/data/fuzz/$name"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  # The snapshot target starts from the models of the test networks and the example set-up as well.
  case "$name" in snapshot) seeds+=("$generated" examples) ;; esac
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  case "$name" in
    snapshot|standardinputxml) options+=(-dict="$xmlDictionary") ;;
    # Room for spreadsheets of some rows; the seeds alone would allow only their own length.
    *) options+=(-max_len=4096) ;;
  esac
  echo "run-fuzzers: $name for $seconds s"
  if ! "$program" "${options[@]}" "$corpus" "${seeds[@]}" > "$build/$name.log" 2>&1; then
    tail -n 60 "$build/$name.log"
    failed+=("$name")
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$build/$name.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzzers: findings in ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "run-fuzzers: no findings in ${targets[*]}"
