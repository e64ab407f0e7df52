#!/usr/bin/env bash
# Configures every configure preset CMakePresets.json names (as cmake lists them, so a preset
# added later is checked too), each in a scratch folder removed afterwards: the presets CI does
# not build still find their compilers, packages and options. Building them all would not fit
# CI's budget; configuring takes seconds each.
# Usage: scripts/configure-presets.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t presets < <(cmake --list-presets=configure | sed -n 's/^  "\([^"]*\)".*/\1/p')
if [ "${#presets[@]}" -eq 0 ]; then
  echo "configure-presets: cmake lists no configure presets" >&2
  exit 1
fi
scratch="build/configure-presets"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"
# A configure runs on one core: as many at once as there are cores.
configure() {
  local preset="$1"
  if ! cmake --preset "$preset" -B "$scratch/$preset" >"$scratch/$preset.log" 2>&1; then
    touch "$scratch/$preset.failed"
    return 1
  fi
  rm -rf "${scratch:?}/$preset"
}
jobs="$(nproc)"
running=0
for preset in "${presets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  configure "$preset" &
  running=$((running + 1))
done
wait || true
for preset in "${presets[@]}"; do
  if [ -e "$scratch/$preset.failed" ]; then
    cat "$scratch/$preset.log" >&2
    echo "configure-presets: the preset \"$preset\" does not configure" >&2
    exit 1
  fi
done
echo "configure-presets: ${#presets[@]} presets configure (${presets[*]})"
