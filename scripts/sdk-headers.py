#!/usr/bin/env python3
"""Lists the headers an installed package carries: the SDK surface a host includes
(src/UISDK's own headers, the local backend's locator, and the platform stand-ins a host
shows and reads its screens with: window, run loop, clock, files, browser engine, the views
whose texts it reads and the navigation bar's item, whose title it reads) and every header of the tree they include, each as
"ROOT RELATIVE" (ROOT one of src, corelib, platform).

Usage: sdk-headers.py SOURCE_DIR
A quoted include is looked up under src/, corelib/ and platform/ in that order; one
found in none is a third-party or system header and is not carried."""
import pathlib
import re
import sys

ROOTS = ("src", "corelib", "platform")
HOSTING = (
    "Foundation/Clock.h", "Foundation/FileManager.h", "Foundation/RunLoop.h", "Foundation/Thread.h",
    "Dispatch/DispatchQueue.h", "UIKit/PlatformSettings.h", "UIKit/TextMeasurement.h",
    "UIKit/UIApplication.h", "UIKit/UIWindow.h", "UIKit/UINavigationController.h", "UIKit/UINavigationItem.h",
    "UIKit/UILabel.h",
    "UIKit/UIButton.h", "UIKit/UITextField.h", "UIKit/UITextView.h", "UIKit/UITableView.h",
    "WebKit/WebEngine.h", "WebKit/ChromiumWebEngine.h",
)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def surface(source):
    roots = [p for p in (source / "src" / "UISDK").glob("*.h")]
    roots.append(source / "corelib" / "RIRavaRodidirov" / "ServiceLocator.h")
    roots += [source / "platform" / name for name in HOSTING]
    return roots


def resolve(source, name):
    for root in ROOTS:
        path = source / root / name
        if path.is_file():
            return path
    return None


def closure(source):
    seen = {}
    pending = surface(source)
    while pending:
        path = pending.pop()
        key = path.resolve()
        if key in seen:
            continue
        seen[key] = path
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            found = resolve(source, name)
            if found is None:
                continue
            if found.name.startswith("TestDriver"):
                sys.exit(f"{path.relative_to(source)} includes the test driver, which is not installed")
            pending.append(found)
    out = []
    for path in seen.values():
        rel = path.resolve().relative_to(source.resolve())
        out.append((rel.parts[0], pathlib.PurePosixPath(*rel.parts[1:])))
    return sorted(out)


def main():
    source = pathlib.Path(sys.argv[1])
    for root, rel in closure(source):
        print(root, rel)


if __name__ == "__main__":
    main()
