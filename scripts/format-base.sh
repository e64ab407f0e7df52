#!/usr/bin/env bash
# Prints the commit whose later lines format.sh formats and check-format.sh
# checks: the argument, else $PLX_FORMAT_BASE, else where this branch left
# main; on main itself, main's previous position (its last landing), else the
# previous commit; on a branch with no commits of its own (even one behind
# main), HEAD: only the uncommitted change is its own.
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
      base=$head
    fi
  fi
fi
echo "$base"
