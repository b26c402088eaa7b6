#!/usr/bin/python3
"""Widget, window, toast and chart art. Nine-patch sprites are painted as a
small picture with fixed borders and wrapped in their marker frame."""

from common import Canvas
from packer import ninepatch

CLEAR = (0, 0, 0, 0)
WINDOW_BODY = (0, 0, 0, 232)     # near-opaque black: the galaxy shows faintly
TOAST_BODY = (0, 0, 0, 210)


def plate(w, h, outline, hi, body, lo, round_corners=True):
    """A bevelled plate: outline ring, light top/left, dark bottom/right."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, outline)
    c.rect(1, 1, w - 2, h - 2, body)
    if hi is not None:
        c.hline(1, 1, w - 2, hi)
        c.vline(1, 1, h - 2, hi)
    if lo is not None:
        c.hline(2, h - 2, w - 3, lo)
        c.vline(w - 2, 2, h - 3, lo)
    if round_corners:
        for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            c.set(x, y, CLEAR)
    return c


# -- buttons --------------------------------------------------------------------
BUTTON_STATES = {
    #            outline  top/left  body  bottom/right
    "normal":   (0,       14,       6,    0),
    "hover":    (3,       1,        6,    0),
    "active":   (7,       0,        6,    14),
    "disabled": (11,      11,       0,    0),
}


def button(state):
    o, hi, body, lo = BUTTON_STATES[state]
    pic = plate(9, 9, o, hi, body, lo)
    return ninepatch(pic, 3, 3, 3, 3, content=(3, 3, 3, 3))


def small_button(state):
    """Checkbox box (drawn at 20 x 20) and base of the round framework buttons."""
    outline = {"normal": 14, "hover": 1, "active": 7}[state]
    pic = plate(9, 9, outline, 0, 0, 6)
    return ninepatch(pic, 3, 3, 3, 3, content=(3, 3, 3, 3))


CHECK = [
    "......#",
    ".....##",
    "#...##.",
    "##.##..",
    ".###...",
    "..#....",
    ".......",
]


def checkbox_sign():
    c = Canvas(7, 7)
    c.grid(0, 0, CHECK, {"#": 13})
    return c


# -- text inputs and drop-downs ---------------------------------------------------
def text_input(state):
    """White field for typed numbers (the game draws their text grey)."""
    outline = {"normal": 0, "hover": 14, "active": 7}[state]
    c = Canvas(7, 7)
    c.rect(0, 0, 7, 7, outline)
    c.rect(1, 1, 5, 5, 1)
    c.hline(1, 1, 5, 15)
    c.vline(1, 1, 5, 15)
    return ninepatch(c, 2, 2, 2, 2, content=(1, 1, 1, 1))


def dropdown_field(state):
    """Mid-blue field of the drop-downs: their value is drawn white, their list
    items black, and both read on this tone."""
    outline = {"normal": 0, "hover": 3, "active": 7}[state]
    c = Canvas(7, 7)
    c.rect(0, 0, 7, 7, outline)
    c.rect(1, 1, 5, 5, 14)
    c.hline(1, 1, 5, 6)
    c.vline(1, 1, 5, 6)
    return ninepatch(c, 2, 2, 2, 2, content=(1, 1, 1, 1))


def arrow(direction, colour, w=7, h=4):
    rows = ["#######", ".#####.", "..###..", "...#..."] if w == 7 else \
        ["#####", ".###.", "..#.."]
    c = Canvas(len(rows[0]), len(rows))
    c.grid(0, 0, rows, {"#": colour})
    if direction == "down":
        return c
    if direction == "up":
        c.px = c.px[::-1].copy()
        return c
    t = Canvas(c.h, c.w)
    t.px = c.px.transpose(1, 0, 2).copy()  # pointing right
    if direction == "right":
        return t
    return t.mirrored()


# -- sliders ------------------------------------------------------------------------
def gauge(filled):
    c = Canvas(7, 8)
    if filled:
        c.rect(0, 0, 7, 8, 0)
        c.rect(1, 1, 5, 6, 3)
        c.hline(1, 1, 5, 1)
        c.hline(1, 6, 5, 6)
    else:
        c.rect(0, 0, 7, 8, 11)
        c.rect(1, 1, 5, 6, 0)
        c.hline(1, 6, 5, 11)
    return ninepatch(c, 2, 2, 2, 2)


def handle(active):
    body, hi = (7, 1) if active else (15, 1)
    c = plate(10, 10, 0, hi, body, 11)
    for x in (3, 5):
        c.vline(x, 3, 4, 11)
        c.vline(x + 1, 3, 4, hi)
    return ninepatch(c, 4, 4, 4, 4)


# -- windows --------------------------------------------------------------------------
def _window_ring(c, w, h):
    c.rect(0, 0, w, h, 6)
    c.rect(1, 1, w - 2, h - 2, 14)
    c.rect(2, 2, w - 4, h - 4, 0)
    for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        c.set(x, y, CLEAR)
    for (x, y) in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        c.set(x, y, 6)


def window():
    """Window without caption: thin three-pixel frame, dark body."""
    c = Canvas(9, 9)
    _window_ring(c, 9, 9)
    c.rect(3, 3, 3, 3, WINDOW_BODY)
    return ninepatch(c, 3, 3, 3, 3, content=(4, 4, 4, 4))


def window_big():
    """Window with a title bar: 15 fixed rows on top, the caption is drawn in
    rows 4-9 by the game."""
    w, h = 9, 21
    c = Canvas(w, h)
    _window_ring(c, w, h)
    c.rect(3, 3, 3, 15, WINDOW_BODY)
    # title bar rows 2-13
    c.rect(2, 2, 5, 12, 6)
    c.hline(2, 2, 5, 14)
    c.hline(2, 13, 5, 0)
    c.hline(2, 14, 5, 14)
    c.set(2, 2, 3)
    c.set(6, 2, 3)
    return ninepatch(c, 3, 15, 3, 3, content=(4, 16, 4, 4))


def toast(attention):
    accent, rim = (10, 2) if attention else (14, 6)
    c = Canvas(9, 9)
    c.rect(0, 0, 9, 9, rim)
    c.rect(1, 1, 7, 7, TOAST_BODY)
    c.hline(1, 1, 7, accent)
    c.vline(1, 1, 7, accent)
    c.set(0, 0, CLEAR)
    c.set(8, 0, CLEAR)
    c.set(0, 8, CLEAR)
    c.set(8, 8, CLEAR)
    return ninepatch(c, 3, 3, 3, 3, content=(3, 2, 3, 2))


# -- statistics ----------------------------------------------------------------------------
def charts_bg():
    c = Canvas(8, 8)
    c.rect(0, 0, 8, 8, 0)
    for i in range(0, 8, 2):
        c.set(i, 0, 11)
        c.set(0, i, 11)
    c.set(0, 0, 12)
    return c


def charts_overlay():
    c = Canvas(7, 7)
    c.frame(0, 0, 7, 7, 6)
    c.frame(1, 1, 5, 5, 14)
    c.clear(2, 2, 3, 3)
    c.set(0, 0, CLEAR)
    c.set(6, 0, CLEAR)
    c.set(0, 6, CLEAR)
    c.set(6, 6, CLEAR)
    return ninepatch(c, 2, 2, 2, 2)


def charts_button(state):
    """21 x 13 frame around a player colour swatch (the game fills the inside
    before drawing this)."""
    c = Canvas(21, 13)
    ring = {"normal": 11, "hover": 15, "active": 1, "disabled": 11}[state]
    c.frame(0, 0, 21, 13, ring)
    if state == "active":
        c.frame(1, 1, 19, 11, 0)
        c.frame(2, 2, 17, 9, 1)
        c.clear(3, 3, 15, 7)
    if state == "hover":
        c.frame(1, 1, 19, 11, 0)
        c.clear(2, 2, 17, 9)
    if state == "disabled":
        for y in range(1, 12):
            for x in range(1, 20):
                if (x + y) % 3 == 0:
                    c.set(x, y, 0)
    for (x, y) in ((0, 0), (20, 0), (0, 12), (20, 12)):
        c.set(x, y, CLEAR)
    return c


# -- patterns used to darken the title picture ---------------------------------------------
def pattern_dots2():
    c = Canvas(2, 2)
    c.set(0, 0, 1)
    return c


def pattern_diagonal1():
    c = Canvas(4, 4)
    for i in range(4):
        c.set(3 - i, i, 1)
    return c


def gui_sprites():
    """(name, canvas, ninepatch?) in declaration order."""
    out = []
    for state in ("normal", "hover", "active", "disabled"):
        name = "button" if state == "normal" else "button." + state
        out.append((name, button(state), True))
    for state in ("normal", "hover", "active"):
        suffix = "" if state == "normal" else "." + state
        out.append(("gui.input" + suffix, text_input(state), True))
    for state in ("normal", "hover", "active"):
        suffix = "" if state == "normal" else "." + state
        out.append(("gui.input.iconRight" + suffix, dropdown_field(state), True))
    out.append(("gui.icon.arrowDown", arrow("down", 0), False))
    for state in ("normal", "hover", "active"):
        suffix = "" if state == "normal" else "." + state
        out.append(("gui.button.small" + suffix, small_button(state), True))
    out.append(("gui.checkbox.sign", checkbox_sign(), False))
    out.append(("gui.slider.gauge", gauge(False), True))
    out.append(("gui.slider.gauge.filled", gauge(True), True))
    out.append(("gui.slider.handle", handle(False), True))
    out.append(("gui.slider.handle.active", handle(True), True))
    out.append(("messagewindow.bg", window(), True))
    out.append(("messagewindow.big.bg", window_big(), True))
    out.append(("toastmessage.normal", toast(False), True))
    out.append(("toastmessage.attention", toast(True), True))
    out.append(("charts.bg", charts_bg(), False))
    out.append(("charts.overlay", charts_overlay(), True))
    for state in ("normal", "hover", "active", "disabled"):
        out.append(("charts.button." + state, charts_button(state), False))
    out.append(("pattern.dots2", pattern_dots2(), False))
    out.append(("pattern.diagonal1", pattern_diagonal1(), False))
    for d, name in (("up", "Up"), ("down", "Down"), ("left", "Left"), ("right", "Right")):
        out.append(("gfx_gui_icon_arrow" + name, arrow(d, 1, w=5), False))
    return out


# framework default names -> the game sprite whose area they share
ALIASES = [
    ("gfx_gui_button.default", "button"),
    ("gfx_gui_button.round", "gui.button.small"),
    ("gfx_gui_button.rounded", "gui.button.small"),
    ("gfx_gui_icon_check", "gui.checkbox.sign"),
    ("gfx_gui_slider.handle", "gui.slider.handle"),
    ("gfx_gui_slider.gauge", "gui.slider.gauge"),
    ("gfx_gui_slider.gauge.filled", "gui.slider.gauge.filled"),
    ("gfx_gui_panel", "messagewindow.bg"),
    ("gfx_gui_input.default", "gui.input"),
    ("gfx_gui_input.default.iconRight", "gui.input.iconRight"),
    ("gfx_gui_tooltip.bg", "toastmessage.normal"),
]
