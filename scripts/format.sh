#!/usr/bin/env bash
# Formats the lines changed since a base with clang-format 14: the same base
# and the same lines scripts/check-format.sh checks. The whole tree is not
# reformatted; much of it predates the style and every branch in flight would
# collide with it.
# Usage: scripts/format.sh [base] (default: where this branch left main).
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(bash scripts/format-base.sh "${1:-}")
git clang-format --binary clang-format-14 --extensions h,cpp "$base" -- \
  src platform corelib tests bench examples
