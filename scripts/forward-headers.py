#!/usr/bin/env python3
"""Writes <Library>/Forward.h for the stand-in libraries: one declaration of
every class and struct a library defines at namespace level, so headers
forward-declare from one place. Run it after adding a class to one of them.
Usage: scripts/forward-headers.py
"""
import os
import re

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


def main():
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
