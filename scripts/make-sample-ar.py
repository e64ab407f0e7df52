#!/usr/bin/env python3
"""Writes the sample application's AR files: small glTF models, each zipped
the way the AR download service serves a model archive, and the printed
markers the camera finds them by. The output is the same on every run, so
the files in the tree can be checked against this script.

    python3 scripts/make-sample-ar.py [application folder]
"""

import base64
import json
import pathlib
import struct
import sys
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_FOLDER = ROOT / "resources/sample-app/apps/plexora_demo/field_service/ar"


def box_mesh(parts):
    """One mesh of axis-aligned boxes: (min corner, max corner) in metres."""
    positions, indices = [], []
    for (x0, y0, z0), (x1, y1, z1) in parts:
        base = len(positions)
        positions += [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        # Twelve triangles over the eight corners (index = 4x + 2y + z).
        for a, b, c in ((0, 1, 3), (0, 3, 2), (4, 6, 7), (4, 7, 5), (0, 4, 5), (0, 5, 1),
                        (2, 3, 7), (2, 7, 6), (0, 2, 6), (0, 6, 4), (1, 5, 7), (1, 7, 3)):
            indices += [base + a, base + b, base + c]
    return positions, indices


def gltf(name, parts, colour):
    positions, indices = box_mesh(parts)
    vertex_bytes = b"".join(struct.pack("<3f", *p) for p in positions)
    index_bytes = b"".join(struct.pack("<H", i) for i in indices)
    index_bytes += b"\0" * (-len(index_bytes) % 4)
    buffer = index_bytes + vertex_bytes
    lows = [min(p[k] for p in positions) for k in range(3)]
    highs = [max(p[k] for p in positions) for k in range(3)]
    document = {
        "asset": {"version": "2.0", "generator": "make-sample-ar.py"},
        "scene": 0,
        "scenes": [{"name": name, "nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 1}, "indices": 0, "material": 0}]}],
        "materials": [{"name": name + " paint",
                       "pbrMetallicRoughness": {"baseColorFactor": colour, "metallicFactor": 0.1}}],
        "buffers": [{"byteLength": len(buffer),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(buffer).decode()}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": len(indices) * 2, "target": 34963},
            {"buffer": 0, "byteOffset": len(index_bytes), "byteLength": len(vertex_bytes), "target": 34962},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5123, "count": len(indices), "type": "SCALAR"},
            {"bufferView": 1, "componentType": 5126, "count": len(positions), "type": "VEC3",
             "min": lows, "max": highs},
        ],
    }
    return json.dumps(document, indent=1, sort_keys=True).encode()


def write_zip(path, entries):
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)


def png(width, height, pixel):
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)  # 8-bit grey
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def marker(seed):
    """A 128-pixel printed marker: a black frame round a grid of cells."""
    def pixel(x, y):
        if x < 12 or y < 12 or x >= 116 or y >= 116:
            return 0
        if x < 20 or y < 20 or x >= 108 or y >= 108:
            return 255
        cell = ((x - 20) // 11, (y - 20) // 11)
        return 0 if (cell[0] * 7 + cell[1] * 3 + seed) % 5 < 2 else 255
    return png(128, 128, pixel)


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_FOLDER
    pump = [((-0.15, 0.0, -0.15), (0.15, 0.4, 0.15)), ((-0.05, 0.4, -0.05), (0.05, 0.55, 0.05)),
            ((0.15, 0.15, -0.04), (0.3, 0.23, 0.04))]
    valve = [((-0.2, 0.0, -0.05), (0.2, 0.1, 0.05)), ((-0.03, 0.1, -0.03), (0.03, 0.3, 0.03)),
             ((-0.12, 0.3, -0.02), (0.12, 0.33, 0.02))]
    write_zip(folder / "models/pump.zip", [("pump/pump.gltf", gltf("Pump", pump, [0.05, 0.4, 0.8, 1]))])
    write_zip(folder / "models/valve.zip", [("valve.gltf", gltf("Valve", valve, [0.85, 0.3, 0.1, 1]))])
    (folder / "markers").mkdir(parents=True, exist_ok=True)
    (folder / "markers/pump_marker.png").write_bytes(marker(1))
    (folder / "markers/valve_marker.png").write_bytes(marker(3))


if __name__ == "__main__":
    main()
