#!/usr/bin/env bash
# scripts/bench.sh's report, and bench-against.sh's comparison, over the kept run of two
# repetitions with a row lost on each road: a benchmark missing from its file, a file missing, a
# benchmark in error, a counter the row prints missing. Each fails and names the row; the kept run
# whole passes.
# Usage: lost-rows.sh SCRIPTS-DIR FIXTURE.tar.gz SCRATCH-DIR
set -euo pipefail
scripts="$1" fixture="$2" scratch="$3"
rm -rf "$scratch"
mkdir -p "$scratch"
tar -xzf "$fixture" -C "$scratch"
whole="$scratch/two-repetitions"
export PLX_BENCH_REPS=2

# A copy of the kept run, changed by a Python statement over `b` (the file's benchmarks) or a
# file removed.
lose() {  # name file python-statement|-
  local copy="$scratch/$1"
  cp -r "$whole" "$copy"
  if [[ "$3" == - ]]; then
    rm "$copy/$2"
  else
    python3 - "$copy/$2" "$3" <<'PY'
import json, sys
path, change = sys.argv[1], sys.argv[2]
with open(path) as f:
    document = json.load(f)
b = document["benchmarks"]
exec(change)
document["benchmarks"] = b
with open(path, "w") as f:
    json.dump(document, f)
PY
  fi
}
fails_naming() {  # name text...
  local name="$1"
  shift
  if bash "$scripts/bench.sh" --report "$scratch/$name" >"$scratch/$name.out" 2>"$scratch/$name.err"; then
    echo "lost-rows: the report passed with $name" >&2
    exit 1
  fi
  for text in "$@"; do
    grep -qF -- "$text" "$scratch/$name.err" || {
      echo "lost-rows: the report failed with $name without naming $text:" >&2
      cat "$scratch/$name.err" >&2
      exit 1
    }
  done
}

bash "$scripts/bench.sh" --report "$whole" >"$scratch/whole.out" || {
  echo "lost-rows: the kept run whole fails the report" >&2
  exit 1
}
lose missing-row keystroke.json 'b = [x for x in b if not x["name"].startswith("BM_KeystrokeInLongText/20000")]'
fails_naming missing-row "BM_KeystrokeInLongText/20000"
lose missing-file document-NotificationListFirstOpen-150000.json -
fails_naming missing-file "BM_NotificationListFirstOpen/150000/iterations:1"
lose missing-heap memory.json -
fails_naming missing-heap "BM_DecodePeakHeap/1000/0"
lose errored document-NotificationListFirstOpen-10000.json \
  'b[0]["error_occurred"] = True; b[0]["error_message"] = "the list had no answer in 120 s"'
fails_naming errored "BM_NotificationListFirstOpen/10000/iterations:1" "the list had no answer in 120 s"
lose figureless document-NotificationListFirstOpen-10000.json 'del b[0]["shown"]'
fails_naming figureless 'BM_NotificationListFirstOpen/10000/iterations:1]: (no "shown")'
# The comparison of two kept runs (no new rounds) fails when either side lost a row, naming it.
mkdir -p "$scratch/against"
cp -r "$whole" "$scratch/against/old-1"
cp -r "$scratch/errored" "$scratch/against/new-1"
if PLX_BENCH_RUNS="$scratch/against" bash "$scripts/bench-against.sh" "$scratch" "$scratch" 0 \
  >"$scratch/against.out" 2>"$scratch/against.err"; then
  echo "lost-rows: the comparison passed with a row in error" >&2
  exit 1
fi
grep -qF "the list had no answer in 120 s" "$scratch/against.err" || {
  echo "lost-rows: the comparison failed without naming the row:" >&2
  cat "$scratch/against.err" >&2
  exit 1
}
rm -rf "$scratch"
