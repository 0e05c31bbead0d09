#!/usr/bin/env bash
# The floor check must fail on one more include against the README's order: on a small tree of its
# own (same-floor and named includes pass; an include up a floor, one into the tests, a named tie the
# code dropped and a library folder without a floor fail) and on a copy of this tree's library with
# one include planted.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-floors.py"
work="$(mktemp -d "${TMPDIR:-/tmp}/kavrino-check-floors.XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "check-floors-test: $*" >&2; exit 1; }
passes() { python3 "$check" --root "$1" > "$work/log" 2>&1 || { cat "$work/log"; fail "$2"; }; }
# Fails, and names exactly the given problem lines (in the check's order).
fails_with() {
  local tree="$1" expected="$2"
  if python3 "$check" --root "$tree" > "$work/log" 2>&1; then cat "$work/log"; fail "passed, expected: $expected"; fi
  diff <(grep -v '^check-floors: ' "$work/log") <(printf '%s\n' "$expected") || fail "wrong problems listed"
}

tree="$work/tree"
mkdir -p "$tree"/{foundation,state,sediment,program,tests/support}
cat > "$tree/README.md" <<'MD'
# Fake

### Layout

    foundation -> state / sediment -> program

- `foundation/Tied.cpp` includes `state/Cell.h` and
  `sediment/Rate.h`: named, so allowed.

### Next
- `foundation/Outside.cpp` includes `program/Main.h`: outside the section, so not a tie.
MD
echo 'set(KAVRINO_SUBSYSTEMS foundation state sediment program)' > "$tree/CMakeLists.txt"
echo '// base' > "$tree/foundation/Base.h"
printf '#include "foundation/Base.h"\n#include "sediment/Rate.h"\n' > "$tree/state/Cell.h"
printf '#include "state/Cell.h"\n' > "$tree/sediment/Rate.h"
printf '#include "state/Cell.h"\n#include "sediment/Rate.h"\n' > "$tree/foundation/Tied.cpp"
printf '#include "Main.h"\n#include "state/Cell.h"\n#include <vector>\n#include "pugixml.hpp"\n' > "$tree/program/Main.cpp"
echo '// entry' > "$tree/program/Main.h"
echo '// helper' > "$tree/tests/support/Helper.h"
passes "$tree" "a tree that keeps its floors failed"

printf '#include "program/Main.h"\n#include "tests/support/Helper.h"\n' > "$tree/foundation/Outside.cpp"
fails_with "$tree" "foundation/Outside.cpp: includes program/Main.h, which stands above it
foundation/Outside.cpp: includes tests/support/Helper.h, which stands above it"
rm "$tree/foundation/Outside.cpp"

printf '#include "state/Cell.h"\n' > "$tree/foundation/Tied.cpp"
fails_with "$tree" "the README names the tie foundation/Tied.cpp -> sediment/Rate.h, which the code no longer has"
printf '#include "state/Cell.h"\n#include "sediment/Rate.h"\n' > "$tree/foundation/Tied.cpp"

echo 'set(KAVRINO_SUBSYSTEMS foundation state sediment program network)' > "$tree/CMakeLists.txt"
fails_with "$tree" "CMakeLists.txt builds network/ into the library, but it stands on no floor"

copy="$work/copy"
mkdir "$copy"
tar -C "$root" -cf - README.md CMakeLists.txt foundation state engine hydraulics sediment output construction \
  input program variants | tar -C "$copy" -xf -
passes "$copy" "this tree does not keep its floors"
echo '#include "output/OutputMethods.h"' >> "$copy/hydraulics/FlowResistance.h"
fails_with "$copy" "hydraulics/FlowResistance.h: includes output/OutputMethods.h, which stands above it"
echo "check-floors-test: the floor check fails on one more include against the README's order"
