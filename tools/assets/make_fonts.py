#!/usr/bin/python3
"""Build Orbivane's TrueType pixel fonts from the glyph sources in glyphs/.

  assets/fonts/pzim3x5_fixed.ttf      3x5 face, 4 px advance ("small", status text)
  assets/fonts/orbivane_3x5_bold.ttf  bold companion of the 3x5 face ("small" bold)
  assets/fonts/orbivane_5x7.ttf       5x7 proportional face ("default", headings)

Every outline point lies on a 100-unit grid with unitsPerEm 1000, so one
design pixel is exactly one screen pixel at size 10 (the size the game uses).
Each lit pixel row run becomes one clockwise rectangle; runs never overlap.
After writing, every glyph is rendered back through FreeType (via PIL) in
monochrome at size 10 and compared with its source bitmap.
"""

import io
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram
from PIL import ImageFont

import common

UNIT = 100
EM = 1000
FIXED_TIMESTAMP = 0x7E1F4B00  # head.created/modified: fixed, not "now"

# Characters every face must have (ASCII, German, the engine's extra chars).
REQUIRED = [chr(c) for c in range(32, 127)] + list("ÄÖÜäöüß") + \
    list("€…“”„«»▲▼◀▶■")


def bolden(g):
    """Bold variant of a 3-pixel-wide glyph: the outer columns are doubled,
    so '#.#' becomes '##.##'. Glyphs of other widths keep their shape."""
    if g["width"] != 3:
        return dict(g)
    rows = [r[0] * 2 + r[1] + r[2] * 2 for r in g["rows"]]
    return {"rows": rows, "above": g["above"], "width": 5,
            "adv": None}


def glyph_name(cp):
    if cp == 32:
        return "space"
    return "uni%04X" % cp


def draw_glyph(g):
    pen = TTGlyphPen(None)
    above = g["above"]
    for k, row in enumerate(g["rows"]):
        # row k: top edge in pixels above the baseline
        top = (above - k) * UNIT
        bottom = top - UNIT
        x = 0
        while x < len(row):
            if row[x] != "#":
                x += 1
                continue
            x0 = x
            while x < len(row) and row[x] == "#":
                x += 1
            x1 = x
            # clockwise in TrueType's y-up space: up the left, down the right
            pen.moveTo((x0 * UNIT, bottom))
            pen.lineTo((x0 * UNIT, top))
            pen.lineTo((x1 * UNIT, top))
            pen.lineTo((x1 * UNIT, bottom))
            pen.closePath()
    return pen.glyph()


def build(glyphs, path, family, style, ascent, descent, fixed_adv=None, bold=False):
    order = [".notdef"] + [glyph_name(cp) for cp in sorted(glyphs)]
    cmap = {cp: glyph_name(cp) for cp in glyphs}
    outlines = {".notdef": TTGlyphPen(None).glyph()}  # empty, no contours
    metrics = {".notdef": (400, 0)}
    for cp, g in glyphs.items():
        name = glyph_name(cp)
        outlines[name] = draw_glyph(g)
        adv = g["adv"] if g["adv"] is not None else g["width"] + 1
        if fixed_adv and g["adv"] is None and g["width"] <= fixed_adv - 1:
            adv = fixed_adv
        metrics[name] = (adv * UNIT, 0)

    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(outlines)
    # the lsb of each glyph is its xMin; glyphs start at x = 0 or are empty
    hmtx = {}
    for name in order:
        glyph = fb.font["glyf"][name]
        glyph.recalcBounds(fb.font["glyf"])
        xmin = getattr(glyph, "xMin", 0) if glyph.numberOfContours else 0
        hmtx[name] = (metrics[name][0], xmin)
    fb.setupHorizontalMetrics(hmtx)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    full = family + ("" if style == "Regular" else " " + style)
    ps = (family + "-" + style).replace(" ", "")
    fb.setupNameTable({
        "copyright": "Copyright the Orbivane developers. CC-BY-SA-4.0.",
        "familyName": family,
        "styleName": style,
        "uniqueFontIdentifier": ps + ";1.000",
        "fullName": full,
        "psName": ps,
        "version": "Version 1.000",
        "licenseDescription": "Creative Commons Attribution-ShareAlike 4.0 International",
    })
    fb.setupOS2(
        sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=descent,
        usWeightClass=700 if bold else 400,
        fsSelection=0x20 if bold else 0x40,  # BOLD or REGULAR
        achVendID="ORBV", sxHeight=0, sCapHeight=0,
    )
    fb.setupPost(isFixedPitch=1 if fixed_adv else 0)
    fb.setupHead(unitsPerEm=EM, created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP,
                 macStyle=1 if bold else 0)
    fb.font["head"].fontRevision = 1.0
    fb.font["OS/2"].recalcAvgCharWidth(fb.font)
    fb.font["OS/2"].sxHeight = 0
    # A tiny control-value program marks the face as natively hinted, so
    # FreeType runs its TrueType interpreter (which leaves our on-grid points
    # alone) instead of the auto-hinter (which snaps rows to blue zones and
    # would add or drop pixel rows).
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(b"\xb0\x01\x21")  # PUSHB[0] 1, POP
    fb.font["prep"] = prep
    fb.font["maxp"].maxStackElements = max(fb.font["maxp"].maxStackElements, 1)
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x0001}  # grid-fit at every size, no smoothing
    fb.font["gasp"] = gasp
    buf = io.BytesIO()
    # keep head.modified fixed: fontTools would otherwise stamp "now"
    fb.font.recalcTimestamp = False
    fb.font.save(buf)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(buf.getvalue())
    return path


def verify(path, glyphs, size=10):
    """Render every glyph with FreeType in monochrome and compare it with the
    source bitmap, pixel for pixel, including its height above the baseline."""
    font = ImageFont.truetype(path, size)
    asc, _ = font.getmetrics()
    bad = []
    for cp, g in sorted(glyphs.items()):
        ch = chr(cp)
        lit = [(x, y) for y, row in enumerate(g["rows"]) for x, c in enumerate(row) if c == "#"]
        mask = font.getmask(ch, mode="1")
        w, h = mask.size
        got = [(x, y) for y in range(h) for x in range(w) if mask.getpixel((x, y))]
        if not lit:
            if got:
                bad.append(ch)
            continue
        bbox = font.getbbox(ch, mode="1")
        # shift both to their own top-left and compare shapes
        gx0 = min(x for x, _ in got) if got else 0
        gy0 = min(y for _, y in got) if got else 0
        sx0 = min(x for x, _ in lit)
        sy0 = min(y for _, y in lit)
        a = sorted((x - gx0, y - gy0) for x, y in got)
        b = sorted((x - sx0, y - sy0) for x, y in lit)
        # the top of the ink must sit (above - sy0) pixels above the baseline
        top_above_baseline = asc - (bbox[1] + gy0 - 0)
        if a != b or top_above_baseline != g["above"] - sy0:
            bad.append(ch)
    if bad:
        raise SystemExit("%s: glyphs differ from their source: %r" % (path, "".join(bad)))
    missing = [c for c in REQUIRED if ord(c) not in glyphs]
    if missing:
        raise SystemExit("%s: required characters missing: %r" % (path, "".join(missing)))


def main():
    src3 = common.parse_glyph_file(os.path.join(common.TOOLS, "glyphs", "font_3x5.txt"))
    src5 = common.parse_glyph_file(os.path.join(common.TOOLS, "glyphs", "font_5x7.txt"))
    fonts = os.path.join(common.ROOT, "assets", "fonts")

    p = build(src3, os.path.join(fonts, "pzim3x5_fixed.ttf"), "Orbivane Tiny", "Regular",
              ascent=600, descent=200, fixed_adv=4)
    verify(p, src3)

    bold = {cp: bolden(g) for cp, g in src3.items()}
    p = build(bold, os.path.join(fonts, "orbivane_3x5_bold.ttf"), "Orbivane Tiny", "Bold",
              ascent=600, descent=200, fixed_adv=6, bold=True)
    verify(p, bold)

    p = build(src5, os.path.join(fonts, "orbivane_5x7.ttf"), "Orbivane Sans", "Regular",
              ascent=900, descent=200)
    verify(p, src5)
    print("fonts: 3 faces written and verified")


if __name__ == "__main__":
    sys.exit(main())
