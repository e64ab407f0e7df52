#!/usr/bin/env python3
"""Compiles one share of a build folder's sources, each by itself, from its compile_commands.json.

Usage: compile-alone.py BUILD SHARE SHARES JOBS

The sources are sorted by path and every SHARES-th one from SHARE is compiled with its own command,
so a source that only compiles beside its unity batch-mates fails. Sources written at build time
are left out: they are not the tree's own files.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def own_command(entry):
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
    return kept + ["-fsyntax-only"]


def main():
    build, share, shares, jobs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    root = os.path.abspath(build)
    entries = sorted(
        (e for e in json.load(open(os.path.join(build, "compile_commands.json")))
         if not os.path.abspath(e["file"]).startswith(root + os.sep)),
        key=lambda e: e["file"])
    picked = [e for i, e in enumerate(entries) if i % shares == share]
    print(f"compile-alone: share {share} of {shares}: {len(picked)} of {len(entries)} files", flush=True)
    def compile_one(entry):
        done = subprocess.run(own_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], done.returncode, done.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for name, code, errors in pool.map(compile_one, picked):
            if code:
                failed += 1
                print(f"compile-alone: {name} does not compile alone:\n{errors[:4000]}", file=sys.stderr)
    if failed:
        print(f"compile-alone: {failed} of {len(picked)} files do not compile alone", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
