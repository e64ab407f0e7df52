#!/usr/bin/env python3
"""Runs a benchmark program and reads its browser's memory from outside.

Every 20 ms it sums the peak resident set ("VmHWM:") of each live descendant
of the program (the browser's processes; the program itself is left out),
and prints the largest sum seen, in MB, after the program's own output. The
same reading serves any build of a benchmark, whatever the benchmark itself
reads, so two commits' figures can be set side by side.

  bench/browser-peak.py build/bench/bench/plexora-bench --benchmark_filter='^BM_TallWebPagePictured/1000/'
"""

import os
import subprocess
import sys
import time


def processes():
    found = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        parent, peak = 0, 0
        try:
            with open(f"/proc/{name}/status") as status:
                for line in status:
                    key, _, value = line.partition(":")
                    if key == "PPid":
                        parent = int(value)
                    elif key == "VmHWM":
                        peak = int(value.split()[0]) * 1024
        except OSError:
            continue  # ended while read
        found[int(name)] = (parent, peak)
    return found


def descendants_peak(root, found):
    children = {}
    for pid, (parent, _) in found.items():
        children.setdefault(parent, []).append(pid)
    total, stack = 0, list(children.get(root, []))
    while stack:
        pid = stack.pop()
        total += found[pid][1]
        stack.extend(children.get(pid, []))
    return total


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = subprocess.Popen(sys.argv[1:])
    largest = 0
    while program.poll() is None:
        largest = max(largest, descendants_peak(program.pid, processes()))
        time.sleep(0.02)
    print(f"browser peak read from outside: {largest / (1024 * 1024):.0f} MB")
    sys.exit(program.returncode)


if __name__ == "__main__":
    main()
