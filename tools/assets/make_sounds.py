#!/usr/bin/python3
"""Compose and render Orbivane's music and sound effects, write them as Ogg
Vorbis and declare them in config/resources/sounds.xml.

Music: four titles written by a small rule-based composer (chord progression,
motif-based melody, bass line, drums, pads, arpeggios), two for the in-game
playlist "default" and two for "menu". They end (no loop); the game then
picks the next title of the playlist.

Effects: three short variants each of "ship_start", "planet_won" and
"planet_lost", kept soft and short because they repeat all match long.

All randomness comes from seeded generators; oggenc gets fixed serials.
"""

import os
import sys

import numpy as np

import common
import synth
from synth import SR, midi_hz

MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]
MAJOR = [0, 2, 4, 5, 7, 9, 11]
LYDIAN = [0, 2, 4, 6, 7, 9, 11]

MUSIC_QUALITY = 0
SFX_QUALITY = 3


class Key:
    def __init__(self, root, scale):
        self.root = root
        self.scale = scale

    def note(self, index):
        """Scale index (0 = root, 7 = octave) -> MIDI note."""
        o, d = divmod(index, 7)
        return self.root + 12 * o + self.scale[d]

    def chord(self, degree, size=3):
        return [degree + 2 * k for k in range(size)]


# rhythms for a two-bar phrase: (start beat, length in beats)
RHYTHMS = [
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (4, 1), (5, 1), (6, 2)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 1), (3, 1), (4, 2), (6, 1), (7, 1)],
    [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1), (4, 3), (7, 1)],
    [(0, 1), (1, 1), (2, 0.5), (2.5, 1.5), (4, 1), (5, 0.5), (5.5, 0.5), (6, 2)],
    [(0, 2), (2, 1), (3, 1), (4, 1.5), (5.5, 0.5), (6, 2)],
]
SLOW_RHYTHMS = [
    [(0, 2), (2, 1), (3, 1), (4, 4)],
    [(0, 1), (1, 1), (2, 2), (4, 3), (7, 1)],
    [(0, 3), (3, 1), (4, 2), (6, 2)],
]


def chord_tone_near(key, degree, current, rng, lo, hi):
    tones = [i for i in range(lo, hi + 1) if (i - degree) % 7 in (0, 2, 4)]
    best = min(abs(i - current) for i in tones)
    choices = [i for i in tones if abs(i - current) == best]
    return choices[rng.randint(len(choices))]


def make_phrase(key, chords, rng, rhythm, start, lo, hi, end_on_root=False):
    """chords: the degrees of the two bars. Returns [(beat, length, index)]."""
    notes = []
    cur = start
    for k, (beat, length) in enumerate(rhythm):
        deg = chords[int(beat // 4)]
        strong = beat == int(beat) and int(beat) % 2 == 0
        if strong:
            cur = chord_tone_near(key, deg, cur, rng, lo, hi)
        else:
            step = [-2, -1, -1, 1, 1, 2, 0][rng.randint(7)]
            mid = (lo + hi) / 2.0
            if cur > mid + 3 and step > 0:
                step = -step
            if cur < mid - 3 and step < 0:
                step = -step
            cur = max(lo, min(hi, cur + step))
        notes.append([beat, length, cur])
    if end_on_root:
        deg = chords[-1]
        last = notes[-1]
        roots = [i for i in range(lo, hi + 1) if (i - deg) % 7 == 0]
        last[2] = min(roots, key=lambda i: abs(i - last[2]))
    return notes


def melody(key, prog, rng, slow=False, lo=7, hi=16):
    """Eight bars: A, A' (moved to the new chords), B, A'' ending on a root."""
    pool = SLOW_RHYTHMS if slow else RHYTHMS
    ra = pool[rng.randint(len(pool))]
    rb = pool[rng.randint(len(pool))]
    bars = [prog[i % len(prog)] for i in range(8)]
    a = make_phrase(key, bars[0:2], rng, ra, (lo + hi) // 2, lo, hi)
    a2 = []
    for beat, length, idx in a:
        deg = bars[2 + int(beat // 4)]
        if beat == int(beat) and int(beat) % 2 == 0:
            idx = chord_tone_near(key, deg, idx, rng, lo, hi)
        a2.append([beat, length, idx])
    b = make_phrase(key, bars[4:6], rng, rb, a[-1][2], lo, hi)
    a3 = make_phrase(key, bars[6:8], rng, ra, b[-1][2], lo, hi, end_on_root=True)
    for k in range(min(3, len(a3))):
        a3[k][2] = a[k][2]
    out = []
    for offset, phrase in ((0, a), (8, a2), (16, b), (24, a3)):
        for beat, length, idx in phrase:
            out.append((offset + beat, length, idx))
    return out


DRUMS = {
    # 16 steps per bar: K kick, S snare, h closed hat, o open hat, k soft kick, s shaker
    "drive": ["K...h.h.S...h.h.", "K...h.h.S...h.o.", "K...h.K.S...h.h.", "K.h.h.h.S...h.ho"],
    "half": ["K.h.h.h.h.h.S.h.", "K.h.h.K.h.h.S.h.", "K.h.h.h.h.h.S.h.", "K.h.h.K.h.hhS.ho"],
    "soft": ["k...s.s.s...s.s.", "k...s.s.s...s.s.", "k...s.s.s...s.s.", "k...s.s.s..ks.s."],
    "tick": ["s.s.s.s.s.s.s.s."],
}


def render_song(plan):
    rng = np.random.RandomState(plan["seed"])
    key = Key(plan["root"], plan["scale"])
    beat = 60.0 / plan["bpm"]
    bar = 4 * beat
    prog = plan["prog"]
    bars_total = sum(n for _, n, _ in plan["form"])
    tail = 4.0
    dur = bars_total * bar + tail
    tr = {name: synth.Track(dur) for name in ("pad", "bass", "drums", "lead", "arp", "bell")}
    melodies = {}
    t0 = 0.0
    bar_index = 0
    for section, nbars, parts in plan["form"]:
        parts = parts.split()
        for b in range(nbars):
            deg = prog[(bar_index + b) % len(prog)]
            when = t0 + b * bar
            chord = key.chord(deg, 4 if plan.get("sevenths") else 3)
            if "pad" in parts:
                for idx in chord:
                    m = key.note(idx) + 12 * plan.get("pad_oct", 1)
                    l, r = synth.pad(midi_hz(m), bar + 0.6, rng, plan.get("bright", 1.0))
                    tr["pad"].add(when, stereo=(l, r), gain=0.16)
            if "bass" in parts:
                root = key.note(deg) - 12
                pat = plan.get("bass", "eighths")
                if pat == "eighths":
                    hits = [(i * 0.5, 0.45, root + (12 if i in (3, 7) else 0)) for i in range(8)]
                elif pat == "syncop":
                    fifth = key.note(deg + 4) - 12
                    hits = [(0, 0.7, root), (0.75, 0.5, root), (1.5, 0.45, fifth), (2, 0.7, root),
                            (2.75, 0.5, root + 12), (3.5, 0.45, fifth)]
                else:  # long
                    hits = [(0, 2.8, root), (3, 0.9, key.note(deg + 4) - 12)]
                for (bt, ln, m) in hits:
                    tr["bass"].add(when + bt * beat, mono=synth.bass(midi_hz(m), ln * beat), gain=0.34)
            for style in ("drive", "half", "soft", "tick"):
                if style in parts:
                    rows = DRUMS[style]
                    row = rows[(bar_index + b) % len(rows)]
                    if b == nbars - 1 and style in ("drive", "half"):
                        row = row[:12] + "SSSS" if section != "outro" else row
                    for step, ch in enumerate(row):
                        tt = when + step * beat / 4
                        swing = (beat / 4) * 0.12 if step % 2 else 0.0
                        if ch == "K":
                            tr["drums"].add(tt, mono=synth.kick(rng), gain=0.55)
                        elif ch == "k":
                            tr["drums"].add(tt, mono=synth.kick(rng), gain=0.3)
                        elif ch == "S":
                            tr["drums"].add(tt, mono=synth.snare(rng), gain=0.22, pan=0.1)
                        elif ch == "h":
                            tr["drums"].add(tt + swing, mono=synth.hat(rng), gain=0.16, pan=0.35)
                        elif ch == "o":
                            tr["drums"].add(tt + swing, mono=synth.hat(rng, open_=True), gain=0.12, pan=0.35)
                        elif ch == "s":
                            tr["drums"].add(tt + swing, mono=synth.shaker(rng), gain=0.2, pan=-0.3)
            if "arp" in parts:
                tones = [key.note(i) + 12 for i in chord[:3]]
                seq = [tones[0], tones[1], tones[2], tones[0] + 12, tones[2], tones[1]]
                step = plan.get("arp_step", 0.5)
                nsteps = int(4 / step)
                for i in range(nsteps):
                    m = seq[i % len(seq)] + 12 * plan.get("arp_oct", 0)
                    tr["arp"].add(when + i * step * beat, mono=synth.pluck(midi_hz(m), 0.5),
                                  gain=0.09, pan=(-0.4 if i % 2 else 0.4))
        for voice in ("lead", "bell", "soft"):
            if voice in parts:
                mel_key = plan.get("reuse", {}).get(section, section)
                for block in range(0, nbars, 8):
                    ident = (mel_key, block)
                    if ident not in melodies:
                        bars = [prog[(bar_index + block + i) % len(prog)] for i in range(8)]
                        melodies[ident] = melody(key, bars, rng, slow=plan.get("slow", False),
                                                 lo=plan.get("mel_lo", 7), hi=plan.get("mel_hi", 16))
                    for (bt, ln, idx) in melodies[ident]:
                        if block * 4 + bt >= nbars * 4:
                            continue
                        m = key.note(idx) + 12 * plan.get("mel_oct", 1)
                        when = t0 + (block * 4 + bt) * beat
                        if voice == "lead":
                            tr["lead"].add(when, mono=synth.lead(midi_hz(m), ln * beat * 0.95),
                                           gain=0.16, pan=-0.1)
                        elif voice == "soft":
                            tr["lead"].add(when, mono=synth.lead(midi_hz(m), ln * beat * 0.95, soft=True),
                                           gain=0.2, pan=-0.1)
                        else:
                            tr["bell"].add(when, mono=synth.bell(midi_hz(m), min(2.5, ln * beat + 1.2)),
                                           gain=0.14, pan=0.2)
        t0 += nbars * bar
        bar_index += nbars
    # final chord rings out
    last = key.chord(0, 3)
    for idx in last:
        l, r = synth.pad(midi_hz(key.note(idx) + 12), tail, rng, plan.get("bright", 1.0))
        tr["pad"].add(t0, stereo=(l, r), gain=0.16)
        tr["bell"].add(t0, mono=synth.bell(midi_hz(key.note(idx) + 24), tail), gain=0.08)

    mix = sum(t.buf for t in tr.values())
    wet = synth.reverb(mix, np.random.RandomState(plan["seed"] + 1000), seconds=2.4,
                       wet=plan.get("wet", 0.3))
    out = synth.master(wet, peak=0.75, fade_in=0.05, fade_out=3.0)
    return out[:, : int((t0 + tail) * SR)]


SONGS = [
    dict(name="drift_lanes", title="Drift Lanes", playlist="default", seed=11, bpm=104,
         root=45, scale=MINOR, prog=[0, 5, 2, 6], bass="eighths",
         form=[("intro", 4, "pad tick"), ("a", 8, "pad bass drive"), ("b", 8, "pad bass drive lead"),
               ("c", 8, "pad bass half arp"), ("b2", 8, "pad bass drive lead arp"),
               ("d", 4, "pad arp tick"), ("b3", 8, "pad bass drive lead"), ("outro", 2, "pad")],
         reuse={"b2": "b", "b3": "b"}),
    dict(name="picket_line", title="Picket Line", playlist="default", seed=23, bpm=96,
         root=50, scale=DORIAN, prog=[0, 6, 5, 6], bass="syncop", sevenths=True,
         form=[("intro", 4, "pad arp"), ("a", 8, "pad bass half arp"), ("b", 8, "pad bass drive lead"),
               ("c", 8, "pad bass half bell"), ("b2", 8, "pad bass drive lead arp"), ("outro", 4, "pad arp")],
         reuse={"b2": "b"}, arp_step=0.25),
    dict(name="quiet_orbit", title="Quiet Orbit", playlist="menu", seed=37, bpm=72,
         root=51, scale=MAJOR, prog=[0, 5, 3, 4], bass="long", sevenths=True, slow=True,
         form=[("intro", 4, "pad"), ("a", 8, "pad bass soft bell"), ("b", 8, "pad bass soft arp tick"),
               ("a2", 4, "pad bell")],
         reuse={"a2": "a"}, wet=0.4, bright=0.8, arp_step=1.0, mel_lo=7, mel_hi=14),
    dict(name="harbour_lights", title="Harbour Lights", playlist="menu", seed=41, bpm=80,
         root=53, scale=LYDIAN, prog=[0, 1, 6, 2], bass="long", sevenths=True, slow=True,
         form=[("intro", 4, "pad arp"), ("a", 8, "pad bass arp soft"), ("b", 8, "pad bass bell soft"),
               ("c", 8, "pad bass arp bell"), ("outro", 2, "pad")],
         wet=0.38, arp_step=0.5, bright=0.9),
]


# -- sound effects -----------------------------------------------------------------

def sfx_ship_start(variant):
    rng = np.random.RandomState(100 + variant)
    dur = [0.20, 0.23, 0.18][variant]
    t = synth.t_axis(dur)
    n = len(t)
    noise = rng.standard_normal(n)
    low = synth.bandpass(noise, 500, 1500)
    high = synth.bandpass(noise, 1800, 5000)
    x = t / dur
    whoosh = low * (1 - x) + high * x
    env = np.sin(np.pi * np.clip(x, 0, 1)) ** 1.5
    f0, f1 = [(320, 640), (360, 760), (280, 520)][variant]
    f = f0 * (f1 / f0) ** x
    blip = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 16) * np.clip(t / 0.004, 0, 1)
    out = whoosh * env * 0.45 + blip * 0.5
    out[-int(0.01 * SR):] *= np.linspace(1, 0, int(0.01 * SR))
    return out


def sfx_planet_won(variant):
    notes = [[79, 83, 86], [84, 88, 91], [81, 86, 90]][variant]
    gap = [0.065, 0.07, 0.06][variant]
    dur = 0.5
    out = np.zeros(int(dur * SR))
    for k, m in enumerate(notes):
        b = synth.bell(midi_hz(m), dur - k * gap)
        i = int(k * gap * SR)
        out[i:i + len(b)] += b * (0.8 + 0.1 * k)
    out[-int(0.03 * SR):] *= np.linspace(1, 0, int(0.03 * SR))
    return out


def sfx_planet_lost(variant):
    a, b = [(64, 60), (62, 58), (65, 61)][variant]
    dur = 0.55
    out = np.zeros(int(dur * SR))
    first = synth.lead(midi_hz(a), 0.16, soft=True)
    out[: len(first)] += first
    n2 = int(0.37 * SR)
    t = np.arange(n2) / SR
    f = midi_hz(b) * (1 - 0.06 * t / t[-1])
    ph = 2 * np.pi * np.cumsum(f) / SR
    tone = (np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.12 * np.sin(3 * ph)) * np.exp(-t * 5)
    tone *= np.clip(t / 0.01, 0, 1)
    tone[-int(0.03 * SR):] *= np.linspace(1, 0, int(0.03 * SR))
    i = int(0.15 * SR)
    out[i:i + n2] += tone * 0.9
    thud = synth.kick(np.random.RandomState(7 + variant), 0.3)[: len(out)] * 0.25
    out[: len(thud)] += thud
    return synth.lowpass(out, 2500)


EFFECTS = [
    ("ship_start", sfx_ship_start, 0.55),
    ("planet_won", sfx_planet_won, 0.6),
    ("planet_lost", sfx_planet_lost, 0.6),
]


def main():
    only = sys.argv[1:]  # optional: names of songs/effects to render
    root = common.ROOT
    xml = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<resources>",
           "  <!-- Generated by tools/assets/make_sounds.py. Do not edit by hand.",
           "       Each effect playlist has the effect's own name; the first variant",
           "       is also registered under that name. Music titles end (loop=\"0\"):",
           "       the game then plays another title of the same playlist. -->",
           '  <resources directload="1">']
    serial = 4100
    for name, fn, peak in EFFECTS:
        for v in range(3):
            fname = "%s_%s.ogg" % (name, "abc"[v])
            rel = "assets/sfx/" + fname
            if not only or name in only:
                buf = fn(v)
                buf = buf / np.max(np.abs(buf)) * peak
                synth.encode_ogg(buf[None, :], os.path.join(root, rel), serial, SFX_QUALITY)
            reg = name if v == 0 else "%s_%d" % (name, v + 1)
            xml.append('    <sfx name="%s" url="%s" playlists="%s"/>' % (reg, rel, name))
            serial += 1
    serial = 8100
    for plan in SONGS:
        rel = "assets/music/%s.ogg" % plan["name"]
        if not only or plan["name"] in only:
            buf = render_song(plan)
            secs = buf.shape[1] / SR
            assert 60 <= secs <= 150, (plan["name"], secs)
            synth.encode_ogg(buf, os.path.join(root, rel), serial, MUSIC_QUALITY, title=plan["title"])
            print("music: %s %.1f s" % (rel, secs))
        xml.append('    <music name="%s" url="%s" playlists="%s" loop="0"/>' % (
            plan["name"], rel, plan["playlist"]))
        serial += 1
    xml += ["  </resources>", "</resources>", ""]
    common.write_text(os.path.join(root, "config", "resources", "sounds.xml"), "\n".join(xml))
    print("sounds: 9 effects, %d music titles" % len(SONGS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
