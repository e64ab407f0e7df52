#!/usr/bin/env python3
"""Checks the include rules of src/ (see src/tiers.txt).

A file may include headers of its own tier and of the tiers below it; no two
folders may include each other; nothing in src/ includes the test driver. Prints each broken include with its file,
line and rule, and exits non-zero when there is one.
Usage: scripts/check-tiers.py [repository root]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TEST_ONLY = "UIKit/TestDriver"


def read_tiers(path):
    tiers, owners, rest = [], {}, None
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].split()
        if not line:
            continue
        name, folders = line[0], line[1:]
        tiers.append(name)
        for folder in folders:
            if folder == "*":
                rest = name
            else:
                owners[folder.rstrip("/")] = name
    if rest is None:
        sys.exit(f"{path}: no tier takes the other folders ('*')")
    return tiers, owners, rest


def folder_of(relative, owners):
    """The listed folder a path belongs to, or its top folder when none is."""
    parts = relative.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in owners:
            return candidate
    return parts[0] if parts else ""


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    src = os.path.join(root, "src")
    tiers, owners, rest = read_tiers(os.path.join(src, "tiers.txt"))
    rank = {name: i for i, name in enumerate(tiers)}

    def tier_of(folder):
        return owners.get(folder, rest)

    failures = []
    edges = {}  # (from folder, to folder) -> first include seen
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            relative = os.path.relpath(path, src)
            folder = folder_of(relative, owners)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = match.group(1)
                    if header.startswith(TEST_ONLY):
                        failures.append(f"src/{relative}:{number}: includes \"{header}\"; the test driver is "
                                        "linked only by the tests and the sample host")
                    if not os.path.isfile(os.path.join(src, header)):
                        continue
                    target = folder_of(header, owners)
                    where = f"src/{relative}:{number}"
                    if rank[tier_of(target)] > rank[tier_of(folder)]:
                        failures.append(f"{where}: includes \"{header}\" of tier {tier_of(target)} from tier "
                                        f"{tier_of(folder)}; a tier includes only its own and lower tiers")
                    if target != folder:
                        edges.setdefault((folder, target), (where, header))
    for (a, b), (where, header) in sorted(edges.items()):
        if a < b and (b, a) in edges:
            back_where, back_header = edges[(b, a)]
            failures.append(f"{where}: includes \"{header}\" while {back_where} includes \"{back_header}\"; "
                            f"folders {a} and {b} include each other, so one of them must own the shared part")
    for failure in failures:
        print(failure)
    if failures:
        print(f"check-tiers: {len(failures)} broken include rule(s); the tiers are in src/tiers.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
