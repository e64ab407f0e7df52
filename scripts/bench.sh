#!/usr/bin/env bash
# Runs the benchmarks whose goals are ratios against a floor timed in the same
# process, pinned to one core, repetitions interleaved at random, and prints
# each figure's median beside its floor and the ratio.
# Usage: scripts/bench.sh [build-dir]   (default build/bench; built when missing)
#        scripts/bench.sh --report DIR...   (the figures of runs kept before, pooled: each
#        figure the median over every run)
# PLX_BENCH_KEEP=DIR keeps a run's raw results in DIR for a later --report.
# A row without its figure (its benchmark missing from the results, its file missing, the
# benchmark in error, or a counter it prints missing) fails the run and the report, each named.
# PLX_BENCH_CORE picks the core (default 2), PLX_BENCH_REPS the repetitions (default 7).
set -euo pipefail
cd "$(dirname "$0")/.."
report_only=0
if [[ "${1:-}" == --report ]]; then
  report_only=1
  shift
  dirs=("$@")
fi
build="${1:-build/bench}"
core="${PLX_BENCH_CORE:-2}"
reps="${PLX_BENCH_REPS:-7}"
failed=()
if ((!report_only)); then
  programs=(plexora-bench plexora-core-bench plexora-memory-bench plexora-page-bench)
  for program in "${programs[@]}"; do
    if [[ ! -x "$build/bench/$program" ]]; then
      cmake --preset bench >/dev/null
      cmake --build "$build" -j "$(nproc)" --target "${programs[@]}"
      break
    fi
  done
  bin="$build/bench/plexora-bench"
  if [[ -n "${PLX_BENCH_KEEP:-}" ]]; then
    out="$PLX_BENCH_KEEP"
    mkdir -p "$out"
  else
    out="$(mktemp -d)"
    trap 'rm -rf "$out"' EXIT
  fi
  dirs=("$out")

  # A step that fails is named at the end; the figures of the others are still printed.
  # With one repetition the library writes some runs only when asked for every run.
  aggregates=(--benchmark_report_aggregates_only=true)
  ((reps > 1)) || aggregates=()
  run() {  # name filter [program]
    taskset -c "$core" "$build/bench/${3:-plexora-bench}" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
      --benchmark_enable_random_interleaving=true "${aggregates[@]}" \
      --benchmark_format=json --benchmark_out="$out/$1.json" --benchmark_out_format=json >/dev/null ||
      failed+=("$1")
  }

  run screen '^BM_FormScreenOpen$|^BM_FormScreenOpenOfLength/|^BM_FormDocumentPlainParse$|^BM_FormDocumentDecode$|^BM_FormModuleBuild$'
  run keystroke '^BM_KeystrokeOnScreen|^BM_KeystrokeInLongText'
  run changes '^BM_ChangeSetOnOpen|^BM_ChangeSetSteps|^BM_CombineIntoForm|^BM_ApplyTo'
  run reports '^BM_ListPageToConfiguredCells$|^BM_GridPageToConfiguredCells$'
  run fetch '^BM_ReportPageFetch' plexora-core-bench
  run scale '^BM_ReportFirstPageAtScale|^BM_ReportSearchCountAtScale' plexora-core-bench
  # A first call makes a fresh store a run (its seed untimed): one run each.
  taskset -c "$core" "$build/bench/plexora-core-bench" --benchmark_filter='^BM_ReportFirstPageFirstCall/(100000|1000000)/' \
    --benchmark_format=json --benchmark_out="$out/firstcall.json" --benchmark_out_format=json >/dev/null || failed+=(firstcall)
  # The same of a report written one by one and of a store from before (its open included).
  taskset -c "$core" "$build/bench/plexora-core-bench" \
    --benchmark_filter='^BM_ReportWrittenOneByOneFirstCall/100000/|^BM_ReportOlderStoreFirstCall/(100000|1000000)/' \
    --benchmark_format=json --benchmark_out="$out/firstcall-other.json" --benchmark_out_format=json >/dev/null ||
    failed+=(firstcall-other)
  # A seed is timed once a fresh process (its CPU time is its own); writes of one record on a copy of its file.
  taskset -c "$core" "$build/bench/plexora-core-bench" --benchmark_filter='^BM_ReportSeedAtScale/(10000|100000|1000000)/' \
    --benchmark_format=json --benchmark_out="$out/seed.json" --benchmark_out_format=json >/dev/null || failed+=(seed)
  run writes '^BM_Report(WriteOneRecord|WriteOneRecordOfAMillion|BulkEdit)/' plexora-core-bench
  run decode '^BM_FormDecode/'
  run dom '^BM_ParseFloor|^BM_DecodeAgainstDom|^BM_DecodeShapes' plexora-core-bench
  run laidout '^BM_ChangeSetOnLaidOutScreen'
  run page '^BM_MarkupPage' plexora-page-bench
  # The list page's instructions, one pass counted alone, over every pass the process made.
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --toggle-collect='*showListPage*' --callgrind-out-file="$out/listpage.callgrind" \
      "$bin" --benchmark_filter='^BM_ListPageToConfiguredCells$' --benchmark_min_time=0.2 --benchmark_format=json \
      --benchmark_out="$out/listpage.counted" --benchmark_out_format=json >/dev/null 2>&1 || failed+=(listpage)
  fi
  # Heap figures are the same in every run: one repetition.
  taskset -c "$core" "$build/bench/plexora-memory-bench" --benchmark_format=json \
    --benchmark_out="$out/memory.json" --benchmark_out_format=json >/dev/null || failed+=(memory)

  # A web view as tall as its page, through the real browser: one run, a fresh browser for each size.
  taskset -c "$core" "$bin" --benchmark_filter='^BM_TallWebPagePictured/' --benchmark_format=json \
    --benchmark_out="$out/tall.json" --benchmark_out_format=json >/dev/null || failed+=(tall)

  # The first open of a process: each run is a fresh process. StartedNotWaitingAfter/N is a person's
  # tap N ms after the start, the host's main loop running until then.
  for i in $(seq "$reps"); do
    for which in Started StartedNotWaiting StartedNotWaitingAfter/1 StartedNotWaitingAfter/5 \
                 StartedNotWaitingAfter/10 Cold; do
      taskset -c "$core" "$bin" --benchmark_filter="^BM_FormScreenFirstOpen$which(/|\$)" \
        --benchmark_format=json >"$out/first-${which//\//_}-$i.json" || failed+=("first-$which-$i")
    done
  done

  # Documents near their limits (the notifications list's first open on a fresh database, an
  # application's section list): a fresh process a size, so the process's peak is the read's own.
  # An application's launch to its shell (the whole library) and a report's definition likewise.
  for one in NotificationListFirstOpen/10000 NotificationListFirstOpen/150000 ApplicationSectionListAtSize/64000 \
             ReportDefinitionAtSize/0 ReportDefinitionAtSize/3000000 \
             ApplicationLaunchAtSize/1000 ApplicationLaunchAtSize/64000 ApplicationLaunchAtSize/101510; do
    program=plexora-core-bench
    [[ $one == ApplicationLaunch* ]] && program=plexora-bench
    taskset -c "$core" "$build/bench/$program" --benchmark_filter="^BM_$one/" \
      --benchmark_format=json --benchmark_out="$out/document-${one//\//-}.json" --benchmark_out_format=json \
      >/dev/null || failed+=("document-$one")
  done

fi

python3 - "${dirs[@]}" <<'EOF' || failed+=(report)
import glob, json, os, statistics, sys
dirs = sys.argv[1:]
medians = {}
refused = {}
# What the report cannot read is said at its end and fails it; the figures it can read are printed.
problems = []
# The rows printed without their figure: named at the end, and they fail the report.
unfigured = []
def absent(label, name=None, why=None):
    said = why or (refused.get(name) if name in refused else None) or "(not run)"
    print(f"{label:58} {said}")
    unfigured.append(label.strip() + (f" [{name}]" if name else "") + ("" if said == "(not run)" else f": {said}"))
def load(path):
    try:
        with open(path) as f:
            benchmarks = json.load(f).get("benchmarks")
    except (OSError, ValueError, AttributeError) as e:
        problems.append(f"{path}: {e}")
        return []
    if not isinstance(benchmarks, list):
        problems.append(f"{path}: no list of benchmarks")
        return []
    return benchmarks

# Every record is keyed by its run's name: an aggregate's name carries its
# statistic ("..._median"), its run_name is the benchmark's; a run without
# repetitions has the two alike.
def record_name(b):
    return b.get("run_name", b.get("name"))

# Each run's figure, then the median over runs (a run kept apart by PLX_BENCH_KEEP is one).
runs = {}
for out in dirs:
    one = {}
    if not glob.glob(os.path.join(out, "*.json")):
        problems.append(f"{out}: no results")
    for path in glob.glob(os.path.join(out, "*.json")):
        if os.path.basename(path).startswith("first-"):
            continue
        for b in load(path):
            if b.get("error_occurred"):
                refused[record_name(b)] = b.get("error_message", "")
            elif b.get("aggregate_name") == "median":
                one[record_name(b)] = b
            elif b.get("run_type") == "iteration":
                # One repetition writes no aggregates: its one run is the median.
                one.setdefault(record_name(b), b)
    for name, b in one.items():
        runs.setdefault(name, []).append(b)
for name, bs in runs.items():
    b = dict(bs[0])
    for field, value in bs[0].items():
        values = [x[field] for x in bs if isinstance(x.get(field), (int, float)) and x.get("time_unit") == b["time_unit"]]
        if isinstance(value, (int, float)) and not isinstance(value, bool) and len(values) == len(bs):
            b[field] = statistics.median(values)
    medians[name] = b
first = {}
started = {}
for out in dirs:
    for path in glob.glob(os.path.join(out, "first-*.json")):
        which = os.path.basename(path)[len("first-"):].rsplit("-", 1)[0]
        for b in load(path):
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ms")]
            first.setdefault(which, []).append(b["real_time"] * scale)
            for counter in ("start ms", "queued ms", "start to screen ms"):
                if counter in b:
                    started.setdefault((which, counter), []).append(b[counter])

def ms(name):
    b = medians.get(name)
    if not b:
        return None
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

def line(label, name, floor=None, goal=None):
    value = ms(name)
    if value is None:
        absent(label, name)
        return
    text = f"{label:58} {value:9.3f} ms"
    if floor:
        base = ms(floor)
        if base:
            text += f"   {value / base:6.2f}x {floor}"
        else:
            unfigured.append(f"{label.strip()} [{floor}, its floor]: (not run)")
            text += f"   (its floor {floor} not run)"
    if goal:
        text += f"   goal {goal}"
    print(text)

print("median of", os.environ.get("PLX_BENCH_REPS", "7"), "interleaved repetitions, pinned to one core,",
      "over", len(dirs), "run" if len(dirs) == 1 else "runs")
line("form screen open, 1,000 fields", "BM_FormScreenOpen", "BM_FormDocumentPlainParse", "<= 4 ms, aiming at 1x the parse")
line("  decode", "BM_FormDocumentDecode", "BM_FormDocumentPlainParse")
line("  module built", "BM_FormModuleBuild", "BM_FormDocumentPlainParse")
line("form screen open, 10,000 fields", "BM_FormScreenOpenOfLength/10000", "BM_FormScreenOpen", "<= 2x")
later = ms("BM_FormScreenOpen")
firsts = (("StartedNotWaiting", "first form after the start, not waiting", 2),
          ("StartedNotWaitingAfter_1", "first form 1 ms after the start, not waiting", 2),
          ("StartedNotWaitingAfter_5", "first form 5 ms after the start, not waiting", 2),
          ("StartedNotWaitingAfter_10", "first form 10 ms after the start, not waiting", 2),
          ("Started", "first open a second after the start (its queue run untimed)", 2),
          ("Cold", "first open of a process (cold)", 8))
for which, label, goal in firsts:
    if which in first and later:
        m = statistics.median(first[which])
        print(f"{label:58} {m:9.3f} ms   +{m - later:.3f} ms over later opens   goal <= +{goal} ms")
    else:
        absent(label, f"BM_FormScreenFirstOpen{which}")
# The start call as the host waits for it, what it leaves queued until the
# first open, and the start call to the first screen of a host that does not wait.
for key, label in ((("StartedNotWaiting", "start to screen ms"), "  the start call to the first screen, not waiting"),
                   (("Started", "start ms"), "  the library's start call"),
                   (("Started", "queued ms"), "  what the start leaves queued (run untimed above)")):
    if key in started:
        print(f"{label:58} {statistics.median(started[key]):9.3f} ms")
    else:
        absent(label, f"BM_FormScreenFirstOpen{key[0]}", f"(no \"{key[1]}\")")
for n in ("1000", "10000"):
    line(f"keystroke on screen, {n} fields", f"BM_KeystrokeOnScreen/{n}")
    line(f"keystroke wrapping a line on screen, {n} fields", f"BM_KeystrokeOnScreenWrapping/{n}", None, "<= 0.25 ms, flat")
line("keystroke at the end of a note of 2,000 characters", "BM_KeystrokeInLongText/2000")
line("  of 20,000 characters", "BM_KeystrokeInLongText/20000", "BM_KeystrokeInLongText/2000", "<= 1.1x")
line("  of 200,000 characters", "BM_KeystrokeInLongText/200000", "BM_KeystrokeInLongText/2000", "<= 1.2x")
line("a key typed on the keyboard into a note of 2,000 characters", "BM_KeystrokeInLongTextOnKeyboard/2000")
line("  of 20,000 characters", "BM_KeystrokeInLongTextOnKeyboard/20000", "BM_KeystrokeInLongTextOnKeyboard/2000", "<= 1.1x")
line("  of 200,000 characters", "BM_KeystrokeInLongTextOnKeyboard/200000", "BM_KeystrokeInLongTextOnKeyboard/2000", "<= 1.2x")
line("change set of 10 on 1,000 fields, on a screen", "BM_ChangeSetOnOpenScreen/10", None, "<= 0.025 ms")
for step, label in ((0, "merge"), (1, "map"), (2, "table operations")):
    line(f"  {label}", f"BM_ChangeSetOnOpenScreenSteps/{step}/manual_time")
line("change set of 10 on 1,000 fields, on fresh copies", "BM_ChangeSetOnOpenForm/10")
for step, label in ((0, "merge"), (1, "map"), (2, "table operations")):
    line(f"  {label}", f"BM_ChangeSetSteps/{step}")
for n in ("10", "100", "1000"):
    line(f"change set of {n}: merge", f"BM_CombineIntoForm/{n}")
    line(f"change set of {n}: data source, on a screen", f"BM_ApplyToLiveDataSource/{n}")
    line(f"change set of {n}: data source, on a fresh copy", f"BM_ApplyToDataSource/{n}")
line("report list page of 50 to configured cells", "BM_ListPageToConfiguredCells", None, "<= 0.4 ms")
counted = [out for out in dirs if os.path.exists(os.path.join(out, "listpage.callgrind"))]
if counted:
    total = 0
    for text in open(os.path.join(counted[-1], "listpage.callgrind")):
        if text.startswith("summary:") or text.startswith("totals:"):
            total = int(text.split()[1])
    pages = [b.get("pages shown in process", 0) for b in load(os.path.join(counted[-1], "listpage.counted"))]
    if total and pages and pages[-1]:
        print(f"{'  instructions a page (callgrind)':58} {total / pages[-1] / 1e6:9.2f} M      goal <= 3.8 M")
    else:
        absent("  instructions a page (callgrind)", "listpage", "(no count of instructions or of pages)")
else:
    absent("  instructions a page (callgrind)", "listpage", "(not counted: no listpage.callgrind)")
line("report grid page to configured cells", "BM_GridPageToConfiguredCells")
line("report page of 50: the store's fetch", "BM_ReportPageFetch/0", "BM_ReportPageFetch/1", "<= 1.5x")
line("report page of 50: the bare SQL, prepared once", "BM_ReportPageFetch/2", "BM_ReportPageFetch/1")
line("report page of 50: the store's fetch over its own two statements", "BM_ReportPageFetch/0", "BM_ReportPageFetch/3", "<= 1.5x")
for n, goal in (("100000", "<= 10 ms"), ("1000000", "<= 50 ms")):
    for variant, label in enumerate(("sorted by a number", "sorted by a text", "grouped by a choice",
                                     "searched with its total", "counted", "sorted by a text of its own")):
        line(f"report first page at {int(n):,} records, first call, {label}",
             f"BM_ReportFirstPageFirstCall/{n}/{variant}/iterations:1", None, goal)
line("report first page at 100,000 records written one by one, first call, sorted by a text"
     " (the report's columns told the store before the writes, as the local backend tells them; the writes untimed)",
     "BM_ReportWrittenOneByOneFirstCall/100000/0/iterations:1", None, "<= 10 ms")
line("  the same after the report's first page (that page untimed)",
     "BM_ReportWrittenOneByOneFirstCall/100000/1/iterations:1")
for n, goal in (("100000", "<= 10 ms"), ("1000000", "<= 50 ms")):
    line(f"report first page at {int(n):,} records of a store from before, first call, sorted by a number"
         " (the open included; the file made, and brought up to date off the open, untimed)",
         f"BM_ReportOlderStoreFirstCall/{n}/1/iterations:1", None, goal)
    line("  the same at once after the open (its keys made meanwhile, the page ordered in the query)",
         f"BM_ReportOlderStoreFirstCall/{n}/0/iterations:1")
# Seeds and writes by CPU time (the store's fsyncs wait on a loaded disk), beside 48802ee6's.
for name, label, goal in (("BM_ReportSeedAtScale/10000/iterations:1/manual_time", "report seed of 10,000 records", None),
                          ("BM_ReportSeedAtScale/100000/iterations:1/manual_time", "report seed of 100,000 records",
                           "goal <= 0.55 s, 1873b398's"),
                          ("BM_ReportSeedAtScale/1000000/iterations:1/manual_time", "report seed of 1,000,000 records",
                           "goal <= 5.8 s, 1873b398's"),
                          ("BM_ReportWriteOneRecord/0", "report record inserted, CPU", "<= 336 us (2x 48802ee6)"),
                          ("BM_ReportWriteOneRecord/1", "report record edited, CPU", "<= 260 us (2x 48802ee6)"),
                          ("BM_ReportWriteOneRecordOfAMillion/0", "report record inserted at 1,000,000 records, CPU",
                           "within 2x 48802ee6's"),
                          ("BM_ReportWriteOneRecordOfAMillion/1", "report record edited at 1,000,000 records, CPU",
                           "within 2x 48802ee6's"),
                          ("BM_ReportBulkEdit/0", "report bulk edit of 100 records, values alone, CPU",
                           "<= 1125 us (1.5x 1873b398)"),
                          ("BM_ReportBulkEdit/1", "report bulk edit of 100 records, fields replaced in turn, CPU",
                           "<= 1125 us (1.5x 1873b398)")):
    b = medians.get(name)
    if not b:
        absent(label, name)
        continue
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    cpu = b["cpu_time"] * scale
    text = f"{cpu / 1000:9.1f} ms CPU, {b['real_time'] * scale / 1000:.1f} ms wall" if "Seed" in name else f"{cpu:9.1f} us"
    if "records_ms" in b:
        text += f" ({b['records_ms'] / 1000:.2f} s until its records are read)"
    if "bytes_per_record" in b:
        text += f", {b['bytes_per_record']:.0f} B a record"
    if b.get("peak_rss_bytes"):
        text += f", peak {b['peak_rss_bytes'] / 1e6:.0f} MB resident"
    print(f"{label:58} {text}" + (f"      ({goal})" if goal and goal.startswith(("was", "goal")) else f"      goal {goal}" if goal else ""))
for n, goal in (("100000", "<= 10 ms"), ("1000000", "<= 50 ms")):
    print(f"report later pages of {int(n):,} (each column's first call run untimed before)")
    line(f"report first page of {int(n):,}: sorted by a text", f"BM_ReportFirstPageAtScale/{n}/0", None, goal)
    line(f"  grouped by a text (36 groups)", f"BM_ReportFirstPageAtScale/{n}/1", None, goal)
    line(f"  grouped by a choice (3 groups)", f"BM_ReportFirstPageAtScale/{n}/2", None, goal)
    line(f"  with its total", f"BM_ReportFirstPageAtScale/{n}/3", None, goal)
    line(f"  searched (contains), with its total", f"BM_ReportFirstPageAtScale/{n}/4", None, goal)
    line(f"  a search's count (contains, 2 characters)", f"BM_ReportSearchCountAtScale/{n}/0", None, goal)
    line(f"  a search's count (contains, 4 characters)", f"BM_ReportSearchCountAtScale/{n}/1", None, goal)
for name, label in (("NotificationListFirstOpen/10000", "notifications list, first open to its first rows, 10,000 entries"),
                    ("NotificationListFirstOpen/150000", "  150,000 entries"),
                    ("ApplicationSectionListAtSize/64000", "section list of an application of 64,000 components"),
                    ("ApplicationLaunchAtSize/1000", "application launched to its shell, 1,000 components"),
                    ("ApplicationLaunchAtSize/64000", "application launched to its shell, 64,000 components"),
                    ("ApplicationLaunchAtSize/101510", "  101,510 shorter components"),
                    ("ReportDefinitionAtSize/0", "report definition as the sample has it, first read"),
                    ("ReportDefinitionAtSize/3000000", "report definition, 3,000,000 filter values, first read")):
    b = medians.get(f"BM_{name}/iterations:1")
    if not b:
        absent(label, f"BM_{name}/iterations:1")
        continue
    wanted = ["document MB", "peak over before MB"] + (["shown", "call returned ms"] if "Notification" in name else [])
    if any(counter not in b for counter in wanted):
        absent(label, f"BM_{name}/iterations:1", "(no " + ", ".join(f'"{c}"' for c in wanted if c not in b) + ")")
        continue
    text = (f"{label:58} {ms(f'BM_{name}/iterations:1'):9.1f} ms   document {b['document MB']:.1f} MB, peak "
            f"+{b['peak over before MB']:.0f} MB ({b['peak over before MB'] / b['document MB']:.1f}x)   goal <= 2 s, <= 10x")
    if "Notification" in name:
        text += f"   {b['shown']:.0f} rows shown (the call returned at {b['call returned ms']:.1f} ms)"
    print(text)
for variant in ("0", "1"):
    if f"BM_DecodeAgainstDom/1000/{variant}" in medians:
        print(f"{'  ' + medians[f'BM_DecodeAgainstDom/1000/{variant}'].get('label', ''):58} (the kernel it ran on)")
for n in ("100", "1000", "10000"):
    line(f"form decode, {n} fields", f"BM_DecodeAgainstDom/{n}/0", f"BM_DecodeAgainstDom/{n}/1", "<= 3x")
    line(f"  simdjson On-Demand walk, {n} fields", f"BM_DecodeAgainstDom/{n}/2", f"BM_DecodeAgainstDom/{n}/1")
shapes = ("all-different choices", "choices differing in the 10th", "names and addresses with values")
for shape, label in enumerate(shapes):
    for n in ("1000", "10000", "20000"):
        line(f"form decode, {label}, {n} fields", f"BM_DecodeShapes/{n}/{shape}/0", f"BM_DecodeShapes/{n}/{shape}/1", "<= 3x")
for n in ("1000", "10000"):
    line(f"change set of 10 on a laid-out screen of {n}, presenter", f"BM_ChangeSetOnLaidOutScreen/{n}/0", None, "<= 0.05 ms")
    line(f"  with the next layout", f"BM_ChangeSetOnLaidOutScreen/{n}/1")
line("markup page of 1,000 panels opened", "BM_MarkupPageOpenRows/1000", "BM_MarkupPageParseRows/1000", "<= 8x")
# 2857 panels and 253 levels are the largest pages within the page module's limits. A size's time
# and peak a panel (a level) are held against the smallest size's.
for kind, sizes in (("Rows", ("100", "200", "500", "1000", "2000", "2857", "10000")),
                    ("Depth", ("25", "100", "200", "253"))):
    unit = "panel" if kind == "Rows" else "level"
    smallest = f"BM_MarkupPageOpen{kind}/{sizes[0]}"
    for n in sizes:
        label = f"markup page open, {n} {unit}s"
        name = f"BM_MarkupPageOpen{kind}/{n}"
        # A page past the module's limits is refused, nothing drawn: that refusal is its figure.
        if name in refused and refused[name].startswith("refused, nothing drawn"):
            print(f"{label:58} {refused[name]}")
            continue
        b = medians.get(name)
        if not b or smallest not in medians:
            absent(label, name if not b else smallest)
            continue
        scale = int(sizes[0]) / int(n)
        time_each = ms(name) / ms(smallest) * scale
        peak_each = b.get("peak heap MB", 0) / max(medians[smallest].get("peak heap MB", 0), 1e-9) * scale
        goal = "goal a " + unit + " within 1.2x of " + sizes[0] + "'s"
        if kind == "Rows" and n == "1000":
            goal += ", peak <= 15 MB"
        print(f"{label:58} {ms(name):9.3f} ms   a {unit} {time_each:5.2f}x {sizes[0]}'s"
              f"   peak heap {b.get('peak heap MB', 0):.1f} MB, a {unit} {peak_each:5.2f}x   {goal}")
for n in ("1000", "5000"):
    b = medians.get(f"BM_TallWebPagePictured/{n}/iterations:2/real_time")
    if not b or "browser peak MB" not in b:
        absent(f"web view of {n} rows pictured", f"BM_TallWebPagePictured/{n}/iterations:2/real_time",
               None if not b else '(no "browser peak MB")')
        continue
    print(f"{'web view of ' + n + ' rows pictured, at three places':58} {ms(record_name(b)):9.1f} ms   "
          f"{b['view height pt']:.0f} pt, pictures {b['picture height px']:.0f} px tall, "
          f"browser peak {b['browser peak MB']:.0f} MB   goal: memory follows the screen")
for n in ("100", "1000", "10000"):
    for variant, label in (("0", "decode"), ("1", "simdjson DOM parse"), ("2", "simdjson On-Demand walk")):
        b = medians.get(f"BM_DecodePeakHeap/{n}/{variant}")
        if not b:
            absent(f"heap peak, {label}, {n} fields", f"BM_DecodePeakHeap/{n}/{variant}")
            continue
        text = f"{'heap peak, ' + label + ', ' + n + ' fields':58} {b['peakKB']:9.0f} KB   {b['peakOverDocument']:6.2f}x the document"
        if variant == "0":
            text += f"   kept {b['keptKB']:.0f} KB   goal <= 3x"
        print(text)
for problem in problems:
    print(f"bench.sh: cannot read {problem}", file=sys.stderr)
if unfigured:
    print(f"bench.sh: {len(unfigured)} rows have no figure:", file=sys.stderr)
    for row in unfigured:
        print(f"  {row}", file=sys.stderr)
sys.exit(1 if problems or unfigured else 0)
EOF
if ((${#failed[@]})); then
  echo "bench.sh: these steps failed (their figures read \"not run\"; a report that failed says why above): ${failed[*]}" >&2
  exit 1
fi
