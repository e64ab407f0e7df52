#!/usr/bin/env bash
# Formats the lines changed since a base with clang-format 14: the same base
# and the same lines scripts/check-format.sh checks. The whole tree is not
# reformatted; much of it predates the style and every branch in flight would
# collide with it.
# Usage: scripts/format.sh [base] (default: where this branch left main).
set -euo pipefail
cd "$(dirname "$0")/.."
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
git clang-format --binary clang-format-14 --extensions h,cpp "$base" -- \
  src platform corelib tests bench examples
