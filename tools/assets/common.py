#!/usr/bin/python3
"""Shared helpers for the Orbivane asset generators.

Everything here is deterministic: no clocks, no unseeded randomness, and PNG
files are written without any metadata chunks, so running a generator twice
produces byte-identical files.
"""

import os
import zlib
import struct

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = os.path.join(ROOT, "tools", "assets")

# The game's 16 base colours. Index -> (r, g, b).
PALETTE = [
    (0, 0, 0),        # 0 black
    (255, 255, 255),  # 1 white
    (146, 74, 64),    # 2 red (race 1)
    (132, 197, 204),  # 3 cyan
    (147, 87, 182),   # 4 purple (race 4)
    (114, 177, 75),   # 5 green (race 2)
    (72, 58, 170),    # 6 blue
    (213, 223, 124),  # 7 yellow (race 5)
    (153, 105, 45),   # 8 orange (race 6)
    (103, 82, 0),     # 9 brown
    (193, 129, 120),  # 10 light red
    (96, 96, 96),     # 11 dark grey
    (138, 138, 138),  # 12 grey (nobody, rebels)
    (179, 236, 145),  # 13 light green
    (134, 122, 222),  # 14 light blue (race 3)
    (179, 179, 179),  # 15 light grey
]

# Race id -> palette index of its colour. 0 is "nobody", 7 the rebels.
RACE_COLOUR = {0: 12, 1: 2, 2: 5, 3: 14, 4: 4, 5: 7, 6: 8, 7: 12}


def rgba(c, a=255):
    """Palette index or (r, g, b[, a]) tuple -> (r, g, b, a)."""
    if isinstance(c, int):
        r, g, b = PALETTE[c]
        return (r, g, b, a)
    if len(c) == 4:
        return tuple(c)
    return (c[0], c[1], c[2], a)


class Canvas:
    """An RGBA pixel canvas backed by a numpy array (height, width, 4)."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.px = np.zeros((h, w, 4), dtype=np.uint8)

    # -- basic pixels -------------------------------------------------------
    def set(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y, x] = rgba(c, a)

    def get(self, x, y):
        return tuple(int(v) for v in self.px[y, x])

    def alpha(self, x, y):
        return int(self.px[y, x, 3])

    def clear(self, x, y, w, h):
        self.px[max(0, y):max(0, y + h), max(0, x):max(0, x + w)] = 0

    def rect(self, x, y, w, h, c, a=255):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 > x0 and y1 > y0:
            self.px[y0:y1, x0:x1] = rgba(c, a)

    def frame(self, x, y, w, h, c, a=255):
        self.rect(x, y, w, 1, c, a)
        self.rect(x, y + h - 1, w, 1, c, a)
        self.rect(x, y, 1, h, c, a)
        self.rect(x + w - 1, y, 1, h, c, a)

    def hline(self, x, y, w, c, a=255):
        self.rect(x, y, w, 1, c, a)

    def vline(self, x, y, h, c, a=255):
        self.rect(x, y, 1, h, c, a)

    def bevel(self, x, y, w, h, light, dark):
        """One-pixel bevel: light top/left, dark bottom/right."""
        self.hline(x, y, w - 1, light)
        self.vline(x, y, h - 1, light)
        self.hline(x + 1, y + h - 1, w - 1, dark)
        self.vline(x + w - 1, y + 1, h - 1, dark)

    def grid(self, x, y, rows, colours, mirror=False):
        """Draw a text grid. rows: list of strings; colours: char -> colour.
        '.' and ' ' are transparent (left untouched)."""
        for j, row in enumerate(rows):
            if mirror:
                row = row[::-1]
            for i, ch in enumerate(row):
                if ch in ". ":
                    continue
                c = colours[ch]
                if c is None:
                    self.set(x + i, y + j, (0, 0, 0, 0))
                else:
                    self.set(x + i, y + j, c)

    def blit(self, other, x, y, sx=0, sy=0, w=None, h=None, over=True):
        """Copy (or alpha-over when over=True, hard alpha only) a canvas."""
        w = other.w - sx if w is None else w
        h = other.h - sy if h is None else h
        for j in range(h):
            ty = y + j
            if not 0 <= ty < self.h:
                continue
            for i in range(w):
                tx = x + i
                if not 0 <= tx < self.w:
                    continue
                p = other.px[sy + j, sx + i]
                if over and p[3] == 0:
                    continue
                self.px[ty, tx] = p

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = self.px.copy()
        return c

    def mirrored(self):
        c = Canvas(self.w, self.h)
        c.px = self.px[:, ::-1].copy()
        return c

    def save(self, path):
        save_png(self.px, path)


def save_png(px, path):
    """Write an RGBA numpy array as a PNG: IHDR, one IDAT, IEND, nothing else.
    Written by hand (zlib level 9) so no library adds time stamps or text."""
    h, w = px.shape[0], px.shape[1]
    raw = bytearray()
    data = np.ascontiguousarray(px, dtype=np.uint8)
    for y in range(h):
        raw.append(0)  # filter: none
        raw.extend(data[y].tobytes())

    def chunk(kind, payload):
        out = struct.pack(">I", len(payload)) + kind + payload
        return out + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    blob = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + \
        chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(blob)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# -- glyph files --------------------------------------------------------------

def parse_glyph_file(path):
    """Read a glyph source file.

    Format: a header line "[X]" (the character itself) or "[U+XXXX]",
    optionally followed by "adv=N". Then the rows of the glyph, top to bottom,
    '#' lit and '.' unlit. One line made only of '-' marks the baseline: rows
    above it stand on the baseline, rows below it descend. Lines starting with
    ';' are comments. Returns {codepoint: {"rows", "above", "adv"}}."""
    import re
    header = re.compile(r"^\[(U\+[0-9A-Fa-f]{4,6}|.)\](.*)$")
    glyphs = {}
    cur = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(";") or not line.strip():
                continue
            m = header.match(line)
            if m:
                key, rest = m.group(1), m.group(2)
                cp = int(key[2:], 16) if len(key) > 1 else ord(key)
                adv = None
                for tok in rest.split():
                    if tok.startswith("adv="):
                        adv = int(tok[4:])
                assert cp not in glyphs, "duplicate glyph %r in %s" % (chr(cp), path)
                cur = {"rows": [], "above": None, "adv": adv}
                glyphs[cp] = cur
                continue
            if set(line) == {"-"}:
                cur["above"] = len(cur["rows"])
                continue
            assert set(line) <= {"#", "."}, "bad glyph row %r in %s" % (line, path)
            cur["rows"].append(line)
    for cp, g in glyphs.items():
        assert g["above"] is not None, "glyph %r has no baseline" % chr(cp)
        g["width"] = max(len(r) for r in g["rows"]) if g["rows"] else 0
        g["rows"] = [r.ljust(g["width"], ".") for r in g["rows"]]
    return glyphs


_FONTS = {}


def glyph_font(name):
    """Glyphs of one of the source files in glyphs/ ("font_3x5", ...)."""
    if name not in _FONTS:
        _FONTS[name] = parse_glyph_file(os.path.join(TOOLS, "glyphs", name + ".txt"))
    return _FONTS[name]


def text_width(text, font="font_3x5"):
    g = glyph_font(font)
    w = 0
    for ch in text:
        gl = g[ord(ch)]
        w += gl["adv"] if gl["adv"] is not None else gl["width"] + 1
    return w - 1 if text else 0


def draw_text(canvas, x, y, text, colour, font="font_3x5", cap=5):
    """Draw text with the top of the capitals at y."""
    g = glyph_font(font)
    for ch in text:
        gl = g[ord(ch)]
        top = y + cap - gl["above"]
        for j, row in enumerate(gl["rows"]):
            for i, c in enumerate(row):
                if c == "#":
                    canvas.set(x + i, top + j, colour)
        x += gl["adv"] if gl["adv"] is not None else gl["width"] + 1
    return x


# 4x4 ordered-dither thresholds in (0, 1)
BAYER4 = [[(v + 0.5) / 16.0 for v in row] for row in
          ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))]


def ramp_pick(ramp, t, x, y, soft=0.5):
    """Pick a colour from a dark-to-light ramp for t in [0, 1]. Between two
    neighbouring entries the middle part of width `soft` is dithered with the
    4x4 Bayer matrix; the rest is flat, which keeps the bands calm."""
    t = min(1.0, max(0.0, t))
    pos = t * (len(ramp) - 1)
    i = int(pos)
    if i >= len(ramp) - 1:
        return ramp[-1]
    frac = pos - i
    lo = 0.5 - soft / 2.0
    frac = min(1.0, max(0.0, (frac - lo) / soft)) if soft > 0 else (1.0 if frac >= 0.5 else 0.0)
    return ramp[i + 1] if frac > BAYER4[y & 3][x & 3] else ramp[i]
