#!/usr/bin/python3
"""Title screen: assets/gfx/title_screen.png, 320 x 200.

Only the 16 base colours and alpha 0 or 255 (the game maps the picture onto
its palette, so anything else would flicker). Transparent sky lets the menu's
star field show through. The bottom (y >= 156) stays empty for the main-menu
buttons and the credit line.
"""

import math
import os
import sys

import common
from common import Canvas, ramp_pick, draw_text, text_width
from art_game import ellipsoid, line

# Logo letters on a 7 x 9 grid, drawn at 3 x 3 pixels per cell.
LETTERS = {
    "O": [".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."],
    "R": ["######.", "##...##", "##...##", "##...##", "######.", "##.##..", "##..##.", "##...##", "##...##"],
    "B": ["######.", "##...##", "##...##", "##..##.", "######.", "##...##", "##...##", "##...##", "######."],
    "I": ["######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"],
    "V": ["##...##", "##...##", "##...##", "##...##", "##...##", ".##.##.", ".##.##.", "..###..", "...#..."],
    "A": ["..###..", ".##.##.", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##"],
    "N": ["##...##", "###..##", "####.##", "##.####", "##..###", "##...##", "##...##", "##...##", "##...##"],
    "E": ["#######", "##.....", "##.....", "##.....", "######.", "##.....", "##.....", "##.....", "#######"],
}
CELL = 3
LOGO_BANDS = [1, 1, 3, 3, 3, 14, 14, 14, 6]   # colour per grid row, top to bottom


def logo_mask(word):
    """Boolean mask of the word, letters chamfered at their outer corners."""
    width = sum(len(LETTERS[ch][0]) * CELL + 4 for ch in word) - 4
    height = 9 * CELL
    mask = [[False] * width for _ in range(height)]
    band = [[0] * width for _ in range(height)]
    x0 = 0
    for ch in word:
        grid = LETTERS[ch]
        gw = len(grid[0])

        def on(i, j):
            return 0 <= j < 9 and 0 <= i < gw and grid[j][i] == "#"
        for j in range(9):
            for i in range(gw):
                if not on(i, j):
                    continue
                for dy in range(CELL):
                    for dx in range(CELL):
                        # chamfer outer corners: drop the corner pixel
                        cut = False
                        if dx == 0 and dy == 0 and not on(i - 1, j) and not on(i, j - 1):
                            cut = True
                        if dx == CELL - 1 and dy == 0 and not on(i + 1, j) and not on(i, j - 1):
                            cut = True
                        if dx == 0 and dy == CELL - 1 and not on(i - 1, j) and not on(i, j + 1):
                            cut = True
                        if dx == CELL - 1 and dy == CELL - 1 and not on(i + 1, j) and not on(i, j + 1):
                            cut = True
                        if not cut:
                            mask[j * CELL + dy][x0 + i * CELL + dx] = True
                            band[j * CELL + dy][x0 + i * CELL + dx] = j
        x0 += gw * CELL + 4
    return mask, band, width, height


def draw_logo(c, x, y):
    mask, band, w, h = logo_mask("ORBIVANE")

    def m(i, j):
        return 0 <= i < w and 0 <= j < h and mask[j][i]
    # drop shadow, then black outline, then the letters
    for j in range(-2, h + 4):
        for i in range(-2, w + 4):
            if m(i - 2, j - 2) and not m(i, j):
                c.set(x + i, y + j, 6)
    for j in range(-1, h + 1):
        for i in range(-1, w + 1):
            if m(i, j):
                continue
            if any(m(i + dx, j + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                c.set(x + i, y + j, 0)
    for j in range(h):
        for i in range(w):
            if not mask[j][i]:
                continue
            col = LOGO_BANDS[band[j][i]]
            if not m(i, j - 1) or not m(i - 1, j):
                col = 1 if band[j][i] < 5 else 3
            elif not m(i, j + 1) or not m(i + 1, j):
                col = 6 if band[j][i] > 2 else 14
            c.set(x + i, y + j, col)
    return w, h


def draw_orbit(c, cx, cy, rx, ry, tilt, front, colours, width=2, skip=None):
    """An elliptical ring; front=True draws the lower half, else the upper.
    skip(x, y) -> True leaves that pixel out (hidden behind something)."""
    ca, sa = math.cos(tilt), math.sin(tilt)
    steps = int(8 * (rx + ry))
    for k in range(steps):
        t = 2 * math.pi * k / steps
        ex, ey = rx * math.cos(t), ry * math.sin(t)
        is_front = ey > 0
        if is_front != front:
            continue
        for wdt in range(width):
            px = cx + ex * ca - (ey + wdt) * sa
            py = cy + ex * sa + (ey + wdt) * ca
            col = colours[min(len(colours) - 1, wdt)]
            if skip and skip(int(round(px)), int(round(py))):
                continue
            c.set(int(round(px)), int(round(py)), col)


def big_planet(c, cx, cy, r):
    ramp = [0, 6, 14, 3, 1]
    pts = ellipsoid(c, cx, cy, r, r, ramp, bias=-0.05)
    # cloud bands: shift the shade along horizontal stripes
    for (x, y) in pts:
        dy = (y - cy) / r
        stripe = math.sin(dy * 9.0 + 0.8 * math.sin((x - cx) / r * 3.0))
        if stripe > 0.55:
            old = c.get(x, y)[:3]
            if old == common.PALETTE[14]:
                c.set(x, y, 6 if (x + y) % 2 else 14)
            elif old == common.PALETTE[3]:
                c.set(x, y, 14)
    return pts


def small_planet(c, cx, cy, r, ramp, craters=()):
    pts = ellipsoid(c, cx, cy, r, r, ramp, bias=0.0)
    for (dx, dy, cr) in craters:
        for y in range(-cr, cr + 1):
            for x in range(-cr, cr + 1):
                if x * x + y * y <= cr * cr and (cx + dx + x, cy + dy + y) in {(int(a), int(b)) for a, b in pts}:
                    c.set(int(cx + dx + x), int(cy + dy + y), ramp[1])
        c.set(int(cx + dx - cr + 1), int(cy + dy - cr + 1), ramp[-1])
    return pts


def fleet(c, x0, y0, x1, y1, colour, count, seed):
    """Ships on their way: single pixels with faint trails."""
    for k in range(count):
        t = ((k * 0.137 + seed * 0.31) % 1.0)
        jitter = ((k * 7 + seed) % 5) - 2
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + jitter
        c.set(int(x), int(y), colour)
        dx, dy = (x1 - x0), (y1 - y0)
        n = math.hypot(dx, dy)
        tx, ty = -dx / n, -dy / n
        c.set(int(x + tx * 2), int(y + ty * 2), 11)


def build():
    c = Canvas(320, 200)
    # distant moon and a red world on the left
    small_planet(c, 34, 118, 15, [0, 2, 10], craters=((-4, -3, 2), (5, 4, 3), (-2, 7, 1)))
    small_planet(c, 86, 148, 5, [0, 11, 12, 15])
    # the big ringed planet on the right
    cx, cy, r = 262, 112, 37
    draw_orbit(c, cx, cy, 60, 11, -0.28, False, [12, 11, 11])
    big_planet(c, cx, cy, r)
    draw_orbit(c, cx, cy, 60, 11, -0.28, True, [15, 12, 11])
    # a green fleet crossing to the big planet, red ships answering
    fleet(c, 52, 112, 222, 108, 5, 26, 1)
    fleet(c, 226, 126, 56, 128, 2, 12, 3)
    # logo with an orbit through the "O"
    lw, lh = logo_mask("ORBIVANE")[2:4]
    lx, ly = (320 - lw) // 2, 26
    ocx, ocy = lx + 10.5, ly + 14
    # the far side of the ring is hidden behind the whole "O", hole included
    draw_orbit(c, ocx, ocy, 20, 5, -0.18, False, [7, 8],
               skip=lambda x, y: lx - 1 <= x <= lx + 21)
    draw_logo(c, lx, ly)
    draw_orbit(c, ocx, ocy, 20, 5, -0.18, True, [7, 8])
    mx, my = int(ocx) + 18, int(ocy) - 7
    c.rect(mx, my, 3, 3, 7)
    c.set(mx, my, 1)
    c.set(mx + 2, my + 2, 8)
    # tag line
    tag = "CONQUER THE SECTOR"
    tw = text_width(tag, "font_5x7")
    tx = (320 - tw) // 2
    draw_text(c, tx + 1, ly + lh + 10, tag, 0, font="font_5x7", cap=7)
    draw_text(c, tx, ly + lh + 9, tag, 7, font="font_5x7", cap=7)
    return c


def check(c):
    pal = {tuple(p) for p in common.PALETTE}
    for y in range(c.h):
        for x in range(c.w):
            r, g, b, a = c.get(x, y)
            assert a in (0, 255), (x, y, a)
            if a:
                assert (r, g, b) in pal, (x, y, r, g, b)
                assert y < 156, "title art must leave the button area free"


def main():
    c = build()
    # transparent pixels carry no colour
    c.px[c.px[:, :, 3] == 0] = 0
    check(c)
    c.save(os.path.join(common.ROOT, "assets", "gfx", "title_screen.png"))
    print("title: assets/gfx/title_screen.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
