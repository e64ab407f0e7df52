#!/usr/bin/env bash
# What CI cannot afford to build whole on every landing, a share at a time, chosen from the
# commit so that every share comes round within a few landings:
#  - one twenty-fourth of the sources compiled one object per file, as the debug preset builds them
#    (a source that leans on what its unity batch-mates include fails here);
#  - one test program under the thread sanitizer, in turn every program ctest knows (the crawler and
#    the screens' programs too; a sharded program a shard a turn), built with the tsan preset and run
#    with its threaded runs: a race the sanitizer reports, or a program that cannot even load under
#    it, fails here.
# Usage: scripts/rotating-checks.sh [--build | --run] [REV]   (default HEAD; PLX_ROTATION overrides
# the key; PLX_JOBS compiles that many at once, a job per core unless told). --build compiles the
# share alone and the thread sanitizer's program, and keeps that program's build; --run then runs
# it and removes the build. CI builds beside the tests and runs after them; with neither, both.
set -euo pipefail
cd "$(dirname "$0")/.."
build=1 run=1
case "${1:-}" in
  --build) run=0; shift ;;
  --run) build=0; shift ;;
esac
rev="${1:-HEAD}"
key="${PLX_ROTATION:-$((16#$(git rev-parse "$rev" | cut -c1-7)))}"
jobs="${PLX_JOBS:-$(nproc)}"
shares=24
share=$((key % shares))

alone="build/alone"
tsan="build/tsan-rotation"
# A build kept for its run stays only while the build succeeded.
trap 'rm -rf "$alone"; if ((run)) || [ "${built:-0}" != 1 ]; then rm -rf "$tsan" "$tsan.log"; fi' EXIT

# Each file compiled by itself with the debug preset's command, read and checked but making no
# code (-fsyntax-only, a third cheaper): it proves that each file compiles alone, nothing more.
# The compile commands are run directly: through ninja an object would wait for every library
# its target links, which is most of the tree.
if ((build)); then
  cmake --preset debug -B "$alone" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DCMAKE_C_FLAGS_DEBUG="-O0 -g0" \
    -DPLX_CHECK_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  python3 scripts/compile-alone.py "$alone" "$share" "$shares" "$jobs"
  rm -rf "$alone"
fi

# The test programs as ctest knows them (each area's program, without its extra runs), read from
# the configured tree, so a new area joins the turns by itself. Built as the ci preset builds:
# clang at -O0, the platform stand-ins at -O1. A screens program's turn builds the whole library
# under the sanitizer, in about half of GCC's -O1 time (test_report's turn 508 CPU seconds against
# 931), and runs no slower (168 against 218).
if ((build)); then
  cmake --preset tsan -B "$tsan" -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
    -DCMAKE_CXX_FLAGS="-O0 -g0 -fsanitize=thread" -DPLX_OPTIMISE_PLATFORM=ON >/dev/null
elif [ ! -f "$tsan/CMakeCache.txt" ]; then
  echo "rotating-checks: nothing built to run (run with --build first)" >&2
  exit 1
fi
# A program ctest runs as shards takes a turn a shard: the whole of a screens program under the
# sanitizer cost as much again as its build, on top of it. The crawler, which shares its work
# itself, takes its turn whole, walking a few scripts a turn (below).
mapfile -t turns < <(ctest --test-dir "$tsan" -N | sed -nE 's/^ *Test +#[0-9]+: (test_[a-z]+(_shard[0-9]+)?)$/\1/p' \
  | sed -E 's/^test_crawler_shard[0-9]+$/test_crawler/' | sort -u)
((${#turns[@]})) || { echo "rotating-checks: no test programs configured" >&2; exit 1; }
turn="${turns[$((key % ${#turns[@]}))]}"
program="${turn%_shard*}"
if [ "$turn" = "$program" ]; then runs="^$program(_threads|_shard[0-9]+)?\$"; else runs="^$turn\$"; fi
echo "rotating-checks: $turn under the thread sanitizer (turn $((key % ${#turns[@]} + 1)) of ${#turns[@]})"
if ((build)); then
  cmake --build "$tsan" -j "$jobs" --target "$program" >"$tsan.log" 2>&1 || {
    tail -40 "$tsan.log" >&2
    echo "rotating-checks: $program does not build under the thread sanitizer" >&2
    exit 1
  }
  built=1
  ((run)) || { echo "rotating-checks: built"; exit 0; }
fi
# The crawler under the sanitizer walks four scripts of the look of this turn (its fresh starts
# replay each script under the sanitizer too), the next four at the next turn.
if [ "$program" = test_crawler ]; then
  mapfile -t scripts < <(ls examples/sample-host/*.steps | xargs -n1 basename | sed 's/\.steps$//')
  first=$(( (key / ${#turns[@]}) * 4 % ${#scripts[@]} ))
  export PLX_CRAWL_SCRIPTS
  PLX_CRAWL_SCRIPTS=$(printf '%s\n' "${scripts[@]}" "${scripts[@]}" | sed -n "$((first + 1)),$((first + 4))p" | paste -sd,)
  echo "rotating-checks: the crawler walks $PLX_CRAWL_SCRIPTS"
fi
# A program's own TSAN_OPTIONS (set by tests/CMakeLists.txt where one needs another) take the place
# of these.
(cd "$tsan" && TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/../../tests/tsan.supp" \
  ctest -j "$jobs" --output-on-failure -R "$runs")
echo "rotating-checks: passed"
