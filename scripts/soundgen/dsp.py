"""Signal building blocks for the sound generator: envelopes, spectral filters, circular
reverb, loudness, a peak limiter. Everything is mono float64 at RATE; loops are built
circularly (tails wrap to the start) so that they join without a seam."""
import numpy as np

RATE = 44100


def rng(seed):
    return np.random.default_rng(seed)


def seconds(n):
    return np.arange(n) / RATE


def samples(t):
    return int(round(t * RATE))


def db(x):
    return 20.0 * np.log10(max(x, 1e-12))


def gain(d):
    return 10.0 ** (d / 20.0)


def env(n, attack=0.005, decay=0.0, sustain=1.0, release=0.01, hold=None):
    """An attack-decay-sustain-release envelope of n samples (release at the end)."""
    e = np.full(n, sustain, dtype=np.float64)
    a = min(n, max(1, samples(attack)))
    e[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    d = min(n - a, samples(decay))
    if d > 0:
        e[a:a + d] = np.linspace(1.0, sustain, d, endpoint=False)
    r = min(n, max(1, samples(release)))
    e[n - r:] *= np.linspace(1.0, 0.0, r)
    return e


def expdecay(n, tau):
    return np.exp(-seconds(n) / max(tau, 1e-4))


def spectral(x, response):
    """Filters x through response(freqs) -> gains, circularly (zero phase)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    return np.fft.irfft(spec * response(f), len(x))


def lowpass(x, cutoff, order=2):
    return spectral(x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)))


def highpass(x, cutoff, order=2):
    return spectral(x, lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, centre, q=2.0):
    def r(f):
        ratio = np.maximum(f, 1e-3) / centre
        return 1.0 / np.sqrt(1.0 + (q * (ratio - 1.0 / ratio)) ** 2)
    return spectral(x, r)


def pad_to(x, n):
    out = np.zeros(n)
    out[:min(n, len(x))] = x[:n]
    return out


def noise(n, seed):
    return rng(seed).standard_normal(n)


def reverb(x, length=1.6, mix=0.2, seed=1, circular=True, bright=5000.0):
    """A diffuse room: convolution with decaying filtered noise. Circular keeps loops seamless."""
    n_ir = samples(length)
    ir = noise(n_ir, seed) * expdecay(n_ir, length / 6.9)
    ir = lowpass(ir, bright, 1)
    ir[:samples(0.012)] = 0.0  # pre-delay
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    n = len(x) if circular else len(x) + n_ir
    wet = np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(ir, n), n)
    dry = pad_to(x, n)
    return dry * (1.0 - mix) + wet * mix * 1.5


def place(buf, sound, at, wrap):
    """Adds sound into buf at sample `at`; with wrap the overflow goes to the start."""
    n = len(buf)
    at = int(at)
    if wrap:
        idx = (np.arange(len(sound)) + at) % n
        np.add.at(buf, idx, sound)
    else:
        end = min(n, at + len(sound))
        if end > at:
            buf[at:end] += sound[:end - at]


def remove_dc(x):
    return highpass(x - np.mean(x), 18.0, 1)


def loudness(x):
    """Gated RMS in dBFS over 400 ms blocks (blocks quieter than -50 dBFS are left out)."""
    block = samples(0.4)
    if len(x) < block:
        powers = [np.mean(x ** 2)]
    else:
        nb = len(x) // block
        powers = np.mean(x[:nb * block].reshape(nb, block) ** 2, axis=1)
    powers = [p for p in np.atleast_1d(powers) if p > gain(-50.0) ** 2] or [max(np.max(np.atleast_1d(powers)), 1e-12)]
    return 10.0 * np.log10(np.mean(powers))


def _window_min(g, radius):
    """Minimum over [i - radius, i + radius], by doubling shifts."""
    out = g.copy()
    span = 1
    fwd = g.copy()
    while span <= radius:
        step = min(span, radius - span + 1)
        shifted = np.concatenate([fwd[step:], np.full(step, fwd[-1])])
        fwd = np.minimum(fwd, shifted)
        span += step
    bwd = g.copy()
    span = 1
    while span <= radius:
        step = min(span, radius - span + 1)
        shifted = np.concatenate([np.full(step, bwd[0]), bwd[:-step]])
        bwd = np.minimum(bwd, shifted)
        span += step
    return np.minimum(out, np.minimum(fwd, bwd))


def limit(x, ceiling_db, radius=96, circular=False):
    """A peak limiter that never passes the ceiling: the gain is the local minimum needed,
    smoothed over the same window (a moving average of a window minimum stays below it)."""
    ceiling = gain(ceiling_db)
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    if np.all(need >= 1.0):
        return x
    if circular:
        ext = np.concatenate([need[-radius:], need, need[:radius]])
        m = _window_min(ext, radius)
        k = np.ones(2 * radius + 1) / (2 * radius + 1)
        smooth = np.convolve(m, k, mode="same")[radius:-radius]
    else:
        m = _window_min(need, radius)
        k = np.ones(2 * radius + 1) / (2 * radius + 1)
        ext = np.concatenate([np.full(radius, m[0]), m, np.full(radius, m[-1])])
        smooth = np.convolve(ext, k, mode="same")[radius:-radius]
    return x * np.minimum(smooth, need)


def master(x, target_db, ceiling_db, circular=False, fade_ms=3.0):
    """DC removed, loudness at target, peaks under the ceiling; one-shots get a short edge fade."""
    x = remove_dc(x)
    if not circular:
        f = min(len(x) // 4, samples(fade_ms / 1000.0))
        if f > 0:
            x[:f] *= np.linspace(0.0, 1.0, f)
            x[-f:] *= np.linspace(1.0, 0.0, f)
    for _ in range(3):
        x = x * gain(target_db - loudness(x))
        x = limit(x, ceiling_db - 0.1, circular=circular)
    return np.clip(x, -gain(ceiling_db), gain(ceiling_db))
