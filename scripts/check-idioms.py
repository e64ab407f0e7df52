#!/usr/bin/env python3
"""Checks four habits CONTRIBUTING rules out, beside the include rules of check-tiers.py.

- A lambda that opens by locking a weak pointer and returning when it is gone
  (`auto self = weak.lock(); if (!self) return;`), or whose whole body is
  `if (auto self = weak.lock()) …` with no `else`: bind it with Base::weakCallback.
- A header that declares a stand-in library's classes in a hand-written
  `namespace UIKit { class … }` block: include the library's Forward.h
  (`scripts/forward-headers.py --headers` rewrites such blocks).
- An object casting itself to its own class or interface (`dynamic_cast<T&>(*this)`,
  `dynamic_cast<T*>(this)`, `std::dynamic_pointer_cast<T>(shared_from_this())` and its kin):
  name the type instead (weakAs<T>() / sharedAs<T>(), a mixin naming its screen, a typed member).
  A cast to `void*` (the whole object's address) is not one.
- A throwing read of nlohmann's JSON (`value(key, default)`, `get<T>()`, `at(key)`) in a file of
  corelib/ or src/ that includes the full <nlohmann/json.hpp>: documents from outside are read
  through RIRavaRodidirov/JSONReading.h, whose reads check each member's type and name the member
  that cannot be read. (`at(` with a number, a row's column, is not one.)

Prints each one with its file, line and rule, and exits non-zero when there is
one. scripts/check-idioms.allow lists the files not converted yet, with how
many findings each holds; a file may hold no more than its entry says, and a
file that holds fewer is named so that its entry is lowered: the list only shrinks.
With --count it prints only the totals over the whole tree, the list ignored.
Usage: scripts/check-idioms.py [--count] [repository root]
"""
import os
import re
import runpy
import subprocess
import sys
import types

FOLDERS = ["src", "corelib", "platform", "tests", "examples", "bench", "fuzz"]
# The one place that locks by hand on purpose.
EXEMPT = {"platform/Base/WeakCallback.h"}
# `weak.lock()`, or a cast of it (`std::dynamic_pointer_cast<T>(weak.lock())`).
LOCKED = r"(?:std::(?:dynamic|static)_pointer_cast<[\w:]+>\(\s*(\w+)\.lock\(\)\s*\)|(\w+)\.lock\(\))"
LOCK = re.compile(r"auto\s+(\w+)\s*=\s*" + LOCKED + r";")
LOCK_IN_IF = re.compile(r"if\s*\(\s*auto\s+(\w+)\s*=\s*" + LOCKED + r"\s*\)")
# The end of a lambda's introducer: captures, parameters, specifiers; the body's brace follows.
LAMBDA_INTRODUCER = re.compile(r"\]\s*(\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\))?\s*(mutable\s*)?(noexcept\s*)?"
                               r"(->\s*[\w:<>, ]+?\s*)?$")
SPACE = re.compile(r"(\s|//[^\n]*|/\*.*?\*/)*", re.S)
# A cast of the object itself: `this`, `*this`, or the object's own shared or weak pointer.
OWN_POINTER = r"(?:this->)?(?:shared_from_this\(\)|weak_from_this\(\)\.lock\(\)|sharedController\(\)|sharedView\(\)|" \
              r"weakController\(\)\.lock\(\)|weakView\(\)\.lock\(\))"
SELF_CAST = re.compile(r"\bdynamic_cast<(?!\s*(?:const\s+)?void\s*\*)[^;()]*?>\s*\(\s*\*?\s*this\s*\)|"
                       r"\bdynamic_pointer_cast<[^;()]*?>\s*\(\s*" + OWN_POINTER + r"\s*\)")


def skip_space(text, index):
    return SPACE.match(text, index).end()


def closing(text, index):
    """The index of the bracket closing the one at index; strings, characters and comments skipped."""
    pairs = {"{": "}", "(": ")", "[": "]"}
    stack = []
    while index < len(text):
        character = text[index]
        if character in "\"'":
            index += 1
            while index < len(text) and text[index] != character:
                index += 2 if text[index] == "\\" else 1
        elif text.startswith("//", index):
            index = text.find("\n", index)
            if index < 0:
                return -1
        elif text.startswith("/*", index):
            index = text.find("*/", index) + 1
        elif character in pairs:
            stack.append(pairs[character])
        elif character in ")]}":
            if not stack or stack.pop() != character:
                return -1
            if not stack:
                return index
        index += 1
    return -1


def opening_brace_before(text, index):
    """The index of the `{` that the code at index follows directly (comments skipped), or -1."""
    before = re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), text[max(0, index - 2000):index])
    stripped = before.rstrip()
    return index - len(before) + len(stripped) - 1 if stripped.endswith("{") else -1


def is_lambda_body(text, brace):
    return bool(LAMBDA_INTRODUCER.search(text[max(0, brace - 600):brace].rstrip()))


def statement_end(text, index):
    """The index just past the statement starting at index (a block or up to its `;`)."""
    index = skip_space(text, index)
    if text[index] == "{":
        return closing(text, index) + 1
    if text.startswith("if", index) and re.match(r"if\s*\(", text[index:]):
        condition = text.index("(", index)
        end = statement_end(text, closing(text, condition) + 1)
        after = skip_space(text, end)
        if re.match(r"else\b", text[after:]):
            return statement_end(text, after + 4)
        return end
    depth = 0
    while index < len(text):
        character = text[index]
        if character in "([{":
            end = closing(text, index)
            if end < 0:
                return len(text)
            index = end
        elif character == ";" and depth == 0:
            return index + 1
        elif character in "\"'":
            quote, index = character, index + 1
            while index < len(text) and text[index] != quote:
                index += 2 if text[index] == "\\" else 1
        index += 1
    return len(text)


def weak_lambdas(text):
    """Lambdas that open by locking a weak pointer by hand: [(offset of the lock, shape)].
    'lock' opens with `auto x = weak.lock();` and returns when it is null; 'if' is one
    `if (auto x = weak.lock())` statement without an `else` that is the whole body (with one,
    the lambda does something once the object is gone, which a weak callback does not)."""
    found = []
    for match in LOCK.finditer(text):
        brace = opening_brace_before(text, match.start())
        if brace < 0 or not is_lambda_body(text, brace):
            continue
        names, index = [match.group(1)], match.end()
        while True:
            index = skip_space(text, index)
            more = LOCK.match(text, index)
            if not more:
                break
            names.append(more.group(1))
            index = more.end()
        guard = re.compile(r"if\s*\(\s*!\s*(%s)\b[^;{]*\)\s*return\s*;" % "|".join(names))
        if guard.match(text, index):
            found.append((match.start(), "lock"))
    for match in LOCK_IN_IF.finditer(text):
        brace = opening_brace_before(text, match.start())
        if brace < 0 or not is_lambda_body(text, brace):
            continue
        end = closing(text, brace)
        statement = statement_end(text, match.start())
        condition = text.index("(", match.start())
        otherwise = statement_end(text, closing(text, condition) + 1) != statement
        if end > 0 and skip_space(text, statement) == end and not otherwise:
            found.append((match.start(), "if"))
    return sorted(found)


def self_casts(text):
    """Offsets of the casts of an object to itself, comments left out."""
    code = re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return [match.start() for match in SELF_CAST.finditer(code)]


# The one reader allowed to use nlohmann's throwing reads, having checked first.
JSON_READER = "corelib/RIRavaRodidirov/JSONReading.cpp"
JSON_FOLDERS = ("corelib/", "src/")
JSON_INCLUDE = re.compile(r'#include\s*<nlohmann/json\.hpp>')
THROWING_READ = re.compile(r"(?:\.|->)\s*(?:value\(\s*[^\s)]|get\s*<|at\(\s*(?![0-9]+\s*\)))")


def throwing_json_reads(relative, text):
    """Offsets of nlohmann's throwing reads in a file that parses JSON, comments and strings left out."""
    if relative == JSON_READER or not relative.startswith(JSON_FOLDERS) or not JSON_INCLUDE.search(text):
        return []
    code = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"',
                  lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return [match.start() for match in THROWING_READ.finditer(code)]


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def load_forward_headers(root):
    # The script's name holds a hyphen, so it is run as a file, not imported.
    path = os.path.join(root, "scripts", "forward-headers.py")
    return types.SimpleNamespace(**runpy.run_path(path))


def read_allowed(path):
    allowed = {}
    if os.path.isfile(path):
        for line in open(path, encoding="utf-8"):
            line = line.split("#", 1)[0].split()
            if line:
                allowed[line[0]] = int(line[1])
    return allowed


def main():
    arguments = [a for a in sys.argv[1:] if a != "--count"]
    counting = len(arguments) != len(sys.argv) - 1
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), ".."))
    forward = load_forward_headers(root)
    known = forward.all_declarations()
    allowed = read_allowed(os.path.join(root, "scripts", "check-idioms.allow"))
    listed = subprocess.run(["git", "ls-files", "--", *FOLDERS], cwd=root, capture_output=True, text=True,
                            check=True).stdout.split()
    failures, notes, lambdas, blocks, casts, json_reads = [], [], 0, 0, 0, 0
    for relative in listed:
        if not relative.endswith((".h", ".cpp")):
            continue
        path = os.path.join(root, relative)
        if not os.path.isfile(path):
            continue
        text = open(path, encoding="utf-8", errors="replace").read()
        lines = text.split("\n")
        found = [] if relative in EXEMPT else [
            f"{relative}:{line_of(text, offset)}: a lambda locks a weak pointer and returns by hand; bind it "
            "with Base::weakCallback (platform/Base/WeakCallback.h)" for offset, _ in weak_lambdas(text)]
        lambdas += len(found)
        own = [f"{relative}:{line_of(text, offset)}: casts itself to its own class or interface; name the type "
               "(weakAs/sharedAs, a mixin naming its screen, a typed member)" for offset in self_casts(text)]
        casts += len(own)
        found += own
        reads = [f"{relative}:{line_of(text, offset)}: reads JSON with nlohmann's throwing value/get/at; read "
                 "outside documents through RIRavaRodidirov/JSONReading.h" for offset in throwing_json_reads(relative, text)]
        json_reads += len(reads)
        found += reads
        if relative.endswith(".h") and not relative.endswith("/Forward.h"):
            for first, _, declared in forward.forward_blocks(lines, known):
                blocks += 1
                names = ", ".join(name for space, kind, name in declared if kind and name in known.get(space, {}))
                found.append(f"{relative}:{first + 1}: declares {names} by hand; include the library's "
                             "Forward.h (scripts/forward-headers.py --headers)")
        allowance = allowed.get(relative, 0)
        if len(found) > allowance:
            failures += found + ([f"{relative}: {len(found)} findings, {allowance} allowed by "
                                  "scripts/check-idioms.allow"] if allowance else [])
        elif len(found) < allowance:
            notes.append(f"{relative}: {len(found)} findings, {allowance} allowed; lower its entry in "
                         "scripts/check-idioms.allow")
    if counting:
        print(f"hand-locked weak lambdas: {lambdas}")
        print(f"hand-written forward blocks: {blocks}")
        print(f"self-casts: {casts}")
        print(f"throwing JSON reads: {json_reads}")
        return 0
    for line in failures + notes:
        print(line)
    if failures:
        print(f"check-idioms: {len(failures)} finding(s); the rules are in CONTRIBUTING.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
