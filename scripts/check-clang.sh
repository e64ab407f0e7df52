#!/usr/bin/env bash
# Every source of the tree read by clang, each commit, as the clang preset builds it: that preset's
# compile commands (the libraries, the sample host, the tests, the fuzz harnesses and, with
# PLX_CHECK_BENCH, the benchmarks), unity batches and all, each run with -fsyntax-only
# (scripts/compile-alone.py --as-built) in a scratch folder removed afterwards. Reading and
# checking the code finds what clang refuses and what it warns of (warnings are errors); making
# no code costs about half of a build and needs nothing built first. The fuzz preset's own
# programs are linked by the ci build (PLX_FUZZ_LINK_CHECK).
# Usage: scripts/check-clang.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scratch="build/clang-check"
trap 'rm -rf "$scratch"' EXIT
cmake --preset clang -B "$scratch" -DPLX_CHECK_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
python3 scripts/compile-alone.py --as-built "$scratch" "$(nproc)"
echo "check-clang: every source compiles with $(grep -m1 CMAKE_CXX_COMPILER: "$scratch/CMakeCache.txt" | cut -d= -f2)"
