#!/usr/bin/python3
"""Preview screens: the sprites drawn where the game draws them, at the sizes
it uses (nine-patches stretched, HUD doors half open, fonts from the glyph
sources). Only for looking at the art; the game does its own drawing.

Usage: tools/assets/mockup.py [OUT.png]   (default build/mockups.png)
"""

import math
import os
import random
import sys

import numpy as np
from PIL import Image

import common
from contact_sheet import collect, load_png, over

PAL = common.PALETTE


class Screen:
    def __init__(self, sprites):
        self.s = sprites
        self.px = np.zeros((200, 320, 4), dtype=np.uint8)
        self.px[..., 3] = 255

    def fill(self, x, y, w, h, col):
        x0, y0, x1, y1 = max(0, x), max(0, y), min(320, x + w), min(200, y + h)
        if x1 > x0 and y1 > y0:
            self.px[y0:y1, x0:x1, :3] = PAL[col] if isinstance(col, int) else col

    def blit(self, img, x, y, clip=None):
        h, w = img.shape[:2]
        cx0, cy0, cx1, cy1 = (0, 0, 320, 200) if clip is None else \
            (clip[0], clip[1], clip[0] + clip[2], clip[1] + clip[3])
        for j in range(h):
            for i in range(w):
                xx, yy = x + i, y + j
                if cx0 <= xx < cx1 and cy0 <= yy < cy1 and 0 <= xx < 320 and 0 <= yy < 200:
                    a = img[j, i, 3] / 255.0
                    if a > 0:
                        self.px[yy, xx, :3] = (img[j, i, :3] * a + self.px[yy, xx, :3] * (1 - a)).astype(np.uint8)

    def draw(self, name, x, y, clip=None, align=(0, 0)):
        img = self.s[name]
        h, w = img.shape[:2]
        self.blit(img, x - int(w * align[0]), y - int(h * align[1]), clip)

    def tinted(self, name, col, x, y, w, h):
        img = self.s[name]
        th, tw = img.shape[:2]
        for j in range(0, h, th):
            for i in range(0, w, tw):
                part = img[:min(th, h - j), :min(tw, w - i)].copy()
                part[..., :3] = PAL[col]
                self.blit(part, x + i, y + j)

    def area(self, name, x, y, w, h):
        """Nine-patch draw of a sprite with marker frame."""
        img = self.s[name]
        H, W = img.shape[:2]
        a = img[..., 3] > 0
        xs = [i for i in range(1, W - 1) if a[0, i]]
        ys = [j for j in range(1, H - 1) if a[j, 0]]
        L, R = xs[0] - 1, (W - 2) - xs[-1]
        T, B = ys[0] - 1, (H - 2) - ys[-1]
        pic = img[1:H - 1, 1:W - 1]
        ph, pw = pic.shape[:2]
        cw, ch = w - L - R, h - T - B
        cols = [(0, L, 0, L), (L, pw - L - R, L, cw), (pw - R, R, L + cw, R)]
        rows = [(0, T, 0, T), (T, ph - T - B, T, ch), (ph - B, B, T + ch, B)]
        for sy, sh, dy, dh in rows:
            for sx, sw, dx, dw in cols:
                if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                    continue
                part = pic[sy:sy + sh, sx:sx + sw]
                yi = (np.arange(dh) * sh // dh)
                xi = (np.arange(dw) * sw // dw)
                self.blit(part[yi][:, xi], x + dx, y + dy)

    def text(self, x, y, s, col, font="font_3x5", cap=5, shadow=None):
        g = common.glyph_font(font)
        if shadow is not None:
            self.text(x, y + 1, s, shadow, font, cap)
        for line in s.split("\n"):
            xx = x
            for ch in line:
                gl = g.get(ord(ch), g[ord("?")])
                top = y + cap - gl["above"]
                for j, row in enumerate(gl["rows"]):
                    for i, c in enumerate(row):
                        if c == "#" and 0 <= xx + i < 320 and 0 <= top + j < 200:
                            self.px[top + j, xx + i, :3] = PAL[col]
                xx += gl["adv"] if gl["adv"] is not None else gl["width"] + 1
            y += int(cap * 1.4) + 1
        return x

    def twidth(self, s, font="font_3x5"):
        return common.text_width(s, font)

    def pixeltext(self, x, y, s, sheet):
        """Caption font: glyphs cut from the sheet at their transparent columns."""
        img = self.s[sheet]
        a = img[..., 3].max(axis=0) > 0
        glyphs, start = [], 0
        for i in range(img.shape[1]):
            if not a[i]:
                glyphs.append((start, i - start))
                start = i + 1
        glyphs.append((start, img.shape[1] - start))
        table = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.,!?", glyphs))
        lines = s.upper().split("\n")
        for li, line in enumerate(lines):
            xx = x
            for ch in line:
                if ch == " ":
                    xx += 4
                    continue
                gx, gw = table.get(ch, table["?"])
                self.blit(img[:, gx:gx + gw], xx, y + li * 6)
                xx += gw + 1

    def pixelwidth(self, s):
        w = 0
        for ch in s.upper():
            w += 4 if ch == " " else (1 if ch in "I:.!" else 5 if ch in "MW" else 4 if ch == "N" else 2 if ch == "," else 3) + 1
        return w - 1

    def button(self, x, y, w, h, caption, state="normal"):
        name = "button" if state == "normal" else "button." + state
        self.area(name, x, y, w, h)
        sheet = {"normal": "pixelfontsprite.yellow", "hover": "pixelfontsprite",
                 "active": "pixelfontsprite", "disabled": "pixelfontsprite.gray"}[state]
        lines = caption.split("\n")
        th = len(lines) * 6 - 2
        for i, line in enumerate(lines):
            lw = self.pixelwidth(line)
            self.pixeltext(x + (w - lw) // 2 + (1 if state == "active" else 0),
                           y + (h - th) // 2 + i * 6 + (1 if state == "active" else 0), line, sheet)


def stars(scr, seed):
    rnd = random.Random(seed)
    for _ in range(150):
        x, y = rnd.randrange(10, 310), rnd.randrange(10, 190)
        scr.fill(x, y, 1, 1, rnd.choice([11, 12, 15, 11, 6, 9]))


def ingame(sp):
    s = Screen(sp)
    stars(s, 3)
    planets = [(40, 40, 1, 34), (120, 60, 2, 12), (200, 50, 3, 21), (70, 120, 4, 8),
               (160, 140, 5, 45), (220, 150, 6, 17), (130, 110, 0, 5), (30, 170, 0, 9)]
    rnd = random.Random(5)
    for (x, y, r, pop) in planets:
        s.draw("planet.%d" % r, x, y, align=(0.5, 0.5))
        t = str(pop)
        s.text(x - s.twidth(t) // 2, y - 12, t, 15, shadow=0)
    for _ in range(40):
        t = rnd.random()
        s.fill(int(40 + 80 * t), int(40 + 20 * t + rnd.randint(-2, 2)), 1, 1, 2)
    # selection markers around planet.1
    for i in range(4):
        col = 1 if i % 3 == 0 else 12
        for (px, py) in ((33 + i, 33), (47 - 3 + i, 33), (33 + 3 - i, 47), (47 - i, 47),
                         (33, 33 + 3 - i), (47, 33 + i), (33, 47 - i), (47, 47 - 3 + i)):
            s.fill(px, py, 1, 1, col)
    # HUD
    p = 0.8
    s.fill(260, 89, 35, 60, 11)
    for (y, t) in ((89, "34"), (104, "1.25"), (119, "3")):
        s.text(289 - s.twidth(t), y + 3, t, 15, shadow=0)
    for (y, k, d) in ((89, 1.0, 22), (104, 1.05, 26), (119, 1.1, 30)):
        s.draw("slot.slider", 266 + int(min(1, p * k) * -d), y, clip=(264, y, 27, 11))
    s.draw("hud.top", 0, 0)
    s.draw("hud.bottom", 0, 192)
    s.draw("hud.right", 259, 0)
    s.fill(267, 16, 44, 28, 0)
    for (x, y, r, pop) in planets:
        s.fill(267 + x * 44 // 259, 16 + y * 28 // 185, 1, 1, common.RACE_COLOUR[r])
    s.draw("button.upgrade.normal", 270, 141)
    x = 262
    for kind, state in (("pause", "normal"), ("speed1", "active"), ("speed2", "hover"),
                        ("speed3", "normal"), ("esc", "active")):
        s.draw("menu.%s.%s" % (kind, state), x, 181)
        x += 12
    s.draw("button.missileup.normal", 301, 126)
    s.fill(262, 60, 55, 15, 0)
    t = "KEPLER"
    s.text(263 + (52 - s.twidth(t)) // 2, 65, t, 15)
    s.draw("slider.door.left", 264 + int(p * -19), 62, clip=(264, 62, 26, 11))
    s.draw("slider.door.right", 290 + int(p * 19), 62, clip=(290, 62, 26, 11))
    s.draw("slider.top", 262, 60)
    for i in range(1, 14):
        k = i if i <= 10 else i - 10
        s.draw("bar.researchSmall", 103 + 4 * (k - 1) + (1 if k > 5 else 0), 193 if i <= 10 else 197)
    for i in range(1, 5):
        s.draw("bar.domination", 199 + 4 * (i - 1), 193)
    s.text(294 - s.twidth("8"), 122, "8", 15, shadow=0)
    s.text(273 + (34 - s.twidth("02:15")) // 2, 2, "02:15", 11)
    s.text(273 + (34 - s.twidth("02:15")) // 2, 1, "02:15", 1)
    # a toast
    s.area("toastmessage.normal", 150, 10, 90, 38)
    s.text(154, 13, "Gone...", 7, font="font_5x7", cap=7)
    s.text(154, 23, "The Zorgs were\ndefeated.", 15)
    s.fill(154, 41, 60, 2, 14)
    s.text(5, 10, "PAUSED", 1)
    return s


def mainmenu(sp):
    s = Screen(sp)
    stars(s, 7)
    if "titlescreen" in sp:
        s.blit(sp["titlescreen"], 0, 0)
    caps = ["New\nCampaign", "Load\nGame", "Random\nGame", "Skirmish\nGame", "Settings", "Quit"]
    for i, (x, c) in enumerate(zip((17, 66, 115, 164, 213, 262), caps)):
        s.button(x, 160, 43, 17, c, "hover" if i == 2 else "normal")
    credit = "V1.0 BUILD ?13.12.25 02:00? BY THE ORBIVANE TEAM"
    s.pixeltext(319 - s.pixelwidth(credit), 194, credit, "pixelfontsprite")
    return s


def skirmish(sp):
    s = Screen(sp)
    stars(s, 9)
    if "titlescreen" in sp:
        s.blit(sp["titlescreen"], 0, 0)
    s.tinted("pattern.dots2", 0, 0, 0, 320, 200)
    s.area("messagewindow.big.bg", 15, 10, 165, 180)
    s.area("messagewindow.bg", 190, 20, 115, 125)
    s.area("messagewindow.bg", 190, 155, 115, 35)
    t = "Skirmish Game"
    bold = "font_3x5"
    s.text(20 + (163 - s.twidth(t)) // 2, 14, t, 1, shadow=0)
    s.text(25, 30, "Player Settings", 1, font="font_5x7", cap=7)
    s.text(200, 30, "Map Settings", 1, font="font_5x7", cap=7)
    s.text(25, 50, "Player", 1)
    for n in range(1, 6):
        s.text(25, 70 + 20 * (n - 1), "CPU %d" % n, 1)
    names = ["Krall", "Vesh", "Quor", "Ilth", "Zzek", "Ombra"]
    for i in range(6):
        s.area("gui.input.iconRight", 60, 46 + 20 * i, 65, 15)
        s.draw("gui.icon.arrowDown", 60 + 65 - 10, 46 + 20 * i + 6)
        if i < 4:
            s.fill(64, 46 + 20 * i + 6, 4, 4, 0)
            s.fill(64, 46 + 20 * i + 5, 4, 4, [2, 5, 14, 4][i])
            s.text(68, 46 + 20 * i + 5, names[i], 1)
        else:
            s.text(62, 46 + 20 * i + 5, "NONE", 1)
    for j in range(3):
        s.area("gui.input.iconRight", 130, 66 + 20 * j, 40, 15)
        s.draw("gui.icon.arrowDown", 130 + 40 - 10, 66 + 20 * j + 6)
        s.text(132, 66 + 20 * j + 5, ["EASY", "NORM", "PRO"][j], 1)
    # an open list under CPU 3
    s.area("gui.input", 130, 123, 40, 50)
    for k, v in enumerate(["NOOB", "EASY", "NORM", "HARD", "PRO"]):
        if k == 2:
            s.fill(131, 124 + 10 * k, 38, 10, 1)
        s.text(133, 126 + 10 * k, v, 0)
    s.text(200, 44, "size:", 1)
    s.area("gui.input", 232, 40, 32, 14)
    s.area("gui.input.active", 263, 40, 32, 14)
    s.text(234, 44, "259", 12)
    s.text(265, 44, "185", 4)
    for k in range(4):
        s.button(233 + 16 * k, 55, 14, 15, str(k + 1), "active" if k == 0 else "normal")
    s.text(200, 84, "Planets:", 1)
    s.area("gui.input", 263, 80, 32, 14)
    s.text(265, 84, "10", 12)
    s.button(200, 164, 95, 17, "Start Game", "normal")
    return s


def windows(sp):
    s = Screen(sp)
    stars(s, 11)
    # level start window (217 x 168) with portraits
    x0, y0, w, h = 10, 10, 217, 168
    s.area("messagewindow.bg", x0, y0, w, h)
    s.text(x0 + 10, y0 + 10, "Fight for the Vela Drift", 1, font="font_5x7", cap=7)
    s.text(x0 + 10, y0 + 20, "The following races try to dominate", 15)
    for i in range(1, 7):
        c, r = (i - 1) % 3, (i - 1) // 3
        x = x0 + w // 2 + 55 * c - int(3 * 0.5 * 55)
        y = 55 * r + y0 + 35
        s.draw("characterframe.%d" % i, x, y)
        s.draw("characterframe.overlay", x, y)
    s.button(x0 + 85 - 10, y0 + 148, 80, 17, "Start now", "normal")
    # settings bits on the right
    s.area("messagewindow.big.bg", 232, 10, 84, 100)
    s.text(232 + (84 - s.twidth("Settings")) // 2, 14, "Settings", 1, shadow=0)
    s.text(238, 30, "SFX Volume:", 1)
    s.area("gui.slider.gauge.filled", 238, 39, 30, 8)
    s.area("gui.slider.gauge", 268, 39, 40, 8)
    s.area("gui.slider.handle", 263, 38, 10, 10)
    s.area("gui.button.small", 238, 55, 20, 20)
    s.draw("gui.checkbox.sign", 248, 65, align=(0.5, 0.5))
    s.text(262, 62, "Fullscreen", 1)
    s.area("gui.button.small.hover", 238, 80, 20, 20)
    s.button(238, 104 - 2, 60, 17, "OK", "disabled")
    # upgrade icons on buttons
    for k, n in enumerate(("icon.heart", "icon.rocket", "icon.researchpoints", "icon.refill")):
        bx, by = 232, 120 + 19 * k
        s.area("button", bx, by, 62, 17)
        s.draw(n, bx + 7, by + 7, align=(0.5, 0.5))
        s.pixeltext(bx + 16, by + 4, "UPGRADE FOR", "pixelfontsprite.yellow")
        s.pixeltext(bx + 16, by + 10, "3 RP", "pixelfontsprite.yellow")
    return s


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(common.ROOT, "build", "mockups.png")
    found = []
    collect("config/assets.xml", found, set())
    sp = dict(found)
    title = os.path.join(common.ROOT, "assets", "gfx", "title_screen.png")
    if os.path.exists(title):
        sp["titlescreen"] = load_png(title)
    shots = [ingame(sp), mainmenu(sp), skirmish(sp), windows(sp)]
    k = 3
    sheet = np.zeros((2 * 200 * k + 8, 2 * 320 * k + 8, 3), dtype=np.uint8)
    sheet[...] = 60
    for i, sc in enumerate(shots):
        big = sc.px[..., :3].repeat(k, axis=0).repeat(k, axis=1)
        x, y = (i % 2) * (320 * k + 8), (i // 2) * (200 * k + 8)
        sheet[y:y + 200 * k, x:x + 320 * k] = big
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    Image.fromarray(sheet, "RGB").save(out_path)
    for i, sc in enumerate(shots):
        Image.fromarray(sc.px[..., :3].repeat(k, axis=0).repeat(k, axis=1), "RGB").save(
            out_path.replace(".png", "_%d.png" % i))
    print("mockups -> %s" % out_path)


if __name__ == "__main__":
    sys.exit(main())
