#!/usr/bin/python3
"""Contact sheet: every sprite declared by config/assets.xml (and the files it
includes), drawn at x4 on a checkerboard with its name underneath.

Usage: tools/assets/contact_sheet.py [OUT.png]   (default build/contact_sheet.png)

The sprites are read through the resource files, not from the generators, so
the sheet shows exactly what the game will find under each name.
"""

import os
import sys
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

import common
from common import Canvas, draw_text, text_width

SCALE = 4
LABEL_SCALE = 2
PAD = 8
SHEET_W = 1600


def load_png(path):
    return np.array(Image.open(path).convert("RGBA"))


def value(el, key, default=None):
    for k, v in el.attrib.items():
        if k.lower() == key.lower():
            return v
    return default


def collect(path, out, seen):
    """Walk a resource file in declaration order; out gets (name, rgba array)."""
    if path in seen:
        return
    seen.add(path)
    if not os.path.exists(os.path.join(common.ROOT, path)):
        print("warning: %s is missing" % path)
        return
    root = ET.parse(os.path.join(common.ROOT, path)).getroot()

    def walk(el):
        for child in el:
            kind = (value(child, "type") or child.tag).lower()
            if kind == "file":
                collect(value(child, "url"), out, seen)
            elif kind == "resources":
                walk(child)
            elif kind in ("sprite", "image"):
                img = load_png(os.path.join(common.ROOT, value(child, "url")))
                r, g, b = (int(value(child, k, -1)) for k in "rgb")
                if min(r, g, b) >= 0:
                    img = colorize(img, (r, g, b))
                out.append((value(child, "name"), img))
            elif kind in ("spritepack", "gamespritepack"):
                img = load_png(os.path.join(common.ROOT, value(child, "url")))
                for group in child:
                    if group.tag.lower() != "children":
                        continue
                    for s in group:
                        x, y = int(value(s, "x", 0)), int(value(s, "y", 0))
                        w, h = int(value(s, "w")), int(value(s, "h"))
                        out.append((value(s, "name"), img[y:y + h, x:x + w]))
    walk(root)


def colorize(img, rgb):
    """Multiply grey pixels by the colour, as the game's sprite loader does."""
    out = img.copy()
    px = out[:, :, :3].astype(int)
    grey = (px.max(axis=2) - px.min(axis=2)) <= 1
    for ch in range(3):
        plane = out[:, :, ch].astype(int)
        plane[grey] = plane[grey] * rgb[ch] // 255
        out[:, :, ch] = plane
    return out


def checker(w, h):
    c = np.zeros((h, w, 4), dtype=np.uint8)
    yy, xx = np.mgrid[0:h, 0:w]
    dark = ((xx // 8 + yy // 8) % 2) == 0
    c[..., 0:3] = np.where(dark[..., None], 40, 56)
    c[..., 3] = 255
    return c


def over(dst, src, x, y):
    h, w = src.shape[:2]
    region = dst[y:y + h, x:x + w]
    a = src[..., 3:4].astype(float) / 255.0
    region[..., :3] = (src[..., :3] * a + region[..., :3] * (1 - a)).astype(np.uint8)


def label(text):
    w = max(1, text_width(text))
    c = Canvas(w + 2, 7)
    draw_text(c, 1, 1, text, 1)
    img = c.px.repeat(LABEL_SCALE, axis=0).repeat(LABEL_SCALE, axis=1)
    return img


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(common.ROOT, "build", "contact_sheet.png")
    sprites = []
    collect("config/assets.xml", sprites, set())
    tiles = []
    for name, img in sprites:
        big = img.repeat(SCALE, axis=0).repeat(SCALE, axis=1)
        lab = label(name)
        w = max(big.shape[1], lab.shape[1]) + PAD
        h = big.shape[0] + lab.shape[0] + PAD + 4
        tiles.append((name, big, lab, w, h))
    # row layout
    x = y = PAD
    row_h = 0
    places = []
    for t in tiles:
        if x + t[3] > SHEET_W and x > PAD:
            x = PAD
            y += row_h
            row_h = 0
        places.append((x, y))
        x += t[3]
        row_h = max(row_h, t[4])
    total_h = y + row_h + PAD
    sheet = np.zeros((total_h, SHEET_W, 4), dtype=np.uint8)
    sheet[..., 3] = 255
    sheet[..., 0:3] = 20
    for (name, big, lab, w, h), (px, py) in zip(tiles, places):
        bh, bw = big.shape[:2]
        sheet[py:py + bh, px:px + bw] = checker(bw, bh)
        over(sheet, big, px, py)
        over(sheet, lab, px, py + bh + 4)
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    Image.fromarray(sheet, "RGBA").convert("RGB").save(out_path)
    print("contact sheet: %d sprites -> %s" % (len(sprites), out_path))


if __name__ == "__main__":
    sys.exit(main())
