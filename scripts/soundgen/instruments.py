"""Synthesised instruments. Each takes a frequency in Hz, a length in seconds and a velocity
(0..1) and returns a mono note that includes its own release tail."""
import numpy as np

from dsp import RATE, bandpass, env, expdecay, highpass, lowpass, noise, samples, seconds


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def _additive(f, n, amps, decays, detune=0.0):
    t = seconds(n)
    out = np.zeros(n)
    for k, (a, d) in enumerate(zip(amps, decays), start=1):
        fk = f * k * (1.0 + detune * (k - 1))
        if fk >= RATE / 2.2 or a == 0.0:
            continue
        out += a * np.sin(2 * np.pi * fk * t) * (np.exp(-t / d) if d else 1.0)
    return out


def pluck(f, dur, vel=0.8, bright=1.0, tail=0.6):
    """A plucked string: harmonics that die faster the higher they are."""
    n = samples(dur + tail)
    ks = np.arange(1, 24)
    amps = (1.0 / ks) * np.exp(-ks / (6.0 * bright)) * (1 + 0.5 * np.sin(ks * 1.3))
    decays = 0.9 / (ks ** 0.8) * (220.0 / max(f, 60)) ** 0.3
    x = _additive(f, n, amps, decays, detune=0.0004)
    x *= env(n, attack=0.002, release=0.05)
    x *= np.where(seconds(n) < dur, 1.0, np.exp(-(seconds(n) - dur) / 0.08))
    return x * vel


def harpsichord(f, dur, vel=0.8):
    n = samples(dur + 0.4)
    ks = np.arange(1, 30)
    amps = (1.0 / ks ** 0.7) * (0.6 + 0.4 * np.cos(ks * 0.9))
    decays = 0.7 / ks ** 0.5
    x = _additive(f, n, amps, decays)
    x *= env(n, attack=0.001, release=0.04)
    return x * vel * 0.6


def epiano(f, dur, vel=0.8):
    """FM electric piano: a sine carrier with a fading modulator, plus a small tine."""
    n = samples(dur + 0.8)
    t = seconds(n)
    index = (1.2 + 1.5 * vel) * np.exp(-t / 0.35)
    x = np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * t))
    x += 0.15 * np.sin(2 * np.pi * f * 14.0 * t) * np.exp(-t / 0.03)
    x *= np.exp(-t / 1.6) * env(n, attack=0.002, release=0.3)
    x *= np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.15))
    return x * vel * 0.7


def bell(f, dur, vel=0.8, ratio=3.5, tau=1.8):
    n = samples(dur + tau)
    t = seconds(n)
    index = 2.5 * np.exp(-t / (tau * 0.4))
    x = np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * ratio * t))
    x *= np.exp(-t / tau) * env(n, attack=0.001, release=0.2)
    return x * vel * 0.5


def pad(f, dur, vel=0.6, seed=0):
    """Three detuned soft saws with a slow swell."""
    n = samples(dur + 1.0)
    ks = np.arange(1, 14)
    amps = (1.0 / ks) * np.exp(-ks / 4.0)
    x = sum(_additive(f * d, n, amps, [0] * len(ks)) for d in (0.996, 1.0, 1.004)) / 3.0
    x *= env(n, attack=min(0.6, dur * 0.4), release=1.0)
    return x * vel * 0.5


def strings(f, dur, vel=0.6):
    n = samples(dur + 0.5)
    t = seconds(n)
    vib = 1.0 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.minimum(1.0, t / 0.4)
    phase = 2 * np.pi * f * np.cumsum(vib) / RATE
    ks = np.arange(1, 12)
    x = sum((1.0 / k) * np.exp(-k / 5.0) * np.sin(k * phase) for k in ks)
    x *= env(n, attack=0.25, release=0.5)
    return x * vel * 0.45


def organ(f, dur, vel=0.6):
    n = samples(dur + 0.1)
    t = seconds(n)
    x = np.sin(2 * np.pi * f * t) + 0.5 * np.sin(4 * np.pi * f * t) + 0.25 * np.sin(6 * np.pi * f * t)
    x *= env(n, attack=0.01, release=0.1)
    return x * vel * 0.35


def bass(f, dur, vel=0.8):
    n = samples(dur + 0.15)
    t = seconds(n)
    x = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) * np.exp(-t / 0.2) + 0.1 * np.sin(6 * np.pi * f * t)
    x *= env(n, attack=0.004, release=0.08) * (0.75 + 0.25 * np.exp(-t / 0.3))
    return x * vel * 0.8


def dirty_guitar(freqs, dur, vel=0.8, seed=0):
    """A power chord: bright saws pushed into soft clipping, then darkened."""
    n = samples(dur + 0.05)
    t = seconds(n)
    ks = np.arange(1, 30)
    x = np.zeros(n)
    for f in freqs:
        x += sum((1.0 / k) * np.sin(2 * np.pi * f * k * t * (1.0 + 0.001 * k)) for k in ks if f * k < 9000)
    x = np.tanh(3.0 * x / len(freqs))
    x = lowpass(x, 3200, 2)
    x *= env(n, attack=0.003, release=0.04)
    return x * vel * 0.35


def kick(vel=1.0, dur=0.35):
    n = samples(dur)
    t = seconds(n)
    freq = 45.0 + 95.0 * np.exp(-t / 0.04)
    x = np.sin(2 * np.pi * np.cumsum(freq) / RATE) * np.exp(-t / 0.12)
    x += 0.3 * np.exp(-t / 0.004) * np.sin(2 * np.pi * 1500 * t)
    return x * vel


def snare(vel=1.0, seed=0, dur=0.25):
    n = samples(dur)
    t = seconds(n)
    body = np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.05)
    rattle = bandpass(noise(n, seed), 3000, 0.7) * np.exp(-t / 0.07)
    return (0.5 * body + 0.8 * rattle / (np.max(np.abs(rattle)) + 1e-9)) * vel * 0.8


def hat(vel=1.0, seed=0, dur=0.06, open_=False):
    n = samples(0.3 if open_ else dur)
    t = seconds(n)
    x = highpass(noise(n, seed), 7000, 2) * np.exp(-t / (0.12 if open_ else 0.018))
    return x / (np.max(np.abs(x)) + 1e-9) * vel * 0.35


def shaker(vel=1.0, seed=0):
    n = samples(0.09)
    t = seconds(n)
    x = bandpass(noise(n, seed), 6000, 1.5) * np.sin(np.pi * np.minimum(1.0, t / 0.09)) ** 2
    return x / (np.max(np.abs(x)) + 1e-9) * vel * 0.25


MELODIC = {"pluck": pluck, "harpsichord": harpsichord, "epiano": epiano, "bell": bell, "pad": pad,
           "strings": strings, "organ": organ, "bass": bass}
