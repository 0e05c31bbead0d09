#!/usr/bin/env bash
# The build scripts must never report a pass they did not earn: on a copy of the tree, the example
# command runs first, then a deliberately broken test is added, and scripts/run-tests.sh must fail
# on it. The copy keeps the caller's build folders untouched; its own two test files stand in for
# the suite, so the check costs one library build per script.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
copy="$(mktemp -d "${TMPDIR:-/tmp}/kavrino-build-scripts.XXXXXX")"
trap 'rm -rf "$copy"' EXIT
# Paths below the copy hash alike from run to run and as those below the tree do when the tree is
# ccache's base folder too (.ci/run makes it so): ccache, when installed, serves repeated checks and
# the tree's own build.
export CCACHE_BASEDIR="$copy" CCACHE_NOHASHDIR=1

fail() { echo "build-scripts-test: $*" >&2; exit 1; }

tar -C "$root" --exclude='./build*' --exclude='./.git' --exclude='./out' -cf - . | tar -C "$copy" -xf -
find "$copy/tests" -name '*Test.cpp' ! -path "$copy/tests/support/*" -delete
cat > "$copy/tests/foundation/ScriptCheckTest.cpp" <<'CPP'
#include <gtest/gtest.h>
TEST(ScriptCheck, Passes) { SUCCEED(); }
CPP

bash "$copy/scripts/run-example.sh" > "$copy/example.log" 2>&1 || { cat "$copy/example.log"; fail "the example command failed"; }

cat > "$copy/tests/foundation/DeliberatelyBrokenTest.cpp" <<'CPP'
#include <gtest/gtest.h>
TEST(DeliberatelyBroken, Fails) { FAIL() << "added by the build-script check"; }
CPP
if bash "$copy/scripts/run-tests.sh" > "$copy/tests.log" 2>&1; then
  cat "$copy/tests.log"
  fail "scripts/run-tests.sh passed although a test fails"
fi
grep -q 'DeliberatelyBroken\.Fails .*Failed' "$copy/tests.log" || { cat "$copy/tests.log"; fail "the broken test was not run"; }
grep -q 'ScriptCheck\.Passes .*Passed' "$copy/tests.log" || { cat "$copy/tests.log"; fail "the passing test was not run"; }
echo "build-scripts-test: a broken test fails scripts/run-tests.sh after scripts/run-example.sh"
