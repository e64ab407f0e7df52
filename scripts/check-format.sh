#!/usr/bin/env bash
# Checks that the lines changed since a base are formatted by clang-format 14,
# the version .clang-format is written for. Only changed lines are checked:
# much of the tree predates the style, and formatting it all at once would
# collide with every branch in flight.
# Usage: scripts/check-format.sh [base]. The base is the argument, else
# $PLX_FORMAT_BASE, else where this branch left main; on main itself, main's
# previous position (its last landing), else the previous commit; on a branch
# with no commits of its own, HEAD (the uncommitted change).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=clang-format-14
if ! command -v "$binary" >/dev/null; then
  echo "check-format: $binary is missing (scripts/setup.sh installs it)"
  exit 1
fi

base="${1:-${PLX_FORMAT_BASE:-}}"
if [ -z "$base" ]; then
  head=$(git rev-parse HEAD)
  base=$(git merge-base HEAD main 2>/dev/null || true)
  if [ -z "$base" ] || [ "$base" = "$head" ]; then
    if [ "$(git symbolic-ref -q --short HEAD || true)" = main ]; then
      base=$(git rev-parse -q --verify 'main@{1}' 2>/dev/null || git rev-parse HEAD~1)
    else
      # A branch with nothing of its own yet (even one behind main): only
      # the uncommitted change is its own.
      base=$head
    fi
  fi
fi

out=$(git clang-format --binary "$binary" --extensions h,cpp --diff "$base" -- \
      src platform corelib tests bench examples)
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files") exit 0 ;;
esac
echo "$out"
echo "check-format: lines changed since $(git rev-parse --short "$base") are not formatted;" \
     "run: git clang-format --binary $binary $(git rev-parse --short "$base")"
exit 1
