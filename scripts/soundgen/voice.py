"""Wordless voices: a glottal pulse train with a pitch contour, shaped by vowel formants,
syllable by syllable. Rising contours for pleasure, falling for disgust; every speaker has
their own pitch and vocal-tract length."""
import numpy as np

from dsp import RATE, env, noise, samples, seconds, spectral

VOWELS = {  # formant frequencies (Hz) and bandwidths
    "a": [(730, 90), (1090, 110), (2440, 170)],
    "o": [(570, 80), (840, 100), (2410, 170)],
    "u": [(300, 60), (870, 100), (2240, 170)],
    "e": [(530, 70), (1840, 110), (2480, 170)],
    "i": [(270, 60), (2290, 120), (3010, 200)],
    "m": [(250, 50), (1200, 300), (2200, 400)],
    "h": [(500, 200), (1500, 300), (2500, 400)],
}

SPEAKERS = [  # base pitch (Hz), formant scale, breathiness
    (110, 1.0, 0.05), (135, 0.96, 0.08), (180, 1.12, 0.06), (215, 1.16, 0.1), (95, 0.92, 0.04), (250, 1.2, 0.12),
]


def _formant_response(vowel, scale):
    """Resonances on a falling slope, with skirts wide enough that every harmonic of the
    voice is heard (a voice, not a whistle)."""
    def r(f):
        g = np.full_like(f, 0.02)
        for k, (fc, bw) in enumerate(VOWELS[vowel]):
            fc *= scale
            g += (1.0 / (1 + k)) / np.sqrt(1.0 + ((f - fc) / (bw * 1.5)) ** 2)
        return g * (f > 60) / (1.0 + f / 2500.0)
    return r


def syllable(f0_start, f0_end, dur, vowel, scale, breath, seed, curve=1.0):
    n = samples(dur)
    t = seconds(n)
    u = (t / dur) ** curve
    f0 = f0_start + (f0_end - f0_start) * u
    f0 *= 1.0 + 0.012 * np.sin(2 * np.pi * 5.5 * t + seed)  # a little vibrato
    phase = np.cumsum(f0) / RATE
    # a soft sawtooth pulse, band-limited enough by the formants that follow
    src = 2.0 * (phase - np.floor(phase)) - 1.0
    src = src - np.roll(src, 1) * 0.9
    src += breath * noise(n, seed)
    x = spectral(src, _formant_response(vowel, scale))
    if vowel == "h":
        x = spectral(noise(n, seed + 7), _formant_response("a", scale)) * 0.5
    x *= env(n, attack=min(0.04, dur / 4), release=min(0.08, dur / 3))
    return x


def phrase(speaker, syllables, seed, gap=0.04):
    """syllables: (vowel, start semitones, end semitones, seconds)."""
    base, scale, breath = SPEAKERS[speaker % len(SPEAKERS)]
    parts = []
    for i, (v, s0, s1, d) in enumerate(syllables):
        parts.append(syllable(base * 2 ** (s0 / 12), base * 2 ** (s1 / 12), d, v, scale, breath, seed + i))
        parts.append(np.zeros(samples(gap)))
    x = np.concatenate(parts)
    return x / (np.max(np.abs(x)) + 1e-9)


def reaction(kind, speaker, variant):
    """One short reaction: positive rises, negative falls, buy is bright and two-part, mumble wanders."""
    r = np.random.default_rng(1000 + speaker * 10 + variant)
    j = lambda a: float(a + r.uniform(-1.0, 1.0))
    if kind == "positive":
        syl = [("o", j(0), j(5), 0.22), ("a", j(4), j(9), 0.3)]
    elif kind == "negative":
        syl = [("e", j(3), j(1), 0.2), ("u", j(1), j(-5), 0.38)]
    elif kind == "buy":
        syl = [("m", j(2), j(4), 0.14), ("a", j(5), j(7), 0.18), ("i", j(7), j(10), 0.24)]
    elif kind == "isee":
        syl = [("a", j(2), j(3), 0.16), ("i", j(4), j(-2), 0.42)]
    else:
        count = 2 + int(r.integers(0, 3))
        vowels = ["m", "o", "u", "e", "a"]
        syl = [(vowels[int(r.integers(0, len(vowels)))], j(0), j(0) + r.uniform(-2, 2), float(r.uniform(0.12, 0.25)))
               for _ in range(count)]
    return phrase(speaker, syl, seed=variant * 17 + speaker)
