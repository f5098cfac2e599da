#!/usr/bin/env python3
"""Draws the preview window's printer image (src/forms/images/printer.png and its
double-size printer@2x.png) from a few shapes on a 24-unit grid, with 8x8 samples per
pixel for smooth edges. Only the standard library is used: run it again after changing
a shape and commit the images it writes."""

import os
import struct
import sys
import zlib

GRID = 24  # units across the image
SAMPLES = 8  # per pixel and axis

# (left, top, right, bottom, corner radius, RGBA), painted in order, in grid units.
SHAPES = [
    # the sheet waiting at the back
    (6.5, 2.0, 17.5, 10.0, 0.0, (120, 120, 130, 255)),
    (7.5, 3.0, 16.5, 10.0, 0.0, (255, 255, 255, 255)),
    # the body
    (2.0, 8.0, 22.0, 18.5, 2.0, (40, 48, 72, 255)),
    (3.0, 9.0, 21.0, 17.5, 1.2, (96, 110, 150, 255)),
    (3.0, 9.0, 21.0, 11.0, 1.0, (140, 152, 190, 255)),
    # the power light
    (17.5, 12.0, 19.5, 13.5, 0.5, (40, 200, 80, 255)),
    # the slot the page comes out of
    (5.0, 14.5, 19.0, 16.0, 0.0, (20, 24, 40, 255)),
    # the printed page
    (6.0, 15.0, 18.0, 22.5, 0.0, (120, 120, 130, 255)),
    (7.0, 15.0, 17.0, 21.5, 0.0, (255, 255, 255, 255)),
    (8.5, 17.0, 15.5, 17.8, 0.0, (0, 0, 128, 255)),
    (8.5, 19.0, 13.5, 19.8, 0.0, (0, 0, 128, 255)),
]


def inside(x, y, shape):
    left, top, right, bottom, radius, _ = shape
    if x < left or x > right or y < top or y > bottom:
        return False
    if radius <= 0:
        return True
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def render(size):
    scale = GRID / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter type: none
        for px in range(size):
            r = g = b = a = 0.0  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    sr = sg = sb = sa = 0.0
                    for shape in SHAPES:
                        if inside(x, y, shape):
                            cr, cg, cb, ca = (c / 255.0 for c in shape[5])
                            sr = cr * ca + sr * (1 - ca)
                            sg = cg * ca + sg * (1 - ca)
                            sb = cb * ca + sb * (1 - ca)
                            sa = ca + sa * (1 - ca)
                    r, g, b, a = r + sr, g + sg, b + sb, a + sa
            n = SAMPLES * SAMPLES
            r, g, b, a = r / n, g / n, b / n, a / n
            if a > 0:
                row += bytes([round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a * 255)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src", "forms", "images")
    for name, size in (("printer.png", 24), ("printer@2x.png", 48)):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(size, render(size)))


if __name__ == "__main__":
    main()
