#!/usr/bin/env python3
"""Writes <Library>/Forward.h for the stand-in libraries: one declaration of
every class and struct a library defines at namespace level, so headers
forward-declare from one place. Run it after adding a class to one of them.
With --headers it also replaces every hand-written block of declarations of
those classes in the tree's headers by an include of the Forward.h.
Usage: scripts/forward-headers.py [--headers [folder…]]
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
LIBRARIES = {  # folder: namespace
    "platform/UIKit": "UIKit",
    "platform/Foundation": "Foundation",
    "corelib/RIRavaRodidirov": "RIRavaRodidirov",
    "platform/SceneKit": "SceneKit",
    "platform/ARKit": "ARKit",
}
NAMESPACE = re.compile(r"^namespace (\w+(?:::\w+)*) \{")
DEFINITION = re.compile(r"^(class|struct) (?:\[\[\w+\]\] )?(\w+)(?: final)?\s*(?::(?!:)|\{|$)")
TEMPLATE = re.compile(r"^template\s*<")


def declarations(folder, namespace):
    found = {}
    for dirpath, _, filenames in os.walk(os.path.join(ROOT, folder)):
        for name in sorted(filenames):
            # The test driver is a library of its own, for tests only.
            if not name.endswith(".h") or name == "Forward.h" or name.endswith("Internal.h") \
                    or name.startswith("TestDriver"):
                continue
            # The namespaces open at each brace depth; a definition counts when
            # it sits directly in the library's namespace.
            opened, depth, templated = {}, 0, False
            for line in open(os.path.join(dirpath, name), encoding="utf-8"):
                code = re.sub(r'"(\\.|[^"\\])*"|\'.\'|//.*', "", line)
                match = NAMESPACE.match(code)
                if match:
                    opened[depth] = match.group(1)
                inside = "::".join(opened[d] for d in sorted(opened) if d < depth)
                definition = DEFINITION.match(code)
                # Nested namespaces count too (Reports, …), but not implementation ones.
                nested = inside.startswith(namespace + "::") and not any(part.lower().endswith("detail") for part in inside.split("::"))
                if definition and (inside == namespace or nested) and not templated \
                        and not code.rstrip().endswith(";"):
                    found.setdefault(inside, {}).setdefault(definition.group(2), definition.group(1))
                templated = bool(TEMPLATE.match(code)) and ">" in code and not definition
                for character in code:
                    if character == "{":
                        depth += 1
                    elif character == "}":
                        depth -= 1
                        opened.pop(depth, None)
    return found


BLOCK_OPEN = re.compile(r"^namespace (\w+(?:::\w+)*) \{\s*$")
BLOCK_DECLARATION = re.compile(r"^\s*(class|struct) (\w+);\s*$")
BLOCK_CLOSE = re.compile(r"^\}\s*(//.*)?$")
BLOCK_ENUM = re.compile(r"^\s*enum (class|struct) \w+(\s*:\s*[\w:]+)?;\s*$")
HEADER_FOLDERS = ["src", "corelib", "platform", "tests", "examples", "bench", "fuzz"]


def all_declarations():
    """{namespace: {name: (kind, library folder)}} over every library."""
    known = {}
    for folder, namespace in LIBRARIES.items():
        for space, names in declarations(folder, namespace).items():
            for name, kind in names.items():
                known.setdefault(space, {})[name] = (kind, folder)
    return known


def forward_blocks(lines, known):
    """Hand-written blocks of a header: (first line, last line, [(namespace, kind, name)])
    for each namespace block at file level that holds only class and struct declarations
    (in nested namespace blocks too), with at least one that a Forward.h declares."""
    blocks, number = [], 0
    while number < len(lines):
        if not BLOCK_OPEN.match(lines[number]):
            number += 1
            continue
        path, found, end = [], [], None
        for index in range(number, len(lines)):
            line = lines[index]
            opening = BLOCK_OPEN.match(line.strip())
            if opening:
                path.append(opening.group(1))
            elif BLOCK_CLOSE.match(line.strip()):
                path.pop()
                if not path:
                    end = index
                    break
            elif BLOCK_DECLARATION.match(line):
                declaration = BLOCK_DECLARATION.match(line)
                found.append(("::".join(path), declaration.group(1), declaration.group(2)))
            elif BLOCK_ENUM.match(line):
                # Enumerations are not in a Forward.h: the line stays.
                found.append(("::".join(path), None, line.strip()))
            elif line.strip():
                break
        if end is not None and any(name in known.get(space, {}) for space, _, name in found):
            blocks.append((number, end, found))
            number = end + 1
        else:
            number += 1
    return blocks


def forward_include(folder):
    return f'#include "{os.path.basename(folder)}/Forward.h"'


def add_include(lines, include):
    """Adds the include to the header's group of quoted includes, or as a group of its own."""
    if include in lines:
        return lines
    quoted = [i for i, line in enumerate(lines) if line.startswith('#include "')]
    if quoted:
        # The group that holds the platform's headers, else the last group of quoted ones.
        groups, start = [], quoted[0]
        for previous, current in zip(quoted, quoted[1:] + [None]):
            if current != previous + 1:
                groups.append((start, previous))
                start = current
        library = include.split('"')[1].split("/")[0] + "/"
        chosen = next((g for g in groups if any(library in lines[i] for i in range(g[0], g[1] + 1))), None)
        if chosen is None:
            chosen = next((g for g in reversed(groups)
                           if not any('"RIRavaRodidirov/' in lines[i] for i in range(g[0], g[1] + 1))
                           or library == "RIRavaRodidirov/"), groups[-1])
        first, last = chosen
        group = sorted(lines[first:last + 1] + [include])
        return lines[:first] + group + lines[last + 1:]
    anchor = next((i for i, line in enumerate(lines) if line.startswith("#include")), None)
    if anchor is not None:
        return lines[:anchor] + [include, ""] + lines[anchor:]
    anchor = next(i for i, line in enumerate(lines) if line.startswith("namespace") or line.startswith("class")
                  or line.startswith("struct") or line.startswith("template"))
    return lines[:anchor] + [include, ""] + lines[anchor:]


def rewrite_header(path, known):
    text = open(path, encoding="utf-8").read()
    lines = text.split("\n")
    blocks = forward_blocks(lines, known)
    if not blocks:
        return False
    includes = set()
    for first, last, found in reversed(blocks):
        left = {}
        for space, kind, name in found:
            if kind and name in known.get(space, {}):
                includes.add(forward_include(known[space][name][1]))
            else:
                left.setdefault(space, []).append(f"{kind} {name};" if kind else name)
        replacement = []
        for space, names in left.items():
            replacement += ([""] if replacement else []) + [f"namespace {space} {{", *names, f"}}  // namespace {space}"]
        after = last + 1
        if not replacement and after < len(lines) and not lines[after].strip() and first > 0 \
                and not lines[first - 1].strip():
            after += 1
        lines = lines[:first] + replacement + lines[after:]
    for include in sorted(includes):
        lines = add_include(lines, include)
    open(path, "w", encoding="utf-8").write("\n".join(lines))
    return True


def rewrite_headers(folders):
    known = all_declarations()
    listed = subprocess.run(["git", "ls-files", "--", *folders], cwd=ROOT, capture_output=True, text=True,
                            check=True).stdout.split()
    changed = 0
    for relative in listed:
        if relative.endswith(".h") and not relative.endswith("/Forward.h"):
            changed += rewrite_header(os.path.join(ROOT, relative), known)
    print(f"forward-headers: {changed} header(s) now include a Forward.h instead of declaring by hand")


def main():
    if "--headers" in sys.argv[1:]:
        return rewrite_headers([a for a in sys.argv[1:] if a != "--headers"] or HEADER_FOLDERS)
    for folder, namespace in LIBRARIES.items():
        spaces = declarations(folder, namespace)
        library = os.path.basename(folder)
        lines = [
            "#pragma once",
            f"// Declarations of every class and struct of {library}, for headers that",
            "// only name them. Written by scripts/forward-headers.py; run it again after",
            "// adding a class.",
        ]
        for space in sorted(spaces):
            lines += ["", f"namespace {space} {{", ""]
            lines += [f"{kind} {name};" for name, kind in sorted(spaces[space].items())]
            lines += ["", f"}}  // namespace {space}"]
        lines.append("")
        with open(os.path.join(ROOT, folder, "Forward.h"), "w", encoding="utf-8") as out:
            out.write("\n".join(lines))
        count = sum(len(names) for names in spaces.values())
        print(f"{folder}/Forward.h: {count} declarations")


if __name__ == "__main__":
    main()
