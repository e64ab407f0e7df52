#!/usr/bin/env python3
"""Compiles one share of a build folder's sources, each by itself, from its compile_commands.json.

Usage: compile-alone.py BUILD SHARE SHARES JOBS
       compile-alone.py --as-built BUILD JOBS [--tests-share SHARE SHARES]

The sources are sorted by path and every SHARES-th one from SHARE is compiled with its own command,
so a source that only compiles beside its unity batch-mates fails. Sources written at build time
are left out: they are not the tree's own files.

With --as-built every command of the build is run as the build runs it, unity batches and all
(the other sources written at build time still left out): each of the tree's sources is read once
by that build's compiler, with its warnings, as cheaply as a build can be checked. With
--tests-share the tests' and benchmarks' compiles (over half of the time, and none of them shipped)
are read a share at a time, every SHARES-th from SHARE; everything else is read whole.

Commands go through the build's compiler cache (compile_commands.json leaves the launcher out), so
a check that passed is not repeated for the same text.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def own_command(entry, launcher):
    """The entry's command with no dependency file and no object: whether a file compiles alone is
    settled once its text is read, its templates instantiated and its warnings given, so making
    its code would cost most of the time and tell nothing more."""
    kept, skip = [], 0
    for word in shlex.split(entry["command"]):
        if skip:
            skip -= 1
        elif word in ("-MT", "-MF", "-o"):
            skip = 1
        elif word == "-MD":
            continue
        else:
            kept.append(word)
    # Through the compiler cache as the build goes: it keeps a check that passed as it keeps an
    # object, so the same sources are read once across clones.
    return launcher + kept + ["-fsyntax-only"]


def is_batch(path):
    return ".unity" + os.sep + "batch" in path


def launcher_of(build):
    """The compiler cache the build launches its compiles through (CMakeLists.txt), if found."""
    try:
        for line in open(os.path.join(build, "CMakeCache.txt")):
            if line.startswith("CCACHE_PROGRAM:"):
                value = line.split("=", 1)[1].strip()
                return [value] if value and not value.endswith("-NOTFOUND") else []
    except OSError:
        pass
    return []


def is_test_side(path, root, source_root):
    """Whether a compile belongs to the tests or the benchmarks, by its first folder under the
    checkout or under the build folder."""
    path = os.path.abspath(path)
    for base in (root, source_root):
        if path.startswith(base + os.sep):
            first = os.path.relpath(path, base).split(os.sep)[0]
            if first in ("tests", "bench"):
                return True
    return False


def main():
    as_built = sys.argv[1] == "--as-built"
    tests_share = None
    if as_built:
        build, jobs = sys.argv[2], int(sys.argv[3])
        if len(sys.argv) > 4 and sys.argv[4] == "--tests-share":
            tests_share = int(sys.argv[5]), int(sys.argv[6])
    else:
        build, share, shares, jobs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    root = os.path.abspath(build)
    entries = sorted(
        (e for e in json.load(open(os.path.join(build, "compile_commands.json")))
         if not os.path.abspath(e["file"]).startswith(root + os.sep) or (as_built and is_batch(e["file"]))),
        key=lambda e: e["file"])
    source_root = os.path.dirname(os.path.abspath(os.path.dirname(__file__)))
    launcher = launcher_of(build)
    if as_built and tests_share:
        share, shares = tests_share
        test_side = [e for e in entries if is_test_side(e["file"], root, source_root)]
        rest = [e for e in entries if not is_test_side(e["file"], root, source_root)]
        taken = [e for i, e in enumerate(test_side) if i % shares == share]
        picked = rest + taken
        print(f"compile-alone: {len(rest)} compiles as {build} builds them, and share {share} of {shares} "
              f"of the tests' and benchmarks': {len(taken)} of {len(test_side)}", flush=True)
    elif as_built:
        picked = entries
        print(f"compile-alone: {len(picked)} compiles as {build} builds them", flush=True)
    else:
        picked = [e for i, e in enumerate(entries) if i % shares == share]
        print(f"compile-alone: share {share} of {shares}: {len(picked)} of {len(entries)} files", flush=True)
    def compile_one(entry):
        done = subprocess.run(own_command(entry, launcher), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], done.returncode, done.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for name, code, errors in pool.map(compile_one, picked):
            if code:
                failed += 1
                how = "compile" if as_built else "compile alone"
                print(f"compile-alone: {name} does not {how}:\n{errors[:4000]}", file=sys.stderr)
    if failed:
        how = "compile" if as_built else "compile alone"
        print(f"compile-alone: {failed} of {len(picked)} files do not {how}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
