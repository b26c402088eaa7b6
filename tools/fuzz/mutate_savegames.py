#!/usr/bin/env python3
"""Writes mutated copies of savegame files for the savegame fuzz target.

    mutate_savegames.py OUT_DIR COUNT SEED_FILE...

Each copy changes a seed file in one to three ways: a number set to an
extreme value, an element renamed to another class, an identifier or a
reference changed, a line removed or repeated, bytes flipped, or the file
cut short. Replay them with fuzz_savegame_replay OUT_DIR/*.
"""
import os
import random
import re
import sys

EXTREMES = ["-1", "0", "-2147483648", "2147483647", "2147483648", "9223372036854775807", "1e999",
            "-1e999", "nan", "0.0000001", "99", "1000000000", "", "x"]
CLASSES = ["TSaveGame", "TData", "TGame", "TPlayer", "TAI", "TSpace", "TPlanet", "TShip", "TMissile",
           "THud", "TMinimap", "TEventSimple", "TVec2D", "TRectangle", "TCampaignCollection", "TPersist",
           "TMapEvent", "TSpawnShipsCommand", "TBackgroundStar", "String", "_array_", "TMap", "TIntMap"]


def mutate(text, rng):
    lines = text.split("\n")
    kind = rng.randrange(7)
    if kind == 0:
        numbers = [m for m in re.finditer(r">(-?[0-9][0-9.e+-]*)<", text)]
        if numbers:
            m = rng.choice(numbers)
            return text[:m.start(1)] + rng.choice(EXTREMES) + text[m.end(1):]
    if kind == 1:
        tags = [m for m in re.finditer(r"<(/?)([A-Za-z_]+)", text)]
        if tags:
            m = rng.choice(tags)
            return text[:m.start(2)] + rng.choice(CLASSES) + text[m.end(2):]
    if kind == 2:
        ids = [m for m in re.finditer(r'(id|ref|size|index)="([^"]*)"', text)]
        if ids:
            m = rng.choice(ids)
            return text[:m.start(2)] + rng.choice(["1", "2", "Z", "", "-1", "999999999"]) + text[m.end(2):]
    if kind == 3 and len(lines) > 2:
        del lines[rng.randrange(len(lines))]
        return "\n".join(lines)
    if kind == 4 and len(lines) > 2:
        i = rng.randrange(len(lines))
        lines.insert(i, lines[i])
        return "\n".join(lines)
    if kind == 5 and text:
        data = bytearray(text.encode("utf-8", "surrogateescape"))
        for _ in range(rng.randrange(1, 8)):
            data[rng.randrange(len(data))] = rng.randrange(256)
        return data.decode("utf-8", "surrogateescape")
    return text[: rng.randrange(len(text) + 1)]


def main():
    out, count, seeds = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(1)
    texts = [open(path, encoding="utf-8", errors="surrogateescape").read() for path in seeds]
    for i in range(count):
        text = rng.choice(texts)
        for _ in range(rng.randrange(1, 4)):
            text = mutate(text, rng)
        with open(os.path.join(out, "m%05d.xml" % i), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)


if __name__ == "__main__":
    main()
