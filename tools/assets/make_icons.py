#!/usr/bin/python3
"""Desktop icons: assets/icons/orbivane_<size>.png at 16, 32, 48, 64, 128 and
256 pixels, for the desktop menu of an installed game.

Each size is drawn afresh rather than scaled, so small icons stay crisp: a
blue world lit from the upper left (the planets' shading and dithering), a
golden orbit tilted across it that passes behind the world at the top and in
front of it below, and three white ships riding the orbit. Only the game's
16 base colours and hard alpha.
"""

import math
import os

import common
from common import Canvas
from art_game import ellipsoid

SIZES = (16, 32, 48, 64, 128, 256)
WORLD_RAMP = [0, 6, 14, 3, 1]
ORBIT_FRONT = 7   # yellow
ORBIT_BACK = 8    # orange, dimmer behind the world
SHIP = 1          # white
SHIP_EDGE = 11    # dark grey
TILT = -0.42      # radians, the orbit's slant


def orbit_point(s, t):
    """Centre of the orbit line at angle t (0: right end), and its depth sign."""
    cx = cy = s / 2.0
    rx, ry = s * 0.47, s * 0.17
    x, y = rx * math.cos(t), ry * math.sin(t)
    ca, sa = math.cos(TILT), math.sin(TILT)
    return cx + x * ca - y * sa, cy + x * sa + y * ca, math.sin(t)


def draw_orbit(c, s, front):
    """The orbit as a line `width` pixels thick: the half behind the world
    (sin t < 0) or the half in front of it."""
    width = max(1.0, s / 40.0)
    steps = int(s * 12)
    for i in range(steps):
        t = 2.0 * math.pi * i / steps
        x, y, depth = orbit_point(s, t)
        if (depth >= 0) != front:
            continue
        r = width / 2.0
        for py in range(int(y - r - 1), int(y + r + 2)):
            for px in range(int(x - r - 1), int(x + r + 2)):
                if (px + 0.5 - x) ** 2 + (py + 0.5 - y) ** 2 <= max(r * r, 0.3):
                    c.set(px, py, ORBIT_FRONT if front else ORBIT_BACK)


def draw_ship(c, s, t):
    """A small arrow on the orbit at angle t, pointing along it."""
    x, y, _ = orbit_point(s, t)
    x2, y2, _ = orbit_point(s, t + 0.05)
    heading = math.atan2(y2 - y, x2 - x)
    size = max(1.5, s / 14.0)
    ch, sh = math.cos(heading), math.sin(heading)
    # nose, left and right corners in ship space
    pts = [(size, 0.0), (-size * 0.7, size * 0.6), (-size * 0.7, -size * 0.6)]
    pts = [(x + px * ch - py * sh, y + px * sh + py * ch) for px, py in pts]
    if s <= 16:
        c.set(int(x), int(y), SHIP)
        return
    inside = []
    r = int(size) + 2
    for py in range(int(y) - r, int(y) + r + 1):
        for px in range(int(x) - r, int(x) + r + 1):
            if _in_triangle(pts, px + 0.5, py + 0.5):
                inside.append((px, py))
    for px, py in inside:
        c.set(px, py, SHIP)
    # a dark edge where the ship meets empty sky or the world, so it reads on both
    taken = set(inside)
    for px, py in inside:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = (px + dx, py + dy)
            if q not in taken and s >= 64 and c.alpha(*q) == 0:
                c.set(q[0], q[1], SHIP_EDGE)


def _in_triangle(pts, x, y):
    (x0, y0), (x1, y1), (x2, y2) = pts

    def side(ax, ay, bx, by):
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax)

    d0, d1, d2 = side(x0, y0, x1, y1), side(x1, y1, x2, y2), side(x2, y2, x0, y0)
    return (d0 >= 0 and d1 >= 0 and d2 >= 0) or (d0 <= 0 and d1 <= 0 and d2 <= 0)


def icon(s):
    c = Canvas(s, s)
    draw_orbit(c, s, front=False)
    ellipsoid(c, s / 2.0, s / 2.0, s * 0.31, s * 0.31, WORLD_RAMP, bias=0.05)
    draw_orbit(c, s, front=True)
    for t in (0.35, 1.9, 2.6):
        draw_ship(c, s, t)
    return c


def main():
    out = os.path.join(common.ROOT, "assets", "icons")
    for s in SIZES:
        c = icon(s)
        # palette colours and hard alpha only
        allowed = {tuple(p) for p in common.PALETTE}
        for row in c.px:
            for r, g, b, a in row:
                assert a in (0, 255)
                assert a == 0 or (int(r), int(g), int(b)) in allowed
        c.save(os.path.join(out, "orbivane_%d.png" % s))


if __name__ == "__main__":
    main()
