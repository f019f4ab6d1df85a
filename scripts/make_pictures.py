#!/usr/bin/env python3
"""Draws the pictures moshu ships in data/ (covers, ...) with nothing but the standard
library, so that every picture of the data folder can be made again from this script.

    python3 scripts/make_pictures.py [DATA_FOLDER]
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    """Writes an RGB PNG; pixel(x, y) returns (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def smooth_noise(width, height, cell, seed):
    """Value noise: random values on a coarse grid, interpolated; returns f(x, y) in 0..1."""
    rnd = random.Random(seed)
    gw, gh = width // cell + 2, height // cell + 2
    grid = [[rnd.random() for _ in range(gw)] for _ in range(gh)]

    def f(x, y):
        gx, gy = x / cell, y / cell
        x0, y0 = int(gx), int(gy)
        tx, ty = gx - x0, gy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0][x0] * (1 - tx) + grid[y0][x0 + 1] * tx
        b = grid[y0 + 1][x0] * (1 - tx) + grid[y0 + 1][x0 + 1] * tx
        return a * (1 - ty) + b * ty

    return f


def indigo_cover(path):
    """An indigo-dyed paper cover with a white title slip (題簽) near its left edge."""
    w, h = 300, 400
    cloth = smooth_noise(w, h, 7, 1)
    fibres = smooth_noise(w, h, 2, 2)
    slip = (26, 24, 70, 250)  # left, top, right, bottom of the title slip

    def pixel(x, y):
        l, t, r, b = slip
        if l <= x <= r and t <= y <= b:
            edge = x in (l + 3, r - 3) or y in (t + 3, b - 3)
            v = 236 + int(10 * fibres(x, y))
            return (90, 90, 96) if edge else (v, v - 4, v - 14)
        shade = 0.8 + 0.25 * cloth(x, y) + 0.08 * fibres(x, y)
        return (int(38 * shade), int(52 * shade), int(92 * shade))

    write_png(path, w, h, pixel)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    os.makedirs(os.path.join(data, "covers"), exist_ok=True)
    indigo_cover(os.path.join(data, "covers", "藍布封面.png"))


if __name__ == "__main__":
    main()
