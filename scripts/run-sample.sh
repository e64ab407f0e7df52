#!/usr/bin/env bash
# Sets up, builds and runs the sample host on the embedded sample application.
# Pictures of the screens the script opens go to build/default/snapshots.
# Usage: scripts/run-sample.sh [script-file]   (default: the bundled demo script)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target plexora-sample-host
script="${1:-examples/sample-host/demo.steps}"
snapshots="$PWD/build/default/snapshots"
mkdir -p "$snapshots"
build/default/examples/sample-host/plexora-sample-host --resources resources --snapshots "$snapshots" "$script"
echo "Pictures of the screens are in $snapshots"
