#!/usr/bin/env bash
# Explores the generated trials beyond the seeds CI runs: each trial again under PLX_TRIAL_SEED=N
# for N new seeds (CI keeps every trial on its fixed seed, so a rerun of a commit gives the same
# answer). Run it before you stop. The trials are found in the tree: every test whose body draws
# its seed through plx_test::trialSeed (or every test of a file whose helpers draw it), in the
# program whose plx_test DIR holds its file, so a new trial is explored without a word here.
# The runs go in parallel on the machine's cores, the programs that took longest first. A seed that fails is printed
# with the command that replays it; make it a kept case (the write trial's KeptSequences, a test
# of its own for the others) and mend the fault.
# Usage: scripts/explore-trials.sh [SEEDS] [FIRST]   (default 30 seeds from one drawn now; the ci
# build's programs, built here if missing)
#   PLX_EXPLORE_JOBS   runs at once (default: the machine's cores)
#   PLX_EXPLORE_ONLY   explore only the programs or suites this extended regex matches
#   PLX_EXPLORE_LIMIT  seconds one run may take before it counts as failed (default 3600)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-30}"
first="${2:-$(($(date +%s) % 100000 * 10))}"
jobs="${PLX_EXPLORE_JOBS:-$(nproc)}"
limit="${PLX_EXPLORE_LIMIT:-3600}"
build=build/ci

# The trials by program: "program|filter" lines.
trials() {
  python3 - "$@" <<'EOF'
import pathlib, re, sys

root = pathlib.Path("tests")
lists = root / "CMakeLists.txt"
programs = {}
for name, folder in re.findall(r"plx_test\(\s*(\w+)\s+DIR\s+\$\{CMAKE_CURRENT_SOURCE_DIR\}/([\w/.-]+)",
                               lists.read_text()):
    programs[(root / folder).as_posix()] = name
test = re.compile(r"^\s*(?:TYPED_TEST_P|TYPED_TEST|TEST_P|TEST_F|TEST|RC_GTEST_FIXTURE_PROP|RC_GTEST_PROP)"
                  r"\(\s*(\w+)\s*,\s*(\w+)")
found = {}
for source in sorted(root.rglob("*.cpp")):
    text = source.read_text(errors="replace")
    if "trialSeed(" not in text:
        continue
    folders = [f for f in programs if source.as_posix().startswith(f + "/")]
    if not folders:
        sys.exit(f"explore-trials: {source} draws a trial seed but no plx_test DIR holds it")
    program = programs[max(folders, key=len)]
    # A test's body runs from its line to the next line that closes at the margin.
    tests, drawing, outside, current = [], set(), False, None
    for line in text.splitlines():
        match = test.match(line)
        if match:
            current = f"{match.group(1)}.{match.group(2)}"
            tests.append(current)
        if "trialSeed(" in line:
            if current:
                drawing.add(current)
            else:
                outside = True
        if current and line.startswith("}"):
            current = None
    chosen = tests if outside or not drawing else [t for t in tests if t in drawing]
    for name in chosen:
        # A parameterised test's name carries its instantiation before it and its parameter after.
        found.setdefault(program, []).extend([name, f"*/{name}/*"])
for program, filters in found.items():
    print(f"{program}|{':'.join(filters)}")
EOF
}

[ -d "$build" ] || cmake --preset ci >/dev/null
mapfile -t entries < <(trials)
if [ -n "${PLX_EXPLORE_ONLY:-}" ]; then
  mapfile -t entries < <(printf '%s\n' "${entries[@]}" | grep -E -- "$PLX_EXPLORE_ONLY" || true)
fi
[ "${#entries[@]}" -gt 0 ] || { echo "explore-trials: no trial found" >&2; exit 1; }
programs=()
for entry in "${entries[@]}"; do programs+=("${entry%%|*}"); done
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target "${programs[@]}" >/dev/null

export TZ=UTC LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
logs="build/explore-trials"
rm -rf "$logs"
mkdir -p "$logs"
# One run: its log is kept when it fails, with the command that replays it beside; its seconds
# are kept for the next exploration's order.
run() {
  local seed="$1" program="$2" filter="$3" log="$logs/$2-$1.log" start=$SECONDS
  if PLX_TRIAL_SEED="$seed" timeout --kill-after=30 "$limit" nice "$build/tests/$program" --gtest_brief=1 \
    "--gtest_filter=$filter" >"$log" 2>&1; then
    rm -f "$log"
  else
    echo "PLX_TRIAL_SEED=$seed TZ=UTC LSAN_OPTIONS=suppressions=tests/lsan.supp $build/tests/$program" \
      "--gtest_brief=1 --gtest_filter='$filter'" >"$log.replay"
  fi
  echo "$program $((SECONDS - start))" >>"$logs/seconds"
}
export -f run
export logs limit build
# The programs that took longest last time first, so that none starts last and runs alone.
times="$build/explore-trials.seconds"
mapfile -t ordered < <(for entry in "${entries[@]}"; do
  echo "$(awk -v p="${entry%%|*}" '$1 == p { print $2 }' "$times" 2>/dev/null | head -1) ${entry}"
done | sort -rn | cut -d' ' -f2-)
echo "explore-trials: ${#ordered[@]} programs' trials, seeds $first..$((first + seeds - 1)), $jobs at once"
for entry in "${ordered[@]}"; do
  for ((seed = first; seed < first + seeds; ++seed)); do
    printf '%s\0%s\0%s\0' "$seed" "${entry%%|*}" "${entry#*|}"
  done
done | xargs -0 -n 3 -P "$jobs" bash -c 'run "$@"' run

awk '{ total[$1] += $2 } END { for (p in total) print p, total[p] }' "$logs/seconds" >"$times"
failed=0
for entry in "${ordered[@]}"; do
  program="${entry%%|*}"
  shopt -s nullglob
  replays=("$logs/$program"-*.log.replay)
  shopt -u nullglob
  tests=$(tr ':' '\n' <<<"${entry#*|}" | grep -v '^\*/' | paste -sd' ')
  echo "explore-trials: $program, seeds $first..$((first + seeds - 1)): ${#replays[@]} of $seeds failed ($tests)"
  for replay in "${replays[@]}"; do
    echo "  FAILED ${replay%.replay}; replay: $(cat "$replay")"
    failed=1
  done
done
exit "$failed"
