#!/usr/bin/python3
"""Playfield and race art: planets, race portraits, upgrade icons.

Everything here uses only the 16 base colours and hard alpha, so the art maps
onto the game palette exactly. Shapes are drawn by small shading helpers:
an ellipsoid or polygon is lit from the upper left and its brightness picks a
colour from a dark-to-light ramp with ordered dithering.
"""

import math

import common
from common import Canvas, RACE_COLOUR, ramp_pick, draw_text

LIGHT_DIR = (-0.55, -0.65, 0.52)

# dark-to-light ramps per race colour
RAMPS = {
    0: [0, 11, 12, 15],
    1: [0, 2, 10],
    2: [0, 9, 5, 13],
    3: [0, 6, 14, 3],
    4: [0, 6, 4, 14],
    5: [9, 8, 7, 1],
    6: [0, 9, 8, 10],
    7: [0, 11, 12, 15],
}


def _norm(v):
    n = math.sqrt(sum(a * a for a in v))
    return tuple(a / n for a in v)


L = _norm(LIGHT_DIR)


def ellipsoid(c, cx, cy, rx, ry, ramp, bias=0.0, gain=1.0, angle=0.0, clip=None, soft=0.5):
    """Shade an ellipse as a lit ellipsoid. Returns the set of pixels drawn."""
    drawn = set()
    ca, sa = math.cos(angle), math.sin(angle)
    r = int(max(rx, ry)) + 2
    for y in range(int(cy) - r, int(cy) + r + 1):
        for x in range(int(cx) - r, int(cx) + r + 1):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            ux = (dx * ca + dy * sa) / rx
            uy = (-dx * sa + dy * ca) / ry
            d = ux * ux + uy * uy
            if d > 1.0:
                continue
            if clip and not clip(x, y):
                continue
            nz = math.sqrt(1.0 - d)
            # back to screen space for the light
            nx = ux * ca - uy * sa
            ny = ux * sa + uy * ca
            t = (nx * L[0] + ny * L[1] + nz * L[2]) * gain + bias
            t = 0.5 * t + 0.5
            c.set(x, y, ramp_pick(ramp, t, x, y, soft))
            drawn.add((x, y))
    return drawn


def inside_poly(pts, x, y):
    px, py = x + 0.5, y + 0.5
    inside = False
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            xi = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
            if px < xi:
                inside = not inside
    return inside


def polygon(c, pts, ramp, t0=0.3, t1=0.7, vertical=True):
    """Fill a polygon with a linear gradient (top->bottom or left->right)."""
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    x0, x1, y0, y1 = int(min(xs)), int(max(xs)) + 1, int(min(ys)), int(max(ys)) + 1
    for y in range(y0, y1):
        for x in range(x0, x1):
            if inside_poly(pts, x, y):
                f = (y - y0) / max(1, y1 - y0 - 1) if vertical else (x - x0) / max(1, x1 - x0 - 1)
                c.set(x, y, ramp_pick(ramp, t0 + (t1 - t0) * f, x, y))


def line(c, x0, y0, x1, y1, colour):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(n + 1):
        t = i / max(1, n)
        c.set(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), colour)


def outline(c, colour=0):
    """Add a one-pixel outline around every opaque region of c."""
    a = c.px[:, :, 3] > 0
    edge = []
    for y in range(c.h):
        for x in range(c.w):
            if a[y, x]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < c.w and 0 <= yy < c.h and a[yy, xx]:
                    edge.append((x, y))
                    break
    for x, y in edge:
        c.set(x, y, colour)


# -- planets (11 x 11) ---------------------------------------------------------------
def _disc(c, cx, cy, r, ramp, bias=0.0):
    return ellipsoid(c, cx, cy, r, r, ramp, bias=bias)


def planet(race):
    c = Canvas(11, 11)
    ramp = RAMPS[race]
    if race == 0:
        # bare grey moon with craters
        _disc(c, 5.5, 5.5, 5.4, ramp)
        for (x, y) in ((3, 3), (6, 6), (7, 3), (3, 7)):
            c.set(x, y, 11)
            c.set(x + 1, y + 1, 15)
        c.set(6, 7, 11)
    elif race == 1:
        # ringed world: small body, wide grey ring in front of it
        body = _disc(c, 5.5, 5.0, 3.8, ramp, bias=0.1)
        for (x, y) in ((0, 5), (1, 4), (2, 4), (8, 4), (9, 4), (10, 5)):
            if (x, y) not in body:
                c.set(x, y, 12)
        for x in range(2, 9):
            if (x, 6) in body:
                c.set(x, 6, 0)  # the ring's shadow on the planet
        for (x, y) in ((0, 6), (1, 6), (2, 7), (3, 7), (4, 7), (5, 7), (6, 7), (7, 7), (8, 7), (9, 6), (10, 6)):
            c.set(x, y, 1 if x < 4 else 15 if x < 8 else 12)
    elif race == 2:
        # living world with a moon
        _disc(c, 4.8, 6.2, 4.6, ramp)
        for (x, y) in ((2, 5), (3, 5), (5, 3), (6, 7), (5, 8), (3, 8), (6, 4)):
            c.set(x, y, 13 if (x + y) % 2 else 5)
        c.set(9, 0, 15)
        c.set(10, 0, 12)
        c.set(9, 1, 12)
        c.set(10, 1, 11)
    elif race == 3:
        # banded gas giant
        _disc(c, 5.5, 5.5, 5.4, ramp)
        for y, shift in ((2, 0), (5, 1), (8, 0)):
            for x in range(11):
                if c.alpha(x, y) and (x + shift) % 5 != 0:
                    c.set(x, y, 6)
        for x in range(11):
            if c.alpha(x, 4):
                c.set(x, 4, 3 if x < 6 else 14)
    elif race == 4:
        # crystal: a faceted diamond
        for y in range(11):
            for x in range(11):
                dx, dy = x - 5, y - 5
                if abs(dx) + abs(dy) <= 5:
                    if dx <= 0 and dy <= 0:
                        col = 14
                    elif dx > 0 and dy <= 0:
                        col = 4
                    elif dx <= 0:
                        col = 4 if (x + y) % 2 else 6
                    else:
                        col = 6
                    c.set(x, y, col)
        for i in range(5):
            c.set(5, i + 1, 1 if i < 2 else 14)
        c.set(3, 3, 1)
    elif race == 5:
        # burning world with a corona
        _disc(c, 5.5, 5.5, 3.6, ramp, bias=0.2)
        for (x, y) in ((5, 0), (5, 10), (0, 5), (10, 5)):
            c.set(x, y, 7)
        for (x, y) in ((5, 1), (5, 9), (1, 5), (9, 5)):
            c.set(x, y, 8)
        for (x, y) in ((2, 2), (8, 2), (2, 8), (8, 8)):
            c.set(x, y, 7)
        c.set(4, 4, 1)
    elif race == 6:
        # frozen poles
        _disc(c, 5.5, 5.5, 5.4, ramp)
        for x in range(11):
            for y in (0, 1):
                if c.alpha(x, y):
                    c.set(x, y, 1 if y == 0 or x < 6 else 15)
            if c.alpha(x, 10):
                c.set(x, 10, 15)
        for x in (3, 7):
            c.set(x, 2, 15)
    return c


# -- upgrade icons (9 x 9) -----------------------------------------------------------
ICONS = {
    "icon.heart": ([
        ".##...##.",
        "#ab#.#bb#",
        "#abbbbbb#",
        "#bbbbbbc#",
        ".#bbbbc#.",
        "..#bbc#..",
        "...#c#...",
        "....#....",
        ".........",
    ], {"#": 0, "a": 1, "b": 10, "c": 2}),
    "icon.rocket": ([
        "....#....",
        "...#a#...",
        "..#aab#..",
        "..#a3b#..",
        "..#abb#..",
        ".#r#bb#r#",
        "#rr#ab#rr",
        "#r#y#y#r#",
        "...#y#...",
    ], {"#": 0, "a": 1, "b": 15, "3": 3, "r": 10, "y": 7}),
    "icon.researchpoints": ([
        "..#####..",
        "...#a#...",
        "...#a#...",
        "..#aa3#..",
        ".#a333b#.",
        "#a3133b6#",
        "#33333b6#",
        ".#66666#.",
        ".........",
    ], {"#": 0, "a": 1, "3": 3, "1": 1, "b": 14, "6": 6}),
    "icon.refill": ([
        "..#####..",
        ".#yyyyy#.",
        "#yww#wwy#",
        "#yww#wwy#",
        "#yww##wy#",
        "#ywwwwwy#",
        "#yowwwoy#",
        ".#yyyyy#.",
        "..#####..",
    ], {"#": 0, "y": 7, "w": 1, "o": 15}),
}


def icon(name):
    rows, colours = ICONS[name]
    c = Canvas(9, 9)
    c.grid(0, 0, rows, colours)
    return c


# -- race portraits (50 x 50) ------------------------------------------------------------
def _backdrop(race):
    """Dark sky with a dithered glow of the race colour and a few stars."""
    c = Canvas(50, 50)
    # a dim glow in a colour that sets the figure off
    glow = {0: [0, 11], 1: [0, 6], 2: [0, 6], 3: [0, 11], 4: [0, 11], 5: [0, 6],
            6: [0, 6], 7: [0, 2]}[race]
    for y in range(50):
        for x in range(50):
            d = math.hypot((x - 25) / 28.0, (y - 28) / 24.0)
            t = max(0.0, 0.95 - d) * 0.75
            c.set(x, y, ramp_pick(glow, t, x, y, soft=0.6))
    for (x, y) in ((6, 7), (41, 5), (44, 17), (9, 40), (38, 44), (14, 13)):
        c.set(x, y, 15)
    c.set(33, 9, 1)
    return c


def _compose(bg, figure):
    outline(figure)
    bg.blit(figure, 0, 0)
    return bg


def portrait(race):
    bg = _backdrop(race)
    f = Canvas(50, 50)
    if race == 1:
        # horned reptile
        ellipsoid(f, 25, 52, 20, 12, [0, 9, 2, 10])
        polygon(f, [(14, 16), (6, 2), (10, 3), (19, 12)], [9, 8, 7, 1], 0.8, 0.2)
        polygon(f, [(36, 16), (44, 2), (40, 3), (31, 12)], [9, 8, 7, 1], 0.7, 0.1)
        ellipsoid(f, 25, 23, 12, 14, RAMPS[1], bias=0.1)
        ellipsoid(f, 25, 34, 8, 6, RAMPS[1], bias=0.05)
        for ex in (19, 31):
            ellipsoid(f, ex, 22, 3.2, 2.2, [8, 7, 7, 1])
            f.vline(ex, 21, 3, 0)
        f.set(22, 34, 0)
        f.set(28, 34, 0)
        line(f, 18, 38, 32, 38, 0)
        for (x, y) in ((22, 11), (27, 12), (25, 15), (20, 15), (30, 16), (17, 27), (33, 27)):
            f.set(x, y, 10)
    elif race == 2:
        # big-eyed green
        ellipsoid(f, 25, 55, 16, 11, [0, 6, 14])
        f.rect(22, 37, 7, 9, 9)
        f.rect(23, 37, 3, 9, 5)
        ellipsoid(f, 25, 20, 15, 14, RAMPS[2])
        ellipsoid(f, 25, 31, 8, 8, RAMPS[2], bias=-0.05)
        for side in (-1, 1):
            ellipsoid(f, 25 + side * 7.5, 24.5, 6.5, 3.8, [0, 0, 0, 11], angle=side * 0.5, soft=0)
            f.rect(25 + side * 8 - 2, 23, 2, 2, 1)
            line(f, 25 + side * 5, 8, 25 + side * 10, 1, 9)
            f.rect(25 + side * 10 - 1, 0, 3, 2, 13)
        line(f, 23, 35, 27, 35, 9)
        f.set(24, 36, 9)
    elif race == 3:
        # crystalline machine
        polygon(f, [(6, 50), (12, 40), (38, 40), (44, 50)], [0, 6, 14], 0.8, 0.3)
        hexa = [(25, 4), (38, 12), (38, 31), (25, 41), (12, 31), (12, 12)]
        polygon(f, hexa, RAMPS[3], 0.9, 0.35, vertical=False)
        polygon(f, [(25, 4), (38, 12), (25, 16), (12, 12)], [6, 14, 3, 1], 0.9, 0.6)
        polygon(f, [(12, 31), (25, 41), (38, 31), (25, 35)], [0, 6, 14], 0.3, 0.5)
        f.rect(14, 20, 23, 5, 0)
        f.rect(15, 21, 21, 3, 3)
        f.hline(15, 21, 21, 1)
        for x in range(16, 35, 4):
            f.set(x, 23, 6)
        f.vline(25, 0, 5, 14)
        f.set(25, 0, 1)
    elif race == 4:
        # three-eyed cephalopod
        for i, bx in enumerate((12, 18, 25, 32, 38)):
            for y in range(30, 50):
                x = bx + 2.2 * math.sin(y * 0.35 + i * 1.3) * (y - 30) / 20.0
                for w in range(3 if y < 44 else 2):
                    xx = int(x) + w - 1
                    f.set(xx, y, ramp_pick([0, 6, 4], 0.7 - 0.2 * w - 0.01 * (y - 30), xx, y))
        ellipsoid(f, 25, 20, 15, 15, RAMPS[4])
        ellipsoid(f, 25, 31, 11, 4, RAMPS[4], bias=-0.15)
        for (ex, ey) in ((17, 22), (25, 18), (33, 22)):
            ellipsoid(f, ex, ey, 3, 3, [8, 7, 7, 1])
            f.set(ex, ey, 0)
            f.set(ex - 1, ey, 0)
    elif race == 5:
        # insect
        ellipsoid(f, 25, 53, 17, 11, [0, 9, 8, 7])
        for y in (45, 49):
            for x in range(8, 43):
                if f.alpha(x, y):
                    f.set(x, y, 0)
                    f.set(x, y + 1, 9)
        for side in (-1, 1):
            pts = [(25 + side * 3, 9), (25 + side * 9, 2), (25 + side * 15, 2), (25 + side * 17, 5)]
            for (a, b) in zip(pts, pts[1:]):
                line(f, a[0], a[1], b[0], b[1], 8)
            f.set(25 + side * 17, 6, 7)
        ellipsoid(f, 25, 24, 11, 13, [9, 8, 7, 7], bias=0.1)
        for side in (-1, 1):
            ex = 25 + side * 8
            ellipsoid(f, ex, 21, 5.5, 7.0, [0, 2, 10], angle=side * 0.3, soft=0.3)
            for y in range(13, 30):
                for x in range(ex - 7, ex + 8):
                    if f.alpha(x, y) and f.get(x, y)[:3] == common.PALETTE[10] and (x + y) % 2 == 0:
                        f.set(x, y, 2)
            polygon(f, [(25 + side * 1, 34), (25 + side * 8, 35), (25 + side * 5, 44),
                        (25 + side * 3, 38)], [0, 9, 8], 0.2, 0.5)
        f.hline(22, 32, 7, 9)
    elif race == 6:
        # tusked rock beast
        ellipsoid(f, 25, 54, 23, 15, RAMPS[6])
        ellipsoid(f, 25, 26, 14, 13, RAMPS[6])
        for (x, y) in ((15, 29), (17, 33), (34, 31), (36, 27), (20, 15), (29, 14), (24, 17)):
            f.set(x, y, 9)
            f.set(x + 1, y, 0)
        f.hline(15, 21, 21, 9)
        f.hline(16, 22, 19, 0)
        for side in (-1, 1):
            ex = 25 + side * 6 - 1
            f.rect(ex, 23, 3, 2, 7)
            f.set(ex + 1, 24, 0)
        ellipsoid(f, 25, 31, 7, 4, [9, 8, 10], bias=0.2)
        f.set(23, 30, 0)
        f.set(27, 30, 0)
        line(f, 19, 36, 31, 36, 0)
        for side in (-1, 1):
            polygon(f, [(25 + side * 4, 37), (25 + side * 8, 37), (25 + side * 8, 27)],
                    [12, 15, 1], 0.9, 0.4)
    elif race == 7:
        # hooded rebel
        ellipsoid(f, 25, 54, 21, 14, [0, 11, 12])
        hood = [(25, 3), (36, 10), (40, 26), (37, 42), (13, 42), (10, 26), (14, 10)]
        polygon(f, hood, [0, 11, 12, 15], 0.9, 0.3, vertical=False)
        ellipsoid(f, 25, 26, 9, 12, [0, 0, 11], bias=-0.4)
        f.rect(17, 30, 17, 5, 2)
        f.hline(17, 30, 17, 10)
        for x in range(18, 34, 3):
            f.set(x, 33, 0)
        f.rect(20, 23, 3, 2, 10)
        f.rect(28, 23, 3, 2, 10)
        f.set(20, 23, 1)
        f.set(28, 23, 1)
    else:
        # unknown: a dim silhouette and a question mark
        ellipsoid(f, 25, 54, 18, 12, [0, 11, 11])
        ellipsoid(f, 25, 25, 12, 14, [0, 11, 11])
        q = Canvas(10, 14)
        draw_text(q, 0, 0, "?", 15, font="font_5x7", cap=7)
        big = Canvas(10, 14)
        for y in range(7):
            for x in range(5):
                if q.alpha(x, y):
                    big.rect(x * 2, y * 2, 2, 2, 15)
        f.blit(big, 20, 17)
    return _compose(bg, f)


def portrait_overlay():
    """Frame drawn over every portrait; its centre is transparent."""
    c = Canvas(50, 50)
    c.frame(0, 0, 50, 50, 0)
    c.frame(1, 1, 48, 48, 12)
    c.hline(1, 1, 48, 15)
    c.vline(1, 1, 48, 15)
    c.frame(2, 2, 46, 46, 11)
    c.frame(3, 3, 44, 44, 0)
    for (x, y) in ((1, 1), (46, 1), (1, 46), (46, 46)):
        c.rect(x, y, 3, 3, 12)
        c.set(x + 1, y + 1, 1)
        c.set(x + 2, y + 2, 11)
    for (x, y) in ((0, 0), (49, 0), (0, 49), (49, 49)):
        c.set(x, y, (0, 0, 0, 0))
    return c


def game_sprites():
    out = [("planet.%d" % r, planet(r)) for r in range(7)]
    for r in range(8):
        out.append(("characterframe.%d" % r, portrait(r)))
    out.append(("characterframe.overlay", portrait_overlay()))
    for name in ("icon.heart", "icon.rocket", "icon.researchpoints", "icon.refill"):
        out.append((name, icon(name)))
    return out
