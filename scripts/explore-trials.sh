#!/usr/bin/env bash
# Explores the generated trials beyond the seeds CI runs: each trial again under PLX_TRIAL_SEED=N
# for N new seeds (CI keeps every trial on its fixed seed, so a rerun of a commit gives the same
# answer). Run it before you stop. A seed that fails is printed with the command that replays it;
# make it a kept case (the write trial's KeptSequences, a seed a trial keeps) and mend the fault.
# Usage: scripts/explore-trials.sh [SEEDS] [FIRST]   (default 3 seeds from one drawn now; the
# ci build's programs, built here if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-3}"
first="${2:-$(( $(date +%s) % 100000 * 10 ))}"
build=build/ci
# The trials by program: the cases whose seed PLX_TRIAL_SEED moves.
trials=(
  "test_writetrial|WriteTrial.EveryWriteIsMadeOnceAsLastSentWhateverHappensToItsCalls"
  "test_valuetrial|PhoneAndTablet/RefusalTrial.*"
  "test_formscreen|PhoneAndTablet/NumberScreenTrial.*:PhoneAndTablet/DateScreenTrial.*"
  "test_report|PhoneAndTablet/NumberSearchTrial.*:DateSearchTyping.*"
  "test_corelib|NumberConventionTrial.*:DateConventionTrial.*:DateGrammarTrial.*"
  "test_storetrial|StoreTrial.*"
)
programs=()
for entry in "${trials[@]}"; do programs+=("${entry%%|*}"); done
[ -d "$build" ] || cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)" --target "${programs[@]}" >/dev/null
export TZ=UTC LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
logs="build/explore-trials"
mkdir -p "$logs"
failed=0
for ((seed = first; seed < first + seeds; ++seed)); do
  for entry in "${trials[@]}"; do
    program="${entry%%|*}" filter="${entry#*|}"
    log="$logs/$program-$seed.log"
    if PLX_TRIAL_SEED="$seed" nice "$build/tests/$program" --gtest_brief=1 "--gtest_filter=$filter" >"$log" 2>&1; then
      echo "explore-trials: seed $seed $program passed"
      rm -f "$log"
    else
      echo "explore-trials: seed $seed $program FAILED ($log); replay:" \
        "PLX_TRIAL_SEED=$seed $build/tests/$program --gtest_filter='$filter'"
      failed=1
    fi
  done
done
exit "$failed"
