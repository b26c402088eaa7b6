#!/usr/bin/python3
"""A small deterministic software synthesizer for Orbivane's music and sound
effects: additive oscillators, envelopes, filters, drums, a convolution
reverb, and WAV/Ogg output through oggenc with a fixed stream serial."""

import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

SR = 32000


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def t_axis(dur, sr=SR):
    return np.arange(int(round(dur * sr))) / sr


def adsr(n, a, d, s, r, sr=SR, hold=None):
    """Envelope of n samples: attack a, decay d to level s, release r at the end."""
    env = np.full(n, s, dtype=np.float64)
    na, nd, nr = int(a * sr), int(d * sr), int(r * sr)
    na = min(na, n)
    if na:
        env[:na] = np.linspace(0, 1, na, endpoint=False)
    nd = min(nd, n - na)
    if nd > 0:
        env[na:na + nd] = np.linspace(1, s, nd, endpoint=False)
    nr = min(nr, n)
    if nr > 0:
        env[n - nr:] *= np.linspace(1, 0, nr)
    return env


def additive(freq, dur, amps, sr=SR, vibrato=0.0, vib_rate=5.0, phase=0.0, detune=0.0):
    """Sum of harmonics k * freq with amplitudes amps[k-1], band-limited."""
    t = t_axis(dur, sr)
    f = freq * (1.0 + detune)
    if vibrato:
        inst = f * (1.0 + vibrato * np.sin(2 * np.pi * vib_rate * t) * np.clip(t / 0.3, 0, 1))
        ph = 2 * np.pi * np.cumsum(inst) / sr + phase
    else:
        ph = 2 * np.pi * f * t + phase
    out = np.zeros_like(t)
    for k, a in enumerate(amps, start=1):
        if a == 0 or k * f >= sr * 0.45:
            continue
        out += a * np.sin(k * ph)
    return out


def saw_amps(n, tilt=1.0):
    return [1.0 / k ** tilt for k in range(1, n + 1)]


def square_amps(n, tilt=1.0):
    return [(1.0 / k ** tilt if k % 2 else 0.0) for k in range(1, n + 1)]


def lowpass(x, cutoff, order=2, sr=SR):
    b, a = signal.butter(order, min(cutoff, sr * 0.45) / (sr / 2), "low")
    return signal.lfilter(b, a, x)


def highpass(x, cutoff, order=2, sr=SR):
    b, a = signal.butter(order, cutoff / (sr / 2), "high")
    return signal.lfilter(b, a, x)


def bandpass(x, lo, hi, order=2, sr=SR):
    b, a = signal.butter(order, [lo / (sr / 2), min(hi, sr * 0.45) / (sr / 2)], "band")
    return signal.lfilter(b, a, x)


# -- instruments ------------------------------------------------------------------

def pad(freq, dur, rng, bright=1.0):
    """Slow, soft detuned saw pad. Returns (left, right)."""
    n = len(t_axis(dur))
    env = adsr(n, 0.6, 0.5, 0.8, min(0.9, dur * 0.4))
    out = []
    for side in (-1, 1):
        v = np.zeros(n)
        for d in (-0.004, 0.0, 0.005):
            v += additive(freq, dur, saw_amps(14, 1.3), detune=d * side,
                          phase=rng.uniform(0, 2 * np.pi))
        v = lowpass(v, 900 * bright + freq)
        out.append(v * env)
    return out[0], out[1]


def bass(freq, dur, pluck=0.6):
    n = len(t_axis(dur))
    env = adsr(n, 0.005, dur * pluck, 0.5, 0.05)
    v = additive(freq, dur, saw_amps(10, 1.2))
    v = lowpass(v, 380 + freq * 2)
    sub = additive(freq, dur, [1.0]) * 0.6
    return (v + sub) * env


def lead(freq, dur, soft=False):
    n = len(t_axis(dur))
    env = adsr(n, 0.012, 0.18, 0.65, min(0.12, dur * 0.5))
    amps = square_amps(9, 1.6) if not soft else [1.0, 0.25, 0.12, 0.05]
    v = additive(freq, dur, amps, vibrato=0.004, vib_rate=5.2)
    return lowpass(v, 2600) * env


def bell(freq, dur):
    t = t_axis(dur)
    v = (np.sin(2 * np.pi * freq * t) +
         0.35 * np.sin(2 * np.pi * freq * 2.0 * t) * np.exp(-t * 3) +
         0.18 * np.sin(2 * np.pi * freq * 3.01 * t) * np.exp(-t * 5) +
         0.10 * np.sin(2 * np.pi * freq * 4.17 * t) * np.exp(-t * 8))
    env = np.exp(-t * 2.6) * np.clip(t / 0.004, 0, 1)
    env[-int(0.02 * SR):] *= np.linspace(1, 0, int(0.02 * SR))
    return v * env


def pluck(freq, dur):
    t = t_axis(dur)
    v = additive(freq, dur, saw_amps(12, 1.5))
    v = lowpass(v, 1800 + freq)
    env = np.exp(-t * 7.0) * np.clip(t / 0.003, 0, 1)
    env[-int(0.01 * SR):] *= np.linspace(1, 0, int(0.01 * SR))
    return v * env


def kick(rng, dur=0.35):
    t = t_axis(dur)
    f = 45 + 85 * np.exp(-t * 28)
    ph = 2 * np.pi * np.cumsum(f) / SR
    v = np.sin(ph) * np.exp(-t * 9)
    click = lowpass(rng.standard_normal(len(t)), 3000) * np.exp(-t * 200) * 0.3
    return v + click


def snare(rng, dur=0.22):
    t = t_axis(dur)
    noise = bandpass(rng.standard_normal(len(t)), 1200, 7000) * np.exp(-t * 18)
    tone = np.sin(2 * np.pi * 185 * t) * np.exp(-t * 25) * 0.6
    return (noise * 0.8 + tone)


def hat(rng, dur=0.05, open_=False):
    if open_:
        dur = 0.25
    t = t_axis(dur)
    v = highpass(rng.standard_normal(len(t)), 7000, order=2)
    return v * np.exp(-t * (14 if open_ else 90)) * 0.5


def shaker(rng, dur=0.08):
    t = t_axis(dur)
    v = bandpass(rng.standard_normal(len(t)), 4000, 11000)
    env = np.sin(np.pi * np.clip(t / dur, 0, 1)) ** 2
    return v * env * 0.35


# -- mixing --------------------------------------------------------------------------

class Track:
    """A stereo buffer to which notes are added at times in seconds."""

    def __init__(self, dur):
        self.n = int(dur * SR) + SR
        self.buf = np.zeros((2, self.n))

    def add(self, when, mono=None, stereo=None, gain=1.0, pan=0.0):
        i = int(round(when * SR))
        if mono is not None:
            m = mono[:max(0, self.n - i)]
            lg = gain * np.cos((pan + 1) * np.pi / 4)
            rg = gain * np.sin((pan + 1) * np.pi / 4)
            self.buf[0, i:i + len(m)] += m * lg
            self.buf[1, i:i + len(m)] += m * rg
        if stereo is not None:
            for ch in (0, 1):
                s = stereo[ch][:max(0, self.n - i)]
                self.buf[ch, i:i + len(s)] += s * gain


def reverb(buf, rng, seconds=2.2, wet=0.25, tone=4500):
    n = int(seconds * SR)
    t = np.arange(n) / SR
    out = np.empty_like(buf)
    for ch in (0, 1):
        ir = rng.standard_normal(n) * np.exp(-t * 6.9 / seconds)
        ir = lowpass(ir, tone)
        ir[: int(0.012 * SR)] = 0
        ir /= np.sqrt(np.sum(ir ** 2))
        out[ch] = signal.fftconvolve(buf[ch], ir)[: buf.shape[1]]
    return buf + wet * out


def master(buf, peak=0.89, fade_in=0.0, fade_out=0.0):
    buf = np.tanh(buf / np.max(np.abs(buf)) * 1.4)
    n = buf.shape[1]
    if fade_in:
        k = int(fade_in * SR)
        buf[:, :k] *= np.linspace(0, 1, k)
    if fade_out:
        k = int(fade_out * SR)
        buf[:, n - k:] *= np.linspace(1, 0, k) ** 1.5
    return buf / np.max(np.abs(buf)) * peak


def write_wav(path, buf, sr=SR):
    """buf: (channels, n) floats in [-1, 1]."""
    if buf.ndim == 1:
        buf = buf[None, :]
    pcm = np.clip(np.round(buf.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(buf.shape[0])
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())


def encode_ogg(buf, path, serial, quality, sr=SR, title=None):
    """Encode with oggenc. The stream serial is fixed, so the file only
    depends on the samples."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, buf, sr)
        cmd = ["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", path]
        if title:
            cmd += ["-t", title, "-a", "Orbivane"]
        cmd.append(wav)
        subprocess.run(cmd, check=True)
