#!/usr/bin/env bash
# Checks that the lines changed since a base are formatted by clang-format 14,
# the version .clang-format is written for. Only changed lines are checked:
# much of the tree predates the style, and formatting it all at once would
# collide with every branch in flight.
# Usage: scripts/check-format.sh [base]; the base is the one scripts/format-base.sh prints.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=clang-format-14
if ! command -v "$binary" >/dev/null; then
  echo "check-format: $binary is missing (scripts/setup.sh installs it)"
  exit 1
fi

base=$(bash scripts/format-base.sh "${1:-}")

out=$(git clang-format --binary "$binary" --extensions h,cpp --diff "$base" -- \
      src platform corelib tests bench examples)
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files") exit 0 ;;
esac
echo "$out"
echo "check-format: lines changed since $(git rev-parse --short "$base") are not formatted;" \
     "run: git clang-format --binary $binary $(git rev-parse --short "$base")"
exit 1
