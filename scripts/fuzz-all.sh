#!/usr/bin/env bash
# Fuzzes every harness for SECONDS (default 60) from its corpus, four at a time under nice, and
# fails when any of them finds an input that crashes, hangs, leaks or runs out of memory (or
# stops on its own oracle). Run it before you stop when a change touches a parser of outside
# input. Prints each harness's runs a second and findings; findings land in
# build/fuzz/findings/NAME/ as scripts/fuzz.sh leaves them.
# Usage: scripts/fuzz-all.sh [SECONDS] [NAME…]   (default: every harness of fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
if [ "$#" -gt 0 ]; then
  names=("$@")
else
  names=()
  for harness in fuzz/*.cpp; do names+=("$(basename "$harness" .cpp)"); done
fi
bash scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build --preset fuzz -j 4 --target "${targets[@]}" >/dev/null
logs=build/fuzz/logs
mkdir -p "$logs"
# One harness: scripts/fuzz.sh's run (it builds nothing left to build), its log kept.
fuzz_one() {
  local name="$1"
  rm -rf "build/fuzz/findings/$name"
  if bash scripts/fuzz.sh "$name" "$seconds" >"$logs/$name.log" 2>&1; then
    echo "$name ok"
  else
    echo "$name failed"
  fi
}
export -f fuzz_one
export seconds logs PLX_FUZZ_BUILT=1
printf '%s\n' "${names[@]}" | xargs -P 4 -I{} bash -c 'fuzz_one {}' >"$logs/outcomes"
failed=0
printf '%-22s %10s %10s  %s\n' harness runs runs/s findings
for name in "${names[@]}"; do
  log="$logs/$name.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "build/fuzz/findings/$name" -type f 2>/dev/null | wc -l)
  said=""
  if ! grep -qx "$name ok" "$logs/outcomes" || [ "$found" -gt 0 ]; then
    failed=1
    said=$(grep -m1 -E '^(==[0-9]+==ERROR|plexora fuzz:|SUMMARY:)|deadly signal|-timeout|out-of-memory' "$log" || echo "see $log")
    said="${found} in build/fuzz/findings/$name: $said"
  fi
  printf '%-22s %10s %10s  %s\n' "$name" "${runs:-0}" "${rate:-0}" "${said:-none}"
done
exit "$failed"
