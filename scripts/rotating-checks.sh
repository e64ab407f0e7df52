#!/usr/bin/env bash
# What CI cannot afford to build whole on every landing, a share at a time, chosen from the
# commit so that every share comes round within a few landings:
#  - one twenty-fourth of the sources compiled one object per file, as the debug preset builds them
#    (a source that leans on what its unity batch-mates include fails here);
#  - one thread-sanitizer test program, from those whose libraries build quickly, built with the
#    tsan preset and run (a program that cannot even load under the sanitizer fails here).
# Usage: scripts/rotating-checks.sh [REV]   (default HEAD; PLX_ROTATION overrides the key)
set -euo pipefail
cd "$(dirname "$0")/.."
rev="${1:-HEAD}"
key="${PLX_ROTATION:-$((16#$(git rev-parse "$rev" | cut -c1-7)))}"
jobs="$(nproc)"
shares=24
share=$((key % shares))

alone="build/alone"
tsan="build/tsan-rotation"
trap 'rm -rf "$alone" "$tsan" "$tsan.log"' EXIT

# Each file compiled by itself with the debug preset's command, read and checked but making no
# code (-fsyntax-only, a third cheaper): it proves that each file compiles alone, nothing more.
# The compile commands are run directly: through ninja an object would wait for every library
# its target links, which is most of the tree.
cmake --preset debug -B "$alone" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DCMAKE_C_FLAGS_DEBUG="-O0 -g0" \
  -DPLX_CHECK_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
python3 scripts/compile-alone.py "$alone" "$share" "$shares" "$jobs"
rm -rf "$alone"

# Programs whose libraries are the platform's and the core library's alone.
programs=(test_runtime test_corelib test_text test_solver test_uikit)
program="${programs[$((key % ${#programs[@]}))]}"
echo "rotating-checks: $program under the thread sanitizer"
cmake --preset tsan -B "$tsan" -DCMAKE_CXX_FLAGS="-O1 -g0 -fsanitize=thread -Wno-maybe-uninitialized" >/dev/null
cmake --build "$tsan" -j "$jobs" --target "$program" >"$tsan.log" 2>&1 || {
  tail -40 "$tsan.log" >&2
  echo "rotating-checks: $program does not build under the thread sanitizer" >&2
  exit 1
}
(cd "$tsan" && TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/../../tests/tsan.supp" \
  ctest -j "$jobs" --output-on-failure -R "^$program(_threads)?\$")
echo "rotating-checks: passed"
