#!/usr/bin/env bash
# Exact instruction and allocation counts of the time loop (callgrind, only inside the loop, without
# reading and building), divided by cell-steps (cells of the set-up times time steps), on a standard
# cost set-up.
#   scripts/count-step-instructions.sh [KAVRINO] [FUNCTION...]
#     KAVRINO    the program to count (default build-release/kavrino)
#     FUNCTION   extra rows: the inclusive share of every function whose name contains the text
# KAVRINO_COUNT_CELLS (1000), KAVRINO_COUNT_FRACTIONS (5), KAVRINO_COUNT_TOPOLOGY (tree) and
# KAVRINO_COUNT_SPAN (simulated seconds, 900) choose the set-up. Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build-release/kavrino}
shift || true
cells=${KAVRINO_COUNT_CELLS:-1000}
fractions=${KAVRINO_COUNT_FRACTIONS:-5}
topology=${KAVRINO_COUNT_TOPOLOGY:-tree}
span=${KAVRINO_COUNT_SPAN:-900}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 benchmarks/generate_cost_setups.py "$work" --sizes "$cells" --fractions "$fractions" \
  --topologies "$topology" --span "$span" >/dev/null
setup="$work/$topology-N$cells-F$fractions/StandardInput.xml"
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  --toggle-collect='Kavrino::KavrinoCore::runProtectedRegion(long long)' "$program" "$setup" >/dev/null 2>&1
callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.out" >"$work/inclusive.txt"
python3 - "$work/callgrind.out" "$work/inclusive.txt" "$cells" "$@" <<'PY'
import re, sys
raw, inclusive, cells, patterns = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
# One step is one check of the step length just completed.
names, steps, allocations, current = {}, 0, 0, None
for line in open(raw):
    m = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(3):
            names[m.group(2)] = m.group(3).strip()
        if m.group(1):
            current = names.get(m.group(2), "")
    elif line.startswith("calls=") and current:
        if "KavrinoCore::checkForTooSmallTimeSteps" in current:
            steps += int(line.split()[0][6:])
        elif current.startswith("operator new"):
            allocations += int(line.split()[0][6:])
total = 0
rows = []
for line in open(inclusive):
    m = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+(\S.*)", line)
    if not m:
        continue
    count, name = int(m.group(1).replace(",", "")), m.group(2)
    if "PROGRAM TOTALS" in name:
        total = count
    rows.append((count, name))
cellSteps = cells * steps
print(f"time steps {steps}, cell-steps {cellSteps}")
print(f"instructions per cell-step {total / cellSteps:,.0f}")
print(f"allocations (operator new) per cell-step {allocations / cellSteps:.2f}")
for pattern in patterns:
    count = max((c for c, n in rows if pattern in n), default=0)
    print(f"  {pattern}: {count / cellSteps:,.0f} per cell-step ({100.0 * count / total:.1f} %)")
PY
