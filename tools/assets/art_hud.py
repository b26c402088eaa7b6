#!/usr/bin/python3
"""Heads-up display art: the frame around the space view and the small HUD
sprites (doors, covers, buttons, bar segments).

The frame is drawn in screen coordinates on a 320 x 200 canvas. The view is
x 0-258, y 7-191; the right panel is x 259-319. Parts the game draws itself
(minimap, panel numbers, title text, clock) get dark recesses here; the three
number windows stay transparent because the panel background and the covers
are drawn before the frame.
"""

from common import Canvas, draw_text, text_width

# panel colours
EDGE, DARK, MID, LIGHT, SHINE = 0, 11, 12, 15, 1

NUMBER_WINDOWS = [(264, 89, 27, 11), (264, 104, 27, 11), (264, 119, 27, 11)]


def _vents(c, x, y, w, h):
    """Diagonal vent slots."""
    for i in range(x, x + w, 3):
        for j in range(h):
            xx = i + j
            if x <= xx < x + w:
                c.set(xx, y + j, DARK)


def _screw(c, x, y):
    c.set(x, y, LIGHT)
    c.set(x + 1, y, DARK)
    c.set(x, y + 1, DARK)
    c.set(x + 1, y + 1, EDGE)


def _recess(c, x, y, w, h, fill=EDGE):
    """A sunken rectangle: dark rim top/left, light rim bottom/right."""
    c.rect(x, y, w, h, fill)
    c.hline(x - 1, y - 1, w + 2, DARK)
    c.vline(x - 1, y - 1, h + 2, DARK)
    c.hline(x - 1, y + h, w + 2, LIGHT)
    c.vline(x + w, y - 1, h + 1, LIGHT)


# -- small icons for the panel rows (7 x 7) ------------------------------------
ICON_POPULATION = [
    "..#....",
    ".###...",
    "..#..#.",
    ".###.##",
    "#.#.###",
    "..#..#.",
    ".#.#.#.",
]
ICON_RESEARCH = [
    ".##.##.",
    "..#.#..",
    "..#.#..",
    ".#...#.",
    "#..#..#",
    "#.#.#.#",
    ".#####.",
]
ICON_MISSILE = [
    "....##.",
    "...####",
    "..####.",
    ".####..",
    "#.##...",
    "##.#...",
    "###....",
]


def frame_canvas():
    """The three frame sprites painted in place on a 320 x 200 canvas."""
    c = Canvas(320, 200)

    # ---- top strip: x 0-258, y 0-6 ------------------------------------------
    c.rect(0, 0, 259, 7, MID)
    c.hline(0, 0, 259, LIGHT)
    c.hline(0, 5, 259, DARK)
    c.hline(0, 6, 259, EDGE)
    c.hline(0, 1, 259, SHINE)
    _vents(c, 2, 2, 40, 3)
    _vents(c, 217, 2, 40, 3)
    draw_text(c, 46, 1, "ORBIVANE", DARK)
    for x in range(80, 212, 6):
        c.set(x, 3, DARK)
        c.set(x + 1, 3, LIGHT)

    # ---- bottom strip: x 0-258, y 192-199 -----------------------------------
    c.rect(0, 192, 259, 8, MID)
    c.hline(0, 192, 259, EDGE)
    c.hline(0, 193, 259, LIGHT)
    c.hline(0, 199, 259, DARK)
    _vents(c, 2, 195, 48, 3)
    # research well: 20 segments of 3 x 3 in two rows from x 103
    _recess(c, 102, 193, 42, 7)
    for i in range(1, 21):
        row = 0 if i <= 10 else 1
        k = i if i <= 10 else i - 10
        x = 103 + 4 * (k - 1) + (1 if k > 5 else 0)
        c.rect(x, 193 + 4 * row, 3, 3, DARK)
    label = "RESEARCH"
    draw_text(c, 100 - text_width(label) - 1, 194, label, EDGE)
    # domination well: 10 segments of 3 x 7 from x 199
    _recess(c, 198, 193, 42, 7)
    for i in range(1, 11):
        x = 199 + 4 * (i - 1) + (1 if i > 5 else 0)
        c.rect(x, 193, 3, 7, DARK)
    label = "DOMINATION"
    draw_text(c, 196 - text_width(label) - 1, 194, label, EDGE)
    _vents(c, 244, 195, 13, 3)

    # ---- right panel: x 259-319, y 0-199 ------------------------------------
    c.rect(259, 0, 61, 200, MID)
    c.vline(259, 0, 200, EDGE)
    c.vline(260, 0, 200, LIGHT)
    c.vline(319, 0, 200, DARK)
    # clock recess (clock drawn into 273-306, 0-8)
    _recess(c, 272, 0, 36, 9)
    _screw(c, 263, 2)
    _screw(c, 314, 2)
    # minimap (267, 16, 44, 28) sits in a recess
    _recess(c, 266, 15, 46, 30)
    c.frame(265, 14, 48, 32, DARK)
    _screw(c, 263, 47)
    _screw(c, 314, 47)
    # title strip (262, 60, 55, 15) is painted over by the game
    c.rect(262, 60, 55, 15, EDGE)
    c.hline(261, 75, 57, LIGHT)
    # info block: panel colour 11 shows through the number windows
    _recess(c, 262, 87, 31, 46, DARK)
    for (x, y, w, h) in NUMBER_WINDOWS:
        c.frame(x - 1, y - 1, w + 2, h + 2, EDGE)
        c.clear(x, y, w, h)
    # row icons in small dark boxes right of the windows; the missile box sits
    # higher so the missile button (from y 126) never covers it
    for (y, icon, col) in ((89, ICON_POPULATION, 13), (104, ICON_RESEARCH, 3), (116, ICON_MISSILE, 10)):
        _recess(c, 305, y, 9, 9)
        c.grid(306, y + 1, icon, {"#": col})
    # missile limit: right-aligned text in (282, 119, 20, 10) ends at x 301
    _recess(c, 293, 119, 10, 10)
    # missile button socket (301, 126, 15, 12)
    _recess(c, 301, 127, 15, 12)
    # upgrade button socket (270, 141, 40, 17)
    _recess(c, 270, 141, 40, 17)
    # grille
    for y in range(163, 177, 2):
        for x in range(266, 314, 2):
            c.set(x, y, DARK)
            c.set(x + 1, y + 1, LIGHT)
    # menu row from (262, 181): five 10 x 10 buttons, 2 px apart
    _recess(c, 262, 181, 58, 10)
    _screw(c, 263, 195)
    _screw(c, 314, 195)
    c.hline(261, 193, 58, DARK)
    return c


def door(left=True):
    """26 x 11 door. Its 7 pixels at the meeting edge carry warning stripes:
    they show as the seam when closed and as the jambs when open."""
    c = Canvas(26, 11)
    c.rect(0, 0, 26, 11, MID)
    c.hline(0, 0, 26, LIGHT)
    c.hline(0, 10, 26, EDGE)
    for y in (3, 6):
        c.hline(1, y, 17, DARK)
        c.hline(1, y + 1, 17, LIGHT)
    # striped edge x 19-25
    c.rect(19, 1, 7, 9, 0)
    for y in range(1, 10):
        for x in range(19, 26):
            if (x + y) % 4 < 2:
                c.set(x, y, 7)
    c.vline(18, 0, 11, EDGE)
    c.vline(25, 0, 11, EDGE)
    return c if left else c.mirrored()


def door_top():
    """55 x 15 frame over the title strip, open inside (2-53, 2-12)."""
    c = Canvas(55, 15)
    c.frame(0, 0, 55, 15, DARK)
    c.hline(1, 1, 53, EDGE)
    c.vline(1, 1, 13, EDGE)
    c.hline(1, 13, 53, EDGE)
    c.hline(1, 14, 54, LIGHT)
    c.vline(54, 0, 15, LIGHT)
    c.set(0, 0, MID)
    c.clear(2, 2, 52, 11)
    return c


def cover():
    """25 x 11 shutter that hides a panel number while the doors are closed."""
    c = Canvas(25, 11)
    c.rect(0, 0, 25, 11, DARK)
    for y in range(1, 10, 2):
        c.hline(0, y, 24, MID)
    c.hline(0, 0, 25, LIGHT)
    c.hline(0, 10, 25, EDGE)
    c.vline(23, 0, 11, LIGHT)
    c.vline(24, 0, 11, EDGE)
    c.vline(20, 3, 5, EDGE)
    c.vline(21, 3, 5, LIGHT)
    return c


def _button_body(w, h, state):
    """Rounded bevelled button plate. state: normal, hover, active, disabled."""
    body, hi, lo, rim = {
        "normal": (11, 15, 0, 0),
        "hover": (12, 1, 11, 0),
        "active": (6, 14, 0, 0),
        "disabled": (11, 12, 11, 0),
    }[state]
    c = Canvas(w, h)
    c.rect(0, 0, w, h, rim)
    c.rect(1, 1, w - 2, h - 2, body)
    c.hline(1, 1, w - 3, hi)
    c.vline(1, 1, h - 3, hi)
    c.hline(2, h - 2, w - 3, lo)
    c.vline(w - 2, 2, h - 3, lo)
    for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        c.set(x, y, (0, 0, 0, 0))
    return c


def upgrade_button(hover):
    c = _button_body(40, 17, "hover" if hover else "normal")
    colour = 1 if hover else 7
    arrow = ["..#..", ".###.", "#####", "..#..", "..#.."]
    c.grid(3, 6, arrow, {"#": colour})
    draw_text(c, 10, 6, "UPGRADE", colour)
    return c


MISSILE_SMALL = [
    "##.....",
    ".#####.",
    "########",
    ".#####.",
    "##.....",
]
PLUS = [".#.", "###", ".#."]


def missile_button(state):
    c = _button_body(15, 12, {"normal": "normal", "hover": "hover",
                              "disabled": "disabled", "max": "normal"}[state])
    if state == "max":
        draw_text(c, 2, 4, "MAX", 7)
        return c
    icon = {"normal": 15, "hover": 1, "disabled": 12}[state]
    plus = {"normal": 13, "hover": 1, "disabled": 12}[state]
    c.grid(2, 4, MISSILE_SMALL, {"#": icon})
    if state != "disabled":
        c.grid(10, 1, PLUS, {"#": plus})
    return c


MENU_ICONS = {
    "pause": ["##.##", "##.##", "##.##", "##.##", "##.##"],
    "speed1": ["#....#.", "##..##.", "###..#.", "##...#.", "#...###"],
    "speed2": ["#...##.", "##....#", "###..#.", "##..#..", "#...###"],
    "speed3": ["#...##.", "##....#", "###..#.", "##....#", "#...##."],
    "esc": ["#####", ".....", "#####", ".....", "#####"],
}


def menu_button(kind, state):
    """10 x 10 button of the HUD menu row; pressed look when active."""
    c = _button_body(10, 10, state)
    colour = {"normal": 15, "hover": 1, "active": 7}[state]
    rows = MENU_ICONS[kind]
    shift = 1 if state == "active" else 0
    x = (10 - len(rows[0])) // 2
    c.grid(x + shift, 2 + shift, rows, {"#": colour})
    return c


def bar_research():
    c = Canvas(3, 3)
    c.grid(0, 0, ["abb", "bbb", "bbc"], {"a": 1, "b": 3, "c": 6})
    return c


def bar_research_warn():
    c = Canvas(3, 3)
    c.grid(0, 0, ["abb", "bbb", "bbc"], {"a": 1, "b": 10, "c": 2})
    return c


def bar_domination():
    c = Canvas(3, 7)
    c.grid(0, 0, ["abb", "abb", "bbb", "bbb", "bbb", "bbc", "bcc"],
           {"a": 1, "b": 7, "c": 8})
    return c


def hud_sprites():
    """Small HUD sprites: (name, canvas)."""
    out = [
        ("slot.slider", cover()),
        ("slider.door.left", door(True)),
        ("slider.door.right", door(False)),
        ("slider.top", door_top()),
        ("button.upgrade.normal", upgrade_button(False)),
        ("button.upgrade.hover", upgrade_button(True)),
        ("button.missileup.normal", missile_button("normal")),
        ("button.missileup.hover", missile_button("hover")),
        ("button.missileup.disabled", missile_button("disabled")),
        ("button.missileup.max", missile_button("max")),
    ]
    for kind in ("pause", "speed1", "speed2", "speed3", "esc"):
        for state in ("normal", "hover", "active"):
            out.append(("menu.%s.%s" % (kind, state), menu_button(kind, state)))
    out += [
        ("bar.researchSmall", bar_research()),
        ("bar.researchWarnSmall", bar_research_warn()),
        ("bar.domination", bar_domination()),
    ]
    return out
