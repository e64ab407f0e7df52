#!/usr/bin/env bash
# Builds the form engine's and the data source's tests under the thread
# sanitizer and runs them with their queues on real threads.
# Usage: scripts/test-threads.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_engine test_datasource
ctest --preset tsan -j "$jobs" -R '^test_(engine|datasource)_threads$'
