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


def fish_tail(path, kind):
    """A fish tail (魚尾) 140 × 110: a bar, the swallow-tail and the chevron below it, opening
    downwards; "black" solid, "white" in outline, "flower" with a petal pattern."""
    w, h = 140, 110
    ink, paper = (0, 0, 0), (255, 255, 255)

    def shape(x, y):
        if y < 12:
            return "bar"
        centre = abs(x - w / 2) / (w / 2)  # 0 at the middle, 1 at the edges
        top = 35
        bottom = 90 - 45 * (1 - centre)  # the fork: high in the middle, low at the edges
        if top <= y <= bottom:
            return "tail"
        c_top = 100 - 35 * (1 - centre)
        if c_top <= y <= c_top + 10:
            return "chevron"
        return None

    def pixel(x, y):
        part = shape(x, y)
        if part is None:
            return paper
        if kind == "white" and part == "tail":
            near = any(shape(x + dx, y + dy) != part for dx in (-3, 0, 3) for dy in (-3, 0, 3))
            return ink if near else paper
        if kind == "flower" and part == "tail":
            petal = (math.sin(x * 0.45) * math.sin(y * 0.45)) > 0.55
            return paper if petal else ink
        return ink

    write_png(path, w, h, pixel)


def paper_ground(path, base, spots, seed):
    """Paper (地紙) 300 × 200 for a double page: a tone with soft fibres and, for old paper,
    foxing spots."""
    w, h = 300, 200
    tone = smooth_noise(w, h, 25, seed)
    fibre = smooth_noise(w, h, 3, seed + 1)
    rnd = random.Random(seed + 2)
    marks = [(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(2, 7)) for _ in range(spots)]

    def pixel(x, y):
        k = 0.94 + 0.05 * tone(x, y) + 0.03 * fibre(x, y)
        for mx, my, r in marks:
            d = math.hypot(x - mx, y - my)
            if d < r:
                k -= 0.10 * (1 - d / r)
        return tuple(max(0, min(255, int(c * k))) for c in base)

    write_png(path, w, h, pixel)


def double_border(path):
    """A border picture (邊框) 300 × 200: a thick outer and a thin inner rule, white inside
    (drawn with AND, the white leaves the page beneath)."""
    w, h = 300, 200

    def pixel(x, y):
        d = min(x, y, w - 1 - x, h - 1 - y)
        return (0, 0, 0) if d < 3 or 5 <= d < 6 else (255, 255, 255)

    write_png(path, w, h, pixel)


# Seal-script characters as straight strokes on a unit square: (x0, y0, x1, y1) of each
# stroke's centre line; the seal cuts them with a uniform width, as a carver of small seals does.
SEAL_STROKES = {
    "中": [(0.5, 0.0, 0.5, 1.0), (0.12, 0.28, 0.88, 0.28), (0.12, 0.72, 0.88, 0.72),
           (0.12, 0.28, 0.12, 0.72), (0.88, 0.28, 0.88, 0.72)],
    "正": [(0.08, 0.06, 0.92, 0.06), (0.5, 0.06, 0.5, 0.94), (0.5, 0.46, 0.84, 0.46),
           (0.18, 0.40, 0.18, 0.94), (0.06, 0.94, 0.94, 0.94)],
    "己": [(0.12, 0.08, 0.86, 0.08), (0.86, 0.08, 0.86, 0.48), (0.14, 0.48, 0.86, 0.48),
           (0.14, 0.48, 0.14, 0.92), (0.14, 0.92, 0.90, 0.92), (0.90, 0.74, 0.90, 0.92)],
}


def seal(path, chars, columns, cell, carved_in):
    """A seal impression: the characters read down the columns from the right; carved_in
    (白文) leaves the strokes white in a red ground, else (朱文) red strokes in a red rim.
    The white parts show the page through when the seal is stamped with AND."""
    rows = (len(chars) + columns - 1) // columns
    margin, rim = cell // 6, max(3, cell // 14)
    w, h = columns * cell + 2 * margin, rows * cell + 2 * margin
    stroke = max(3, cell // 9)
    wear = smooth_noise(w, h, 5, len(chars) * 7 + columns)
    grain = smooth_noise(w, h, 2, len(chars) * 11)
    boxes = []  # every stroke as a rectangle in pixels
    for i, ch in enumerate(chars):
        col, row = i // rows, i % rows
        left = w - margin - (col + 1) * cell + stroke
        top = margin + row * cell + stroke
        size = cell - 2 * stroke
        for x0, y0, x1, y1 in SEAL_STROKES[ch]:
            ax, ay = left + x0 * size, top + y0 * size
            bx, by = left + x1 * size, top + y1 * size
            boxes.append((min(ax, bx) - stroke / 2, min(ay, by) - stroke / 2,
                          max(ax, bx) + stroke / 2, max(ay, by) + stroke / 2))

    def pixel(x, y):
        on_stroke = any(l <= x <= r and t <= y <= b for l, t, r, b in boxes)
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if carved_in:
            inked = not on_stroke
        else:
            inked = on_stroke or rim <= edge < 2 * rim
            if edge < rim:
                inked = False
        # Worn stone and uneven paste: a few flecks of paper show through the ink.
        if inked and wear(x, y) * 0.7 + grain(x, y) * 0.3 > 0.80:
            inked = False
        if not inked:
            return (255, 255, 255)
        k = 0.9 + 0.1 * grain(x, y)
        return (int(200 * k), int(34 * k), int(28 * k))

    write_png(path, w, h, pixel)


def ink_landscape(path):
    """A monochrome landscape (山水) 360 × 240 in ink wash: three ranges of hills, paler with
    distance, mist between them and a river in front."""
    w, h = 360, 240
    ranges = [(0.42, 60, 0.22, 3), (0.58, 45, 0.45, 4), (0.76, 35, 0.78, 5)]  # base, relief, ink, seed
    ridges = []
    for base, relief, ink, seed in ranges:
        rnd = random.Random(seed)
        knots = [rnd.random() for _ in range(12)]
        fine = smooth_noise(w, 4, 9, seed + 40)

        def ridge(x, base=base, relief=relief, knots=knots, fine=fine):
            t = x / w * (len(knots) - 3)
            i, f = int(t), t - int(t)
            f = f * f * (3 - 2 * f)
            v = knots[i] * (1 - f) + knots[i + 1] * f
            return base * h - relief * v - 10 * fine(x, 1)

        ridges.append((ridge, ink))
    paper = smooth_noise(w, h, 4, 99)
    brush = smooth_noise(w, h, 6, 98)
    ripples = random.Random(97)
    strokes = [(ripples.uniform(0, w), ripples.uniform(0.88 * h, h - 3), ripples.uniform(8, 30))
               for _ in range(18)]

    def pixel(x, y):
        tone = 0.0
        for ridge, ink in ridges:
            top = ridge(x)
            if y >= top:
                depth = min(1.0, (y - top) / 40.0)  # darker at the ridge, washing out below
                tone = ink * (1.0 - 0.6 * depth) * (0.8 + 0.4 * brush(x, y))
        if y > 0.86 * h:  # the river: a pale wash with a few short ripples
            tone = 0.05
            for sx, sy, length in strokes:
                if abs(y - sy) < 1.0 and sx <= x <= sx + length:
                    tone = 0.45
        v = int(248 - 230 * tone - 6 * paper(x, y))
        return (v, v - 2, v - 8)

    write_png(path, w, h, pixel)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    os.makedirs(os.path.join(data, "covers"), exist_ok=True)
    indigo_cover(os.path.join(data, "covers", "藍布封面.png"))
    os.makedirs(os.path.join(data, "fishes"), exist_ok=True)
    for name, kind in (("黑魚尾", "black"), ("白魚尾", "white"), ("花魚尾", "flower")):
        fish_tail(os.path.join(data, "fishes", name + ".png"), kind)
    os.makedirs(os.path.join(data, "grounds"), exist_ok=True)
    paper_ground(os.path.join(data, "grounds", "竹紙.png"), (244, 236, 214), 0, 10)
    paper_ground(os.path.join(data, "grounds", "舊紙.png"), (226, 206, 166), 14, 20)
    os.makedirs(os.path.join(data, "borders"), exist_ok=True)
    double_border(os.path.join(data, "borders", "文武邊.png"))
    os.makedirs(os.path.join(data, "pics"), exist_ok=True)
    seal(os.path.join(data, "pics", "中正印.png"), "中正", 1, 72, carved_in=False)
    seal(os.path.join(data, "pics", "正己印.png"), "正己", 2, 64, carved_in=True)
    ink_landscape(os.path.join(data, "pics", "山水.png"))


if __name__ == "__main__":
    main()
