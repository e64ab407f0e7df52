#!/usr/bin/env bash
# Sets up, builds and runs the tests. Usage: scripts/test.sh [preset]   (default: ci, the
# sanitizer build CI runs; "default" for the optimised build)
# Prints the wall and CPU time of each phase ("test.sh: <preset> <phase> ...").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
case "$preset" in
  ci | clang | fuzz) bash scripts/setup.sh clang ;;
  *) bash scripts/setup.sh ;;
esac
jobs="$(nproc)"
phase() {
  local name="$1"
  shift
  local TIMEFORMAT
  printf -v TIMEFORMAT "test.sh: %s %s: %%0R s wall, %%0U s user, %%0S s sys" "$preset" "$name"
  time "$@"
}
phase configure cmake --preset "$preset" >/dev/null
phase build cmake --build --preset "$preset" -j "$jobs"
phase tests ctest --preset "$preset" -j "$jobs"
