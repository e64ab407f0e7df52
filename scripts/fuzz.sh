#!/usr/bin/env bash
# Fuzzes one parser harness with libFuzzer (the fuzz preset: clang-19, address and
# undefined-behaviour sanitizers). Usage: scripts/fuzz.sh NAME [SECONDS]   (default 600 s)
#                                          scripts/fuzz.sh list
# NAME is a harness of fuzz/ (fuzz/NAME.cpp). The run starts from the seeds in fuzz/corpus/NAME
# and keeps what it learns in build/fuzz/corpus/NAME; an input that crashes, hangs or runs out
# of memory is written to build/fuzz/findings/NAME/. It runs under nice, so a shared machine
# stays usable. A finding replays with build/fuzz/fuzz/fuzz_NAME FILE; once mended, add the
# file to fuzz/corpus/NAME so the replay in CI keeps it mended.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: scripts/fuzz.sh NAME [SECONDS]  (scripts/fuzz.sh list: the harnesses)}"
if [ "$name" = list ]; then
  for harness in fuzz/*.cpp; do basename "$harness" .cpp; done
  exit 0
fi
seconds="${2:-600}"
[ -f "fuzz/$name.cpp" ] || { echo "fuzz.sh: no harness fuzz/$name.cpp (scripts/fuzz.sh list)" >&2; exit 2; }
# scripts/fuzz-all.sh builds every harness first and runs several of these at once.
if [ -z "${PLX_FUZZ_BUILT:-}" ]; then
  bash scripts/setup.sh fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "fuzz_$name"
fi
work="build/fuzz/corpus/$name"
findings="build/fuzz/findings/$name"
mkdir -p "$work" "$findings" build/fuzz/tmp
# A run's scratch folders stay in the build folder: libFuzzer ends its processes without
# the clean-up at exit.
export TMPDIR="$PWD/build/fuzz/tmp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The system libraries' process-wide caches (fontconfig, Pango) are no leaks of ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
exec nice -n 10 "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$work" "fuzz/corpus/$name"
