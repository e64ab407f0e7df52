#!/usr/bin/env bash
# Every source of the tree read by GCC, each commit, as the default preset builds it: that preset's
# compile commands (the libraries, the sample host, the tests, the fuzz harnesses and, with
# PLX_CHECK_BENCH, the benchmarks), unity batches and all, each run with -fsyntax-only
# (scripts/compile-alone.py --as-built) in a scratch folder removed afterwards. CI's own build is
# clang's (the ci preset: it compiles in about half of GCC's time), and the README's sample host
# is GCC's: reading and checking the code finds what GCC refuses and what it warns of (warnings
# are errors); making no code costs about a third of a build and needs nothing built first.
# The tests' and benchmarks' compiles, over half of the read and none of them shipped, are read a
# quarter at a time, the share chosen from the commit as scripts/rotating-checks.sh chooses its
# own, so every share comes round within a few landings; clang builds all of them every time.
# Usage: scripts/check-gcc.sh [REV]   (PLX_ROTATION overrides the key; PLX_GCC_ALL=1 reads all;
# PLX_JOBS compiles that many at once, a job per core unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
scratch="build/gcc-check"
jobs="${PLX_JOBS:-$(nproc)}"
trap 'rm -rf "$scratch"' EXIT
cmake --preset default -B "$scratch" -DPLX_CHECK_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
if [ "${PLX_GCC_ALL:-0}" = 1 ]; then
  python3 scripts/compile-alone.py --as-built "$scratch" "$jobs"
else
  key="${PLX_ROTATION:-$((16#$(git rev-parse "${1:-HEAD}" | cut -c1-7)))}"
  python3 scripts/compile-alone.py --as-built "$scratch" "$jobs" --tests-share $((key % 4)) 4
fi
echo "check-gcc: the sources read compile with $(grep -m1 CMAKE_CXX_COMPILER: "$scratch/CMakeCache.txt" | cut -d= -f2)"
