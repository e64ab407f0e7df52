#!/usr/bin/python3
"""Builds the framework's own icon fonts and their glyph tables.

Writes five small TrueType fonts into resources/bundle (kq-app-brand-icons,
kq-pb-fonticons, kqlive-outline as "nucleo-outline", kqlive-solid as
"nucleo-solid", icomoon) and the glyph tables App_Icon_File.strings,
Outline_Icon_File.strings and Solid_Icon_File.strings that name their
glyphs. Glyphs are simple geometric outlines; every run gives the same bytes.

Run with Debian's python3 (python3-fonttools):
    /usr/bin/python3 scripts/fonts/make_icon_fonts.py
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UPM = 1000
ASCENT = 850
DESCENT = -150
# A fixed creation time keeps the files byte-for-byte reproducible.
FIXED_TIME = 0x5F000000 + 2082844800  # seconds since 1904

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "bundle")


def polygon(pen, points):
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def regular(cx, cy, r, n, rotation=0.0, clockwise=True):
    pts = []
    for i in range(n):
        a = rotation + 2 * math.pi * i / n
        pts.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    # TrueType fills clockwise outer contours.
    return list(reversed(pts)) if clockwise else pts


def star(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + math.pi * i / n
        pts.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    return list(reversed(pts))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def rect_hole(x0, y0, x1, y1):
    return list(reversed(rect(x0, y0, x1, y1)))


def clockwise(points):
    """The outline turned clockwise (a filled contour), whichever way it was written."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return list(reversed(points)) if area > 0 else points


def arc(cx, cy, rx, ry, start, end, steps=24):
    return [(round(cx + rx * math.cos(start + (end - start) * i / steps)),
             round(cy + ry * math.sin(start + (end - start) * i / steps))) for i in range(steps + 1)]


def bell(pen):
    polygon(pen, clockwise([(100, 130), (100, 220), (200, 280)] + arc(500, 330, 300, 400, math.pi, 0)
                           + [(800, 280), (900, 220), (900, 130)]))
    polygon(pen, regular(500, 40, 75, 24))


def person(pen):
    polygon(pen, regular(500, 610, 190, 48))
    polygon(pen, clockwise(arc(500, 0, 370, 380, math.pi, 0)))


def document(pen):
    polygon(pen, clockwise([(150, 0), (150, 800), (600, 800), (850, 550), (850, 0)]))
    for y in (140, 280, 420):
        polygon(pen, rect_hole(260, y, 740, y + 60))


def cog(pen):
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.pi * 2 * i / (teeth * 4)
        r = 420 if i % 4 in (1, 2) else 320
        pts.append((round(500 + r * math.cos(a)), round(400 + r * math.sin(a))))
    polygon(pen, clockwise(pts))
    polygon(pen, regular(500, 400, 140, 32, clockwise=False))


def pencil(pen):
    polygon(pen, clockwise([(120, 40), (160, 220), (700, 760), (840, 620), (300, 80)]))


def megaphone(pen):
    polygon(pen, clockwise([(120, 280), (120, 520), (320, 520), (840, 780), (840, 20), (320, 280)]))
    polygon(pen, clockwise([(180, 280), (230, 40), (340, 40), (320, 280)]))


SHAPES = {
    "tick": lambda pen, outline: polygon(pen, clockwise([(80, 400), (200, 520), (380, 340), (800, 760),
                                                         (920, 640), (380, 100)])),
    "bell": lambda pen, outline: bell(pen),
    "person": lambda pen, outline: person(pen),
    "document": lambda pen, outline: document(pen),
    "megaphone": lambda pen, outline: megaphone(pen),
    "cog": lambda pen, outline: cog(pen),
    "dots": lambda pen, outline: [polygon(pen, regular(x, 400, 110, 32)) for x in (170, 500, 830)],
    "pencil": lambda pen, outline: pencil(pen),
    "square": lambda pen, outline: (polygon(pen, rect(100, 0, 900, 800)),
                                    outline and polygon(pen, rect_hole(220, 120, 780, 680))),
    "circle": lambda pen, outline: (polygon(pen, regular(500, 400, 400, 48)),
                                    outline and polygon(pen, regular(500, 400, 290, 48, clockwise=False))),
    "triangle": lambda pen, outline: (polygon(pen, [(100, 0), (500, 800), (900, 0)]),
                                      outline and polygon(pen, [(290, 110), (710, 110), (500, 560)])),
    "diamond": lambda pen, outline: (polygon(pen, [(500, 0), (100, 400), (500, 800), (900, 400)]),
                                     outline and polygon(pen, [(500, 150), (750, 400), (500, 650), (250, 400)])),
    "hexagon": lambda pen, outline: (polygon(pen, regular(500, 400, 420, 6)),
                                     outline and polygon(pen, regular(500, 400, 300, 6, clockwise=False))),
    "star": lambda pen, outline: polygon(pen, star(500, 400, 430, 180)),
    "bars": lambda pen, outline: (polygon(pen, rect(100, 0, 900, 160)), polygon(pen, rect(100, 320, 900, 480)),
                                  polygon(pen, rect(100, 640, 900, 800))),
    "plus": lambda pen, outline: (polygon(pen, rect(420, 0, 580, 800)), polygon(pen, rect(100, 320, 420, 480)),
                                  polygon(pen, rect(580, 320, 900, 480))),
    "columns": lambda pen, outline: (polygon(pen, rect(100, 0, 300, 800)), polygon(pen, rect(400, 0, 600, 560)),
                                     polygon(pen, rect(700, 0, 900, 320))),
    "ring": lambda pen, outline: (polygon(pen, regular(500, 400, 420, 48)),
                                  polygon(pen, regular(500, 400, 340 if outline else 200, 48, clockwise=False))),
}

# Glyph names as the platform's icon pickers name them, with a shape each.
TABLES = {
    "outline": [
        ("ui-1-database", "hexagon"), ("ui-1-home", "square"), ("ui-1-calendar", "columns"),
        ("ui-1-settings", "ring"), ("ui-1-bell", "triangle"), ("ui-1-star", "star"),
        ("ui-2-menu", "bars"), ("ui-2-add", "plus"), ("ui-2-chart", "columns"),
        ("business-briefcase", "square"), ("business-chart-pie", "circle"), ("users-user", "circle"),
        ("files-document", "square"), ("location-pin", "diamond"), ("shopping-cart", "triangle"),
        ("travel-world", "ring"), ("files-list", "bars"), ("ui-1-edit", "pencil"),
        ("ui-1-calendar-57", "columns"), ("business-chart-bar-32", "columns"),
    ],
    "app": [
        ("app-crm", "hexagon"), ("app-inventory", "columns"), ("app-recruit", "circle"),
        ("app-projects", "bars"), ("app-field-service", "diamond"), ("app-expense", "square"),
        ("app-helpdesk", "ring"), ("app-events", "star"),
    ],
    "pb": [
        ("pb-form", "square"), ("pb-report", "bars"), ("pb-page", "columns"), ("pb-calendar", "plus"),
        ("pb-kanban", "columns"), ("pb-map", "diamond"),
    ],
    "icomoon": [
        ("icon-more", "dots"), ("icon-close", "plus"), ("icon-settings", "cog"), ("icon-sort", "bars"),
        ("icon-search", "ring"), ("icon-circle", "circle"),
    ],
}

# Glyphs placed at code points of their own, after a font's run: the
# notification list's category icons (announcement, assignment, approval, new
# feature, added or updated record, reminder).
PLACED = {
    "icomoon": [
        ("icon-announcement", "megaphone", 0xE9B4), ("icon-assigned", "person", 0xE9B5),
        ("icon-approval", "tick", 0xE9B6), ("icon-new-feature", "star", 0xE9B7),
        ("icon-record", "document", 0xE9B8), ("icon-reminder", "bell", 0xE9B9),
    ],
}

# Glyphs at code points of their own that no table names, where the screens
# look when a name is unknown: the outline fonts' database glyph again, and the
# application glyph of the launcher.
UNLISTED = {
    "outline": [("uniEDBA", "hexagon", 0xEDBA)],
    "app": [("uniE900", "hexagon", 0xE900)],
}

FONTS = [
    # file, family, table key, glyph table file (None: no table), first code point, outline
    ("kq-app-brand-icons.ttf", "kq-app-brand-icons", "app", "App_Icon_File", 0xE100, False),
    ("kq-pb-fonticons.ttf", "kq-pb-fonticons", "pb", None, 0xE200, False),
    ("kqlive-outline.ttf", "nucleo-outline", "outline", "Outline_Icon_File", 0xEA01, True),
    ("kqlive-solid.ttf", "nucleo-solid", "outline", "Solid_Icon_File", 0xEA01, False),
    ("icomoon.ttf", "icomoon", "icomoon", None, 0xE900, False),
]


def build_font(path, family, glyphs, outline):
    names = [".notdef", "space"] + [g for g, _, _ in glyphs]
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(names)
    cmap = {0x20: "space"}
    for name, _, code in glyphs:
        cmap[code] = name
    fb.setupCharacterMap(cmap)

    outlines = {}
    pen = TTGlyphPen(None)
    polygon(pen, rect(100, 0, 900, 800))
    polygon(pen, rect_hole(200, 100, 800, 700))
    outlines[".notdef"] = pen.glyph()
    outlines["space"] = TTGlyphPen(None).glyph()
    for name, shape, _ in glyphs:
        pen = TTGlyphPen(None)
        SHAPES[shape](pen, outline)
        outlines[name] = pen.glyph()
    fb.setupGlyf(outlines)
    metrics = {name: (UPM if name != "space" else 500, 0) for name in names}
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family + "-Regular",
        "fullName": family,
        "psName": family,
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT, usWinDescent=-DESCENT)
    fb.setupPost()
    fb.updateHead(created=FIXED_TIME, modified=FIXED_TIME)
    fb.font["head"].checkSumAdjustment = 0
    fb.save(path)


def write_table(path, glyphs):
    lines = ["/* Icon name to the glyph's code point, as hexadecimal text. */"]
    for name, _, code in glyphs:
        lines.append('"%s" = "%x";' % (name, code))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else ROOT)
    os.makedirs(root, exist_ok=True)
    for file_name, family, key, table, first, outline in FONTS:
        glyphs = [(name, shape, first + i) for i, (name, shape) in enumerate(TABLES[key])] + PLACED.get(key, [])
        build_font(os.path.join(root, file_name), family, glyphs + UNLISTED.get(key, []), outline)
        if table:
            write_table(os.path.join(root, table + ".strings"), glyphs)
    print("icon fonts written to", root)


if __name__ == "__main__":
    main()
