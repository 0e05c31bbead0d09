#!/usr/bin/env bash
# Runs two builds of the program on the same cases and compares every file they write, byte for byte
# (the set-up report's start-time and compilation-date lines and the snapshots' compilation elements
# aside). Each case runs in the same folder for both builds, so paths in outputs agree.
#   scripts/compare-runs.sh BEFORE_PROGRAM AFTER_PROGRAM [WORK_FOLDER]
# Cases: both examples, the cost harness's set-ups (chain and tree, N = 10 and 100, F = 1 and 5) and a
# run of the standard example continued from its second snapshot.
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
work=${3:-/tmp/kavrino-compare-runs}
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work/cases" "$work/before" "$work/after"

cp -r "$root/examples" "$work/cases/standard"
rm -rf "$work/cases/standard/Output" "$work/cases/standard/ConfluenceSetup.xml"
mkdir -p "$work/cases/verbatim/Output"
cp "$root/examples/ConfluenceSetup.xml" "$work/cases/verbatim/"
python3 "$root/benchmarks/generate_cost_setups.py" "$work/cases" --sizes 10,100 --fractions 1,5 \
  --topologies chain,tree >/dev/null

run_all() {  # program, result folder
  local program=$1 results=$2 name setup
  for case in "$work"/cases/*/; do
    name=$(basename "$case")
    rm -rf "$work/run"
    cp -r "$case" "$work/run"
    mkdir -p "$work/run/Output"
    setup=StandardInput.xml
    [ -f "$work/run/ConfluenceSetup.xml" ] && setup=ConfluenceSetup.xml
    (cd "$work/run" && "$program" "$setup" >stdout.txt 2>stderr.txt) || echo "exit status $?" >>"$work/run/stderr.txt"
    if [ "$name" = standard ]; then
      (cd "$work/run" && "$program" Output/BackupOutput0002.xml >continued-stdout.txt 2>continued-stderr.txt) ||
        echo "exit status $?" >>"$work/run/continued-stderr.txt"
    fi
    rm -rf "${results:?}/$name"
    mv "$work/run" "$results/$name"
  done
}
run_all "$before" "$work/before"
run_all "$after" "$work/after"

python3 - "$work/before" "$work/after" <<'PY'
import os, re, sys
def normalised(path):
    data = open(path, "rb").read()
    if path.endswith("SimulationSetup.txt"):
        data = b"".join(l for l in data.splitlines(True)
                        if not l.startswith((b"Simulation started at:", b"Compilation date:")))
    elif path.endswith(".xml"):
        data = re.sub(rb"<(compilation\w+)>.*?</\1>", b"", data, flags=re.S)
    return data
def files(top):
    return sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)
before, after = sys.argv[1], sys.argv[2]
names_before, names_after = files(before), files(after)
differ = [n for n in sorted(set(names_before) | set(names_after))
          if n not in names_before or n not in names_after
          or normalised(os.path.join(before, n)) != normalised(os.path.join(after, n))]
cases = sorted(os.listdir(before))
for case in cases:
    n = sum(1 for f in names_before if f.startswith(case + "/"))
    d = sum(1 for f in differ if f.startswith(case + "/"))
    print(f"{case}: {n} files, {d} differ")
for f in differ:
    print("differs:", f)
print(f"{len(names_before)} files compared, {len(differ)} differ")
sys.exit(1 if differ else 0)
PY
