"""Sound effects, ambience and the audience, each from noise, sines and envelopes."""
import numpy as np

import instruments as ins
import voice
from dsp import (RATE, bandpass, env, expdecay, gain, highpass, lowpass, noise, place, reverb, rng, samples,
                 seconds, spectral)


def _norm(x):
    return x / (np.max(np.abs(x)) + 1e-12)


# --- footsteps --------------------------------------------------------------------------------
FLOORS = {  # body centre Hz, body decay s, click centre Hz, click level, grit
    "Wood": (180, 0.045, 2200, 0.35, 0.0),
    "Stone": (320, 0.02, 3800, 0.6, 0.1),
    "Carpet": (140, 0.03, 900, 0.05, 0.0),
    "Gravel": (300, 0.03, 4500, 0.2, 1.0),
}


def footstep(floor, variant, quiet=False):
    centre, decay, click_hz, click, grit = FLOORS[floor]
    seed = sum(map(ord, floor)) * 10 + variant
    r = rng(seed)
    n = samples(0.28 if floor == "Gravel" else 0.18)
    t = seconds(n)
    heel = bandpass(noise(n, seed), centre * r.uniform(0.9, 1.1), 1.5) * expdecay(n, decay)
    heel += 0.6 * np.sin(2 * np.pi * centre * 0.6 * t) * expdecay(n, decay * 1.2)
    x = _norm(heel)
    if click:
        c = bandpass(noise(n, seed + 1), click_hz, 3.0) * expdecay(n, 0.006)
        x += click * _norm(c)
    if grit:
        g = np.zeros(n)
        for k in range(28):
            at = samples(r.uniform(0.0, 0.2) ** 1.5)
            grain = bandpass(noise(samples(0.006), seed + 10 + k), r.uniform(2500, 6500), 2.0)
            place(g, grain * r.uniform(0.3, 1.0) * np.exp(-at / samples(0.08)), at, False)
        x += grit * _norm(g)
    # the toe a moment after the heel
    toe = np.zeros(n)
    place(toe, x[:samples(0.06)] * 0.45, samples(r.uniform(0.035, 0.05)), False)
    x = x + toe
    if quiet:
        x = lowpass(x, 1800, 1)
    return x


# --- painting tools ----------------------------------------------------------------------------
def brush_stroke():
    """Bristles on canvas: a loop of band-passed noise with a slow scrubbing wobble."""
    n = samples(2.0)
    t = seconds(n)
    x = bandpass(noise(n, 401), 2600, 0.8) + 0.5 * bandpass(noise(n, 402), 800, 1.2)
    wobble = 0.75 + 0.25 * np.sin(2 * np.pi * 3.0 * t) * np.sin(2 * np.pi * 0.5 * t)
    return x * wobble  # whole cycles in 2 s: seamless


def spray(part):
    if part == "loop":
        n = samples(2.0)
        t = seconds(n)
        x = highpass(noise(n, 501), 2500, 2) * (0.9 + 0.1 * np.sin(2 * np.pi * 7.0 * t))
        return x
    n = samples(0.35)
    t = seconds(n)
    hiss = highpass(noise(n, 502 if part == "start" else 503), 2500, 2)
    click = bandpass(noise(n, 504), 1800, 4) * expdecay(n, 0.004)
    if part == "start":
        shape = np.minimum(1.0, t / 0.12)
        return 0.9 * hiss * shape + 0.8 * _norm(click)
    shape = np.exp(-t / 0.07)
    out = 0.9 * hiss * shape
    place(out, 0.6 * _norm(click)[:samples(0.05)], samples(0.08), False)
    return out


# --- cards and people ---------------------------------------------------------------------------
def bid_loop():
    """A bid card waiting: a soft two-bell figure, 2 s, circular."""
    n = samples(2.0)
    x = np.zeros(n)
    for k, m in enumerate([76, 79, 83, 79]):
        place(x, ins.bell(ins.midi_hz(m), 0.3, 0.5, tau=0.6), samples(k * 0.5), True)
    return x


# --- interface -----------------------------------------------------------------------------------
def ui(kind, variant=0):
    if kind == "click":
        n = samples(0.06)
        t = seconds(n)
        f = 1300 + 120 * variant
        return np.sin(2 * np.pi * f * t) * expdecay(n, 0.012) + 0.3 * bandpass(noise(n, 600 + variant), 4000, 3) * expdecay(n, 0.003)
    if kind == "slider":
        n = samples(0.035)
        t = seconds(n)
        return np.sin(2 * np.pi * 2400 * t) * expdecay(n, 0.006)
    if kind == "complete":
        x = np.zeros(samples(0.9))
        for k, m in enumerate([72, 76, 79]):
            place(x, ins.bell(ins.midi_hz(m), 0.25, 0.7, ratio=2.0, tau=0.5), samples(k * 0.09), False)
        return x
    if kind == "clear":
        n = samples(0.45)
        t = seconds(n)
        sweep = noise(n, 610)
        x = spectral(sweep, lambda f: np.exp(-((f - 1500) / 1800) ** 2))
        return x * np.sin(np.pi * t / 0.45) ** 2 * (1.0 - 0.6 * t / 0.45)
    if kind == "type":
        n = samples(0.04)
        r = rng(620 + variant)
        return bandpass(noise(n, 620 + variant), r.uniform(2500, 3800), 2.5) * expdecay(n, 0.005)
    if kind == "colour":
        n = samples(0.12)
        t = seconds(n)
        f = 880 * 2 ** (variant * 3 / 12)
        return np.sin(2 * np.pi * f * t + 1.5 * np.exp(-t / 0.02) * np.sin(2 * np.pi * 2 * f * t)) * expdecay(n, 0.04)
    if kind == "size":
        # a soft airy tone; the game changes its pitch with the brush size
        n = samples(0.4)
        t = seconds(n)
        tone = np.sin(2 * np.pi * 520 * t) + 0.3 * np.sin(2 * np.pi * 1040 * t)
        air = bandpass(noise(n, 630), 1500, 1.0) * 0.3
        return (tone + air) * np.sin(np.pi * t / 0.4) ** 2
    raise ValueError(kind)


# --- the room ---------------------------------------------------------------------------------------
def curtain(opening):
    n = samples(2.2)
    t = seconds(n)
    x = lowpass(noise(n, 700 + opening), 2500, 1) + 0.4 * bandpass(noise(n, 710 + opening), 5000, 1.0)
    shape = np.sin(np.pi * np.minimum(1.0, t / 2.2)) ** 1.5
    rustle = 0.7 + 0.3 * np.abs(np.sin(2 * np.pi * (1.6 if opening else 1.3) * t))
    x = x * shape * rustle
    thump = np.zeros(n)
    place(thump, np.sin(2 * np.pi * 70 * seconds(samples(0.2))) * expdecay(samples(0.2), 0.05), samples(1.9 if opening else 2.0), False)
    return x + 0.8 * _norm(thump) * 0.5


def door():
    n = samples(1.4)
    t = seconds(n)
    f = 420 + 140 * np.sin(np.pi * np.minimum(1.0, t / 0.9)) + 40 * np.sin(2 * np.pi * 9 * t)
    creak = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.sign(np.sin(2 * np.pi * np.cumsum(f * 0.5) / RATE)) * 0.3
    creak = bandpass(creak, 900, 1.0) * np.where(t < 0.9, np.sin(np.pi * t / 0.9), 0.0)
    latch = bandpass(noise(n, 720), 2500, 3) * expdecay(n, 0.01)
    bell = np.zeros(n)
    place(bell, ins.bell(ins.midi_hz(88), 0.2, 0.6, ratio=2.76, tau=0.6), samples(0.05), False)
    place(bell, ins.bell(ins.midi_hz(91), 0.2, 0.5, ratio=2.76, tau=0.5), samples(0.17), False)
    return _norm(creak) * 0.6 + 0.5 * _norm(latch) + 0.5 * bell


def register():
    """The sale: a drawer's ka-chunk, a bright ding and a fall of coins."""
    n = samples(1.8)
    x = np.zeros(n)
    chunk = lowpass(noise(samples(0.12), 730), 900, 2) * expdecay(samples(0.12), 0.03)
    place(x, _norm(chunk) * 0.8, 0, False)
    place(x, _norm(bandpass(noise(samples(0.05), 731), 2200, 3) * expdecay(samples(0.05), 0.006)) * 0.5, samples(0.03), False)
    place(x, ins.bell(ins.midi_hz(96), 0.5, 0.9, ratio=2.0, tau=1.0), samples(0.12), False)
    place(x, 0.5 * ins.bell(ins.midi_hz(103), 0.5, 0.6, ratio=2.0, tau=0.8), samples(0.12), False)
    r = rng(732)
    for k in range(9):
        at = samples(0.3 + k * 0.07 + r.uniform(0, 0.04))
        coin = ins.bell(r.uniform(3500, 5200), 0.05, 0.35 * (1 - k / 12), ratio=1.48, tau=0.12)
        place(x, coin, at, False)
    return reverb(x, length=0.8, mix=0.15, seed=733, circular=False)[:n]


# --- ambience ---------------------------------------------------------------------------------------
def street_bed():
    """A quiet street behind a window: brown-ish rumble, distant traffic swells, air. 24 s, circular."""
    n = samples(24.0)
    t = seconds(n)
    rumble = spectral(noise(n, 800), lambda f: 1.0 / np.maximum(f, 20.0) * (f < 600))
    air = spectral(noise(n, 801), lambda f: np.exp(-((f - 3000) / 2500) ** 2)) * 0.05
    swell = 0.6 + 0.4 * np.sin(2 * np.pi * t / 12.0) * np.sin(2 * np.pi * t / 8.0)
    return _norm(rumble) * swell + _norm(air) * 0.15


def bird(variant):
    r = rng(810 + variant)
    x = np.zeros(samples(1.6))
    at = 0.0
    for k in range(int(r.integers(3, 7))):
        d = r.uniform(0.05, 0.12)
        n = samples(d)
        t = seconds(n)
        f0, f1 = r.uniform(2800, 4200), r.uniform(2500, 5200)
        f = f0 + (f1 - f0) * t / d + 300 * np.sin(2 * np.pi * r.uniform(20, 40) * t)
        chirp = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.sin(np.pi * t / d) ** 2
        place(x, chirp * r.uniform(0.5, 1.0), samples(at), False)
        at += d + r.uniform(0.03, 0.2)
    return reverb(x, length=0.7, mix=0.25, seed=815 + variant, circular=False)[:len(x)]


def car_pass(variant):
    n = samples(4.0)
    t = seconds(n)
    x = lowpass(noise(n, 820 + variant), 700 + 300 * variant, 2)
    shape = np.exp(-((t - 2.0) / 0.9) ** 2)
    tone = np.sin(2 * np.pi * np.cumsum(90 - 20 * np.tanh((t - 2.0) * 2)) / RATE) * 0.3
    return (_norm(x) + tone) * shape


def bicycle_bell():
    x = ins.bell(ins.midi_hz(93), 0.1, 0.8, ratio=2.4, tau=0.5)
    y = np.zeros(samples(1.0))
    place(y, x, 0, False)
    place(y, x * 0.8, samples(0.15), False)
    return lowpass(y, 5000, 1)


def distant_voices(variant):
    parts = [voice.reaction("mumble", s, variant * 3 + s) for s in (variant % 6, (variant + 2) % 6)]
    n = max(len(p) for p in parts) + samples(0.6)
    x = np.zeros(n)
    place(x, parts[0], 0, False)
    place(x, parts[1] * 0.8, samples(0.5), False)
    x = lowpass(x, 1400, 2)
    return reverb(x, length=1.5, mix=0.45, seed=830 + variant, circular=False)[:n]


def audience_murmur():
    """Many people talking at once before a show: 12 s, circular."""
    n = samples(12.0)
    x = np.zeros(n)
    r = rng(900)
    for k in range(90):
        s = int(r.integers(0, 6))
        p = voice.reaction("mumble", s, 100 + k)
        place(x, p * r.uniform(0.3, 1.0), int(r.integers(0, n)), True)
    x = lowpass(x, 2500, 1)
    return reverb(x, length=1.8, mix=0.4, seed=901, circular=True)


def audience_end():
    """The murmur falling away, a few hushes, silence."""
    n = samples(3.0)
    t = seconds(n)
    bed = audience_murmur()[:n] * np.exp(-t / 0.6)
    x = bed.copy()
    for k, at in enumerate([0.4, 0.7, 1.1]):
        m = samples(0.5)
        shh = bandpass(noise(m, 910 + k), 3500, 1.2) * np.sin(np.pi * seconds(m) / 0.5) ** 2
        place(x, _norm(shh) * 0.25 * (1 - k * 0.25), samples(at), False)
    return x
