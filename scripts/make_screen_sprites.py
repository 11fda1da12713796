#!/usr/bin/env python3
"""Writes the white interface sprites of the summary and result screens (tinted by their images)."""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "textures"
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, coverage):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            hits = sum(coverage(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                       for i in range(SAMPLES) for j in range(SAMPLES))
            rows += bytes((255, 255, 255, round(255 * hits / SAMPLES ** 2)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                     + chunk(b"IEND", b""))


def rounded(width, height, radius, margin=2):
    def inside(x, y):
        qx = abs(x - width / 2) - (width / 2 - margin - radius)
        qy = abs(y - height / 2) - (height / 2 - margin - radius)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= radius
    return inside


def wedge(size, degrees, margin=2):
    # A slice of the disc centred on straight up, as the wheel's items start.
    centre = size / 2
    def inside(x, y):
        dx, dy = x - centre, centre - y
        if math.hypot(dx, dy) > centre - margin:
            return False
        return abs(math.degrees(math.atan2(dx, dy))) <= degrees / 2
    return inside


def main():
    OUT.mkdir(exist_ok=True)
    write_png(OUT / "ScreenDisc.png", 128, 128, rounded(128, 128, 62))
    write_png(OUT / "ScreenPill.png", 256, 74, rounded(256, 74, 35))
    write_png(OUT / "ScreenPanel.png", 128, 128, rounded(128, 128, 20))
    write_png(OUT / "ScreenWedge.png", 256, 256, wedge(256, 60.6))


if __name__ == "__main__":
    main()
