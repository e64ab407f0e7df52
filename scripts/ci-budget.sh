#!/usr/bin/env bash
# Times CI as a small CI machine runs it: a clean clone's .ci/run pinned to two cores (-j2),
# with an empty compiler cache (or, with --warm, the machine's shared one, as after a
# developer's build). Prints each phase's wall and CPU time, the machine's load while it ran,
# the 20 slowest objects of each preset from the ninja log, and the 25 longest tests as ctest timed them.
#
# Usage: scripts/ci-budget.sh [--warm] [--cpus LIST] [--keep] [REV]
#   --warm       use the shared cache (~/.cache/ccache, or $CCACHE_DIR) instead of an empty one
#   --cpus LIST  cores to pin to (taskset list; default 0,1)
#   --keep       keep the clone and its build folders
#   REV          the commit to clone (default HEAD of this checkout)
# The total CPU time (user + sys) is the figure to compare on a busy machine: wall time under
# taskset stretches while other builds share the two cores; CPU time / cores estimates the
# wall time on an idle machine with that many cores.
set -euo pipefail

warm=0
cpus=0,1
keep=0
rev=HEAD
while (($#)); do
  case "$1" in
    --warm) warm=1 ;;
    --cpus) cpus="$2"; shift ;;
    --keep) keep=1 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) rev="$1" ;;
  esac
  shift
done

repo="$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)"
commit="$(git -C "$repo" rev-parse "$rev")"
work="$(mktemp -d "${TMPDIR:-/tmp}/ci-budget.XXXXXX")"
clone="$work/plexora"
cleanup() {
  [ -n "${sampler:-}" ] && kill "$sampler" 2>/dev/null || true
  if ((keep)); then echo "ci-budget: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

git clone --quiet --no-checkout "$repo" "$clone"
git -C "$clone" checkout --quiet "$commit"

if ((warm)); then
  mode="warm (shared cache ${CCACHE_DIR:-$HOME/.cache/ccache})"
else
  export CCACHE_DIR="$work/ccache"
  mode="cold (empty cache)"
fi
export CCACHE_STATSLOG="$work/ccache-stats"

# The machine's load, sampled while CI runs: on a shared machine it explains the wall times.
(while sleep 15; do cut -d' ' -f1 /proc/loadavg; done) >"$work/load" &
sampler=$!

echo "ci-budget: $commit, $mode, cores $cpus, clone $clone"
echo "ci-budget: load before $(cut -d' ' -f1-3 /proc/loadavg)"
# user + sys counts the processes .ci/run waited for; a browser the tests start leaves its own
# processes to init, so where perf may count every process started beneath, it does.
counter=()
if perf stat -e task-clock -x, -o /dev/null true >/dev/null 2>&1; then
  counter=(perf stat -e task-clock -x, -o "$work/perf")
fi
status=0
taskset -c "$cpus" "${counter[@]}" /usr/bin/time -f "%e %U %S" -o "$work/time" \
  bash "$clone/.ci/run" >"$work/ci.log" 2>&1 || status=$?
grep -E '^(ci|test\.sh|rotating-checks):|FAILED|Error|error:' "$work/ci.log" || true
# A failed run's own last words, and what each failing test said (ctest prints a failing test's
# output): the clone and its log go with the scratch folder.
if ((status != 0)); then
  echo "ci-budget: what the failing tests said:"
  grep -E -A 30 ': Failure$' "$work/ci.log" | head -n 400 || true
  echo "ci-budget: the last lines of .ci/run:"
  tail -n 40 "$work/ci.log"
fi
kill "$sampler" 2>/dev/null || true
sampler=

read -r wall user sys < <(tail -n 1 "$work/time")
echo
echo "== $mode, pinned to cores $cpus: .ci/run exit status $status"
grep -E '^test\.sh:' "$work/ci.log" || true
awk -v w="$wall" -v u="$user" -v s="$sys" -v n="$(taskset -c "$cpus" nproc)" 'BEGIN {
  printf "total: %.0f s wall (%.1f min), CPU %.0f s user + %.0f s sys = %.0f s (/%d cores = %.1f min)\n",
         w, w / 60, u, s, u + s, n, (u + s) / n / 60 }'
if [ -s "$work/perf" ]; then
  awk -F, -v n="$(taskset -c "$cpus" nproc)" '$3 == "task-clock" { printf "CPU of every process started beneath (perf task-clock): %.0f s (/%d cores = %.1f min)\n", $1 / 1000, n, $1 / 1000 / n / 60 }' "$work/perf"
fi
awk '{ s += $1; if ($1 > m) m = $1; n++ } END { if (n) printf "load while running: mean %.1f, max %.1f (%d samples)\n", s / n, m, n }' "$work/load"
echo "compiler cache, this run: $(CCACHE_STATSLOG="$work/ccache-stats" ccache --show-log-stats 2>/dev/null \
  | grep -E '^ *(Hits|Misses):' | sed -E 's/ +/ /g' | tr '\n' ';')"

for log in "$clone"/build/*/.ninja_log; do
  [ -f "$log" ] || continue
  echo
  echo "== 20 slowest steps, $(basename "$(dirname "$log")") (wall seconds per step, as ninja saw them)"
  # Columns: start end mtime output hash (milliseconds); a later entry for an output wins.
  awk '!/^#/ { t[$4] = ($2 - $1) / 1000 } END { for (o in t) printf "%8.1f  %s\n", t[o], o }' "$log" \
    | sort -rn | sed -n 1,20p
done

# ctest's own timings (wall seconds per test, beside the others of -j2): where the tests phase goes.
costs="$clone/build/ci/Testing/Temporary/CTestCostData.txt"
if [ -f "$costs" ]; then
  echo
  echo "== 25 longest tests, ci (wall seconds, as ctest timed them)"
  awk '/^---/ { exit } { printf "%8.1f  %s\n", $3, $1 }' "$costs" | sort -rn | sed -n 1,25p
fi
exit "$status"
