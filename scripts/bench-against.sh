#!/usr/bin/env bash
# Runs scripts/bench.sh on an older build and this one in turn, old and new alternating on one
# core, and prints each figure of both side by side (the median over every run of each).
# Usage: scripts/bench-against.sh OLD-BUILD [NEW-BUILD] [ROUNDS]
#   OLD-BUILD  a bench build of the older tree (its bench/ sources copied from this one, so both
#              time the same figures)
#   NEW-BUILD  default build/bench; ROUNDS default 3 (each round one old run, then one new)
# PLX_BENCH_REPS (default 1 here) and PLX_BENCH_CORE pass through to bench.sh.
# PLX_BENCH_RUNS=DIR keeps the runs in DIR (old-N, new-N) and pools those already there, so a
# comparison can grow by a round at a time; ROUNDS 0 prints what DIR holds.
set -euo pipefail
cd "$(dirname "$0")/.."
old="$(realpath "${1:?usage: scripts/bench-against.sh OLD-BUILD [NEW-BUILD] [ROUNDS]}")"
new="$(realpath "${2:-build/bench}")"
rounds="${3:-3}"
export PLX_BENCH_REPS="${PLX_BENCH_REPS:-1}"
if [[ -n "${PLX_BENCH_RUNS:-}" ]]; then
  work="$PLX_BENCH_RUNS"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
failed=()
done_rounds=$(find "$work" -maxdepth 1 -name 'new-*' | wc -l)
for round in $(seq $((done_rounds + 1)) $((done_rounds + rounds))); do
  for side in old new; do
    [[ -d "$work/$side-$round" ]] && continue  # kept from an earlier call
    build="$old"
    [[ $side == new ]] && build="$new"
    echo "bench-against: round $round, $side ($build)" >&2
    if ! PLX_BENCH_KEEP="$work/$side-$round" bash scripts/bench.sh "$build" >/dev/null; then
      echo "bench-against: a step of the $side run failed; its figures read \"not run\"" >&2
      failed+=("$side-$round")
    fi
  done
done
report="$(mktemp -d)"
trap 'rm -rf "$report"; [[ -n "${PLX_BENCH_RUNS:-}" ]] || rm -rf "$work"' EXIT
# A report that fails (a row lost, in error or without its figure) fails the comparison, its rows
# named at the end; the other side is still printed.
for side in old new; do
  bash scripts/bench.sh --report "$work"/$side-* >"$report/$side.txt" 2>"$report/$side.err" ||
    failed+=("report-$side")
done

# A figure's line is its label (padded to 58 columns, words one space apart), then what bench.sh
# says of it.
python3 - "$report/old.txt" "$report/new.txt" "$old" "$new" <<'EOF'
import re, sys
def split(text):
    # What is said of a figure starts at its value (a number and its unit) or at a word for none.
    value = r"(?=\(not run\)|\(the kernel|refused|\(not in|[-+]?[0-9][0-9.]* ?(?:ms|us|KB|M)\b)"
    # A label shorter than its column is padded (two spaces or more before the value), so a
    # label that holds a time itself ("first form 5 ms after the start") is read whole.
    parts = re.split(r"\s{2,}" + value, text.strip(), maxsplit=1)
    if len(parts) == 1:
        parts = re.split(r"\s+" + value, text.strip(), maxsplit=1)
    if len(parts) == 1:
        parts = re.split(r"\s{2,}", text.strip(), maxsplit=1)
    return parts[0], parts[1] if len(parts) > 1 else ""
# A label met again (an indented sub-figure under each size) is told apart by its count.
def keyed(lines):
    seen = {}
    for text in lines:
        label, said = split(text)
        seen[label] = seen.get(label, 0) + 1
        yield (label, seen[label]), text, said
old = {key: said for key, _, said in keyed(open(sys.argv[1]))}
print(f"old: {sys.argv[3]}\nnew: {sys.argv[4]}")
for key, text, said in keyed(open(sys.argv[2])):
    if not said:
        print(text.rstrip())
        continue
    print(f"{text[:len(text) - len(text.lstrip())]}{key[0]}\n    old  {old.get(key, '(not in the old run)')}\n    new  {said}")
EOF
for side in old new; do
  [[ -s "$report/$side.err" ]] && sed "s/^/bench-against: $side: /" "$report/$side.err" >&2
done
if ((${#failed[@]})); then
  echo "bench-against: these failed: ${failed[*]}" >&2
  exit 1
fi
