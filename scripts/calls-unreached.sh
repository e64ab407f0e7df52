#!/usr/bin/env bash
# The core's calls no screen makes: every call the fault service stands in front of, less those the
# sample scripts make and those the screen tests make, each counted by the fault service itself.
#   calls-unreached.sh [BUILD]     (BUILD: a built tree, build/default when not given)
# Prints three lists: "script:" calls the scripts make, "test:" those only the tests make besides,
# "unreached:" the rest. The core's own boundary tests (test_corelib) ask every call without a
# screen and are left out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/default}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sed -n '/^std::vector<CallName> wrappedCalls() {/,/^}/p' "$build/tests/support/FaultyServices.cpp" |
    sed -n 's/.*{"\([A-Za-z]*\)", "\([A-Za-z0-9]*\)"}.*/\1::\2/p' | sort -u >"$work/wrapped"

PLX_CALLS_MADE="$work/scripts.log" TZ=UTC "$build/tests/test_host" --gtest_brief=1 \
    --gtest_filter='ScriptCalls.*' >"$work/host.out" 2>&1 || { cat "$work/host.out"; exit 1; }

# The areas whose tests put the fault service in front of a screen.
areas=$(grep -rl 'faults::FaultyCore' "$root/tests" --include='*.cpp' | sed "s|$root/tests/||" |
    grep -v '^support/\|^corelib/\|^host/' | cut -d/ -f1 | sort -u)
for area in $areas; do
    binary=$(sed -n "s|^plx_test(\(test_[a-z]*\) *DIR \${CMAKE_CURRENT_SOURCE_DIR}/$area .*|\1|p" "$root/tests/CMakeLists.txt")
    [ -n "$binary" ] || { echo "no test binary for tests/$area" >&2; exit 1; }
    PLX_CALLS_MADE="$work/tests.log" TZ=UTC "$build/tests/$binary" --gtest_brief=1 >"$work/$binary.out" 2>&1 ||
        echo "$binary: some tests failed (their calls are counted all the same)" >&2
done

sort -u "$work/scripts.log" >"$work/scripts"
touch "$work/tests.log"
sort -u "$work/tests.log" | comm -23 - "$work/scripts" >"$work/tests"
comm -23 "$work/wrapped" "$work/scripts" | comm -23 - "$work/tests" >"$work/unreached"
echo "wrapped: $(wc -l <"$work/wrapped")  scripts: $(wc -l <"$work/scripts")  tests besides: $(wc -l <"$work/tests")  unreached: $(wc -l <"$work/unreached")"
sed 's/^/script: /' "$work/scripts"
sed 's/^/test: /' "$work/tests"
sed 's/^/unreached: /' "$work/unreached"
